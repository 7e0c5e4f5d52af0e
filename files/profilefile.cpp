/*
 * Turns an element's colours into profile text and puts profile text back into an element's map.
 * One fixed key list drives both directions: writing walks it in order, and applying looks up each
 * key's kind in a table built from it. Reading goes from bytes through decoding to pairs without
 * judging keys or values; that happens only when the pairs are applied. Each pair then falls under
 * one count, and the summary is worded from those counts alone.
 */
#include "profilefile.h"

#include "elements/construction.h"
#include "properties/panelchoices.h"

#include <QHash>

namespace profilefile {

const QStringList &keys()
{
    // Built once, on the first call: 2 parts times 5 states times 3 keys, plus 4 text colours,
    // makes 34. The empty state gives the plain "fill", "fillend" and "fillgrad".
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
    // 2048 is only a starting size; the writer grows when the lines need more.
    keyvalue::LineWriter out(2048);
    for (const QString &key : keys())
        out.add(key, element.value(key));
    return out.take();
}

// The lines of the text that hold anything but their end and byte order
// marks, as keyvalue::scan splits them.
static int contentLines(const QString &text)
{
    int count = 0;
    keyvalue::eachLine(text, [&count](int from, int stop) { count += from < stop; });
    return count;
}

QList<keyvalue::Line> parse(const QString &text, int *unread)
{
    QList<keyvalue::Line> lines;
    keyvalue::scan(text, [&lines](const QStringRef &key, const QStringRef &value) {
        if (key.isEmpty())
            return;
        // "fill=12=34" gives the key "fill" and the value "12".
        const int second = value.indexOf(QLatin1Char('='));
        lines.append({key.toString(), (second < 0 ? value : value.left(second)).toString()});
    });
    // Every pair kept came from a line with content, so this cannot go below zero: "fill=1", "=x",
    // "abc" and a blank line give 3 - 1 = 2.
    if (unread)
        *unread = contentLines(text) - lines.size();
    return lines;
}

bool readFile(const QString &path, QList<keyvalue::Line> *lines, QString *error, int *unread)
{
    // On a failed read neither *lines nor *unread is touched.
    QByteArray bytes;
    if (!keyvalue::readBytes(path, &bytes, error, maxFileSize))
        return false;
    *lines = parse(keyvalue::decode(bytes), unread);
    return true;
}

namespace {

enum class Kind { Other, Colour, Gradient };

Kind kindOf(const QString &key)
{
    static const QHash<QString, Kind> kinds = [] {
        QHash<QString, Kind> out;
        for (const QString &k : keys())
            out.insert(k, k.endsWith(QLatin1String("grad")) ? Kind::Gradient : Kind::Colour);
        return out;
    }();
    return kinds.value(key, Kind::Other);
}

} // namespace

bool takes(const QString &key, const QString &value)
{
    switch (kindOf(key)) {
    case Kind::Other:
        return false;
    case Kind::Colour:
        return construction::colour(value).isValid();
    case Kind::Gradient:
        // A code its combo box offers, as written: "2.5" would draw as no
        // gradient, white space around the code is no part of it, and a
        // border has no radial gradient.
        return panel::offersGradient(key, value);
    }
    return false;
}

Applied apply(const QList<keyvalue::Line> &lines, Map *element)
{
    Applied applied;
    for (const keyvalue::Line &line : lines) {
        // The order decides the count: an unknown key with an empty value is an other key, and an
        // empty value must be caught before takes() would refuse it as no value.
        if (kindOf(line.first) == Kind::Other)
            ++applied.otherKeys;
        else if (line.second.isEmpty())
            ++applied.empty;
        else if (!takes(line.first, line.second))
            ++applied.notValues;
        else {
            // A key given twice ends with its later accepted value, yet both lines count as set.
            element->insert(line.first, line.second);
            ++applied.set;
        }
    }
    return applied;
}

static QString counted(int n, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

QString summary(const Applied &applied)
{
    QString text = QStringLiteral("Colour profile: ")
                   + (applied.set ? counted(applied.set, "value set", "values set") : QStringLiteral("no value set"));
    // An empty value is a colour the profile's element did not have: the
    // element keeps its own, which is no fault of the file.
    if (applied.empty)
        text += QStringLiteral("; %1 left as %2").arg(counted(applied.empty, "empty value", "empty values"),
                                                        QLatin1String(applied.empty == 1 ? "it was" : "they were"));
    // Empty values stay out of this sum, unlike in skipped(), as the sentence above already tells
    // them.
    const int refused = applied.otherKeys + applied.notValues;
    if (!refused)
        return text + QLatin1Char('.');
    QStringList why;
    if (applied.otherKeys)
        why << counted(applied.otherKeys, "other key", "other keys");
    if (applied.notValues)
        why << counted(applied.notValues, "value that is no colour or gradient code",
                       "values that are no colour or gradient code");
    return text + QStringLiteral("; %1, as a profile sets only colours and gradient codes (%2).")
                      .arg(counted(refused, "line skipped", "lines skipped"), why.join(QStringLiteral(", ")));
}

} // namespace profilefile
