/*
 * Converts between the texts the property panel shows and typed values, and turns a key into a
 * pointer to the ItemValues member that holds it. The conversions keep no state. The lookups
 * follow the records in keys, so a changed record changes their answers.
 */
#include "panelvalues.h"

#include "elements/keys.h"
#include "model/placement.h"

#include <cmath>

namespace panelvalues {

// The store's placement writes geometry by the same rule.
QString roundedUp(double value)
{
    return placement::geometryText(value);
}

double fieldNumber(const QString &text)
{
    // Passing through float keeps about seven significant digits, so "0.1" comes back as
    // 0.10000000149 once widened to double.
    const float value = text.toFloat();
    return std::isfinite(value) ? double(value) : 0.0;
}

QString fontCaption(const QMap<QString, QString> &map)
{
    return map.value("textfont") + " " + map.value("textsize")
           + (map.value("textweight") == "75" ? " Bold" : " Normal");
}

int deckChoice(const QString &deck)
{
    const int n = deck.toInt();
    return n > 0 ? 1 : (n < 0 ? -1 : 0);
}

QColor colourOf(const QString &text)
{
    QColor colour;
    colour.setNamedColor(text);
    return colour;
}

QString colourText(const QColor &colour)
{
    return colour.name(QColor::HexArgb);
}

const QStringList &colourKeys()
{
    static const QStringList names = [] {
        QStringList list;
        for (const keys::Key &k : keys::all())
            if (k.parse == keys::Parse::Colour)
                list << k.name;
        return list;
    }();
    return names;
}

QColor ItemValues::*colourCopy(const QString &key)
{
    const keys::Key *k = keys::find(key);
    if (!k || k->parse != keys::Parse::Colour)
        return nullptr;
    // std::get throws when a record parsed as Colour names a member of another type, so parse kind
    // and field type must agree.
    return std::get<QColor ItemValues::*>(k->field);
}

int ItemValues::*gradientCopy(const QString &key)
{
    // The gradient keys: "fillgrad" ... "faderbordergrad".
    const keys::Key *k = keys::find(key);
    if (!k || !key.endsWith(QLatin1String("grad")))
        return nullptr;
    const auto field = std::get_if<int ItemValues::*>(&k->field);
    return field ? *field : nullptr;
}

} // namespace panelvalues
