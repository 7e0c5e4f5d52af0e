#pragma once
// The working folder tree and settings.xml, without any widget: the main
// window's folder and settings slots are thin wrappers over these.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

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
// compiled-in resources. A copy is made only where nothing stands under its
// name (no file, link or anything else), created as a new regular file of
// mode 0644; nothing that was already there is touched, not even its
// permissions.
void createFolders(const Paths &paths);

// Why `path` cannot be a folder the editor empties or writes into (empty
// when it can): it is a symbolic link, or something other than a folder.
QString folderProblem(const QString &path);

// Removes the files with a dot in their name directly inside `path`, or
// creates it. Refuses, removing nothing, when `path` is a link or not a
// folder; returns why, or an empty text when done.
QString emptyDir(const QString &path);

// settings.xml holds a dozen short settings: a larger file is none.
constexpr qint64 maxSettingsSize = 1024 * 1024;

// How a reading of settings.xml went.
struct SettingsReading
{
    enum Status {
        Read,       // the settings were read
        Missing,    // no regular file: nothing there, or a folder, pipe or
                    // device, which is never opened (a pipe would block)
        Unreadable, // a read error; the file may be sound and is left alone
        Unusable,   // empty, too large, not XML, or no <settings> element
    };
    Status status = Missing;
    QString problem; // why, for Unreadable and Unusable
};

// Reads every child of the first <settings> element into `settings`
// (existing keys are overwritten, others kept). Only a whole regular file of
// at most maxSettingsSize bytes is read; otherwise `settings` is unchanged.
// Every character is read as it stands, or the file is Unusable and says
// what stands where (settingsxml::readable): a raw character that a file
// cannot hold in a setting's text is read as that character, which
// mendCharacters then mends.
SettingsReading readSettingsFile(const QString &file, QMap<QString, QString> &settings);
// The same; false only when the file is Missing.
bool readSettings(const QString &file, QMap<QString, QString> &settings);

// The compiled-in factory settings.xml, and its bytes.
extern const char *const factoryFile;
QByteArray factorySettings();

// Puts `bytes` in place of a settings file that is Unusable. Its old bytes,
// unless there are none, are kept beside it as "settings.xml.bad", or where
// copies kept earlier stand, as the first free one of "settings.xml.bad.2",
// "settings.xml.bad.3" ... (its name in *kept): no kept copy is replaced.
// False with the reason in *error when it cannot; the old file then stays as
// it was.
bool replaceUnusable(const QString &file, const QByteArray &bytes, QString *kept, QString *error);

// Writes `settings` into the existing file, element by element, keeping every
// other node: each element's text becomes its value, written so that it reads
// back as set whatever the element held (comments and processing
// instructions in it stay). A file that is Unusable is replaced by the factory file holding `settings`
// (see replaceUnusable). False when the file is Missing (nothing is written,
// no error), or cannot be read or written, or would grow beyond
// maxSettingsSize, or would hold a value with a character XML cannot hold
// (xmltext::unholdable; the reason in *error; the file is then left as it was).
bool writeSettings(const QString &file, const QMap<QString, QString> &settings, QString *error = nullptr);

// Puts the factory file holding `settings` in place of `file`, whatever it
// holds, as replaceUnusable does (the old bytes kept as "settings.xml.bad" or
// the next free numbered name, named in *kept): for a file that could not be
// read, which may be sound.
bool replaceSettings(const QString &file, const QMap<QString, QString> &settings, QString *kept, QString *error);

// Replaces each setting the editor cannot use, one outside what the settings
// dialog's field for it can hold (a skin type of 5, a grid step of 0, a
// colour that names none), by the factory value in `factory`. Missing settings are left missing. Returns the
// keys replaced.
QStringList mendSettings(QMap<QString, QString> &settings, const QMap<QString, QString> &factory);
// A sentence for each setting `mendSettings` replaced (`keys`), quoting what
// the file held (`given`) and naming what it takes (`now`).
QStringList describeMended(const QStringList &keys, const QMap<QString, QString> &given,
                           const QMap<QString, QString> &now);

// A setting that held a character an XML file cannot hold, and what it took.
struct CharacterRepair
{
    QString key;
    int code = 0;     // the first such character (xmltext::unholdable)
    bool inFactory = false;
    QString now;      // the factory value; empty where the factory file has none
};

// Gives every setting holding a character that an XML file cannot hold
// (xmltext::unholdable; read from a character reference, or a control
// character as it stands) its factory value in `factory`, or an empty text
// where the factory file has no such setting: as it was, no close could
// write the settings back. What it changed, in key order.
QVector<CharacterRepair> mendCharacters(QMap<QString, QString> &settings, const QMap<QString, QString> &factory);

// The repairs in a sentence each.
QStringList describe(const QVector<CharacterRepair> &repairs);

// Default skin size rule: a setting that is a side a skin can have
// (skinsize::side, as the skin panel takes it) gives its whole pixels, else a
// positive screen size wins, else `fallback`. `replaced` tells whether the
// setting must be rewritten; `unusable`, whether it held something the user
// is told of: not nothing, nor the factory file's "0" for the screen's size.
int skinDimension(const QString &setting, int screen, int fallback, bool *replaced, bool *unusable = nullptr);

// Makes a file owner-writable and readable by all (0644), as the user's own
// copies of resources are; only a regular file, never through a link.
void makeOwnerWritable(const QString &file);

} // namespace workfolders
