#pragma once
// Reading numbers out of an element's property map. Every value is text that
// may come from a file, so a read never trusts it: text that is not a finite
// number of sane size reads as 0, and a read never adds a key.
#include <QMap>
#include <QString>
#include <cmath>

namespace mapvalues {

// Larger magnitudes are no real coordinate, size, level or index.
constexpr double Limit = 1e9;

// Reads a plain whole number of one to nine digits with an optional minus
// ("42", "-7", "007"), the form of nearly every stored number, without the
// general conversion; false for any other text (and for a negative zero),
// which the general conversion reads to the same value.
inline bool plainWhole(const QString &text, int *value)
{
    const int size = text.size();
    const QChar *c = text.constData();
    const bool negative = size > 0 && c[0] == QLatin1Char('-');
    const int digits = size - (negative ? 1 : 0);
    if (digits < 1 || digits > 9)
        return false;
    int n = 0;
    for (int i = negative ? 1 : 0; i < size; ++i) {
        const ushort d = ushort(c[i].unicode() - '0');
        if (d > 9)
            return false;
        n = n * 10 + d;
    }
    if (negative && n == 0)
        return false;
    *value = negative ? -n : n;
    return true;
}

// The values of several keys found in one walk along the map rather than a
// search for each: `keys` sorted as the map sorts them; the value of each
// key found is pointed to at the same place in `values`, the others are
// left as they are.
inline void findAll(const QMap<QString, QString> &map, const QString *keys, int count, const QString **values)
{
    auto at = map.constBegin();
    const auto end = map.constEnd();
    for (int k = 0; k < count && at != end; ++k) {
        int c = 1;
        while (at != end && (c = QString::compare(at.key(), keys[k])) < 0)
            ++at;
        if (at != end && c == 0)
            values[k] = &at.value();
    }
}
template <int N>
void findAll(const QMap<QString, QString> &map, const QString (&keys)[N], const QString *(&values)[N])
{
    findAll(map, keys, N, values);
}

// The text as a number; 0 when it is not one.
inline double number(const QString &text)
{
    int plain = 0;
    if (plainWhole(text, &plain))
        return plain;
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > Limit)
        return 0;
    return v;
}

// The readers of the keys' rules (elements/keys.h): each rule is read here
// and nowhere else, so the constructor, the panel and the export read a key
// alike.

// The Whole rule: a whole decimal number only; "2.5", "1e3" and "12O" read 0.
inline int whole(const QString &text)
{
    int plain = 0;
    return plainWhole(text, &plain) ? plain : text.toInt(nullptr, 10);
}

// The Real rule: a decimal number in single precision.
inline float real(const QString &text)
{
    return float(number(text));
}

// Any number with its fraction cut off toward zero ("692.5" is 692): the
// store's indices and marks, and the numbers typed by the Truncated rule.
inline int truncated(const QString &text)
{
    return int(std::trunc(number(text)));
}

inline int truncated(const QMap<QString, QString> &map, const QString &key)
{
    return truncated(map.value(key));
}

inline float real(const QMap<QString, QString> &map, const QString &key)
{
    return real(map.value(key));
}

// Neither deleted ("remove") nor hidden ("delete"); a mark counts when it
// reads as a number other than 0.
inline bool isLive(const QMap<QString, QString> &map)
{
    return truncated(map, "remove") == 0 && truncated(map, "delete") == 0;
}

} // namespace mapvalues
