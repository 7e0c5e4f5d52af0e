// The template reader: a template above the size limit is refused; one
// within it never brings the keys that only mean
// something inside a project or custom element file, never starts an element
// deleted, and resets a number no skin can hold (not finite, or beyond
// ±numberLimit) to "0" while keeping every other value as written. Read as
// the palette reads it, the sides and the sizes the panel checks are kept as
// written, and mended to the built-in template's where no skin holds them or
// the panel would refuse them.
#include "fuzzsupport.h"

#include "elements/construction.h"
#include "elements/elementsides.h"
#include "elements/keys.h"
#include "elements/registry.h"
#include "elements/templates.h"
#include "files/projectfile.h"

#include <cmath>

// Whether the readers take `key` as a number.
static bool numeric(const QString &key)
{
    return projectfile::absurdValue(key, QStringLiteral("inf"));
}

// The map the file should give, worked out from its lines alone.
static templates::Map expected(const QString &text)
{
    templates::Map map;
    for (const keyvalue::Line &line : keyvalue::parse(text)) {
        QString value = line.second;
        if (numeric(line.first)) {
            const double number = value.toDouble();
            if (!std::isfinite(number) || std::fabs(number) > projectfile::numberLimit)
                value = QStringLiteral("0");
        }
        map.insert(line.first, value);
    }
    for (const char *key : {"item", "useritem", "complex", "panel"})
        map.remove(key);
    for (const char *key : {"remove", "delete"}) {
        if (map.contains(key))
            map.insert(key, QStringLiteral("0"));
    }
    return map;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::file(QStringLiteral("template.lfd"), data, size);
    templates::Map map;
    const bool accepted = templates::readFile(path, &map);
    fuzz::check(accepted == (qint64(size) <= templates::maxFileSize),
                "a template is refused exactly when it is above the size limit");
    if (!accepted) {
        fuzz::check(map.isEmpty(), "a refused template gives nothing");
        return 0;
    }
    for (const char *key : {"item", "useritem", "complex", "panel"})
        fuzz::check(!map.contains(key), "no item, useritem, complex or panel key is kept");
    for (const char *key : {"remove", "delete"})
        fuzz::check(!map.contains(key) || map.value(key) == "0", "no element starts deleted");
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (!numeric(it.key()))
            continue;
        const double number = it.value().toDouble();
        fuzz::check(std::isfinite(number) && std::fabs(number) <= projectfile::numberLimit,
                    "every number is one a skin can hold");
    }
    fuzz::check(map == expected(fuzz::text(data, size)), "only absurd numbers are reset, to 0; all else is kept");

    // The palette reads templates through lookup: the file wins over the table.
    const templates::Map looked = templates::lookup(fuzz::scratch().path(), QStringLiteral("template.lfd"),
                                                    registry::builtin(registry::Type::Image, templates::Side::Left));
    fuzz::check(looked == map, "lookup gives the file's map");

    // The palette reads the sides, the sizes the panel checks and the keys
    // it offers choices of as the file writes them, and gives a side no skin
    // has the built-in template's, a type as high as wide its width as its
    // height, and a size the panel refuses, a part's share or count it would
    // not hold or a value no choice offers the built-in template's; nothing
    // else changes, and every mend is told.
    for (const registry::Type type :
         {registry::Type::Fader, registry::Type::Knob, registry::Type::Songpos, registry::Type::Meter}) {
        const QStringList &mendedKeys = elementsides::mendedKeys(type);
        const templates::Map sides = templates::lookup(fuzz::scratch().path(), QStringLiteral("template.lfd"), {},
                                                       nullptr, mendedKeys);
        templates::Map written = expected(fuzz::text(data, size));
        for (const keyvalue::Line &line : keyvalue::parse(fuzz::text(data, size)))
            if (mendedKeys.contains(line.first))
                written.insert(line.first, line.second);
        fuzz::check(sides == written, "lookup keeps the mended keys as written");
        const registry::Record &record = registry::record(type);
        templates::Map mended = sides;
        mended.insert(QStringLiteral("type"), record.name);
        const templates::Map before = mended;
        const QVector<elementsides::Repair> repairs =
            elementsides::mendTemplate(&mended, registry::builtin(type, templates::Side::Left));
        const QString width = mended.value(QStringLiteral("width")), height = mended.value(QStringLiteral("height"));
        fuzz::check(elementsides::usable(width) && elementsides::usable(height), "a new element has sides a skin holds");
        fuzz::check(!record.heightFollowsWidth || construction::geometry(width) == construction::geometry(height),
                    "a round element is as high as wide");
        for (auto it = before.constBegin(); it != before.constEnd(); ++it)
            fuzz::check(mendedKeys.contains(it.key()) || mended.value(it.key()) == it.value(),
                        "a mend changes the sides and sizes only");
        for (const QString &key : mendedKeys) {
            const keys::Key *k = keys::find(key);
            if (templates::sides().contains(key) || !k)
                continue;
            fuzz::check(!mended.contains(key) || elementsides::takes(type, key, mended.value(key)),
                        "a new element's size is one the panel takes");
            fuzz::check(!before.contains(key) || !elementsides::takes(type, key, before.value(key))
                            || mended.value(key) == before.value(key),
                        "a size the panel takes is kept");
        }
        for (const QString &key : templates::sides())
            fuzz::check(!elementsides::usable(before.value(key)) || mended.value(key) == before.value(key)
                            || (record.heightFollowsWidth && key == QLatin1String("height")),
                        "a side a skin holds is kept");
        fuzz::check(repairs.isEmpty() == (mended == before), "a mend is told exactly when a side changed");
        fuzz::check(repairs.isEmpty() || elementsides::brief(repairs, QStringLiteral("t.lfd")).contains("t.lfd"),
                    "the mend names its template");
    }
    return 0;
}
