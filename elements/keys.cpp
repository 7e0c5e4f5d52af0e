/*
 * Builds one table of key records and answers from it how a key's text becomes a number, which
 * typed sizes are accepted and how a message names and counts a value. makeKeys composes the
 * records from small helpers: an inner one sets the parsing, an outer one adds range, word or
 * unit. The table is built once, on first use, and a hash holds pointers into it, so it must not
 * change afterwards. typedRule puts a type's own rule before the key's, and takes joins that rule
 * with inRange.
 */
#include "keys.h"

#include "elements/registry.h"
#include "elements/skinsize.h"
#include "model/mapvalues.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace keys {

namespace {

using I = ItemValues;
using typednumbers::Rule;

// The parse follows from the field: without one the record says None and the text stays in the map
// alone.
Key text(const char *name, QString I::*field = nullptr)
{
    Key k{name, field ? Parse::Text : Parse::None};
    // Assigned only when given: a null member pointer would still make the variant hold its
    // QString alternative, and the field would no longer look empty.
    if (field)
        k.field = field;
    return k;
}

Key colour(const char *name, QColor I::*field)
{
    return {name, Parse::Colour, field};
}

// A flag without a field gets Parse::None, so number() reads it as a plain number instead of as 1
// exactly for "1". The text "2" gives 2 for "locked" but 0 for "hasicon".
Key flag(const char *name, bool I::*field = nullptr)
{
    Key k{name, field ? Parse::Flag : Parse::None};
    if (field)
        k.field = field;
    return k;
}

// A whole number read into `field` (none: the map's only).
template <class T>
Key whole(const char *name, T I::*field)
{
    // The member's type must be one that the Field variant holds; any other does not compile.
    Key k{name, Parse::Whole, field};
    k.numeric = true;
    return k;
}

Key number(const char *name)
{
    Key k{name};
    k.numeric = true;
    return k;
}

// A place or size: typed up to the whole pixel the canvas shows (the skin's
// own size keeps what is typed: its record says so).
Key geometry(const char *name)
{
    // Built on number(), so it stays marked numeric and is not read into the item; only the typed
    // rule changes from the default Integer.
    Key k = number(name);
    k.typed = Rule::Pixel;
    return k;
}

// A side: an element's and the skin's are typed from 1 to the widest skin,
// by the skin's rule (skinsize::side).
Key side(const char *name)
{
    Key k = geometry(name);
    k.range = Range::Side;
    return k;
}

// A size typed into the panel: never negative, and no larger than a file
// keeps, which would read it back as 0.
Key sized(Key k, const char *word = nullptr)
{
    // The word is overwritten even when none is given, since fromLatin1 of a null pointer is an
    // empty string. A word from worded() therefore has to be added around this call, not inside
    // it.
    k.range = Range::Size;
    k.word = QString::fromLatin1(word);
    return k;
}

// A key a message calls by a word of its own.
Key worded(Key k, const char *word)
{
    k.word = QString::fromLatin1(word);
    return k;
}

// A share of the element's side, in percent.
Key share(Key k, const char *word)
{
    // The unit only shapes the message. The range stays as it was, so nothing here holds a share
    // to 100.
    k.word = QString::fromLatin1(word);
    k.unit = Unit::Share;
    return k;
}

// A count, or a number without a unit.
Key counted(Key k, const char *word)
{
    k.word = QString::fromLatin1(word);
    k.unit = Unit::Count;
    return k;
}

// An index into the store or its panels: checked on its own by every reader.
Key index(const char *name)
{
    return Key{name};
}

// The member is a double, but its value has passed through single precision: "0.1" is held as
// about 0.10000000149, so comparing it with the literal 0.1 fails.
Key real(const char *name, double I::*field)
{
    Key k{name, Parse::Real, field};
    k.numeric = true;
    return k;
}

// A number the panel takes as typed text.
Key typed(const char *name, double I::*field, Rule rule)
{
    // Parse::Typed and the rule belong together: number() hands such a key to typednumbers::read,
    // and typedRule falls back on this rule when the element's type names none.
    Key k{name, Parse::Typed, field};
    k.numeric = true;
    k.typed = rule;
    return k;
}

// Written by the sprite sheet (where a picture lies), never read into the item.
Key sprite(const char *name)
{
    return Key{name};
}

// The order below is for the reader only, as the list is sorted at the end. Each name must appear
// once: find's hash would keep just the later of two records, while all() would list both. A
// lambda stands where a record needs a member that no helper sets.
QVector<Key> makeKeys()
{
    QVector<Key> list = {
        // Where the element stands in the store and on the canvas.
        text("type"),
        text("itemname"),
        index("deck"),
        index("parent"),
        index("group"),
        index("complex"),
        index("panel"),
        index("item"),
        text("useritem"),
        flag("locked"),
        flag("remove"),
        flag("delete"),
        geometry("posx"),
        geometry("posy"),
        side("width"),
        side("height"),
        number("stack"),

        // The frame: corner radius and border widths, typed into the panel.
        [] {
            // number() leaves the Integer rule and an open range; Truncated and sized() replace
            // both. Without a word, messages call the key "radius".
            Key k = number("radius");
            k.frame = Frame::Radius;
            k.typed = Rule::Truncated;
            return sized(k);
        }(),
        [] {
            Key k = number("borderwd");
            k.frame = Frame::Border;
            k.typed = Rule::Truncated;
            return sized(k, "border width");
        }(),
        [] {
            // Shares Frame::Border with "borderwd" but keeps the Integer rule and the open range,
            // because worded() adds nothing but the name.
            Key k = number("borderknob");
            k.frame = Frame::Border;
            return worded(k, "knob border width");
        }(),

        // The four states and the fader part: colours and gradients.
        colour("fill", &I::fill),
        colour("fillend", &I::fillend),
        colour("border", &I::border),
        colour("borderend", &I::borderend),
        colour("selfill", &I::selfill),
        colour("selfillend", &I::selfillend),
        colour("selborder", &I::selborder),
        colour("selborderend", &I::selborderend),
        colour("overfill", &I::overfill),
        colour("overfillend", &I::overfillend),
        colour("overborder", &I::overborder),
        colour("overborderend", &I::overborderend),
        colour("overselfill", &I::overselfill),
        colour("overselfillend", &I::overselfillend),
        colour("overselborder", &I::overselborder),
        colour("overselborderend", &I::overselborderend),
        colour("faderfill", &I::faderfill),
        colour("faderfillend", &I::faderfillend),
        colour("faderborder", &I::faderborder),
        colour("faderborderend", &I::faderborderend),
        whole("fillgrad", &I::fillgrad),
        whole("bordergrad", &I::bordergrad),
        whole("selfillgrad", &I::selfillgrad),
        whole("selbordergrad", &I::selbordergrad),
        whole("overfillgrad", &I::overfillgrad),
        whole("overbordergrad", &I::overbordergrad),
        whole("overselfillgrad", &I::overselfillgrad),
        whole("overselbordergrad", &I::overselbordergrad),
        whole("faderfillgrad", &I::faderfillgrad),
        whole("faderbordergrad", &I::faderbordergrad),
        flag("hasup"),
        flag("hassel"),
        flag("hasover"),
        flag("hasoversel"),
        flag("hasfader"),

        // Text.
        text("texttext", &I::texttext),
        {"textfont", Parse::Font},
        // The font's pixel size, as the canvas draws the text.
        worded(whole("textsize", &I::textsize), "text size"),
        whole("textweight", &I::textweight),
        whole("textalign", &I::textalign),
        colour("text", &I::text),
        colour("seltext", &I::seltext),
        colour("overtext", &I::overtext),
        colour("overseltext", &I::overseltext),
        text("textgroup1", &I::textgroup1),
        text("textgroup2", &I::textgroup2),
        text("textgroup3", &I::textgroup3),
        text("textgroup4", &I::textgroup4),
        colour("textgroupcolor1", &I::textgroupcolor1),
        colour("textgroupcolor2", &I::textgroupcolor2),
        colour("textgroupcolor3", &I::textgroupcolor3),
        colour("textgroupcolor4", &I::textgroupcolor4),
        flag("grouptext"),

        // Actions: TNXScript, kept in the map.
        text("click"),
        text("rightclick"),
        text("doubleclick"),
        text("visibility"),
        text("textaction"),
        text("textgroupaction1"),
        text("textgroupaction2"),
        text("textgroupaction3"),
        text("textgroupaction4"),

        // Icon.
        flag("hasicon", &I::hasicon),
        text("iconfile", &I::iconfile),
        text("iconname"),
        share(whole("iconsize", &I::iconsize), "icon size"),
        colour("iconcolor", &I::iconcolor),
        colour("iconcoloron", &I::iconcoloron),
        colour("iconcolorover", &I::iconcolorover),
        colour("iconcoloronover", &I::iconcoloronover),

        // Knobs and jog wheels.
        [] {
            Key k = worded(whole("angle", &I::angle), "angle");
            k.unit = Unit::Degrees;
            return k;
        }(),
        share(real("knobsize", &I::knobsize), "knob size"),
        share(real("ringsize", &I::ringsize), "ring size"),
        share(real("faderwidth", &I::faderwidth), "pointer width"),
        share(real("faderheight", &I::faderheight), "pointer height"),
        worded(whole("borderring", &I::borderring), "ring border width"),
        worded(whole("borderfader", &I::borderfader), "pointer border width"),
        flag("frommiddle", &I::frommiddle),
        worded(whole("joglogoborderwd", &I::joglogoborderwd), "logo border width"),
        number("customlogo"),
        number("customjoglogo"),
        text("logoname"),
        text("joglogoname"),
        flag("haslogo"),
        flag("rotatelogo"),

        // Faders.
        counted(whole("lines", &I::lines), "line count"),
        share(real("faderlinewidth", &I::faderlinewidth), "line width"),
        share(real("faderlineheight", &I::faderlineheight), "line height"),
        worded(whole("faderlinradius", &I::faderlinradius), "line radius"),
        share(whole("faderinwidth", &I::faderinwidth), "track width"),
        share(whole("faderinheight", &I::faderinheight), "track height"),
        worded(whole("faderinradius", &I::faderinradius), "track radius"),
        share(whole("faderfdwidth", &I::faderfdwidth), "handle width"),
        share(whole("faderfdheight", &I::faderfdheight), "handle height"),
        worded(whole("faderfdradius", &I::faderfdradius), "handle radius"),
        worded(whole("innerborderwd", &I::innerborderwd), "track border width"),
        worded(whole("faderborderwd", &I::faderborderwd), "handle border width"),
        flag("inverted"),
        [] {
            // Read as 1 exactly when "1": a loaded horizontal one starts
            // horizontal, as its map and its export say.
            Key k{"orientation", Parse::Switch, &I::orientation};
            k.numeric = true;
            return k;
        }(),

        // Linear visuals.
        counted(whole("cellsnb", &I::cellsnb), "cell count"),
        share(real("cellheight", &I::cellheight), "cell size"),
        share(whole("margin", &I::margin), "cell share"),
        worded(whole("cellborderwd", &I::cellborderwd), "cell border width"),
        sized(typed("cellradius", &I::cellradius, Rule::Integer), "cell radius"),

        // Equalizers.
        counted(whole("barsnumber", &I::barsnumber), "bar count"),
        share(real("barswidth", &I::barswidth), "bar width"),
        [] {
            Key k = real("eqbass", &I::eqbass);
            return k;
        }(),
        [] {
            Key k{"eqmirror", Parse::Real, &I::eqmirror};
            return k;
        }(),

        // Song position.
        sized(typed("cuemarkerline", &I::cuemarkerline, Rule::Single), "cue line width"),
        [] {
            // sized() sets Range::Size, so Drawn has to be assigned after it or it would be
            // overwritten. The difference shows at 0.5, which is in range for "cuemarkerline" and
            // out of range here.
            Key k = sized(typed("cuemarkersize", &I::cuemarkersize, Rule::Single), "cue marker size");
            k.range = Range::Drawn;
            return k;
        }(),
        flag("cuehascue", &I::cuehascue),
        flag("cuehascuedown", &I::cuehascuedown),
        flag("cuehasline", &I::cuehasline),

        // Pictures, videos and the background's picture.
        number("aspect"),
        number("ratio"),
        text("imagepath"),
        text("imagename"),
        flag("hasimage", &I::hasimage),
        flag("imagezoom", &I::imagezoom),

        // Where the sprite sheet put each picture.
        sprite("upposx"), sprite("upposy"), sprite("selposx"), sprite("selposy"),
        sprite("overposx"), sprite("overposy"), sprite("overselposx"), sprite("overselposy"),
        sprite("filloffposx"), sprite("filloffposy"), sprite("fillonposx"), sprite("fillonposy"),
        sprite("faderposx"), sprite("faderposy"),
        sprite("slideroffposx"), sprite("slideroffposy"), sprite("slideronposx"), sprite("slideronposy"),
        sprite("sliderfaderposx"), sprite("sliderfaderposy"), sprite("sliderfaderwidth"),
        sprite("sliderfaderheight"),
        sprite("meterposx"), sprite("meterposy"), sprite("meterwidth"), sprite("meterheight"),
        sprite("meteroffposx"), sprite("meteroffposy"), sprite("meteronposx"), sprite("meteronposy"),
        sprite("clipmaskx"), sprite("clipmasky"), sprite("clipmaskw"), sprite("clipmaskh"),
        sprite("logowidth"), sprite("logoheight"), sprite("uplogoposx"), sprite("uplogoposy"),
        sprite("maskx"), sprite("masky"), sprite("needlex"), sprite("needley"),
    };
    // Sorting has to be done before the list is handed out: find keeps the addresses of its
    // records, and a later sort would leave them pointing at other keys.
    std::sort(list.begin(), list.end(), [](const Key &a, const Key &b) { return a.name < b.name; });
    return list;
}

} // namespace

const QVector<Key> &all()
{
    // Built on the first call, once even if threads race for it, and kept until the program ends,
    // so references and pointers into it can be held.
    static const QVector<Key> list = makeKeys();
    return list;
}

const Key *find(const QString &name)
{
    // The hash stores pointers, not copies; they hold because the vector is const and never
    // reallocates. Calling all() while the hash is built also completes the list first, so the
    // list is destroyed after the hash.
    static const QHash<QString, const Key *> byName = [] {
        QHash<QString, const Key *> names;
        for (const Key &k : all())
            names.insert(k.name, &k);
        return names;
    }();
    return byName.value(name, nullptr);
}

typednumbers::Rule typedRule(const QString &type, const QString &key)
{
    const Key *k = find(key);
    // An unknown key is answered before the type is looked at, so a type's own rule counts only
    // for keys in the table.
    if (!k)
        return Rule::Integer;
    // An unknown type has no record and falls through to the key's rule. Where a record names a
    // key twice, the first entry wins.
    if (const registry::Record *r = registry::find(type))
        for (const auto &own : r->typedRules)
            if (own.first == key)
                return own.second;
    return k->typed;
}

double number(const QMap<QString, QString> &map, const QString &key)
{
    const Key *k = find(key);
    const QString text = map.value(key);
    // An unknown key is treated as None and, like the text, font and colour keys, leaves the
    // switch for the plain reading at the end.
    switch (k ? k->parse : Parse::None) {
    case Parse::Whole:
        return mapvalues::whole(text);
    case Parse::Real:
        return mapvalues::real(text);
    case Parse::Flag:
    case Parse::Switch:
        // The comparison is exact: "true", "01" and a missing key all read 0.
        return text == QLatin1String("1") ? 1 : 0;
    case Parse::Typed:
        return typednumbers::read(map, key);
    case Parse::None:
    case Parse::Text:
    case Parse::Font:
    case Parse::Colour:
        break;
    }
    return mapvalues::number(text);
}

bool inRange(const Key &key, const QString &text, double value)
{
    switch (key.range) {
    case Range::Size:
        // Text that is no number converts to 0 and passes the sign test, so the caller must have
        // parsed it successfully first, as takes does.
        return text.trimmed().toDouble() >= 0 && value <= skinsize::largest;
    case Range::Drawn:
        // The export cuts the size to whole pixels.
        return value >= 1 && value <= skinsize::largest;
    case Range::Any:
    case Range::Side:
        // These two are not limited here: a place may be any number, and a side is left to
        // skinsize::side.
        break;
    }
    return true;
}

// Repeats the lower bounds that inRange applies, so the two have to change together.
int lowest(const Key &key)
{
    return key.range == Range::Drawn ? 1 : 0;
}

bool takes(const QString &type, const Key &key, const QString &text)
{
    double value = 0;
    // The range is checked only after the rule has read the text, since value means nothing before
    // that. For "radius", "-0.5" is refused by the sign of its text although it reads as 0; for
    // "cuemarkersize", "0" parses but lies below 1.
    return typednumbers::parse(text, typedRule(type, key.name), &value) && inRange(key, text, value);
}

QString messageName(const QString &key)
{
    const Key *k = find(key);
    // A key outside the table comes back unchanged, so a message has something to call it by.
    return k && !k->word.isEmpty() ? k->word : key;
}

QString withUnit(const QString &key, const QString &value)
{
    const Key *k = find(key);
    // An unknown key is counted in pixels. The value is text and only an exact "1" takes the
    // singular: "angle" with "1" gives "1 degree", while "1.0" gives "1.0 degrees".
    switch (k ? k->unit : Unit::Pixels) {
    case Unit::Share:
        return value + QStringLiteral(" %");
    case Unit::Count:
        return value;
    case Unit::Degrees:
        return value == QLatin1String("1") ? QStringLiteral("1 degree") : value + QStringLiteral(" degrees");
    case Unit::Pixels:
        break;
    }
    return value == QLatin1String("1") ? QStringLiteral("1 pixel") : value + QStringLiteral(" pixels");
}

bool readNumber(const Key &key, const QString &text, double *value)
{
    // Plain whole numbers are settled first, whatever the key's parse; only other text reaches the
    // readings below.
    int plain = 0;
    if (mapvalues::plainWhole(text, &plain)) {
        *value = plain;
        return true;
    }
    bool ok = false;
    if (key.parse == Parse::Whole) {
        // Text such as "2.5", or a number too large for an int such as "3000000000", fails here
        // and returns false, where number() has no way to report a failure.
        const int n = text.toInt(&ok, 10);
        *value = n;
        return ok;
    }
    const double v = text.trimmed().toDouble(&ok);
    *value = v;
    return ok && std::isfinite(v);
}

} // namespace keys
