#pragma once
// The skin package: where it goes, what its name may be, and the archive
// itself, written beside the old one and put in place only when complete.
#include <QString>
#include <QStringList>

namespace package {

// The Turnix folder that takes skins of `skintype`: "skins" for a plain skin,
// "videoskins" for any other type.
QString skinsFolder(const QString &documents, int skintype);
// <folder>/<name>.zip
QString packagePath(const QString &folder, const QString &name);

// Why `name` cannot name a package file (empty when it can): it must not be
// empty, start with a dot, or hold a path separator, ".." or a control character.
QString nameProblem(const QString &name);
// Why the preview picture at `path` cannot go into the package: its file name
// would replace skin.png or skin.xml.
QString previewProblem(const QString &path);
// Whether `file` lies directly in `folder`.
bool liesIn(const QString &file, const QString &folder);

// Writes a zip archive at `zip` holding exactly `files`, each under its own file
// name. The archive is written under a temporary name in the same folder and
// replaces `zip` only once complete; the folder is created when missing.
bool writeArchive(const QString &zip, const QStringList &files, QString *error);

} // namespace package
