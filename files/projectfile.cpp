#include "projectfile.h"

#include "keyvalue.h"

#include <QSet>
#include <QtMath>

namespace projectfile {

// Keys that close a block or start a panel line: a map holding one would
// break the file's structure, so the writer never writes them.
static bool structural(const QString &key)
{
    return key == QLatin1String("item") || key == QLatin1String("paneldata") || key == QLatin1String("panelitems");
}

QByteArray write(const QList<Map> &elements, const QList<Map> &panels, const QVector<QStringList> &panelitems)
{
    QByteArray out;
    out.reserve(elements.size() * 2048);
    for (int index = 0; index < elements.size(); ++index) {
        const Map &map = elements.at(index);
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            if (!structural(it.key()))
                keyvalue::appendLine(out, it.key(), it.value());
        }
        keyvalue::appendLine(out, QStringLiteral("item"), QString::number(index));
    }
    for (const Map &panel : panels) {
        keyvalue::appendLine(out, QStringLiteral("paneldata"),
                             panel.value("name") + ',' + panel.value("visibility") + ',' + panel.value("hidden"));
    }
    for (const QStringList &members : panelitems)
        keyvalue::appendLine(out, QStringLiteral("panelitems"), members.join(','));
    return out;
}

Map panelFields(const QString &value)
{
    const QStringList fields = value.split(',');
    Map panel;
    panel.insert("name", fields.first());
    panel.insert("visibility", fields.size() > 2 ? fields.mid(1, fields.size() - 2).join(',') : QString());
    panel.insert("hidden", fields.size() > 1 ? fields.last() : QString());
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

static bool absurd(const QString &value)
{
    // The result is checked even when the text is not a clean number: an
    // overflowing text still yields infinity.
    const double number = value.toDouble();
    return !qIsFinite(number) || qAbs(number) > numberLimit;
}

// True when text names an index in [low, high] as the program writes it.
static bool namesIndex(const QString &text, int low, int high)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n >= low && n <= high && text == QString::number(n);
}

static void resetIf(Map &map, const QString &key, bool valid, const QString &reset)
{
    auto it = map.find(key);
    if (it != map.end() && !it.value().isEmpty() && !valid)
        it.value() = reset;
}

static void check(Project *project)
{
    const int count = project->elements.size();
    const int panelCount = project->panels.size();
    for (int index = 0; index < count; ++index) {
        Map &map = project->elements[index];
        for (auto it = map.begin(); it != map.end(); ++it) {
            if (numericKeys().contains(it.key()) && absurd(it.value()))
                it.value() = QStringLiteral("0");
        }
        const QString parent = map.value("parent");
        resetIf(map, "parent", namesIndex(parent, 0, count - 1) && parent.toInt() != index, "0");
        const QString complex = map.value("complex");
        resetIf(map, "complex", namesIndex(complex, 0, count - 1) && complex.toInt() != index, QString());
        resetIf(map, "group", namesIndex(map.value("group"), 0, groupCount - 1), "0");
        resetIf(map, "panel", namesIndex(map.value("panel"), 0, panelCount), "0");
    }
    // A member list without its panel is dropped; members must be elements.
    project->panelitems.resize(panelCount);
    for (QStringList &members : project->panelitems) {
        QStringList kept;
        for (const QString &id : qAsConst(members)) {
            if (namesIndex(id, 1, count - 1))
                kept.append(id);
        }
        members = kept;
    }
}

bool read(const QString &text, Project *project, QString *error)
{
    Project result;
    QVector<QStringList> memberLines;
    Map block;
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };

    for (const keyvalue::Line &line : keyvalue::parse(text)) {
        const QString &key = line.first;
        const QString &value = line.second;
        if (key == QLatin1String("paneldata")) {
            result.panels.append(panelFields(value));
        } else if (key == QLatin1String("panelitems")) {
            memberLines.append(value.isEmpty() ? QStringList() : value.split(','));
        } else if (key == QLatin1String("item")) {
            const int index = result.elements.size();
            if (value != QString::number(index))
                return fail(QStringLiteral("Element %1 is numbered \"%2\".").arg(index).arg(value));
            const bool background = block.value("type") == QLatin1String("back");
            if (index == 0 && !background)
                return fail(QStringLiteral("The first element is not the background."));
            if (index > 0 && background)
                return fail(QStringLiteral("Element %1 is a second background.").arg(index));
            result.elements.append(block);
            block.clear();
        } else {
            block.insert(key, value);
        }
    }
    // Lines after the last "item" belong to no element and are dropped.
    if (result.elements.isEmpty())
        return fail(QStringLiteral("The file holds no project."));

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
