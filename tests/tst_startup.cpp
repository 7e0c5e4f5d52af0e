// First start, working folders, settings.xml and the main window shell.
#include "testenv.h"
#include "testfiles.h"

#include "app/mainwindow.h"
#include "app/platform.h"
#include "app/workfolders.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "canvas/graphics_view_zoom.h"
#include "canvas/itemgeometry.h"
#include "scratchdisk.h"
#include "scripteddialogs.h"
#include "ui_mainwindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QGraphicsView>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

// Builds real MainWindow objects inside the test home and checks what they leave on disk, in the
// per-user settings store and in their own widgets. Before a test runs, init() deletes the
// Documents folder, so the first window a test builds goes through a first start and a second one
// finds what the first left. Tests that need an altered settings.xml therefore build and drop one
// window, edit the file, and then build the window under test. Dropping a window sends it no close
// event, so tests of what closing writes go through closeWindow(). The last tests send wheel and
// mouse events straight to a viewport to check the zoom.
class TstStartup : public QObject
{
    Q_OBJECT

    QString docs() const { return testenv::home().path() + "/Documents"; }
    QString work() const { return docs() + "/Lumaform"; }

    void closeWindow(MainWindow &w)
    {
        // sendEvent() runs the window's close handling before it returns and does not take the
        // event over, so one on the stack will do. The window object outlives the call, which lets
        // a test go on asking it questions.
        QCloseEvent e;
        QCoreApplication::sendEvent(&w, &e);
    }

private slots:
    void init()
    {
        // Qt Test calls init() before each test function and each data row. Without the removal,
        // icons or a settings.xml left by one test would turn the next one's first start into a
        // second start.
        QDir(docs()).removeRecursively();
    }

    void firstStartCreatesAndSeedsTheWorkingFolders()
    {
        // Proves the starting point: with no Documents folder at all, whatever is found below must
        // have been made by the constructor.
        QVERIFY(!QDir(docs()).exists());
        MainWindow w;
        // The empty entry stands for the working folder itself, as work() + "" is work().
        for (const QString &sub : {"", "/projects", "/color profiles", "/Icons", "/toexport", "/Custom Elements"})
            QVERIFY2(QDir(work() + sub).exists(), qPrintable(sub));
        // The names are spelled out rather than listed from a folder, so an icon that is not
        // delivered fails here under its own name.
        const QStringList icons = {"Triangle Right.png", "Triangle Up.png", "Ring.png", "Triangle Left.png",
                                   "Arrow Up.png", "Square.png", "Arrow Left.png", "Circle.png",
                                   "Arrow Right.png", "Speaker.png", "Arrow Down.png", "Triangle Down.png",
                                   "options.png", "Video.png"};
        for (const QString &icon : icons) {
            const QString path = work() + "/Icons/" + icon;
            QVERIFY2(QFile::exists(path), qPrintable(icon));
            // The user's copies: writable by the owner, never by others.
            const QFile::Permissions p = QFile::permissions(path);
            // Files inside Qt resources are read-only and QFile::copy() carries permissions over,
            // so a plain copy would leave the owner unable to change the icon. The write bit has
            // to be added after copying.
            QVERIFY(p & QFile::WriteOwner);
            QVERIFY(!(p & QFile::WriteOther));
        }
        // Compared byte for byte: the first start copies the factory file and does not yet put its
        // own values into it.
        QCOMPARE(readAll(work() + "/settings.xml"), readAll(":/Resources/settings.xml"));
        QVERIFY(!(QFile::permissions(work() + "/settings.xml") & QFile::WriteOther));
        // The resource names start with "project_", which is 8 characters long, and mid(8) cuts
        // that off: "project_demo.xml" would have to arrive as "projects/demo.xml".
        for (const QString &sample : QDir(":/Resources").entryList({"project_*"}))
            QVERIFY(QFile::exists(work() + "/projects/" + sample.mid(8)));
    }

    void secondStartChangesNoFile()
    {
        { MainWindow w; }
        // The icon gets contents no resource has, so a second start that copied over existing
        // files would be noticed.
        writeAll(work() + "/Icons/Ring.png", "mine");
        // Read between the two starts, because the file has to exist first and must be taken
        // before the second window can touch it.
        const QByteArray settingsBefore = readAll(work() + "/settings.xml");
        { MainWindow w; }
        QCOMPARE(readAll(work() + "/Icons/Ring.png"), QByteArray("mine"));
        QCOMPARE(readAll(work() + "/settings.xml"), settingsBefore);
    }

    void windowShellAfterConstruction()
    {
        MainWindow w;
        QCOMPARE(w.windowTitle(), QString("Lumaform - New Project"));
        QCOMPARE(w.statusBar()->currentMessage(), QString("Status :"));
        QVERIFY(!w.ui->actionSave->isEnabled());
        QCOMPARE(w.ui->groupBox->title(), QString("Element Properties"));
        QVERIFY(!w.ui->groupBox->isEnabled());
        QCOMPARE(w.ui->tabWidget->currentIndex(), 0);
        // isHidden() is the right question for a window that was never shown. isVisible() would be
        // false for every child here, while isHidden() is true just for widgets hidden explicitly,
        // which would stay away even after show().
        const QList<QWidget *> hidden = {
            w.ui->frommiddle_check_2, w.ui->groupbox_bassround, w.ui->groupbox_cuemarker, w.ui->groupBox_type,
            w.ui->groupBox_image,     w.ui->groupBox_text,      w.ui->groupBox_action,    w.ui->groupBox_3,
            w.ui->boxcolors,          w.ui->orientation,        w.ui->groupbox_logo,      w.ui->groupbox_jog,
            w.ui->groupbox_eqbass,    w.ui->groupbox_eqmirror,  w.ui->groupbox_video,     w.ui->groupbox_icon,
            w.ui->groupbox_textgroup, w.ui->group_combo,        w.ui->inverted_check,     w.ui->frommiddle_check};
        for (QWidget *widget : hidden)
            QVERIFY2(widget->isHidden(), qPrintable(widget->objectName()));
        // One mode per group, indexed by group number: group 0 starts with 0 (mirror) and groups 1
        // to 6 with 1 (clone). The placement of deck-2 elements reads this list, so its order and
        // length matter.
        QCOMPARE(w.groupmodes, QList<int>({0, 1, 1, 1, 1, 1, 1}));
        QCOMPARE(w.groupcolors.size(), 7);
        // Group 0 has a fully transparent colour, so an element in it shows no group marking.
        QCOMPARE(w.groupcolors.at(0).alpha(), 0);
        QCOMPARE(w.groupcolors.at(3), QColor(Qt::blue));
        QCOMPARE(w.ui->graphicsView->dragMode(), QGraphicsView::RubberBandDrag);
        QCOMPARE(w.zoom->zoommodifiers, Qt::KeyboardModifiers(Qt::NoModifier));
    }

    void backgroundIsElementZero()
    {
        MainWindow w;
        // items and properties run in parallel: the element at an index has its canvas item in one
        // list and its values in the other. The background holds index 0 in both, so the first
        // element added gets index 1.
        QCOMPARE(w.items.size(), 1);
        QCOMPARE(w.properties.size(), 1);
        const QMap<QString, QString> &back = w.properties.at(0);
        QCOMPARE(back.value("type"), QString("back"));
        QCOMPARE(back.value("fill"), QString("#464646"));
        QCOMPARE(back.value("selfill"), QString("#646464"));
        // The blank at the end belongs to the name and is compared with it, here and in the tree
        // row below.
        QCOMPARE(back.value("itemname"), QString("Background "));
        BasicShapesItem *item = w.items.at(0);
        QCOMPARE(int(item->shapetype), 21);
        // Far below the z values elements get from their stack numbers, so the background stays
        // behind them.
        QCOMPARE(item->zValue(), -9999.0);
        QVERIFY(item->locked);
        QVERIFY(!(item->flags() & QGraphicsItem::ItemIsMovable));
        QVERIFY(!(item->flags() & QGraphicsItem::ItemIsSelectable));
        // QCOMPARE needs both sides to have the same type, hence the cast of the scene to its base
        // class.
        QCOMPARE(item->scene(), static_cast<QGraphicsScene *>(w.scene));
        QCOMPARE(item->gridsize, 10);
        QCOMPARE(w.backwidth, w.skinwidth);
        QCOMPARE(w.itemtree->topLevelItemCount(), 1);
        QTreeWidgetItem *row = w.itemtree->topLevelItem(0);
        QCOMPARE(row->text(0), QString("Background "));
        // A disabled row cannot be selected by a user, which matches the locked, unselectable item
        // on the canvas.
        QVERIFY(!(row->flags() & Qt::ItemIsEnabled));
    }

    // Closing a window frees what it made: the canvas scene, the library
    // menus, the items on the canvas and those taken off it.
    void closedWindowLeavesNothingBehind()
    {
        auto *w = new MainWindow;
        const int placed = w->add_button(false, w->defaultleftbutton(false), false, 1, 0);
        w->scene->addItem(w->items.at(placed));
        const int removed = w->add_button(false, w->defaultleftbutton(false), false, 1, 0);
        w->scene->addItem(w->items.at(removed));
        // The deleted element leaves the scene but keeps its place in items, so later indices do
        // not shift. A QGraphicsScene deletes just the items it holds, so this one has to be freed
        // by other means when the window goes.
        w->deleteitem(QString::number(removed));
        QVERIFY(!w->items.at(removed)->scene());

        // A QPointer turns null when its object is destroyed, so these can be asked after the
        // delete. Plain pointers would tell nothing.
        QList<QPointer<QObject>> made = {w->scene, w->items.at(0), w->items.at(placed), w->items.at(removed)};
        QList<QMenu *> menus;
        // The library menus are reached through the tool buttons that open them, one level of
        // submenus deep.
        for (QToolButton *button : w->findChildren<QToolButton *>()) {
            if (!button->menu())
                continue;
            menus << button->menu();
            for (QAction *entry : button->menu()->actions()) {
                if (entry->menu())
                    menus << entry->menu();
            }
        }
        // Guards the loop below: had no menus been found, the test would pass without having
        // looked at one.
        QVERIFY(menus.size() > 1);
        for (QMenu *menu : menus)
            made << menu;
        delete w;
        for (const QPointer<QObject> &object : made)
            QVERIFY(object.isNull());
    }

    void perUserSettingsWrittenAtStart()
    {
        QSettings store(platform::organisation, platform::application);
        // 99 lies above the allowed range, so the window must hold it to maxHandleSize. The key
        // has to be spelled exactly as the program reads it; under another spelling the window
        // would not see the value.
        store.setValue("drawing/hanleSize", 99);
        MainWindow w;
        // The items take the size the store held as the window started,
        // held to its range, and then the one written.
        QCOMPARE(itemgeometry::handleSize(), itemgeometry::maxHandleSize);
        // Writes the start values over what the store held, so the 99 gives way to 15, and the
        // size used by the canvas items changes along with it.
        writeStartupSettings(store, w);
        QCOMPARE(store.value("drawing/hanleSize").toInt(), 15);
        QCOMPARE(itemgeometry::handleSize(), 15);
        QCOMPARE(store.value("drawing/gridSize").toInt(), 10);
        QCOMPARE(store.value("drawing/gridEnabled").toBool(), false);
        QCOMPARE(store.value("mainwindow/size").toSize(), w.size());
        QCOMPARE(store.value("mainwindow/fullScreen").toBool(), false);
    }

    void closeWritesSettingsBack()
    {
        { MainWindow w; }
        // A foreign child survives; the skin size (0 in the factory file) becomes the screen's.
        QByteArray xml = readAll(work() + "/settings.xml");
        // Adds an element the program does not know, on a line ended with a carriage return and
        // line feed. The first checks that unknown settings are carried through, the second that
        // the file is written with plain line feeds.
        xml.replace("<gridsize>10</gridsize>", "<gridsize>10</gridsize>\r\n        <foo>bar</foo>");
        writeAll(work() + "/settings.xml", xml);
        {
            MainWindow w;
            QCOMPARE(w.settings.value("foo"), QString("bar"));
            closeWindow(w);
        }
        const QByteArray written = readAll(work() + "/settings.xml");
        QVERIFY(!written.contains('\r'));
        QVERIFY(written.contains("\n    <skinwidth>"));
        QVERIFY(written.contains("<foo>bar</foo>"));
        // The factory file holds 0 for both sides, which asks for the screen's size. On a screen
        // 1600 wide the file must hold <skinwidth>1600</skinwidth> after closing.
        const QSize screen = platform::primaryScreenSize();
        QVERIFY(written.contains("<skinwidth>" + QByteArray::number(screen.width()) + "</skinwidth>"));
        QVERIFY(written.contains("<skinheight>" + QByteArray::number(screen.height()) + "</skinheight>"));
        QVERIFY(written.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>"));
    }

    void closeWithoutSettingsFileWritesNothing()
    {
        MainWindow w;
        // Removed while the window is open: closing writes into a settings file that is there and
        // does not make a new one. savesettings() reports this by returning false.
        QVERIFY(QFile::remove(work() + "/settings.xml"));
        closeWindow(w);
        QVERIFY(!QFile::exists(work() + "/settings.xml"));
        QVERIFY(!w.savesettings());
    }

    // Sound settings go over a file that does not parse; its bytes are kept
    // beside it.
    void unparsableSettingsReplacedAtCloseKeepingTheOld()
    {
        MainWindow w;
        // Broken only after the start, so the window still holds good values in memory. Both
        // opened tags lack their end, and the file cannot be parsed.
        writeAll(work() + "/settings.xml", "<settings><skinwidth>");
        QVERIFY(w.savesettings());
        QMap<QString, QString> written;
        QCOMPARE(workfolders::readSettingsFile(work() + "/settings.xml", written).status,
                 workfolders::SettingsReading::Read);
        // A full round trip: what is read back from the new file equals the map in memory, key by
        // key.
        QCOMPARE(written, w.settings);
        QCOMPARE(readAll(work() + "/settings.xml.bad"), QByteArray("<settings><skinwidth>"));
    }

    void settingsFileSizeAndGrid()
    {
        { MainWindow w; }
        QByteArray xml = readAll(work() + "/settings.xml");
        // The replacements work on the exact text of the factory file. A size other than 0 counts
        // as the user's choice, so the screen must not override 1280 x 720.
        xml.replace("<skinwidth>0</skinwidth>", "<skinwidth>1280</skinwidth>");
        xml.replace("<skinheight>0</skinheight>", "<skinheight>720</skinheight>");
        xml.replace("<gridshow>0</gridshow>", "<gridshow>1</gridshow>");
        writeAll(work() + "/settings.xml", xml);
        MainWindow w;
        QCOMPARE(w.scene->sceneRect(), QRectF(0, 0, 1280, 720));
        QCOMPARE(w.ui->skinwidth_edit->text(), QString("1280"));
        QCOMPARE(w.ui->skinheight_edit->text(), QString("720"));
        // The grid drawn as its box shows it.
        QVERIFY(w.gridshow);
        QVERIFY(w.ui->showgrid_check->isChecked());
    }

    // No settings.xml and none can be made: the editor goes on with the
    // factory values, never with empty ones, and says so; nothing is written
    // at close.
    void missingSettingsTakeTheFactoryValues_data()
    {
        QTest::addColumn<QString>("why");
        QTest::newRow("a folder in the way") << "folder";
        QTest::newRow("read-only disk at the first start") << "read-only";
        QTest::newRow("full disk at the first start") << "full";
    }

    void missingSettingsTakeTheFactoryValues()
    {
        QFETCH(QString, why);
        std::unique_ptr<ScratchDisk> disk;
        // This row needs a finished first start, then puts a folder where the file was. The other
        // two stop the first start itself by making the disk under Documents full or read-only.
        if (why == "folder") {
            { ScriptedDialogs quiet; MainWindow w; }
            QFile::remove(work() + "/settings.xml");
            QVERIFY(QDir(work()).mkdir("settings.xml")); // the copy fails, nothing is read
        } else {
            // Held by a pointer declared outside the branch, so the disk stays in place until the
            // test ends.
            disk.reset(new ScratchDisk(docs()));
            SKIP_UNLESS_MOUNTED(*disk);
            QVERIFY(why == "full" ? disk->fill() : disk->makeReadOnly());
        }
        QMap<QString, QString> factory;
        QVERIFY(workfolders::readSettings(workfolders::factoryFile, factory));
        {
            // Declared before the window, so it is there to catch a message shown by the
            // constructor and outlives the window.
            ScriptedDialogs d;
            MainWindow w;
            // isFile() and not exists(), because in the first row a folder of that name is there.
            QVERIFY(!QFileInfo(work() + "/settings.xml").isFile());
            QCOMPARE(d.asked.size(), 1);
            QVERIFY2(d.asked.first().startsWith("Lumaform|") && d.asked.first().contains(QDir::toNativeSeparators(work() + "/settings.xml"))
                         && d.asked.first().contains("factory settings"),
                     qPrintable(d.asked.first()));
            QCOMPARE(w.gridsize, factory.value("gridsize").toInt());
            QCOMPARE(w.ui->gridsizebox->value(), factory.value("gridsize").toInt());
            QCOMPARE(w.ui->gridsizebox->singleStep(), factory.value("gridstep").toInt());
            // The factory width is 0, so even on this path the screen's width takes its place.
            QCOMPARE(w.skinwidth, platform::primaryScreenSize().width());
            for (const char *key : {"skinname", "skinauthor", "skincomment", "skincolor", "gridcolor", "gridstep"})
                QCOMPARE(w.settings.value(key), factory.value(key));
            QCOMPARE(w.skininfo.value("skinname"), factory.value("skinname"));
            QCOMPARE(w.properties.at(0).value("fill"), factory.value("skincolor"));
            closeWindow(w);
        }
        QVERIFY(!QFileInfo(work() + "/settings.xml").isFile());
        // Takes away the folder put in the way. In the disk rows there is none, and rmdir() simply
        // returns false.
        QDir(work()).rmdir("settings.xml");
    }

    void skinDimension_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("unusable");
        // The order of choice is the setting, then the screen, then the fallback of 1920 passed
        // below. "replaced" tells that the setting was not the source; "unusable" tells that it
        // held something that cannot be a size. So 0 and an empty text are replaced without being
        // unusable, while -5 and abc are both.
        QTest::newRow("setting wins") << "1280" << 1600 << 1280 << false << false;
        QTest::newRow("zero takes screen") << "0" << 1600 << 1600 << true << false;
        QTest::newRow("negative takes screen") << "-5" << 900 << 900 << true << true;
        QTest::newRow("missing takes screen") << "" << 900 << 900 << true << false;
        QTest::newRow("no screen") << "0" << 0 << 1920 << true << false;
        QTest::newRow("not a number") << "abc" << 0 << 1920 << true << true;
        // The rule of every skin side: its whole pixels.
        QTest::newRow("a fraction") << "640.7" << 1600 << 640 << false << false;
        QTest::newRow("a hair below the largest") << "999999.99" << 1600 << 999999 << false << false;
        QTest::newRow("an exponent") << "1e3" << 1600 << 1000 << false << false;
        QTest::newRow("a fraction too large") << "1000000.5" << 1600 << 1600 << true << true;
        QTest::newRow("below a pixel") << "0.99999999" << 1600 << 1600 << true << true;
    }
    void skinDimension()
    {
        QFETCH(QString, setting);
        QFETCH(int, screen);
        QFETCH(int, expected);
        QFETCH(bool, replaced);
        QFETCH(bool, unusable);
        // Both start as false, so a row that expects true proves that the function set the flag.
        bool r = false, u = false;
        QCOMPARE(workfolders::skinDimension(setting, screen, 1920, &r, &u), expected);
        QCOMPARE(r, replaced);
        QCOMPARE(u, unusable);
    }

    void emptyDirRemovesOnlyDottedFiles()
    {
        const QString dir = testenv::home().path() + "/stage";
        QDir().mkpath(dir + "/sub");
        writeAll(dir + "/a.png", "x");
        writeAll(dir + "/readme", "x");
        // Only files with a dot in their name go: a.png is removed, readme and the folder sub
        // stay.
        workfolders::emptyDir(dir);
        QVERIFY(!QFile::exists(dir + "/a.png"));
        QVERIFY(QFile::exists(dir + "/readme"));
        QVERIFY(QDir(dir + "/sub").exists());
        const QString fresh = testenv::home().path() + "/fresh";
        // A folder that does not exist is created, so callers need not make it first.
        workfolders::emptyDir(fresh);
        QVERIFY(QDir(fresh).exists());
    }

    void wheelZoom()
    {
        MainWindow w;
        w.resize(800, 600);
        w.show();
        // Waits until the window is on screen, so that the viewport has its laid-out size when its
        // centre is taken.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QWidget *viewport = w.ui->graphicsView->viewport();
        const QPoint at = viewport->rect().center();
        auto wheel = [&](int angle, Qt::KeyboardModifiers mods) {
            QWheelEvent e(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, mods,
                          Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(viewport, &e);
        };
        wheel(120, Qt::NoModifier);
        QCOMPARE(w.zoom->totaldelta, 120);
        // One step of 120 enlarges the view by about 1.12743. The number is rounded to five
        // decimals, hence the wide tolerance; the way back to 1.0 is held to 1e-9.
        QVERIFY(qAbs(w.ui->graphicsView->transform().m11() - 1.12743) < 1e-4);
        wheel(-120, Qt::NoModifier);
        QCOMPARE(w.zoom->totaldelta, 0);
        QVERIFY(qAbs(w.ui->graphicsView->transform().m11() - 1.0) < 1e-9);
        wheel(120, Qt::NoModifier);
        wheel(120, Qt::NoModifier);
        w.zoom->zoomin();
        // Two wheel steps give 240 and zoomin() adds 47, which makes 287. The reset has to clear
        // this sum too, or the next step would count on from it.
        QCOMPARE(w.zoom->totaldelta, 287);
        w.zoom->zoomreset();
        QVERIFY(qAbs(w.ui->graphicsView->transform().m11() - 1.0) < 1e-9);
        QCOMPARE(w.zoom->totaldelta, 0);
        QCOMPARE(w.zoom->inversezoom, 1.0);
    }

    // The wheel zooms only with exactly the required modifiers (none) and
    // only when it turns vertically; otherwise the view gets the event.
    void wheelWithoutZoomConditionsPassesThrough_data()
    {
        QTest::addColumn<Qt::Key>("held");
        QTest::addColumn<QPoint>("angle");
        QTest::newRow("Ctrl held") << Qt::Key_Control << QPoint(0, 120);
        QTest::newRow("Shift held") << Qt::Key_Shift << QPoint(0, 120);
        // The wheel also turns by 60 vertically, but the sideways 120 is larger, so it counts as a
        // sideways turn. Key_unknown stands for no key held.
        QTest::newRow("sideways wheel") << Qt::Key_unknown << QPoint(120, 60);
    }
    void wheelWithoutZoomConditionsPassesThrough()
    {
        QFETCH(Qt::Key, held);
        QFETCH(QPoint, angle);
        MainWindow w;
        w.resize(800, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const Qt::KeyboardModifiers mods = held == Qt::Key_Control ? Qt::ControlModifier
                                           : held == Qt::Key_Shift ? Qt::ShiftModifier
                                                                   : Qt::NoModifier;
        // A spontaneous key press is what sets the application's modifier state.
        if (held != Qt::Key_unknown)
            QTest::keyPress(&w, held, mods);
        // Checks that the key press took effect; without it the rows would pass for the wrong
        // reason.
        QCOMPARE(QGuiApplication::keyboardModifiers(), mods);
        QWidget *viewport = w.ui->graphicsView->viewport();
        const QPoint at = viewport->rect().center();
        QWheelEvent e(at, viewport->mapToGlobal(at), QPoint(), angle, Qt::NoButton, mods, Qt::NoScrollPhase,
                      false);
        QCoreApplication::sendEvent(viewport, &e);
        if (held != Qt::Key_unknown)
            QTest::keyRelease(&w, held, Qt::NoModifier);
        // The release clears the application-wide modifier state, which would otherwise reach into
        // the tests that follow.
        QCOMPARE(QGuiApplication::keyboardModifiers(), Qt::KeyboardModifiers(Qt::NoModifier));
        QCOMPARE(w.zoom->totaldelta, 0);
        QCOMPARE(w.zoom->inversezoom, 1.0);
        QCOMPARE(w.ui->graphicsView->transform().m11(), 1.0);
    }

    void zoomTargetFollowsOnlyRealMotion()
    {
        QGraphicsView view;
        EditorScene scene(100, 100);
        view.setScene(&scene);
        Graphics_view_zoom z(&view);
        // Mouse events go straight to the viewport, so the view need not be shown.
        auto move = [&](QPoint p) {
            QMouseEvent e(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(view.viewport(), &e);
        };
        // The test is made per axis and not by distance: (5, 5) is about 7 pixels away yet moves
        // no more than 5 on either axis, so it is ignored. (6, 0) is nearer, but passes 5 on one
        // axis and becomes the target.
        move(QPoint(5, 5));
        QCOMPARE(z.targetviewportpos, QPointF(0, 0));
        move(QPoint(6, 0));
        QCOMPARE(z.targetviewportpos, QPointF(6, 0));
    }
};

// The class has Q_OBJECT inside a source file, so its moc output is included here, after the class
// is complete.
LUMAFORM_TEST_MAIN(TstStartup)
#include "tst_startup.moc"
