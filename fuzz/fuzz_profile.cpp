// The colour profile reader and its apply: a file above the size limit is
// refused, any other reads as its text does; whatever a profile holds, it
// changes only the element's colours and gradient codes, each to a value
// that reads as one, and every line is either set or counted as skipped;
// what the editor saves of the result puts the same values back.
#include "fuzzsupport.h"

#include "elements/registry.h"
#include "elements/templates.h"
#include "files/profilefile.h"

// An element of every kind of value: a knob's template with a colour, a
// gradient code and a key outside the profile that no profile line can hold
// as they are, and a colour key it lacks.
static const profilefile::Map &element()
{
    static const profilefile::Map map = [] {
        profilefile::Map m = registry::builtin(registry::Type::Knob, templates::Side::Left);
        m.insert(QStringLiteral("fill"), QStringLiteral("not a colour"));
        m.insert(QStringLiteral("bordergrad"), QString());
        m.insert(QStringLiteral("posx"), QStringLiteral("12.5"));
        m.remove(QStringLiteral("overseltext"));
        return m;
    }();
    return map;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QList<keyvalue::Line> lines;
    QString error;
    int unread = -1;
    const bool accepted =
        profilefile::readFile(fuzz::file(QStringLiteral("profile.clr"), data, size), &lines, &error, &unread);
    if (qint64(size) > profilefile::maxFileSize) {
        fuzz::check(!accepted && !error.isEmpty(), "a file above the size limit is refused with a reason");
        return 0;
    }
    int unreadText = -1;
    fuzz::check(accepted && lines == profilefile::parse(fuzz::text(data, size), &unreadText) && unread == unreadText,
                "a file within the size limit reads as its text does");
    fuzz::check(unread >= 0, "no line is counted unread twice");
    for (const keyvalue::Line &l : lines)
        fuzz::check(!l.first.isEmpty(), "no pair with an empty key");

    profilefile::Map map = element();
    const profilefile::Applied applied = profilefile::apply(lines, &map);
    fuzz::check(applied.set + applied.skipped() == lines.size(), "every line is set or counted as skipped");
    fuzz::check(applied.set >= 0 && applied.otherKeys >= 0 && applied.empty >= 0 && applied.notValues >= 0,
                "no count is negative");
    const QStringList &profileKeys = profilefile::keys();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const auto before = element().constFind(it.key());
        const bool same = before != element().constEnd() && before.value() == it.value();
        if (same)
            continue;
        fuzz::check(profileKeys.contains(it.key()), "only colour and gradient keys change");
        fuzz::check(profilefile::takes(it.key(), it.value()), "a value set reads as a colour or gradient code");
    }
    for (auto it = element().constBegin(); it != element().constEnd(); ++it)
        fuzz::check(map.contains(it.key()), "no key is removed");
    fuzz::check(!profilefile::summary(applied).isEmpty(), "the status bar is told");

    // What the editor saves of the result applies to the element as it was
    // to give the same result, byte for byte.
    const QByteArray bytes = profilefile::write(map);
    const QList<keyvalue::Line> again = profilefile::parse(keyvalue::decode(bytes));
    fuzz::check(again.size() == profileKeys.size(), "a written profile holds one line per profile key");
    profilefile::Map reapplied = element();
    profilefile::apply(again, &reapplied);
    fuzz::check(reapplied == map, "a saved profile puts the same values back");
    return 0;
}
