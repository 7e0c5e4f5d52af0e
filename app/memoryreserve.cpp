#include "memoryreserve.h"

#include <QGuiApplication>
#include <QPixmapCache>
#include <QScreen>
#include <algorithm>

#include <sys/mman.h>

namespace memoryreserve {

namespace {

// A memory limit (`ulimit -v`) counts addresses, not pages in use, so a
// reserve is addresses alone: mapped without access and without swap set
// aside, it takes no memory, yet once unmapped the heap may grow by as much.
class Addresses
{
public:
    bool keep(std::size_t bytes)
    {
        if (!m_at) {
            void *p = ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
            if (p != MAP_FAILED) {
                m_at = p;
                m_bytes = bytes;
            }
        }
        return m_at != nullptr;
    }
    void giveBack()
    {
        if (m_at && ::munmap(m_at, m_bytes) == 0)
            m_at = nullptr;
    }

private:
    void *m_at = nullptr;
    std::size_t m_bytes = 0;
};

Addresses command;
Addresses lent;
// The loans of the lent reserve under way, and of them the steps running
// (see lend and Loan).
int loans = 0;
int steps = 0;

} // namespace

std::size_t lentSize()
{
    std::size_t screen = 0;
    // Read without a copy: lending allocates nothing.
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *s : screens) {
        const QSizeF pixels = QSizeF(s->geometry().size()) * s->devicePixelRatio();
        screen = std::max(screen, std::size_t(pixels.width()) * std::size_t(pixels.height()) * 4);
    }
    return screen + std::size_t(QPixmapCache::cacheLimit()) * 1024 + size;
}

bool keep()
{
    const bool held = command.keep(size);
    // Lent out, it is taken again once the last loan ends.
    return (loans > 0 || lent.keep(lentSize())) && held;
}

void giveBack()
{
    command.giveBack();
}

bool roomFor(std::size_t bytes)
{
    Addresses trial;
    const bool had = trial.keep(bytes);
    trial.giveBack();
    return had;
}

void giveBackAll()
{
    command.giveBack();
    lent.giveBack();
}

namespace detail {

bool lendOut(bool step)
{
    if (loans == 0) {
        if (!lent.keep(lentSize()))
            return false;
        lent.giveBack();
    } else if (steps == 0 && !roomFor(lentSize())) {
        return false;
    }
    ++loans;
    steps += step;
    return true;
}

void takeBack(bool step)
{
    steps -= step;
    if (--loans == 0)
        lent.keep(lentSize());
}

} // namespace detail

} // namespace memoryreserve
