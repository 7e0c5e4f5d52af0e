#pragma once
// The element constructors: the per-type records, how a property map is
// prepared for each construction mode, how the canvas item's typed values are
// read from the map, and `construct`, the one routine that builds a live
// element of any type from its record (in elements/frame.cpp, with the group
// element's constructors of elements/frame.h). No widgets here.
#include "canvas/itemvalues.h"
#include "model/mapvalues.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <initializer_list>

class BasicShapesItem;
class MainWindow;

namespace construction {

using Map = QMap<QString, QString>;

// Readers of map values. Every value may come from a file: a missing or
// unreadable text is 0 (or an invalid colour, or off), and so is a number that
// is not finite or absurdly large. The numbers are read by the keys' rules,
// as the panel and the export read them (model/mapvalues.h).
using mapvalues::real;  // the Real rule: single precision
using mapvalues::whole; // the Whole rule: a whole decimal number only, "2.5" is 0
// A number of the element's geometry ("posx", "width", ...) in whole pixels,
// as the canvas shows it (placement::pixel).
double geometry(const QString &text);
QColor colour(const QString &text);
bool flag(const QString &text); // exactly "1"
QFont font(const QString &family);

template <class T>
struct Field
{
    T ItemValues::*member;
    QString key; // a QString once, not at every look-up
};

// Which keys fill which item fields.
struct KeyFields
{
    QVector<Field<int>> ints;
    QVector<Field<double>> reals;
    QVector<Field<QColor>> colours;
    QVector<Field<bool>> flags;
    QVector<Field<QString>> texts;
    QVector<Field<double>> wholes; // whole numbers handed over as reals
    QVector<Field<int>> switches;  // 1 exactly when the text is "1", else 0
    QVector<Field<double>> typed;  // numbers typed into the panel, each by its key's rule
    // The keys of the lists above but `typed`, in the map's order, and the
    // place there of each one's field, list by list: readKeys finds them all
    // in one walk along the map.
    QVector<QString> order;
    QVector<int> placeOf;
};

// The fields of the keys `names`, sorted by how each key is read (see
// elements/keys.h).
KeyFields keyFields(const QStringList &names);

// Whether `keys` reads `key` into a field.
bool reads(const KeyFields &keys, const QString &key);

// Gives the fields of `keys` the values of their keys in `map`. The keys are
// found in one walk along the map rather than by a search for each: for the
// sixty-odd keys every element reads that takes less than half the time,
// which saves a twentieth of an Open (bench_fastpaths). It gives what a
// search for each key gives (tst_construction compares the two).
void readKeys(ItemValues &v, const QMap<QString, QString> &map, const KeyFields &keys);

// The keys every type reads (size, text and the state colour sets), before
// its own.
const KeyFields &commonKeys();

// Where the four text colours (and the font) come from.
enum class TextLook {
    Own,       // the common keys
    OneColour, // all four states take "text"
    Fixed,     // the kind's fixed look; the map's text keys are not read
};

// The fixed text look of elements that show no text of their own.
struct FixedText
{
    QColor colour;
    int size = 12;
    int weight = 50;
    bool keepsText = false; // "texttext" and "textalign" still come from the map
};

// Where the On, Over and On+Over colour sets come from.
enum class StateColours {
    Own,         // their own keys
    Normal,      // they repeat the normal set
    Transparent, // all four sets transparent, gradients 0
};

// One element type as the constructor frame sees it; its type record
// (elements/registry.h) fills in the type, shape and prefix.
struct Kind
{
    QString type;   // written as "type" in new mode; empty: the map's own stands
    Shape shape = Shape::None; // how the item draws
    QString prefix; // tree label when the element has no name
    KeyFields keys; // values read beyond the common ones
    QString radiuskey = QStringLiteral("radius"); // empty: always 0
    QString borderkey = QStringLiteral("borderwd"); // empty: always 0
    // Last step of the type, after placement; none for most types.
    void (*post)(BasicShapesItem &item, const Map &map) = nullptr;
    // The type's own reading, after every key, and the keys it reads; none
    // for most types.
    void (*values)(ItemValues &values, const Map &map) = nullptr;
    QStringList valuesKeys;
    TextLook text = TextLook::Own;
    FixedText fixedtext;
    StateColours states = StateColours::Own;
};

// Whether the kind reads `key` into the item beyond the common keys, by its
// keys or by its own reading.
bool reads(const Kind &kind, const QString &key);

// Builds an element of the type `kind` describes: appends it to the window's
// store, builds its canvas item, stacks, links, lists and places it, and
// returns its index. The item is left outside the scene; the caller adds it.
// Every type's constructor runs it with its own record's kind (see
// registry::Constructor).
int construct(MainWindow &window, const Kind &kind, bool fromfile, Map map, int deck, int parent);

// The record that builds elements of `type` ("button", "roundmeter",
// "complex", ...), as the type's registry record holds it; nullptr for the
// background and unknown types.
const Kind *kindOf(const QString &type);

// The item's corner radius and border width as the kind reads them; also
// given the element's "type".
int radius(const Map &map, const Kind &kind);
int borderWidth(const Map &map, const Kind &kind);
int radius(const Map &map, const Kind &kind, const QString &type);
int borderWidth(const Map &map, const Kind &kind, const QString &type);

// The pictures a jog shows, by the choices its panel writes: on the platter
// by "customjoglogo" (0 none, 1 the cover, otherwise its own picture in
// "textaction"), as its logo by "customlogo" (0 none, 1 the Turnix logo,
// otherwise its own picture in "texttext").
QString jogPlatter(const Map &map);
QString jogLogo(const Map &map);
// The Turnix logo jogLogo gives for "customlogo" 1.
extern const char *const turnixLogo;
// The item's copies of those pictures, and whether the centre cap shows:
// only with no logo, as the export draws it; the Turnix logo is the
// player's own and a picture of the user's stands alone in its picture.
void jogPictures(ItemValues &v, const Map &map);

// The ratio handle settings of videos, images and logos (post steps).
void videoRatio(BasicShapesItem &item, const Map &map);
void imageRatio(BasicShapesItem &item, const Map &map);
void logoRatio(BasicShapesItem &item, const Map &map);

enum class Mode { New, File, Custom };

// File mode for a project file, custom element mode while the map carries a
// non-empty "useritem", new mode otherwise.
Mode modeFor(bool fromfile, const Map &map);

// Whether `parent` may be the deck-1 element of the element about to be
// appended to `store`: an earlier element, not the background, not itself a
// deck-2 child.
bool validParent(int parent, const QList<Map> &store);

struct Prepared
{
    Mode mode = Mode::New;
    bool locked = false;
    int parent = 0; // checked: 0 or a valid deck-1 element
};

// Prepares `map` for appending to `store` as the frame's mode requires:
// writes "locked", "parent", "deck" (and the kind's "type") in new mode and
// "posx", "posy", "parent" in custom element mode. Indices from outside are
// checked first: the checked parent is 0 unless "parent" names an earlier
// deck-1 element; a new or custom element stores that, a loaded one keeps a
// "parent" written as another element's index (as the project reader does)
// and stores "0" for anything else. A "group" outside 0 to 6 becomes "0".
Prepared prepare(Map &map, const Kind &kind, bool fromfile, int deck, int parent, const QList<Map> &store);

// The item's typed values: the common sources, then the kind's own keys.
ItemValues itemValues(const Map &map, const Kind &kind);

// The element's group, 0 to 6.
int group(const Map &map);

// The tree row's name and deck description, from the map or from its
// "itemname" and "deck". An element without a name, or with one that
// shows nothing (skinsize::showsNothing), is named by its kind and index.
QString treeName(const Map &map, const Kind &kind, int index);
QString deckDescription(const Map &map);
QString treeNameFrom(const QString &itemname, const Kind &kind, int index);
QString deckDescriptionFrom(const QString &deck);

// The one rule for a name the editor gives an element of `kind` at `index`
// (a new element, one added whose name the project has, a row renamed to
// nothing): the kind's label and the first number from the index on that
// no element goes by (`inUse`), so that a message naming it names one
// element, whatever was added before it and how.
QString givenName(const Kind &kind, int index, const std::function<bool(const QString &)> &inUse);

} // namespace construction
