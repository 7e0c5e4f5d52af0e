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

} // namespace

std::size_t lentSize()
{
    std::size_t screen = 0;
    // Read through a const list: a loop over the returned copy itself would
    // detach it, an allocation where lending must make none.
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
    return lent.keep(lentSize()) && held;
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

bool lendOut()
{
    if (!lent.keep(lentSize()))
        return false;
    lent.giveBack();
    return true;
}

void takeBack()
{
    lent.keep(lentSize());
}

} // namespace detail

} // namespace memoryreserve
