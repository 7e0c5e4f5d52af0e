#include "package.h"

#include "files/savefile.h"
#include "elements/skinsize.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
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
    const QString shown = skinsize::quotedPath(zip);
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

namespace {

// Folders nested deeper than this at a staged name are left for the user.
constexpr int maxDepth = 64;

// Whether the folder open as `fd` is where a file system is mounted (a bind
// mount of another folder of the same disk included), where the kernel can
// tell; a disk of its own is told by its device.
bool mountedAt(int fd, dev_t device)
{
    struct statx stx;
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS, &stx) == 0
        && (stx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (stx.stx_attributes & STATX_ATTR_MOUNT_ROOT))
        return true;
    struct stat st;
    return ::fstat(fd, &st) != 0 || st.st_dev != device;
}

// Removes the entry `name` of the folder open as `parent`, whatever it is:
// a link as a link, a folder with everything in it, on the file system
// `device` only. Nothing is followed: a folder is opened only as a folder,
// never through a link put in its place. Empty when done, else why not.
QString removeNode(int parent, const char *name, dev_t device, int depth)
{
    if (::unlinkat(parent, name, 0) == 0 || errno == ENOENT)
        return QString();
    if (errno != EISDIR)
        return qt_error_string(errno);
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return qt_error_string(errno);
    if (mountedAt(fd, device)) {
        ::close(fd);
        return QStringLiteral("a disk or another folder is mounted there, which the export does not empty");
    }
    if (depth >= maxDepth) {
        ::close(fd);
        return QStringLiteral("its folders are nested more than %1 deep").arg(maxDepth);
    }
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        const QString why = qt_error_string(errno);
        ::close(fd);
        return why;
    }
    QString why;
    while (why.isEmpty()) {
        errno = 0;
        const dirent *entry = ::readdir(dir);
        if (!entry) {
            if (errno != 0)
                why = qt_error_string(errno);
            break;
        }
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            why = removeNode(::dirfd(dir), entry->d_name, device, depth + 1);
    }
    ::closedir(dir);
    if (why.isEmpty() && ::unlinkat(parent, name, AT_REMOVEDIR) != 0 && errno != ENOENT)
        why = qt_error_string(errno);
    return why;
}

} // namespace

QString clearStaged(const QString &folder, const QStringList &names)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        const QString why = skinsize::quotedPath(folder) + ": " + qt_error_string(errno);
        if (fd >= 0)
            ::close(fd);
        return why;
    }
    const dev_t device = st.st_dev;
    QString why;
    for (const QString &name : names) {
        const QByteArray entry = QFile::encodeName(name);
        QString kind = QStringLiteral("something");
        if (::fstatat(fd, entry.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                continue;
            why = qt_error_string(errno);
        } else {
            kind = S_ISLNK(st.st_mode)   ? QStringLiteral("a symbolic link")
                   : S_ISREG(st.st_mode) ? QStringLiteral("a file")
                                         : QString::fromLatin1(savefile::nodeKind(st.st_mode));
            why = removeNode(fd, entry.constData(), device, 0);
        }
        if (!why.isEmpty()) {
            why = QStringLiteral("%1 is %2 that stands where the export writes its %3, and it cannot be removed "
                                 "(%4): remove it and try again.")
                      .arg(skinsize::quotedPath(folder + "/" + name), kind, skinsize::quotedName(name), why);
            break;
        }
    }
    ::close(fd);
    return why;
}

// A zip error as a user reads it: the compressor's want of memory in words.
static QString zipError(int code)
{
    return code == Z_MEM_ERROR ? savefile::outOfMemory() : QString("zip error %1").arg(code);
}

// A staged file that is not as the export wrote it, told: which file, and
// what was found.
static QString staleStaged(const QString &shown, const QString &found)
{
    // A read that ends early and a file changed by another program look the
    // same from here: the message says what was found, not why.
    return shown + ": " + found + QStringLiteral("; it does not read back as the export wrote it");
}

// Opens the staged file at `path` for reading into `in`, only where it is a
// regular file: a pipe put there would block the open, and the window with
// it, for good; a device or a link is no file the export wrote. Its kind is
// looked at before it is opened, so that nothing else is opened at all, and
// again on what was opened (without waiting, whatever it is), which is what
// is read: a name that changed hands in between is judged by what it holds.
static bool openStaged(QFile &in, const QString &path, QString *error)
{
    const QString shown = skinsize::quotedPath(path);
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::lstat(name.constData(), &st) != 0) {
        *error = shown + ": " + qt_error_string(errno);
        return false;
    }
    int fd = -1;
    if (S_ISREG(st.st_mode)) {
        // O_NONBLOCK means nothing to a regular file, and keeps the open of
        // a pipe swapped in since from waiting for a writer.
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno == ELOOP) {
            // A link put there since it was looked at: not followed.
            st.st_mode = S_IFLNK;
        } else if (fd < 0 || ::fstat(fd, &st) != 0) {
            *error = shown + ": " + qt_error_string(errno);
            if (fd >= 0)
                ::close(fd);
            return false;
        }
    }
    if (!S_ISREG(st.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        const QString kind = S_ISLNK(st.st_mode) ? QStringLiteral("a symbolic link")
                                                 : QString::fromLatin1(savefile::nodeKind(st.st_mode));
        *error = shown + ": " + kind + QStringLiteral(" stands where the export wrote this file");
        return false;
    }
    if (!in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *error = shown + ": " + in.errorString();
        return false;
    }
    return true;
}

// Packs the staged file, checked as it is copied against the size the
// export wrote there: another program may have cut it since, or a network
// home lost its end and reports the shorter size, so the size it has when
// opened proves nothing. Its bytes are checked by their sum once the
// archive's directory holds it.
static bool addEntry(QuaZip &zip, const Staged &staged, QString *error)
{
    const QString &path = staged.path;
    const QString shown = skinsize::quotedPath(path);
    QFile in;
    if (!openStaged(in, path, error))
        return false;
    const QString name = QFileInfo(path).fileName();
    QuaZipFile out(&zip);
    if (!out.open(QIODevice::WriteOnly, QuaZipNewInfo(name, path))) {
        *error = skinsize::quotedName(name) + ": " + zipError(out.getZipError());
        return false;
    }
    qint64 copied = 0;
    bool written = true;
    QByteArray chunk;
    while (written && !(chunk = in.read(1 << 20)).isEmpty()) {
        copied += chunk.size();
        written = out.write(chunk) == chunk.size();
    }
    if (written && in.error() != QFile::NoError) {
        *error = shown + ": " + in.errorString();
        return false;
    }
    if (written) {
        const QString found = savefile::notAsWritten({copied, std::nullopt}, staged.written);
        if (!found.isEmpty()) {
            *error = staleStaged(shown, found);
            return false;
        }
    }
    out.close();
    if (!written || out.getZipError() != 0) {
        *error = skinsize::quotedName(name) + ": " + zipError(out.getZipError());
        return false;
    }
    return true;
}

namespace {

// The device the archive is written through: hands everything on to the
// file, and keeps what is written once asked to (the archive's directory,
// which the archive writes last). Memory that runs out as it keeps fails the
// write, noted: the archive's code, which writes here, lies between this and
// any catch, and no failure may cross its frames.
class Keeping : public QIODevice
{
public:
    explicit Keeping(QIODevice &to) : m_to(to) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_to.size(); }
    void keep() { m_keeping = true; }
    const QByteArray &kept() const { return m_kept; }
    // Whether memory ran out for what it keeps.
    bool ranShort() const { return m_short; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
        if (m_short || (m_to.pos() != pos() && !m_to.seek(pos())))
            return -1;
        const qint64 written = m_to.write(data, length);
        if (m_keeping && written > 0 && !savefile::withinMemory([&] { m_kept.append(data, int(written)); })) {
            m_short = true;
            return -1;
        }
        return written;
    }

private:
    QIODevice &m_to;
    bool m_keeping = false;
    bool m_short = false;
    QByteArray m_kept;
};

// Little-endian fields of the archive's directory.
quint32 field(const QByteArray &bytes, int at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | uchar(bytes.at(at + i));
    return value;
}

// The CRC-32 the archive's directory `directory` records for each entry, by
// name: the sum the zip took of the bytes it packed.
QMap<QString, quint32> recordedSums(const QByteArray &directory)
{
    constexpr quint32 entrySignature = 0x02014b50;
    constexpr int fixedPart = 46;
    QMap<QString, quint32> sums;
    for (int at = 0; at + fixedPart <= directory.size() && field(directory, at, 4) == entrySignature;) {
        const int nameSize = int(field(directory, at + 28, 2));
        const int rest = nameSize + int(field(directory, at + 30, 2)) + int(field(directory, at + 32, 2));
        if (at + fixedPart + rest > directory.size())
            break;
        sums.insert(QString::fromUtf8(directory.mid(at + fixedPart, nameSize)), field(directory, at + 16, 4));
        at += fixedPart + rest;
    }
    return sums;
}

} // namespace

// Why a staged file's bytes, as the archive's directory sums them, are not
// the ones the export wrote; empty when they are. A file the export wrote
// without taking its sum could hold other bytes of the same size unseen: it
// is refused as well.
static QString notAsStaged(const QMap<QString, quint32> &sums, const Staged &staged)
{
    const QString shown = skinsize::quotedPath(staged.path);
    const QString name = QFileInfo(staged.path).fileName();
    if (!staged.written.crc)
        return shown + QStringLiteral(": no checksum was taken of it as the export wrote it, so its bytes cannot be "
                                      "checked");
    if (!sums.contains(name))
        return shown + QStringLiteral(": the archive's directory does not list it");
    const QString found = savefile::notAsWritten({staged.written.size, sums.value(name)}, staged.written);
    return found.isEmpty() ? found : staleStaged(shown, found);
}

bool writeArchive(const QString &zipPath, const QList<Staged> &files, QString *error)
{
    QString why;
    const QString folder = QFileInfo(zipPath).absolutePath();
    errno = 0;
    if (!QDir().mkpath(folder)) {
        const int code = errno;
        why = QFileInfo(folder).exists() ? skinsize::quotedPath(folder) + " is not a folder"
                                         : "cannot create the folder " + skinsize::quotedPath(folder) + " ("
                                               + qt_error_string(code) + ")";
    } else if (why = targetProblem(zipPath), why.isEmpty()) {
        // Zipped straight into the temporary file of the checked write: the
        // old package stays until the new one is complete on disk, and is
        // read back as written.
        if (savefile::write(zipPath, [&](QIODevice &device, QString *told) {
                Keeping keeping(device);
                QuaZip zip(&keeping);
                zip.setUtf8Enabled(true);
                bool ok = zip.open(QuaZip::mdCreate);
                if (!ok)
                    *told = zipError(zip.getZipError());
                for (const Staged &staged : files) {
                    if (!ok)
                        break;
                    ok = addEntry(zip, staged, told);
                }
                keeping.keep();
                zip.close();
                if (ok && keeping.ranShort()) {
                    ok = false;
                    *told = savefile::outOfMemory();
                }
                if (ok && zip.getZipError() != 0) {
                    ok = false;
                    *told = zipError(zip.getZipError());
                }
                // Each file's bytes as the zip summed them while packing:
                // the sum it computes anyway, so the check costs no pass.
                const QMap<QString, quint32> sums = ok ? recordedSums(keeping.kept()) : QMap<QString, quint32>();
                for (const Staged &staged : files) {
                    if (ok && !(*told = notAsStaged(sums, staged)).isEmpty())
                        ok = false;
                }
                // Checked again before it replaces anything: the name may
                // have changed hands while the skin was drawn.
                if (ok)
                    *told = targetProblem(zipPath);
                return ok && told->isEmpty();
            }, &why, savefile::Fallback::None, nullptr, savefile::Check::ReadBack))
            return true;
    }
    if (error)
        *error = why;
    return false;
}

} // namespace package
