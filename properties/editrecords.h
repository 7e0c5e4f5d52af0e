#pragma once
// Property edits as data: one record per control says how its value is read,
// which element it edits and, by element type, which key and item copy it
// writes. One routine walks a record; handlers with extra steps use the same
// pieces.
#include "model/typednumbers.h"
#include "properties/editframework.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QHash>
#include <QValidator>
#include <QVector>
#include <optional>
#include <variant>

class BasicShapesItem;
struct ItemValues;
class MainWindow;
class QSpinBox;
class QWidget;

namespace edit {

// The item's typed copy of a key, or none.
using Copy = std::variant<std::monostate, int BasicShapesItem::*, double BasicShapesItem::*,
                          bool BasicShapesItem::*, QString BasicShapesItem::*>;

// How a control's reading becomes the number of an item copy. The map
// always receives the control's own text.
enum class Read {
    Value,      // spin box: its value
    Typed,      // line edit: a number by the written key's rule (typednumbers); a number field
    Checked,    // check box: "1" or "0"
    Text,       // line edit: the text itself
    Fixed,      // a fixed choice: the record's text
};

struct Value
{
    QString text;     // what the map receives
    double number = 0;
    bool on = false;
};

// One row per element type family; the first row whose types match decides.
struct TypeRow
{
    QStringList types;    // empty with `except`: every type
    bool except = false;  // the row acts for every type but `types`
    QString key;          // empty: the control writes nothing for these types
    Copy copy = {};
    // The item's copies are read again from each element's map, once the
    // key is written, instead of taking the value (a jog's pictures and
    // cap, which several choices decide together).
    void (*copyFrom)(ItemValues &item, const QMap<QString, QString> &map) = nullptr;
    // The deck-2 child keeps its own value though the record's rule has it
    // follow (a fader's handle outline).
    bool own = false;
};

// Controls whose enabled state a control sets before it writes.
struct Enable
{
    QString widget;
    enum { Off, On, Follow } state; // Follow: enabled while the box is checked
};

struct Record
{
    Rule rule;
    Read read;
    QVector<TypeRow> rows;
    QString fixed = {};        // Read::Fixed
    QVector<Enable> enables = {};
};

// The item field a key's record names (its frame for the corner radius and
// the border widths); none for a key only the map keeps, or a colour.
Copy copyOf(const QString &key);

bool matches(const TypeRow &row, const QString &type);

// The row of `rows` that acts for `type`, or nullptr.
const TypeRow *rowFor(const QVector<TypeRow> &rows, const QString &type);

// Reads control `widget` of the window's form; a typed number by the rule
// of `key` on an element of `type`.
Value read(MainWindow &window, const QString &widget, Read how, const QString &fixed = QString(),
           const QString &type = QString(), const QString &key = QString());

// Writes one item copy and shows it; nothing for an empty copy.
void setCopy(BasicShapesItem *item, const Copy &copy, const Value &value);

// Writes `key` and its copy into every target element.
void store(MainWindow &window, const QList<int> &targets, const QString &key, const Copy &copy,
           const Value &value);

// The edit a record describes, for control `widget`.
void apply(MainWindow &window, const QString &widget, const Record &record);

// Every control's record, by control name; the handlers with special steps
// (geometry, the skin's size) read their numbers by their records too.
const QHash<QString, Record> &records();

// The record of control `widget`, or nullptr.
const Record *recordOf(const QString &widget);

// The rule by which number field `widget` reads what is typed for the element
// it edits now; none for a control whose record reads no typed number.
std::optional<typednumbers::Rule> numberRule(MainWindow &window, const QString &widget);

// The number typed into field `widget` for `key` of element `element`, by the
// key's rule. False, taking nothing, when the field shows the element's value
// as it was filled (fieldText). Text the rule cannot read, or a number out of
// the key's range (a side from 1 to 1,000,000 by the skin's rule, a size not
// negative, a cue marker a pixel at least), is refused: false, a word in the
// status bar, and the field shows the element's value again. A new value
// taken clears a refusal note still shown.
bool typedNumber(MainWindow &window, const QString &widget, int element, const QString &key, double *value);

// How a number field of `rule` takes `input` as it is typed: Acceptable what
// the rule reads, Intermediate what may still become it (nothing yet, a sign,
// a point), Invalid anything else.
QValidator::State numberState(typednumbers::Rule rule, const QString &input);

// Whether a number field of `rule` takes `text` as typed: digits, a minus
// and, where the rule keeps fractions, a point, reading as a number.
bool takesAsTyped(typednumbers::Rule rule, const QString &text);

// What a number field of `rule` shows for a stored text: the text itself
// where the field takes it as typed, else the number the rule reads from it
// written out ("1.536e3" shows 1536, " 12" and "+12" 12). A field never
// holds what it would refuse from the keyboard: the user could not edit it,
// and would be told of a refusal they did not cause.
QString fieldText(typednumbers::Rule rule, const QString &text);

// What a line edit of `record` shows for `key` of an element whose map is
// `map`: a number field the text by fieldText, another the text itself.
QString shownText(const Record &record, const QMap<QString, QString> &map, const QString &key);

// What spin box `box` shows for `key`'s text in `map`: the number the
// element takes from it by the key's rule, cut toward zero and within the
// box's range (a size of "40.5" shows 40, a whole-number angle of "40.5" 0,
// as the canvas draws it). The element keeps its text until the box is
// changed.
int shownValue(const QSpinBox &box, const QMap<QString, QString> &map, const QString &key);

// A refused entry told in the status bar, until a value is taken (see taken).
void refuse(MainWindow &window, const QString &note);

// A value was taken: a refusal note the status bar still shows goes.
void taken(MainWindow &window);

// Gives every line edit whose record reads a typed number a validator that
// takes only what its key's rule reads, and a word in the status bar for a
// refused key or paste.
void attachNumberFields(MainWindow &window);

// Gives every spin box of the panel the range its key is held to at every
// door (panel::heldRanges).
void holdRanges(MainWindow &window);

// Takes the validators away again, for a window going away: its fields
// outlive its members, and one that held the focus still checks what it
// holds when it loses the focus.
void detachNumberFields(MainWindow &window);

// The form control `name` of the window, or nullptr.
QWidget *control(MainWindow &window, const QString &name);

// The part of a path after its last "/", the path's separators made "/".
QString fileName(const QString &path);

} // namespace edit
