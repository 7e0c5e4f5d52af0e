#pragma once
// Numbers the property panel takes as typed text ("9.7" in the radius field).
// The map keeps the text as typed; the edit handler and the element
// constructor both turn it into the item's value by the key's one rule here,
// so an element looks the same after Open as it did after the edit.
#include <QMap>
#include <QString>

namespace typednumbers {

enum class Rule {
    Integer,   // a whole decimal number only: "2.5" and "wide" read 0
    Truncated, // a decimal number cut toward zero: "9.7" reads 9, "-7.9" -7
    Single,    // a decimal number in single precision
};

// The text's value by `rule`; text that is not a number, or not a finite
// number of sane size, reads 0.
double read(const QString &text, Rule rule);

// The rule of `key` on an element of `type`. Keys that no panel field takes
// as text read as Integer, the way spin boxes write them.
Rule rule(const QString &type, const QString &key);

// The map's `key` read by its rule for the map's own "type".
double read(const QMap<QString, QString> &map, const QString &key);

} // namespace typednumbers
