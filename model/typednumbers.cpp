/*
 * Turns typed text into the number a key's rule allows: parse reads a whole number or the rule's
 * own form, then shapes it by the rule. When it refuses, it leaves the caller's value untouched;
 * the map form of read takes the rule from the map's own "type".
 */
#include "typednumbers.h"

#include "elements/keys.h"
#include "model/mapvalues.h"
#include "model/placement.h"

#include <cmath>

namespace typednumbers {

bool parse(const QString &text, Rule rule, double *value)
{
    double v = 0;
    int plain = 0;
    bool ok = false;
    if (mapvalues::plainWhole(text, &plain)) {
        v = plain;
    } else if (rule == Rule::Integer) {
        const int n = text.toInt(&ok, 10);
        if (!ok || std::fabs(double(n)) > mapvalues::Limit)
            return false;
        v = n;
    } else {
        v = text.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v) || std::fabs(v) > mapvalues::Limit)
            return false;
    }
    switch (rule) {
    case Rule::Integer:
        break;
    case Rule::Truncated:
        v = std::trunc(v);
        break;
    case Rule::Single:
        // Narrowed and widened again, "0.1" comes back as about 0.1000000015.
        v = double(float(v));
        break;
    case Rule::Pixel:
        // As the constructor reads a stored place or size.
        v = placement::pixel(double(float(v)));
        break;
    }
    *value = v;
    return true;
}

double read(const QString &text, Rule rule)
{
    double v = 0;
    return parse(text, rule, &v) ? v : 0;
}

bool takesFractions(Rule rule)
{
    return rule != Rule::Integer;
}

Rule rule(const QString &type, const QString &key)
{
    return keys::typedRule(type, key);
}

double read(const QMap<QString, QString> &map, const QString &key)
{
    return read(map.value(key), rule(map.value(QStringLiteral("type")), key));
}

} // namespace typednumbers
