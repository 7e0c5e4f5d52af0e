#include "construction.h"

#include "model/groups.h"
#include "model/mapvalues.h"
#include "model/placement.h"

#include <QColor>
#include <QFont>
#include <cmath>

namespace construction {

namespace {

// Larger magnitudes are no real coordinate, size or level.
constexpr double Limit = 1e9;

void readKeys(ItemValues &v, const Map &map, const KeyFields &keys)
{
    for (const Field<int> &f : keys.ints)
        v.*f.member = whole(map.value(f.key));
    for (const Field<double> &f : keys.reals)
        v.*f.member = real(map.value(f.key));
    for (const Field<QColor> &f : keys.colours)
        v.*f.member = colour(map.value(f.key));
    for (const Field<bool> &f : keys.flags)
        v.*f.member = flag(map.value(f.key));
    for (const Field<QString> &f : keys.texts)
        v.*f.member = map.value(f.key);
}

// The values most constructors read: size, text, and the four state colour sets.
const KeyFields &commonKeys()
{
    static const KeyFields keys = {
        {
            {&ItemValues::textalign, "textalign"},
            {&ItemValues::textsize, "textsize"},
            {&ItemValues::textweight, "textweight"},
            {&ItemValues::fillgrad, "fillgrad"},
            {&ItemValues::bordergrad, "bordergrad"},
            {&ItemValues::selfillgrad, "selfillgrad"},
            {&ItemValues::selbordergrad, "selbordergrad"},
            {&ItemValues::overfillgrad, "overfillgrad"},
            {&ItemValues::overbordergrad, "overbordergrad"},
            {&ItemValues::overselfillgrad, "overselfillgrad"},
            {&ItemValues::overselbordergrad, "overselbordergrad"},
        },
        {},
        {
            {&ItemValues::text, "text"},
            {&ItemValues::seltext, "seltext"},
            {&ItemValues::overtext, "overtext"},
            {&ItemValues::overseltext, "overseltext"},
            {&ItemValues::fill, "fill"},
            {&ItemValues::fillend, "fillend"},
            {&ItemValues::border, "border"},
            {&ItemValues::borderend, "borderend"},
            {&ItemValues::selfill, "selfill"},
            {&ItemValues::selfillend, "selfillend"},
            {&ItemValues::selborder, "selborder"},
            {&ItemValues::selborderend, "selborderend"},
            {&ItemValues::overfill, "overfill"},
            {&ItemValues::overfillend, "overfillend"},
            {&ItemValues::overborder, "overborder"},
            {&ItemValues::overborderend, "overborderend"},
            {&ItemValues::overselfill, "overselfill"},
            {&ItemValues::overselfillend, "overselfillend"},
            {&ItemValues::overselborder, "overselborder"},
            {&ItemValues::overselborderend, "overselborderend"},
        },
        {},
        {
            {&ItemValues::texttext, "texttext"},
        },
    };
    return keys;
}

const KeyFields buttonKeys = {
    {{&ItemValues::iconsize, "iconsize"}},
    {},
    {
        {&ItemValues::iconcolor, "iconcolor"},
        {&ItemValues::iconcoloron, "iconcoloron"},
        {&ItemValues::iconcolorover, "iconcolorover"},
        {&ItemValues::iconcoloronover, "iconcoloronover"},
    },
    {{&ItemValues::hasicon, "hasicon"}},
    {{&ItemValues::iconfile, "iconfile"}},
};

} // namespace

double real(const QString &text)
{
    bool ok = false;
    const double v = double(text.toFloat(&ok));
    if (!ok || !std::isfinite(v) || std::fabs(v) > Limit)
        return 0;
    return v;
}

int whole(const QString &text)
{
    return text.toInt(nullptr, 10);
}

QColor colour(const QString &text)
{
    QColor c;
    c.setNamedColor(text);
    return c;
}

bool flag(const QString &text)
{
    return text == QLatin1String("1");
}

QFont font(const QString &family)
{
    return QFont(family, -1, -1, false);
}

const Kind &buttonKind(bool round)
{
    static const Kind button = {"button", 18, "Button ", buttonKeys};
    static const Kind roundbutton = {"roundbutton", 16, "Button ", buttonKeys};
    return round ? roundbutton : button;
}

const Kind &roundVisualKind()
{
    static const Kind kind = {QString(), 4, "Round Visual ", {{}, {{&ItemValues::knobsize, "knobsize"}}}};
    return kind;
}

Mode modeFor(bool fromfile, const Map &map)
{
    if (fromfile)
        return Mode::File;
    if (!map.value("useritem").isEmpty())
        return Mode::Custom;
    return Mode::New;
}

bool validParent(int parent, const QList<Map> &store)
{
    return parent >= 1 && parent < store.size() && placement::parentOf(store, parent) == 0;
}

int group(const Map &map)
{
    return groupOf(map);
}

Prepared prepare(Map &map, const Kind &kind, bool fromfile, int deck, int parent, const QList<Map> &store)
{
    Prepared p;
    p.mode = modeFor(fromfile, map);

    // A group from outside is stored as the group it reads as, so every later
    // reader agrees; one outside 0 to 6 is group 0.
    const QString groupText = map.value("group");
    if (!groupText.isEmpty() && groupText != QString::number(group(map)))
        map.insert("group", QString::number(group(map)));

    switch (p.mode) {
    case Mode::File: {
        const int own = mapvalues::whole(map, "parent");
        p.parent = validParent(own, store) ? own : 0;
        if (own != p.parent)
            map.insert("parent", "0");
        p.locked = flag(map.value("locked"));
        break;
    }
    case Mode::Custom:
        p.parent = validParent(parent, store) ? parent : 0;
        map.insert("posx", "0");
        map.insert("posy", "0");
        map.insert("parent", QString::number(p.parent));
        p.locked = flag(map.value("locked"));
        break;
    case Mode::New:
        p.parent = validParent(parent, store) ? parent : 0;
        p.locked = p.parent > 0;
        map.insert("locked", p.locked ? "1" : "0");
        map.insert("parent", QString::number(p.parent));
        map.insert("deck", QString::number(deck));
        if (!kind.type.isEmpty())
            map.insert("type", kind.type);
        break;
    }
    return p;
}

ItemValues itemValues(const Map &map, const Kind &kind)
{
    ItemValues v;
    const QColor black(Qt::black);
    for (QColor *c : {&v.faderfill, &v.faderfillend, &v.faderborder, &v.faderborderend, &v.textgroupcolor1,
                      &v.textgroupcolor2, &v.textgroupcolor3, &v.textgroupcolor4, &v.iconcolor, &v.iconcoloron,
                      &v.iconcolorover, &v.iconcoloronover})
        *c = black;
    v.textfont = font(map.value("textfont"));
    readKeys(v, map, commonKeys());
    readKeys(v, map, kind.keys);
    v.shapetype = kind.shape;
    return v;
}

QString treeName(const Map &map, const Kind &kind, int index)
{
    const QString name = map.value("itemname");
    return name.isEmpty() ? kind.prefix + QString::number(index) : name;
}

QString deckDescription(const Map &map)
{
    const QString deck = map.value("deck");
    if (deck == QLatin1String("1"))
        return "Deck 1";
    if (deck == QLatin1String("2"))
        return "Deck 2";
    if (deck == QLatin1String("0"))
        return "Master";
    return "Default";
}

} // namespace construction
