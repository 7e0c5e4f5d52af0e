#include "workfolders.h"

#include "elements/skinsize.h"
#include "files/keyvalue.h"
#include "files/savefile.h"
#include "files/settingsxml.h"
#include "files/xmltext.h"

#include <QColor>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace workfolders {

Paths pathsFor(const QString &documents)
{
    Paths p;
    p.work = documents + "/Lumaform";
    p.projects = p.work + "/projects";
    p.profiles = p.work + "/color profiles";
    p.elements = p.work + "/Custom Elements";
    p.icons = p.work + "/Icons";
    return p;
}

void makeOwnerWritable(const QString &file)
{
    // Opened without following a link and without waiting on a pipe, and
    // changed through that handle only if it is a regular file.
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        ::fchmod(fd, 0644);
    ::close(fd);
}

// Copies a resource to `target` only when nothing stands there: the new file
// is created by this call (never a link followed, never a file of the user's
// opened), made 0644 whatever the umask, and removed again if it could not be
// written whole, so no half copy is taken for the real one later.
static bool createCopy(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    const QByteArray name = QFile::encodeName(target);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, 0644) == 0;
    for (qint64 done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        done += n;
    }
    ok = ok && ::fdatasync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok)
        ::unlink(name.constData());
    return ok;
}

void createFolders(const Paths &paths)
{
    const QStringList folders = {paths.work, paths.projects, paths.icons, paths.profiles, paths.staging(),
                                 paths.elements};
    for (const QString &folder : folders) {
        if (!QDir(folder).exists())
            QDir().mkdir(folder);
    }

    QDir resources(":/Resources");
    resources.setNameFilters({"*.*"});
    resources.setFilter(QDir::Files);
    resources.setSorting(QDir::Unsorted);
    const QStringList names = resources.entryList();
    for (const QString &name : names) {
        const QString source = resources.filePath(name);
        if (name.startsWith("icon_"))
            createCopy(source, paths.icons + "/" + name.mid(5));
        if (name.startsWith("project_"))
            createCopy(source, paths.projects + "/" + name.mid(8));
        if (name.startsWith("settings"))
            createCopy(source, paths.work + "/" + name);
    }
}

QString folderProblem(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return QString("%1 is a symbolic link, not a folder of its own: the editor works only in a real folder "
                       "there. Remove the link and try again.")
            .arg(skinsize::quotedPath(path));
    if (info.exists() && !info.isDir())
        return QString("%1 is not a folder. Remove or rename it and try again.").arg(skinsize::quotedPath(path));
    return QString();
}

QString emptyDir(const QString &path)
{
    const QString problem = folderProblem(path);
    if (!problem.isEmpty())
        return problem;
    QDir dir(path);
    if (!dir.exists()) {
        errno = 0;
        if (!QDir().mkdir(path))
            return QString("The folder %1 cannot be created (%2).")
                .arg(skinsize::quotedPath(path), qt_error_string(errno));
        return QString();
    }
    // Entries are removed by name inside the real folder: a link among them
    // goes as a link, and whatever it points at stays.
    dir.setNameFilters({"*.*"});
    dir.setFilter(QDir::Files | QDir::System);
    const QFileInfoList entries = dir.entryInfoList();
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink() || entry.isFile())
            dir.remove(entry.fileName());
    }
    return QString();
}

static QDomElement settingsElement(const QDomDocument &doc)
{
    return doc.elementsByTagName("settings").item(0).toElement();
}

// Reads and parses settings.xml into `doc`; the status as readSettingsFile
// tells it.
static SettingsReading readDocument(const QString &file, QDomDocument *doc)
{
    SettingsReading reading;
    const QFileInfo info(file);
    if (!info.isFile())
        return reading; // Missing
    reading.status = SettingsReading::Unusable;
    if (info.size() > maxSettingsSize) {
        reading.problem = QStringLiteral("The file is too large to be a settings file.");
        return reading;
    }
    QByteArray bytes;
    if (!keyvalue::readBytes(file, &bytes, &reading.problem, maxSettingsSize)) {
        // A read error (or a file that changed meanwhile): the file may be
        // sound, and is left as it is.
        reading.status = SettingsReading::Unreadable;
        return reading;
    }
    if (bytes.isEmpty()) {
        reading.problem = QStringLiteral("The file is empty.");
        return reading;
    }
    QByteArray readable;
    if (!settingsxml::readable(bytes, &readable, &reading.problem))
        return reading;
    QString message;
    int line = 0, column = 0;
    if (!doc->setContent(readable, &message, &line, &column)) {
        reading.problem = QStringLiteral("It is not a settings file (line %1, column %2: %3).")
                              .arg(line)
                              .arg(column)
                              .arg(message);
        return reading;
    }
    if (settingsElement(*doc).isNull()) {
        reading.problem = QStringLiteral("It holds no <settings> element.");
        return reading;
    }
    reading.status = SettingsReading::Read;
    return reading;
}

SettingsReading readSettingsFile(const QString &file, QMap<QString, QString> &settings)
{
    QDomDocument doc;
    const SettingsReading reading = readDocument(file, &doc);
    if (reading.status != SettingsReading::Read)
        return reading;
    const QDomElement root = settingsElement(doc);
    for (QDomNode n = root.firstChild(); !n.isNull(); n = n.nextSibling())
        settings.insert(n.nodeName(), n.isElement() ? n.toElement().text() : QString());
    return reading;
}

bool readSettings(const QString &file, QMap<QString, QString> &settings)
{
    return readSettingsFile(file, settings).status != SettingsReading::Missing;
}

const char *const factoryFile = ":/Resources/settings.xml";

QByteArray factorySettings()
{
    QFile factory(factoryFile);
    return factory.open(QIODevice::ReadOnly) ? factory.readAll() : QByteArray();
}

// Renames `file` to the first free name of "settings.xml.bad",
// "settings.xml.bad.2", "settings.xml.bad.3" ...: a copy kept earlier may be
// the only one left of what the user wrote, and is never replaced. The name
// taken (or the last one tried) goes to *bad; errno tells a failure. Past a
// thousand kept copies a repair fails and says so.
static bool moveAside(const QString &file, QString *bad)
{
    constexpr int maxKeptCopies = 1000;
    const QByteArray from = QFile::encodeName(file);
    for (int n = 1; n <= maxKeptCopies; ++n) {
        *bad = file + QStringLiteral(".bad") + (n > 1 ? QStringLiteral(".%1").arg(n) : QString());
        const QByteArray to = QFile::encodeName(*bad);
        // Never over a name taken meanwhile; a file system without that
        // kind of rename gets a look before the plain one.
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno == EINVAL || errno == ENOSYS) {
            struct stat st;
            if (::lstat(to.constData(), &st) != 0 && errno == ENOENT)
                return ::rename(from.constData(), to.constData()) == 0;
            errno = EEXIST;
        }
        if (errno != EEXIST)
            return false;
    }
    errno = EEXIST;
    return false;
}

bool replaceUnusable(const QString &file, const QByteArray &bytes, QString *kept, QString *error)
{
    kept->clear();
    // Nothing of an empty file is worth keeping, and it may sit writable in
    // a folder that is not (as after a kill while it was written in place).
    // A link to an empty file is moved aside as a link below: writing in
    // place would write into whatever it points at.
    const QFileInfo info(file);
    if (!info.isSymLink() && info.size() == 0)
        return savefile::write(file, bytes, error, savefile::Fallback::Direct);
    // The old bytes may be the user's hand-made settings: moved aside whole
    // (a link as the link), never read into memory, under a free name.
    QString bad;
    if (!moveAside(file, &bad)) {
        if (error)
            *error = QStringLiteral("the old file could not be kept as \"%1\" (%2)")
                         .arg(skinsize::quotedPath(bad), qt_error_string(errno));
        return false;
    }
    if (!savefile::write(file, bytes, error)) {
        ::rename(QFile::encodeName(bad).constData(), QFile::encodeName(file).constData());
        return false;
    }
    *kept = bad;
    return true;
}

// Gives the element the text `value`, as its reader takes it back: the value
// is the only text in it (other text, elements and entity references inside
// it go; comments and processing instructions stay) and its first node. The
// indented save starts a line before a first node that is not text and after
// each processing instruction, and the reader would take a line break written
// right before the value as part of it; around the value's end every node the
// save writes is a comment or an instruction, so any breaks it adds stand
// alone and the reader drops them.
static void setText(QDomDocument &doc, QDomElement element, const QString &value)
{
    bool cdata = false; // the value as the user wrote it was a CDATA section
    bool seenText = false;
    for (QDomNode n = element.firstChild(); !n.isNull();) {
        const QDomNode next = n.nextSibling();
        if (n.isText() && !seenText) {
            seenText = true;
            cdata = n.isCDATASection();
        }
        if (!n.isComment() && !n.isProcessingInstruction())
            element.removeChild(n);
        n = next;
    }
    if (value.isEmpty())
        return;
    // The reader drops text of white space alone, but keeps a CDATA section.
    // CDATA cannot hold "]]>": written there it would end the section early
    // and leave a file no reader takes.
    if (value.trimmed().isEmpty())
        cdata = true;
    if (value.contains(QLatin1String("]]>")))
        cdata = false;
    const QDomNode text = cdata ? QDomNode(doc.createCDATASection(value)) : QDomNode(doc.createTextNode(value));
    element.insertBefore(text, element.firstChild());
}

// `doc` holding `settings` as written; false with the reason in *error when
// the file would be larger than its reader takes, or a value holds what XML
// cannot hold.
static bool settingsBytes(QDomDocument &doc, const QMap<QString, QString> &settings, QByteArray *bytes,
                          QString *error)
{
    const QDomElement root = settingsElement(doc);
    // Checked before any is set: written, such a value would cost the user
    // every setting at the next start, when the file no longer reads.
    for (QDomNode n = root.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (!n.isElement())
            continue;
        const QString key = n.toElement().tagName();
        const int code = xmltext::unholdable(settings.value(key));
        if (code >= 0) {
            if (error)
                *error = QStringLiteral("The setting \"%1\" holds a character that a settings file cannot hold (%2).")
                             .arg(key, xmltext::codePoint(code));
            return false;
        }
    }
    for (QDomNode n = root.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isElement())
            setText(doc, n.toElement(), settings.value(n.toElement().tagName()));
    }
    {
        QTextStream stream(bytes);
        stream.setCodec("UTF-8");
        doc.save(stream, 4, QDomNode::EncodingFromTextStream);
    }
    // A file the reader refuses would cost the user these settings at the
    // next start, when the factory file replaces it.
    if (bytes->size() > maxSettingsSize) {
        if (error)
            *error = QStringLiteral("The settings would make the file larger than a settings file may be (%1 bytes).")
                         .arg(maxSettingsSize);
        return false;
    }
    return true;
}

bool writeSettings(const QString &file, const QMap<QString, QString> &settings, QString *error)
{
    QDomDocument doc;
    const SettingsReading reading = readDocument(file, &doc);
    QByteArray bytes;
    switch (reading.status) {
    case SettingsReading::Missing:
        return false;
    case SettingsReading::Unreadable:
        if (error)
            *error = reading.problem;
        return false;
    case SettingsReading::Unusable: {
        // Sound settings go over it: the factory file with these values.
        QString kept;
        return replaceSettings(file, settings, &kept, error);
    }
    case SettingsReading::Read:
        break;
    }
    // The file may be writable in a folder that is not.
    return settingsBytes(doc, settings, &bytes, error)
           && savefile::write(file, bytes, error, savefile::Fallback::Direct);
}

bool replaceSettings(const QString &file, const QMap<QString, QString> &settings, QString *kept, QString *error)
{
    // The factory file holding `settings`.
    QDomDocument doc;
    doc.setContent(factorySettings());
    QByteArray bytes;
    return settingsBytes(doc, settings, &bytes, error) && replaceUnusable(file, bytes, kept, error);
}

namespace {

// The ranges of the settings dialog's fields; its check boxes (the grid
// shown, the grid snapped to) offer 0 and 1.
struct Range
{
    const char *key;
    int low, high;
};
const Range ranges[] = {{"skintype", 0, 2}, {"gridsize", 0, 99}, {"gridstep", 1, 99},
                        {"gridshow", 0, 1}, {"gridsnap", 0, 1}};

// The colours, which a new project's skin and the grid take as they stand.
const char *const colours[] = {"skincolor", "gridcolor"};

bool isColour(const QString &key)
{
    return std::any_of(std::begin(colours), std::end(colours), [&key](const char *c) { return key == QLatin1String(c); });
}

} // namespace

QStringList mendSettings(QMap<QString, QString> &settings, const QMap<QString, QString> &factory)
{
    QStringList replaced;
    for (const Range &range : ranges) {
        const auto it = settings.find(range.key);
        if (it == settings.end())
            continue;
        bool ok = false;
        const int value = it->trimmed().toInt(&ok);
        if (ok && value >= range.low && value <= range.high)
            continue;
        *it = factory.value(range.key);
        replaced << range.key;
    }
    // An empty colour is none, as the settings dialog writes one it cannot
    // show; any other text must name a colour.
    for (const char *key : colours) {
        const auto it = settings.find(key);
        if (it == settings.end() || it->isEmpty() || QColor::isValidColor(*it))
            continue;
        *it = factory.value(key);
        replaced << key;
    }
    return replaced;
}

QVector<CharacterRepair> mendCharacters(QMap<QString, QString> &settings, const QMap<QString, QString> &factory)
{
    QVector<CharacterRepair> repairs;
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        const int code = xmltext::unholdable(*it);
        if (code < 0)
            continue;
        CharacterRepair r;
        r.key = it.key();
        r.code = code;
        r.inFactory = factory.contains(r.key);
        r.now = factory.value(r.key);
        *it = r.now;
        repairs << r;
    }
    return repairs;
}

QStringList describe(const QVector<CharacterRepair> &repairs)
{
    QStringList said;
    for (const CharacterRepair &r : repairs) {
        // One arg() call each: a key from the file may hold "%1".
        const QString what = QStringLiteral("The setting \"%1\" in settings.xml holds a character that a settings "
                                            "file cannot hold (%2)")
                                 .arg(r.key, xmltext::codePoint(r.code));
        if (!r.now.isEmpty())
            said << QStringLiteral("%1: it takes the factory value \"%2\".").arg(what, r.now);
        else if (r.inFactory)
            said << QStringLiteral("%1: it is left empty, as in the factory file.").arg(what);
        else
            said << QStringLiteral("%1: it is left empty.").arg(what);
    }
    return said;
}

QStringList describeMended(const QStringList &keys, const QMap<QString, QString> &given,
                           const QMap<QString, QString> &now)
{
    QStringList said;
    for (const QString &key : keys) {
        // One arg() call: the file's text may hold "%1".
        if (isColour(key)) {
            said << QStringLiteral("The setting \"%1\" in settings.xml holds \"%2\", not a colour: it takes the "
                                   "factory value \"%3\".")
                        .arg(key, skinsize::quoted(given.value(key)), now.value(key));
            continue;
        }
        const Range *range = std::find_if(std::begin(ranges), std::end(ranges),
                                          [&key](const Range &r) { return key == QLatin1String(r.key); });
        if (range == std::end(ranges))
            continue;
        // One arg() call: the file's text may hold "%1".
        said << QStringLiteral("The setting \"%1\" in settings.xml holds \"%2\", not a whole number from %3 to %4: "
                               "it takes the factory value \"%5\".")
                    .arg(key, skinsize::quoted(given.value(key)), QString::number(range->low),
                         QString::number(range->high), now.value(key));
    }
    return said;
}

int skinDimension(const QString &setting, int screen, int fallback, bool *replaced, bool *unusable)
{
    const std::optional<double> side = skinsize::side(setting);
    *replaced = !side;
    if (unusable)
        *unusable = !side && !setting.isEmpty() && setting != QLatin1String("0");
    if (side)
        return skinsize::pixels(*side);
    return screen > 0 ? screen : fallback;
}

} // namespace workfolders
