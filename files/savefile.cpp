#include "savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <new>
#include <optional>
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
    const QByteArray fd = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(file.handle());
    const QByteArray to = QFile::encodeName(folder + QLatin1Char('/') + at.fileName());
    QByteArray link = QFile::encodeName(opened);
    if (nameless) {
        // A new file takes the name at once; one that replaces another takes
        // a free name beside it first.
        if (::linkat(AT_FDCWD, fd.constData(), AT_FDCWD, to.constData(), AT_SYMLINK_FOLLOW) == 0) {
            file.cancelWriting();
            return true;
        }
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
        *why = qt_error_string(errno);
        if (nameless)
            ::unlink(link.constData());
        return false;
    }
    file.cancelWriting();
    return true;
}

QString linkProblem(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return QString();
    const QString link = QDir::toNativeSeparators(path);
    const QString target = QDir::toNativeSeparators(QFileInfo(path).symLinkTarget());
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

namespace {

// What a filler writes to: the temporary file, which it can neither close
// nor commit (QuaZip commits a QSaveFile it is handed when it closes the
// archive, past the checks below). Remembers how far the file reaches, and,
// when asked to (`summed`), sums the bytes while they go straight on.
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
    // The CRC-32 of the file's bytes; none once a write went elsewhere
    // than on at the end.
    std::optional<quint32> crc() const { return m_crc; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // A file that fails is told once the filler is done, not to the filler:
    // the PNG encoder leaves a failed write by a long jump, past the
    // destructors of what it holds. The bytes after a failure go nowhere.
    qint64 writeData(const char *data, qint64 length) override
    {
        if (!m_failure.isEmpty())
            return length;
        errno = 0;
        qint64 written = -1;
        if (m_file.pos() == pos() || m_file.seek(pos()))
            written = m_file.write(data, length);
        if (m_crc && pos() != m_end)
            m_crc.reset();
        if (written > 0) {
            if (m_crc)
                m_crc = savefile::crc32(*m_crc, data, written);
            m_end = qMax(m_end, pos() + written);
        }
        if (written != length)
            m_failure = reason(m_file, errno, QStringLiteral("the file could not be written"));
        return length;
    }

public:
    // Why the file took fewer bytes than it was given; empty when it took all.
    const QString &failure() const { return m_failure; }

private:
    QFileDevice &m_file;
    qint64 m_end = 0;
    std::optional<quint32> m_crc = 0;
    QString m_failure;
};

// A write that succeeded: what it put in the file, when asked.
bool succeeded(const Sink &sink, Written *written)
{
    if (written)
        *written = {sink.end(), sink.crc()};
    return true;
}

} // namespace

quint32 crc32(quint32 crc, const char *data, qint64 size)
{
    return quint32(::crc32_z(crc, reinterpret_cast<const Bytef *>(data), size_t(size)));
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

bool write(const QString &path, const Fill &fill, QString *error, Fallback fallback, Written *written)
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
    {
        QSaveFile file(path);
        file.setDirectWriteFallback(fallback == Fallback::Direct);
        errno = 0;
        if (!file.open(QIODevice::WriteOnly)) {
            // A file it may not replace is told as "Existing file ... is not
            // writable"; the system's reason says why.
            const int code = errno;
            why = code != 0 ? qt_error_string(code) : reason(file, 0, QStringLiteral("the file cannot be opened"));
        } else {
            Sink sink(file, written != nullptr);
            QString told;
            bool filled = false;
            try {
                filled = fill(sink, &told);
            } catch (const std::bad_alloc &) {
                told = outOfMemory();
            }
            if (!sink.failure().isEmpty()) {
                // A device that failed (a full disk) tells why, not what met
                // its failure.
                why = sink.failure();
            } else if (!filled) {
                why = told;
            } else if (!file.flush()) {
                why = reason(file, errno, QStringLiteral("the file could not be written"));
            } else if (file.size() != sink.end()) {
                why = QStringLiteral("only %1 of %2 bytes reached the disk").arg(file.size()).arg(sink.end());
            } else if (::fdatasync(file.handle()) != 0) {
                // commit() syncs too but ignores the result: a disk that fails
                // here (EIO, EDQUOT on a network mount) would lose the new bytes
                // after the old file had been replaced.
                why = qt_error_string(errno);
            } else if (const std::optional<bool> placed = putInPlace(file, &why)) {
                // The file synced above goes in place as commit() would put it,
                // without commit()'s second sync.
                if (*placed)
                    return succeeded(sink, written);
            } else if (errno = 0, file.commit()) {
                return succeeded(sink, written);
            } else {
                why = reason(file, errno, QStringLiteral("the file could not be put in place"));
            }
        }
        file.cancelWriting();
    } // closed here: nothing of it reaches the disk after the old bytes are back
    if (hadOld)
        putBack(path, old, &why);
    if (error)
        *error = why;
    return false;
}

} // namespace savefile
