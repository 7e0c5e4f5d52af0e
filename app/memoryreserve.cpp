#include "memoryreserve.h"

#include <QGuiApplication>
#include <QPixmapCache>
#include <QRunnable>
#include <QScreen>
#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <memory>

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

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

// What the process maps, in bytes; 0 where it cannot be read.
qint64 mapped()
{
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[64];
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0)
        return 0;
    qint64 pages = 0;
    for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i)
        pages = pages * 10 + (text[i] - '0');
    return pages * ::sysconf(_SC_PAGESIZE);
}

} // namespace

void oneHeap()
{
    ::mallopt(M_ARENA_MAX, 1);
}

void fixedThreads()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    // A picture's part takes a few kilobytes of stack.
    pool->setStackSize(512 * 1024);
    pool->setExpiryTimeout(-1);
    // Each task holds its thread until all are handed out, so that the pool
    // starts a thread for each rather than hand the next to one done.
    const int threads = pool->maxThreadCount();
    const auto go = std::make_shared<QSemaphore>();
    for (int k = 0; k < threads; ++k)
        pool->start(QRunnable::create([go] { go->acquire(); }));
    go->release(threads);
}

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

qint64 addressesLeft()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return -1;
    return qMax<qint64>(0, qint64(limit.rlim_cur) - mapped());
}

bool roomFor(std::size_t bytes)
{
    // Counted rather than tried: a trial mapping would stand in the
    // process's peak as if the command had taken it.
    const qint64 left = addressesLeft();
    return left < 0 || quint64(left) >= bytes;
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
