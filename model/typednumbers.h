#pragma once
// Numbers the property panel takes as typed text ("9.7" in the radius field).
// Each key has one rule, in its record (elements/keys.h): the edit handler and the element constructor
// both turn the key's text into the item's value by it, so an element looks
// the same after Open as it did after the edit, and the panel's number
// fields take only what their key's rule can read.
#include <QMap>
#include <QString>

namespace typednumbers {

enum class Rule {
    Integer,   // a whole decimal number only: "2.5" and "wide" read 0
    Truncated, // a decimal number cut toward zero: "9.7" reads 9, "-7.9" -7
    Single,    // a decimal number in single precision
    Pixel,     // a place or size: taken up to the whole pixel the canvas shows ("12.5" reads 13)
};

// The text's value by `rule`; false when the text is no number the rule can
// read: empty, a word, "12O", a fraction where whole numbers are kept, or a
// number that is not finite or of no sane size.
bool parse(const QString &text, Rule rule, double *value);

// The text's value by `rule`; text that `parse` refuses reads 0.
double read(const QString &text, Rule rule);

// Whether the rule reads fractions at all (a field of an Integer key takes
// digits only).
bool takesFractions(Rule rule);

// The rule of `key` on an element of `type`, as the key's record gives it.
Rule rule(const QString &type, const QString &key);

// The map's `key` read by its rule for the map's own "type".
double read(const QMap<QString, QString> &map, const QString &key);

} // namespace typednumbers
