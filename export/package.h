#pragma once
// The skin package: where it goes, what its name may be, and the archive
// itself, written beside the old one and put in place only when complete.
#include "files/savefile.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace package {

// The Turnix folder that takes skins of `skintype`: "skins" for a plain skin,
// "videoskins" for any other type.
QString skinsFolder(const QString &documents, int skintype);
// <folder>/<name>.zip
QString packagePath(const QString &folder, const QString &name);

// Why `name` cannot name a package file (empty when it can), naming the rule
// it breaks. The package goes to Windows too, so the name must be a valid
// Windows file name that reads as what it is: not empty or only spaces, not
// beginning with a dot, without "..", any of < > : " / \ | ? *, control or
// invisible format characters, line or paragraph separators, not ending with a
// dot or a space, and no device name (CON, PRN, AUX, NUL, CONIN$, CONOUT$,
// COM1-COM9, LPT1-LPT9, with or without extension).
QString nameProblem(const QString &name);
// Why the preview picture at `path` cannot go into the package: its file name
// would replace skin.png or skin.xml.
QString previewProblem(const QString &path);
// Whether `file` lies directly in `folder`.
bool liesIn(const QString &file, const QString &folder);

// Why the package cannot be written at `zip` (empty when it can): only a
// regular file there is replaced. A symbolic link (to a file, a device or
// nothing) is never written through, and a folder, pipe, device or socket
// under that name is never written over; the text names it.
QString targetProblem(const QString &zip);

// Clears `names` in the staging folder `folder` of whatever stands there (a
// file, a link, a pipe, a device, a folder with everything in it), put there
// by an earlier export or another program, so that the export's files can
// take them: the folder is the editor's own. A link goes as a link, its
// target untouched; a folder is emptied without following any link and
// without entering a disk mounted in it. Empty when every name is clear,
// else a message naming what stands there, why it stays, and that the user
// may remove it.
QString clearStaged(const QString &folder, const QStringList &names);

// A file the export staged for the package, and what the export wrote there.
struct Staged
{
    QString path;
    savefile::Written written;
};

// Writes a zip archive at `zip` holding exactly `files`, each under its own file
// name, through the checked write routine: it replaces `zip` only once complete
// on disk and read back as written, and only where targetProblem finds
// nothing. A file that does not read back as exactly the bytes written there
// (shorter, longer or other bytes, through a read error, another program or
// a file system that lost part of it), that was written without a sum to
// tell, or that is no longer a regular file (a pipe put in its place) fails
// it, naming the file. The folder is created when missing.
bool writeArchive(const QString &zip, const QList<Staged> &files, QString *error);

} // namespace package
