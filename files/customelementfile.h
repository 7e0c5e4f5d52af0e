#pragma once
// The custom element file (.lfu) without any widget: the writer, and a reader
// that checks the whole file before the editor adds anything from it.
//
// Layout: the element's "key=value" lines in key order, closed by
// "useritem=0" when it stands alone or "useritem=1" when its deck-2 child
// follows; the child's lines are then closed by "useritem=2".
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>

namespace customelementfile {

using Map = QMap<QString, QString>;

struct Block
{
    Map map;        // the element's keys, without "useritem"
    QString marker; // the block's "useritem" value
    // The text the file holds of each number reset to "0" (its beginning),
    // so that a repair told can quote it.
    Map reset;
    // "0" and "1" start an element; any other marker makes the block the
    // deck-2 child of the element before it.
    bool isChild() const;
    // A child of another type than its element (projectfile::twinFits): it
    // is added on its own, in its own group, as Open sets such a twin apart.
    bool apart = false;
    // A child added as its element's twin.
    bool isTwin() const { return isChild() && !apart; }
};

// Larger files are refused rather than read into memory: an element is a few
// dozen short lines.
constexpr qint64 maxFileSize = 1024 * 1024;
// More blocks than this are no custom element, only a way to flood the store.
constexpr int maxBlocks = 64;

// The bytes of a custom element file for `element` and, when not null, its
// deck-2 child.
QByteArray write(const Map &element, const Map *child);

// Parses and checks custom element text. False with a reason in *error when
// the text holds no element, a child without an element before it, or too
// many blocks. Every child block belongs to the latest element before it. Values that would name parts of
// another project are reset: a first element's "parent" to "0", "panel" to
// "0", "complex" to empty, a "group" outside 0 to 6 to "0"; a child of
// another type than its element is set apart, any other takes its
// element's group; absurd numbers become "0"; "item" lines are dropped. Lines after the last marker belong to
// no element and are dropped.
//
// The editor closes every block with its marker and follows a deck-1
// element's "useritem=1" by its deck-2 child: a text that stops short of that
// was cut. (A master element may carry "useritem=1" alone, as the shipped
// crossfader does.) It is read as far as it
// goes, and *cut (when given) tells why; it is empty for a whole file. So a
// reading is refused (false), partial (true, *cut set) or whole.
bool read(const QString &text, QList<Block> *blocks, QString *error, QString *cut = nullptr);

// Reads and checks a custom element file (a regular file or a resource). A
// file that cannot be read whole is refused with the system's reason.
bool readFile(const QString &path, QList<Block> *blocks, QString *error, QString *cut = nullptr);

// The names the element tree shows for the elements of `properties`, the
// background and the deleted elements left out.
QSet<QString> treeNames(const QList<Map> &properties);

// An element added whose name the project already had, and what it is
// named now.
struct Renamed
{
    QString was;
    QString now;
};

// Gives each element of `blocks`, to be added at index `first` on, that
// would be named as an element of the project already is (`taken`) the
// name the editor gives a new element (construction::givenName), past every
// name the project and the file hold. A deck-2 twin that shares its
// element's name in the file is named apart only when the project has that
// name. What was renamed, in block order.
QVector<Renamed> nameApart(QList<Block> *blocks, const QSet<QString> &taken, int first);

// The renaming told in one sentence; `file` names the file as the user
// knows it.
QString describe(const QVector<Renamed> &renamed, const QString &file);

} // namespace customelementfile
