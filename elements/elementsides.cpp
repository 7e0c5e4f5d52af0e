#include "elementsides.h"

#include "elements/construction.h"
#include "elements/registry.h"
#include "elements/skinsize.h"
#include "files/keyvalue.h"
#include "model/mapvalues.h"
#include "model/placement.h"

#include <QStringList>

namespace elementsides {

namespace {

const QString widthKey = QStringLiteral("width");
const QString heightKey = QStringLiteral("height");

// Elements told by name in one message; a file of thousands of broken
// elements is told in a few lines.
constexpr int namedElements = 4;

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

void Mender::mend(Map *map, int index, const Map *element)
{
    if (map->value(QStringLiteral("remove")) == QLatin1String("1"))
        return;
    const registry::Record *record = registry::find(map->value(QStringLiteral("type")));
    if (!record || record->build != registry::Build::Constructor)
        return;
    const bool follows = record->heightFollowsWidth;
    if (usable(map->value(widthKey)) && usable(map->value(heightKey))
        && (!follows || construction::geometry(map->value(widthKey)) == construction::geometry(map->value(heightKey))))
        return;

    const QString name = construction::treeNameFrom(map->value(QStringLiteral("itemname")), record->kind, index);
    auto mended = [&](const QString &key, Repair::From from, const QString &now) {
        Repair r;
        r.element = index;
        r.name = name;
        r.key = key;
        r.missing = !map->contains(key);
        r.was = map->value(key);
        r.from = from;
        r.now = now;
        map->insert(key, now);
        done.append(r);
    };
    // A new element's side: its template's, deck 2 its right one.
    auto fromTemplate = [&](const QString &key) {
        const bool right = map->value(QStringLiteral("deck")) == QLatin1String("2")
                           && registry::hasTemplate(record->type, templates::Side::Right);
        const QString cached = record->name + (right ? QStringLiteral("\n2") : QString());
        auto it = templates.constFind(cached);
        if (it == templates.constEnd())
            it = templates.insert(cached, templateOf(record->name, right));
        const QString side = it->value(key);
        return usable(side) ? side
                            : registry::builtin(record->type, right ? templates::Side::Right : templates::Side::Left)
                                  .value(key);
    };

    for (const QString &key : {widthKey, heightKey}) {
        // A height that follows the width takes it below.
        if (usable(map->value(key)) || (follows && key == heightKey))
            continue;
        if (element && usable(element->value(key)))
            mended(key, Repair::From::Element, element->value(key));
        else
            mended(key, Repair::From::Template, fromTemplate(key));
    }
    const QString width = map->value(widthKey);
    if (follows && (!usable(map->value(heightKey))
                    || construction::geometry(width) != construction::geometry(map->value(heightKey))))
        mended(heightKey, Repair::From::Width, width);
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
    return mender.repairs();
}

QString brief(const QVector<Repair> &repairs, const QString &file)
{
    QStringList given, taken;
    for (const Repair &r : repairs) {
        // One arg() call each: a value from a file may hold "%1".
        given << (r.missing ? QStringLiteral("no %1").arg(r.key)
                            : QStringLiteral("the %1 \"%2\"").arg(r.key, skinsize::quoted(r.was)));
        taken << (r.from == Repair::From::Width
                      ? QStringLiteral("its width as its height, %1 pixels").arg(r.now)
                      : QStringLiteral("the built-in %1 of %2 pixels").arg(r.key, r.now));
    }
    return QStringLiteral("The template %1 gives a new element %2: it takes %3.")
        .arg(file, given.join(QStringLiteral(" and ")), taken.join(QStringLiteral(" and ")));
}

QString describe(const QVector<Repair> &repairs)
{
    QStringList said;
    QSet<int> named, others;
    for (const Repair &r : repairs) {
        if (!named.contains(r.element) && named.size() == namedElements) {
            others.insert(r.element);
            continue;
        }
        named.insert(r.element);
        // One arg() call each: a value from a file may hold "%1".
        const QString what = r.missing ? QStringLiteral("%1 had no %2").arg(r.name, r.key)
                                       : QStringLiteral("%1's %2 \"%3\" is not a size from 1 to %4")
                                             .arg(r.name, r.key, skinsize::quoted(r.was),
                                                  QString::number(skinsize::largest));
        switch (r.from) {
        case Repair::From::Template:
            said << QStringLiteral("%1: it takes the %2 of a new element of its type, %3 pixels.")
                        .arg(what, r.key, r.now);
            break;
        case Repair::From::Element:
            said << QStringLiteral("%1: it takes its deck-1 element's, %2 pixels.").arg(what, r.now);
            break;
        case Repair::From::Width:
            said << (r.missing ? QStringLiteral("%1 had no height: as high as wide, it takes its width, %2 pixels.")
                                     .arg(r.name, r.now)
                               : QStringLiteral("%1 is as high as wide: its height \"%2\" takes its width, %3 pixels.")
                                     .arg(r.name, skinsize::quoted(r.was), r.now));
            break;
        }
    }
    if (others.size() == 1)
        said << QStringLiteral("The sides of one more element were mended likewise.");
    else if (others.size() > 1)
        said << QStringLiteral("The sides of %1 more elements were mended likewise.").arg(others.size());
    return said.join(QLatin1Char(' '));
}

} // namespace elementsides
