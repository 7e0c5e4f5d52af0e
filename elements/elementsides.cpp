#include "elementsides.h"

#include "elements/construction.h"
#include "elements/keys.h"
#include "elements/registry.h"
#include "elements/skinsize.h"
#include "files/keyvalue.h"
#include "model/mapvalues.h"
#include "model/placement.h"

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

// The sizes besides the sides that a file may give an element of the type
// and the panel checks: those its element takes into its item, which a new
// element of the type carries (a knob keeps a "radius" it never reads); by
// type, with the sides before them the keys its doors mend.
struct Checked
{
    QVector<const keys::Key *> sizes;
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
            for (const keys::Key &k : keys::all())
                if (checked(k) && builtin.contains(k.name)
                    && (k.name == r.kind.radiuskey || k.name == r.kind.borderkey
                        || construction::reads(r.kind, k.name))) {
                    c.sizes.append(&k);
                    c.mended.append(k.name);
                }
            table.insert(int(r.type), c);
        }
        return table;
    }();
    static const Checked none;
    const auto it = byType.constFind(int(type));
    return it == byType.constEnd() ? none : *it;
}

} // namespace

const QStringList &mendedKeys(registry::Type type)
{
    return checkedFor(type).mended;
}

namespace {

// The shares and counts of the parts the export draws, and the most the
// panel's spin box for each holds (the least is 0); by type.
struct Part
{
    registry::Type type;
    const char *key;
    int most;
    const char *unit; // as a message writes a value: a share in percent
};
constexpr Part parts[] = {
    {registry::Type::Fader, "faderfdwidth", 100, " %"}, {registry::Type::Fader, "faderfdheight", 100, " %"},
    {registry::Type::Meter, "cellsnb", 180, ""},        {registry::Type::Meter, "cellheight", 100, " %"},
    {registry::Type::Meter, "margin", 100, " %"},
};

const Part *partOf(const QString &key)
{
    for (const Part &p : parts)
        if (key == QLatin1String(p.key))
            return &p;
    return nullptr;
}

// Whether the panel's spin box would hold `text` for the part: a whole
// number from 0 to its most, as it writes them.
bool holds(const Part &p, const QString &text)
{
    int value = 0;
    return mapvalues::plainWhole(text, &value) && value >= 0 && value <= p.most;
}

} // namespace

const QStringList &templateKeys(registry::Type type)
{
    static const QHash<int, QStringList> byType = [] {
        QHash<int, QStringList> table;
        for (const registry::Record &r : registry::all()) {
            QStringList keys = mendedKeys(r.type);
            for (const Part &p : parts)
                if (p.type == r.type)
                    keys << QString::fromLatin1(p.key);
            table.insert(int(r.type), keys);
        }
        return table;
    }();
    static const QStringList none;
    const auto it = byType.constFind(int(type));
    return it == byType.constEnd() ? none : *it;
}

int partMost(const QString &key)
{
    const Part *p = partOf(key);
    return p ? p->most : 0;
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
    auto refused = [&](const keys::Key &k) {
        // A missing size reads as 0, as the element takes it.
        if (!map->contains(k.name))
            return !keys::takes(type, k, QStringLiteral("0"));
        return wasReset(k.name) || !keys::takes(type, k, map->value(k.name));
    };
    const QVector<const keys::Key *> &sizes = checkedFor(record->type).sizes;
    const bool sidesKept = usable(map->value(widthKey)) && usable(map->value(heightKey))
                           && (!follows
                               || construction::geometry(map->value(widthKey))
                                      == construction::geometry(map->value(heightKey)));
    if (sidesKept && std::none_of(sizes.cbegin(), sizes.cend(), [&](const keys::Key *k) { return refused(*k); }))
        return;

    const QString name = construction::treeNameFrom(map->value(QStringLiteral("itemname")), record->kind, index);
    auto mended = [&](const QString &key, Repair::From from, const QString &now) {
        Repair r;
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
        const bool right = map->value(QStringLiteral("deck")) == QLatin1String("2")
                           && registry::hasTemplate(record->type, templates::Side::Right);
        const QString cached = record->name + (right ? QStringLiteral("\n2") : QString());
        auto it = templates.constFind(cached);
        if (it == templates.constEnd())
            it = templates.insert(cached, templateOf(record->name, right));
        const QString value = it->value(key);
        return keeps(value) ? value
                            : registry::builtin(record->type, right ? templates::Side::Right : templates::Side::Left)
                                  .value(key);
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
    for (const keys::Key *k : sizes) {
        if (!refused(*k))
            continue;
        const auto keeps = [&](const QString &text) { return keys::takes(type, *k, text); };
        if (element && record->twinKeys.contains(k->name) && element->contains(k->name)
            && keeps(element->value(k->name)))
            mended(k->name, Repair::From::Element, element->value(k->name));
        else
            mended(k->name, Repair::From::Template, fromTemplate(k->name, keeps));
    }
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
    mender.mend(map, 0);
    QVector<Repair> repairs = mender.repairs();
    // A part the template does not size, or sizes as no panel would, takes
    // the built-in template's share or count: without it the fader has no
    // handle, the meter no cells, and the export refuses them.
    const registry::Record *record = registry::find(map->value(QStringLiteral("type")));
    for (const Part &p : parts) {
        const QString key = QString::fromLatin1(p.key);
        if (!record || record->type != p.type || (map->contains(key) && holds(p, map->value(key))))
            continue;
        Repair r;
        r.key = key;
        r.missing = !map->contains(key);
        r.was = map->value(key);
        r.from = Repair::From::Template;
        r.now = builtin.value(key);
        map->insert(key, r.now);
        repairs.append(r);
    }
    return repairs;
}

QString brief(const QVector<Repair> &repairs, const QString &file)
{
    QStringList given, taken;
    for (const Repair &r : repairs) {
        // One arg() call each: a value from a file may hold "%1".
        const QString what = keys::word(r.key);
        given << (r.missing ? QStringLiteral("no %1").arg(what)
                            : QStringLiteral("the %1 \"%2\"").arg(what, skinsize::quoted(r.was)));
        const Part *part = partOf(r.key);
        const QString now = part ? r.now + QLatin1String(part->unit) : pixels(r.now);
        taken << (r.from == Repair::From::Width ? QStringLiteral("its width as its height, %1").arg(pixels(r.now))
                                                : QStringLiteral("the built-in %1 of %2").arg(what, now));
    }
    return QStringLiteral("The template %1 gives a new element %2: it takes %3.")
        .arg(file, given.join(QStringLiteral(" and ")), taken.join(QStringLiteral(" and ")));
}

QString describe(const QVector<Repair> &repairs)
{
    QStringList said;
    QSet<int> named, others;
    bool othersSides = true; // the others' mends were all of sides
    for (const Repair &r : repairs) {
        if (!named.contains(r.element) && named.size() == namedElements) {
            others.insert(r.element);
            othersSides = othersSides && isSide(r);
            continue;
        }
        named.insert(r.element);
        const keys::Key *k = keys::find(r.key);
        const int low = isSide(r) || !k ? 1 : keys::lowest(*k);
        const QString word = keys::word(r.key);
        // One arg() call each: a value from a file may hold "%1".
        const QString what = r.missing ? QStringLiteral("%1 had no %2").arg(r.name, word)
                                       : QStringLiteral("%1's %2 \"%3\" is not a size from %4 to %5")
                                             .arg(r.name, word, skinsize::quoted(r.was), QString::number(low),
                                                  QString::number(skinsize::largest));
        switch (r.from) {
        case Repair::From::Template:
            said << QStringLiteral("%1: it takes the %2 of a new element of its type, %3.")
                        .arg(what, word, pixels(r.now));
            break;
        case Repair::From::Element:
            said << QStringLiteral("%1: it takes its deck-1 element's, %2.").arg(what, pixels(r.now));
            break;
        case Repair::From::Width:
            said << (r.missing ? QStringLiteral("%1 had no height: as high as wide, it takes its width, %2.")
                                     .arg(r.name, pixels(r.now))
                               : QStringLiteral("%1 is as high as wide: its height \"%2\" takes its width, %3.")
                                     .arg(r.name, skinsize::quoted(r.was), pixels(r.now)));
            break;
        }
    }
    const QString what = othersSides ? QStringLiteral("sides") : QStringLiteral("sizes");
    if (others.size() == 1)
        said << QStringLiteral("The %1 of one more element were mended likewise.").arg(what);
    else if (others.size() > 1)
        said << QStringLiteral("The %1 of %2 more elements were mended likewise.").arg(what).arg(others.size());
    return said.join(QLatin1Char(' '));
}

} // namespace elementsides
