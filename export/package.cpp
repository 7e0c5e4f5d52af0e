#include "package.h"

#include "files/keyvalue.h"
#include "files/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <zlib.h>
#include <sys/stat.h>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace package {

QString skinsFolder(const QString &documents, int skintype)
{
    return documents + "/Turnix/" + (skintype == 0 ? "skins" : "videoskins");
}

QString packagePath(const QString &folder, const QString &name)
{
    return folder + "/" + name + ".zip";
}

// Names Windows keeps for its devices, whatever extension follows.
static bool deviceName(const QString &name)
{
    static const QStringList fixed = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    const QString stem = name.section('.', 0, 0).trimmed().toUpper();
    if (fixed.contains(stem))
        return true;
    if (stem.size() != 4 || !(stem.startsWith("COM") || stem.startsWith("LPT")))
        return false;
    const QChar digit = stem.at(3);
    // COM1 to COM9, and the superscript ones Windows also reserves.
    return (digit >= '1' && digit <= '9') || digit == QChar(0x00B9) || digit == QChar(0x00B2)
           || digit == QChar(0x00B3);
}

QString nameProblem(const QString &name)
{
    const QString why = "The skin name becomes the name of the skin's file, also on Windows: ";
    if (name.isEmpty())
        return why + "it must not be empty.";
    if (name.count(' ') == name.size())
        return why + "it must not be only spaces.";
    if (name.startsWith('.'))
        return why + "it must not begin with a dot.";
    if (name.contains(".."))
        return why + "it must not hold \"..\".";
    for (int i = 0; i < name.size(); ++i) {
        uint c = name.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name.at(i), name.at(i + 1));
            ++i;
        } else if (QChar::isSurrogate(c)) {
            return why + "it must not hold a broken character (a lone surrogate).";
        }
        if (c < 0x80 && QByteArrayLiteral("<>:\"/\\|?*").contains(char(c)))
            return why + QString("it must not hold the character %1 (none of < > : \" / \\ | ? * may appear).")
                             .arg(QChar(c));
        const QChar::Category category = QChar::category(c);
        const QString code = "U+" + QString::number(c, 16).toUpper().rightJustified(4, '0');
        if (category == QChar::Other_Control)
            return why + "it must not hold a control character (" + code + ").";
        if (category == QChar::Other_Format)
            return why + "it must not hold the invisible format character " + code
                   + ", which can make a name read as another.";
        if (category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
            return why + "it must not hold a line or paragraph separator (" + code + ").";
    }
    if (name.endsWith('.') || name.endsWith(' '))
        return why + "it must not end with a dot or a space.";
    if (deviceName(name))
        return why + QString("\"%1\" is the name of a Windows device (CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM1 "
                             "to COM9, LPT1 to LPT9), with or without an extension.")
                         .arg(name.section('.', 0, 0).trimmed());
    return QString();
}

QString previewProblem(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    if (name.compare("skin.png", Qt::CaseInsensitive) == 0 || name.compare("skin.xml", Qt::CaseInsensitive) == 0)
        return "The preview picture cannot be named skin.png or skin.xml: choose or rename another picture.";
    return QString();
}

bool liesIn(const QString &file, const QString &folder)
{
    return QDir::cleanPath(QFileInfo(file).absolutePath()) == QDir::cleanPath(QDir(folder).absolutePath());
}

QString targetProblem(const QString &zip)
{
    const QString shown = QDir::toNativeSeparators(zip);
    struct stat st;
    if (::lstat(QFile::encodeName(zip).constData(), &st) != 0) {
        // Nothing there (or no folder yet to hold it, which writing tells).
        if (errno == ENOENT || errno == ENOTDIR)
            return QString();
        return QString("The skin's file %1 cannot be checked (%2).").arg(shown, qt_error_string(errno));
    }
    if (S_ISLNK(st.st_mode))
        return QString("%1 is a symbolic link, not a skin file: the skin is never written through a link. Remove or "
                       "rename the link and try again.")
            .arg(shown);
    if (S_ISREG(st.st_mode))
        return QString();
    return QString("%1 is %2, not a skin file: the skin is not written over it. Remove or rename it and try again.")
        .arg(shown, savefile::nodeKind(st.st_mode));
}

// A zip error as a user reads it: the compressor's want of memory in words.
static QString zipError(int code)
{
    return code == Z_MEM_ERROR ? savefile::outOfMemory() : QString("zip error %1").arg(code);
}

// Why `copied` bytes summing to `crc` are not the ones `written`; empty when
// they are. Without a sum of what was written, the size alone is compared.
static QString notAsWritten(qint64 copied, quint32 crc, const savefile::Written &written)
{
    // A read that ends early and a file changed by another program look the
    // same from here: the message says what was found, not why.
    static const QString found = QStringLiteral("; it does not read back as the export wrote it");
    if (copied < written.size)
        return keyvalue::shortRead(copied, written.size) + found;
    if (copied > written.size)
        return QString("It holds %1 bytes where %2 were written").arg(copied).arg(written.size) + found;
    if (written.crc && *written.crc != crc)
        return "Its bytes are not the ones written (their checksum differs)" + found;
    return QString();
}

// Packs the staged file, checked as it is copied against what the export
// wrote there: another program may have cut or changed it since, or a
// network home lost its end and reports the shorter size, so the size it has
// when opened proves nothing.
static bool addEntry(QuaZip &zip, const Staged &staged, QString *error)
{
    const QString &path = staged.path;
    const QString shown = QDir::toNativeSeparators(path);
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = shown + ": " + in.errorString();
        return false;
    }
    const QString name = QFileInfo(path).fileName();
    QuaZipFile out(&zip);
    if (!out.open(QIODevice::WriteOnly, QuaZipNewInfo(name, path))) {
        *error = name + ": " + zipError(out.getZipError());
        return false;
    }
    qint64 copied = 0;
    quint32 crc = 0;
    bool written = true;
    QByteArray chunk;
    while (written && !(chunk = in.read(1 << 20)).isEmpty()) {
        copied += chunk.size();
        crc = savefile::crc32(crc, chunk.constData(), chunk.size());
        written = out.write(chunk) == chunk.size();
    }
    if (written && in.error() != QFile::NoError) {
        *error = shown + ": " + in.errorString();
        return false;
    }
    if (written) {
        const QString why = notAsWritten(copied, crc, staged.written);
        if (!why.isEmpty()) {
            *error = shown + ": " + why;
            return false;
        }
    }
    out.close();
    if (!written || out.getZipError() != 0) {
        *error = name + ": " + zipError(out.getZipError());
        return false;
    }
    return true;
}

bool writeArchive(const QString &zipPath, const QList<Staged> &files, QString *error)
{
    QString why;
    const QString folder = QFileInfo(zipPath).absolutePath();
    errno = 0;
    if (!QDir().mkpath(folder)) {
        const int code = errno;
        why = QFileInfo(folder).exists() ? QDir::toNativeSeparators(folder) + " is not a folder"
                                         : "cannot create the folder " + QDir::toNativeSeparators(folder) + " ("
                                               + qt_error_string(code) + ")";
    } else if (why = targetProblem(zipPath), why.isEmpty()) {
        // Zipped straight into the temporary file of the checked write: the
        // old package stays until the new one is complete on disk.
        if (savefile::write(zipPath, [&](QIODevice &device, QString *told) {
                QuaZip zip(&device);
                zip.setUtf8Enabled(true);
                bool ok = zip.open(QuaZip::mdCreate);
                if (!ok)
                    *told = zipError(zip.getZipError());
                for (const Staged &staged : files) {
                    if (!ok)
                        break;
                    ok = addEntry(zip, staged, told);
                }
                zip.close();
                if (ok && zip.getZipError() != 0) {
                    ok = false;
                    *told = zipError(zip.getZipError());
                }
                // Checked again before it replaces anything: the name may
                // have changed hands while the skin was drawn.
                if (ok)
                    *told = targetProblem(zipPath);
                return ok && told->isEmpty();
            }, &why))
            return true;
    }
    if (error)
        *error = why;
    return false;
}

} // namespace package
