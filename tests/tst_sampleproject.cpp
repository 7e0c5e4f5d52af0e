// The sample project compiled into the resources: written as the editor
// writes projects, it opens without stand-ins and saves back byte for byte.
#include "testenv.h"
#include "testfiles.h"
#include "scripteddialogs.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "files/projectfile.h"

using Map = QMap<QString, QString>;

namespace {

const QString samplePath = ":/Resources/project_karaoke.lfp";

} // namespace

class TstSampleProject : public QObject
{
    Q_OBJECT

private slots:
    void fileIsInFormat()
    {
        const QByteArray bytes = readAll(samplePath);
        QVERIFY(!bytes.isEmpty());
        QVERIFY(bytes.endsWith("\r\n"));
        QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
        for (const char c : bytes)
            QVERIFY(uchar(c) < 0x80);

        projectfile::Project project;
        QString error;
        QVERIFY2(projectfile::readFile(samplePath, &project, &error), qPrintable(error));
        QCOMPARE(projectfile::write(project.elements, project.panels, project.panelitems), bytes);
        QVERIFY(bytes.startsWith("fill=#464646\r\nhasimage=0\r\nheight=1080\r\nimagename=\r\nimagepath=\r\n"
                                 "imagezoom=0\r\nitemname=Background \r\nposx=0\r\nposy=0\r\nselfill=#646464\r\n"
                                 "type=back\r\nwidth=1920\r\nitem=0\r\n"));
        QCOMPARE(project.panels.first(),
                 (Map{{"name", "Panel 1"}, {"visibility", "has_karaoke_next"}, {"hidden", "0"}}));
        QCOMPARE(project.panelitems.first(), QString("11,13,15,17,19,21,23,25").split(','));
    }

    // Opened in the editor, every element is built by its own constructor
    // and Save writes the very same bytes.
    void opensCleanly()
    {
        MainWindow w;
        ScriptedDialogs d;
        d.files << samplePath;
        w.on_actionOpen_triggered();
        QCOMPARE(w.projectfile, samplePath);
        QCOMPARE(w.properties.size(), 27);
        int pairs = 0;
        QSet<QString> types;
        for (int i = 1; i < w.properties.size(); ++i) {
            types.insert(w.properties.at(i).value("type"));
            QVERIFY2(!w.isplaceholder(i), qPrintable(w.properties.at(i).value("type")));
            QVERIFY(w.items.at(i)->isVisible());
            if (w.properties.at(i).value("deck") == "1") {
                QVERIFY(w.get_child(i) > i);
                ++pairs;
            }
        }
        QCOMPARE(pairs, 8);
        QCOMPARE(types, (QSet<QString>{"button", "roundbutton", "roundmeter", "video", "text", "knob", "fader",
                                       "meter"}));
        QCOMPARE(w.panels.size(), 2);

        const QString copy = testenv::home().path() + "/karaoke-again.lfp";
        d.files << copy;
        QVERIFY(w.on_actionSave_As_triggered());
        QCOMPARE(readAll(copy), readAll(samplePath));
    }
};

LUMAFORM_TEST_MAIN(TstSampleProject)
#include "tst_sampleproject.moc"
