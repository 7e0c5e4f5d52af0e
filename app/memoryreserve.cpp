#include "memoryreserve.h"

#include <sys/mman.h>

namespace memoryreserve {

namespace {
void *reserve = nullptr;
}

// A memory limit (`ulimit -v`) counts addresses, not pages in use, so the
// reserve is addresses alone: mapped without access and without swap set
// aside, it takes no memory, yet once unmapped the heap may grow by as much.
bool keep()
{
    if (!reserve) {
        void *p = ::mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p != MAP_FAILED)
            reserve = p;
    }
    return reserve != nullptr;
}

void giveBack()
{
    if (reserve && ::munmap(reserve, size) == 0)
        reserve = nullptr;
}

} // namespace memoryreserve
