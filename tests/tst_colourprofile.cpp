// Colour profiles: the 34-line file, the Save and Load buttons of the colour
// section, and what applying a profile changes (the element's map only).
#include "testenv.h"
#include "testfiles.h"
#include "scripteddialogs.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "files/profilefile.h"
#include "ui_mainwindow.h"

#include <QPushButton>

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
        QTest::newRow("CR LF and LF") << QByteArray("fill=#ff010203\r\nborder=#ff000000\n")
                                      << Lines{{"fill", "#ff010203"}, {"border", "#ff000000"}};
        QTest::newRow("second equals sign cuts the value")
            << QByteArray("fill=#ff010203=junk\n") << Lines{{"fill", "#ff010203"}};
        QTest::newRow("key taken as written") << QByteArray(" fill =x\n") << Lines{{" fill ", "x"}};
        QTest::newRow("empty and broken lines skipped")
            << QByteArray("\n\nno equals here\n=nokey\nfill=\n") << Lines{{"fill", ""}};
    }

    void parseText()
    {
        QFETCH(QByteArray, text);
        QFETCH(Lines, lines);
        QCOMPARE(profilefile::parse(QString::fromUtf8(text)), lines);
    }

    // Any key may be set but those that tie the element into the store;
    // absurd numbers are tamed.
    void applyLines()
    {
        Map element{{"type", "button"}, {"deck", "1"}, {"parent", "0"}, {"group", "0"}, {"stack", "3"},
                    {"fill", "#ff000000"}, {"border", "#ff111111"}};
        const Lines lines{{"fill", "#ffabcdef"},  {"posx", "40"},      {"type", "jog"},       {"deck", "2"},
                          {"parent", "7"},        {"group", "5"},      {"complex", "1"},      {"panel", "4"},
                          {"stack", "99"},        {"locked", "1"},     {"remove", "1"},       {"delete", "1"},
                          {"item", "3"},          {"useritem", "2"},   {"fillgrad", "1e999"}, {"newkey", "x"}};
        profilefile::apply(lines, &element);
        const Map expected{{"type", "button"}, {"deck", "1"}, {"parent", "0"}, {"group", "0"}, {"stack", "3"},
                           {"fill", "#ffabcdef"}, {"border", "#ff111111"}, {"posx", "40"}, {"fillgrad", "0"},
                           {"newkey", "x"}};
        QCOMPARE(element, expected);
    }

    // Saving from one element and loading onto another of the same type
    // gives both the same 34 values; nothing else changes at once.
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
        for (const QString &key : profilefile::keys())
            QCOMPARE(w.properties.at(3).value(key), w.properties.at(1).value(key));
        QVERIFY(w.properties.at(3).contains("selborderend"));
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
