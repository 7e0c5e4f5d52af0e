#pragma once
// The keys of an element's property map: one record per key says how its
// text is read into the canvas item (and into which field), whether it holds
// a number that a file may not make absurd, and by which rule the panel reads
// a number typed for it. The constructors, the panel, the edit handlers, the
// Open reader and the fuzz dictionary all go by these records.
#include "canvas/itemvalues.h"
#include "model/typednumbers.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <variant>

namespace keys {

// How the constructor reads the key's text into the item's field.
enum class Parse {
    None,   // not read into the item: the map keeps it for the panel, the export or the file
    Text,   // the text as it stands
    Font,   // a font family
    Colour, // a colour: "#AARRGGBB" or any name QColor reads; empty or unknown: none
    Flag,   // on exactly when the text is "1"
    Switch, // 1 exactly when the text is "1", else 0
    Whole,  // a whole decimal number only: "2.5" reads 0
    Real,   // a decimal number in single precision
    Typed,  // a number typed into the panel, by the key's typed rule
};

// The item's typed copy of a key.
using Field = std::variant<std::monostate, int ItemValues::*, double ItemValues::*, bool ItemValues::*,
                           QColor ItemValues::*, QString ItemValues::*>;

// Keys that set the item's frame rather than one of its values.
enum class Frame {
    None,
    Radius, // the corner radius
    Border, // the border width
};

// What a number typed for the key may be, beyond what its rule reads.
enum class Range {
    Any,  // any number its rule reads (a place)
    Size,  // not negative, and no larger than a file keeps (a radius, a border)
    Drawn, // a size of at least one whole pixel, no larger than a file keeps: a
           // cue marker of 0 pixels draws nothing, and the skin cannot cut it
    Side,  // an element's or the skin's side, by the skin's rule (skinsize::side)
};

// What a number of the key counts, as a message writes it.
enum class Unit {
    Pixels,  // "12 pixels"
    Share,   // a share of the element's side: "90 %"
    Count,   // a count or plain number: "6"
    Degrees, // "135 degrees"
};

struct Key
{
    QString name;
    Parse parse = Parse::None;
    Field field;
    Frame frame = Frame::None;
    // A number: a file's value that is not finite or absurdly large reads "0".
    bool numeric = false;
    // The rule of a number typed into the panel for the key (keys no panel
    // field takes as text read as Integer, the way spin boxes write them).
    // A type that reads it by another says so in its record
    // (registry::Record::typedRules).
    typednumbers::Rule typed = typednumbers::Rule::Integer;
    Range range = Range::Any;
    // What a message calls the key ("border width"); empty: its name.
    QString word;
    Unit unit = Unit::Pixels;
};

// Every key, in name order.
const QVector<Key> &all();
// The record of `name`; nullptr for a key that no element has.
const Key *find(const QString &name);

// The rule of a number typed for `key` on an element of `type`: the type's
// own where its record names one, else the key's.
typednumbers::Rule typedRule(const QString &type, const QString &key);

// The number `key` holds in `map`, read by the key's rule as the constructor
// reads it into the item: a Whole key as a whole decimal number only ("2.5"
// is 0), a Real key in single precision, a Switch or Flag key as 1 exactly
// for "1", a Typed key by its typed rule for the map's "type". Any other key
// reads as the plain number its text holds. The export reads its numbers
// here, so a skin shows what the canvas showed.
double number(const QMap<QString, QString> &map, const QString &key);

// Whether `value`, read from `text` by the key's typed rule, lies in the
// key's range (Size and Drawn; any other range holds it). As written: "-0.5"
// is a negative size, though it reads as 0.
bool inRange(const Key &key, const QString &text, double value);

// The smallest number of a Size or Drawn key's range.
int lowest(const Key &key);

// Whether an element of `type` takes `text` for the Size or Drawn key `key`
// as the panel takes a typed one: a number the key's rule reads for the
// type, in the key's range. The panel refuses any other text, and every file
// door mends it.
bool takes(const QString &type, const Key &key, const QString &text);

// What a message calls `key` by: the words its record gives ("text size"
// for "textsize"), or the key itself where it has none.
QString messageName(const QString &key);

// `value` of `key` as a message writes it, with its unit ("90 %", "1 pixel").
QString withUnit(const QString &key, const QString &value);

// The number the element takes from `text` for `key`, read as the
// constructor reads it (a Whole key as a whole decimal number, any other as
// a decimal number); false for text that is none.
bool readNumber(const Key &key, const QString &text, double *value);

} // namespace keys
