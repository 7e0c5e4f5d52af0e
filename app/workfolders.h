#pragma once
// The working folder tree and settings.xml, without any widget: the main
// window's folder and settings slots are thin wrappers over these.
#include <QMap>
#include <QString>
#include <QStringList>

namespace workfolders {

struct Paths
{
    QString work;      // <Documents>/Lumaform
    QString projects;
    QString profiles;
    QString elements;
    QString icons;
    QString staging() const { return work + "/toexport"; }
};

Paths pathsFor(const QString &documents);

// Creates the missing folders (one level each) and seeds them from the
// compiled-in resources; existing files are never overwritten.
void createFolders(const Paths &paths);

// Why `path` cannot be a folder the editor empties or writes into (empty
// when it can): it is a symbolic link, or something other than a folder.
QString folderProblem(const QString &path);

// Removes the files with a dot in their name directly inside `path`, or
// creates it. Refuses, removing nothing, when `path` is a link or not a
// folder; returns why, or an empty text when done.
QString emptyDir(const QString &path);

// Reads every child of the first <settings> element into `settings`
// (existing keys are overwritten, others kept). False when the file is missing.
bool readSettings(const QString &file, QMap<QString, QString> &settings);

// Writes `settings` into the existing file, element by element, keeping every
// other node. False when the file is missing, does not parse, or cannot be
// written; the file is then left as it was. Only a failed write sets *error
// (the reason), since a missing or broken file is left for the user to mend.
bool writeSettings(const QString &file, const QMap<QString, QString> &settings, QString *error = nullptr);

// Default skin size rule: a positive setting wins, then a positive screen
// size, then `fallback`. `replaced` tells whether the setting must be rewritten.
int skinDimension(const QString &setting, int screen, int fallback, bool *replaced);

} // namespace workfolders
