#pragma once
// A program run as a child process, the test executable again in a part of
// its own or the editor itself, and how it ended. A file size limit is set
// in the child before the program starts, as a shell's `ulimit -f` sets it.
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <thread>
#include <vector>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace childprocess {

struct Options
{
    int timeout = 120000; // milliseconds; then the child is killed
    qint64 fileSizeLimit = -1; // bytes; none when negative
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Asked while the child runs (by the thread that waits for it): once
    // true, the child is asked to end (SIGTERM), as a user's session ends it.
    std::function<bool()> stopWhen;
};

struct Ended
{
    bool timedOut = false;
    bool stopped = false; // asked to end once stopWhen held
    bool bySignal = false;
    int code = -1; // the exit code, or the signal that ended it
    QString log; // how it ended, and the end of what it wrote to stderr
    QStringList out; // what it wrote to stdout, line by line

    // Ended by itself with exit code 0.
    bool clean() const { return !timedOut && !stopped && !bySignal && code == 0; }
};

namespace detail {

class Limited : public QProcess
{
public:
    qint64 fileSizeLimit = -1;

protected:
    // In the child, between fork and exec.
    void setupChildProcess() override
    {
        if (fileSizeLimit < 0)
            return;
        const rlimit limit = {rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(127);
    }
};

} // namespace detail

inline Ended run(const QString &program, const QStringList &arguments, const Options &options = {})
{
    detail::Limited p;
    p.fileSizeLimit = options.fileSizeLimit;
    p.setProcessEnvironment(options.environment);
    p.start(program, arguments);
    Ended ended;
    if (!p.waitForStarted()) {
        ended.log = "not started: " + p.errorString();
        return ended;
    }
    QElapsedTimer clock;
    clock.start();
    while (p.state() != QProcess::NotRunning && !p.waitForFinished(50)) {
        if (options.stopWhen && options.stopWhen()) {
            ended.stopped = true;
            p.terminate();
            if (p.waitForFinished(10000))
                break;
        }
        if (ended.stopped || clock.elapsed() > options.timeout) {
            ended.timedOut = true;
            p.kill();
            p.waitForFinished();
            break;
        }
    }
    ended.bySignal = p.exitStatus() == QProcess::CrashExit;
    ended.code = p.exitCode();
    ended.log = ended.timedOut ? QString("timed out: ")
                               : QString(ended.bySignal ? "ended by signal %1: " : "exit code %1: ").arg(ended.code);
    ended.log += QString::fromLocal8Bit(p.readAllStandardError()).right(2000);
    ended.out = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
    return ended;
}

// The processors the calling thread, and the children it starts, may run
// on: its CPU affinity, as `taskset` or a container's CPU set limits it.
// Qt 5's idealThreadCount counts the host's processors whatever the limit,
// and as many children on two processors take several times as long.
inline int processors()
{
    // The kernel refuses a set smaller than its own: grown until it fits.
    for (int size = 1024; size <= 1 << 16; size *= 2) {
        cpu_set_t *set = CPU_ALLOC(size);
        if (!set)
            break;
        const size_t bytes = CPU_ALLOC_SIZE(size);
        CPU_ZERO_S(bytes, set);
        const bool read = ::sched_getaffinity(0, bytes, set) == 0;
        const int error = errno;
        const int count = read ? CPU_COUNT_S(bytes, set) : 0;
        CPU_FREE(set);
        if (count > 0)
            return count;
        if (read || error != EINVAL)
            break;
    }
    return std::max(1, QThread::idealThreadCount());
}

// The program run once for each list of `arguments`, up to `atOnce` runs at
// a time, each waited for on a thread of its own; how each ended, in the
// order given.
inline std::vector<Ended> runAll(const QString &program, const QList<QStringList> &arguments,
                                 const Options &options = {}, int atOnce = processors())
{
    std::vector<Ended> ended(size_t(arguments.size()));
    std::atomic<int> next{0};
    std::vector<std::thread> waiters;
    for (int k = std::clamp(atOnce, 1, std::max(1, int(arguments.size()))); k > 0; --k)
        waiters.emplace_back([&] {
            for (int i = next++; i < arguments.size(); i = next++)
                ended[size_t(i)] = run(program, arguments.at(i), options);
        });
    for (std::thread &t : waiters)
        t.join();
    return ended;
}

} // namespace childprocess
