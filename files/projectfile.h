#pragma once
// The project file (.lfp) without any widget: the writer, and a reader that
// checks the whole file before the editor replaces anything with it.
//
// Layout: one block of "key=value" lines per element in index order, each
// closed by "item=<index>"; then one "paneldata=name,visibility,hidden" line
// per panel; then one "panelitems=id,id,..." line per panel.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace projectfile {

using Map = QMap<QString, QString>;

struct Project
{
    QList<Map> elements;        // element k at position k; no "item" key
    QList<Map> panels;          // "name", "visibility", "hidden" as read
    QVector<QStringList> panelitems; // one list per panel, member ids as text
    // Where in `text` each element's lines stand when the text holds them
    // as the writer writes them for the element as read (without the
    // "item" line): from -1 where it does not (other line ends, order or
    // spacing, values reset, ...). `lines` counts them; a line whose value
    // holds a carriage return is not told apart here.
    struct Span
    {
        int from = -1;
        int size = 0;
        int lines = 0;
    };
    QVector<Span> written;
    // The beginning of the text of each number the reader reset to "0", by
    // element and key: a repair told quotes what the file says.
    QHash<int, Map> reset;
    QString text; // the text read
    // Empty when the text ends as the editor ends a project file; otherwise
    // why it seems cut short (element lines after the last "item" line, a
    // last line without its line end, or fewer member lines than panels).
    // Such a project holds what was there. A file cut right after a whole
    // "item" line cannot be told from a whole one.
    QString cut;
    // Group elements saved without a place or size, taken as dissolved so
    // that their members can be reached again.
    int unframedGroups = 0;
    // Deck-2 twins saved in another group than their deck-1 element (or in
    // none), given their element's group.
    int regroupedTwins = 0;
    // Deck-2 elements saved as twins of an element of another type, which
    // now stand on their own.
    int unparentedTwins = 0;
    // Elements saved as twins of an element the file does not hold (a
    // number beyond it, below zero, not a number) or of themselves, which
    // now stand on their own.
    int danglingTwins = 0;
};

// Numbered groups run 0..groupCount-1.
constexpr int groupCount = 7;
// Largest magnitude a stored number may have; anything beyond (or not finite)
// is reset to "0" when read.
constexpr double numberLimit = 1e6;
// Larger files are refused rather than read into memory.
constexpr qint64 maxFileSize = 256 * 1024 * 1024;
// A file of more elements, panels or lines is refused: building them would
// take the editor minutes and gigabytes, and no skin needs nearly as many.
constexpr int maxElements = 100000;
constexpr int maxPanels = 100000;
constexpr int maxLines = 5000000;

// The bytes of a project file.
QByteArray write(const QList<Map> &elements, const QList<Map> &panels, const QVector<QStringList> &panelitems);

// Writes the same bytes as `write`, keeping each element's lines to write
// them again while its map is unchanged. It keeps an implicitly shared copy
// of each map it wrote: any write to the element's map detaches that map
// from the copy, which is how a change shows. So saving costs little more
// than copying the bytes, whatever the project's size.
class Writer
{
public:
    QByteArray write(const QList<Map> &elements, const QList<Map> &panels, const QVector<QStringList> &panelitems);
    // Forgets every kept block (and the maps and text it holds).
    void clear()
    {
        blocks.clear();
        source.clear();
    }
    // Takes the lines of elements as read (Project::written, in `text`) as
    // written for those maps: each is written again while its map is
    // unchanged. Any kept block is forgotten. The text is held until the
    // next write, which takes the lines out of it.
    void seed(const QList<Map> &elements, const QString &text, const QVector<Project::Span> &written);

    // At most what the next write() of these takes beside what is held
    // already: the lines it makes anew (of each element changed, or seeded
    // and not yet written), the file's bytes and its own bookkeeping. Save
    // asks for this much before it starts. Walks only the elements whose
    // lines are not kept.
    qint64 writeSize(const QList<Map> &elements, const QList<Map> &panels,
                     const QVector<QStringList> &panelitems) const;

private:
    struct Block
    {
        Map map;
        QByteArray lines;
        Project::Span seeded; // lines still in `source`
    };
    QVector<Block> blocks;
    QString source;
};

// The addresses Open's build takes at most beyond what reading the file
// holds: per element (its canvas item, tree row and bookkeeping), as
// bench_memory's row "addresses Open's build maps per element more, from
// 500 to 10,000 mixed" measures it (3.65 KB), and for the project whatever
// its size, the rest of its row "addresses Open's build maps at most, 500
// mixed" (3.3 MB), each with some room to spare.
constexpr qint64 builtPerElement = 4 * 1024;
constexpr qint64 builtBase = qint64(4) << 20;

// At most what the editor takes to build `project`'s elements and panels
// from what was read: their canvas items, tree rows and bookkeeping. Open
// asks for this and firstWriteSize besides the project shown before it lets
// that go.
qint64 builtSize(const Project &project);

// At most what the first Save after `project` was opened takes (a Writer
// seeded with it, as Writer::writeSize counts): the elements' lines and the
// file's bytes. A project Open lets in can be saved.
qint64 firstWriteSize(const Project &project);

// The fields of a "paneldata" value: the name is the first field, the hidden
// flag the last, and the visibility everything between, so a condition that
// holds commas survives.
Map panelFields(const QString &value);

// Whether `twin` may stand as the deck-2 twin of `element`. A twin is a copy
// of its element: one of another type (a hand edit, a block of a type no
// editor builds) would take that element's sides and place, and a skin would
// name it with a size of nothing. Every door that reads twins sets such a
// one apart.
bool twinFits(const Map &element, const Map &twin);

// A sentence for each kind of twin a door set apart: `ofAnotherType` twins
// of elements of another type, `dangling` twins of elements not there.
// `source` names where they came from ("the project \"a.lfp\"").
QStringList describeApartTwins(int ofAnotherType, int dangling, const QString &source);

// True when `key` holds a number and `value` is not finite or beyond
// numberLimit; every reader of the editor's files resets such a value to "0".
bool absurdValue(const QString &key, const QString &value);

// Parses and checks project text. On a file the editor cannot use it returns
// false with a reason in *error; references that name nothing and absurd
// numbers are reset instead. A text that seems cut short is read as far as
// it goes, and Project::cut tells why: so a reading is refused (false),
// partial (true, `cut` set) or whole (true, `cut` empty). Panel members must name elements that come
// before their line, each in one panel only; a group member's "complex" must
// name a live group element that comes after it.
bool read(const QString &text, Project *project, QString *error);

// Reads and checks a project file (bytes decoded as keyvalue::decode does).
// A file that cannot be read whole (a read error part-way) is refused with
// the system's reason.
bool readFile(const QString &path, Project *project, QString *error);

} // namespace projectfile
