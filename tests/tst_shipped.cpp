// The content shipped with the editor: every element of the sample project
// and of the element library holds every key its type's palette command
// gives, and the action catalogue names every action they use.
#include "testenv.h"

#include "app/mainwindow.h"
#include "files/customelementfile.h"
#include "files/projectfile.h"
#include "properties/actioneditor.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>

using Map = QMap<QString, QString>;

namespace {

struct Element
{
    QString where; // file and element, for messages
    Map map;
};

// Every element of every shipped file, and the panels' visibility conditions.
struct Shipped
{
    QList<Element> elements;
    QStringList conditions;
    QStringList files;
};

Shipped shipped()
{
    Shipped out;
    for (const QFileInfo &file : QDir(":/Resources").entryInfoList({"*.lfp"}, QDir::Files)) {
        projectfile::Project project;
        QString error;
        if (!projectfile::readFile(file.filePath(), &project, &error))
            qFatal("%s: %s", qPrintable(file.filePath()), qPrintable(error));
        out.files << file.filePath();
        for (int i = 0; i < project.elements.size(); ++i) {
            const Map &map = project.elements.at(i);
            out.elements.append({file.fileName() + " " + QString::number(i) + " " + map.value("itemname"), map});
        }
        for (const Map &panel : qAsConst(project.panels))
            out.conditions << panel.value("visibility");
    }
    for (const QFileInfo &file : QDir(":/Custom Elements").entryInfoList({"*.lfu"}, QDir::Files)) {
        QList<customelementfile::Block> blocks;
        QString error;
        if (!customelementfile::readFile(file.filePath(), &blocks, &error))
            qFatal("%s: %s", qPrintable(file.filePath()), qPrintable(error));
        out.files << file.filePath();
        for (int i = 0; i < blocks.size(); ++i)
            out.elements.append({file.fileName() + " " + QString::number(i), blocks.at(i).map});
    }
    return out;
}

// The maps the palette commands give, by type and deck ("1", "2", or "0" for
// the master elements); the background's as type "back".
QMap<QString, QMap<QString, Map>> paletteMaps()
{
    MainWindow w;
    QMap<QString, QMap<QString, Map>> maps;
    maps["back"][""] = w.properties.at(0);
    const QMetaObject *meta = w.metaObject();
    for (int m = meta->methodOffset(); m < meta->methodCount(); ++m) {
        const QByteArray name = meta->method(m).methodSignature();
        if (!name.startsWith("onnew") || !name.endsWith("action_triggered()") || name.contains("custom"))
            continue;
        const int before = w.properties.size();
        if (!meta->method(m).invoke(&w))
            qFatal("%s failed", name.constData());
        for (int i = before; i < w.properties.size(); ++i) {
            const Map &map = w.properties.at(i);
            maps[map.value("type")][map.value("deck")] = map;
        }
    }
    return maps;
}

// The action names one line of TNXScript uses. Steps are separated by "&",
// "?", ":" and parentheses; a step's first word is its action and the words
// after it are arguments, except that "deck" takes one argument (the deck)
// and "not" none before the action they apply to. Quoted texts, numbers,
// percentages and times are arguments.
QSet<QString> actionNames(const QString &script)
{
    static const QRegularExpression token("\"[^\"]*\"|'[^']*'|[&?:()]|[^\\s&?:()]+");
    static const QRegularExpression word("^[a-z_][a-z0-9_]*$");
    QSet<QString> names;
    bool expectAction = true;
    int skip = 0;
    for (auto it = token.globalMatch(script); it.hasNext();) {
        const QString t = it.next().captured();
        if (QString("&?:()").contains(t)) {
            expectAction = true;
            skip = 0;
        } else if (skip > 0) {
            --skip;
        } else if (expectAction && word.match(t).hasMatch()) {
            names.insert(t);
            expectAction = t == "deck" || t == "not";
            skip = t == "deck" ? 1 : 0;
        }
    }
    return names;
}

// The keys whose values are TNXScript lines. A jog keeps a picture path
// under "textaction".
const QStringList actionKeys{"click",           "rightclick",      "doubleclick",     "visibility",
                             "textaction",      "textgroupaction1", "textgroupaction2", "textgroupaction3",
                             "textgroupaction4"};

} // namespace

class TstShipped : public QObject
{
    Q_OBJECT

private slots:
    void filesAreFound()
    {
        const Shipped s = shipped();
        QVERIFY(s.files.contains(":/Resources/project_karaoke.lfp"));
        QVERIFY(s.files.size() > 20);
        QVERIFY(s.elements.size() > 60);
    }

    // Every element holds every key that its type's palette command writes;
    // a deck-2 child those of the palette's deck-2 child.
    void everyElementHoldsItsTemplateKeys()
    {
        const QMap<QString, QMap<QString, Map>> palette = paletteMaps();
        QVERIFY(palette.size() >= 24);
        QStringList missing;
        for (const Element &e : shipped().elements) {
            const QString type = e.map.value("type");
            const QMap<QString, Map> &decks = palette.value(type);
            QVERIFY2(!decks.isEmpty(), qPrintable(e.where + ": type " + type));
            const Map reference = decks.value(e.map.value("deck"), decks.value("1", decks.first()));
            for (const QString &key : reference.keys())
                if (!e.map.contains(key))
                    missing << e.where + ": " + key;
        }
        for (const QString &line : qAsConst(missing))
            qWarning("missing %s", qPrintable(line));
        QVERIFY2(missing.isEmpty(), qPrintable(QString::number(missing.size()) + " keys missing"));
    }

    // The action catalogue the action editor offers names every action that
    // a shipped element or panel uses.
    void catalogueNamesEveryShippedAction()
    {
        QSet<QString> catalogue;
        for (const QVector<QString> &row : readcatalogue(":/Resources/English.xml").rows)
            catalogue.insert(row.at(1));
        const Shipped s = shipped();
        QSet<QString> used;
        for (const QString &condition : s.conditions)
            used += actionNames(condition);
        for (const Element &e : s.elements)
            for (const QString &key : actionKeys)
                if (!(key == "textaction" && e.map.value("type") == "jog"))
                    used += actionNames(e.map.value(key));
        // Names from panels, from chained steps and after an argument are collected.
        for (const char *name : {"has_karaoke_next", "get_effect_name", "param_uppercase", "effect_slider_reset"})
            QVERIFY2(used.contains(name), name);
        QVERIFY(!used.contains("50"));
        QStringList missing = (used - catalogue).values();
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }
};

LUMAFORM_TEST_MAIN(TstShipped)
#include "tst_shipped.moc"
