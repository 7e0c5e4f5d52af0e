#pragma once
// Disk and memory faults for a test, through the preloaded fault library
// (faultshim.cpp, preloaded by CTest for the tests that use it): reads of
// one file that fail or end part-way, a file changed just before it is read
// or right after its sync, a pipe, a link or a device put in a file's place,
// positioned reads that fail, syncs that fail, and the program's own
// allocations failing; and counts of opens, syncs and allocations. Where the
// library is not loaded (a test run by hand without it) the test skips and
// says why. Each fault ends when its object goes, whatever the test's
// outcome.
#include <QByteArray>
#include <QString>
#include <QtTest>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <type_traits>

#include <dlfcn.h>

namespace faults {

inline bool loaded()
{
    return dlsym(RTLD_DEFAULT, "lumaform_faults_loaded") != nullptr;
}

inline const char *skipReason()
{
    return "the fault library is not preloaded (CTest preloads it; by hand: "
           "LD_PRELOAD=<build>/tests/libfaultshim.so): read and sync errors are tested only with it";
}

// Reads of `path` fail with EIO once `after` bytes have been read; with
// `times`, only that many reads fail, and the file reads whole afterwards.
class FailingReads
{
public:
    FailingReads(const QString &path, qint64 after, int times = -1)
    {
        qputenv("LUMAFORM_FAIL_READ", QFile::encodeName(path));
        qputenv("LUMAFORM_FAIL_READ_AFTER", QByteArray::number(after));
        failReads(times);
    }
    ~FailingReads()
    {
        qunsetenv("LUMAFORM_FAIL_READ");
        qunsetenv("LUMAFORM_FAIL_READ_AFTER");
        failReads(-1);
    }
    FailingReads(const FailingReads &) = delete;
    FailingReads &operator=(const FailingReads &) = delete;

private:
    // The count is kept in the library, not in the environment, which a
    // read on another thread could be reading while it changed.
    static void failReads(long times)
    {
        using Setter = void (*)(long);
        if (const auto set = reinterpret_cast<Setter>(dlsym(RTLD_DEFAULT, "lumaform_fail_reads")))
            set(times);
    }
};

// Reads of `path` find the file's end once `after` bytes have been read,
// though the file reports its whole size: a network file system that lost
// the rest of it.
class ShortReads
{
public:
    ShortReads(const QString &path, qint64 after) : failing(path, after)
    {
        qputenv("LUMAFORM_FAIL_READ_SHORT", "1");
    }
    ~ShortReads() { qunsetenv("LUMAFORM_FAIL_READ_SHORT"); }
    ShortReads(const ShortReads &) = delete;
    ShortReads &operator=(const ShortReads &) = delete;

private:
    FailingReads failing;
};

// The next time `path` is opened for reading, it is changed just before, as
// another program could change it between its writing and that read: cut to
// `cut` bytes or, where `cut` is negative, its byte at `flip` inverted, its
// size kept. Once only, and not after the object goes.
class ChangedBeforeRead
{
public:
    ChangedBeforeRead(const QString &path, qint64 cut, qint64 flip = -1)
    {
        change(QFile::encodeName(path).constData(), cut, flip);
    }
    ~ChangedBeforeRead() { change(nullptr, -1, -1); }
    ChangedBeforeRead(const ChangedBeforeRead &) = delete;
    ChangedBeforeRead &operator=(const ChangedBeforeRead &) = delete;

private:
    static void change(const char *path, qint64 cut, qint64 flip)
    {
        using Setter = void (*)(const char *, long long, long long);
        if (const auto set = reinterpret_cast<Setter>(dlsym(RTLD_DEFAULT, "lumaform_change_before_read")))
            set(path, cut, flip);
    }
};

// The next file whose path starts with `prefix` (a file and the temporary
// files made beside it) is changed right after its sync, as another program
// could change it between that sync and its taking the old file's place:
// cut to `cut` bytes or, where `cut` is negative, its `count` bytes from
// `at` inverted, its size kept. Once only, and not after the object goes.
class ChangedAfterSync
{
public:
    ChangedAfterSync(const QString &prefix, qint64 cut, qint64 at = -1, qint64 count = 1)
    {
        change(QFile::encodeName(prefix).constData(), cut, at, count);
    }
    ~ChangedAfterSync() { change(nullptr, -1, -1, 0); }
    ChangedAfterSync(const ChangedAfterSync &) = delete;
    ChangedAfterSync &operator=(const ChangedAfterSync &) = delete;

private:
    static void change(const char *prefix, qint64 cut, qint64 at, qint64 count)
    {
        using Setter = void (*)(const char *, long long, long long, long long);
        if (const auto set = reinterpret_cast<Setter>(dlsym(RTLD_DEFAULT, "lumaform_change_after_sync")))
            set(prefix, cut, at, count);
    }
};

// The next time `path` is opened for reading, another node takes the file's
// place just before, as another program could put one there: a named pipe,
// a symbolic link to `target`, or the null device. Once only, and not after
// the object goes.
class ReplacedBeforeRead
{
public:
    enum Kind : char { Pipe = 'p', Link = 'l', Device = 'c' };
    ReplacedBeforeRead(const QString &path, Kind kind, const QString &target = QString())
    {
        replace(QFile::encodeName(path).constData(), kind, QFile::encodeName(target).constData());
    }
    ~ReplacedBeforeRead() { replace(nullptr, Pipe, nullptr); }
    ReplacedBeforeRead(const ReplacedBeforeRead &) = delete;
    ReplacedBeforeRead &operator=(const ReplacedBeforeRead &) = delete;

private:
    static void replace(const char *path, char kind, const char *target)
    {
        using Setter = void (*)(const char *, char, const char *);
        if (const auto set = reinterpret_cast<Setter>(dlsym(RTLD_DEFAULT, "lumaform_replace_before_read")))
            set(path, kind, target);
    }
};

class PipeBeforeRead : public ReplacedBeforeRead
{
public:
    explicit PipeBeforeRead(const QString &path) : ReplacedBeforeRead(path, Pipe) {}
};

// pread of every file whose path starts with `prefix` (a file and the
// temporary files made beside it) fails with EIO until a sync of such a file
// succeeds, or with `afterSync` only once one did: the reads made while a
// file is written fail, or its reading back once it is written.
class FailingPreads
{
public:
    FailingPreads(const QString &prefix, bool afterSync)
    {
        fail(QFile::encodeName(prefix).constData(), afterSync);
    }
    ~FailingPreads() { fail(nullptr, false); }
    FailingPreads(const FailingPreads &) = delete;
    FailingPreads &operator=(const FailingPreads &) = delete;

private:
    static void fail(const char *prefix, bool afterSync)
    {
        using Setter = void (*)(const char *, int);
        if (const auto set = reinterpret_cast<Setter>(dlsym(RTLD_DEFAULT, "lumaform_fail_preads")))
            set(prefix, afterSync ? 1 : 0);
    }
};

// Counts the opens of `path` while it lives.
class CountedOpens
{
public:
    explicit CountedOpens(const QString &path) : start(total())
    {
        qputenv("LUMAFORM_COUNT_OPEN", QFile::encodeName(path));
    }
    ~CountedOpens() { qunsetenv("LUMAFORM_COUNT_OPEN"); }
    CountedOpens(const CountedOpens &) = delete;
    CountedOpens &operator=(const CountedOpens &) = delete;

    int count() const { return total() - start; }

private:
    static int total()
    {
        using Counter = int (*)();
        const auto counter = reinterpret_cast<Counter>(dlsym(RTLD_DEFAULT, "lumaform_opens"));
        return counter ? counter() : 0;
    }
    const int start;
};

// fsync and fdatasync fail with EIO for every file whose path starts with
// `prefix` (a file and the temporary files made beside it).
class FailingSyncs
{
public:
    explicit FailingSyncs(const QString &prefix) { qputenv("LUMAFORM_FAIL_SYNC", QFile::encodeName(prefix)); }
    ~FailingSyncs() { qunsetenv("LUMAFORM_FAIL_SYNC"); }
    FailingSyncs(const FailingSyncs &) = delete;
    FailingSyncs &operator=(const FailingSyncs &) = delete;
};

// Counts the syncs of every file whose path starts with `prefix` (a file
// and the temporary files made beside it) while it lives.
class CountedSyncs
{
public:
    explicit CountedSyncs(const QString &prefix) : start(total())
    {
        qputenv("LUMAFORM_COUNT_SYNC", QFile::encodeName(prefix));
    }
    ~CountedSyncs() { qunsetenv("LUMAFORM_COUNT_SYNC"); }
    CountedSyncs(const CountedSyncs &) = delete;
    CountedSyncs &operator=(const CountedSyncs &) = delete;

    int count() const { return total() - start; }

private:
    static int total()
    {
        using Counter = int (*)();
        const auto counter = reinterpret_cast<Counter>(dlsym(RTLD_DEFAULT, "lumaform_syncs"));
        return counter ? counter() : 0;
    }
    const int start;
};

// The program's own allocations on this thread fail from the `from`-th one
// on (1: the next) while the object lives, as memory running out there
// would; with 0 none fails, and `count` tells how many there were. Steps of
// QtGui's and QtWidgets' own are left alone (see faultshim.cpp). The memory
// is back once the object goes.
class FailingAllocations
{
public:
    explicit FailingAllocations(long from) { set("lumaform_fail_allocations", from); }
    // Only the allocations made within one of `steps` (see entry()), with
    // nothing but the program and QtCore between, are counted and fail:
    // memory short while a step of the program's own runs. What another
    // library calls back meanwhile (a repaint, an encoder's device) and
    // what runs while a failure unwinds are left alone.
    FailingAllocations(long from, std::initializer_list<const void *> steps)
    {
        using Setter = void (*)(long, const void *const *, int);
        if (const auto f = reinterpret_cast<Setter>(dlsym(RTLD_DEFAULT, "lumaform_fail_allocations_within")))
            f(from, steps.begin(), int(steps.size()));
    }
    ~FailingAllocations() { set("lumaform_fail_allocations", -1); }
    FailingAllocations(const FailingAllocations &) = delete;
    FailingAllocations &operator=(const FailingAllocations &) = delete;

    long count() const
    {
        using Counter = long (*)();
        const auto counter = reinterpret_cast<Counter>(dlsym(RTLD_DEFAULT, "lumaform_allocations"));
        return counter ? counter() : 0;
    }

    // Whether the library sees the program's allocations: not under a
    // sanitizer, whose allocator takes them first.
    static bool seen()
    {
        const FailingAllocations counting(0);
        const QByteArray probe(64, 'x');
        return counting.count() > 0 && !probe.isEmpty();
    }

    // While one lives, the program's allocations neither fail nor count:
    // a step lent memory held back for it finds that memory.
    class Paused
    {
    public:
        Paused() { set("lumaform_pause_allocations", 1); }
        ~Paused() { set("lumaform_pause_allocations", 0); }
        Paused(const Paused &) = delete;
        Paused &operator=(const Paused &) = delete;
    };

private:
    static void set(const char *name, long from)
    {
        using Setter = void (*)(long);
        if (const auto f = reinterpret_cast<Setter>(dlsym(RTLD_DEFAULT, name)))
            f(from);
    }
};

// Where the code of `function` begins, as a frame of it tells the
// unwinder: a function's address, or a non-virtual member function's (the
// first word of its pointer, in the C++ ABI of this platform).
template <typename Function>
const void *entry(Function function)
{
    if constexpr (std::is_member_function_pointer_v<Function>) {
        std::uintptr_t address = 0;
        std::memcpy(&address, &function, sizeof address);
        return reinterpret_cast<const void *>(address);
    } else {
        return reinterpret_cast<const void *>(function);
    }
}

} // namespace faults

#define SKIP_UNLESS_FAULTS()                                                                                         \
    do {                                                                                                             \
        if (!faults::loaded())                                                                                       \
            QSKIP(faults::skipReason());                                                                             \
    } while (false)
