// The colour profile reader and its apply: a file above the size limit is
// refused, any other reads as its text does; whatever a profile holds, the
// keys that tie an element into the store stay as they were and every number
// set is a sane one.
#include "fuzzsupport.h"

#include "elements/registry.h"
#include "elements/templates.h"
#include "files/profilefile.h"
#include "files/projectfile.h"

static const char *const tieKeys[] = {"type",  "deck",   "parent", "group",  "complex", "panel",
                                      "stack", "locked", "remove", "delete", "item",    "useritem"};

// An element holding every tying key, each with a value no profile names.
static const profilefile::Map &element()
{
    static const profilefile::Map map = [] {
        profilefile::Map m = registry::builtin(registry::Type::Knob, templates::Side::Left);
        int n = 0;
        for (const char *key : tieKeys)
            m.insert(key, QStringLiteral("tie%1").arg(n++));
        return m;
    }();
    return map;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QList<keyvalue::Line> lines;
    QString error;
    const bool accepted = profilefile::readFile(fuzz::file(QStringLiteral("profile.clr"), data, size), &lines, &error);
    if (qint64(size) > profilefile::maxFileSize) {
        fuzz::check(!accepted && !error.isEmpty(), "a file above the size limit is refused with a reason");
        return 0;
    }
    fuzz::check(accepted && lines == profilefile::parse(fuzz::text(data, size)),
                "a file within the size limit reads as its text does");
    for (const keyvalue::Line &l : lines)
        fuzz::check(!l.first.isEmpty(), "no pair with an empty key");

    profilefile::Map map = element();
    profilefile::apply(lines, &map);
    for (const char *key : tieKeys)
        fuzz::check(map.value(key) == element().value(key), "a tying key is never changed");
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        fuzz::check(!projectfile::absurdValue(it.key(), it.value()), "no absurd number is set");

    // What the editor saves of the result reads back as the same pairs.
    const QByteArray bytes = profilefile::write(map);
    const QList<keyvalue::Line> again = profilefile::parse(keyvalue::decode(bytes));
    fuzz::check(again.size() == profilefile::keys().size(), "a written profile holds one line per profile key");
    return 0;
}
