/*
 * Tests text against XML 1.0's character range by code point, joining UTF-16 pairs before each
 * test.
 */
#include "xmltext.h"

namespace xmltext {

bool holdable(uint code)
{
    if (code < 0x20)
        return code == '\t' || code == '\n' || code == '\r';
    return (code < 0xd800 || code > 0xdfff) && code != 0xfffe && code != 0xffff && code <= 0x10ffff;
}

int unholdable(const QString &value)
{
    const int size = value.size();
    for (int i = 0; i < size; ++i) {
        uint code = value.at(i).unicode();
        // The ++i steps past the low half; a lone surrogate keeps its own code, which holdable
        // refuses, so it is returned.
        if (QChar::isHighSurrogate(code) && i + 1 < size && value.at(i + 1).isLowSurrogate())
            code = QChar::surrogateToUcs4(ushort(code), value.at(++i).unicode());
        if (!holdable(code))
            return int(code);
    }
    return -1;
}

QString codePoint(int code)
{
    return QStringLiteral("U+%1").arg(code, 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace xmltext
