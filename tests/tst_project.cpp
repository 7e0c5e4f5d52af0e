// Save, Save As, New and Open in the running window: what reaches the disk,
// what the user is asked, and that no failure costs the current project.
#include "testenv.h"
#include "testfiles.h"
#include "scripteddialogs.h"
#include "windowstate.h"

#include "app/mainwindow.h"
#include "app/workfolders.h"
#include "canvas/basicshapesitem.h"
#include "elements/skinsize.h"
#include "files/projectfile.h"
#include "model/placement.h"
#include "ui_mainwindow.h"

#include <QCheckBox>
#include <QGraphicsView>
#include <QLineEdit>
#include <QStatusBar>
#include <QTreeWidget>

using Map = QMap<QString, QString>;
// Declared so that whatCountsAsEmpty_data() can have a column of element lists.
Q_DECLARE_METATYPE(QList<Map>)

namespace {

// A project that holds a locked group element (4) with a member (3), an
// unknown type (5), a deleted element (6), a hidden deck-2 child (2) and
// panels, one deleted and one whose condition holds commas. Written as the editor
// writes it, so saving it again must give the same bytes.
const QByteArray groupProject = crlf(
    "fill=#464646\nheight=720\nitemname=Background \nposx=0\nposy=0\nselfill=#646464\ntype=back\nwidth=1280\nitem=0\n"
    "deck=1\ngroup=0\nheight=40\nitemname=Play\nlocked=0\npanel=1\nparent=0\nposx=10\nposy=20\nstack=1\ntextsize=14\ntype=button\nwidth=80\nitem=1\n"
    "deck=2\ndelete=1\ngroup=0\nheight=40\nitemname=Button 2\nlocked=1\nparent=1\nposx=1190\nposy=20\nstack=1\ntextsize=14\ntype=button\nwidth=80\nitem=2\n"
    "complex=4\ndeck=0\nheight=30\nitemname=Knob 3\nparent=0\nposx=5\nposy=5\nstack=2\ntype=knob\nwidth=30\nitem=3\n"
    "border=#ffffffff\nborderwd=1\nfill=#00000000\nheight=50\nlocked=1\nposx=5\nposy=5\nstack=3\ntextfont=Arial\ntype=complex\nwidth=200\nitem=4\n"
    "colour=plasma\ndeck=0\nheight=9\nposx=1\nposy=1\nstack=4\ntype=hologram\nwidth=9\nitem=5\n"
    "deck=0\nheight=10\nitemname=Rectangle 6\nparent=0\nposx=0\nposy=0\nremove=1\nstack=5\ntype=square\nwidth=10\nitem=6\n"
    "paneldata=Transport,deck 1 play ? true, false : false,0\n"
    "paneldata=Old,true,1\n"
    "panelitems=1,3,5\n"
    "panelitems=\n");

// A group element (3) whose members are a knob (1) and an element of a type
// this editor does not know (2).
const QByteArray unknownMemberProject = crlf(
    "fill=#464646\nheight=720\nitemname=Background \nposx=0\nposy=0\nselfill=#646464\ntype=back\nwidth=1280\nitem=0\n"
    "complex=3\ndeck=0\nheight=30\nitemname=Volume\nparent=0\nposx=5\nposy=5\nstack=1\ntype=knob\nwidth=30\nitem=1\n"
    "colour=plasma\ncomplex=3\ndeck=0\nheight=9\nposx=40\nposy=1\nstack=2\ntype=hologram\nwidth=9\nitem=2\n"
    "border=#ffffffff\nborderwd=1\nfill=#00000000\nheight=50\nposx=5\nposy=1\nstack=3\ntextfont=Arial\ntype=complex\nwidth=200\nitem=3\n");

// Gives the window a small project of its own.
void fill(MainWindow &w)
{
    // The store then holds the background, a deck-1 button (1) and a button whose parent is 1 (2),
    // and panel 0 holds element 1. Tests that count tree rows afterwards expect three of them and
    // one panel row.
    w.addplaceholder({{"type", "button"}, {"deck", "1"}, {"parent", "0"}, {"itemname", "Cue"}});
    w.addplaceholder({{"type", "button"}, {"deck", "2"}, {"parent", "1"}});
    w.addpanel("Mine", "true", "0");
    w.additemtopanel("0", "1");
}

// Compared as a whole with entries of ScriptedDialogs::asked, where a bar separates the two parts
// of a message box. A change to the wording in the window has to be made here too, letter for
// letter.
const QString savedText = "Lumaform|Project has been saved succesfully.";

} // namespace

// Most tests build a MainWindow and a ScriptedDialogs, which stands in for the user: files holds
// the answers to file dialogs, execs those to other dialogs, both used in the order queued, and
// asked records what was shown. Saved bytes are compared with projectfile::write() of the window's
// properties, panels and panelitems, or with the file opened before. Where a command must change
// nothing, a windowState() taken before it is compared with one taken after.
class TstProject : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init() before each test function and before each row of its table. Files that
    // tests write straight into home() stay, which is why some tests remove their target before
    // they start.
    void init()
    {
        QDir(home() + "/Documents").removeRecursively();
    }

    void saveAsWritesTheStoreAndTakesTheName()
    {
        MainWindow w;
        ScriptedDialogs d;
        fill(w);
        // The path is queued without a suffix, and the file is expected at named.lfp: Save As adds
        // the project suffix itself.
        d.files << home() + "/named";
        QVERIFY(w.on_actionSave_As_triggered());
        const QString path = home() + "/named.lfp";
        QCOMPARE(readAll(path), projectfile::write(w.properties, w.panels, w.panelitems));
        QCOMPARE(d.asked, (QStringList{"Save your Skin Project", savedText}));
        QCOMPARE(w.projectfile, path);
        QCOMPARE(w.windowTitle(), "Lumaform - " + path);
        QVERIFY(w.ui->actionSave->isEnabled());

        // Save writes the same bytes again and changes nothing else.
        QFile::remove(path);
        // The file was removed and the record cleared, so what follows can only come from the
        // second save. No path is queued either: Save must go to the known file and show nothing
        // but the success message.
        d.asked.clear();
        w.ui->actionSave->trigger();
        QCOMPARE(readAll(path), projectfile::write(w.properties, w.panels, w.panelitems));
        QCOMPARE(d.asked, QStringList{savedText});
        QCOMPARE(w.projectfile, path);
    }

    // "*.*" matches just names with a dot outside Windows, so it is turned into "*". The default
    // suffix comes from the first pattern that names one: "Images (*.png *.*)" gives png, while a
    // filter of "*.*" alone gives none.
    void fileDialogFiltersReadAsOnWindows_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("project") << "MyProject (*.lfp)" << "MyProject (*.lfp)" << "lfp";
        QTest::newRow("every file") << "All (*.*)" << "All (*)" << "";
        QTest::newRow("among others") << "Images (*.png *.*);;All (*.*)" << "Images (*.png *);;All (*)" << "png";
        QTest::newRow("no pattern") << "" << "" << "";
    }
    void fileDialogFiltersReadAsOnWindows()
    {
        QFETCH(QString, filter);
        // QTEST compares with the column of that name in the current row, so "shown" and "suffix"
        // need no QFETCH.
        QTEST(dialogs::platformFilter(filter), "shown");
        QTEST(dialogs::defaultSuffix(filter), "suffix");
    }

    void saveAsCancelledChangesNothing()
    {
        MainWindow w;
        // No path is queued, so the file dialog is shown but gives nothing back, which counts as
        // cancelling. The slot reports that by returning false.
        ScriptedDialogs d;
        const WindowState before = windowState(w);
        QVERIFY(!w.on_actionSave_As_triggered());
        compareWindowState(windowState(w), before);
        QCOMPARE(d.asked, QStringList{"Save your Skin Project"});
    }

    void saveWithoutAFileDoesNothing()
    {
        MainWindow w;
        ScriptedDialogs d;
        // The slot is called directly because triggering a disabled action does nothing. The check
        // for a missing file must therefore sit in the slot itself.
        w.on_actionSave_triggered();
        QVERIFY(d.asked.isEmpty());
    }

    void failedSaveAsWarnsAndKeepsTheState_data()
    {
        QTest::addColumn<QString>("path");
        // The three rows fail in different places: the folder does not exist, the target is itself
        // a folder, and the parent of the target is a plain file.
        QTest::newRow("missing folder") << home() + "/no such folder/p.lfp";
        QTest::newRow("folder in the way") << home() + "/taken.lfp";
        QTest::newRow("file as folder") << home() + "/plain.txt/p.lfp";
    }
    void failedSaveAsWarnsAndKeepsTheState()
    {
        QFETCH(QString, path);
        // Both obstacles are made for every row, since creating them again does no harm.
        QDir(home()).mkpath("taken.lfp");
        writeAll(home() + "/plain.txt", "x");
        MainWindow w;
        ScriptedDialogs d;
        fill(w);
        // Taken after fill(), so the comparison also covers the elements, the panel and the name
        // the window had before the failed save.
        const WindowState before = windowState(w);
        d.files << path;
        QVERIFY(!w.on_actionSave_As_triggered());
        compareWindowState(windowState(w), before);
        // The file dialog comes first and the warning second. The warning must name the path and
        // go on with a reason on a new line.
        QCOMPARE(d.asked.size(), 2);
        QVERIFY2(d.asked.at(1).startsWith("Lumaform|The project could not be saved to \"" + path + "\":\n"),
                 qPrintable(d.asked.at(1)));
        QVERIFY(!d.asked.contains(savedText));
    }

    void failedSaveWarnsWithoutSuccess()
    {
        QDir(home()).mkpath("gone");
        MainWindow w;
        ScriptedDialogs d;
        // The first save has to succeed so that the window knows a file. Removing its folder
        // afterwards makes the plain Save fail, a path on which no file dialog is shown.
        d.files << home() + "/gone/p.lfp";
        QVERIFY(w.on_actionSave_As_triggered());
        QVERIFY(QDir(home() + "/gone").removeRecursively());
        d.asked.clear();
        w.on_actionSave_triggered();
        QCOMPARE(d.asked.size(), 1);
        QVERIFY(d.asked.first().startsWith("Lumaform|The project could not be saved to \"" + home() + "/gone/p.lfp\""));
    }

    // The project goes through two full rounds: Open, Save As to first.lfp, New, Open of that
    // file, Save As to second.lfp. Both files must equal the original, so neither reading nor
    // writing may reorder keys, drop unknown ones or fill in defaults for this project.
    void saveOpenSaveGivesTheSameBytes()
    {
        const QString original = home() + "/group.lfp";
        writeAll(original, groupProject);
        MainWindow w;
        ScriptedDialogs d;
        d.files << original;
        w.on_actionOpen_triggered();
        QCOMPARE(w.projectfile, original);

        const QList<Map> loaded = w.properties;
        d.files << home() + "/first.lfp";
        QVERIFY(w.on_actionSave_As_triggered());
        QCOMPARE(readAll(home() + "/first.lfp"), groupProject);

        // New asks about the current project before it clears it, and No lets it go on without
        // saving. After it just the background is left, so the Open that follows asks nothing and
        // needs no further answer.
        d.execs << [](QDialog *) { return int(QMessageBox::No); };
        w.on_actionNew_triggered();
        QCOMPARE(w.properties.size(), 1);
        // Paths are used in the order they were queued: the first goes to Open, the second to the
        // Save As after it.
        d.files << home() + "/first.lfp" << home() + "/second.lfp";
        w.on_actionOpen_triggered();
        QCOMPARE(w.properties, loaded);
        QVERIFY(w.on_actionSave_As_triggered());
        QCOMPARE(readAll(home() + "/second.lfp"), groupProject);
    }

    // The edits touch elements next to one of an unknown type, whose map is kept as read. After
    // any of them, what Save writes must read back into a store that gives the same bytes.
    void saveOpenSaveAfterAnEditGivesTheSameBytes_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("row renamed to nothing") << "rename";
        QTest::newRow("row renamed to spaces, refused") << "spaces";
        QTest::newRow("unknown type's group dissolved") << "ungroup";
        QTest::newRow("unknown type's group deleted") << "delete group";
    }
    void saveOpenSaveAfterAnEditGivesTheSameBytes()
    {
        QFETCH(QString, edit);
        const QString original = home() + "/unknown.lfp", first = home() + "/first.lfp", second = home() + "/second.lfp";
        writeAll(original, unknownMemberProject);
        MainWindow w;
        ScriptedDialogs d;
        // The name is edited with real key events. Without an active window there is no focus
        // widget, and the row's editor could not be found below.
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        d.files << original;
        w.ui->actionOpen->trigger();
        // A check of the starting point: element 3 is the group and 1 and 2 are its members, the
        // unknown type included. The edits below use these indexes.
        QCOMPARE(w.properties.value(3).value("type"), QString("complex"));
        QCOMPARE(w.get_complex_items(3), (QList<int>{1, 2}));

        if (edit == "spaces") {
            // Spaces typed as a name are refused: the row keeps its name.
            QTreeWidgetItem *row = w.finditem("1");
            w.itemtree->editItem(row, 0);
            auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            QVERIFY(editor);
            // Selecting everything first makes the three spaces replace the old name instead of
            // being added to it.
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, "   ");
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents(); // the view takes the edit in a queued call
            QCOMPARE(row->text(0), QString("Volume"));
            QCOMPARE(w.properties.at(1).value("itemname"), QString("Volume"));
            QCOMPARE(w.statusBar()->currentMessage(),
                     QString("A name of only spaces or invisible characters names nothing: Volume keeps its name."));
        } else if (edit == "rename") {
            // Edited away with the keyboard, as a user renames a row: the
            // row takes the name a new element of its kind gets, which is
            // also what Open shows for an element without a name.
            QTreeWidgetItem *row = w.finditem("1");
            w.itemtree->editItem(row, 0);
            auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            QVERIFY(editor);
            QCOMPARE(editor->text(), QString("Volume"));
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(editor, Qt::Key_Delete);
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents(); // the view takes the edit in a queued call
            // The made-up name is the kind and the index, Knob 1, and it must reach both the row
            // and the store, or the next Save would write something other than what is shown.
            QCOMPARE(row->text(0), QString("Knob 1"));
            QCOMPARE(w.properties.at(1).value("itemname"), QString("Knob 1"));
        } else {
            // The group alone is selected before either edit. The Group command then dissolves it,
            // as it would group a selection of loose elements.
            w.unselectall();
            w.items.at(3)->setSelected(true);
            if (edit == "ungroup")
                w.on_actionGroupItems_triggered();
            else
                w.deleteitem("3");
            // Every member lets go of the group, the one kept as read too.
            QVERIFY(w.get_complex_items(3).isEmpty());
        }

        // second.lfp is compared with first.lfp and not with the original, because the edit has
        // already changed the project by the first save.
        d.files << first;
        QVERIFY(w.on_actionSave_As_triggered());
        d.execs << [](QDialog *) { return int(QMessageBox::No); };
        w.ui->actionNew->trigger();
        QCOMPARE(w.properties.size(), 1);
        d.files << first << second;
        w.ui->actionOpen->trigger();
        QVERIFY(w.on_actionSave_As_triggered());
        QCOMPARE(readAll(second), readAll(first));
    }

    void everySaveWritesTheStoreAsItIsNow()
    {
        // Save keeps what it wrote of each element; what it writes after
        // edits, a New or an Open is still exactly the store's bytes.
        MainWindow w;
        ScriptedDialogs d;
        w.onnewbuttonaction_triggered();
        w.onnewknobaction_triggered();
        const QString path = home() + "/kept.lfp";
        // A failed check inside the lambda returns from the lambda and not from the test, though
        // QtTest still counts the test as failed.
        auto saved = [&] {
            QVERIFY(w.saveproject(path));
            QCOMPARE(readAll(path), projectfile::write(w.properties, w.panels, w.panelitems));
        };
        saved();
        // The edits reach the store in different ways: through a window method here, by writing
        // straight into properties two lines further down, and through menu slots after that. Save
        // must notice them all, so bytes kept from an earlier save may be reused only while the
        // element's map is unchanged.
        w.updatedata(1, 40, 50, 90, 45);
        w.items.at(3)->setSelected(true);
        w.properties[3].insert("angle", "200");
        saved();
        w.onnewfaderaction_triggered();
        w.on_action_deleteelement_triggered();
        saved();
        const QByteArray before = readAll(path);
        d.execs << [](QDialog *) { return int(QMessageBox::No); };
        w.on_actionNew_triggered();
        saved();
        // New leaves a store with fewer elements at the same indexes. The file must differ from
        // the one before, which shows that nothing kept for the old index 0 and up was written
        // again.
        QVERIFY(readAll(path) != before);
        writeAll(home() + "/other.lfp", groupProject);
        d.files << home() + "/other.lfp";
        w.on_actionOpen_triggered();
        saved();
        QCOMPARE(readAll(path), groupProject);
    }

    // The skin panel's picture boxes and file name show the opened
    // project's, as the canvas draws its background, whatever the project
    // before left them at.
    void skinPanelShowsTheOpenedPicture_data()
    {
        QTest::addColumn<QByteArray>("before"); // the lines of the project opened first
        QTest::addColumn<QByteArray>("lines");  // the lines of the project then opened
        QTest::addColumn<QString>("file");      // the name the panel shows
        // These two sets of lines are opposites. Each row opens one project and then another with
        // a different picture state, so a panel that was not updated by the second Open would
        // still show the first one's values.
        const QByteArray shown = "hasimage=1\nimagename=back.png\nimagepath=/pics/back.png\nimagezoom=1\n";
        const QByteArray hidden = "hasimage=0\nimagename=\nimagepath=\nimagezoom=0\n";
        QTest::newRow("shown and zoomed") << hidden << shown << "back.png";
        QTest::newRow("shown, not zoomed") << hidden << QByteArray(shown).replace("imagezoom=1", "imagezoom=0")
                                           << "back.png";
        QTest::newRow("hidden") << shown << hidden << "File ...";
        QTest::newRow("no picture lines") << shown << QByteArray() << "File ...";
    }
    void skinPanelShowsTheOpenedPicture()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, lines);
        QFETCH(QString, file);
        auto project = [](const QByteArray &picture) {
            return "height=720\n" + picture + "itemname=Background \ntype=back\nwidth=1280\nitem=0\n";
        };
        writeAll(home() + "/before.lfp", project(before));
        writeAll(home() + "/after.lfp", project(lines));
        MainWindow w;
        ScriptedDialogs d;
        d.files << home() + "/before.lfp";
        w.on_actionOpen_triggered();
        // No answer is queued for a question box, because a project with just a background counts
        // as empty and Open replaces it without asking.
        d.files << home() + "/after.lfp";
        w.on_actionOpen_triggered();
        QCOMPARE(w.projectfile, home() + "/after.lfp");
        const BasicShapesItem *back = w.items.at(0);
        // Checked in two steps: the panel against the background item on the canvas, then the item
        // against the lines of the file. With no picture lines both flags must be off.
        QCOMPARE(w.ui->skinimage_check->isChecked(), back->hasimage);
        QCOMPARE(w.ui->checkBox->isChecked(), back->imagezoom);
        QCOMPARE(back->hasimage, lines.contains("hasimage=1"));
        QCOMPARE(back->imagezoom, lines.contains("imagezoom=1"));
        QCOMPARE(w.ui->skinimage_label->text(), file);
    }

    // Save after Open writes the store as it is, whatever Open read as
    // written and whatever it changed on the way in.
    void firstSaveAfterOpenWritesTheStore_data()
    {
        // Apart from the first, the rows hold text that Save would write differently, such as bare
        // line feeds, or projects that Open completes or reads in a special way, such as a missing
        // name or a child that names another child.
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray back = "height=720\nitemname=Background \ntype=back\nwidth=1280\nitem=0\n";
        QTest::newRow("as written") << groupProject;
        QTest::newRow("LF line ends") << QByteArray(groupProject).replace("\r\n", "\n");
        QTest::newRow("element without a name") << crlf(back + "deck=1\nparent=0\ntype=knob\nitem=1\n");
        QTest::newRow("background without a name") << crlf("height=720\ntype=back\nwidth=1280\nitem=0\n");
        // "03" stands for group 3 but is not how the editor writes it, so bytes kept from reading
        // must not stand in for the store's own text.
        QTest::newRow("group written otherwise")
            << crlf(back + "deck=1\ngroup=03\nitemname=K\nparent=0\ntype=knob\nitem=1\n");
        QTest::newRow("deck-1 element that is a child")
            << crlf(back + "deck=1\nitemname=A\nparent=0\ntype=knob\nitem=1\n"
                           "deck=2\nitemname=B\nparent=1\ntype=knob\nitem=2\n"
                           "deck=2\nitemname=C\nparent=2\ntype=knob\nitem=3\n");
        QTest::newRow("panel members") << crlf(back + "deck=1\nitemname=A\nparent=0\ntype=knob\nitem=1\n"
                                                      "paneldata=P,true,0\npanelitems=1\n");
    }
    void firstSaveAfterOpenWritesTheStore()
    {
        QFETCH(QByteArray, bytes);
        const QString path = home() + "/opened.lfp", saved = home() + "/saved.lfp";
        writeAll(path, bytes);
        MainWindow w;
        ScriptedDialogs d;
        d.files << path;
        w.on_actionOpen_triggered();
        QCOMPARE(w.projectfile, path);
        // Saved under another path, so the opened file is not touched. The comparison is with the
        // store and not with the bytes read, since Open may have filled in or reset values on the
        // way.
        QVERIFY(w.saveproject(saved));
        QCOMPARE(readAll(saved), projectfile::write(w.properties, w.panels, w.panelitems));
        // A change made after the first save goes straight into the store's last map. The second
        // save must pick it up even though the first one has just written that element.
        w.properties.last().insert("posx", "17");
        QVERIFY(w.saveproject(saved));
        QCOMPARE(readAll(saved), projectfile::write(w.properties, w.panels, w.panelitems));
    }

    void projectMadeInTheEditorSurvivesSaveNewOpen()
    {
        MainWindow w;
        ScriptedDialogs d;
        w.onnewbuttonaction_triggered();
        w.onnewroundbuttonaction_triggered();
        w.onnewbuttonaction_triggered();
        // The next lines use elements 1 and 3, and an index outside the list would stop the
        // program instead of failing the test.
        QVERIFY(w.properties.size() >= 4);
        // The value holds spaces and the signs >=, ? and :, which have to come back unchanged from
        // the file.
        w.properties[1].insert("click", "deck 1 level >= 50 ? play : stop");
        w.properties[3].insert("remove", "1");
        // The condition holds a comma, which is also what separates the fields of a paneldata
        // line, and the name and the last argument are empty. Reading must still find where each
        // field ends.
        w.addpanel("", "deck 1 loaded, deck 2 loaded", "");
        w.additemtopanel("0", "1");
        w.properties[1].insert("panel", "1");
        // Copies of the store and the panel members as they are before saving; New clears the
        // window's own.
        const QList<Map> made = w.properties;
        const QVector<QStringList> members = w.panelitems;

        d.files << home() + "/made.lfp";
        QVERIFY(w.on_actionSave_As_triggered());
        const QByteArray saved = readAll(home() + "/made.lfp");
        d.execs << [](QDialog *) { return int(QMessageBox::No); };
        w.on_actionNew_triggered();
        QCOMPARE(w.properties.size(), 1);
        d.files << home() + "/made.lfp";
        w.on_actionOpen_triggered();
        QCOMPARE(w.properties, made);
        QCOMPARE(w.panelitems, members);
        // An item's id is its index in the store as text. Names in the project refer to elements
        // by that index, so a shift by one would point them all at the wrong element.
        for (int i = 1; i < w.items.size(); ++i)
            QCOMPARE(w.items.at(i)->getid(), QString::number(i));
        d.files << home() + "/again.lfp";
        QVERIFY(w.on_actionSave_As_triggered());
        QCOMPARE(readAll(home() + "/again.lfp"), saved);
    }

    void groupElementReloadsWithEveryIndexUnchanged()
    {
        const QString path = home() + "/group.lfp";
        writeAll(path, groupProject);
        // The same text read by the project reader alone. The window must end up with exactly
        // these maps, with nothing added by building the items.
        projectfile::Project expected;
        QVERIFY(projectfile::read(QString::fromUtf8(groupProject), &expected, nullptr));

        MainWindow w;
        ScriptedDialogs d;
        d.files << path;
        w.on_actionOpen_triggered();
        QCOMPARE(w.properties, expected.elements);
        QCOMPARE(w.items.size(), 7);
        for (int i = 1; i < w.items.size(); ++i) {
            BasicShapesItem *item = w.items.at(i);
            QCOMPARE(item->getid(), QString::number(i));
            QCOMPARE(item->scene(), w.items.first()->scene());
            const Map &map = w.properties.at(i);
            // The three reasons for an item not to show: deleted, hidden, or a placeholder for a
            // type the editor cannot build.
            const bool hidden = map.value("remove") == "1" || map.value("delete") == "1" || w.isplaceholder(i);
            QCOMPARE(item->isVisible(), !hidden);
            // A group element has no tree row, as when grouping made it.
            QCOMPARE(w.finditem(QString::number(i)) != nullptr, i != 4);
        }
        // The unknown type stands in place, inert and hidden.
        QVERIFY(w.isplaceholder(5));
        BasicShapesItem *unknown = w.items.at(5);
        QVERIFY(!unknown->isVisible());
        QVERIFY(!(unknown->flags() & QGraphicsItem::ItemIsSelectable));
        QVERIFY(!(unknown->flags() & QGraphicsItem::ItemIsMovable));
        QVERIFY(w.finditem("5")->isHidden());
        QVERIFY(!w.isplaceholder(0));
        QVERIFY(!w.isplaceholder(1)); // a type with a constructor is built for real
        QVERIFY(w.items.at(1)->flags() & QGraphicsItem::ItemIsSelectable);
        // The group element binds its member again: the box of its map, the
        // member's place as fractions of it, and the member not selectable.
        // Locked, it stays put when dragged, as before Save.
        QVERIFY(!w.isplaceholder(4));
        BasicShapesItem *group = w.items.at(4);
        QVERIFY(group->grouped);
        QVERIFY(group->locked);
        QVERIFY(!(group->flags() & QGraphicsItem::ItemIsMovable));
        // Place and size come from the group's own map: posx and posy of 5, a width of 200, a
        // height of 50, and its stack of 3 as the z value.
        QCOMPARE(group->pos(), QPointF(5, 5));
        QCOMPARE(group->rect, QRectF(0, 0, 200, 50));
        QCOMPARE(group->zValue(), 3.0);
        // The entry holds the member's index, its place and size as fractions of the group's box,
        // and the group's index. Member 3 is at 5,5 like the group, giving 0 and 0; its size of 30
        // by 30 gives 30 / 200 = 0.15 and 30 / 50 = 0.6.
        QCOMPARE(w.complexlist, (QList<QList<double>>{{3, 0, 0, 0.15, 0.6, 4}}));
        // The whole set of flags is compared, so the missing ItemIsSelectable is checked as well:
        // a click goes to the group and not to its member.
        QCOMPARE(w.items.at(3)->flags(), QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemSendsGeometryChanges);

        // Panels with their members, the deleted one kept in place but hidden.
        QCOMPARE(w.panels.size(), 2);
        QCOMPARE(w.panels.at(0).value("visibility"), QString("deck 1 play ? true, false : false"));
        // The second panel has an empty list and not a missing one. panels and panelitems run side
        // by side, so each panel needs its entry at the same index.
        QCOMPARE(w.panelitems, (QVector<QStringList>{{"1", "3", "5"}, {}}));
        QCOMPARE(w.paneltree->topLevelItemCount(), 2);
        QCOMPARE(w.paneltree->topLevelItem(0)->childCount(), 3);
        QCOMPARE(w.paneltree->topLevelItem(0)->child(0)->text(2), QString("1"));
        QVERIFY(!w.paneltree->topLevelItem(0)->isHidden());
        // The deleted panel keeps its row, hidden, so row numbers in the panel tree still match
        // the indexes of panels.
        QVERIFY(w.paneltree->topLevelItem(1)->isHidden());
        QCOMPARE(w.panels.at(1).value("hidden"), QString("1"));
    }

    // Open adds the element tree rows of the whole project together: they
    // come out as adding each on its own gives them, in store order, found
    // by id, named into the store, hidden where the element is, and so again
    // when a project is opened over another.
    void openedTreeRowsFollowTheStore()
    {
        QByteArray bytes = groupProject;
        // Elements have to stand before the panel lines, so element 7 goes in front of the first
        // "paneldata". It has no name, which makes Open invent one.
        bytes.insert(bytes.indexOf("paneldata"), crlf("deck=1\nparent=0\ntype=knob\nitem=7\n"));
        const QString path = home() + "/rows.lfp";
        writeAll(path, bytes);
        // What a row shows in its columns, whether it is hidden, and real, which is false for the
        // background and for the placeholder of an unknown type.
        struct Row
        {
            QString id, name, description;
            bool hidden, real;
        };
        // Element 4 is a group and has no row, so 5 to 7 stand one row higher than their index.
        // The unknown type shows its type as its name, since its map has none.
        const QVector<Row> rows = {
            {"", "Background ", "", false, false},   {"1", "Play", "Deck 1", false, true},
            {"2", "Button 2", "Deck 2", true, true},  {"3", "Knob 3", "Master", false, true},
            {"5", "hologram", "", true, false},       {"6", "Rectangle 6", "Master", true, true},
            {"7", "Knob 7", "Deck 1", false, true},
        };
        MainWindow w;
        ScriptedDialogs d;
        for (int open = 0; open < 2; ++open) {
            // The answer is queued in both rounds, but the first Open finds an empty project and
            // asks nothing. The second one opens over a loaded project and uses it.
            d.execs << [](QDialog *) { return int(QMessageBox::No); };
            d.files << path;
            w.on_actionOpen_triggered();
            QCOMPARE(w.itemtree->topLevelItemCount(), rows.size());
            for (int r = 0; r < rows.size(); ++r) {
                QTreeWidgetItem *row = w.itemtree->topLevelItem(r);
                QCOMPARE(row->text(1), rows.at(r).id);
                QCOMPARE(row->text(0), rows.at(r).name);
                QCOMPARE(row->text(3), rows.at(r).description);
                QCOMPARE(row->isHidden(), rows.at(r).hidden);
                QCOMPARE(row->icon(2).isNull(), !rows.at(r).real);
                // The background's row can be renamed but is not enabled, while a placeholder's
                // row is enabled but cannot be renamed.
                QCOMPARE(bool(row->flags() & Qt::ItemIsEditable), rows.at(r).real || r == 0);
                QCOMPARE(bool(row->flags() & Qt::ItemIsEnabled), r > 0);
                QCOMPARE(w.finditem(rows.at(r).id), row);
            }
            // The invented name of element 7 is written into the store, but the unknown element's
            // map is left without one, so that Save gives it back as it was read.
            QCOMPARE(w.properties.at(7).value("itemname"), QString("Knob 7"));
            QVERIFY(!w.properties.at(5).contains("itemname"));
            // The index kept by the window must agree with the tree: element 7 is in row 6,
            // counted from 0 and without a row for group 4.
            QCOMPARE(w.storeindex().rowsOf(7), QVector<int>{6});
            QVERIFY(!w.addtopanelbutton->isEnabled());
        }
        // A click on the row selects both the item on the canvas and the row itself, which shows
        // that rows added together are tied to the right items.
        w.itemIsClicked(w.itemtree->topLevelItem(6), 0);
        QVERIFY(w.items.at(7)->isSelected());
        QVERIFY(w.finditem("7")->isSelected());
    }

    // A hand-made project that needs six repairs of every kind (the skin's
    // two sides, an element's side, a twin of another type, a twin in
    // another group than its element, a group without a box) tells them all,
    // each whole, in one message, a paragraph each (the skin's two after the
    // sentence that says whose they are); the status bar is left as it was.
    void sixRepairsAreReadWholeInOneMessage()
    {
        const QString path = home() + "/six repairs.lfp";
        // The lines trigger the repairs in turn: element 0 has no width and a height of -5, button
        // 1 is -50 wide, knob 2 is the twin of a button, knob 4 is in group 5 while its element 3
        // is in group 2, and element 5 belongs to group 6, which has no place or size.
        writeAll(path, QByteArray("type=back\nheight=-5\nitem=0\n"
                                  "deck=1\ntype=button\nwidth=-50\nheight=35\ntextsize=14\nitem=1\n"
                                  "deck=2\nparent=1\ntype=knob\nwidth=50\nheight=50\nitem=2\n"
                                  "deck=1\ngroup=2\ntype=knob\nwidth=50\nheight=50\nitem=3\n"
                                  "deck=2\ngroup=5\nparent=3\ntype=knob\nwidth=50\nheight=50\nitem=4\n"
                                  "complex=6\ntype=knob\nwidth=50\nheight=50\nitem=5\n"
                                  "type=complex\nitem=6\n")
                           .replace("\n", "\r\n"));
        MainWindow w;
        ScriptedDialogs d;
        d.files << path;
        const QString before = w.statusBar()->currentMessage();
        w.on_actionOpen_triggered();
        const QString file = "\"" + path + "\"";
        // The order is that of the message, not of the file: the skin, sizes, groups, then the two
        // kinds of twins. The default sizes are taken from the window so that they are not written
        // down twice.
        const QStringList told = {
            "The skin of the project " + file + " had no usable size.",
            QStringLiteral("The skin had no width: it takes the default width of %1 pixels.").arg(w.skinwidth),
            QStringLiteral("The skin's height \"-5\" is not a size from 1 to 1000000: it takes the default height of "
                           "%1 pixels.")
                .arg(w.skinheight),
            "Elements of the project " + file
                + " had sizes a skin cannot hold or the canvas cannot show. Button 1's width \"-50\" is not a size "
                  "from 1 to 1000000: it takes the width of a new element of its type, 70 pixels.",
            "A group element of the project " + file + " was saved without a place or size and could not be "
            "rebuilt: its elements were ungrouped where they stand, so that they can be selected and moved again.",
            "A deck-2 element of the project " + file + " was saved as the twin of an element of another type: it "
            "now stands on its own.",
            "A deck-2 twin of the project " + file + " was saved in another group than its deck-1 element: it now "
            "belongs to its element's group and follows it."};
        QCOMPARE(d.asked, (QStringList{"Select a Skin Project", "Lumaform|" + told.join("\n\n")}));
        QCOMPARE(w.statusBar()->currentMessage(), before);
        // The repairs changed what was read from the file, so the project counts as changed right
        // after Open and closing would ask about it.
        QVERIFY(w.projectchanged());
    }

    // Open's repairs are told by the rule of every door: a single repair
    // whose sentence the status bar shows whole is told there; the same
    // repair of a project whose path runs the sentence past the status bar's
    // edge, or two repairs, in a message.
    void openTellsRepairsByTheOneRule_data()
    {
        QTest::addColumn<int>("folder"); // characters of the project's folder name, each a wide one
        QTest::addColumn<int>("twins");  // twins of another type
        QTest::addColumn<bool>("inStatusBar");
        QTest::newRow("one repair, short path") << 3 << 1 << true;
        // The folder name is long enough to push the sentence past the edge of the window, yet
        // still within the 255 characters that common file systems allow for one name.
        QTest::newRow("one repair, long path") << 250 << 1 << false;
        QTest::newRow("two repairs, short path") << 3 << 2 << false;
    }
    void openTellsRepairsByTheOneRule()
    {
        QFETCH(int, folder);
        QFETCH(int, twins);
        QFETCH(bool, inStatusBar);
        const QString path = home() + "/" + QString(folder, 'W') + "/twins.lfp";
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QByteArray text = "type=back\nwidth=1000\nheight=600\nitem=0\n";
        // Each round adds a button and a knob that names it as parent: elements 1 and 2 for k = 0,
        // and 3 and 4 for k = 1. A knob cannot be the twin of a button, so every pair needs one
        // repair.
        for (int k = 0; k < twins; ++k)
            text += "deck=1\ntype=button\nwidth=70\nheight=35\ntextsize=14\nitem=" + QByteArray::number(2 * k + 1)
                    + "\ndeck=2\nparent=" + QByteArray::number(2 * k + 1) + "\ntype=knob\nwidth=50\nheight=50\nitem="
                    + QByteArray::number(2 * k + 2) + "\n";
        writeAll(path, text.replace("\n", "\r\n"));
        MainWindow w;
        // The status bar is as wide as the window, so the size and showing it decide whether the
        // sentence fits.
        w.resize(1900, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        ScriptedDialogs d;
        d.files << path;
        // Emptied so that the last check, that the message box case leaves the status bar empty,
        // speaks about Open alone.
        w.statusBar()->clearMessage();
        w.on_actionOpen_triggered();
        // A long path is quoted by its beginning and its file's name.
        const QString file = skinsize::quotedPath(path);
        const QString told =
            twins == 1 ? "A deck-2 element of the project \"" + file
                             + "\" was saved as the twin of an element of another type: it now stands on its own."
                       : QStringLiteral("%1 deck-2 elements of the project \"%2\" were saved as twins of elements of "
                                        "another type: each now stands on its own.")
                             .arg(twins)
                             .arg(file);
        // The rows are drawn so: the short sentence with room to spare, the
        // long one past the edge of any window as wide.
        const int wide = w.statusBar()->fontMetrics().horizontalAdvance(told);
        // Checks the table and not the window: with the font in use, the short sentence must fit
        // with 100 pixels to spare and the long one must not. With two repairs the length does not
        // matter, so that case is let through.
        QVERIFY2(twins > 1 || (wide < w.statusBar()->width() - 100) == inStatusBar,
                 qPrintable(QStringLiteral("%1 pixels of text in %2").arg(wide).arg(w.statusBar()->width())));
        if (inStatusBar) {
            QCOMPARE(w.statusBar()->currentMessage(), told);
            QCOMPARE(d.asked, QStringList{"Select a Skin Project"});
        } else {
            QCOMPARE(d.asked, (QStringList{"Select a Skin Project", "Lumaform|" + told}));
            QCOMPARE(w.statusBar()->currentMessage(), QString());
        }
    }

    // Group elements from a hand-made file: a member of a plain element is
    // let go, and a group without a box, which no click could reach, is taken
    // as dissolved: its member of an unknown type, a placeholder, lets go of
    // it too, and the user is told.
    void oddGroupsOpenSafely()
    {
        const QString path = home() + "/groups.lfp";
        // Element 1 is of an unknown type and belongs to group 3, which has no box. Element 2
        // names element 4 as its group, but that is a plain square.
        writeAll(path, "type=back\nwidth=1000\nheight=600\nitem=0\n"
                       "type=hologram\ncomplex=3\nitem=1\n"
                       "type=knob\ncomplex=4\nposx=10\nposy=10\nwidth=20\nheight=20\nitem=2\n"
                       "type=complex\nitem=3\n"
                       "type=square\nitem=4\n");
        MainWindow w;
        ScriptedDialogs d;
        d.files << path;
        w.on_actionOpen_triggered();
        QCOMPARE(w.projectfile, path);
        QCOMPARE(d.asked.filter("without a place or size").size(), 1);
        QCOMPARE(w.properties.at(1).value("complex"), QString());
        QCOMPARE(w.properties.at(2).value("complex"), QString());
        // The dissolved group stays in the store, marked as deleted, so the indexes of the
        // elements behind it do not change.
        QCOMPARE(w.properties.at(3).value("delete"), QString("1"));
        QVERIFY(w.complexlist.isEmpty());
        QVERIFY(w.items.at(2)->flags() & QGraphicsItem::ItemIsSelectable);
        QVERIFY(!w.items.at(3)->isVisible());
        QVERIFY(w.isplaceholder(1));
        QVERIFY(!w.items.at(1)->isVisible());
        // Nothing is left for the Group command to dissolve.
        w.unselectall();
        // Element 2 alone is selected. With no group left to dissolve and a single element to
        // group, the command must not add a group element, so the store still has its five maps.
        w.items.at(2)->setSelected(true);
        w.on_actionGroupItems_triggered();
        QCOMPARE(w.properties.size(), 5);
    }

    void openResetsReferencesThatNameNothing()
    {
        const QString path = home() + "/odd.lfp";
        // The button's parent, panel and group lie outside what exists, its stack is not finite,
        // and its width is beyond any skin. The first panel line lists the background, a real
        // element, an index too high and a negative one; the second has no panel to belong to.
        writeAll(path, "type=back\nwidth=100\nheight=100\nitem=0\n"
                       "type=button\nparent=99\npanel=4\ngroup=12\nstack=inf\nwidth=1e300\nitem=1\n"
                       "paneldata=P\n"
                       "panelitems=0,1,99,-1\n"
                       "panelitems=1\n");
        MainWindow w;
        ScriptedDialogs d;
        d.files << path;
        w.on_actionOpen_triggered();
        QCOMPARE(w.projectfile, path);
        const Map &map = w.properties.at(1);
        for (const char *key : {"parent", "panel", "group", "stack"})
            QCOMPARE(map.value(key), QString("0"));
        // A width no skin holds takes a new button's.
        QCOMPARE(map.value("width"), w.defaultleftbutton(false).value("width"));
        // One paneldata line gives one panel. A line with just a name gets "0" for hidden, and of
        // the listed members 1 alone is left.
        QCOMPARE(w.panels.size(), 1);
        QCOMPARE(w.panels.first().value("name"), QString("P"));
        QCOMPARE(w.panels.first().value("hidden"), QString("0"));
        QCOMPARE(w.panelitems, QVector<QStringList>{{"1"}});
    }

    // Open builds each element with the "parent" the project reader read:
    // a parent that names no earlier deck-1 element (a later element, a
    // deck-2 child) is kept as written, so Save gives the file back, and
    // ignored, so the element is a deck-1 element everywhere; one that names
    // nothing is reset by both alike.
    void openKeepsTheParentsTheReaderKeeps_data()
    {
        QTest::addColumn<QString>("parent"); // of element 3
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("deckOne"); // the element it follows, 0 for none
        QTest::newRow("an earlier deck-1 element") << "1" << "1" << 1;
        // Elements 2 and 4 exist, so the text is kept for the file although the reference has no
        // effect. An element naming itself or an index past the end is reset to 0 instead.
        QTest::newRow("a deck-2 child") << "2" << "2" << 0;
        QTest::newRow("a later element") << "4" << "4" << 0;
        QTest::newRow("itself") << "3" << "0" << 0;
        QTest::newRow("beyond the project") << "9" << "0" << 0;
    }
    void openKeepsTheParentsTheReaderKeeps()
    {
        QFETCH(QString, parent);
        QFETCH(QString, kept);
        QFETCH(int, deckOne);
        const QString path = home() + "/parents.lfp";
        const QByteArray bytes = crlf(
            "fill=#464646\nheight=720\nitemname=Background \nposx=0\nposy=0\nselfill=#646464\ntype=back\nwidth=1280\nitem=0\n"
            "deck=1\ngroup=0\nheight=40\nitemname=Play\nlocked=0\nparent=0\nposx=10\nposy=20\nstack=1\ntextsize=14\ntype=button\nwidth=80\nitem=1\n"
            "deck=2\ngroup=0\nheight=40\nitemname=Play 2\nlocked=1\nparent=1\nposx=1190\nposy=20\nstack=1\ntextsize=14\ntype=button\nwidth=80\nitem=2\n"
            "deck=2\ngroup=0\nheight=40\nitemname=Cue\nlocked=0\nparent=" + parent.toUtf8()
            + "\nposx=300\nposy=20\nstack=2\ntextsize=14\ntype=button\nwidth=80\nitem=3\n"
            "deck=1\ngroup=0\nheight=40\nitemname=Stop\nlocked=0\nparent=0\nposx=500\nposy=20\nstack=3\ntextsize=14\ntype=button\nwidth=80\nitem=4\n");
        writeAll(path, bytes);
        // Reading the file without a window gives the result to compare with, and its value for
        // element 3 is checked first, so a failure tells whether the reader or the window is at
        // fault.
        projectfile::Project read;
        QVERIFY(projectfile::readFile(path, &read, nullptr));
        QCOMPARE(read.elements.at(3).value("parent"), kept);

        MainWindow w;
        ScriptedDialogs d;
        d.files << path;
        w.on_actionOpen_triggered();
        QCOMPARE(w.projectfile, path);
        QCOMPARE(w.properties.size(), read.elements.size());
        for (int i = 0; i < read.elements.size(); ++i)
            QCOMPARE(w.properties.at(i), read.elements.at(i));
        // The parent is asked for in two ways, from the maps and from the window's index. Both
        // must follow the same rule, or an element would be a child in one place and stand alone
        // in another.
        QCOMPARE(placement::parentOf(w.properties, 3), deckOne);
        QCOMPARE(w.storeindex().parentOf(3), deckOne);
        // Its lock is its own unless it follows a deck-1 element.
        w.unselectall();
        w.items.at(3)->setSelected(true);
        // Called with element 3's own place and size from the file; the state of the Lock command
        // is checked after it. An element that follows another takes its lock from there, so the
        // command is off for it.
        w.showtext("3", 300, 20, 80, 40);
        QCOMPARE(w.ui->actionLock->isEnabled(), deckOne == 0);

        d.asked.clear();
        // Called as a slot because the Save command is still disabled after Open as long as this
        // window has not saved. The slot writes to the opened file without a file dialog.
        w.on_actionSave_triggered();
        QCOMPARE(d.asked, QStringList{savedText});
        // If the reader kept the parent, the file must come back byte for byte. If it reset it,
        // the file differs from the original in that value, so it is compared with what the
        // reader's result gives.
        QCOMPARE(readAll(path), parent == kept ? bytes : projectfile::write(read.elements, read.panels, read.panelitems));
    }

    void badFilesLeaveTheProjectAsItWas_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("bytes");
        const QString bad = home() + "/bad.lfp";
        QTest::newRow("empty") << bad << QByteArray();
        // The length is given because the bytes contain zeros, at the first of which a plain
        // string would end: 8 + 4 + 4 + 2 = 18.
        QTest::newRow("picture") << bad << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0", 18);
        QTest::newRow("no background") << bad << QByteArray("type=button\nitem=0\n");
        QTest::newRow("two backgrounds") << bad << QByteArray("type=back\nitem=0\ntype=back\nitem=1\n");
        // Element numbers must run without a gap, as each one is the index its element gets. Here
        // 5 follows 0.
        QTest::newRow("numbering gap") << bad << QByteArray("type=back\nitem=0\ntype=knob\nitem=5\n");
        QTest::newRow("truncated numbering") << bad << QByteArray("type=back\nitem=0\ntype=knob\nitem=");
        QTest::newRow("missing file") << home() + "/nothing here.lfp" << QByteArray();
        QTest::newRow("folder") << home() << QByteArray();
        // /dev/zero can be opened but has no end, so reading it to the end would not return. It
        // has to be refused before that.
        QTest::newRow("device") << QString("/dev/zero") << QByteArray();
    }
    void badFilesLeaveTheProjectAsItWas()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, bytes);
        // The other rows name a missing file, a folder and a device, which must not be written to.
        if (path.endsWith("/bad.lfp"))
            writeAll(path, bytes);
        MainWindow w;
        ScriptedDialogs d;
        fill(w);
        // The made-up name and title are part of the state compared below, so a failed Open that
        // had already taken the new path would be caught.
        w.projectfile = "/somewhere/current.lfp";
        w.setWindowTitle("Lumaform - /somewhere/current.lfp");
        const WindowState before = windowState(w);
        d.execs << [](QDialog *) { return int(QMessageBox::No); };
        d.files << path;
        w.on_actionOpen_triggered();
        compareWindowState(windowState(w), before);
        QCOMPARE(w.itemtree->topLevelItemCount(), 3);
        QCOMPARE(w.paneltree->topLevelItemCount(), 1);
        // The question about the current project, the file dialog and the error message. The
        // project is given up only after the new file has been read, so No to saving does not yet
        // lose it.
        QCOMPARE(d.asked.size(), 3);
        QVERIFY2(d.asked.last().startsWith("Lumaform|The project \"" + path + "\" could not be opened:\n"),
                 qPrintable(d.asked.last()));
    }

    void questionBoxAsksSaveNoOrCancel_data()
    {
        QTest::addColumn<bool>("newCommand");
        QTest::addColumn<QString>("question");
        QTest::newRow("New") << true << "Do you want to save your current Project before creating a new one ?\n";
        QTest::newRow("Open") << false << "Do you want to save your current Project before opening another one ?\n";
    }
    void questionBoxAsksSaveNoOrCancel()
    {
        QFETCH(bool, newCommand);
        MainWindow w;
        ScriptedDialogs d;
        fill(w);
        // The values are copied while the box is open, because it may be gone once trigger()
        // returns. seen is afterwards only compared with null and not used to reach the box.
        QMessageBox *seen = nullptr;
        QString text, informative, check, title;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton def = QMessageBox::NoButton;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Starts as the window, so that the null expected at the end can only come from the box
        // itself.
        QWidget *parent = &w;
        d.execs << [&](QDialog *dialog) {
            seen = qobject_cast<QMessageBox *>(dialog);
            if (seen) {
                text = seen->text();
                informative = seen->informativeText();
                buttons = seen->standardButtons();
                def = seen->standardButton(seen->defaultButton());
                icon = seen->icon();
                title = seen->windowTitle();
                parent = seen->parentWidget();
                check = seen->checkBox() ? seen->checkBox()->text() : QString();
                if (seen->checkBox())
                    seen->checkBox()->setChecked(true);
            }
            // Cancel leaves the project as it is, so the second trigger meets the same situation
            // and has to ask again.
            return int(QMessageBox::Cancel);
        };
        int again = 0;
        // This second answer counts how often it was used. One use means that the ticked check box
        // did not silence the question.
        d.execs << [&](QDialog *) { ++again; return int(QMessageBox::Cancel); };
        QAction *command = newCommand ? w.ui->actionNew : w.ui->actionOpen;
        command->trigger();
        // Ticking "Don't show again" changes nothing: the next command asks again.
        command->trigger();
        QCOMPARE(again, 1);
        QVERIFY(seen);
        QCOMPARE(text, QString("Current Project is not empty."));
        QTEST(informative, "question");
        QCOMPARE(buttons, QMessageBox::Save | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(def, QMessageBox::Save);
        QCOMPARE(icon, QMessageBox::Question);
        QCOMPARE(check, QString("Don't show again"));
        QVERIFY(title.isEmpty());
        QCOMPARE(parent, nullptr);
    }

    void newAndOpenAskBeforeReplacing_data()
    {
        QTest::addColumn<bool>("newCommand");
        QTest::addColumn<bool>("nonEmpty");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveTo");  // "written", "cancelled", "fails" or empty: Save As not run
        QTest::addColumn<bool>("openChosen"); // Open's own file dialog gives a file
        QTest::addColumn<bool>("replaced");

        // A box closed without choosing a button gives 0, which must be treated like Cancel and
        // not like No.
        const int save = QMessageBox::Save, no = QMessageBox::No, cancel = QMessageBox::Cancel, closed = 0;
        // Both commands go through the same seven cases. The rows after the loop are for Open
        // alone, since its own file dialog can still be cancelled after the question.
        for (bool isNew : {true, false}) {
            const char *c = isNew ? "New" : "Open";
            QTest::addRow("%s, empty", c) << isNew << false << 0 << "" << true << true;
            QTest::addRow("%s, No", c) << isNew << true << no << "" << true << true;
            QTest::addRow("%s, Cancel", c) << isNew << true << cancel << "" << true << false;
            QTest::addRow("%s, box closed", c) << isNew << true << closed << "" << true << false;
            QTest::addRow("%s, Save written", c) << isNew << true << save << "written" << true << true;
            QTest::addRow("%s, Save cancelled", c) << isNew << true << save << "cancelled" << true << false;
            QTest::addRow("%s, Save fails", c) << isNew << true << save << "fails" << true << false;
        }
        QTest::addRow("Open, empty, open cancelled") << false << false << 0 << "" << false << false;
        QTest::addRow("Open, Save written, open cancelled") << false << true << save << "written" << false << false;
    }
    void newAndOpenAskBeforeReplacing()
    {
        QFETCH(bool, newCommand);
        QFETCH(bool, nonEmpty);
        QFETCH(int, answer);
        QFETCH(QString, saveTo);
        QFETCH(bool, openChosen);
        QFETCH(bool, replaced);

        const QString openPath = home() + "/open.lfp";
        writeAll(openPath, groupProject);
        const QString savePath = home() + "/saved.lfp";
        // Left over from an earlier row, the file would make the check for its existence pass or
        // fail wrongly.
        QFile::remove(savePath);

        MainWindow w;
        ScriptedDialogs d;
        if (nonEmpty)
            fill(w);
        const WindowState before = windowState(w);
        const QByteArray current = projectfile::write(w.properties, w.panels, w.panelitems);

        int asked = 0;
        // Queued in every row, but used only when the project is not empty, which the counter
        // checks further down.
        d.execs << [&](QDialog *) { ++asked; return answer; };
        // Save As asks for its path before Open asks for its own, so the path for saving has to be
        // queued first.
        if (saveTo == "written")
            d.files << savePath;
        else if (saveTo == "fails")
            d.files << home() + "/no such folder/p.lfp";
        else if (saveTo == "cancelled")
            d.files << QString();
        if (!newCommand)
            d.files << (openChosen ? openPath : QString());

        if (newCommand)
            w.ui->actionNew->trigger();
        else
            w.ui->actionOpen->trigger();

        QCOMPARE(asked, nonEmpty ? 1 : 0);
        QCOMPARE(QFile::exists(savePath), saveTo == "written");
        // The saved file must hold the project as it was before the command, although the window
        // may show another by now.
        if (saveTo == "written")
            QCOMPARE(readAll(savePath), current);
        QCOMPARE(d.asked.contains(savedText), saveTo == "written");

        // Without a replacement the very same items must still be there, compared as pointers. A
        // save that succeeded before Open was cancelled still counts: the window has taken the
        // saved file's name and Save is enabled, so in that case the full state cannot be
        // compared.
        if (!replaced) {
            QCOMPARE(w.properties, before.properties);
            QCOMPARE(w.items, before.items);
            QCOMPARE(w.panels, before.panels);
            if (saveTo == "written") {
                QCOMPARE(w.projectfile, savePath);
                QCOMPARE(w.windowTitle(), "Lumaform - " + savePath);
                QVERIFY(w.ui->actionSave->isEnabled());
            } else {
                compareWindowState(windowState(w), before);
            }
        } else if (newCommand) {
            QCOMPARE(w.properties.size(), 1);
            QCOMPARE(w.projectfile, QString("New Project"));
            QCOMPARE(w.windowTitle(), QString("Lumaform - New Project"));
            QVERIFY(!w.ui->actionSave->isEnabled());
        } else {
            QCOMPARE(w.properties.size(), 7);
            QCOMPARE(w.projectfile, openPath);
            QCOMPARE(w.windowTitle(), "Lumaform - " + openPath);
            // Open does not enable Save. It is enabled here just when the answer to the question
            // had the old project saved first.
            QCOMPARE(w.ui->actionSave->isEnabled(), saveTo == "written");
        }
    }

    void closingAsksOnlyWhenSomethingWouldBeLost_data()
    {
        QTest::addColumn<QString>("before");  // what the user did before closing
        QTest::addColumn<int>("answer");      // to the question; -1: none is asked
        QTest::addColumn<QString>("saveTo");  // "written", "cancelled", "fails", "file" (no dialog) or empty
        QTest::addColumn<bool>("closes");

        const int save = QMessageBox::Save, no = QMessageBox::No, cancel = QMessageBox::Cancel, closed = 0;
        QTest::newRow("fresh window") << "nothing" << -1 << "" << true;
        QTest::newRow("element added, No") << "added" << no << "" << true;
        QTest::newRow("element added, Cancel") << "added" << cancel << "" << false;
        QTest::newRow("element added, box closed") << "added" << closed << "" << false;
        QTest::newRow("element added, Save As written") << "added" << save << "written" << true;
        QTest::newRow("element added, Save As cancelled") << "added" << save << "cancelled" << false;
        QTest::newRow("element added, Save As fails") << "added" << save << "fails" << false;
        // Deleted elements stay in the store but are marked as removed, so the project counts as
        // empty again and there is nothing to ask about.
        QTest::newRow("added and deleted again") << "added, deleted" << -1 << "" << true;
        QTest::newRow("saved") << "added, saved" << -1 << "" << true;
        QTest::newRow("saved, locked, Save") << "added, saved, locked" << save << "file" << true;
        QTest::newRow("saved, locked, Save fails") << "added, saved, locked, folder gone" << save << "fails" << false;
        QTest::newRow("New after No") << "added, New" << -1 << "" << true;
        QTest::newRow("opened") << "opened" << -1 << "" << true;
        // Whether something would be lost is judged by content and not by edits having taken
        // place: locking and unlocking leaves the store as it was opened.
        QTest::newRow("opened, locked and unlocked") << "opened, locked, unlocked" << -1 << "" << true;
        QTest::newRow("saved, element clicked") << "added, saved, clicked" << -1 << "" << true;
        // Save after Open is the menu's: a file not yet saved by the editor gets Save As.
        QTest::newRow("opened, locked, Save") << "opened, locked" << save << "written" << true;
        QTest::newRow("opened, locked, No") << "opened, locked" << no << "" << true;
    }
    void closingAsksOnlyWhenSomethingWouldBeLost()
    {
        QFETCH(QString, before);
        QFETCH(int, answer);
        QFETCH(QString, saveTo);
        QFETCH(bool, closes);
        // The column is a small script: its words are carried out one after the other, separated
        // by a comma and a space.
        const QStringList steps = before.split(", ");
        const QString openPath = home() + "/open.lfp", savePath = home() + "/saved.lfp";
        // Files from earlier rows are replaced or removed, because home() is shared by them all.
        writeAll(openPath, groupProject);
        QFile::remove(savePath);
        QDir(home() + "/gone").removeRecursively();

        MainWindow w;
        ScriptedDialogs d;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (const QString &step : steps) {
            if (step == "added") {
                w.onnewbuttonaction_triggered();
            } else if (step == "deleted") {
                // Starts at 1 so that the background, which is no element to delete, is not
                // selected.
                for (int i = 1; i < w.items.size(); ++i)
                    w.items.at(i)->setSelected(true);
                w.ui->action_deleteelement->trigger();
            } else if (step == "saved") {
                // The file goes into a folder of its own so that the step "folder gone" can take
                // it away and make the later Save fail.
                QDir().mkpath(home() + "/gone");
                d.files << home() + "/gone/p.lfp";
                QVERIFY(w.on_actionSave_As_triggered());
            } else if (step == "folder gone") {
                QVERIFY(QDir(home() + "/gone").removeRecursively());
            } else if (step == "locked" || step == "unlocked") {
                // One call serves both words because itemlock switches the lock over each time.
                w.itemlock("1");
            } else if (step == "New") {
                d.execs << [](QDialog *) { return int(QMessageBox::No); };
                w.ui->actionNew->trigger();
            } else if (step == "clicked") {
                QGraphicsView *view = w.ui->graphicsView;
                // The item's centre is turned from scene into view coordinates, and the click is
                // sent to the viewport, which is the widget that receives the mouse events of a
                // QGraphicsView.
                const QPoint at = view->mapFromScene(w.items.at(1)->sceneBoundingRect().center());
                QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                QVERIFY(w.items.at(1)->isSelected());
            } else if (step == "opened") {
                d.files << openPath;
                w.ui->actionOpen->trigger();
                QCOMPARE(w.projectfile, openPath);
            }
        }
        QCoreApplication::processEvents(); // the painting that follows the steps
        d.asked.clear();
        // The steps must have used up their own answers, or one left over would be given to the
        // question asked on closing.
        QVERIFY(d.execs.isEmpty());

        QString question;
        // With -1 nothing is queued and question stays empty.
        if (answer >= 0) {
            d.execs << [&](QDialog *dialog) {
                auto *box = qobject_cast<QMessageBox *>(dialog);
                question = box ? box->text() + "|" + box->informativeText() : "not a message box";
                return answer;
            };
        }
        // "file" queues no path, since Save then writes to the known file. The same holds for the
        // failure with the folder gone, where showing a file dialog would be wrong.
        if (saveTo == "written")
            d.files << savePath;
        else if (saveTo == "cancelled")
            d.files << QString();
        else if (saveTo == "fails" && !steps.contains("folder gone"))
            d.files << home() + "/no such folder/p.lfp";
        const QByteArray current = projectfile::write(w.properties, w.panels, w.panelitems);
        const WindowState kept = windowState(w);
        // A mark set in memory alone. Finding it in settings.xml later tells that the window wrote
        // its settings while closing.
        w.settings.insert("skinname", "Closed");

        QCOMPARE(w.close(), closes);

        // Both queues must be empty, which shows that the question and the file dialog did appear
        // wherever an answer had been prepared.
        QCOMPARE(d.execs.isEmpty(), true);
        QCOMPARE(d.files.isEmpty(), true);
        if (answer >= 0)
            QCOMPARE(question, QString("Current Project is not empty.|"
                                       "Do you want to save your current Project before closing ?\n"));
        // The file dialog belongs to Save As. The failure with the folder gone goes through plain
        // Save, which asks for no path.
        QCOMPARE(d.asked.contains("Save your Skin Project"), saveTo == "written" || saveTo == "cancelled"
                                                                 || (saveTo == "fails" && !steps.contains("folder gone")));
        QCOMPARE(d.asked.contains(savedText), saveTo == "written" || saveTo == "file");
        if (saveTo == "written")
            QCOMPARE(readAll(savePath), current);
        if (saveTo == "file")
            QCOMPARE(readAll(home() + "/gone/p.lfp"), current);
        QCOMPARE(w.isVisible(), !closes);
        // A refused close must leave everything as it was. Rows that tried to save are left out of
        // this comparison.
        if (!closes && saveTo.isEmpty())
            compareWindowState(windowState(w), kept);
        // settings.xml is written when the window closes, and only then.
        Map written;
        // The file must be readable in rows that do not close as well, so it already exists while
        // the window is open.
        QVERIFY(workfolders::readSettings(w.workpath + "/settings.xml", written));
        QCOMPARE(written.value("skinname") == "Closed", closes);
    }

    void whatCountsAsEmpty_data()
    {
        QTest::addColumn<QList<Map>>("elements");
        QTest::addColumn<bool>("empty");
        QTest::newRow("background only") << QList<Map>{} << true;
        // Both knobs carry "remove", the mark of a deleted element. They are still in the store,
        // so emptiness cannot be told from its size.
        QTest::newRow("only deleted elements")
            << QList<Map>{{{"type", "knob"}, {"remove", "1"}}, {{"type", "knob"}, {"remove", "1"}}} << true;
        // The first knob has no mark at all and the second just "delete", which hides an element
        // but does not count as deleting it. The project has content to lose.
        QTest::newRow("hidden deck-2 child")
            << QList<Map>{{{"type", "knob"}, {"deck", "0"}}, {{"type", "knob"}, {"delete", "1"}}} << false;
        QTest::newRow("one live element") << QList<Map>{{{"type", "text"}}} << false;
    }
    void whatCountsAsEmpty()
    {
        QFETCH(QList<Map>, elements);
        MainWindow w;
        for (const Map &m : elements)
            w.addplaceholder(m);
        QTEST(w.projectisempty(), "empty");
    }

    void newLeavesTheDefaultBackgroundAlone()
    {
        MainWindow w;
        ScriptedDialogs d;
        // A copy of the default taken before the window is changed. New must produce the same map
        // afterwards, which would fail if the edits had reached the default itself.
        Map template_ = w.defaultbackground();
        template_.insert("itemname", "Background "); // the tree row names it
        fill(w);
        d.execs << [](QDialog *) { return int(QMessageBox::No); };
        w.on_actionNew_triggered();
        QCOMPARE(w.properties, QList<Map>{template_});
        QCOMPARE(w.items.size(), 1);
        QCOMPARE(w.items.first()->rect.size(), QSizeF(w.skinwidth, w.skinheight));
        QCOMPARE(w.itemtree->topLevelItemCount(), 1);
        QCOMPARE(w.paneltree->topLevelItemCount(), 0);
        QVERIFY(w.panels.isEmpty());
        QVERIFY(w.panelitems.isEmpty());
        // With no element selected there is nothing for the box of element settings to act on.
        QVERIFY(!w.ui->groupBox->isEnabled());

        // and Save As of it writes the one block.
        d.files << home() + "/new.lfp";
        QVERIFY(w.on_actionSave_As_triggered());
        // The file ends with the line that closes the block, with a Windows line end. Since a new
        // project has no panels, nothing may follow it.
        QVERIFY(readAll(home() + "/new.lfp").endsWith("\r\nitem=0\r\n"));
        QCOMPARE(readAll(home() + "/new.lfp").count("item="), 1);
    }

    void clearingEmptiesEverything()
    {
        MainWindow w;
        fill(w);
        // fill() makes no group, so an entry is added by hand to give the clearing something to
        // remove from this list.
        w.complexlist.append({1, 0, 0, 1, 1, 3});
        w.clearproject();
        QVERIFY(w.properties.isEmpty());
        QVERIFY(w.items.isEmpty());
        QVERIFY(w.panels.isEmpty());
        QVERIFY(w.panelitems.isEmpty());
        QVERIFY(w.complexlist.isEmpty());
        QCOMPARE(w.itemtree->topLevelItemCount(), 0);
        QCOMPARE(w.paneltree->topLevelItemCount(), 0);
        QVERIFY(w.items.isEmpty());
        // Emptying the list of items is not enough: the scene must have let go of them as well, or
        // the old elements would still be drawn under a new project.
        QVERIFY(w.ui->graphicsView->scene()->items().isEmpty());
    }
};

LUMAFORM_TEST_MAIN(TstProject)
#include "tst_project.moc"
