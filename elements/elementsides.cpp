#include "elementsides.h"

#include "elements/construction.h"
#include "elements/keys.h"
#include "elements/registry.h"
#include "elements/skinsize.h"
#include "files/keyvalue.h"
#include "model/mapvalues.h"
#include "model/placement.h"
#include "properties/editrecords.h"
#include "properties/panelchoices.h"
#include "properties/panellayouts.h"

#include <QStringList>

#include <algorithm>

namespace elementsides {

namespace {

const QString widthKey = QStringLiteral("width");
const QString heightKey = QStringLiteral("height");

// Elements told by name in one message; a file of thousands of broken
// elements is told in a few lines.
constexpr int namedElements = 4;

bool isSide(const Repair &r)
{
    return r.key == widthKey || r.key == heightKey;
}

// A number of pixels, as a message says it.
QString pixels(const QString &now)
{
    return now == QLatin1String("1") ? QStringLiteral("1 pixel") : now + QStringLiteral(" pixels");
}

} // namespace

bool usable(const QString &text)
{
    // Nearly every side is a plain whole number, read without a conversion.
    int plain = 0;
    if (mapvalues::plainWhole(text, &plain))
        return plain >= 1 && plain <= skinsize::largest;
    return skinsize::side(text).has_value();
}

Mender::Mender(Templates templates) : templateOf(std::move(templates)) {}

namespace {

bool checked(const keys::Key &k)
{
    return k.range == keys::Range::Size || k.range == keys::Range::Drawn;
}

// A size or number of the type that the doors hold to the panel's rule:
// by the range of the control that writes it for the type (a spin box, the
// font dialog), or else by the key's own range as its typed field takes it.
struct Size
{
    const keys::Key *key = nullptr;
    std::optional<Bounds> held;
};

// The sizes besides the sides that a file may give an element of the type
// and the panel checks: each number a control of its panel holds to a range,
// and each typed size its element takes into its item, which a new element
// of the type carries (a knob keeps a "radius" it never reads); by type,
// with the sides before them the keys its doors mend.
struct Checked
{
    QVector<Size> sizes;
    QVector<const panel::Choice *> choices; // the keys its panel offers a choice of
    QStringList mended;
};

const Checked &checkedFor(registry::Type type)
{
    static const QHash<int, Checked> byType = [] {
        QHash<int, Checked> table;
        for (const registry::Record &r : registry::all()) {
            const Map builtin = registry::builtin(r.type, templates::Side::Left);
            Checked c;
            c.mended = templates::sides();
            // A key a control of the panel writes for the type is held
            // whether or not a new element carries it (a new jog has no
            // "joglogoborderwd" but its panel writes one).
            auto add = [&](const keys::Key *k, std::optional<Bounds> held) {
                if (!k || (!held && !builtin.contains(k->name)) || c.mended.contains(k->name))
                    return;
                c.sizes.append({k, held});
                c.mended.append(k->name);
            };
            if (r.hasLayout)
                for (const QString &widget : panel::heldFields(r.layout)) {
                    const panel::Held *h = panel::heldRange(widget);
                    QString key = h->key;
                    if (key.isEmpty()) {
                        const edit::Record *record = edit::recordOf(widget);
                        const edit::TypeRow *row = record ? edit::rowFor(record->rows, r.name) : nullptr;
                        key = row ? row->key : QString();
                    }
                    if (!key.isEmpty())
                        add(keys::find(key), Bounds{h->least, h->most});
                }
            for (const keys::Key &k : keys::all())
                if (checked(k)
                    && (k.name == r.kind.radiuskey || k.name == r.kind.borderkey
                        || construction::reads(r.kind, k.name)))
                    add(&k, std::nullopt);
            for (const panel::Choice &choice : panel::choices(r.type))
                if (!c.mended.contains(choice.key)) {
                    c.choices.append(&choice);
                    c.mended.append(choice.key);
                }
            table.insert(int(r.type), c);
        }
        return table;
    }();
    static const Checked none;
    const auto it = byType.constFind(int(type));
    return it == byType.constEnd() ? none : *it;
}

// Whether an element of `type` takes `text` for `size` as the panel would:
// a number in the range of the control that writes it, or a size its typed
// field takes.
bool holds(const QString &type, const Size &size, const QString &text)
{
    if (!size.held)
        return keys::takes(type, *size.key, text);
    double value = 0;
    return keys::readNumber(*size.key, text, &value) && value >= size.held->least && value <= size.held->most;
}

} // namespace

const QStringList &mendedKeys(registry::Type type)
{
    return checkedFor(type).mended;
}

std::optional<Bounds> heldRange(registry::Type type, const QString &key)
{
    for (const Size &size : checkedFor(type).sizes)
        if (size.key->name == key)
            return size.held;
    return std::nullopt;
}

bool takes(registry::Type type, const QString &key, const QString &text)
{
    const Checked &checked = checkedFor(type);
    for (const Size &size : checked.sizes)
        if (size.key->name == key)
            return holds(registry::record(type).name, size, text);
    for (const panel::Choice *choice : checked.choices)
        if (choice->key == key)
            return panel::offers(*choice, text);
    return true;
}

namespace {

// The shares and counts that size the parts the export draws: a template
// that lacks one builds a part the export refuses.
struct Part
{
    registry::Type type;
    const char *key;
};
constexpr Part parts[] = {
    {registry::Type::Fader, "faderfdwidth"}, {registry::Type::Fader, "faderfdheight"},
    {registry::Type::Meter, "cellsnb"},      {registry::Type::Meter, "cellheight"},
    {registry::Type::Meter, "margin"},       {registry::Type::Knob, "faderwidth"},
    {registry::Type::Knob, "faderheight"},   {registry::Type::Jog, "faderwidth"},
    {registry::Type::Jog, "faderheight"},
};

} // namespace

QStringList partKeys(registry::Type type)
{
    QStringList keys;
    for (const Part &p : parts)
        if (p.type == type)
            keys << QString::fromLatin1(p.key);
    return keys;
}

void Mender::mend(Map *map, int index, const Map *element, const Map *reset)
{
    if (map->value(QStringLiteral("remove")) == QLatin1String("1"))
        return;
    const registry::Record *record = registry::find(map->value(QStringLiteral("type")));
    if (!record || record->build != registry::Build::Constructor)
        return;
    const QString type = map->value(QStringLiteral("type"));
    const bool follows = record->heightFollowsWidth;
    // A size the reader held as 0, for the file gave one no skin keeps.
    auto wasReset = [reset](const QString &key) { return reset && reset->contains(key); };
    auto refused = [&](const Size &size) {
        const QString &key = size.key->name;
        // A missing size reads as 0, as the element takes it.
        if (!map->contains(key))
            return !holds(type, size, QStringLiteral("0"));
        return wasReset(key) || !holds(type, size, map->value(key));
    };
    const QVector<Size> &sizes = checkedFor(record->type).sizes;
    const QVector<const panel::Choice *> &choices = checkedFor(record->type).choices;
    // A choice's value as written; a missing one reads as 0, as the element
    // takes it.
    auto unoffered = [&](const panel::Choice *choice) {
        if (!map->contains(choice->key))
            return !panel::offers(*choice, QStringLiteral("0"));
        return wasReset(choice->key) || !panel::offers(*choice, map->value(choice->key));
    };
    // The deck as written; a missing one reads as master on the panel and
    // in the skin alike.
    const panel::Choice &deck = panel::deck();
    const bool deckKept = !decks || !map->contains(deck.key)
                          || (!wasReset(deck.key) && panel::offers(deck, map->value(deck.key)));
    const bool sidesKept = usable(map->value(widthKey)) && usable(map->value(heightKey))
                           && (!follows
                               || construction::geometry(map->value(widthKey))
                                      == construction::geometry(map->value(heightKey)));
    if (sidesKept && std::none_of(sizes.cbegin(), sizes.cend(), [&](const Size &size) { return refused(size); })
        && std::none_of(choices.cbegin(), choices.cend(), unoffered) && deckKept)
        return;
    // A new element's deck: a twin is deck 2, a type the palette builds
    // alone is master, any other deck 1.
    const QString deckNow = deckKept   ? map->value(deck.key)
                            : element ? QStringLiteral("2")
                            : record->palette.master ? QStringLiteral("0")
                                                     : QStringLiteral("1");

    const QString name = construction::treeNameFrom(map->value(QStringLiteral("itemname")), record->kind, index);
    auto mended = [&](const QString &key, Repair::From from, const QString &now,
                      std::optional<Bounds> held = std::nullopt, const panel::Choice *choice = nullptr) {
        Repair r;
        r.held = held;
        r.choice = choice;
        r.element = index;
        r.name = name;
        r.key = key;
        r.missing = !map->contains(key);
        r.was = wasReset(key) ? reset->value(key) : map->value(key);
        r.from = from;
        r.now = now;
        map->insert(key, now);
        done.append(r);
    };
    // A new element's value of `key`: its template's, deck 2 its right one,
    // or the built-in template's where the template's is not one `keeps`.
    auto fromTemplate = [&](const QString &key, const std::function<bool(const QString &)> &keeps) {
        const bool right = deckNow == QLatin1String("2")
                           && registry::hasTemplate(record->type, templates::Side::Right);
        const QString cached = record->name + (right ? QStringLiteral("\n2") : QString());
        auto it = templates.constFind(cached);
        if (it == templates.constEnd())
            it = templates.insert(cached, templateOf(record->name, right));
        const QString value = it->value(key);
        // A key the built-in template lacks reads 0 on a new element.
        return keeps(value) ? value
                            : registry::builtin(record->type, right ? templates::Side::Right : templates::Side::Left)
                                  .value(key, QStringLiteral("0"));
    };

    if (!sidesKept) {
        for (const QString &key : {widthKey, heightKey}) {
            // A height that follows the width takes it below.
            if (usable(map->value(key)) || (follows && key == heightKey))
                continue;
            if (element && usable(element->value(key)))
                mended(key, Repair::From::Element, element->value(key));
            else
                mended(key, Repair::From::Template, fromTemplate(key, usable));
        }
        const QString width = map->value(widthKey);
        if (follows && (!usable(map->value(heightKey))
                        || construction::geometry(width) != construction::geometry(map->value(heightKey))))
            mended(heightKey, Repair::From::Width, width);
    }

    // Each size by the rule the panel takes it by; a twin takes the sizes
    // it shares with its deck-1 element from that element, as when placed.
    for (const Size &size : sizes) {
        if (!refused(size))
            continue;
        const QString &key = size.key->name;
        const auto keeps = [&](const QString &text) { return holds(type, size, text); };
        if (element && record->twinKeys.contains(key) && element->contains(key) && keeps(element->value(key)))
            mended(key, Repair::From::Element, element->value(key), size.held);
        else
            mended(key, Repair::From::Template, fromTemplate(key, keeps), size.held);
    }

    // Each choice likewise; a twin takes its deck-1 element's where an edit
    // of the choice gives it the same.
    for (const panel::Choice *choice : choices) {
        if (!unoffered(choice))
            continue;
        const QString &key = choice->key;
        const auto keeps = [choice](const QString &text) { return panel::offers(*choice, text); };
        if (element && choice->mirrored && element->contains(key) && keeps(element->value(key))) {
            mended(key, Repair::From::Element, element->value(key), std::nullopt, choice);
        } else {
            const QString value = fromTemplate(key, keeps);
            mended(key, Repair::From::Template, keeps(value) ? value : choice->options.first().value, std::nullopt,
                   choice);
        }
    }
    if (!deckKept)
        mended(deck.key, Repair::From::Template, deckNow, std::nullopt, &deck);
}

void Mender::quote(const QHash<int, Map> &said)
{
    for (Repair &r : done) {
        const auto it = said.constFind(r.element);
        if (!r.missing && it != said.constEnd() && it->contains(r.key))
            r.was = it->value(r.key);
    }
}

QList<int> placing(const QVector<Repair> &repairs, const QList<Map> &maps)
{
    QList<int> elements;
    for (const Repair &r : repairs) {
        if (!isSide(r))
            continue;
        const int parent = placement::parentOf(maps, r.element);
        const int element = parent > 0 ? parent : r.element;
        if (!elements.contains(element) && maps.at(element).value(QStringLiteral("remove")) != QLatin1String("1"))
            elements.append(element);
    }
    return elements;
}

QHash<int, Map> fileSides(const QString &text, const QString &closer, const QSet<int> &blocks)
{
    QHash<int, Map> sides;
    if (blocks.isEmpty())
        return sides;
    int block = 0;
    keyvalue::scan(text, [&](const QStringRef &key, const QStringRef &value) {
        if (key == closer)
            ++block;
        else if ((key == widthKey || key == heightKey) && blocks.contains(block))
            // Only the beginning is ever quoted.
            sides[block].insert(key.toString(), skinsize::quoted(value.left(64).toString()));
    });
    return sides;
}

QVector<Repair> mendTemplate(Map *map, const Map &builtin)
{
    Mender mender([&builtin](const QString &, bool) { return builtin; });
    mender.leaveDecks();
    mender.mend(map, 0);
    QVector<Repair> repairs = mender.repairs();
    // A part the template does not size takes the built-in template's share
    // or count: without it the fader has no handle, the meter no cells, and
    // the export refuses them.
    const registry::Record *record = registry::find(map->value(QStringLiteral("type")));
    for (const Part &p : parts) {
        const QString key = QString::fromLatin1(p.key);
        if (!record || record->type != p.type || map->contains(key))
            continue;
        Repair r;
        r.key = key;
        r.missing = true;
        r.from = Repair::From::Template;
        r.now = builtin.value(key);
        r.held = heldRange(p.type, key);
        map->insert(key, r.now);
        repairs.append(r);
    }
    return repairs;
}

namespace {

// What a repair mended, as the messages say it: a side or another size a
// typed field takes, a number a control holds to its range, or a choice.
enum class Kind { Side, Size, Number, Choice };

Kind kindOf(const Repair &r)
{
    return r.choice ? Kind::Choice : isSide(r) ? Kind::Side : r.held ? Kind::Number : Kind::Size;
}

// What a message calls the key a repair mended.
QString wordOf(const Repair &r)
{
    return r.choice ? r.choice->word : keys::messageName(r.key);
}

// The value a repair gave, as a message says it: a choice by the name the
// panel shows it by, a number with its unit.
QString nowOf(const Repair &r)
{
    if (r.choice) {
        const panel::Option *option = panel::optionOf(*r.choice, r.now);
        return option ? option->name : r.now;
    }
    return isSide(r) ? pixels(r.now) : keys::withUnit(r.key, r.now);
}

// What a choice offers: "Vertical (0), Horizontal (1)".
QString offered(const panel::Choice &choice)
{
    QStringList options;
    for (const panel::Option &o : choice.options)
        options << QStringLiteral("%1 (%2)").arg(o.name, o.value);
    return options.join(QStringLiteral(", "));
}

// The range a refused value is not in: "a number from 0 to 180", "a size
// from 1 to 1000000", or the options of a choice: "one of Vertical (0),
// Horizontal (1)".
QString range(const Repair &r)
{
    if (r.choice)
        return QStringLiteral("one of ") + offered(*r.choice);
    const keys::Key *k = keys::find(r.key);
    const int low = r.held ? r.held->least : isSide(r) || !k ? 1 : keys::lowest(*k);
    const int high = r.held ? r.held->most : skinsize::largest;
    return QStringLiteral("a %1 from %2 to %3")
        .arg(kindOf(r) == Kind::Number ? QStringLiteral("number") : QStringLiteral("size"), QString::number(low),
             QString::number(high));
}

} // namespace

QString brief(const QVector<Repair> &repairs, const QString &file)
{
    QStringList given, taken;
    for (const Repair &r : repairs) {
        // One arg() call each: a value from a file may hold "%1".
        const QString what = wordOf(r);
        given << (r.missing                         ? QStringLiteral("no %1").arg(what)
                  : r.from == Repair::From::Width ? QStringLiteral("the %1 \"%2\"").arg(what, skinsize::quoted(r.was))
                                                  : QStringLiteral("the %1 \"%2\" (not %3)")
                                                        .arg(what, skinsize::quoted(r.was), range(r)));
        const QString now = nowOf(r);
        taken << (r.from == Repair::From::Width ? QStringLiteral("its width as its height, %1").arg(pixels(r.now))
                  : r.choice                    ? QStringLiteral("the built-in %1, %2").arg(what, now)
                                                : QStringLiteral("the built-in %1 of %2").arg(what, now));
    }
    return QStringLiteral("The template %1 gives a new element %2: it takes %3.")
        .arg(file, given.join(QStringLiteral(" and ")), taken.join(QStringLiteral(" and ")));
}

QString faults(const QVector<Repair> &repairs)
{
    auto any = [&repairs](auto test) { return std::any_of(repairs.cbegin(), repairs.cend(), test); };
    QStringList had;
    if (any([](const Repair &r) { return kindOf(r) == Kind::Side || kindOf(r) == Kind::Size; }))
        had << QStringLiteral("sizes a skin cannot hold or the canvas cannot show");
    if (any([](const Repair &r) { return kindOf(r) == Kind::Number; }))
        had << QStringLiteral("numbers outside the ranges the panel holds them to");
    if (any([](const Repair &r) { return kindOf(r) == Kind::Choice; }))
        had << QStringLiteral("choices the panel does not offer");
    if (had.size() > 1)
        had.last().prepend(QStringLiteral("and "));
    return QStringLiteral("had ") + had.join(QStringLiteral(", "));
}

QStringList describe(const QVector<Repair> &repairs)
{
    QStringList said;
    QSet<int> named, others;
    int othersKinds = 0; // what the others' mends were of, a bit a kind
    for (const Repair &r : repairs) {
        if (!named.contains(r.element) && named.size() == namedElements) {
            others.insert(r.element);
            othersKinds |= 1 << int(kindOf(r));
            continue;
        }
        named.insert(r.element);
        const QString name = skinsize::quotedName(r.name);
        const QString word = wordOf(r);
        const QString now = nowOf(r);
        // One arg() call each: a value from a file may hold "%1".
        const QString what = r.missing ? QStringLiteral("%1 had no %2").arg(name, word)
                                       : QStringLiteral("%1's %2 \"%3\" is not %4")
                                             .arg(name, word, skinsize::quoted(r.was), range(r));
        switch (r.from) {
        case Repair::From::Template:
            said << QStringLiteral("%1: it takes the %2 of a new element of its type, %3.").arg(what, word, now);
            break;
        case Repair::From::Element:
            said << QStringLiteral("%1: it takes its deck-1 element's, %2.").arg(what, now);
            break;
        case Repair::From::Width:
            said << (r.missing ? QStringLiteral("%1 had no height: as high as wide, it takes its width, %2.")
                                     .arg(name, pixels(r.now))
                               : QStringLiteral("%1 is as high as wide: its height \"%2\" takes its width, %3.")
                                     .arg(name, skinsize::quoted(r.was), pixels(r.now)));
            break;
        }
    }
    auto had = [othersKinds](Kind kind) { return othersKinds & 1 << int(kind); };
    QStringList kinds;
    if (had(Kind::Side) || had(Kind::Size))
        kinds << (had(Kind::Size) ? QStringLiteral("sizes") : QStringLiteral("sides"));
    if (had(Kind::Number))
        kinds << QStringLiteral("numbers");
    if (had(Kind::Choice))
        kinds << QStringLiteral("choices");
    const QString last = kinds.isEmpty() ? QString() : kinds.takeLast();
    const QString what = kinds.isEmpty() ? last : kinds.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    if (others.size() == 1)
        said << QStringLiteral("The %1 of one more element were mended likewise.").arg(what);
    else if (others.size() > 1)
        said << QStringLiteral("The %1 of %2 more elements were mended likewise.").arg(what).arg(others.size());
    return said;
}

} // namespace elementsides
