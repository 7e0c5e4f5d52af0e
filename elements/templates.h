#pragma once
// Default templates: the property maps new elements start from. Each family is
// one compiled-in table (the deck-1 map plus the few keys in which the deck-2
// and master maps differ); a user template file (.lfd) in the custom elements
// folder replaces the whole built-in map of its template.
//
// No widgets here: the MainWindow default* slots call these functions through
// the type records.
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace templates {

using Map = QMap<QString, QString>;

enum class Side { Left, Right, Master };

struct Row
{
    const char *key;
    const char *value; // nullptr: the key is not in this variant
};

// A template family: the deck-1 map and the rows in which the deck-2 and
// master maps differ from it.
struct Family
{
    QVector<Row> base;
    QVector<Row> deck2;
    QVector<Row> master;
};

// The built-in map of one side of a family.
Map build(const Family &family, Side side);

// A template is a few dozen short lines; a larger file is not one.
constexpr qint64 maxFileSize = 1024 * 1024;

// Reads a user template file. Lines without "=" are skipped, a value keeps
// everything after the first "=", and keys that only make sense inside a
// project or custom element file ("item", "useritem", "complex", "panel") are
// dropped; "remove" and "delete" read "0", so no new element starts deleted;
// a number that is not finite or absurdly large reads "0", as in a project,
// but for the keys in `asWritten`, which a caller checks by rules of its own.
// False when the file is not a regular, readable file of at most maxFileSize
// bytes, with the reason in *error.
bool readFile(const QString &path, Map *map, QString *error = nullptr, const QStringList &asWritten = {});

// A template file that is there but could not be read, and why.
struct Problem
{
    QString path;
    QString reason;
};
using Problems = QVector<Problem>;

// The user's message for template files that could not be read (each told
// once); empty when there are none.
QString describe(const Problems &problems);

// "width" and "height": read as the file writes them, for their users check
// them by the side rule and quote a side they mend (elementsides, skinsize).
const QStringList &sides();

// Template lookup: the file `name` in `folder` when it exists and can be read,
// otherwise the built-in map. A file that is there but cannot be read is
// added to *problems.
Map lookup(const QString &folder, const QString &name, const Map &builtin, Problems *problems = nullptr,
           const QStringList &asWritten = {});

// Button templates (deck 1, deck 2, master); `round` makes a round button.
const Family &buttonFamily();
QString buttonFileName(Side side);
// The keys in `asWritten` are read as written (see lookup).
Map button(const QString &folder, Side side, bool round, Problems *problems = nullptr,
           const QStringList &asWritten = sides());

// The built-in button map of one side; `round` makes a round button's.
Map buttonBuiltin(Side side, bool round);

// The families of every other element type, named by their type records
// (elements/registry.cpp) with their template files.
namespace family {
extern const Family knob, vumeter, fader, text, textgroup, jog, roundmeter, image, scratch, logo, cover, video,
    browser, songpos, square, colorround, colorrect, eq, eqround, dropzone;
} // namespace family

// The background (the skin itself) and the group element. The background's
// size is given as the template writes it: whoever uses it repairs a side
// no skin can have (skinsize::repair) and tells the template's own text.
Map background(const QString &folder, int skinwidth, int skinheight, const QString &skincolor,
               const QString &gridcolor, Problems *problems = nullptr);
Map complex();

} // namespace templates
