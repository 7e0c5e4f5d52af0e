// Disk faults a user's machine can really have, for the tests that run with
// this library preloaded (LD_PRELOAD): a bad sector part-way through a file,
// and a sync that fails as on a dropped network mount or a failing disk.
// Nothing changes until a test names the file in the environment:
//
//   LUMAFORM_FAIL_READ=/path/to/file   reads of that file fail with EIO once
//   LUMAFORM_FAIL_READ_AFTER=N         N bytes have been read (a read that
//                                      would cross N stops at N first)
//   LUMAFORM_FAIL_READ_SHORT=1         those reads find the file's end
//                                      instead, as on a network file system
//                                      that lost the rest of a file it still
//                                      reports whole
//   LUMAFORM_COUNT_OPEN=/path/to/file  opens of that file are counted
//                                      (lumaform_opens tells how many)
//   LUMAFORM_FAIL_SYNC=/path/prefix    fsync and fdatasync of any file whose
//                                      path starts with it fail with EIO
//   LUMAFORM_COUNT_SYNC=/path/prefix   fsync and fdatasync of any file whose
//                                      path starts with it are counted
//                                      (lumaform_syncs tells how many)
//
// lumaform_fail_reads(N) lets only the next N reads that fail do so (a
// network home that fails a read once); -1, the default, lets every one.
//
// lumaform_change_before_read(path, cut, flip) changes the file at `path` the
// next time it is opened for reading, just before that open, as another
// program could between its writing and its reading: it is cut to `cut`
// bytes or, where `cut` is negative, its byte at `flip` is inverted, its
// size kept. Once only; a null path takes it back.
//
// lumaform_change_after_sync(prefix, cut, at, count) changes the next file
// whose path starts with `prefix` right after a sync of it succeeds, as
// another program could between that sync and the file's taking its place:
// it is cut to `cut` bytes or, where `cut` is negative, its `count` bytes
// from `at` are inverted, its size kept. Once only; a null prefix takes it
// back.
//
// lumaform_replace_before_read(path, kind, target) puts another node in place
// of the file at `path` the next time it is opened for reading, just before
// that open, as another program could: a named pipe (kind 'p'), a symbolic
// link to `target` ('l') or the null device ('c'). Once only; a null path
// takes it back.
//
// lumaform_fail_preads(prefix, afterSync) makes pread of any file whose path
// starts with `prefix` fail with EIO: until a sync of such a file succeeds
// (the bytes read while it is being written), or with `afterSync` only once
// one did (a written file read back). A null prefix takes it back.
//
// lumaform_fail_allocations(from) makes the program's own allocations fail,
// on the thread that called it, from the `from`-th one on (1 for the next;
// 0 counts them without failing any, -1 takes it back), as memory running
// out there would: malloc, calloc and realloc give null, so that operator
// new throws std::bad_alloc. An allocation is the program's own where the
// first caller outside the C and C++ runtimes and QtCore lies in the
// program itself (its code, or a Qt container inlined into it): a step of
// QtGui's or QtWidgets' own is left alone, since those libraries can only
// be left to fail as they do. lumaform_allocations() tells how many of the
// program's own there were since. lumaform_pause_allocations(1) lets every
// allocation through uncounted until lumaform_pause_allocations(0).
//
// lumaform_fail_allocations_within(from, steps, count) does the same for
// the allocations made within one of the `count` functions whose code
// begins at `steps`, with only the program, the runtimes and QtCore
// between: a step of the program's own, memory short while it runs. What
// another library calls back (a paint under a repaint, a device the
// encoder writes to) is left alone, and so is what runs while a failure
// unwinds: the destructors that let the step's memory go.
//
// Under AddressSanitizer (whose runtime sits in the test executable) the
// sanitizer's own read comes first and hands on to this one; its own
// allocator takes every allocation, and none is counted.
#include <exception>

#include <dlfcn.h>
#include <link.h>
#include <pthread.h>
#include <unwind.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

extern "C" {

// Lets a test tell that the library is loaded.
int lumaform_faults_loaded(void)
{
    return 1;
}

// Whether fd is open on `path` (exactly, or starting with it).
static int names(int fd, const char *path, int prefix)
{
    char link[64], target[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n < 0)
        return 0;
    target[n] = '\0';
    const size_t want = strlen(path);
    return prefix ? strncmp(target, path, want) == 0 : strcmp(target, path) == 0;
}

/* How many bytes of `count` at fd's offset may be read before the bad
// sector; -1 when none may. */
static ssize_t allowed(int fd, size_t count)
{
    const char *path = getenv("LUMAFORM_FAIL_READ");
    if (!path || !*path || !names(fd, path, 0))
        return (ssize_t)count;
    const char *after = getenv("LUMAFORM_FAIL_READ_AFTER");
    const off_t limit = after ? (off_t)atoll(after) : 0;
    const off_t at = lseek(fd, 0, SEEK_CUR);
    if (at < 0 || at >= limit)
        return -1;
    return (off_t)count > limit - at ? (ssize_t)(limit - at) : (ssize_t)count;
}

// Reads that may still fail; -1: every one.
static long readFailuresLeft = -1;

void lumaform_fail_reads(long times)
{
    readFailuresLeft = times;
}

ssize_t read(int fd, void *buf, size_t count)
{
    static ssize_t (*real)(int, void *, size_t);
    if (!real)
        real = reinterpret_cast<ssize_t (*)(int, void *, size_t)>(dlsym(RTLD_NEXT, "read"));
    const ssize_t n = allowed(fd, count);
    if (n < 0) {
        if (readFailuresLeft == 0)
            return real(fd, buf, count);
        if (readFailuresLeft > 0)
            --readFailuresLeft;
        const char *cut = getenv("LUMAFORM_FAIL_READ_SHORT");
        if (cut && *cut == '1')
            return 0;
        errno = EIO;
        return -1;
    }
    return real(fd, buf, (size_t)n);
}

ssize_t __read_chk(int fd, void *buf, size_t count, size_t size)
{
    (void)size;
    return read(fd, buf, count);
}

static char changedPath[4096];
static long long changedCut = -1, changedFlip = -1;

void lumaform_change_before_read(const char *path, long long cut, long long flip)
{
    changedPath[0] = '\0';
    if (path)
        snprintf(changedPath, sizeof changedPath, "%s", path);
    changedCut = cut;
    changedFlip = flip;
}

// A change the test asked for that cannot be made ends the test loudly.
static void cannotChange(const char *path)
{
    fprintf(stderr, "faultshim: %s cannot be changed: %s\n", path, strerror(errno));
    abort();
}

static void changeBeforeRead(const char *path, int flags)
{
    if (!changedPath[0] || !path || (flags & O_ACCMODE) != O_RDONLY || strcmp(path, changedPath) != 0)
        return;
    changedPath[0] = '\0';
    if (changedCut >= 0) {
        if (truncate(path, (off_t)changedCut) != 0)
            cannotChange(path);
        return;
    }
    unsigned char byte = 0;
    const int fd = open(path, O_RDWR);
    if (fd < 0 || pread(fd, &byte, 1, (off_t)changedFlip) != 1)
        cannotChange(path);
    byte = (unsigned char)~byte;
    if (pwrite(fd, &byte, 1, (off_t)changedFlip) != 1 || close(fd) != 0)
        cannotChange(path);
}

static char replacedPath[4096], replacedTarget[4096];
static char replacedKind = 0;

void lumaform_replace_before_read(const char *path, char kind, const char *target)
{
    replacedPath[0] = '\0';
    replacedTarget[0] = '\0';
    replacedKind = kind;
    if (path)
        snprintf(replacedPath, sizeof replacedPath, "%s", path);
    if (target)
        snprintf(replacedTarget, sizeof replacedTarget, "%s", target);
}

static void replaceBeforeRead(const char *path, int flags)
{
    if (!replacedPath[0] || !path || (flags & O_ACCMODE) != O_RDONLY || strcmp(path, replacedPath) != 0)
        return;
    replacedPath[0] = '\0';
    if (unlink(path) != 0)
        cannotChange(path);
    const int made = replacedKind == 'l'   ? symlink(replacedTarget, path)
                     : replacedKind == 'c' ? mknod(path, S_IFCHR | 0600, makedev(1, 3))
                                           : mkfifo(path, 0600);
    if (made != 0)
        cannotChange(path);
}

static int opens = 0;

// How many opens of LUMAFORM_COUNT_OPEN there were.
int lumaform_opens(void)
{
    return opens;
}

static void countOpen(const char *path)
{
    const char *counted = getenv("LUMAFORM_COUNT_OPEN");
    if (counted && *counted && path && strcmp(path, counted) == 0)
        ++opens;
}

// The mode is there only when a file may be created.
static mode_t modeOf(int flags, va_list args)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? (mode_t)va_arg(args, int) : 0;
}

int open(const char *path, int flags, ...)
{
    static int (*real)(const char *, int, ...);
    if (!real)
        real = reinterpret_cast<int (*)(const char *, int, ...)>(dlsym(RTLD_NEXT, "open"));
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    countOpen(path);
    changeBeforeRead(path, flags);
    replaceBeforeRead(path, flags);
    return real(path, flags, mode);
}

int open64(const char *path, int flags, ...)
{
    static int (*real)(const char *, int, ...);
    if (!real)
        real = reinterpret_cast<int (*)(const char *, int, ...)>(dlsym(RTLD_NEXT, "open64"));
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    countOpen(path);
    changeBeforeRead(path, flags);
    replaceBeforeRead(path, flags);
    return real(path, flags, mode);
}

static char preadPrefix[4096];
static int preadAfterSync = 0, preadSynced = 0;

void lumaform_fail_preads(const char *prefix, int afterSync)
{
    preadPrefix[0] = '\0';
    if (prefix)
        snprintf(preadPrefix, sizeof preadPrefix, "%s", prefix);
    preadAfterSync = afterSync;
    preadSynced = 0;
}

static int preadFails(int fd)
{
    return preadPrefix[0] && preadAfterSync == preadSynced && names(fd, preadPrefix, 1);
}

ssize_t pread(int fd, void *buf, size_t count, off_t offset)
{
    static ssize_t (*real)(int, void *, size_t, off_t);
    if (!real)
        real = reinterpret_cast<ssize_t (*)(int, void *, size_t, off_t)>(dlsym(RTLD_NEXT, "pread"));
    if (preadFails(fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd, buf, count, offset);
}

ssize_t pread64(int fd, void *buf, size_t count, off64_t offset)
{
    static ssize_t (*real)(int, void *, size_t, off64_t);
    if (!real)
        real = reinterpret_cast<ssize_t (*)(int, void *, size_t, off64_t)>(dlsym(RTLD_NEXT, "pread64"));
    if (preadFails(fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd, buf, count, offset);
}

ssize_t __pread_chk(int fd, void *buf, size_t count, off_t offset, size_t size)
{
    (void)size;
    return pread(fd, buf, count, offset);
}

ssize_t __pread64_chk(int fd, void *buf, size_t count, off64_t offset, size_t size)
{
    (void)size;
    return pread64(fd, buf, count, offset);
}

static int syncFails(int fd)
{
    const char *prefix = getenv("LUMAFORM_FAIL_SYNC");
    return prefix && *prefix && names(fd, prefix, 1);
}

static char syncedPrefix[4096];
static long long syncedCut = -1, syncedAt = -1, syncedCount = 0;

void lumaform_change_after_sync(const char *prefix, long long cut, long long at, long long count)
{
    syncedPrefix[0] = '\0';
    if (prefix)
        snprintf(syncedPrefix, sizeof syncedPrefix, "%s", prefix);
    syncedCut = cut;
    syncedAt = at;
    syncedCount = count;
}

// Changes the file open as fd through a file description of its own, since
// fd may be open for writing only (and the file may have no name yet).
static void changeAfterSync(int fd)
{
    if (!syncedPrefix[0] || !names(fd, syncedPrefix, 1))
        return;
    syncedPrefix[0] = '\0';
    char path[64];
    snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    const int own = open(path, O_RDWR);
    if (own < 0)
        cannotChange(path);
    if (syncedCut >= 0) {
        if (ftruncate(own, (off_t)syncedCut) != 0)
            cannotChange(path);
    } else {
        for (long long i = 0; i < syncedCount; ++i) {
            unsigned char byte = 0;
            if (pread(own, &byte, 1, (off_t)(syncedAt + i)) != 1)
                cannotChange(path);
            byte = (unsigned char)~byte;
            if (pwrite(own, &byte, 1, (off_t)(syncedAt + i)) != 1)
                cannotChange(path);
        }
    }
    close(own);
}

static int counted = 0;

// How many syncs of files under LUMAFORM_COUNT_SYNC there were.
int lumaform_syncs(void)
{
    return counted;
}

// Calls the real `name` (fsync or fdatasync) unless syncs of fd fail.
static int syncUnlessFailing(int fd, const char *name, int (**real)(int))
{
    if (!*real)
        *real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, name));
    const char *count = getenv("LUMAFORM_COUNT_SYNC");
    if (count && *count && names(fd, count, 1))
        ++counted;
    if (syncFails(fd)) {
        errno = EIO;
        return -1;
    }
    const int synced = (*real)(fd);
    if (synced == 0) {
        changeAfterSync(fd);
        if (preadPrefix[0] && names(fd, preadPrefix, 1))
            preadSynced = 1;
    }
    return synced;
}

int fdatasync(int fd)
{
    static int (*real)(int);
    return syncUnlessFailing(fd, "fdatasync", &real);
}

int fsync(int fd)
{
    static int (*real)(int);
    return syncUnlessFailing(fd, "fsync", &real);
}

// The allocation fault: the thread it watches, how many of the program's
// own allocations it counted, and from which one they fail (0: none).
static pthread_t allocThread;
static int allocWatching = 0, allocInside = 0, allocPaused = 0;
static long allocCount = 0, allocFailFrom = 0;

// The loaded parts of each object: the program's own (1), those of the
// runtimes and QtCore, passed over (0), and any other library's (-1).
struct Part
{
    ElfW(Addr) start, end;
    int kind;
};
static const int mostParts = 512;
static Part parts[mostParts];
static int partCount = 0;

static int noteObject(struct dl_phdr_info *info, size_t, void *)
{
    const char *name = info->dlpi_name;
    int kind = -1;
    if (!name || !*name) {
        kind = 1;
    } else {
        static const char *const passed[] = {"libc.so", "libstdc++", "libgcc_s", "libQt5Core", "ld-linux",
                                             "libfaultshim"};
        for (const char *p : passed) {
            if (strstr(name, p))
                kind = 0;
        }
    }
    for (int i = 0; i < info->dlpi_phnum && partCount < mostParts; ++i) {
        const ElfW(Phdr) &h = info->dlpi_phdr[i];
        if (h.p_type != PT_LOAD || !(h.p_flags & PF_X))
            continue;
        const ElfW(Addr) start = info->dlpi_addr + h.p_vaddr;
        parts[partCount++] = {start, start + h.p_memsz, kind};
    }
    return 0;
}

static int kindAt(ElfW(Addr) ip)
{
    for (int i = 0; i < partCount; ++i) {
        if (ip >= parts[i].start && ip < parts[i].end)
            return parts[i].kind;
    }
    return -1;
}

// The functions whose allocations alone are watched, by where their code
// begins; none: every one of the program's own.
static const int mostSteps = 16;
static ElfW(Addr) steps[mostSteps];
static int stepCount = 0;

static int isStep(ElfW(Addr) start)
{
    for (int i = 0; i < stepCount; ++i) {
        if (steps[i] == start)
            return 1;
    }
    return 0;
}

// 1 where the allocation is watched, -1 where the frames end in another
// library, 0 while they still pass through the runtimes (or, with steps,
// through the program outside them).
struct Walk
{
    int verdict;
    int own; // the program's own frames were reached
};

static _Unwind_Reason_Code walkFrame(struct _Unwind_Context *context, void *arg)
{
    Walk *walk = static_cast<Walk *>(arg);
    const int kind = kindAt(_Unwind_GetIP(context));
    if (!walk->own) {
        if (kind == 0)
            return _URC_NO_REASON;
        if (kind < 0 || stepCount == 0) {
            walk->verdict = kind;
            return _URC_END_OF_STACK;
        }
        walk->own = 1;
    }
    if (isStep(_Unwind_GetRegionStart(context))) {
        walk->verdict = 1;
        return _URC_END_OF_STACK;
    }
    if (kind < 0) {
        walk->verdict = -1;
        return _URC_END_OF_STACK;
    }
    return _URC_NO_REASON;
}

static void watchAllocations(long from);

void lumaform_fail_allocations(long from)
{
    stepCount = 0;
    watchAllocations(from);
}

void lumaform_fail_allocations_within(long from, const void *const *starts, int count)
{
    stepCount = 0;
    for (int i = 0; i < count && i < mostSteps; ++i)
        steps[stepCount++] = ElfW(Addr)(starts[i]);
    watchAllocations(from);
}

static void watchAllocations(long from)
{
    if (from < 0) {
        allocWatching = 0;
        return;
    }
    partCount = 0;
    dl_iterate_phdr(noteObject, nullptr);
    // The unwinder makes its own first steps before it is needed.
    Walk walk{0, 0};
    _Unwind_Backtrace(walkFrame, &walk);
    allocThread = pthread_self();
    allocCount = 0;
    allocFailFrom = from;
    allocWatching = 1;
}

long lumaform_allocations(void)
{
    return allocCount;
}

void lumaform_pause_allocations(long paused)
{
    allocPaused = paused != 0;
}

extern void *__libc_malloc(size_t);
extern void *__libc_calloc(size_t, size_t);
extern void *__libc_realloc(void *, size_t);

// Whether this allocation fails.
static int allocationFails(void)
{
    if (!allocWatching || allocPaused || allocInside || !pthread_equal(pthread_self(), allocThread))
        return 0;
    if (stepCount > 0 && std::uncaught_exceptions() > 0)
        return 0;
    allocInside = 1;
    Walk walk{0, 0};
    _Unwind_Backtrace(walkFrame, &walk);
    allocInside = 0;
    if (walk.verdict != 1)
        return 0;
    ++allocCount;
    return allocFailFrom > 0 && allocCount >= allocFailFrom;
}

void *malloc(size_t size)
{
    if (allocationFails()) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_malloc(size);
}

void *calloc(size_t count, size_t size)
{
    if (allocationFails()) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_calloc(count, size);
}

void *realloc(void *p, size_t size)
{
    if (size && allocationFails()) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_realloc(p, size);
}

} // extern "C"
