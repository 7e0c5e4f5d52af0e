#pragma once
// An element's width and height as a file gives them (a project, a custom
// element file, a template), and the repair of those the skin cannot hold or
// the canvas cannot show; likewise its other sizes (corner radius, border
// width, cue marker) that the panel would refuse, and every number a control
// of the panel holds to a range (panel::heldRanges). No widgets: Open and the
// custom element load mend each map before its element is built, the
// palette each template map, and they tell what was mended.
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

namespace registry {
enum class Type;
}

namespace panel {
struct Choice;
}

namespace elementsides {

using Map = QMap<QString, QString>;

// The range a panel control holds a number to (a spin box, the font dialog).
struct Bounds
{
    int least = 0;
    int most = 0;
};

// A size of an element that was mended, and what it became.
struct Repair
{
    enum class From {
        Template, // a size refused: the size of a new element of its type
        Element,  // a twin's size refused: its deck-1 element's
        Width,    // the height of an element as high as wide: its width
    };
    int element = 0; // its index in the store
    QString name;    // as the element tree names it
    QString key;     // "width", "height" or another size's key ("radius", ...)
    QString was;     // the text it held; empty when missing
    bool missing = false;
    From from = From::Template;
    QString now; // the text it holds now
    // The range of the control that writes it, for a number the panel holds
    // in a spin box or the font dialog; none: a size, typed.
    std::optional<Bounds> held;
    // The choice of the panel that writes it, for a key the panel offers a
    // choice of (a check box, radio buttons, a combo box): `now` is one of
    // its values.
    const panel::Choice *choice = nullptr;
};

// Whether `text` is a side the element keeps: a number from 1 to 1,000,000
// as written, by the skin's rule (skinsize::side).
bool usable(const QString &text);

// Mends the sizes of elements one after another, in the order they are
// built. A width or height that is not usable takes the side of a new
// element of its type (the template of its side, deck 2 the right one, as
// `templateOf` gives it; the built-in one where that side is not usable
// either), or for a twin its deck-1 element's; the height of a type whose
// height follows its width takes the width wherever the canvas would draw
// the two unequal. Each other size or number of mendedKeys is kept when the
// panel would hold it (takes), a missing one when the panel would hold 0;
// any other takes a new element's the same way, a
// twin its deck-1 element's where the two share the key. Each key the panel
// offers a choice of (panel::choices) is kept when it holds a value the
// choice offers, as written, a missing one when the choice offers 0; any
// other takes a new element's, a twin's its deck-1 element's where an edit
// of the choice gives the twin the same. A deck the Deck choice does not
// offer (panel::deck) takes a new element's: a twin's 2, a type the palette
// builds as a single master element 0, any other 1; a missing one reads as
// master and is kept. Deleted
// elements are left alone: nothing shows them.
class Mender
{
public:
    // The template map of `type` for deck `deck` ("2": the right one).
    using Templates = std::function<Map(const QString &type, bool right)>;
    explicit Mender(Templates templateOf);

    // Mends `map`, to be element `index` of the store; `element` is its
    // deck-1 element's map as mended (nullptr: it is no twin). `reset`
    // holds what the file said for each number its reader held as 0 (too
    // large), which the repair then quotes; such a size is no size kept.
    void mend(Map *map, int index, const Map *element = nullptr, const Map *reset = nullptr);

    // Leaves every deck as the map gives it: a template's, which no new
    // element takes (it stands on the deck its palette button gives).
    void leaveDecks() { decks = false; }

    // What was mended, element by element, width first.
    const QVector<Repair> &repairs() const { return done; }
    // Gives each repair of the elements in `said` the text the file holds
    // for its side (a reader holds 0 for a number too large).
    void quote(const QHash<int, Map> &said);

private:
    Templates templateOf;
    QHash<QString, Map> templates; // by type, "2" added for the right side
    QVector<Repair> done;
    bool decks = true;
};

// The elements of `maps` whose twins stand by the sides mended: the deck-1
// element of each element whose side was mended, once each; none that is
// deleted.
QList<int> placing(const QVector<Repair> &repairs, const QList<Map> &maps);

// The texts of "width" and "height" in the blocks of `text` numbered in
// `blocks` (the first is 0), each block ended by a line of `closer` ("item"
// in a project): by block.
QHash<int, Map> fileSides(const QString &text, const QString &closer, const QSet<int> &blocks);

// Mends the sizes of a template map as `Mender` mends an element's, by the
// built-in template `builtin` of its type and side: a width or height no
// skin has takes the built-in one, the height of a type as high as wide its
// width, and any other size or number the panel would refuse the built-in
// one; so does a missing share or count that sizes a part the export draws
// (partKeys). The map's "type" names its type.
// What was mended.
QVector<Repair> mendTemplate(Map *map, const Map &builtin);

// The keys the doors mend on an element of `type`: the sides, each number
// a control of its panel holds to a range (a spin box, the font dialog's
// sizes), whether or not a new element carries it, each size the panel
// checks by its range that the element takes and a new element carries, and
// each key its panel offers a choice of.
// Template files give them as written (templates::lookup), so that a mend
// quotes them.
const QStringList &mendedKeys(registry::Type type);

// The shares and counts of `type` that size a part the export draws (a
// fader's handle, a meter's cells, a knob's pointer, a jog's sticker): a
// template that lacks one takes the built-in template's.
QStringList partKeys(registry::Type type);

// The range the panel holds `key` of an element of `type` to, by the
// control that writes it (panel::heldRanges); none for a key no such
// control writes for the type.
std::optional<Bounds> heldRange(registry::Type type, const QString &key);

// Whether an element of `type` keeps `text` for `key`, one of its
// mendedKeys besides the sides, as the panel would hold it: a number in the
// range of the control that writes it, a size its typed field takes, or a
// value its choice offers. True for any other key.
bool takes(registry::Type type, const QString &key, const QString &text);

// A template's repairs in one short sentence that a status bar shows whole,
// naming the template file `file`.
QString brief(const QVector<Repair> &repairs, const QString &file);

// What was wrong with the elements `repairs` mended, to follow their
// subject ("Elements of the project ..."): "had sizes a skin cannot hold or
// the canvas cannot show", numbers outside the panel's ranges, choices the
// panel does not offer, or more of these.
QString faults(const QVector<Repair> &repairs);

// The repairs told in a sentence each, for the user; only the first few
// elements by name when there are many, the others in a last sentence.
QStringList describe(const QVector<Repair> &repairs);

} // namespace elementsides
