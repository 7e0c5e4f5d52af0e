#include "workfolders.h"

#include "files/savefile.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cerrno>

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

// Seeded copies are the user's own files: writable by the owner, readable by
// everyone, writable by nobody else.
static void makeOwnerWritable(const QString &file)
{
    if (QFile::exists(file))
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                        | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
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
        if (name.startsWith("icon_")) {
            const QString target = paths.icons + "/" + name.mid(5);
            if (QFile::copy(source, target))
                makeOwnerWritable(target);
        }
        if (name.startsWith("project_")) {
            const QString target = paths.projects + "/" + name.mid(8);
            QFile::copy(source, target);
            makeOwnerWritable(target);
        }
        if (name.startsWith("settings")) {
            const QString target = paths.work + "/" + name;
            QFile::copy(source, target);
            makeOwnerWritable(target);
        }
    }
}

QString folderProblem(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return QString("%1 is a symbolic link, not a folder of its own: the editor works only in a real folder "
                       "there. Remove the link and try again.")
            .arg(QDir::toNativeSeparators(path));
    if (info.exists() && !info.isDir())
        return QString("%1 is not a folder. Remove or rename it and try again.").arg(QDir::toNativeSeparators(path));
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
                .arg(QDir::toNativeSeparators(path), qt_error_string(errno));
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

bool readSettings(const QString &file, QMap<QString, QString> &settings)
{
    QFile f(file);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return false;
    QDomDocument doc;
    doc.setContent(&f);
    const QDomElement root = settingsElement(doc);
    if (root.isNull())
        return true;
    for (QDomNode n = root.firstChild(); !n.isNull(); n = n.nextSibling())
        settings.insert(n.nodeName(), n.isElement() ? n.toElement().text() : QString());
    return true;
}

bool writeSettings(const QString &file, const QMap<QString, QString> &settings, QString *error)
{
    QFile in(file);
    if (!in.exists() || !in.open(QIODevice::ReadOnly))
        return false;
    QDomDocument doc;
    const bool parsed = doc.setContent(&in);
    in.close();
    const QDomElement root = settingsElement(doc);
    // A file that does not parse is the user's to mend: never replace it by an empty document.
    if (!parsed || root.isNull())
        return false;

    for (QDomNode n = root.firstChild(); !n.isNull(); n = n.nextSibling()) {
        const QString value = n.isElement() ? settings.value(n.toElement().tagName()) : QString();
        n.firstChild().setNodeValue(value);
    }

    QByteArray bytes;
    {
        QTextStream stream(&bytes);
        stream.setCodec("UTF-8");
        doc.save(stream, 4, QDomNode::EncodingFromTextStream);
    }
    // The file may be writable in a folder that is not.
    return savefile::write(file, bytes, error, savefile::Fallback::Direct);
}

int skinDimension(const QString &setting, int screen, int fallback, bool *replaced)
{
    const int value = setting.toInt();
    *replaced = false;
    if (value > 0)
        return value;
    *replaced = true;
    return screen > 0 ? screen : fallback;
}

} // namespace workfolders
