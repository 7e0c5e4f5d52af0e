#include "profilefile.h"

#include "projectfile.h"

#include <QSet>

namespace profilefile {

const QStringList &keys()
{
    static const QStringList list = [] {
        QStringList out;
        for (const char *part : {"fill", "border"}) {
            for (const char *state : {"", "sel", "over", "oversel", "fader"}) {
                const QString key = QLatin1String(state) + QLatin1String(part);
                out << key << key + "end" << key + "grad";
            }
        }
        out << "text" << "seltext" << "overtext" << "overseltext";
        return out;
    }();
    return list;
}

QByteArray write(const Map &element)
{
    keyvalue::LineWriter out(2048);
    for (const QString &key : keys())
        out.add(key, element.value(key));
    return out.take();
}

QList<keyvalue::Line> parse(const QString &text)
{
    QList<keyvalue::Line> lines;
    keyvalue::scan(text, [&lines](const QStringRef &key, const QStringRef &value) {
        if (key.isEmpty())
            return;
        const int second = value.indexOf(QLatin1Char('='));
        lines.append({key.toString(), (second < 0 ? value : value.left(second)).toString()});
    });
    return lines;
}

bool readFile(const QString &path, QList<keyvalue::Line> *lines, QString *error)
{
    QByteArray bytes;
    if (!keyvalue::readBytes(path, &bytes, error, maxFileSize))
        return false;
    *lines = parse(keyvalue::decode(bytes));
    return true;
}

static const QSet<QString> &structural()
{
    static const QSet<QString> set = {"type",  "deck",   "parent", "group",  "complex", "panel",
                                      "stack", "locked", "remove", "delete", "item",    "useritem"};
    return set;
}

void apply(const QList<keyvalue::Line> &lines, Map *element)
{
    for (const keyvalue::Line &line : lines) {
        if (structural().contains(line.first))
            continue;
        element->insert(line.first,
                        projectfile::absurdValue(line.first, line.second) ? QStringLiteral("0") : line.second);
    }
}

} // namespace profilefile
