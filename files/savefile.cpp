#include "savefile.h"

#include "keyvalue.h"
#include "elements/skinsize.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <new>
#include <optional>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace savefile {

// The device's own reason; where it has none (a file written in place
// reports "Unknown error" for a full disk), the system's, then `otherwise`.
static QString reason(const QFileDevice &file, int code, const QString &otherwise)
{
    const QString told = file.errorString();
    if (file.error() != QFileDevice::NoError && !told.isEmpty() && told != QLatin1String("Unknown error"))
        return told;
    return code != 0 ? qt_error_string(code) : otherwise;
}

// After a failed write in place: the file holds part of the new bytes, or
// none; the old ones fit again where they stood.
static void putBack(const QString &path, const QByteArray &old, QString *why)
{
    QFile now(path);
    if (now.open(QIODevice::ReadOnly) && now.readAll() == old)
        return;
    now.close();
    QFile out(path);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(old) == old.size() && out.flush())
        return;
    *why += QStringLiteral("; the old contents could not be put back (%1)")
                .arg(reason(out, 0, QStringLiteral("incomplete write")));
}

// The file QSaveFile would replace: `path`, or where its chain of symbolic
// links ends, as QSaveFile follows it.
static QString finalPath(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

// What the system calls the file open as `fd`.
static QString openedAs(int fd)
{
    char target[4096];
    const ssize_t n = ::readlink(qPrintable(QStringLiteral("/proc/self/fd/%1").arg(fd)), target, sizeof target - 1);
    return n > 0 ? QFile::decodeName(QByteArray(target, int(n))) : QString();
}

// Puts the temporary file `file` writes, written and synced, in place of the
// file it replaces, the way QSaveFile::commit() does (a link to it beside the
// old file, renamed over that), but without commit()'s own sync, which would
// write the same bytes to the disk a second time. Nothing when `file` is not
// a temporary file beside the one it replaces (a file written in place):
// commit() then finishes. False, with *why set, when it cannot be put in
// place; the old file is then as it was.
static std::optional<bool> putInPlace(QSaveFile &file, QString *why)
{
    const QFileInfo at(finalPath(file.fileName()));
    // A temporary file in the target's folder has no name yet
    // ("/folder/#123 (deleted)"), or the target's name with a suffix.
    static const QString unnamed = QStringLiteral(" (deleted)");
    QString opened = openedAs(file.handle());
    const bool nameless = opened.endsWith(unnamed);
    if (nameless)
        opened.chop(unnamed.size());
    const QFileInfo temporary(opened);
    const QString folder = QFileInfo(at.absolutePath()).canonicalFilePath();
    const bool named = !nameless && temporary.fileName().startsWith(at.fileName() + QLatin1Char('.'));
    if (opened.isEmpty() || folder.isEmpty() || folder != QFileInfo(temporary.absolutePath()).canonicalFilePath()
        || (!named && !(nameless && temporary.fileName().startsWith(QLatin1Char('#')))))
        return std::nullopt;
    // Complete as it stands: closed to writes before it takes the old file's
    // place, so that nothing which could fail follows that.
    file.cancelWriting();
    const QByteArray fd = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(file.handle());
    const QByteArray to = QFile::encodeName(folder + QLatin1Char('/') + at.fileName());
    QByteArray link = QFile::encodeName(opened);
    if (nameless) {
        // A new file takes the name at once; one that replaces another takes
        // a free name beside it first.
        if (::linkat(AT_FDCWD, fd.constData(), AT_FDCWD, to.constData(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        link.clear();
        for (int attempt = 0; attempt < 100 && link.isEmpty(); ++attempt) {
            const QByteArray name = to + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
            if (::linkat(AT_FDCWD, fd.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
                link = name;
            else if (errno != EEXIST)
                break;
        }
        if (link.isEmpty()) {
            *why = qt_error_string(errno);
            return false;
        }
    }
    if (::rename(link.constData(), to.constData()) != 0) {
        // The link goes before anything is told, which may fail.
        const int code = errno;
        if (nameless)
            ::unlink(link.constData());
        *why = qt_error_string(code);
        return false;
    }
    return true;
}

QString linkProblem(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return QString();
    const QString link = skinsize::quotedPath(path);
    const QString target = skinsize::quotedPath(QFileInfo(path).symLinkTarget());
    if (::stat(name.constData(), &st) != 0) {
        const int code = errno;
        if (code == ENOENT || code == ENOTDIR)
            return QStringLiteral("\"%1\" is a symbolic link to \"%2\", which does not exist: nothing is written "
                                  "through it. Remove or rename the link and try again.")
                .arg(link, target);
        return QStringLiteral("\"%1\" is a symbolic link whose target cannot be reached (%2): nothing is written "
                              "through it. Remove or rename the link and try again.")
            .arg(link, qt_error_string(code));
    }
    if (S_ISREG(st.st_mode))
        return QString();
    return QStringLiteral("\"%1\" is a symbolic link to \"%2\", which is %3, not a file: nothing is written "
                          "through it. Remove or rename the link and try again.")
        .arg(link, target, QLatin1String(nodeKind(st.st_mode)));
}

const char *nodeKind(unsigned mode)
{
    return S_ISDIR(mode)                    ? "a folder"
           : S_ISFIFO(mode)                 ? "a pipe"
           : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
           : S_ISSOCK(mode)                 ? "a socket"
                                            : "not a regular file";
}

quint32 crc32(quint32 crc, const char *data, qint64 size)
{
    return quint32(::crc32_z(crc, reinterpret_cast<const Bytef *>(data), size_t(size)));
}

namespace {

// Zeros, for the sums of runs of them.
const char zeros[4096] = {};

// `crc` carried on over `size` zero bytes.
quint32 crcOfZeros(quint32 crc, qint64 size)
{
    for (; size > 0; size -= qint64(sizeof zeros))
        crc = savefile::crc32(crc, zeros, qMin(size, qint64(sizeof zeros)));
    return crc;
}

// What a filler writes to: the temporary file, which it can neither close
// nor commit (QuaZip commits a QSaveFile it is handed when it closes the
// archive, past the checks below). Remembers how far the file reaches, and,
// when asked to (`summed`), sums the bytes while they go on. Bytes written
// over others (an archive going back to fill in a header's sizes) change
// the sum by the CRC of their difference from the old bytes, carried on to
// the file's end: of two messages of one length, the CRC of their XOR is
// the XOR of their CRCs and of the CRC of as many zeros. The sum thus takes
// one pass over what the filler writes, whatever it goes back over.
class Sink : public QIODevice
{
public:
    Sink(QFileDevice &file, bool summed) : m_file(file)
    {
        if (!summed)
            m_crc.reset();
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_end; }
    qint64 end() const { return m_end; }
    // The CRC-32 of the file's bytes; none once bytes written over could
    // not be read first (sumLost() tells why).
    std::optional<quint32> crc() const
    {
        if (!m_crc)
            return std::nullopt;
        quint32 crc = *m_crc;
        for (const Change &change : m_changes)
            crc ^= quint32(::crc32_combine(change.crc, 0, z_off_t(m_end - change.end)));
        return crc;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // A file that fails is told once the filler is done, not to the filler:
    // the PNG encoder leaves a failed write by a long jump, past the
    // destructors of what it holds. The bytes after a failure go nowhere.
    // Memory that runs out here fails the file as a full disk would: the
    // encoder or the archive that writes here lies between this and any
    // catch of the filler's, and no failure may cross its frames.
    qint64 writeData(const char *data, qint64 length) override
    {
        if (!m_failure.isEmpty())
            return length;
        if (!withinMemory([&] { take(data, length); }))
            m_failure = outOfMemory();
        return length;
    }

public:
    // Why the file took fewer bytes than it was given; empty when it took all.
    const QString &failure() const { return m_failure; }
    // Why the sum asked for could not be taken; empty when it was.
    const QString &sumLost() const { return m_sumLost; }

private:
    // Writes `length` bytes at `data` to the file where the device stands,
    // noting how far the file reaches and what they change in the sum.
    void take(const char *data, qint64 length)
    {
        const qint64 at = pos();
        if (m_crc && at < m_end)
            sumChange(at, data, qMin(length, m_end - at));
        errno = 0;
        qint64 written = -1;
        if (m_file.pos() == at || m_file.seek(at))
            written = m_file.write(data, length);
        if (written > 0) {
            if (m_crc && at + written > m_end) {
                // A gap reads as zeros; then what goes past the end.
                const qint64 from = qMax(at, m_end);
                m_crc = savefile::crc32(crcOfZeros(*m_crc, at - qMin(at, m_end)), data + (from - at),
                                        at + written - from);
            }
            m_end = qMax(m_end, at + written);
        }
        if (written != length)
            m_failure = reason(m_file, errno, QStringLiteral("the file could not be written"));
    }

    // Notes what `size` bytes at `data`, about to be written at `at` over
    // bytes already there, change in the sum.
    void sumChange(qint64 at, const char *data, qint64 size)
    {
        QByteArray difference(int(size), Qt::Uninitialized);
        if (!m_file.flush()) {
            loseSum(reason(m_file, errno, QStringLiteral("the file could not be written")));
            return;
        }
        ssize_t n;
        do
            n = ::pread(m_file.handle(), difference.data(), size_t(size), at);
        while (n < 0 && errno == EINTR);
        if (n != size) {
            loseSum(n < 0 ? qt_error_string(errno) : QStringLiteral("the file ends before them"));
            return;
        }
        for (int i = 0; i < difference.size(); ++i)
            difference[i] = char(difference.at(i) ^ data[i]);
        const quint32 crc = savefile::crc32(0, difference.constData(), size) ^ crcOfZeros(0, size);
        m_changes.push_back({at + size, crc});
    }

    void loseSum(const QString &why)
    {
        m_crc.reset();
        m_sumLost = why;
    }

    // The sum of a change to the file's bytes, up to where it ends.
    struct Change
    {
        qint64 end;
        quint32 crc;
    };

    QFileDevice &m_file;
    qint64 m_end = 0;
    // The sum of the bytes as first written, and the changes made since.
    std::optional<quint32> m_crc = 0;
    std::vector<Change> m_changes;
    QString m_failure;
    QString m_sumLost;
};

// A write that succeeded: what it put in the file, when asked.
bool succeeded(const Sink &sink, Written *written)
{
    if (written)
        *written = {sink.end(), sink.crc()};
    return true;
}

// Why the file open as `fd` does not hold what `written` tells, read back
// from its start as it stands now; empty when it does. It is read only a
// byte past what was written: a file that grew holds other bytes already.
QString readBack(int fd, const Written &written)
{
    char buffer[64 * 1024];
    Written found{0, 0u};
    while (found.size <= written.size) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, found.size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return QStringLiteral("it cannot be read back (%1)").arg(qt_error_string(errno));
        if (n == 0)
            break;
        found.size += n;
        found.crc = savefile::crc32(*found.crc, buffer, n);
    }
    const QString why = notAsWritten(found, written);
    return why.isEmpty() ? why : why + QStringLiteral("; it does not read back as written");
}

} // namespace

QString notAsWritten(const Written &found, const Written &written)
{
    if (found.size < written.size)
        return keyvalue::shortRead(found.size, written.size);
    if (found.size > written.size)
        return QStringLiteral("It holds %1 bytes where %2 were written").arg(found.size).arg(written.size);
    if (found.crc && written.crc && *found.crc != *written.crc)
        return QStringLiteral("Its bytes are not the ones written (their checksum differs)");
    return QString();
}

QString outOfMemory()
{
    return QStringLiteral("there is not enough memory: close other programs, or make the work smaller, and try again");
}

void failWritesPastSizeLimit()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

bool write(const QString &path, const QByteArray &bytes, QString *error, Fallback fallback, Written *written)
{
    return write(path, [&bytes](QIODevice &device, QString *why) {
        if (device.write(bytes) == bytes.size())
            return true;
        *why = QStringLiteral("the file could not be written");
        return false;
    }, error, fallback, written);
}

// Writes what `fill` writes to `path` through a temporary file beside it (or
// in place, `direct`, where the folder refuses one), checks it and puts it in
// place. False with *why set when any step fails: the temporary file is gone
// on return (a file written in place, too: the caller puts the old bytes back).
static bool writeThrough(const QString &path, const Fill &fill, bool direct, Written *written, Check check,
                         QString *why)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(direct);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        // A file it may not replace is told as "Existing file ... is not
        // writable"; the system's reason says why.
        const int code = errno;
        *why = code != 0 ? qt_error_string(code) : reason(file, 0, QStringLiteral("the file cannot be opened"));
        return false;
    }
    Sink sink(file, written != nullptr || check == Check::ReadBack);
    QString told;
    bool filled = false;
    if (!withinMemory([&] { filled = fill(sink, &told); }))
        told = outOfMemory();
    if (!sink.failure().isEmpty()) {
        // A device that failed (a full disk) tells why, not what met its
        // failure.
        *why = sink.failure();
    } else if (!filled) {
        *why = told;
    } else if (!file.flush()) {
        *why = reason(file, errno, QStringLiteral("the file could not be written"));
    } else if (file.size() != sink.end()) {
        *why = QStringLiteral("only %1 of %2 bytes reached the disk").arg(file.size()).arg(sink.end());
    } else if (!sink.sumLost().isEmpty()) {
        // The sum is what the file is checked by: without it, other bytes of
        // the same size would pass.
        *why = QStringLiteral("its checksum cannot be taken: the bytes written over could not be read back (%1)")
                   .arg(sink.sumLost());
    } else if (::fdatasync(file.handle()) != 0) {
        // commit() syncs too but ignores the result: a disk that fails here
        // (EIO, EDQUOT on a network mount) would lose the new bytes after the
        // old file had been replaced.
        *why = qt_error_string(errno);
    } else if (check == Check::ReadBack && !(*why = readBack(file.handle(), {sink.end(), sink.crc()})).isEmpty()) {
        // Another program may have changed it since it was written.
    } else if (const std::optional<bool> placed = putInPlace(file, why)) {
        // The file synced above goes in place as commit() would put it,
        // without commit()'s second sync.
        if (*placed)
            return succeeded(sink, written);
    } else if (errno = 0, file.commit()) {
        return succeeded(sink, written);
    } else {
        *why = reason(file, errno, QStringLiteral("the file could not be put in place"));
    }
    file.cancelWriting();
    return false;
}

bool write(const QString &path, const Fill &fill, QString *error, Fallback fallback, Written *written, Check check)
{
    // Written through a link only to a regular file.
    const QString refused = linkProblem(path);
    if (!refused.isEmpty()) {
        if (error)
            *error = refused;
        return false;
    }
    // Writing in place replaces the old bytes as it goes: keep them.
    QByteArray old;
    bool hadOld = false;
    // Only a regular file is written in place: a pipe there would block the
    // reading of its old bytes and the writing alike.
    if (fallback == Fallback::Direct && QFileInfo::exists(path) && !QFileInfo(path).isFile())
        fallback = Fallback::None;
    if (fallback == Fallback::Direct) {
        QFile in(path);
        if (in.open(QIODevice::ReadOnly)) {
            old = in.readAll();
            hadOld = in.error() == QFileDevice::NoError;
        }
    }

    QString why;
    bool done = false;
    // Memory that runs out anywhere in the writing fails it like any other
    // cause: the temporary file goes with the unwinding, the old bytes stay.
    if (!withinMemory([&] { done = writeThrough(path, fill, fallback == Fallback::Direct, written, check, &why); }))
        why = outOfMemory();
    if (done)
        return true;
    // The file is closed by now: nothing of it reaches the disk after the old
    // bytes are back.
    if (hadOld)
        putBack(path, old, &why);
    if (error)
        *error = why;
    return false;
}

} // namespace savefile
