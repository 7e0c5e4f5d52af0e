/*
 * Turns an element's map of texts into what the canvas and the store need: typed item values, a
 * checked parent and lock, names and picture choices. keyFields sorts key names by how each is
 * parsed, and readKeys later fills an ItemValues from such a list in one pass. itemValues stacks
 * the layers (common keys, text and state rules, the kind's own keys, the kind's own reading), so
 * a later layer wins over an earlier one. prepare works on the map itself before it is stored, and
 * judges its parent against the elements already in the store.
 */
#include "construction.h"

#include "elements/keys.h"
#include "elements/registry.h"
#include "elements/skinsize.h"

#include "canvas/basicshapesitem.h"
#include "canvas/pictures.h"
#include "model/groups.h"
#include "model/mapvalues.h"
#include "model/placement.h"
#include "model/typednumbers.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace construction {

namespace {

// Runs after the common keys are read, because OneColour spreads the v.text they gave, and before
// the kind's own keys, which may still replace what is set here.
void applyText(ItemValues &v, const Kind &kind)
{
    switch (kind.text) {
    case TextLook::Own:
        break;
    case TextLook::OneColour:
        v.seltext = v.overtext = v.overseltext = v.text;
        break;
    case TextLook::Fixed: {
        const FixedText &f = kind.fixedtext;
        v.text = v.seltext = v.overtext = v.overseltext = f.colour;
        v.textfont = font("Arial");
        v.textsize = f.size;
        v.textweight = f.weight;
        // Without keepsText the item must not show a "texttext" that the common keys have already
        // copied into it, so the text is emptied and the alignment goes back to 0.
        if (!f.keepsText) {
            v.textalign = 0;
            v.texttext.clear();
        }
        break;
    }
    }
}

// Overwrites state colours the common keys have already filled. The fader, icon and text group
// colours are left as read in each case.
void applyStates(ItemValues &v, const Kind &kind)
{
    switch (kind.states) {
    case StateColours::Own:
        break;
    case StateColours::Normal:
        for (QColor *c : {&v.selfill, &v.overfill, &v.overselfill})
            *c = v.fill;
        for (QColor *c : {&v.selfillend, &v.overfillend, &v.overselfillend})
            *c = v.fillend;
        for (QColor *c : {&v.selborder, &v.overborder, &v.overselborder})
            *c = v.border;
        for (QColor *c : {&v.selborderend, &v.overborderend, &v.overselborderend})
            *c = v.borderend;
        // The chain assigns from right to left, so each state takes the normal set's gradient,
        // which is itself unchanged.
        v.selfillgrad = v.overfillgrad = v.overselfillgrad = v.fillgrad;
        v.selbordergrad = v.overbordergrad = v.overselbordergrad = v.bordergrad;
        break;
    case StateColours::Transparent:
        for (QColor *c : {&v.fill, &v.fillend, &v.border, &v.borderend, &v.selfill, &v.selfillend, &v.selborder,
                          &v.selborderend, &v.overfill, &v.overfillend, &v.overborder, &v.overborderend,
                          &v.overselfill, &v.overselfillend, &v.overselborder, &v.overselborderend})
            *c = QColor(Qt::transparent);
        for (int *g : {&v.fillgrad, &v.bordergrad, &v.selfillgrad, &v.selbordergrad, &v.overfillgrad,
                       &v.overbordergrad, &v.overselfillgrad, &v.overselbordergrad})
            *g = 0;
        break;
    }
}

} // namespace

// The values most constructors read: size, text, and the four state colour
// sets. Every type reads every colour and gradient key, so a colour means the
// same on the canvas, in the panel and after Open whatever the type.
const KeyFields &commonKeys()
{
    // Sorted once, on the first call, and then shared by every element, so the key look-ups and
    // the sort in keyFields are not repeated for each one.
    static const KeyFields keys = keyFields({
        "textalign", "textsize", "textweight", "texttext", "text", "seltext", "overtext", "overseltext",
        "fill", "fillend", "border", "borderend", "selfill", "selfillend", "selborder", "selborderend",
        "overfill", "overfillend", "overborder", "overborderend", "overselfill", "overselfillend",
        "overselborder", "overselborderend", "faderfill", "faderfillend", "faderborder", "faderborderend",
        "iconcolor", "iconcoloron", "iconcolorover", "iconcoloronover", "textgroupcolor1", "textgroupcolor2",
        "textgroupcolor3", "textgroupcolor4", "fillgrad", "bordergrad", "selfillgrad", "selbordergrad",
        "overfillgrad", "overbordergrad", "overselfillgrad", "overselbordergrad", "faderfillgrad",
        "faderbordergrad",
    });
    return keys;
}

// Each name must be a known key whose member type fits its parse rule: std::get throws on a
// mismatch. The lists keep the order of the names given; order and placeOf are then derived from
// them.
KeyFields keyFields(const QStringList &names)
{
    KeyFields fields;
    for (const QString &name : names) {
        const keys::Key *k = keys::find(name);
        Q_ASSERT(k);
        const keys::Field &f = k->field;
        switch (k->parse) {
        case keys::Parse::Whole:
            // A whole number may fill an int or a double member. The member's type decides between
            // ints and wholes, and both are parsed by the same rule.
            if (auto m = std::get_if<int ItemValues::*>(&f))
                fields.ints.append({*m, k->name});
            else if (auto d = std::get_if<double ItemValues::*>(&f))
                fields.wholes.append({*d, k->name});
            break;
        case keys::Parse::Real:
            fields.reals.append({std::get<double ItemValues::*>(f), k->name});
            break;
        case keys::Parse::Typed:
            fields.typed.append({std::get<double ItemValues::*>(f), k->name});
            break;
        case keys::Parse::Colour:
            fields.colours.append({std::get<QColor ItemValues::*>(f), k->name});
            break;
        case keys::Parse::Flag:
            fields.flags.append({std::get<bool ItemValues::*>(f), k->name});
            break;
        case keys::Parse::Switch:
            fields.switches.append({std::get<int ItemValues::*>(f), k->name});
            break;
        case keys::Parse::Text:
            fields.texts.append({std::get<QString ItemValues::*>(f), k->name});
            break;
        case keys::Parse::None:
        case keys::Parse::Font:
            // Read by the frame itself, or not into the item.
            Q_ASSERT(false);
            break;
        }
    }
    // Each list's keys in turn, as readKeys gives them their values.
    QVector<QString> all;
    auto add = [&all](const auto &list) {
        for (const auto &f : list)
            all.append(f.key);
    };
    // This sequence must match the loops in readKeys, which take values by position alone.
    // Swapping two lists here and not there would give fields the values of other keys. The typed
    // list stays out, as its keys are read one by one.
    add(fields.ints);
    add(fields.reals);
    add(fields.colours);
    add(fields.flags);
    add(fields.texts);
    add(fields.wholes);
    add(fields.switches);
    QVector<int> places(all.size());
    std::iota(places.begin(), places.end(), 0);
    // Sorts positions, not the keys themselves, so the way back to each field is kept. For keys c,
    // a, b the places become 1, 2, 0.
    std::stable_sort(places.begin(), places.end(), [&all](int a, int b) { return all.at(a) < all.at(b); });
    fields.placeOf.resize(all.size());
    // Inverts the sorted places. With c, a, b as above, order is a, b, c and placeOf is 2, 0, 1:
    // the first field, c, finds its value at place 2.
    for (int k = 0; k < places.size(); ++k) {
        fields.order.append(all.at(places.at(k)));
        fields.placeOf[places.at(k)] = k;
    }
    return fields;
}

bool reads(const KeyFields &keys, const QString &key)
{
    const auto named = [&key](const Field<double> &f) { return f.key == key; };
    // The typed keys are not part of order, so they need a search of their own.
    return keys.order.contains(key) || std::any_of(keys.typed.cbegin(), keys.typed.cend(), named);
}

bool reads(const Kind &kind, const QString &key)
{
    return reads(kind.keys, key) || kind.valuesKeys.contains(key);
}

void readKeys(ItemValues &v, const Map &map, const KeyFields &keys)
{
    static const QString missing;
    QVarLengthArray<const QString *, 64> found(keys.order.size());
    // Each slot starts at the empty text, so a key that gets no value from the map reads as empty:
    // 0, off or an invalid colour.
    std::fill(found.begin(), found.end(), &missing);
    mapvalues::findAll(map, keys.order.constData(), keys.order.size(), found.data());
    const int *place = keys.placeOf.constData();
    // Each call hands out the next field's value and moves on by one. Every loop below must
    // therefore call it exactly once per field, in the list order keyFields used.
    auto value = [&found, &place]() -> const QString & { return *found[*place++]; };
    for (const Field<int> &f : keys.ints)
        v.*f.member = whole(value());
    for (const Field<double> &f : keys.reals)
        v.*f.member = real(value());
    for (const Field<QColor> &f : keys.colours)
        v.*f.member = colour(value());
    for (const Field<bool> &f : keys.flags)
        v.*f.member = flag(value());
    for (const Field<QString> &f : keys.texts)
        v.*f.member = value();
    for (const Field<double> &f : keys.wholes)
        v.*f.member = whole(value());
    for (const Field<int> &f : keys.switches)
        v.*f.member = flag(value()) ? 1 : 0;
    // These take their rule from the key, so they go to the map directly and do not advance place.
    for (const Field<double> &f : keys.typed)
        v.*f.member = typednumbers::read(map, f.key);
}


double geometry(const QString &text)
{
    return placement::pixel(real(text));
}

// One hexadecimal digit's value, -1 for any other character.
static int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

QColor colour(const QString &text)
{
    // "#AARRGGBB", as the editor writes every colour, read here as QColor
    // reads it; a missing colour is the invalid one; anything else goes
    // through QColor's own reading.
    if (text.isEmpty())
        return QColor();
    // The length check comes first, so the eight digits after the # can be read without a further
    // bounds check.
    if (text.size() == 9 && text.at(0) == QLatin1Char('#')) {
        int v[8];
        bool hex = true;
        // Stops at the first character that is not a hexadecimal digit; the text then falls
        // through to QColor's own reading below.
        for (int i = 0; i < 8 && hex; ++i)
            hex = (v[i] = hexDigit(text.at(i + 1))) >= 0;
        if (hex) {
            // Repeats the 8-bit value in both bytes, which is how QColor widens a channel to 16
            // bits: digits 8 and 0 give 0x80, then 0x8080. A plain shift would turn full FF into
            // FF00.
            auto wide = [](int high, int low) { return ushort(((high << 4 | low) << 8) | (high << 4 | low)); };
            // The text has alpha first, fromRgba64 takes it last. "#80FF0000" gives red FFFF,
            // green and blue 0, alpha 8080.
            return QColor::fromRgba64(wide(v[2], v[3]), wide(v[4], v[5]), wide(v[6], v[7]), wide(v[0], v[1]));
        }
    }
    // Text that QColor cannot read leaves the colour invalid, the same result as a missing one.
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
    // One font per family, shared by every element that names it.
    static QHash<QString, QFont> fonts;
    // The family text is the key as it stands, so an empty family has an entry too. The caller
    // gets a copy, and changing its size or weight does not alter the shared font.
    auto it = fonts.constFind(family);
    if (it == fonts.constEnd())
        it = fonts.insert(family, QFont(family, -1, -1, false));
    return *it;
}

int radius(const Map &map, const Kind &kind)
{
    return radius(map, kind, map.value(QStringLiteral("type")));
}

int radius(const Map &map, const Kind &kind, const QString &type)
{
    const QString &key = kind.radiuskey;
    // The rule depends on the element's type as well as the key, so the same text may read
    // differently for two types. The conversion to int drops any fraction.
    return key.isEmpty() ? 0 : int(typednumbers::read(map.value(key), typednumbers::rule(type, key)));
}

int borderWidth(const Map &map, const Kind &kind)
{
    return borderWidth(map, kind, map.value(QStringLiteral("type")));
}

int borderWidth(const Map &map, const Kind &kind, const QString &type)
{
    const QString &key = kind.borderkey;
    // Works as radius does: a kind without a border key gets 0 and the map is not consulted.
    return key.isEmpty() ? 0 : int(typednumbers::read(map.value(key), typednumbers::rule(type, key)));
}

// The picture a choice key selects: 0 (or no key) none, 1 the built-in one,
// anything else the element's own.
static QString chosenPicture(const Map &map, const QString &choiceKey, const QString &builtIn,
                             const QString &ownKey)
{
    // Only a missing choice key counts as "0". A key that is present but empty goes on to the
    // element's own picture.
    const QString choice = map.value(choiceKey, QStringLiteral("0"));
    if (choice == QLatin1String("0"))
        return QString();
    if (choice == QLatin1String("1"))
        return builtIn;
    return map.value(ownKey);
}

QString jogPlatter(const Map &map)
{
    return chosenPicture(map, "customjoglogo", "://Resources/cover_image.png", "textaction");
}

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be private to its source file.
const char *const turnixLogo = "://Resources/tnx_logo_rect.png";

QString jogLogo(const Map &map)
{
    return chosenPicture(map, "customlogo", turnixLogo, "texttext");
}

void jogPictures(ItemValues &v, const Map &map)
{
    v.jogplatter = jogPlatter(map);
    // Replaces the raw "texttext" with the picture chosen, so this has to run after the keys are
    // read, or the raw text would come back.
    v.texttext = jogLogo(map);
    v.jogcap = map.value(QStringLiteral("customlogo")) == QLatin1String("0");
}

void videoRatio(BasicShapesItem &item, const Map &map)
{
    const QString aspect = map.value("aspect");
    item.setratiomode(whole(aspect));
    // The ratio is height over width, so 16:9 is 0.5625 and a video 640 wide stands 360 high. Any
    // other "aspect" sets the mode above but leaves the ratio alone.
    if (aspect == QLatin1String("0"))
        item.setratio(1);
    else if (aspect == QLatin1String("1"))
        item.setratio(9.0f / 16.0f);
    else if (aspect == QLatin1String("2"))
        item.setratio(3.0f / 4.0f);
}

void imageRatio(BasicShapesItem &item, const Map &map)
{
    // Only a picture with a width has a proportion; without one the handle
    // keeps the element's own proportion (a square when it has none).
    const QImage picture = pictures::shared(map.value("texttext"));
    // A picture 200 wide and 100 high gives 0.5. The width check also keeps the division from a
    // zero divisor.
    if (picture.width() > 0)
        item.setratio(float(double(picture.height()) / picture.width()));
    else if (item.rect.width() > 0 && item.rect.height() > 0)
        item.setratio(float(item.rect.height() / item.rect.width()));
    else
        item.setratio(1);
    item.setratiomode(whole(map.value("aspect")));
}

void logoRatio(BasicShapesItem &item, const Map &)
{
    // The map plays no part; the parameter is there so the function fits Kind::post. The handles
    // are updated last, once mode and ratio are both set.
    item.setratiomode(1);
    item.setratio(0.25f);
    item.updatehandles();
}

const Kind *kindOf(const QString &type)
{
    // The background is refused because addbackground builds element 0 without this frame. The
    // pointer leads into the registry's record, so the caller does not own it.
    const registry::Record *r = registry::find(type);
    return r && r->build != registry::Build::Background ? &r->kind : nullptr;
}

Mode modeFor(bool fromfile, const Map &map)
{
    // The file case is tested first: an element loaded from a project stays in File mode even if
    // its map carries "useritem", and so keeps its position.
    if (fromfile)
        return Mode::File;
    if (!map.value("useritem").isEmpty())
        return Mode::Custom;
    return Mode::New;
}

bool validParent(int parent, const QList<Map> &store)
{
    // The new element will get index store.size(), so every index that passes is an earlier one.
    // With five elements stored, 1 to 4 may pass, and of these only elements that have no parent
    // themselves, which keeps links one level deep.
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
    const QString groupText = map.value(QStringLiteral("group"));
    // A single digit within range is already in its stored form, so the common case skips the
    // parsing and the formatting below.
    const bool plain = groupText.size() == 1 && groupText.at(0) >= QLatin1Char('0')
                       && groupText.at(0) < QLatin1Char('0' + GroupCount);
    // A missing or empty group is left as it is, not written as "0". A "9" is out of range and
    // becomes "0".
    if (!plain && !groupText.isEmpty() && groupText != QString::number(group(map)))
        map.insert("group", QString::number(group(map)));

    switch (p.mode) {
    case Mode::File: {
        // The file's "parent" stays as it was read when it is written as an
        // index other than the element's own, as the project reader keeps
        // it, so Open, Save and the reader agree: one that names no earlier
        // deck-1 element (a later element, a deck-2 child) is ignored where
        // the deck relation is looked up, never used. Anything else is "0".
        const QString text = map.value(QStringLiteral("parent"));
        const int own = mapvalues::truncated(text);
        // Comparing with the number written back rejects other spellings such as "03" or "2.5".
        // The store's size is excluded because it is the index this element is about to get.
        const bool index = own >= 0 && own != store.size() && text == QString::number(own);
        // With four elements stored, "2" naming a deck-1 element gives parent 2; "9" gives 0 here
        // but stays in the map; "4", the element's own index, gives 0 and is stored as "0".
        p.parent = index && validParent(own, store) ? own : 0;
        if (!text.isEmpty() && !index)
            map.insert("parent", "0");
        p.locked = flag(map.value(QStringLiteral("locked")));
        break;
    }
    case Mode::Custom:
        p.parent = validParent(parent, store) ? parent : 0;
        // A custom element starts at the origin whatever position it was saved with. Its deck,
        // type and lock stay as the map has them.
        map.insert("posx", "0");
        map.insert("posy", "0");
        map.insert("parent", QString::number(p.parent));
        p.locked = flag(map.value("locked"));
        break;
    case Mode::New:
        p.parent = validParent(parent, store) ? parent : 0;
        // A new element is locked exactly when it has a valid parent. A parent that fails the
        // check leaves it unlocked, whatever "locked" the template held.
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
    v.textfont = font(map.value(QStringLiteral("textfont")));
    // The kind's own keys after the common text and state rules.
    readKeys(v, map, commonKeys());
    // Both rules need the common values read above. A key the kind lists itself is read after
    // them, so a Transparent kind listing "fill" still gets its fill from the map.
    applyText(v, kind);
    applyStates(v, kind);
    readKeys(v, map, kind.keys);
    // Comes after every key, so the kind's own reading can replace any of their values, as
    // jogPictures does with texttext.
    if (kind.values)
        kind.values(v, map);
    v.shapetype = kind.shape;
    return v;
}

QString treeName(const Map &map, const Kind &kind, int index)
{
    // The index is used only when the name shows nothing, so a named element keeps its label when
    // its index changes.
    return treeNameFrom(map.value(QStringLiteral("itemname")), kind, index);
}

QString treeNameFrom(const QString &name, const Kind &kind, int index)
{
    // A name that shows nothing would leave every message naming nothing.
    return skinsize::showsNothing(name) ? kind.prefix + QString::number(index) : name;
}

QString givenName(const Kind &kind, int index, const std::function<bool(const QString &)> &inUse)
{
    // Counted in 64 bits: a project cannot hold enough names to run out.
    QString name;
    // The empty name forces a first pass before inUse is asked. From index 3 with numbers 3 and 4
    // taken, it tries both and returns the prefix with 5. A negative index counts from 0, and
    // inUse must turn false at some point for the loop to end.
    for (qint64 n = qMax(index, 0); name.isEmpty() || inUse(name); ++n)
        name = kind.prefix + QString::number(n);
    return name;
}

QString deckDescription(const Map &map)
{
    return deckDescriptionFrom(map.value(QStringLiteral("deck")));
}

QString deckDescriptionFrom(const QString &deck)
{
    // The deck is compared as text, not as a number, so "01", "3" and a missing deck all end up as
    // "Default".
    if (deck == QLatin1String("1"))
        return QStringLiteral("Deck 1");
    if (deck == QLatin1String("2"))
        return QStringLiteral("Deck 2");
    if (deck == QLatin1String("0"))
        return QStringLiteral("Master");
    return QStringLiteral("Default");
}

} // namespace construction
