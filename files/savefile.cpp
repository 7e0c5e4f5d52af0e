#include "savefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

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

bool write(const QString &path, const QByteArray &bytes, QString *error, Fallback fallback)
{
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
        } else if (file.write(bytes) != bytes.size() || !file.flush()) {
            why = reason(file, errno, QStringLiteral("the file could not be written"));
        } else if (file.size() != bytes.size()) {
            why = QStringLiteral("only %1 of %2 bytes reached the disk").arg(file.size()).arg(bytes.size());
        } else if (::fdatasync(file.handle()) != 0) {
            // commit() syncs too but ignores the result: a disk that fails
            // here (EIO, EDQUOT on a network mount) would lose the new bytes
            // after the old file had been replaced.
            why = qt_error_string(errno);
        } else if (errno = 0, file.commit()) {
            return true;
        } else {
            why = reason(file, errno, QStringLiteral("the file could not be put in place"));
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
