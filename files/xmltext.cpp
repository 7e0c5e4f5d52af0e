#include "xmltext.h"

namespace xmltext {

int unholdable(const QString &value)
{
    const int size = value.size();
    for (int i = 0; i < size; ++i) {
        const ushort c = value.at(i).unicode();
        if (c < 0x20) {
            if (c != '\t' && c != '\n' && c != '\r')
                return c;
        } else if (QChar::isHighSurrogate(c)) {
            if (i + 1 < size && QChar::isLowSurrogate(value.at(i + 1).unicode()))
                ++i;
            else
                return c;
        } else if (QChar::isLowSurrogate(c) || c == 0xFFFE || c == 0xFFFF) {
            return c;
        }
    }
    return -1;
}

QString codePoint(int code)
{
    return QStringLiteral("U+%1").arg(code, 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace xmltext
