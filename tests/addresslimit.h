#pragma once
// An address-space limit set on the test's own process (a child of the
// test, as a user's `ulimit -v` limits the editor), and what the process
// maps against it.
#include <QtGlobal>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace addresslimit {

// What the process maps, in bytes; read without allocating on the heap.
inline qint64 mappedNow()
{
    FILE *f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return 0;
    long long pages = 0;
    const int read = std::fscanf(f, "%lld", &pages);
    std::fclose(f);
    return read == 1 ? pages * ::sysconf(_SC_PAGESIZE) : 0;
}

// Holds the process to `bytes` of addresses (none when negative), a soft
// limit it may lift again.
inline bool limitAddresses(qint64 bytes)
{
    const rlimit l = {bytes < 0 ? RLIM_INFINITY : rlim_t(bytes), RLIM_INFINITY};
    return ::setrlimit(RLIMIT_AS, &l) == 0;
}

} // namespace addresslimit
