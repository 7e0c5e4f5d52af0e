#pragma once
// Which characters an XML 1.0 file can hold: the one rule for every value
// that goes into settings.xml or skin.xml as text.
#include <QString>

namespace xmltext {

// The first character of `value` that an XML 1.0 file cannot hold, as its
// code point: a control character but tab, line feed and carriage return, a
// lone surrogate, U+FFFE or U+FFFF. -1 when there is none. Written as it
// is, such a character leaves a file that no longer reads, or reads another
// value; not even a character reference can name it.
int unholdable(const QString &value);

// "U+FFFE" for 0xfffe: a character as the user is told of it.
QString codePoint(int code);

} // namespace xmltext
