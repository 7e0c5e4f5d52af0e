#include "panelvalues.h"

#include "model/placement.h"

#include <QHash>
#include <cmath>

namespace panelvalues {

// The store's placement writes geometry by the same rule.
QString roundedUp(double value)
{
    return placement::geometryText(value);
}

double fieldNumber(const QString &text)
{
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
    static const QStringList keys = {
        "fill",          "fillend",        "selfill",        "selfillend",      "overfill",
        "overfillend",   "overselfill",    "overselfillend", "faderfill",       "faderfillend",
        "border",        "borderend",      "selborder",      "selborderend",    "overborder",
        "overborderend", "overselborder",  "overselborderend", "faderborder",   "faderborderend",
        "text",          "seltext",        "overseltext",    "overtext",        "iconcolor",
        "iconcoloron",   "iconcolorover",  "iconcoloronover", "textgroupcolor1", "textgroupcolor2",
        "textgroupcolor3", "textgroupcolor4"};
    return keys;
}

QColor ItemValues::*colourCopy(const QString &key)
{
    static const QHash<QString, QColor ItemValues::*> copies = {
        {"fill", &ItemValues::fill},
        {"fillend", &ItemValues::fillend},
        {"selfill", &ItemValues::selfill},
        {"selfillend", &ItemValues::selfillend},
        {"overfill", &ItemValues::overfill},
        {"overfillend", &ItemValues::overfillend},
        {"overselfill", &ItemValues::overselfill},
        {"overselfillend", &ItemValues::overselfillend},
        {"faderfill", &ItemValues::faderfill},
        {"faderfillend", &ItemValues::faderfillend},
        {"border", &ItemValues::border},
        {"borderend", &ItemValues::borderend},
        {"selborder", &ItemValues::selborder},
        {"selborderend", &ItemValues::selborderend},
        {"overborder", &ItemValues::overborder},
        {"overborderend", &ItemValues::overborderend},
        {"overselborder", &ItemValues::overselborder},
        {"overselborderend", &ItemValues::overselborderend},
        {"faderborder", &ItemValues::faderborder},
        {"faderborderend", &ItemValues::faderborderend},
        {"text", &ItemValues::text},
        {"seltext", &ItemValues::seltext},
        {"overseltext", &ItemValues::overseltext},
        {"overtext", &ItemValues::overtext},
        {"iconcolor", &ItemValues::iconcolor},
        {"iconcoloron", &ItemValues::iconcoloron},
        {"iconcolorover", &ItemValues::iconcolorover},
        {"iconcoloronover", &ItemValues::iconcoloronover},
        {"textgroupcolor1", &ItemValues::textgroupcolor1},
        {"textgroupcolor2", &ItemValues::textgroupcolor2},
        {"textgroupcolor3", &ItemValues::textgroupcolor3},
        {"textgroupcolor4", &ItemValues::textgroupcolor4},
    };
    return copies.value(key, nullptr);
}

int ItemValues::*gradientCopy(const QString &key)
{
    static const QHash<QString, int ItemValues::*> copies = {
        {"fillgrad", &ItemValues::fillgrad},
        {"bordergrad", &ItemValues::bordergrad},
        {"selfillgrad", &ItemValues::selfillgrad},
        {"selbordergrad", &ItemValues::selbordergrad},
        {"overfillgrad", &ItemValues::overfillgrad},
        {"overbordergrad", &ItemValues::overbordergrad},
        {"overselfillgrad", &ItemValues::overselfillgrad},
        {"overselbordergrad", &ItemValues::overselbordergrad},
        {"faderfillgrad", &ItemValues::faderfillgrad},
        {"faderbordergrad", &ItemValues::faderbordergrad},
    };
    return copies.value(key, nullptr);
}

} // namespace panelvalues
