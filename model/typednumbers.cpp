#include "typednumbers.h"

#include "model/mapvalues.h"

#include <cmath>

namespace typednumbers {

double read(const QString &text, Rule rule)
{
    switch (rule) {
    case Rule::Integer: {
        int plain = 0;
        if (mapvalues::plainWhole(text, &plain))
            return plain;
        bool ok = false;
        const int n = text.toInt(&ok, 10);
        return ok && std::fabs(double(n)) <= mapvalues::Limit ? n : 0;
    }
    case Rule::Truncated:
        return std::trunc(mapvalues::number(text));
    case Rule::Single:
        return double(mapvalues::real(text));
    }
    return 0;
}

Rule rule(const QString &type, const QString &key)
{
    if (key == QLatin1String("radius"))
        return Rule::Truncated;
    // A fader's border width is a whole number, as is the meter's cell
    // radius typed into the same field.
    if (key == QLatin1String("borderwd"))
        return type == QLatin1String("fader") ? Rule::Integer : Rule::Truncated;
    if (key == QLatin1String("cuemarkersize") || key == QLatin1String("cuemarkerline"))
        return Rule::Single;
    return Rule::Integer;
}

double read(const QMap<QString, QString> &map, const QString &key)
{
    return read(map.value(key), rule(map.value(QStringLiteral("type")), key));
}

} // namespace typednumbers
