// Colour profiles: the 34-line file, the Save and Load buttons of the colour
// section, and what applying a profile changes (the element's map only).
#include "testenv.h"
#include "testfiles.h"
#include "palettecommands.h"
#include "scripteddialogs.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "elements/registry.h"
#include "elements/templates.h"
#include "files/profilefile.h"
#include "files/projectfile.h"
#include "properties/panelvalues.h"
#include "ui_mainwindow.h"

#include <QPushButton>
#include <QStatusBar>

using Map = QMap<QString, QString>;
using Lines = QList<keyvalue::Line>;
Q_DECLARE_METATYPE(Lines)

namespace {

// Also records the start folder of each file dialog.
class FolderDialogs : public ScriptedDialogs
{
public:
    QStringList folders;
    QString getOpenFileName(QWidget *p, const QString &caption, const QString &dir, const QString &filter) override
    {
        folders << dir + "|" + filter;
        return ScriptedDialogs::getOpenFileName(p, caption, dir, filter);
    }
    QString getSaveFileName(QWidget *p, const QString &caption, const QString &dir, const QString &filter) override
    {
        folders << dir + "|" + filter;
        return ScriptedDialogs::getSaveFileName(p, caption, dir, filter);
    }
};

// A window with a 1000 pixel wide skin and two button pairs (1, 2) and (3, 4).
void withPairs(MainWindow &w)
{
    w.setskinsize(1000, w.backheight);
    w.onnewbuttonaction_triggered();
    w.onnewbuttonaction_triggered();
}

const QString savedText = "Lumaform|Color Profile saved";

// The element maps of a saved project.
QList<Map> savedElements(const QString &path)
{
    projectfile::Project project;
    QString error;
    if (!projectfile::readFile(path, &project, &error))
        qWarning("%s", qPrintable(error));
    return project.elements;
}

} // namespace

class TstColourProfile : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QDir(home() + "/profiles").removeRecursively();
        QDir().mkpath(home() + "/profiles");
    }

    // The 34 keys in their fixed order, a missing key written empty.
    void writeBytes()
    {
        Map element;
        const QStringList keys = profilefile::keys();
        QCOMPARE(keys.size(), 34);
        for (int i = 0; i < keys.size(); ++i)
            element.insert(keys.at(i), "v" + QString::number(i));
        element.remove("selborderend");
        element.insert("posx", "12"); // not part of a profile
        QByteArray expected;
        const QStringList order = {
            "fill",        "fillend",        "fillgrad",        "selfill",        "selfillend",        "selfillgrad",
            "overfill",    "overfillend",    "overfillgrad",    "overselfill",    "overselfillend",    "overselfillgrad",
            "faderfill",   "faderfillend",   "faderfillgrad",   "border",         "borderend",         "bordergrad",
            "selborder",   "selborderend",   "selbordergrad",   "overborder",     "overborderend",     "overbordergrad",
            "overselborder", "overselborderend", "overselbordergrad", "faderborder", "faderborderend",
            "faderbordergrad", "text", "seltext", "overtext", "overseltext"};
        QCOMPARE(keys, order);
        for (int i = 0; i < order.size(); ++i)
            expected += (order.at(i) + "=" + (order.at(i) == "selborderend" ? QString() : "v" + QString::number(i)) + "\r\n").toUtf8();
        QCOMPARE(profilefile::write(element), expected);
    }

    void parseText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<int>("unread");
        QTest::newRow("CR LF and LF") << QByteArray("fill=#ff010203\r\nborder=#ff000000\n")
                                      << Lines{{"fill", "#ff010203"}, {"border", "#ff000000"}} << 0;
        QTest::newRow("second equals sign cuts the value")
            << QByteArray("fill=#ff010203=junk\n") << Lines{{"fill", "#ff010203"}} << 0;
        QTest::newRow("key taken as written") << QByteArray(" fill =x\n") << Lines{{" fill ", "x"}} << 0;
        QTest::newRow("empty and broken lines skipped, the broken ones counted")
            << QByteArray("\n\r\n\xef\xbb\xbf\nno equals here\n=nokey\n \nfill=\n") << Lines{{"fill", ""}} << 3;
    }

    void parseText()
    {
        QFETCH(QByteArray, text);
        QFETCH(Lines, lines);
        QFETCH(int, unread);
        int counted = -1;
        QCOMPARE(profilefile::parse(QString::fromUtf8(text), &counted), lines);
        QCOMPARE(counted, unread);
    }

    // A profile sets the colours and gradient codes of its own keys, and
    // nothing else: each line either set or counted with its reason.
    void applyLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("outcome"); // "set", "other", "empty" or "value"
        QTest::newRow("colour as the editor writes it") << "fill=#ff102030" << "set";
        QTest::newRow("colour name") << "overseltext=red" << "set";
        QTest::newRow("short colour") << "faderborderend=#123" << "set";
        QTest::newRow("no gradient") << "bordergrad=0" << "set";
        QTest::newRow("radial gradient") << "overselfillgrad=3" << "set";
        QTest::newRow("place") << "posx=40" << "other";
        QTest::newRow("size") << "width=1e999" << "other";
        QTest::newRow("type") << "type=button" << "other";
        QTest::newRow("name") << "itemname=Play" << "other";
        QTest::newRow("action") << "click=play_pause" << "other";
        QTest::newRow("store tie") << "parent=7" << "other";
        QTest::newRow("icon colour, no part of a profile") << "iconcolor=#ff000000" << "other";
        QTest::newRow("text group colour, no part of a profile") << "textgroupcolor1=#ff000000" << "other";
        QTest::newRow("key with spaces") << " fill =#ff102030" << "other";
        QTest::newRow("empty colour") << "faderfill=" << "empty";
        QTest::newRow("empty gradient") << "faderfillgrad=" << "empty";
        QTest::newRow("junk colour") << "fill=not a colour" << "value";
        QTest::newRow("colour cut short") << "selfill=#ff3eab3" << "value";
        QTest::newRow("blank colour") << "text= " << "value";
        QTest::newRow("gradient beyond radial") << "fillgrad=4" << "value";
        QTest::newRow("radial border, which no combo box offers") << "selbordergrad=3" << "value";
        QTest::newRow("gradient with a leading zero") << "fillgrad=01" << "value";
        QTest::newRow("negative gradient") << "bordergrad=-1" << "value";
        QTest::newRow("fractional gradient") << "fillgrad=2.5" << "value";
        QTest::newRow("gradient not finite") << "fillgrad=nan" << "value";
        QTest::newRow("gradient with a carriage return") << "fillgrad=1\r\r" << "value";
        QTest::newRow("gradient with a space") << "fillgrad= 2" << "value";
        QTest::newRow("gradient as a colour") << "fillgrad=#ff000000" << "value";
        QTest::newRow("colour as a gradient code") << "fill=1" << "value";
    }

    void applyLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, outcome);
        const Map before = registry::builtin(registry::Type::Knob, templates::Side::Left);
        Map element = before;
        const Lines lines = profilefile::parse(line);
        QCOMPARE(lines.size(), 1);
        const profilefile::Applied applied = profilefile::apply(lines, &element);
        Map expected = before;
        if (outcome == "set")
            expected.insert(lines.first().first, lines.first().second);
        QCOMPARE(element, expected);
        QCOMPARE(QVector<int>({applied.set, applied.otherKeys, applied.empty, applied.notValues}),
                 QVector<int>({outcome == "set", outcome == "other", outcome == "empty", outcome == "value"}));
    }

    // What the status bar says: how many values were set, how many lines
    // skipped and why.
    void summary_data()
    {
        QTest::addColumn<QVector<int>>("counts"); // set, other keys, empty, not values
        QTest::addColumn<QString>("told");
        QTest::newRow("all set") << QVector<int>{34, 0, 0, 0} << "Colour profile: 34 values set.";
        QTest::newRow("one of each")
            << QVector<int>{1, 1, 1, 1}
            << "Colour profile: 1 value set; 1 empty value left as it was; 2 lines skipped, as a profile sets only "
               "colours and gradient codes (1 other key, 1 value that is no colour or gradient code).";
        QTest::newRow("nothing set")
            << QVector<int>{0, 5, 0, 2}
            << "Colour profile: no value set; 7 lines skipped, as a profile sets only colours and gradient codes "
               "(5 other keys, 2 values that are no colour or gradient code).";
        QTest::newRow("empty file") << QVector<int>{0, 0, 0, 0} << "Colour profile: no value set.";
        QTest::newRow("empty values only")
            << QVector<int>{22, 0, 12, 0} << "Colour profile: 22 values set; 12 empty values left as they were.";
    }

    void summary()
    {
        QFETCH(QVector<int>, counts);
        QFETCH(QString, told);
        profilefile::Applied applied;
        applied.set = counts.at(0);
        applied.otherKeys = counts.at(1);
        applied.empty = counts.at(2);
        applied.notValues = counts.at(3);
        QCOMPARE(profilefile::summary(applied), told);
    }

    // Files that are no sound profile, applied through the Load button to a
    // knob and to a fader: the element keeps its place, size, name, action,
    // type and every other key; only colours and gradient codes that read as
    // such change, the project file saved afterwards holds nothing else, and
    // the status bar says what was skipped.
    void otherFilesSetColoursOnly_data()
    {
        QTest::addColumn<registry::Type>("target");
        QTest::addColumn<QByteArray>("profile"); // empty: the button's own profile, saved by the editor
        QTest::addColumn<QString>("told");
        const QString because = " lines skipped, as a profile sets only colours and gradient codes (";
        const QByteArray damaged = crlf("fill=#ff102030\nfillend=#ff10203\nfillgrad=7\nselfill=\n"
                                        "overselborder=#ff405060=#ff000000\nbordergrad=2\nposx=-40\n"
                                        "width=1e999\ntype=button\nitemname=\xef\xbf\xbd\xff\nfaderfill=#zz\n"
                                        "version=2\ntext=#ffc0c0");
        const QByteArray binary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01=\xff\xd8\nposx=\x01\x02\x03\n"
                                "\xff\xfe\xfd\xfc\nheight=\x80\x81\nfill=\x80\x81\n",
                                55);
        for (const registry::Type target : {registry::Type::Knob, registry::Type::Fader}) {
            const QByteArray type = registry::record(target).name.toLatin1();
            QTest::addRow("%s, custom element file renamed", type.constData())
                << target << readAll(":/Custom Elements/deck_play.lfu")
                << "Colour profile: 44 values set; 76" + because + "76 other keys).";
            QTest::addRow("%s, damaged profile", type.constData())
                << target << damaged
                << "Colour profile: 4 values set; 1 empty value left as it was; 8" + because
                       + "5 other keys, 3 values that are no colour or gradient code).";
            QTest::addRow("%s, binary junk", type.constData())
                << target << binary
                << "Colour profile: no value set; 7" + because
                       + "6 other keys, 1 value that is no colour or gradient code).";
            QTest::addRow("%s, empty values", type.constData())
                << target << profilefile::write(Map())
                << "Colour profile: no value set; 34 empty values left as they were.";
            QTest::addRow("%s, a button's own profile", type.constData())
                << target << QByteArray() << "Colour profile: 22 values set; 12 empty values left as they were.";
        }
    }

    void otherFilesSetColoursOnly()
    {
        QFETCH(registry::Type, target);
        QFETCH(QByteArray, profile);
        QFETCH(QString, told);
        MainWindow w;
        ScriptedDialogs d;
        withPairs(w); // buttons 1 to 4
        const int t = w.properties.size();
        QVERIFY(pressPalette(w, target));
        QCOMPARE(w.properties.at(t).value("type"), QString(registry::record(target).name));
        const QString project = home() + "/profiles/project.lfp";
        d.files << project;
        QVERIFY(w.on_actionSave_As_triggered());
        const QList<Map> before = savedElements(project);
        const QPointF place = w.items.at(t)->scenePos();

        const QString path = home() + "/profiles/other.clr";
        if (profile.isEmpty()) {
            w.items.at(1)->setSelected(true);
            d.files << path;
            w.ui->saveprofile->click();
            w.items.at(1)->setSelected(false);
        } else {
            writeAll(path, profile);
        }
        w.items.at(t)->setSelected(true);
        d.files << path;
        w.ui->loadprofile->click();
        QCOMPARE(w.statusBar()->currentMessage(), told);

        w.ui->actionSave->trigger();
        const QList<Map> after = savedElements(project);
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < after.size(); ++i) {
            if (i == t)
                continue;
            QCOMPARE(after.at(i), before.at(i));
        }
        // The element: every key but a profile's as before, and each profile
        // key as before or holding a colour or gradient code; a colour it had
        // is never emptied.
        const QStringList &profileKeys = profilefile::keys();
        for (const QString &key : before.at(t).keys())
            QVERIFY2(after.at(t).contains(key), qPrintable(key));
        for (const QString &key : after.at(t).keys()) {
            const QString now = after.at(t).value(key);
            if (before.at(t).contains(key) && now == before.at(t).value(key))
                continue;
            QVERIFY2(profileKeys.contains(key), qPrintable(key + "=" + now));
            if (key.endsWith("grad"))
                QVERIFY2(QStringList({"0", "1", "2", "3"}).mid(0, key.endsWith("bordergrad") ? 3 : 4).contains(now),
                         qPrintable(key + "=" + now));
            else
                QVERIFY2(QColor(now).isValid(), qPrintable(key + "=" + now));
        }
        // The canvas shows it where it was; a fader's cap keeps its colours.
        QCOMPARE(w.items.at(t)->scenePos(), place);
        for (const char *key : {"faderfill", "faderfillend", "faderborder", "faderborderend"}) {
            QCOMPARE(after.at(t).value(key), before.at(t).value(key));
            QCOMPARE(w.items.at(t)->*panelvalues::colourCopy(key), QColor(before.at(t).value(key)));
        }
    }

    // Saving from one element and loading onto another of the same type
    // gives both the same 34 values; nothing else changes.
    void saveThenApply()
    {
        MainWindow w;
        FolderDialogs d;
        withPairs(w);
        w.items.at(1)->setSelected(true);
        Map &source = w.properties[1];
        source.insert("fill", "#ff102030");
        source.insert("selborder", "#ff405060");
        source.insert("overselfillgrad", "3");
        source.insert("overseltext", "#ff708090");
        source.remove("selborderend");
        const QString path = home() + "/profiles/blue.clr";
        // Saving over a profile replaces the whole file.
        writeAll(path, QByteArray(4096, 'x'));
        d.files << path;
        w.ui->saveprofile->click();
        QCOMPARE(d.asked, (QStringList{"Save your Element Color Profile", savedText}));
        QCOMPARE(d.folders.last(), w.profilespath + "/button|Color Profile (*.clr)");
        QCOMPARE(readAll(path), profilefile::write(w.properties.at(1)));
        QVERIFY(readAll(path).contains("\r\nselborderend=\r\n"));

        w.items.at(1)->setSelected(false);
        w.items.at(3)->setSelected(true);
        const Map target = w.properties.at(3);
        const Map child = w.properties.at(4);
        d.asked.clear();
        d.files << path;
        w.ui->loadprofile->click();
        QCOMPARE(d.asked, QStringList{"Select a Color Profile"});
        QCOMPARE(d.folders.last(), w.profilespath + "/button|Color Profile (*.clr)");
        QCOMPARE(w.currentitem, 3);
        // The same values, but where the saved element had none: an empty
        // line leaves the target's own colour.
        Map expected = w.properties.at(1);
        expected.insert("selborderend", target.value("selborderend"));
        QVERIFY(!target.value("selborderend").isEmpty());
        QCOMPARE(profilefile::write(w.properties.at(3)), profilefile::write(expected));
        QCOMPARE(w.statusBar()->currentMessage(),
                 QString("Colour profile: 22 values set; 12 empty values left as they were."));
        for (const QString &key : target.keys()) {
            if (!profilefile::keys().contains(key))
                QCOMPARE(w.properties.at(3).value(key), target.value(key));
        }
        // The item shows the new colours and gradients at once, as it will
        // after Open, and showing it again keeps them; the deck-2 child keeps
        // its own.
        for (int shown = 0; shown < 2; ++shown) {
            QCOMPARE(w.items.at(3)->fill, QColor("#ff102030"));
            QCOMPARE(w.items.at(3)->overselfillgrad, 3);
            QCOMPARE(w.properties.at(4), child);
            w.showtext("3", 0, 0, 70, 35);
        }
    }

    // Nothing selected: the background is the element, and its type folder
    // the start folder.
    void backgroundWhenNothingSelected()
    {
        MainWindow w;
        FolderDialogs d;
        withPairs(w);
        const QString path = home() + "/profiles/back.clr";
        writeAll(path, "fill=#ff123456\r\n");
        d.files << path;
        // The panel is disabled then, so the slot is called directly.
        w.on_loadprofile_clicked();
        QVERIFY(!d.folders.isEmpty());
        QCOMPARE(w.currentitem, 0);
        QCOMPARE(d.folders.last(), w.profilespath + "/back|Color Profile (*.clr)");
        QCOMPARE(w.properties.at(0).value("fill"), QString("#ff123456"));
    }

    void failures()
    {
        MainWindow w;
        FolderDialogs d;
        withPairs(w);
        w.items.at(1)->setSelected(true);
        const QList<Map> before = w.properties;

        // Cancelled dialogs: nothing written, nothing changed, nothing said.
        w.ui->saveprofile->click();
        w.ui->loadprofile->click();
        QCOMPARE(d.asked, (QStringList{"Save your Element Color Profile", "Select a Color Profile"}));
        QCOMPARE(w.properties, before);

        // A profile that cannot be written is reported and never confirmed.
        d.asked.clear();
        d.files << home() + "/profiles/no folder/x.clr";
        w.ui->saveprofile->click();
        QCOMPARE(d.asked.size(), 2);
        QVERIFY(d.asked.last().startsWith("Lumaform|The colour profile could not be saved"));

        // One that cannot be read is reported and changes nothing.
        for (const QString &path : {home() + "/profiles/none.clr", home() + "/profiles"}) {
            d.asked.clear();
            d.files << path;
            w.ui->loadprofile->click();
            QCOMPARE(d.asked.size(), 2);
            QVERIFY(d.asked.last().startsWith("Lumaform|The colour profile"));
            QCOMPARE(w.properties, before);
        }

        // An index outside the store is ignored.
        const QString good = home() + "/profiles/good.clr";
        writeAll(good, "fill=#ff000001\r\n");
        w.defaultcolors(good, -1);
        w.defaultcolors(good, w.properties.size());
        QCOMPARE(w.properties, before);
    }

    // The type folder is a start folder only; a type that is no plain name
    // never leads the dialog outside the profiles folder.
    void hostileTypeFolder()
    {
        MainWindow w;
        FolderDialogs d;
        withPairs(w);
        w.items.at(1)->setSelected(true);
        w.properties[1].insert("type", "../../etc");
        w.ui->saveprofile->click();
        QVERIFY(!d.folders.isEmpty());
        QCOMPARE(d.folders.last(), w.profilespath + "|Color Profile (*.clr)");
    }
};

LUMAFORM_TEST_MAIN(TstColourProfile)
#include "tst_colourprofile.moc"
