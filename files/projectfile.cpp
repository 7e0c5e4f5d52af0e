#include "projectfile.h"

#include "keyvalue.h"

#include <QHash>
#include <QSet>
#include <QtMath>

namespace projectfile {

// Keys that close a block or start a panel line: a map holding one would
// break the file's structure, so the writer never writes them.
static bool structural(const QString &key)
{
    // Cheap first test: the three keys start with "i" or "p".
    if (key.isEmpty() || (key.at(0) != QLatin1Char('i') && key.at(0) != QLatin1Char('p')))
        return false;
    return key == QLatin1String("item") || key == QLatin1String("paneldata") || key == QLatin1String("panelitems");
}

// An element's lines, without the "item" line that closes its block.
static QByteArray elementLines(const Map &map)
{
    keyvalue::LineWriter out(map.size() * 32);
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (!structural(it.key()))
            out.add(it.key(), it.value());
    }
    return out.take();
}

QByteArray write(const QList<Map> &elements, const QList<Map> &panels, const QVector<QStringList> &panelitems)
{
    return Writer().write(elements, panels, panelitems);
}

QByteArray Writer::write(const QList<Map> &elements, const QList<Map> &panels,
                         const QVector<QStringList> &panelitems)
{
    blocks.resize(elements.size());
    int size = 0;
    for (int index = 0; index < elements.size(); ++index) {
        const Map &map = elements.at(index);
        Block &block = blocks[index];
        if (!block.map.isSharedWith(map)) {
            block.map = map;
            block.lines = elementLines(map);
            block.lines.squeeze();
        }
        size += block.lines.size() + 16;
    }
    keyvalue::LineWriter tail;
    for (const Map &panel : panels) {
        tail.add(QStringLiteral("paneldata"),
                 panel.value("name") + ',' + panel.value("visibility") + ',' + panel.value("hidden"));
    }
    for (const QStringList &members : panelitems)
        tail.add(QStringLiteral("panelitems"), members.join(','));
    const QByteArray panelLines = tail.take();

    QByteArray out;
    out.reserve(size + panelLines.size());
    for (int index = 0; index < elements.size(); ++index) {
        out += blocks.at(index).lines;
        out += "item=";
        out += QByteArray::number(index);
        out += "\r\n";
    }
    out += panelLines;
    return out;
}

Map panelFields(const QString &value)
{
    // The fields are found from both ends: a value with many commas is never
    // cut into pieces.
    const int first = value.indexOf(',');
    const int last = value.lastIndexOf(',');
    Map panel;
    panel.insert("name", first < 0 ? value : value.left(first));
    panel.insert("visibility", first < last ? value.mid(first + 1, last - first - 1) : QString());
    panel.insert("hidden", last < 0 ? QString() : value.mid(last + 1));
    return panel;
}

// Keys read as numbers by the constructors and the painting. A value that is
// not finite or absurdly large would end in a huge item or an endless loop.
static const QSet<QString> &numericKeys()
{
    static const QSet<QString> keys = {
        "posx", "posy", "width", "height", "stack", "radius", "borderwd", "textsize", "textweight",
        "textalign", "iconsize", "knobsize", "ringsize", "faderwidth", "faderheight", "angle", "borderknob",
        "borderring", "borderfader", "joglogoborderwd", "lines", "faderlinewidth", "faderlineheight",
        "faderlinradius", "faderinwidth", "faderinheight", "faderinradius", "faderfdwidth", "faderfdheight",
        "faderfdradius", "innerborderwd", "faderborderwd", "cellsnb", "cellheight", "margin", "cellradius",
        "cellborderwd", "barsnumber", "barswidth", "cuemarkersize", "cuemarkerline", "ratio", "orientation",
        "aspect", "customlogo", "customjoglogo", "eqbass", "fillgrad", "bordergrad", "selfillgrad",
        "selbordergrad", "overfillgrad", "overbordergrad", "overselfillgrad", "overselbordergrad",
        "faderfillgrad", "faderbordergrad",
    };
    return keys;
}

static bool absurd(const QStringRef &value)
{
    // Short whole numbers, nearly every stored number, need no conversion.
    const int sign = value.startsWith(QLatin1Char('-')) ? 1 : 0;
    const int digits = value.size() - sign;
    if (digits > 0 && digits <= 6) {
        bool plain = true;
        for (int i = sign; i < value.size() && plain; ++i)
            plain = value.at(i).isDigit() && value.at(i).unicode() < 0x80;
        if (plain)
            return false;
    }
    // The result is checked even when the text is not a clean number: an
    // overflowing text still yields infinity.
    const double number = value.toDouble();
    return !qIsFinite(number) || qAbs(number) > numberLimit;
}

bool absurdValue(const QString &key, const QString &value)
{
    return numericKeys().contains(key) && absurd(QStringRef(&value));
}

bool isGroup(const Map &element)
{
    return element.value("type") == QLatin1String("complex");
}

// True when text names an index in [low, high] as the program writes it.
template <typename Text>
static bool namesIndex(const Text &text, int low, int high)
{
    // Written as QString::number writes it: an optional minus, then digits
    // without a leading zero.
    const int sign = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    const int digits = text.size() - sign;
    if (digits < 1 || (digits > 1 && text.at(sign) == QLatin1Char('0')) || text == QLatin1String("-0"))
        return false;
    for (int i = sign; i < text.size(); ++i) {
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n >= low && n <= high;
}

// Resets a value that is there, not empty and not valid (`valid` is asked
// only then).
template <typename Valid>
static void resetIf(Map &map, const QString &key, Valid valid, const QString &reset)
{
    auto it = map.find(key);
    if (it != map.end() && !it.value().isEmpty() && !valid(it.value()))
        it.value() = reset;
}

// Whether element `index` may be a member of the group element its "complex"
// names: a live group element built after it, as grouping makes them. A
// group element is never a member itself.
static bool namesItsGroup(const QList<Map> &elements, int index)
{
    const QString complex = elements.at(index).value("complex");
    if (!namesIndex(complex, index + 1, elements.size() - 1) || isGroup(elements.at(index)))
        return false;
    const Map &group = elements.at(complex.toInt());
    return isGroup(group) && group.value("delete") != QLatin1String("1")
           && group.value("remove") != QLatin1String("1");
}

static void check(Project *project)
{
    const int count = project->elements.size();
    const int panelCount = project->panels.size();
    static const QString parentKey = QStringLiteral("parent"), complexKey = QStringLiteral("complex"),
                         groupKey = QStringLiteral("group"), panelKey = QStringLiteral("panel"),
                         zero = QStringLiteral("0");
    for (int index = 0; index < count; ++index) {
        Map &map = project->elements[index];
        resetIf(map, parentKey,
                [&](const QString &parent) { return namesIndex(parent, 0, count - 1) && parent.toInt() != index; },
                zero);
        resetIf(map, complexKey, [&](const QString &) { return namesItsGroup(project->elements, index); }, QString());
        resetIf(map, groupKey, [](const QString &group) { return namesIndex(group, 0, groupCount - 1); }, zero);
        resetIf(map, panelKey, [&](const QString &panel) { return namesIndex(panel, 0, panelCount); }, zero);
    }
    // A member list without its panel is dropped.
    project->panelitems.resize(panelCount);
}

// The members of a "panelitems" value that name elements read so far and
// are in no panel yet, as the panel tree keeps them. Walked id by id, so a
// line of millions of commas costs no more than its ids that count.
static QStringList members(const QStringRef &value, int count, QSet<int> *taken)
{
    QStringList kept;
    for (int start = 0; start < value.size();) {
        int comma = value.indexOf(QLatin1Char(','), start);
        if (comma < 0)
            comma = value.size();
        const QStringRef id = value.mid(start, comma - start);
        if (namesIndex(id, 1, count - 1) && !taken->contains(id.toInt())) {
            taken->insert(id.toInt());
            kept.append(id.toString());
        }
        start = comma + 1;
    }
    return kept;
}

bool read(const QString &text, Project *project, QString *error)
{
    Project result;
    QVector<QStringList> memberLines;
    Map block;
    QString failure;
    // The same few dozen keys repeat in every block: share one copy of each,
    // and look up once whether it holds a number.
    struct Key
    {
        QString text;
        bool numeric;
    };
    QHash<QStringRef, Key> keys;
    // Short values (numbers, colours, flags) repeat across blocks too: one
    // copy of each, which also makes the project quicker to free.
    QHash<QStringRef, QString> values;
    auto shared = [&values](const QStringRef &value) {
        if (value.size() > 16)
            return value.toString();
        auto it = values.constFind(value);
        if (it == values.constEnd())
            it = values.insert(value, value.toString());
        return *it;
    };
    const QString zero = QStringLiteral("0");

    QSet<int> taken; // elements that are members of a panel
    int lines = 0;

    keyvalue::scan(text, [&](const QStringRef &key, const QStringRef &value) {
        if (!failure.isEmpty())
            return;
        if (++lines > maxLines) {
            failure = QStringLiteral("The file holds more than %1 lines.").arg(maxLines);
            return;
        }
        if (key == QLatin1String("paneldata")) {
            if (result.panels.size() == maxPanels) {
                failure = QStringLiteral("The file holds more than %1 panels.").arg(maxPanels);
                return;
            }
            result.panels.append(panelFields(value.toString()));
        } else if (key == QLatin1String("panelitems")) {
            // A line beyond the last possible panel has no panel to join.
            if (memberLines.size() < maxPanels)
                memberLines.append(members(value, result.elements.size(), &taken));
        } else if (key == QLatin1String("item")) {
            const int index = result.elements.size();
            if (index == maxElements) {
                failure = QStringLiteral("The file holds more than %1 elements.").arg(maxElements);
                return;
            }
            if (value != QString::number(index)) {
                // A message shows a few characters of whatever stands there.
                const QString shown = value.size() > 12 ? value.left(12) + QStringLiteral("...") : value.toString();
                failure = QStringLiteral("Element %1 is numbered \"%2\".").arg(index).arg(shown);
                return;
            }
            const bool background = block.value("type") == QLatin1String("back");
            if (index == 0 && !background) {
                failure = QStringLiteral("The first element is not the background.");
                return;
            }
            if (index > 0 && background) {
                failure = QStringLiteral("Element %1 is a second background.").arg(index);
                return;
            }
            result.elements.append(block);
            block = Map();
        } else {
            auto known = keys.constFind(key);
            if (known == keys.constEnd()) {
                const QString text = key.toString();
                known = keys.insert(key, Key{text, numericKeys().contains(text)});
            }
            // Keys come sorted from the writer, so the end is the right place
            // in nearly every case; a repeated key still replaces the value.
            block.insert(block.constEnd(), known->text,
                         known->numeric && absurd(value) ? zero : shared(value));
        }
    });
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return false;
    }
    // Lines after the last "item" belong to no element and are dropped.
    if (result.elements.isEmpty()) {
        if (error)
            *error = QStringLiteral("The file holds no project.");
        return false;
    }

    result.panelitems = memberLines;
    check(&result);
    *project = result;
    return true;
}

bool readFile(const QString &path, Project *project, QString *error)
{
    QByteArray bytes;
    if (!keyvalue::readBytes(path, &bytes, error, maxFileSize))
        return false;
    return read(keyvalue::decode(bytes), project, error);
}

} // namespace projectfile
