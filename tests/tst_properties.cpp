// The property panel: answering an item's report (status bar, panel fill,
// geometry write-back, the deck-2 child following) and the geometry and
// colour edits with their guards.
#include "testenv.h"
#include "editorfixture.h"
#include "palettecommands.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "properties/panellayouts.h"
#include "properties/panelvalues.h"
#include "scripteddialogs.h"
#include "ui_mainwindow.h"

#include <QLineEdit>
#include <QPointer>
#include <QStatusBar>

namespace {

using Map = QMap<QString, QString>;

// Reads a swatch's colour back from the widget's palette, since a swatch shows its colour as its
// Base role. The name must belong to a widget inside the window, because the lookup result is used
// at once.
QColor swatchColour(MainWindow &w, const QString &swatch)
{
    // The Active group is named explicitly, so the answer does not depend on whether the window is
    // active. Many of these tests do not show the window at all.
    return w.findChild<QWidget *>(swatch)->palette().color(QPalette::Active, QPalette::Base);
}

// Expected status text when one item is counted. It also serves the row that selects an element
// together with its own child, because the child is not counted.
const QString one = "1 item selected. Use CTRL+click to select multiple items.";

} // namespace

// Qt Test runs each private slot as a test and takes the rows of a test from the slot with the
// same name plus _data. Each test builds its own window, so no selection, map or panel state
// carries over between tests or rows. Number fields are mostly set with setText, followed by a
// direct call of the handler; the tests about focus and round elements use real clicks and keys
// instead.
class TstProperties : public QObject
{
    Q_OBJECT

    // Elements 1 (deck 1) and 2 (its child), 3 and 4 likewise, 5 a master button.
    std::unique_ptr<MainWindow> pairs()
    {
        // A new window already holds the background at index 0, so the five elements take indices
        // 1 to 5 in the order they are added. The tests below use these numbers directly, so
        // adding or reordering an element here shifts their expectations.
        auto w = std::make_unique<MainWindow>();
        Map first = buttonMap(*w, 1);
        first.insert("posx", "100");
        first.insert("posy", "50");
        // The returned index is handed on as the parent of the next element, which is what makes
        // that one its child.
        const int a = addElement(*w, first);
        Map child = buttonMap(*w, 2);
        // This is the mirrored place of the first button, which is 70 wide in a skin 1280 wide:
        // 1280 - 100 - 70 = 1110. The second pair follows the same rule: 1280 - 300 - 70 = 910.
        child.insert("posx", "1110");
        child.insert("posy", "50");
        addElement(*w, child, a);
        Map second = buttonMap(*w, 1);
        second.insert("posx", "300");
        second.insert("posy", "200");
        const int b = addElement(*w, second);
        Map child2 = buttonMap(*w, 2);
        child2.insert("posx", "910");
        child2.insert("posy", "200");
        addElement(*w, child2, b);
        Map master = buttonMap(*w, 0);
        master.insert("posx", "500");
        addElement(*w, master);
        return w;
    }

private slots:
    void initTestCase()
    {
        // Qt Test calls initTestCase once, before the first test, so the seeding is done before
        // any window is made here.
        seedSkinSize();
    }

    // The window, or the panel, destroyed while a number field holds the
    // focus (any path but the title bar, which hides the window first): the
    // field loses the focus as it goes and checks what it holds, and neither
    // its validator nor an edit handler may reach what is gone already.
    void goingAwayWithAFocusedNumberField_data()
    {
        // The field is the object name of the line edit that will hold the focus, and gone says
        // what is destroyed under it.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("element"); // selected first; none for the skin panel
        QTest::addColumn<QString>("gone");
        const QList<QPair<const char *, const char *>> fields = {
            {"item_xpos", "button"}, {"cuemarker_size", "songpos"}, {"skinwidth_edit", ""}};
        // Each field is crossed with the three ways of going, which gives nine rows, such as
        // "item_xpos, panel".
        for (const auto &f : fields) {
            for (const char *gone : {"window", "window, deleted later", "panel"})
                QTest::addRow("%s, %s", f.first, gone) << f.first << f.second << gone;
        }
    }

    void goingAwayWithAFocusedNumberField()
    {
        QFETCH(QString, field);
        QFETCH(QString, element);
        QFETCH(QString, gone);
        // The QPointer turns null by itself when the window is destroyed, which the end of the
        // test relies on. The window is on the heap without another owner because the test decides
        // how and when it goes.
        QPointer<MainWindow> w = new MainWindow;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // A widget gets the keyboard focus only in the active window, and the focus is what this
        // test is about.
        QApplication::setActiveWindow(w);
        if (element == "button")
            w->onnewbuttonaction_triggered();
        else if (element == "songpos")
            w->onnewsongposaction_triggered();
        // The element just made is the first after the background, so its index is 1. Selecting it
        // fills the panel that holds the field.
        if (!element.isEmpty())
            select(*w, {1});
        auto *edit = w->findChild<QLineEdit *>(field);
        // A hidden or disabled field would not take the focus from the click, and the row would
        // then prove nothing.
        QVERIFY(edit && edit->isVisible() && edit->isEnabled());
        QTest::mouseClick(edit, Qt::LeftButton);
        // The digits are typed without Enter, so the edit is still pending when the field is
        // destroyed and its content is checked on the loss of focus.
        QTest::keyClicks(edit, "12");
        QCOMPARE(QApplication::focusWidget(), edit);

        if (gone == "window") {
            delete w;
        } else if (gone == "window, deleted later") {
            w->deleteLater();
            // deleteLater only posts an event, and processEvents does not deliver deferred deletes
            // here. Sending that event type explicitly destroys the window at this point.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            // The skin fields sit in groupBox_5 and the item fields in scrollArea. The ancestor
            // check below makes sure that deleting the panel really takes the focused field with
            // it.
            QWidget *panel = element.isEmpty() ? static_cast<QWidget *>(w->ui->groupBox_5) : w->ui->scrollArea;
            QVERIFY(panel->isAncestorOf(edit));
            // A deleted child widget removes itself from its parent, so the later delete of the
            // window does not destroy the panel a second time.
            delete panel;
            QCoreApplication::processEvents();
            delete w;
        }
        QVERIFY(w.isNull());
        // Delivers whatever the destruction left queued while this row is still running, so that a
        // late call into a deleted object shows up here and not in a later test.
        QCoreApplication::processEvents();
    }

    void statusAndRoad_data()
    {
        // The message and the filling of the panel are separate answers to a selection. The last
        // two rows show them parting: one counts an item without filling the panel, the other
        // fills it without a message.
        QTest::addColumn<QList<int>>("selection");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("filled");
        QTest::newRow("nothing") << QList<int>{} << QString() << false;
        QTest::newRow("one deck-1 button") << QList<int>{1} << one << true;
        QTest::newRow("three") << QList<int>{1, 3, 5}
                               << "3 items selected. Use CTRL+click to select multiple items." << false;
        // Two items are selected, but the child is left out of the count, so the text speaks of
        // one. The panel still stays empty.
        QTest::newRow("element with its own child") << QList<int>{1, 2} << one << false;
        QTest::newRow("only a child: not counted, still shown") << QList<int>{2} << QString() << true;
    }
    void statusAndRoad()
    {
        QFETCH(QList<int>, selection);
        QFETCH(QString, message);
        QFETCH(bool, filled);
        auto w = pairs();
        select(*w, selection);
        QCOMPARE(w->ui->statusBar->currentMessage(), message);
        // A filled panel is recognised by two signs, the enabled group box and a title naming the
        // kind of element. An empty one is disabled and falls back to the general title.
        QCOMPARE(w->ui->groupBox->isEnabled(), filled);
        QCOMPARE(w->ui->groupBox->title(), filled ? QString("Button Properties") : QString("Element Properties"));
    }

    void backgroundReportResetsThePanel()
    {
        auto w = pairs();
        select(*w, {1});
        QVERIFY(w->ui->groupBox->isEnabled());
        // The first argument is the index of the reporting item as text, so "0" is the background.
        // Element 1 is not deselected by the test, so it is the report itself that empties the
        // panel.
        w->showtext("0", 0, 0, 1280, 720);
        QVERIFY(!w->ui->groupBox->isEnabled());
        QCOMPARE(w->ui->groupBox->title(), QString("Element Properties"));
    }

    void buttonPanel_data()
    {
        // Both rows use the same map entries. They differ in how height and radius are shown,
        // which a round button leaves blank.
        QTest::addColumn<bool>("round");
        QTest::newRow("button") << false;
        QTest::newRow("round button") << true;
    }
    void buttonPanel()
    {
        QFETCH(bool, round);
        MainWindow w;
        Map m = buttonMap(w, 1, round);
        m.insert("posx", "40");
        m.insert("posy", "60");
        // The radius is stored for the round button too, although its panel does not show it. The
        // check of the map further down relies on that.
        m.insert("radius", "6");
        m.insert("borderwd", "2");
        m.insert("group", "2");
        m.insert("hasicon", "1");
        m.insert("iconname", "Ring.png");
        m.insert("texttext", "PLAY");
        m.insert("textaction", "play");
        m.insert("textalign", "1");
        m.insert("textsize", "12");
        m.insert("click", "play_pause");
        m.insert("visibility", "deck 1 loaded");
        const int i = addElement(w, m);
        select(w, {i});
        Ui::MainWindow *ui = w.ui;

        QCOMPARE(ui->groupBox->title(), QString("Button Properties"));
        QVERIFY(ui->groupBox->isEnabled());
        // isHidden is asked and not isVisible, because this window is never shown and isVisible
        // would be false for all its children. The casts give the list one common element type.
        for (QWidget *shown : {(QWidget *)ui->group_combo, (QWidget *)ui->groupBox_3, (QWidget *)ui->groupBox_type,
                               (QWidget *)ui->boxcolors, (QWidget *)ui->groupBox_text,
                               (QWidget *)ui->groupBox_action, (QWidget *)ui->groupbox_icon,
                               (QWidget *)ui->groupBox_8})
            QVERIFY2(!shown->isHidden(), qPrintable(shown->objectName()));
        // These boxes and controls belong to other kinds of element. A button's panel has to hide
        // them explicitly, since a child widget that is not hidden counts as shown here.
        for (QWidget *hidden : {(QWidget *)ui->groupBox_image, (QWidget *)ui->groupbox_cuemarker,
                                (QWidget *)ui->groupbox_textgroup, (QWidget *)ui->groupbox_eqbass,
                                (QWidget *)ui->groupbox_eqmirror, (QWidget *)ui->groupbox_jog,
                                (QWidget *)ui->groupbox_video, (QWidget *)ui->groupbox_logo,
                                (QWidget *)ui->orientation, (QWidget *)ui->knob_size,
                                (QWidget *)ui->tabWidget_fader, (QWidget *)ui->knob_border_width,
                                (QWidget *)ui->inverted_check, (QWidget *)ui->frommiddle_check})
            QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
        // The panel is laid out in fixed pixels, given as x, y, width and height. The colour box,
        // for example, starts at y 175 and is 281 high.
        QCOMPARE(ui->groupBox->geometry(), QRect(0, 10, 280, 1000));
        QCOMPARE(ui->boxcolors->geometry(), QRect(10, 175, 260, 281));
        QCOMPARE(ui->groupbox_icon->geometry(), QRect(10, 723, 260, 141));

        // geometry and the border row
        QCOMPARE(ui->item_xpos->text(), QString("40"));
        QCOMPARE(ui->item_ypos->text(), QString("60"));
        // A round button has one size, shown as its width of 50. The height field is blank and
        // disabled, as are the height label and the radius controls.
        QCOMPARE(ui->item_width->text(), round ? QString("50") : QString("70"));
        QCOMPARE(ui->item_height->text(), round ? QString() : QString("35"));
        QCOMPARE(ui->item_height->isEnabled(), !round);
        QCOMPARE(ui->label_height->isEnabled(), !round);
        QCOMPARE(ui->item_border_radius->text(), round ? QString() : QString("6"));
        QCOMPARE(ui->item_border_radius->isEnabled(), !round);
        QCOMPARE(ui->label_radius->isEnabled(), !round);
        QCOMPARE(ui->item_border_width->text(), QString("2"));
        // What the panel leaves blank is still in the map: the round button keeps height 50 and
        // radius 6. Blanking a field must not write an empty value back.
        QCOMPARE(w.properties.at(i).value("height"), round ? QString("50") : QString("35"));
        QCOMPARE(w.properties.at(i).value("radius"), QString("6"));

        // group, deck, lock
        QCOMPARE(ui->group_combo->currentIndex(), 2);
        QVERIFY(ui->typedeck_radio->isChecked());
        // A deck-1 element can be locked by the user, so the action is free and unchecked. A
        // deck-2 child shows the opposite on both counts, as deckTwoChildPanel checks.
        QVERIFY(!ui->actionLock->isChecked());
        QVERIFY(ui->actionLock->isEnabled());

        // colour tabs and state boxes
        QCOMPARE(ui->tabWidget->currentIndex(), 0);
        const QStringList captions{"Off", "On", "Over", "On+Over", ""};
        // A button has four colour states. The fifth tab stays in place without a caption and
        // disabled, so tab indices keep their meaning across kinds of element.
        for (int t = 0; t < 5; ++t) {
            QCOMPARE(ui->tabWidget->tabText(t), captions.at(t));
            QCOMPARE(ui->tabWidget->isTabEnabled(t), t < 4);
        }
        QVERIFY(ui->showup->isChecked() && ui->showsel->isChecked() && ui->showover->isChecked());
        QVERIFY(!ui->showoversel->isChecked());
        QVERIFY(ui->groupBox_9->isEnabled());
        QVERIFY(!ui->groupBox_10->isEnabled());
        // The preview state is the index of the open colour tab, and the panel opened on tab 0.
        QCOMPARE(w.items.at(i)->previewstate, 0);

        // icon, text, actions
        QVERIFY(ui->iconhas_check->isChecked());
        QVERIFY(ui->icon_select_button->isEnabled());
        QCOMPARE(ui->icon_name->text(), QString("Ring.png"));
        QCOMPARE(ui->iconsize_spin->value(), 40);
        QVERIFY(ui->radio_text_left->isChecked());
        QCOMPARE(ui->item_text->text(), QString("PLAY"));
        QCOMPARE(ui->item_text_action->text(), QString("play"));
        // The 12 comes from the textsize set above; the font label combines it with the family and
        // weight.
        QCOMPARE(ui->item_textfont->text(), QString("Arial 12 Bold"));
        const QStringList actionCaptions{"Click", "R. Clk", "Dbl Clk", "Visibility"};
        for (int t = 0; t < 4; ++t)
            QCOMPARE(ui->tabWidget_2->tabText(t), actionCaptions.at(t));
        QCOMPARE(ui->item_action->text(), QString("play_pause"));
        QCOMPARE(ui->item_action_visibility->text(), QString("deck 1 loaded"));

        // colours: one gradient for all four states
        for (QComboBox *combo : {ui->fill_gradience, ui->selfill_gradience, ui->overfill_gradience,
                                 ui->overselfill_gradience})
            QCOMPARE(combo->currentIndex(), 1);
        QCOMPARE(ui->border_gradience->currentIndex(), 0);
        // An end colour can be picked only where a gradient is chosen. The fill combo stands at 1,
        // so its end button is enabled; the border combo stands at 0, so its end button is not.
        QVERIFY(ui->selected_fillcolorend_button->isEnabled());
        QVERIFY(!ui->bordercolorend_button->isEnabled());
        QCOMPARE(swatchColour(w, "item_selected_fillcolor"), QColor("#3eabf3"));
        // The item holds its own copies of the map's values and paints from them, so they are
        // checked apart from the panel.
        QCOMPARE(w.items.at(i)->overfill, QColor("#8ba0ad"));
        QCOMPARE(w.items.at(i)->textalign, 1);
    }

    // A deck-2 child follows its deck-1 element; only its colours are its own.
    void deckTwoChildPanel()
    {
        auto w = pairs();
        Ui::MainWindow *ui = w->ui;
        // These are the boxes a child takes from its deck-1 element. They stay in view but
        // disabled, so the user can read the values without changing them.
        const QList<QWidget *> locked{ui->groupbox_icon,   ui->groupBox_3,       ui->groupBox_type,
                                      ui->groupBox_action, ui->groupBox_text,    ui->group_combo};
        select(*w, {2});
        for (QWidget *box : locked)
            QVERIFY2(!box->isEnabled() && !box->isHidden(), qPrintable(box->objectName()));
        QVERIFY(ui->boxcolors->isEnabled());
        QVERIFY(!ui->actionLock->isEnabled());
        QVERIFY(ui->actionLock->isChecked());
        // Selecting the element after its child must undo the locking, because both use the same
        // widgets and a disabled state would otherwise stick.
        select(*w, {1});
        for (QWidget *box : locked)
            QVERIFY2(box->isEnabled(), qPrintable(box->objectName()));
        QVERIFY(ui->actionLock->isEnabled());
    }

    void geometryWriteBack_data()
    {
        QTest::addColumn<QRectF>("reported");
        // The map and the panel may spell the same number differently, so each has its own column.
        // The order is x, y, width, height.
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("shown"); // in plain digits
        // Fractions go up to the next whole pixel: 10.2 becomes 11, 20.5 becomes 21 and 30.01
        // becomes 31, while 40 stays.
        QTest::newRow("fractions round up") << QRectF(10.2, 20.5, 30.01, 40) << QStringList{"11", "21", "31", "40"}
                                            << QStringList{"11", "21", "31", "40"};
        // Rounding up takes negative values toward zero: -3.7 becomes -3. The -0.2 must come out
        // as "0" and not as "-0".
        QTest::newRow("negative toward zero") << QRectF(-3.7, -0.2, 70, 35) << QStringList{"-3", "0", "70", "35"}
                                              << QStringList{"-3", "0", "70", "35"};
        // QString::number keeps six significant digits by default, so 1250000 is stored as
        // 1.25e+06. The panel writes the number out, so that the user sees and edits plain digits.
        QTest::newRow("exponent form") << QRectF(1250000, 5, 70, 35) << QStringList{"1.25e+06", "5", "70", "35"}
                                       << QStringList{"1250000", "5", "70", "35"};
    }
    void geometryWriteBack()
    {
        QFETCH(QRectF, reported);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, shown);
        MainWindow w;
        const int i = addElement(w, buttonMap(w, 1));
        // The element has to be selected first, because the report of an unselected one stores
        // nothing.
        w.items.at(i)->setSelected(true);
        w.showtext(QString::number(i), reported.x(), reported.y(), reported.width(), reported.height());
        const Map &m = w.properties.at(i);
        // The extra parentheses keep the preprocessor from splitting the braced list at its
        // commas.
        QCOMPARE((QStringList{m.value("posx"), m.value("posy"), m.value("width"), m.value("height")}), stored);
        QCOMPARE((QStringList{w.ui->item_xpos->text(), w.ui->item_ypos->text(), w.ui->item_width->text(),
                              w.ui->item_height->text()}),
                 shown);
    }

    // Group 0 is Mirror: the child sits at skin width - x - w, at the same y and size.
    void childFollowsMoveAndResize()
    {
        auto w = pairs();
        // The whole numbers used here are exact in a float, so the texts built from W come out
        // without a fraction, such as 1280 - 120 - 70 = 1090.
        const float W = w->backwidth;
        QCOMPARE(W, 1280.f);
        w->items.at(1)->setSelected(true);
        w->showtext("1", 120, 80, 70, 35);
        QCOMPARE(w->properties.at(2).value("posx"), QString::number(W - 120 - 70));
        QCOMPARE(w->properties.at(2).value("posy"), QString("80"));
        // The map and the item on the canvas are two separate records of the place, and a move of
        // the element must reach both for its child.
        QCOMPARE(w->items.at(2)->pos(), QPointF(W - 120 - 70, 80));

        // Only the size changes here, yet the child must move as well: its left edge goes from
        // 1090 to 1280 - 120 - 90 = 1070, which keeps the pair mirrored.
        w->showtext("1", 120, 80, 90, 44);
        QCOMPARE(w->properties.at(2).value("posx"), QString::number(W - 120 - 90));
        QCOMPARE(w->properties.at(2).value("width"), QString("90"));
        QCOMPARE(w->properties.at(2).value("height"), QString("44"));
        QCOMPARE(w->items.at(2)->rect.size(), QSizeF(90, 44));

        // A report of an unselected deck-1 element stores nothing, so its
        // twin stays where its element's map puts it (what Save keeps of
        // both), and the panel stays.
        w->showtext("3", 200, 100, 70, 35);
        // The reported 200 is dropped, so element 3 stays at 300 and its child at 1280 - 300 - 70
        // = 910. The panel still shows the 120 of element 1.
        QCOMPARE(w->properties.at(3).value("posx"), QString("300"));
        QCOMPARE(w->properties.at(4).value("posx"), QString::number(W - 300 - 70));
        QCOMPARE(w->ui->item_xpos->text(), QString("120"));
    }

    // A typed position is kept in the whole pixels the item took; where the
    // grid or the canvas edge placed the item elsewhere, the map says where,
    // so that Open puts the element where the canvas shows it.
    void typedPlaceTheItemCannotTake_data()
    {
        // The edge is not a number in the table, since it depends on the scene. A negative x and
        // an empty text tell the test to read it from there.
        QTest::addColumn<bool>("snap");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("x");      // < 0: the canvas's right edge
        QTest::addColumn<QString>("text");  // empty: the canvas's right edge
        // Without the grid the 100.5 goes up to 101, as a reported fraction does. On a grid of 10
        // the next row pulls 103 back to 100.
        QTest::newRow("free: whole pixels") << false << "100.5" << 101.0 << "101";
        QTest::newRow("on the grid") << true << "103" << 100.0 << "100";
        QTest::newRow("already on the grid") << true << "120" << 120.0 << "120";
        QTest::newRow("past the canvas edge") << false << "50000" << -1.0 << "";
    }
    void typedPlaceTheItemCannotTake()
    {
        QFETCH(bool, snap);
        QFETCH(QString, typed);
        QFETCH(double, x);
        QFETCH(QString, text);
        auto w = pairs();
        w->gridsnap = snap;
        // The grid size is set in all rows, but it matters only where snapping is on; the free row
        // still ends at 101.
        w->ui->gridsizebox->setValue(10);
        select(*w, {1});
        w->ui->item_xpos->setText(typed);
        // setText does not emit editingFinished, so the handler is called directly, as if the user
        // had left the field.
        w->on_item_xpos_editingFinished();
        // The edge is read after the edit, so it is compared with the scene as the edit left it.
        const double edge = w->items.at(1)->scene()->sceneRect().right();
        QCOMPARE(w->items.at(1)->x(), x < 0 ? edge : x);
        QCOMPARE(w->properties.at(1).value("posx"), text.isEmpty() ? QString::number(edge) : text);
    }

    void geometryEdits()
    {
        auto w = pairs();
        select(*w, {1});
        w->ui->item_xpos->setText("100.5");
        w->on_item_xpos_editingFinished();
        QCOMPARE(w->properties.at(1).value("posx"), QString("101"));
        // The item, the panel and the mirrored child all take the same whole pixels.
        QCOMPARE(w->items.at(1)->x(), 101.0);
        QCOMPARE(w->ui->item_xpos->text(), QString("101"));
        // The child is placed from the rounded value, at 1280 - 101 - 70 = 1109. Using the typed
        // 100.5 would put it half a pixel off its mirrored place.
        QCOMPARE(w->items.at(2)->x(), double(w->backwidth - 101 - 70));

        w->ui->item_width->setText("88");
        w->on_item_width_editingFinished();
        for (int i : {1, 2}) {
            QCOMPARE(w->properties.at(i).value("width"), QString("88"));
            QCOMPARE(w->items.at(i)->rect.width(), 88.0);
        }
        // For an ordinary button the width leaves the height alone, unlike the round button below.
        QCOMPARE(w->items.at(1)->rect.height(), 35.0);

        w->ui->item_height->setText("41");
        w->on_item_height_editingFinished();
        for (int i : {1, 2})
            QCOMPARE(w->properties.at(i).value("height"), QString("41"));

        // A round button stays square: its width sets both, its height field does nothing.
        MainWindow r;
        // The round pair gets a window of its own, and its indices are taken from addElement.
        const int a = addElement(r, buttonMap(r, 1, true));
        const int c = addElement(r, buttonMap(r, 2, true), a);
        select(r, {a});
        r.ui->item_width->setText("64");
        r.on_item_width_editingFinished();
        for (int i : {a, c}) {
            QCOMPARE(r.properties.at(i).value("height"), QString("64"));
            QCOMPARE(r.items.at(i)->rect.size(), QSizeF(64, 64));
        }
        r.ui->item_height->setText("20");
        r.on_item_height_editingFinished();
        // The typed 20 has no effect, and the 64 set through the width stays.
        QCOMPARE(r.properties.at(a).value("height"), QString("64"));
    }

    // Every element whose height follows its width stays round: a width
    // typed into the panel sets both sides of it and of its twin, which
    // mirrors it at once; the panel shows what it now holds, and a click on
    // either writes nothing more.
    void typedWidthKeepsRoundElementsRound_data()
    {
        QTest::addColumn<registry::Type>("type");
        // The rows come from the registry, so a kind of element added there with this flag is
        // tested without a change here.
        for (const registry::Record &r : registry::all())
            if (r.heightFollowsWidth)
                QTest::newRow(r.name.toLatin1()) << r.type;
    }
    void typedWidthKeepsRoundElementsRound()
    {
        QFETCH(registry::Type, type);
        ScriptedDialogs dialogs;
        ShownEditor e(QSize(1400, 900));
        // With snapping off, the grid cannot pull the element or its twin away from the places
        // compared below.
        e.w.gridsnap = false;
        // New elements are appended, so the size before the press is the index the new one will
        // get. Its twin follows at a higher index.
        const int element = e.w.properties.size();
        QVERIFY(pressPalette(e.w, type));
        const int twin = e.w.get_child(element);
        QVERIFY(twin > element);
        e.scrollAndClick(element);
        // This edit goes through the real mouse and keyboard path, so it covers the field's
        // signals and not just the handler that geometryEdits calls directly.
        typeAndEnter(e.w.ui->item_width, "150");
        for (int i : {element, twin}) {
            const Map &map = e.w.properties.at(i);
            QCOMPARE(map.value("width"), QString("150"));
            QCOMPARE(map.value("height"), QString("150"));
            QCOMPARE(e.w.items.at(i)->rect.size(), QSizeF(150, 150));
        }
        // The mirror formula uses the new width of 150. A twin placed before its own resize would
        // fail here.
        QCOMPARE(e.w.items.at(twin)->x(), e.w.backwidth - e.w.items.at(element)->x() - 150);
        QCOMPARE(e.w.ui->item_width->text(), QString("150"));
        // The jog's panel leaves its height blank.
        const bool blank = registry::record(type).layout.height == panel::Height::Empty;
        QCOMPARE(e.w.ui->item_height->text(), blank ? QString() : QString("150"));

        // The copy holds the maps of all elements, so the comparison also catches a click that
        // rewrites anything besides this pair.
        const QList<Map> typed = e.w.properties;
        e.scrollAndClick(twin);
        e.scrollAndClick(element);
        QCOMPARE(e.w.properties, typed);
    }

    void guardKinds_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QList<int>>("selection");
        // The indices of the maps that differ after the edit, in ascending order.
        QTest::addColumn<QList<int>>("changed");
        const QList<int> none, two{1, 3}, child{2};
        for (const char *h : {"width", "ypos", "fill"})
            QTest::newRow(qPrintable(QString(h) + ", nothing selected")) << h << none << QList<int>{};
        // With two elements selected the edit goes to the lower index, 1, and its child 2 follows.
        // The pair 3 and 4 is left alone.
        QTest::newRow("width, two selected: lower one and its child") << "width" << two << QList<int>{1, 2};
        QTest::newRow("ypos, two selected: lower one, its child follows the move")
            << "ypos" << two << QList<int>{1, 2};
        // Colours are not passed on to the child, so only index 1 changes, where a size or a move
        // would also change 2.
        QTest::newRow("fill, two selected: lower one only") << "fill" << two << QList<int>{1};
        // An edit made on a selected child stays with the child and does not run back to its
        // deck-1 element.
        for (const char *h : {"width", "ypos", "fill"})
            QTest::newRow(qPrintable(QString(h) + ", a child selected")) << h << child << QList<int>{2};
    }
    void guardKinds()
    {
        QFETCH(QString, handler);
        QFETCH(QList<int>, selection);
        QFETCH(QList<int>, changed);
        auto w = pairs();
        ScriptedDialogs dialogs;
        select(*w, selection);
        const QList<Map> before = w->properties;
        // Index 0 is the background, so an edit that fell back to 0 with nothing selected would
        // resize it. The map comparison and this rectangle would both show that.
        const QRectF backRect = w->items.at(0)->rect;
        if (handler == "width") {
            w->ui->item_width->setText("123");
            w->on_item_width_editingFinished();
        } else if (handler == "ypos") {
            w->ui->item_ypos->setText("321");
            w->on_item_ypos_editingFinished();
        } else {
            // The colour is queued in each fill row. With nothing selected it must stay unused,
            // because the handler has to return before it opens the dialog.
            dialogs.colors.enqueue(QColor(1, 2, 3));
            w->on_fillcolor_button_clicked();
        }
        QList<int> actual;
        // Both lists are compared index by index, and an element counts as changed when at least
        // one key differs.
        for (int i = 0; i < before.size(); ++i)
            if (!keysChanged(before.at(i), w->properties.at(i)).isEmpty())
                actual << i;
        QCOMPARE(actual, changed);
        QCOMPARE(w->items.at(0)->rect, backRect);
        QCOMPARE(dialogs.asked.size(), handler == "fill" && !selection.isEmpty() ? 1 : 0);
    }

    void colourTabSetsPreviewState()
    {
        auto w = pairs();
        select(*w, {1});
        const Map before = w->properties.at(1);
        w->ui->tabWidget->setCurrentIndex(2);
        // Tab 2 makes the item preview state 2. This is a matter of view only: the child keeps
        // state 0 and the map stays as it was.
        QCOMPARE(w->items.at(1)->previewstate, 2);
        QCOMPARE(w->items.at(2)->previewstate, 0);
        QCOMPARE(w->properties.at(1), before);
    }

    // A refill (a drag, a typed position) keeps the colour tab the user has
    // open, and the item previews that state; only a tab the button disables
    // gives way to an enabled one.
    void refillKeepsTheOpenTab_data()
    {
        QTest::addColumn<int>("open");
        QTest::addColumn<bool>("kept");
        QTest::newRow("On") << 1 << true;
        QTest::newRow("Over") << 2 << true;
        QTest::newRow("On+Over") << 3 << true;
        QTest::newRow("Fader, which a button disables") << 4 << false;
    }
    void refillKeepsTheOpenTab()
    {
        QFETCH(int, open);
        QFETCH(bool, kept);
        auto w = pairs();
        select(*w, {1});
        QTabWidget *tabs = w->ui->tabWidget;
        tabs->setTabEnabled(4, true);   // as a panel with a fader state leaves it
        tabs->setCurrentIndex(open);
        // The item's report refills the panel. For the fifth tab this also disables the tab that
        // is open.
        report(*w, 1);
        // For the disabled tab the test asks only for some other enabled tab and leaves open which
        // one.
        if (kept)
            QCOMPARE(tabs->currentIndex(), open);
        else
            QVERIFY(tabs->currentIndex() != open && tabs->isTabEnabled(tabs->currentIndex()));
        QCOMPARE(w->items.at(1)->previewstate, tabs->currentIndex());

        // A typed position leads to a second refill by another route, and the item must again
        // preview the tab that is open.
        w->ui->item_xpos->setText("140");
        w->on_item_xpos_editingFinished();
        QCOMPARE(tabs->currentIndex(), kept ? open : tabs->currentIndex());
        QCOMPARE(w->items.at(1)->previewstate, tabs->currentIndex());
    }

    void colourPickers_data()
    {
        // Each row ties together a button, the map key it writes and the swatch that shows the
        // colour. The names do not follow one pattern, so they are spelled out.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("swatch");
        QTest::addColumn<QString>("title");
        QTest::newRow("fill") << "fillcolor_button" << "fill" << "item_fillcolor" << "Choose a Color";
        QTest::newRow("border end, double r") << "bordercolorend_button" << "borderend" << "item_bordercolorrend"
                                              << "Choose a Color";
        QTest::newRow("on fill end") << "selected_fillcolorend_button" << "selfillend"
                                     << "item_selected_fillcolorend" << "Choose a Color";
        QTest::newRow("over border") << "over_bordercolor_button" << "overborder" << "item_over_bordercolor"
                                     << "Choose a Color";
        QTest::newRow("on+over fill") << "oversel_fillcolor_button" << "overselfill" << "item_oversel_fillcolor"
                                      << "Choose a Color";
        QTest::newRow("fader border end") << "fd_bordercolorend_button" << "faderborderend"
                                          << "item_fd_bordercolorrend" << "Choose a Color";
        QTest::newRow("icon over") << "icon_colorover_button" << "iconcolorover" << "icon_colorover_label"
                                   << "Choose a Color";
        QTest::newRow("text group 3") << "textgroup_color3_button" << "textgroupcolor3"
                                      << "textgroup_color3_label" << "Choose a Color";
        // The two text pickers open their dialog without a title. The test takes the empty title
        // as the sign that no alpha is offered.
        QTest::newRow("text") << "item_textcolor_button" << "text" << "item_textcolor" << QString();
        QTest::newRow("over text") << "item_over_textcolor_button" << "overtext" << "item_over_textcolor"
                                   << QString();
    }
    void colourPickers()
    {
        QFETCH(QString, button);
        QFETCH(QString, key);
        QFETCH(QString, swatch);
        QFETCH(QString, title);
        auto w = pairs();
        ScriptedDialogs dialogs;
        select(*w, {1});
        const Map element = w->properties.at(1);
        const Map child = w->properties.at(2);
        // The handler is found by its name at run time, and invokeMethod returns false when there
        // is no such slot, so a renamed handler fails the row.
        const QString slot = "on_" + button + "_clicked";

        // Cancel changes nothing.
        const QColor swatchBefore = swatchColour(*w, swatch);
        // No colour is queued yet, so the dialog is answered as if it had been cancelled.
        QVERIFY(QMetaObject::invokeMethod(w.get(), qPrintable(slot)));
        QCOMPARE(w->properties.at(1), element);
        QCOMPARE(swatchColour(*w, swatch), swatchBefore);

        // The text pickers offer no alpha, so their dialog answers opaque colours.
        const bool alpha = !title.isEmpty();
        const QColor picked = alpha ? QColor(200, 100, 50, 180) : QColor(200, 100, 50);
        dialogs.colors.enqueue(picked);
        QVERIFY(QMetaObject::invokeMethod(w.get(), qPrintable(slot)));
        // Two entries are expected, one from the cancelled dialog and one from the answered one.
        QCOMPARE(dialogs.asked, (QStringList{title, title}));
        // The map stores alpha first and then red, green and blue in hex: 180, 200, 100, 50 gives
        // b4, c8, 64, 32. An opaque colour starts with ff.
        QCOMPARE(w->properties.at(1).value(key), QString(alpha ? "#b4c86432" : "#ffc86432"));
        QCOMPARE(keysChanged(element, w->properties.at(1)), QStringList{key});
        // colourCopy turns the key into a pointer to the matching colour member, so one line can
        // check the item's copy for any row.
        QCOMPARE(w->items.at(1)->*panelvalues::colourCopy(key), picked);
        QCOMPARE(swatchColour(*w, swatch), picked);
        QCOMPARE(w->properties.at(2), child);
        QCOMPARE(w->currentitem, 1);
    }

    void editAsksForARepaint()
    {
        // The canvas paints only when asked: an edit must ask for it.
        auto w = pairs();
        // The window has to be on screen, since this test is about a canvas that is really
        // painting.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        ScriptedDialogs dialogs;
        select(*w, {1});
        // Showing and selecting cause scene changes of their own. These rounds let them drain
        // before the spy starts, so that it counts only what the edit causes.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QSignalSpy changed(w->scene, &QGraphicsScene::changed);
        dialogs.colors.enqueue(QColor(200, 100, 50));
        QVERIFY(QMetaObject::invokeMethod(w.get(), "on_fillcolor_button_clicked"));
        // The scene emits changed when control returns to the event loop and not during the edit,
        // so the check has to wait for it.
        QTRY_VERIFY(changed.count() > 0);
    }

    void transparentColourShowsDots()
    {
        auto w = pairs();
        ScriptedDialogs dialogs;
        select(*w, {1});
        // Alpha 0 and alpha 1 lie on either side of the limit: only the fully transparent colour
        // gets the dots, and 1 already counts as solid.
        dialogs.colors << QColor(10, 20, 30, 0) << QColor(10, 20, 30, 1);
        w->on_fillcolor_button_clicked();
        // The colour parts survive an alpha of 0: 10, 20, 30 are kept as 0a, 14, 1e.
        QCOMPARE(w->properties.at(1).value("fill"), QString("#000a141e"));
        QCOMPARE(w->items.at(1)->fill.alpha(), 0);
        QBrush brush = w->ui->item_fillcolor->palette().brush(QPalette::Active, QPalette::Base);
        QCOMPARE(brush.style(), Qt::Dense7Pattern);
        QCOMPARE(brush.color(), QColor(Qt::black));
        w->on_fillcolor_button_clicked();
        brush = w->ui->item_fillcolor->palette().brush(QPalette::Active, QPalette::Base);
        QCOMPARE(brush.style(), Qt::SolidPattern);
    }

    void backgroundColourIgnoresTheSelection()
    {
        auto w = pairs();
        ScriptedDialogs dialogs;
        select(*w, {3});
        // The window has elements 0 to 5, so 7 belongs to none of them. If the background handler
        // touched currentitem, the value would no longer be 7 at the end.
        w->currentitem = 7;
        dialogs.colors.enqueue(QColor(1, 2, 3));
        w->on_back_color_button_clicked();
        QCOMPARE(w->properties.at(0).value("fill"), QString("#ff010203"));
        QCOMPARE(w->items.at(0)->fill, QColor(1, 2, 3));
        QCOMPARE(swatchColour(*w, "back_color"), QColor(1, 2, 3));
        // Element 3 is selected throughout, but its own fill must not take the background's
        // colour.
        QCOMPARE(w->properties.at(3).value("fill"), QString("#ff464646"));
        QCOMPARE(w->currentitem, 7);
        QCOMPARE(dialogs.asked, QStringList{"Choose a Color"});
    }

    // Showing an element never changes it, nor its deck-2 child, even where
    // a control cannot show the stored value.
    void showingChangesNothing()
    {
        auto w = pairs();
        // The maps are written directly and not through an edit handler, so nothing is passed on
        // to the child and the two can hold different values.
        Map &m = w->properties[1];
        // The spin box goes up to 100 only, so it will show 100 while the map keeps 150. Filling a
        // control emits its change signal, and treating that as an edit would store the 100.
        m.insert("iconsize", "150");
        m.insert("group", "2");
        m.insert("texttext", "MINE");
        Map &c = w->properties[2];
        c.insert("texttext", "CHILD");
        c.insert("iconsize", "20");
        c.insert("group", "5");
        const Map element = w->properties.at(1);
        const Map child = w->properties.at(2);
        // The second round selects the element when the controls already hold its values, so both
        // a first fill and a repeated one are covered.
        for (int round = 0; round < 2; ++round) {
            select(*w, {1});
            QCOMPARE(w->properties.at(1), element);
            // These are the values set to differ between the two. If showing the element counted
            // as an edit, the child would take over the element's text, icon size or group.
            for (const char *key : {"texttext", "iconsize", "group"})
                QCOMPARE(w->properties.at(2).value(key), child.value(key));
        }
        QCOMPARE(w->ui->iconsize_spin->value(), 100);
        QCOMPARE(w->ui->group_combo->currentIndex(), 2);

        // A group the combo has no entry for shows none.
        w->properties[1].insert("group", "9");
        select(*w, {1});
        // An index of -1 is how a combo box shows no entry at all. The stored 9 must survive, so
        // the -1 may not be written back as a group.
        QCOMPARE(w->ui->group_combo->currentIndex(), -1);
        QCOMPARE(w->properties.at(1).value("group"), QString("9"));
    }
};

// The class carries Q_OBJECT but is defined in a .cpp file, so the generated moc code has to be
// included after it; without that include its meta-object would be undefined at link time.
LUMAFORM_TEST_MAIN(TstProperties)
#include "tst_properties.moc"
