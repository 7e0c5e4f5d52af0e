#pragma once
// Which characters an XML 1.0 file can hold: the one rule for every value
// that goes into settings.xml or skin.xml as text.
#include <QString>

namespace xmltext {

// Whether an XML 1.0 file can hold the character `code`: any but a control
// character other than tab, line feed and carriage return, a surrogate,
// U+FFFE, U+FFFF, or a code beyond Unicode. Written as it is, such a
// character leaves a file that no longer reads, or reads another value; not
// even a character reference can name it.
bool holdable(uint code);

// The first character of `value` that an XML 1.0 file cannot hold, as its
// code point (a lone surrogate as its own); -1 when there is none.
int unholdable(const QString &value);

// "U+FFFE" for 0xfffe: a character as the user is told of it.
QString codePoint(int code);

} // namespace xmltext
