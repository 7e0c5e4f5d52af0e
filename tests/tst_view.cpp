// View commands: zoom buttons, grid controls and the View menu toggles.
#include "testenv.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "canvas/graphics_view_zoom.h"
#include "ui_mainwindow.h"

#include <QDockWidget>
#include <QGraphicsView>
#include <QScrollBar>

// Drives a real MainWindow through its View commands and checks what they leave in its members,
// its widgets and the background item, items.at(0). The _data slots supply rows with a start state
// or a chain of commands and the expected result, and a new window is built for each row. Tests
// that depend on visibility, scrolling or repaints wait until the window is exposed before they
// act. The repaint checks then drain old events with settle(), attach a spy to the scene's changed
// signal, and issue the command last.
class TstView : public QObject
{
    Q_OBJECT

    // Drains pending repaints so a spy sees only what a command asks for.
    static void settle()
    {
        // Handling one batch of events can queue further ones, so a single pass may leave a
        // repaint pending.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    static void wheel(MainWindow &w, int angle)
    {
        QWidget *viewport = w.ui->graphicsView->viewport();
        const QPointF at(10, 10);
        // The angle is in eighths of a degree, so 120 means 15 degrees, one notch of a common
        // wheel.
        QWheelEvent e(at, viewport->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent() returns after the event is handled, so the event can live on the stack and
        // the caller can read the new zoom at once.
        QCoreApplication::sendEvent(viewport, &e);
    }

    static QStringList checkedViewActions(MainWindow &w)
    {
        QStringList checked;
        // The names come out in menu order, and the expected lists in viewToggles_data() must keep
        // that order to compare equal.
        for (QAction *a : w.ui->menuView->actions())
            if (a->isChecked())
                checked << a->objectName();
        return checked;
    }

    // One letter per View widget, upper case when shown: dock, property
    // panel, skin panel, Elements tool bar, Aligns tool bar.
    static QString shownWidgets(MainWindow &w)
    {
        // isVisible() is also false while a parent is hidden, so the window must be shown before
        // this is called.
        const QList<QPair<QChar, QWidget *>> widgets = {{'d', w.dock},
                                                        {'p', w.ui->scrollArea},
                                                        {'s', w.ui->groupBox_5},
                                                        {'e', w.ui->mainToolBar},
                                                        {'a', w.ui->toolBar}};
        QString shown;
        for (const auto &entry : widgets)
            shown += entry.second->isVisible() ? entry.first.toUpper() : entry.first;
        return shown;
    }

private slots:
    void zoomCommands_data()
    {
        // Commands: + zoom in, - zoom out, = 1:1, w one wheel notch forward.
        QTest::addColumn<QString>("commands");
        QTest::addColumn<int>("totaldelta");
        QTest::addColumn<double>("scale");

        // The scale is 1.001 to the power of totaldelta: a button adds or takes 47, and 1.001^47
        // is about 1.0481.
        QTest::newRow("in") << "+" << 47 << 1.0480973949097343;
        QTest::newRow("out") << "-" << -47 << 0.9541098039711503;
        QTest::newRow("in then out") << "+-" << 0 << 1.0;
        QTest::newRow("three in, then 1:1") << "+++=" << 0 << 1.0;
        // The delta climbs to 120 + 120 + 47 = 287 before 1:1 sets it back to 0.
        QTest::newRow("wheel and button, then 1:1") << "ww+=" << 0 << 1.0;
        // Wheel and buttons share one running delta: 120 + 47 = 167.
        QTest::newRow("wheel, then in") << "w+" << 167 << std::pow(1.001, 167);
        QTest::newRow("1:1 then in") << "=+" << 47 << 1.0480973949097343;
    }

    void zoomCommands()
    {
        QFETCH(QString, commands);
        QFETCH(int, totaldelta);
        QFETCH(double, scale);

        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QGraphicsView *view = w.ui->graphicsView;
        const QMap<QChar, QPushButton *> buttons = {
            {'+', w.ui->zoomin}, {'-', w.ui->zoomout}, {'=', w.ui->zoomdefault}};
        for (QChar c : commands) {
            // Scroll away first, so centring on the origin shows.
            view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
            if (c == 'w')
                wheel(w, 120);
            else
                buttons.value(c)->click();
        }

        QCOMPARE(w.zoom->totaldelta, totaldelta);
        // inversezoom is the reciprocal of the scale, hence the negated exponent: a delta of 47
        // gives about 0.954.
        QVERIFY(qFuzzyCompare(w.zoom->inversezoom, std::pow(1.001, -totaldelta)));
        QVERIFY(qFuzzyCompare(view->transform().m11(), scale));
        QVERIFY(qFuzzyCompare(view->transform().m22(), scale));
        QCOMPARE(view->transform().m12(), 0.0);
        if (commands.endsWith('w'))
            return;
        QCOMPARE(view->horizontalScrollBar()->value(), view->horizontalScrollBar()->minimum());
        QCOMPARE(view->verticalScrollBar()->value(), view->verticalScrollBar()->minimum());
    }

    void showGridRepaintsTheBackgroundAtOnce_data()
    {
        QTest::addColumn<bool>("startShown");
        QTest::newRow("show") << false;
        QTest::newRow("hide") << true;
    }

    void showGridRepaintsTheBackgroundAtOnce()
    {
        QFETCH(bool, startShown);
        MainWindow w;
        // The check box, the window's flag and the background item are set to the same state by
        // hand, so that one click has to flip all of them together.
        w.ui->showgrid_check->setChecked(startShown);
        w.gridshow = startShown;
        w.items.at(0)->setgridvisible(startShown);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        settle();

        QSignalSpy changed(w.scene, &QGraphicsScene::changed);
        w.ui->showgrid_check->click();
        QCOMPARE(w.gridshow, !startShown);
        QCOMPARE(w.items.at(0)->gridvisible, !startShown);
        // The scene emits changed from the event loop, not during the click, so the test has to
        // wait for it.
        QTRY_VERIFY(changed.count() > 0);
    }

    void snapReachesAnItemAtItsNextReport()
    {
        MainWindow w;
        const int i = w.add_button(false, w.defaultleftbutton(false), false, 1, 0);
        w.scene->addItem(w.items.at(i));
        BasicShapesItem *item = w.items.at(i);
        QVERIFY(!item->snap);

        // The click sets the window's flag alone; the items keep their old snap value for now.
        w.ui->snaptogrid_check->click();
        QVERIFY(w.gridsnap);
        QVERIFY(!item->snap);
        QVERIFY(!w.items.at(0)->snap);

        // The report is what hands the window's snap setting to the item that sent it.
        item->report();
        QVERIFY(item->snap);
    }

    void gridSizeReachesTheBackground_data()
    {
        QTest::addColumn<QString>("typed");  // empty: the arrows' value change only
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("spacing");

        QTest::newRow("value changed") << "" << 20 << 20;
        QTest::newRow("typed 35") << "35" << 35 << 35;
        // 37 is kept as typed and not rounded to a multiple of the step.
        QTest::newRow("typed off the step") << "37" << 37 << 37;
        QTest::newRow("typed above range") << "500" << 50 << 50;
    }

    void gridSizeReachesTheBackground()
    {
        QFETCH(QString, typed);
        QFETCH(int, value);
        QFETCH(int, spacing);

        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QSpinBox *box = w.ui->gridsizebox;
        // Starting at 50 makes 20, 35 and 37 real changes of value. It comes before settle() so
        // that its own repaint is not counted by the spy.
        box->setValue(50);
        const int memberBefore = w.gridsize;
        settle();
        QSignalSpy changed(w.scene, &QGraphicsScene::changed);

        if (typed.isEmpty()) {
            box->setValue(value);
        } else {
            // The typed digits must replace the old number, not be added to it.
            box->selectAll();
            QTest::keyClicks(box, typed);
            QTest::keyClick(box, Qt::Key_Return);
        }

        QCOMPARE(box->value(), value);
        QCOMPARE(w.items.at(0)->gridsize, spacing);
        // The box changes the spacing of the background but not the window's gridsize, which
        // newproject() relies on for the start size.
        QCOMPARE(w.gridsize, memberBefore);
        QTRY_VERIFY(changed.count() > 0);
    }

    void gridControlsWithAnEmptyStore()
    {
        MainWindow w;
        // This leaves items empty, so there is no background at index 0 for the grid slots to
        // update; they must still record the two flags.
        w.clearproject();
        w.ui->gridsizebox->setValue(40);
        // Called directly because setValue() does not emit editingFinished.
        w.on_gridsizebox_editingFinished();
        w.ui->showgrid_check->click();
        w.ui->snaptogrid_check->click();
        QVERIFY(w.gridshow);
        QVERIFY(w.gridsnap);
        QVERIFY(w.items.isEmpty());
    }

    void newProjectTakesTheStartGridSize()
    {
        MainWindow w;
        const int atStart = w.gridsize;
        // The value must differ from the start size, or the check after newproject() would prove
        // nothing: a start of 20 gives 25, any other start gives 20.
        w.ui->gridsizebox->setValue(atStart == 20 ? 25 : 20);
        w.ui->showgrid_check->click();
        w.newproject();
        QCOMPARE(w.items.at(0)->gridsize, atStart);
        // Unlike the size, the grid's visibility carries over to the new project.
        QVERIFY(w.items.at(0)->gridvisible);
        // The box must drive the background item made by newproject(), not the one it replaced.
        w.ui->gridsizebox->setValue(45);
        QCOMPARE(w.items.at(0)->gridsize, 45);
    }

    void viewToggles_data()
    {
        QTest::addColumn<QStringList>("triggered");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("checked");

        const QStringList toggles = {"actionPanels", "actionElement_Properties", "actionSkin_Properties",
                                     "actionTop_Toolbar", "actionRight_Toolbar"};
        // A new window shows all five widgets with no action checked, so check marks and
        // visibility do not agree until commands bring them together.
        QTest::newRow("nothing") << QStringList() << "DPSEA" << QStringList();
        // The first trigger hides the dock. That leaves none of the five toggles checked, so None
        // becomes checked although four widgets are still shown.
        QTest::newRow("Panels first checks None")
            << QStringList{"actionPanels"} << "dPSEA" << QStringList{"actionNone"};
        QTest::newRow("Panels, then All")
            << QStringList{"actionPanels", "actionAll"} << "DPSEA" << toggles + QStringList{"actionAll"};
        QTest::newRow("None") << QStringList{"actionNone"} << "dpsea" << QStringList{"actionNone"};
        QTest::newRow("None, then Skin Properties")
            << QStringList{"actionNone", "actionSkin_Properties"} << "dpSea"
            << QStringList{"actionSkin_Properties"};
        // Turning on the fifth toggle by hand checks All as well, just as triggering All does.
        QTest::newRow("None, then every toggle")
            << QStringList{"actionNone"} + toggles << "DPSEA" << toggles + QStringList{"actionAll"};
        // Hiding one widget unchecks All but leaves the other four toggles checked.
        QTest::newRow("All, then Aligns ToolBar")
            << QStringList{"actionAll", "actionRight_Toolbar"} << "DPSEa"
            << QStringList{"actionPanels", "actionElement_Properties", "actionSkin_Properties",
                           "actionTop_Toolbar"};
        QTest::newRow("All, then every toggle")
            << QStringList{"actionAll"} + toggles << "dpsea" << QStringList{"actionNone"};
        // The second trigger brings the tool bar back and checks its action. The other four
        // widgets are shown too, but their actions were not touched and stay unchecked.
        QTest::newRow("Elements ToolBar twice")
            << QStringList{"actionTop_Toolbar", "actionTop_Toolbar"} << "DPSEA"
            << QStringList{"actionTop_Toolbar"};
    }

    void viewToggles()
    {
        QFETCH(QStringList, triggered);
        QFETCH(QString, shown);
        QFETCH(QStringList, checked);

        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Order matters here, as each trigger acts on the state the one before it left.
        for (const QString &name : triggered)
            w.findChild<QAction *>(name)->trigger();

        QCOMPARE(shownWidgets(w), shown);
        QCOMPARE(checkedViewActions(w), checked);
        // ActionsChecked() counts the five toggles without All and None: after All, six names are
        // checked and the count is 5; after None, one name is checked and the count is 0.
        int five = 0;
        for (const QString &name : checked)
            five += name != "actionAll" && name != "actionNone";
        QCOMPARE(w.ActionsChecked(), five);
    }
};

LUMAFORM_TEST_MAIN(TstView)
#include "tst_view.moc"
