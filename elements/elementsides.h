#pragma once
// An element's width and height as a file gives them (a project, a custom
// element file), and the repair of those the skin cannot hold or the canvas
// cannot show. No widgets: Open and the custom element load mend each map
// before its element is built, and tell what was mended.
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>

#include <functional>

namespace elementsides {

using Map = QMap<QString, QString>;

// A side of an element that was mended, and what it became.
struct Repair
{
    enum class From {
        Template, // a side no skin has: the side of a new element of its type
        Element,  // a twin's side no skin has: its deck-1 element's
        Width,    // the height of an element as high as wide: its width
    };
    int element = 0; // its index in the store
    QString name;    // as the element tree names it
    QString key;     // "width" or "height"
    QString was;     // the text it held; empty when missing
    bool missing = false;
    From from = From::Template;
    QString now; // the text it holds now
};

// Whether `text` is a side the element keeps: a number from 1 to 1,000,000
// as written, by the skin's rule (skinsize::side).
bool usable(const QString &text);

// Mends the sides of elements one after another, in the order they are
// built. A width or height that is not usable takes the side of a new
// element of its type (the template of its side, deck 2 the right one, as
// `templateOf` gives it; the built-in one where that side is not usable
// either), or for a twin its deck-1 element's; the height of a type whose
// height follows its width takes the width wherever the canvas would draw
// the two unequal. Deleted elements are left alone: nothing shows them.
class Mender
{
public:
    // The template map of `type` for deck `deck` ("2": the right one).
    using Templates = std::function<Map(const QString &type, bool right)>;
    explicit Mender(Templates templateOf);

    // Mends `map`, to be element `index` of the store; `element` is its
    // deck-1 element's map as mended (nullptr: it is no twin).
    void mend(Map *map, int index, const Map *element = nullptr);

    // What was mended, element by element, width first.
    const QVector<Repair> &repairs() const { return done; }
    // Gives each repair of the elements in `said` the text the file holds
    // for its side (a reader holds 0 for a number too large).
    void quote(const QHash<int, Map> &said);

private:
    Templates templateOf;
    QHash<QString, Map> templates; // by type, "2" added for the right side
    QVector<Repair> done;
};

// The elements of `maps` whose twins stand by the sides mended: the deck-1
// element of each mended element, once each; none that is deleted.
QList<int> placing(const QVector<Repair> &repairs, const QList<Map> &maps);

// The texts of "width" and "height" in the blocks of `text` numbered in
// `blocks` (the first is 0), each block ended by a line of `closer` ("item"
// in a project): by block.
QHash<int, Map> fileSides(const QString &text, const QString &closer, const QSet<int> &blocks);

// Mends the sides of a template map as `Mender` mends an element's, by the
// built-in template `builtin` of its type and side: a width or height no
// skin has takes the built-in one, and the height of a type as high as wide
// its width. The map's "type" names its type. What was mended.
QVector<Repair> mendTemplate(Map *map, const Map &builtin);

// A template's repairs in one short sentence that a status bar shows whole,
// naming the template file `file`.
QString brief(const QVector<Repair> &repairs, const QString &file);

// The repairs told in a sentence each, for the user; only the first few
// elements by name when there are many.
QString describe(const QVector<Repair> &repairs);

} // namespace elementsides
