// The property panel of every element type: what each type's panel shows,
// which boxes a deck-2 child may not edit, what the item previews, that a
// panel never depends on the one shown before it, and that showing an
// element never changes it.
#include "testenv.h"
#include "editorfixture.h"
#include "elementpanels.h"
#include "itemfields.h"
#include "palettecommands.h"
#include "viewmouse.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "elements/elementsides.h"
#include "elements/keys.h"
#include "elements/templates.h"
#include "properties/panelchoices.h"
#include "properties/panellayouts.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QRadioButton>
#include <QDoubleSpinBox>
#include <QSet>
#include <QSignalSpy>
#include <QPainter>

namespace {

using Map = QMap<QString, QString>;

// The boxes that panelPerType checks in both directions: a box in this list must be hidden unless
// the row names it as shown. A new box added here therefore has to be named in the rows of the
// types that show it. The names must keep the form's mixed spelling of groupBox and groupbox,
// since findChild compares case.
const QStringList facetBoxes{"boxcolors",       "groupBox_text",      "groupBox_action",    "groupbox_icon",
                             "groupBox_image",  "groupbox_cuemarker", "groupbox_textgroup", "groupbox_eqbass",
                             "groupbox_eqmirror", "groupbox_jog",     "groupbox_video",     "groupbox_logo",
                             "orientation"};

// A hand-made element of `type`: deck 1 at 40, 60, 120 by 40, with the
// values that `extra` adds or replaces.
Map element(const QString &type, const Map &extra = {})
{
    // The values are texts because that is how the element maps hold them. The keys set here are
    // what an element has when a test names nothing else, so a key such as "orientation" is
    // missing unless the caller passes it.
    Map m{{"type", type},   {"deck", "1"},    {"group", "0"},       {"posx", "40"},
          {"posy", "60"},   {"width", "120"}, {"height", "40"},     {"fill", "#ff112233"},
          {"border", "#ff445566"}, {"fillgrad", "0"}, {"bordergrad", "0"}};
    // insert() replaces an existing key, so passing {"deck", "2"} turns the deck-1 default into a
    // deck-2 element while the other defaults stay.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        m.insert(it.key(), it.value());
    return m;
}

// Builds the element through a constructor and puts it on the canvas; the
// type the panel reads is the map's own.
int add(MainWindow &w, const Map &map, int parent = 0)
{
    // A map without a deck hands add_button the number 0, since toInt() of an empty text is 0. The
    // index that comes back is used for both w.properties and w.items, which run in step.
    const int i = w.add_button(false, map, false, map.value("deck").toInt(), parent);
    // A reference into the list, so the changes below reach the stored map. It must not be used
    // after another element is added, as the list may then move its contents.
    Map &stored = w.properties[i];
    stored.insert("type", map.value("type"));
    // A group element has no deck, lock or parent of its own.
    if (!map.contains("deck"))
        for (const char *key : {"deck", "locked", "parent"})
            stored.remove(key);
    BasicShapesItem *item = w.items.at(i);
    w.scene->addItem(item);
    // An element with a parent stays where add_button put it; its posx and posy are not applied
    // here.
    if (parent == 0)
        item->setPos(map.value("posx").toDouble(), map.value("posy").toDouble());
    // Reports the item's real position and size rather than the numbers of the map, so that what
    // is stored agrees with what lies on the canvas before a test takes its first copy.
    w.updatedata(i, item->x(), item->y(), item->rect.width(), item->rect.height());
    return i;
}

// Selects exactly element `i`, which reports as a click makes it.
void show(MainWindow &w, int i)
{
    // Clearing the selection first matters: with a second element still selected the panel would
    // show a multiple selection, as groupElement demonstrates with the title "Element Properties".
    w.unselectall();
    BasicShapesItem *item = w.items.at(i);
    item->setSelected(true);
    // The corner is given in scene coordinates and includes the offset of the item's own
    // rectangle. A fill writes the geometry it is told into the map, so a wrong corner here would
    // change the element that the test is looking at.
    const QPointF at = item->scenePos() + item->rect.topLeft();
    w.showtext(QString::number(i), at.x(), at.y(), item->rect.width(), item->rect.height());
}

// Gives the tabs in order, with brackets around a disabled one. "Source,(),(),Visibility" thus
// means four tabs, the middle two disabled and without a caption.
QString tabs(const QTabWidget *tabs)
{
    QStringList list;
    for (int t = 0; t < tabs->count(); ++t)
        list << (tabs->isTabEnabled(t) ? tabs->tabText(t) : "(" + tabs->tabText(t) + ")");
    return list.join(',');
}

// What the panel shows for `name`: "@colourTabs" and "@actionTabs" the tab
// captions (disabled ones in brackets), "@lock" the Lock action, "!widget"
// whether the widget is enabled, "#widget" its rectangle, a plain name the
// widget's value.
QString state(MainWindow &w, const QString &name)
{
    // The names with @ are handled first because they stand for no single widget and would not be
    // found by name.
    if (name == "@colourTabs")
        return tabs(w.ui->tabWidget);
    if (name == "@actionTabs")
        return tabs(w.ui->tabWidget_2);
    if (name == "@lock")
        return QString(w.ui->actionLock->isEnabled() ? "enabled" : "disabled") + ","
               + (w.ui->actionLock->isChecked() ? "checked" : "clear");
    // The mark in front is cut off before the lookup, so "!knob_size" and "#knob_size" both find
    // the widget knob_size.
    QWidget *target = w.findChild<QWidget *>(name.startsWith('!') || name.startsWith('#') ? name.mid(1) : name);
    // An unknown name gives a readable text instead of a null pointer, so a misspelt name in a row
    // fails with its own message.
    if (!target)
        return "no widget " + name;
    // isEnabled() is false as well when a box around the widget is disabled, so this answers
    // whether the user could use it, not just whether its own flag is set.
    if (name.startsWith('!'))
        return target->isEnabled() ? "1" : "0";
    if (name.startsWith('#')) {
        // The rectangle is relative to the widget's parent, so moving a whole box does not change
        // the numbers of the fields in it.
        const QRect r = target->geometry();
        return QString("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    if (auto *spin = qobject_cast<QSpinBox *>(target))
        return QString::number(spin->value());
    if (auto *edit = qobject_cast<QLineEdit *>(target))
        return edit->text();
    if (auto *label = qobject_cast<QLabel *>(target))
        return label->text();
    // A combo box is read by index, not by text, so expected values such as "3" for a gradient
    // stand for the position of the entry.
    if (auto *combo = qobject_cast<QComboBox *>(target))
        return QString::number(combo->currentIndex());
    // A button that cannot be checked falls through to the empty text below, as a group box does.
    // For these a snapshot still compares place and enabled state.
    if (auto *button = qobject_cast<QAbstractButton *>(target); button && button->isCheckable())
        return button->isChecked() ? "on" : "off";
    return QString();
}

// Whether a widget of the panel can be seen: it and every box up to the panel
// are shown, and no box cuts it off.
bool onScreen(QWidget *widget, QWidget *panel)
{
    // The rectangle starts in the widget's own coordinates. Each step moves it into the parent's
    // coordinates and cuts it to the parent's area. A field of 51 by 20 at 72,140 stays whole in a
    // box of 260 by 170 but vanishes in one that is 80 high.
    QRect r = widget->rect();
    for (QWidget *at = widget; at != panel; at = at->parentWidget()) {
        // isHidden() asks whether the widget itself was hidden, so the answer does not depend on
        // the window being shown. The page of a closed tab is hidden by its tab widget and so
        // counts as out of sight. Running out of parents means that the widget does not lie in the
        // panel at all.
        if (at->isHidden() || !at->parentWidget())
            return false;
        r = r.translated(at->pos()) & at->parentWidget()->rect();
        if (r.isEmpty())
            return false;
    }
    return true;
}

// Opens every tab `control` lies on, as a user would to reach it: whether
// each of them is enabled and the control then shows in the panel.
bool reach(QWidget *control, QWidget *panel)
{
    // The walk goes from the control up to the panel, so nested tab widgets are opened too.
    // Whatever it opens stays open afterwards.
    bool reachable = true;
    for (QWidget *at = control; at && at != panel; at = at->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(at->parentWidget() ? at->parentWidget()->parentWidget() : nullptr)) {
            // A page's parent is the stacked widget inside the tab widget, which is why the cast
            // above looks two levels up. Other children at that depth, such as a button in the tab
            // bar, are no page and give -1.
            const int tab = tabs->indexOf(at);
            if (tab < 0)
                continue;
            reachable = reachable && tabs->isTabEnabled(tab);
            tabs->setCurrentIndex(tab);
        }
    // Visibility can be judged only now, because a page is hidden until its tab is open. A control
    // on a disabled tab is reported as out of reach even if it can be seen.
    return reachable && onScreen(control, panel);
}

// Everything the panel shows: each visible control's place, enabled state and value.
QMap<QString, QString> snapshot(MainWindow &w)
{
    QMap<QString, QString> seen;
    // The entries with @ cover what is no child widget with a value of its own. Tab captions are
    // recorded only while their tab widget can be seen, since captions behind a hidden box make no
    // difference to the user.
    seen.insert("@title", w.ui->groupBox->title());
    if (onScreen(w.ui->tabWidget, w.ui->groupBox))
        seen.insert("@colourTabs", state(w, "@colourTabs"));
    if (onScreen(w.ui->tabWidget_2, w.ui->groupBox))
        seen.insert("@actionTabs", state(w, "@actionTabs"));
    seen.insert("@lock", state(w, "@lock"));
    for (QWidget *child : w.ui->groupBox->findChildren<QWidget *>()) {
        const QString name = child->objectName();
        // Widgets without a name could not be compared between two windows, and names starting
        // with qt_ belong to the inner parts of Qt's own widgets.
        if (name.isEmpty() || name.startsWith("qt_") || !onScreen(child, w.ui->groupBox))
            continue;
        // One text holds rectangle, enabled state and value, for example "72,140,51,20 1 180". The
        // values are looked up again by name from the window, so this relies on object names being
        // unique.
        seen.insert(name, state(w, "#" + name) + " " + state(w, "!" + name) + " " + state(w, name));
    }
    return seen;
}

QStringList differences(const QMap<QString, QString> &a, const QMap<QString, QString> &b)
{
    // An entry present on one side only is compared with "(none)", so a control that appears or
    // disappears counts as a difference, not just one whose value changed.
    QStringList out;
    QSet<QString> keys;
    for (const QString &key : a.keys() + b.keys())
        if (a.value(key, "(none)") != b.value(key, "(none)") && !keys.contains(key)) {
            // A key found in both maps comes up twice in the joined list; remembering it keeps the
            // message from naming it twice. The left value is from the first map, the right one
            // from the second.
            keys.insert(key);
            out << key + ": " + a.value(key, "(none)") + " / " + b.value(key, "(none)");
        }
    return out;
}

// The panel as seen on each tab the element enables, of the colour box and
// of the action box, opened in turn: which tab is open is the user's, not
// the element's. Each tab widget is left on its first enabled tab.
QVector<QMap<QString, QString>> snapshotsByTab(MainWindow &w)
{
    QVector<QMap<QString, QString>> seen;
    // Opens the first enabled tab and leaves the tab widget alone when none is enabled.
    const auto first = [](QTabWidget *tabs) {
        for (int t = 0; t < tabs->count(); ++t)
            if (tabs->isTabEnabled(t)) {
                tabs->setCurrentIndex(t);
                return;
            }
    };
    // Both tab widgets are brought to a known tab before the first snapshot. While one is walked
    // the other stands still, so the result does not depend on which tabs were open before the
    // call.
    first(w.ui->tabWidget);
    first(w.ui->tabWidget_2);
    for (QTabWidget *tabs : {w.ui->tabWidget, w.ui->tabWidget_2}) {
        if (!onScreen(tabs, w.ui->groupBox))
            continue;
        for (int t = 0; t < tabs->count(); ++t) {
            if (!tabs->isTabEnabled(t))
                continue;
            tabs->setCurrentIndex(t);
            // One snapshot for each enabled tab: a knob with four colour tabs and four action tabs
            // gives eight. Two lists can be compared by position only if their lengths agree,
            // which the callers check first.
            seen << snapshot(w);
        }
        first(tabs);
    }
    // A panel that shows neither tab widget still gives one snapshot, so that its other controls
    // are compared.
    if (seen.isEmpty())
        seen << snapshot(w);
    return seen;
}

// Sets every check box, choice and combo box the panel shows enabled for
// the element on screen against what it shows, as the user does: each box
// clicked once, another choice of each group clicked, another entry of each
// combo chosen; on each colour tab the element enables. A control that a
// click shows or enables is set too.
void setOtherwise(MainWindow &w)
{
    QTabWidget *tabs = w.ui->tabWidget;
    // Remembers what has been set, over the passes and over the tabs. It keeps a check box outside
    // the tabs from being clicked back on the next tab, and it is also what brings the loop below
    // to an end.
    QSet<QObject *> done;
    const auto setShown = [&] {
        bool more = true;
        while (more) {
            // A pass that sets something is followed by another, because a click may show or
            // enable controls that an earlier pass had to skip. The loop ends with the first pass
            // that finds nothing left to set.
            more = false;
            for (QWidget *control : w.ui->groupBox->findChildren<QWidget *>()) {
                const QString name = control->objectName();
                // These conditions are tested when the control's turn comes, not once at the
                // start, so a control that a click earlier in the pass has hidden or disabled is
                // left out.
                if (done.contains(control) || name.isEmpty() || name.startsWith("qt_")
                    || !onScreen(control, w.ui->groupBox) || !control->isEnabled())
                    continue;
                if (auto *combo = qobject_cast<QComboBox *>(control)) {
                    // Entry 0 goes to 1 and any other entry goes back to 0, so a combo box at 2
                    // ends at 0. Either way the index changes.
                    combo->setCurrentIndex(combo->currentIndex() == 0 ? 1 : 0);
                } else if (auto *box = qobject_cast<QAbstractButton *>(control); box && box->isCheckable()) {
                    // Radio buttons are auto-exclusive by default and check boxes are not. A check
                    // box simply toggles, while a choice has to be moved to another button of its
                    // group.
                    if (!box->autoExclusive()) {
                        box->click();
                    } else if (box->isChecked()) {
                        continue;   // another choice of its group is clicked
                    } else {
                        // The whole group counts as done once one other button is clicked. Without
                        // this, a group A, B, C with A checked would have B clicked, then C, and
                        // in the next pass A again, which ends where it began. Buttons exclude
                        // each other within one parent, so the direct children are the group.
                        for (auto *other : box->parentWidget()->findChildren<QAbstractButton *>(
                                 QString(), Qt::FindDirectChildrenOnly))
                            if (other->autoExclusive())
                                done.insert(other);
                        box->click();
                    }
                } else {
                    continue;
                }
                done.insert(control);
                more = true;
            }
        }
    };
    // Without visible colour tabs there is nothing to walk, and a single run over the panel does
    // it.
    if (!onScreen(tabs, w.ui->groupBox)) {
        setShown();
        return;
    }
    // Each enabled tab is opened before its run, since controls on a closed page are not on screen
    // and would be skipped.
    for (int t = tabs->count() - 1; t >= 0; --t)
        if (tabs->isTabEnabled(t)) {
            tabs->setCurrentIndex(t);
            setShown();
        }
    tabs->setCurrentIndex(0);
}

// For comparisons across a showing. A fill stores the geometry reported to it, so these four keys
// may differ from what the element held before, while the rest must not. The map is taken by
// value, and the caller's own stays as it is.
Map withoutGeometry(Map m)
{
    for (const char *key : {"posx", "posy", "width", "height"})
        m.remove(key);
    return m;
}

// The offscreen platform remarks on every shown window that it cannot pass
// size hints on; nothing a test can act on.
QtMessageHandler previousHandler = nullptr;
// Drops messages about propagateSizeHints and passes the rest to the handler that was in place
// before, so that warnings still reach the test log.
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.contains("propagateSizeHints"))
        previousHandler(type, context, message);
}

} // namespace

// Tests the panel by driving a MainWindow and reading the form back. A test puts elements on the
// canvas with add() or a palette command, fills the panel with show() or real mouse events, and
// then reads it through state() or compares snapshots from two windows. Each test function builds
// its own windows, so elements do not pass from one row to the next. Reading has side effects,
// since taking snapshots opens tabs, and filling writes geometry into the map; the order of steps
// inside a test therefore matters.
class TstPropertiesPanels : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this once ahead of the test functions, so both steps are done before the first
    // MainWindow of this class exists.
    void initTestCase()
    {
        previousHandler = qInstallMessageHandler(quietHandler);
        seedSkinSize();
    }

    void panelPerType_data()
    {
        // A row reads as: this map gives a panel with this title, where the listed widgets are
        // shown or hidden and the values hold. The names in the last column are those that state()
        // understands. For the boxes in facetBoxes the shown list must be complete; for other
        // widgets it names the ones worth checking.
        QTest::addColumn<Map>("map");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("shown");    // the facet boxes shown, and other widgets
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<Map>("values");

        // The flag hassel is 0, so showsel is off and groupBox_8 is shown but disabled, while
        // groupBox_9 stays enabled. The button has four colour tabs, one for each of its states,
        // and the fifth is disabled with no caption.
        QTest::newRow("button")
            << element("button", {{"radius", "6"}, {"borderwd", "2"}, {"hasup", "1"}, {"hassel", "0"},
                                  {"hasover", "1"}, {"hasoversel", "1"}, {"hasicon", "1"}, {"iconsize", "30"}})
            << "Button Properties"
            << QStringList{"boxcolors", "groupBox_text", "groupBox_action", "groupbox_icon", "groupBox_8", "showsel",
                           "item_textcolor_button", "item_selected_textcolor_button", "item_border_radius"}
            << QStringList{"knob_size", "tabWidget_fader", "knob_border_width", "frommiddle_check_2"}
            << Map{{"item_height", "40"}, {"item_border_radius", "6"}, {"item_border_width", "2"},
                   {"showsel", "off"}, {"!groupBox_8", "0"}, {"!groupBox_9", "1"}, {"iconsize_spin", "30"},
                   {"@colourTabs", "Off,On,Over,On+Over,()"}, {"@actionTabs", "Click,R. Clk,Dbl Clk,Visibility"},
                   {"#groupBox", "0,10,280,1000"}};
        // Radius and height are in the map, yet both fields are blank and disabled along with
        // their labels. The row guards against showing a stored number that this type does not let
        // the user edit.
        QTest::newRow("round button")
            << element("roundbutton", {{"radius", "6"}}) << "Button Properties"
            << QStringList{"boxcolors", "groupBox_text", "groupBox_action", "groupbox_icon", "item_border_radius"}
            << QStringList{}
            << Map{{"item_height", ""}, {"!item_height", "0"}, {"!label_height", "0"}, {"item_border_radius", ""},
                   {"!item_border_radius", "0"}, {"!label_radius", "0"}};
        // The angle is stored as 200 but the field shows 180, because the value is held to the
        // spin box's range. The labels are shared between types and take on new captions:
        // label_radius reads "Knob %" here. The knob uses frommiddle_check_2, so frommiddle_check
        // must stay hidden and off.
        QTest::newRow("knob")
            << element("knob", {{"knobsize", "40"}, {"ringsize", "80"}, {"faderwidth", "10"}, {"faderheight", "30"},
                                {"angle", "200"}, {"borderknob", "2"}, {"borderring", "3"}, {"borderfader", "4"},
                                {"frommiddle", "1"}, {"click", "k"}, {"rightclick", "r"}, {"doubleclick", "d"},
                                {"visibility", "v"}})
            << "Knob Properties"
            << QStringList{"boxcolors", "groupBox_action", "groupBox_8", "frommiddle_check_2", "knob_size",
                           "ring_size", "fader_width", "fader_height", "knob_angle", "label_knob_size",
                           "label_ring_size", "fader_width_label", "label_borderwidth", "label_radius",
                           "knob_border_width", "label_borderwidth_2", "item_ringborder_width",
                           "label_ringborderwidth_3", "item_faderborder_width", "label_ringborderwidth_2"}
            << QStringList{"frommiddle_check", "inverted_check", "item_border_width", "item_border_radius",
                           "fader_height_label", "knob_angle_label", "meter_width", "tabWidget_fader",
                           "item_inner_brderwidth", "item_textcolor_button", "showup", "showsel"}
            << Map{{"item_height", ""}, {"!item_height", "0"}, {"!label_height", "0"}, {"label_radius", "Knob %"},
                   {"label_borderwidth", "Ring %"}, {"label_knob_size", "Fader W%"}, {"label_ring_size", "Fader H%"},
                   {"fader_width_label", "Angle"}, {"knob_size", "40"}, {"ring_size", "80"}, {"fader_width", "10"},
                   {"fader_height", "30"}, {"knob_angle", "180"}, {"knob_border_width", "2"},
                   {"item_ringborder_width", "3"}, {"item_faderborder_width", "4"}, {"frommiddle_check", "off"},
                   {"frommiddle_check_2", "on"}, {"@colourTabs", "Knob,Ring,Ring On,Fader,()"},
                   {"@actionTabs", "Click,R.Clk,Dbl Clk,Visibility"}, {"item_action", "k"},
                   {"item_action_right", "r"}, {"item_action_double", "d"}, {"item_action_visibility", "v"},
                   {"#groupBox_3", "10,60,260,170"}, {"#knob_angle", "72,140,51,20"}, {"!groupBox_9", "1"}};
        // A fader counts as running from the middle at "2", where a knob does so at "1", and it
        // shows this in frommiddle_check, not in the knob's box. The numbers differ from field to
        // field in most places, so that a value in the wrong field is noticed.
        QTest::newRow("fader")
            << element("fader", {{"lines", "12"}, {"faderlinewidth", "50"}, {"faderlineheight", "4"},
                                 {"faderlinradius", "2"}, {"faderinwidth", "20"}, {"faderinheight", "90"},
                                 {"faderinradius", "3"}, {"faderfdwidth", "60"}, {"faderfdheight", "14"},
                                 {"faderfdradius", "5"}, {"innerborderwd", "2"}, {"faderborderwd", "3"},
                                 {"frommiddle", "2"}, {"orientation", "0"}, {"borderwd", "1"}, {"radius", "6"}})
            << "Fader Properties"
            << QStringList{"boxcolors", "groupBox_action", "orientation", "frommiddle_check", "inverted_check",
                           "tabWidget_fader", "item_inner_brderwidth", "item_border_width", "item_border_radius"}
            << QStringList{"frommiddle_check_2", "knob_size", "fader_width", "label_knob_size", "knob_border_width",
                           "item_ringborder_width", "item_faderborder_width", "showup"}
            << Map{{"item_height", "40"}, {"!item_height", "1"}, {"fader_lines", "12"}, {"fader_line_width", "50"},
                   {"fader_line_height", "4"}, {"fader_lines_radius", "2"}, {"fader_inner_width", "20"},
                   {"fader_inner_height", "90"}, {"fader_inner_radius", "3"}, {"fader_fader_width", "60"},
                   {"fader_fader_height", "14"}, {"fader_fader_radius", "5"}, {"item_inner_brderwidth", "2"},
                   {"item_fd_faderborder_width", "3"}, {"frommiddle_check", "on"}, {"inverted_check", "off"},
                   {"orientation", "off"}, {"item_border_width", "1"}, {"item_border_radius", "6"},
                   {"label_borderwidth", "Border :"}, {"@colourTabs", "Back,Lines,Inner,InnerOn,Fader"},
                   {"@actionTabs", "Click,R. Clk,Dbl Clk,Visibility"}, {"#groupBox_3", "10,95,260,190"},
                   {"#tabWidget_fader", "0,110,260,80"}, {"!groupBox_12", "1"}};
        // Two values lie beyond their fields: the margin of 150 shows as 100 and the 200 cells
        // show as 180. The border fields change their meaning for this type: item_border_width
        // holds the cell radius 3, under the caption "Cell Radius", while the border of 1 is in
        // knob_border_width and the cell border of 2 in item_ringborder_width.
        QTest::newRow("linear visual")
            << element("meter", {{"margin", "150"}, {"cellheight", "60"}, {"cellsnb", "200"}, {"borderwd", "1"},
                                 {"cellborderwd", "2"}, {"cellradius", "3"}, {"radius", "4"}, {"orientation", "1"},
                                 {"click", "level"}, {"visibility", "v"}})
            << "Meter Properties"
            << QStringList{"boxcolors", "groupBox_action", "orientation", "meter_width", "meter_height",
                           "meter_cell_nb", "label_knob_size", "label_ring_size", "fader_width_label",
                           "knob_border_width", "item_ringborder_width", "label_borderwidth_2",
                           "label_ringborderwidth_3"}
            << QStringList{"knob_size", "knob_angle", "meter_width_label", "meter_height_label",
                           "item_faderborder_width", "item_inner_brderwidth", "frommiddle_check", "inverted_check",
                           "showup"}
            << Map{{"meter_width", "100"}, {"meter_height", "60"}, {"meter_cell_nb", "180"},
                   {"label_knob_size", "Cells %"}, {"label_ring_size", "Cell Size"}, {"fader_width_label", "Cell #"},
                   {"label_borderwidth", "Cell Radius"}, {"item_border_width", "3"}, {"item_border_radius", "4"},
                   {"knob_border_width", "1"}, {"item_ringborder_width", "2"}, {"orientation", "on"},
                   {"@colourTabs", "Back,Cell,Cell On,(),()"}, {"@actionTabs", "Source,(),(),Visibility"},
                   {"item_action", "level"}, {"item_action_visibility", "v"}, {"#meter_cell_nb", "72,140,51,20"}};
        // The height is disabled but still shows 40, unlike the knob's, which is blank. The two
        // cases are separate, and a change that treats them alike fails one of the rows.
        QTest::newRow("circular visual")
            << element("roundmeter", {{"knobsize", "60"}, {"borderwd", "2"}, {"click", "src"}})
            << "Circular Visual Properties"
            << QStringList{"boxcolors", "groupBox_action", "knob_size", "label_radius", "label_borderwidth",
                           "item_border_width"}
            << QStringList{"item_border_radius", "ring_size", "tabWidget_fader", "showup", "showsel",
                           "item_inner_brderwidth"}
            << Map{{"item_height", "40"}, {"!item_height", "0"}, {"!label_height", "0"}, {"label_radius", "Ring %"},
                   {"knob_size", "60"}, {"item_border_width", "2"}, {"!item_border_width", "1"},
                   {"label_borderwidth", "Border :"}, {"@colourTabs", "Off,On,(),(),()"},
                   {"@actionTabs", "Source,(),(),Visibility"}, {"item_action", "src"}};
        QTest::newRow("square")
            << element("square", {{"radius", "5"}, {"borderwd", "2"}, {"visibility", "v"}}) << "Shape Properties"
            << QStringList{"boxcolors", "groupBox_action", "groupBox_7", "item_border_radius", "fillcolor_button"}
            << QStringList{"showup", "item_textcolor_button", "knob_border_width", "knob_size"}
            << Map{{"item_border_radius", "5"}, {"!item_border_radius", "1"}, {"item_height", "40"},
                   {"!item_height", "1"}, {"@colourTabs", "Colors,(),(),(),()"},
                   {"@actionTabs", "(),(),(),Visibility"}, {"item_action_visibility", "v"}};
        // The same title as the square, but the circle has no corner radius and no height of its
        // own, so the stored radius of 5 is not shown.
        QTest::newRow("circle")
            << element("circle", {{"radius", "5"}}) << "Shape Properties"
            << QStringList{"boxcolors", "groupBox_action", "item_border_radius"} << QStringList{}
            << Map{{"item_border_radius", ""}, {"!item_border_radius", "0"}, {"!label_radius", "0"},
                   {"item_height", ""}, {"!item_height", "0"}};
        // The border of 3 and the radius of 4 stay in the map but the fields are blank. The colour
        // button is enabled while the field beside it, item_textcolor, is not, and with the fill
        // button hidden the text colour button sits at the top of the tab.
        QTest::newRow("text")
            << element("text", {{"texttext", "Hello"}, {"textaction", "say"}, {"textfont", "Arial"},
                                {"textsize", "14"}, {"textweight", "50"}, {"textalign", "0"}, {"borderwd", "3"},
                                {"radius", "4"}, {"click", "c"}, {"visibility", "v"}})
            << "Textzone Properties"
            << QStringList{"boxcolors", "groupBox_text", "groupBox_action", "item_textcolor_button",
                           "item_textcolor", "item_border_width", "item_border_radius"}
            << QStringList{"fillcolor_button", "item_fillcolor", "bordercolor_button", "knob_border_width",
                           "item_selected_textcolor_button", "showup"}
            << Map{{"item_text", "Hello"}, {"item_text_action", "say"}, {"item_textfont", "Arial 14 Normal"},
                   {"radio_text_center", "on"}, {"item_border_width", ""}, {"!item_border_width", "0"},
                   {"item_border_radius", ""}, {"!label_radius", "0"}, {"!item_textcolor_button", "1"},
                   {"!item_textcolor", "0"}, {"#item_textcolor_button", "10,7,66,23"},
                   {"#groupBox_3", "10,60,260,80"}, {"@colourTabs", "Color,(),(),(),()"},
                   {"@actionTabs", "Click,(),(),Visibility"}, {"item_action", "c"}};
        // The fourth text is missing from the map and the third is empty; both show as empty
        // fields. The weight of 75 ends up as "Bold" in the font label. The last two action fields
        // are spelt without the underscore that the first two have.
        QTest::newRow("text group")
            << element("textgroup", {{"textgroup1", "A"}, {"textgroup2", "B"}, {"textgroup3", ""},
                                     {"textgroupaction1", "a1"}, {"textgroupaction2", "a2"},
                                     {"textgroupaction3", "a3"}, {"textgroupaction4", "a4"}, {"textalign", "2"},
                                     {"textfont", "Arial"}, {"textsize", "12"}, {"textweight", "75"},
                                     {"textgroupcolor2", "#ff00ff00"}})
            << "Text Group Properties" << QStringList{"groupbox_textgroup", "groupBox_action"} << QStringList{}
            << Map{{"textgroup_text1", "A"}, {"textgroup_text2", "B"}, {"textgroup_text3", ""},
                   {"textgroup_text4", ""}, {"textgroup_action1", "a1"}, {"textgroup_action2", "a2"},
                   {"textgroupaction3", "a3"}, {"textgroupaction4", "a4"}, {"textgroup_alignright_radio", "on"},
                   {"textgroup_fontname", "Arial 12 Bold"}, {"@actionTabs", "Click,(),(),Visibility"},
                   {"#groupbox_textgroup", "10,145,260,221"}};
        // With customjoglogo at "1" the face is the cover, so the stored picture name face.png is
        // not shown: the label falls back to "Image ..." and the load button is disabled. The
        // outer logo at "2" is a custom one, so its name shows and its load button is enabled.
        QTest::newRow("jog")
            << element("jog", {{"knobsize", "25"}, {"ringsize", "20"}, {"faderwidth", "5"}, {"faderheight", "90"},
                               {"borderknob", "1"}, {"borderring", "2"}, {"borderfader", "3"},
                               {"joglogoborderwd", "4"}, {"customlogo", "2"}, {"logoname", "mine.png"},
                               {"customjoglogo", "1"}, {"joglogoname", "face.png"}, {"rotatelogo", "1"},
                               {"visibility", "v"}})
            << "Jog Properties"
            << QStringList{"boxcolors", "groupBox_action", "groupbox_logo", "groupbox_jog", "knob_size",
                           "ring_size", "fader_width", "fader_height", "label_knob_size", "label_ring_size",
                           "label_radius", "label_borderwidth", "knob_border_width", "item_ringborder_width",
                           "item_faderborder_width"}
            << QStringList{"item_border_width", "item_border_radius", "knob_angle", "fader_height_label",
                           "tabWidget_fader", "item_inner_brderwidth", "showup", "showlogo", "item_textcolor_button"}
            << Map{{"item_height", ""}, {"!item_height", "0"}, {"label_radius", "Logo %"},
                   {"label_borderwidth", "Ring %"}, {"label_knob_size", "Sticker W%"},
                   {"label_ring_size", "Sticker H%"}, {"knob_size", "25"}, {"ring_size", "20"}, {"fader_width", "5"},
                   {"fader_height", "90"}, {"knob_border_width", "1"}, {"item_ringborder_width", "2"},
                   {"item_faderborder_width", "3"}, {"item_fd_faderborder_width", "4"}, {"logocustom_radio", "on"},
                   {"!logoload_button", "1"}, {"logoName_label", "mine.png"}, {"jogfill_cover_radio", "on"},
                   {"!jogfill_image_load", "0"}, {"jogfill_image_label", "Image ..."}, {"!jogrotate_check", "1"},
                   {"jogrotate_check", "on"}, {"@colourTabs", "Jog,Ring,Ring On,Sticker,Logo"},
                   {"@actionTabs", "(),(),(),Visibility"}, {"#groupbox_jog", "10,525,260,121"}};
        // The equalizer borrows the knob's fields: the 32 bars are in knob_size and their width of
        // 60 in ring_size, with the labels renamed to match. The round equalizer's bass box has to
        // stay hidden.
        QTest::newRow("equalizer")
            << element("eq", {{"barsnumber", "32"}, {"barswidth", "60"}, {"eqbass", "2"}, {"eqmirror", "0"},
                              {"visibility", "v"}})
            << "EQ Properties"
            << QStringList{"boxcolors", "groupBox_action", "groupbox_eqbass", "groupbox_eqmirror", "knob_size",
                           "ring_size", "label_radius", "label_borderwidth"}
            << QStringList{"groupbox_bassround", "fader_width", "label_knob_size", "item_border_width",
                           "item_border_radius", "item_textcolor_button", "showup"}
            << Map{{"knob_size", "32"}, {"ring_size", "60"}, {"label_radius", "Bars #"},
                   {"label_borderwidth", "Bar Width%"}, {"eqbass_middle_radio", "on"}, {"eqmirror_no_radio", "on"},
                   {"!item_height", "1"}, {"@colourTabs", "Fill,(),(),(),()"},
                   {"@actionTabs", "(),(),(),Visibility"}, {"item_action_visibility", "v"},
                   {"#groupBox_3", "10,60,260,105"}, {"#groupbox_eqmirror", "10,351,260,51"}};
        // The round form adds an offset, taken from margin and shown in fader_width. Its bass
        // choice is a box of its own, groupbox_bassround, which is not in facetBoxes and is
        // therefore named in the shown list.
        QTest::newRow("circular equalizer")
            << element("eqround", {{"barsnumber", "64"}, {"barswidth", "30"}, {"margin", "30"}, {"eqbass", "1"}})
            << "Round EQ Properties"
            << QStringList{"boxcolors", "groupBox_action", "groupbox_bassround", "knob_size", "ring_size",
                           "fader_width", "label_knob_size"}
            << QStringList{"fader_height", "label_ring_size"}
            << Map{{"knob_size", "64"}, {"ring_size", "30"}, {"fader_width", "30"}, {"label_knob_size", "Offset%"},
                   {"eq_bass_bottom_radio", "on"}, {"item_height", "40"}, {"!item_height", "0"},
                   {"!label_height", "0"}, {"#groupbox_bassround", "10,325,260,51"}};
        // The cue flags are "1" and "0" texts and end up as check boxes, one on and two off. This
        // type has no borders, so the border and radius fields with their labels are hidden rather
        // than disabled.
        QTest::newRow("song position")
            << element("songpos", {{"cuehascue", "1"}, {"cuehascuedown", "0"}, {"cuehasline", "0"},
                                   {"cuemarkersize", "10"}, {"cuemarkerline", "2"}, {"visibility", "v"}})
            << "Song Progress Properties"
            << QStringList{"boxcolors", "groupBox_action", "groupbox_cuemarker", "fillcolor_button",
                           "item_fillcolor"}
            << QStringList{"label_borderwidth", "item_border_width", "label_radius", "item_border_radius",
                           "knob_size", "showup", "showsel"}
            << Map{{"cuemarker_hascue", "on"}, {"cuemarker_hascuedown", "off"}, {"cuemarker_hasline", "off"},
                   {"cuemarker_size", "10"}, {"cuemarker_line", "2"}, {"@colourTabs", "High,Mid,Low,Played,()"},
                   {"@actionTabs", "(),(),(),Visibility"}, {"#item_textcolor_button", "10,160,66,23"},
                   {"#groupbox_cuemarker", "10,265,260,81"}};
        // The label shows what follows the last slash of the path, here pic_icon.png. The deck and
        // group boxes are disabled although this is a deck-1 element, because an image does not
        // let them be edited.
        QTest::newRow("image")
            << element("image", {{"texttext", "://Resources/pic_icon.png"}, {"aspect", "1"}}) << "Image Properties"
            << QStringList{"groupBox_image", "groupBox_action"}
            << QStringList{"label_borderwidth", "item_border_width", "label_radius", "item_border_radius"}
            << Map{{"ImageName_label", "pic_icon.png"}, {"image_aspect_yes", "on"}, {"!item_height", "1"},
                   {"!group_combo", "0"}, {"!groupBox_type", "0"}, {"typedeck_radio", "on"},
                   {"@actionTabs", "(),(),(),Visibility"}, {"#groupBox_image", "10,165,260,71"}};
        QTest::newRow("cover")
            << element("cover", {{"click", "artwork"}, {"borderwd", "3"}, {"visibility", "v"}}) << "Cover Properties"
            << QStringList{"boxcolors", "groupBox_action", "groupBox_7", "label_borderwidth", "item_border_width",
                           "item_textcolor_button", "fillcolor_button"}
            << QStringList{"groupBox_8", "showsel", "showup", "label_radius", "item_border_radius"}
            << Map{{"item_border_width", "3"}, {"@colourTabs", "Unloaded,Loaded,(),(),()"},
                   {"@actionTabs", "Source,(),(),Visibility"}, {"item_action", "artwork"},
                   {"#item_textcolor_button", "10,160,66,23"}};
        // Aspect "1" is 16:9, where the height follows from the width. The height field is
        // therefore disabled, while its label stays enabled.
        QTest::newRow("video")
            << element("video", {{"aspect", "1"}, {"borderwd", "2"}}) << "Video Properties"
            << QStringList{"groupbox_video", "boxcolors", "groupBox_action", "label_borderwidth",
                           "item_border_width", "fillcolor_button"}
            << QStringList{"label_radius", "item_border_radius", "item_textcolor_button", "knob_border_width"}
            << Map{{"aspect169_radio", "on"}, {"!item_height", "0"}, {"!label_height", "1"},
                   {"item_border_width", "2"}, {"label_borderwidth", "Border :"},
                   {"@colourTabs", "Colors,(),(),(),()"}, {"#groupbox_video", "10,175,260,51"}};
        QTest::newRow("logo")
            << element("logo") << "Logo Properties" << QStringList{}
            << QStringList{"label_borderwidth", "item_border_width", "label_radius", "item_border_radius"}
            << Map{{"!item_height", "0"}, {"!label_height", "1"}, {"item_height", "40"}, {"!group_combo", "0"},
                   {"!groupBox_type", "0"}, {"#groupBox_3", "10,60,260,90"}};
        // The deck is "0", so the master radio button is on. It cannot be changed, since the box
        // around it is disabled for a browser.
        QTest::newRow("browser")
            << element("browser", {{"deck", "0"}, {"borderwd", "1"}}) << "Browser Properties"
            << QStringList{"boxcolors", "groupBox_action", "label_borderwidth", "item_border_width"}
            << QStringList{"label_radius", "item_border_radius"}
            << Map{{"globaltype_radio", "on"}, {"!groupBox_3", "1"}, {"!groupBox_type", "0"}, {"!group_combo", "0"},
                   {"item_border_width", "1"}, {"@colourTabs", "Colors,(),(),(),()"}};
        // Orientation "1" shows as off here, the opposite of the linear visual, where "1" shows as
        // on. The check box is shared, so each type has to set it by its own reading. The panel as
        // a whole is 850 high where the button's is 1000.
        QTest::newRow("scratch waveform")
            << element("scratch", {{"orientation", "1"}}) << "RizazizAzuv Properties"
            << QStringList{"orientation", "boxcolors", "groupBox_action", "fillcolor_button", "item_fillcolor"}
            << QStringList{"bordercolor_button", "label_borderwidth", "item_border_width", "label_radius",
                           "item_border_radius"}
            << Map{{"orientation", "off"}, {"@colourTabs", "Needle,(),(),(),()"}, {"#groupBox_3", "10,95,260,100"},
                   {"#groupBox", "0,10,280,850"}};
        QTest::newRow("colour visual")
            << element("colorrect", {{"click", "nothing"}, {"visibility", "v"}}) << "Color Visual Properties"
            << QStringList{"groupBox_action"} << QStringList{"item_border_width", "item_border_radius"}
            << Map{{"item_action", "nothing"}, {"!item_height", "1"}, {"@actionTabs", "Source,(),(),Visibility"},
                   {"#groupBox_3", "10,60,260,75"}, {"#groupBox_action", "10,143,260,91"}};
        QTest::newRow("circular colour visual")
            << element("colorround", {{"click", "nothing"}}) << "Color Visual Properties"
            << QStringList{"groupBox_action"} << QStringList{}
            << Map{{"item_height", "40"}, {"!item_height", "0"}, {"!label_height", "1"}};
        QTest::newRow("drop zone")
            << element("dropzone", {{"borderwd", "2"}, {"texttext", "Drop"}}) << "Dropzone Properties"
            << QStringList{"label_borderwidth", "item_border_width"}
            << QStringList{"label_radius", "item_border_radius"}
            << Map{{"item_border_width", "2"}, {"!groupBox_type", "0"}, {"!groupBox_3", "1"},
                   {"typedeck_radio", "on"}};
        // element() adds a deck and a group, which a group element does not have, so they are
        // taken out again before the row is made. add() then strips what building the element may
        // have put back.
        Map group = element("complex");
        group.remove("deck");
        group.remove("group");
        QTest::newRow("group element")
            << group << "Group Properties" << QStringList{}
            << QStringList{"label_borderwidth", "item_border_width", "label_radius", "item_border_radius",
                           "knob_size"}
            << Map{{"globaltype_radio", "on"}, {"!group_combo", "0"}, {"!groupBox_type", "0"}, {"item_height", "40"},
                   {"!item_height", "1"}, {"!label_height", "1"}, {"@lock", "enabled,clear"},
                   {"#groupBox_3", "10,60,260,90"}};
    }
    void panelPerType()
    {
        QFETCH(Map, map);
        QFETCH(QString, title);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        QFETCH(Map, values);
        MainWindow w;
        // The window is never shown in this test. That is enough here, because the checks ask for
        // hidden flags, values and set geometry and not for what is painted.
        const int i = add(w, map);
        show(w, i);
        Ui::MainWindow *ui = w.ui;

        QCOMPARE(ui->groupBox->title(), title);
        QVERIFY(ui->groupBox->isEnabled());
        // These three belong to the panel whatever the type. They may be disabled but must not be
        // hidden.
        for (QWidget *always : {(QWidget *)ui->group_combo, (QWidget *)ui->groupBox_3, (QWidget *)ui->groupBox_type})
            QVERIFY2(!always->isHidden(), qPrintable(always->objectName()));
        // The two sides must be opposites: a listed box may not be hidden, and an unlisted one
        // must be. A box shown by mistake fails here although the row does not mention it.
        for (const QString &box : facetBoxes)
            QVERIFY2(w.findChild<QWidget *>(box)->isHidden() != shown.contains(box), qPrintable(box));
        for (const QString &name : shown)
            QVERIFY2(!w.findChild<QWidget *>(name)->isHidden(), qPrintable(name + " hidden"));
        for (const QString &name : hidden)
            QVERIFY2(w.findChild<QWidget *>(name)->isHidden(), qPrintable(name + " shown"));
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            QVERIFY2(state(w, it.key()) == it.value(),
                     qPrintable(it.key() + ": " + state(w, it.key()) + ", expected " + it.value()));

        // Every fill writes the reported geometry back and shows it.
        QCOMPARE(w.properties.at(i).value("posx"), QString("40"));
        QCOMPARE(ui->item_xpos->text(), QString("40"));
        QCOMPARE(ui->item_width->text(), QString("120"));
    }

    // A panel shows the same whatever panel was shown before it, on every
    // tab of its colour and action boxes: after a deck-2 button whose states are all off, a text, a
    // knob, a fader, and an element of each type on which the user has set
    // every check box, choice and combo box against what it showed (one of
    // the element's own type among them, so each box the element shows has
    // been left the other way).
    void panelIgnoresThePreviousOne_data()
    {
        QTest::addColumn<QString>("type");
        for (const QString &type : panel::types())
            QTest::newRow(qPrintable(type)) << type;
    }
    void panelIgnoresThePreviousOne()
    {
        QFETCH(QString, type);
        // The button with its states off is the hardest panel to follow, since it leaves boxes
        // disabled that other panels need enabled.
        const Map off{{"hasup", "0"}, {"hassel", "0"}, {"hasover", "0"}, {"hasoversel", "0"}, {"hasicon", "0"}};
        // Values that pick one entry of each choice the panels show.
        const Map choices{{"click", "c"}, {"visibility", "v"}, {"textalign", "0"}, {"aspect", "0"},
                          {"eqbass", "0"}, {"eqmirror", "1"}, {"customlogo", "0"}, {"customjoglogo", "0"}};
        // The choices are added for each type whether it uses them or not; what a type does not
        // read makes no difference to its panel.
        const auto ofType = [&](const QString &t) {
            Map m = element(t, choices);
            if (t == "complex")
                m.remove("deck");
            return m;
        };
        // The indexes of the deck-2 button, the text, the knob and the fader that build() adds. It
        // relies on the first element of a new window having index 1, which is the deck-1 button
        // and is left out.
        QVector<int> before{2, 3, 4, 5};
        // Both windows are filled by the same steps, so an index means the same element in each.
        // build() runs twice, which is why an index already in the list is not added again.
        const auto build = [&](MainWindow &w) {
            const int button = add(w, element("button", off));
            Map child = element("button", off);
            child.insert("deck", "2");
            add(w, child, button);
            add(w, element("text", {{"textalign", "1"}}));
            add(w, element("knob", {{"knobsize", "70"}}));
            add(w, element("fader", {{"orientation", "0"}, {"inverted", "1"}}));
            for (const QString &other : panel::types()) {
                const int p = add(w, ofType(other));
                if (!before.contains(p))
                    before << p;
            }
            // The element under test comes last and apart from the one of its own type in the
            // loop. That other one can be changed by setOtherwise() without touching this one.
            return add(w, ofType(type));
        };
        MainWindow fresh;
        fresh.show();
        // Waiting until the window is exposed lets the tab pages get their final layout, so the
        // rectangles in the snapshots can be compared.
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        const int i = build(fresh);
        show(fresh, i);
        // In this window the element is the first one shown, so its panel owes nothing to an
        // earlier fill. It is the yardstick for the second window.
        const QVector<QMap<QString, QString>> expected = snapshotsByTab(fresh);

        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        build(w);
        for (int b : qAsConst(before)) {
            show(w, b);
            // Indexes above 5 are the ones from the loop over the types. The four before them are
            // shown as they are.
            const bool setByUser = b > 5;
            if (setByUser)
                setOtherwise(w);
            // Filling the element under test has to undo whatever the panel before it left behind.
            // The loop goes on in the same window, so traces of several earlier panels can also
            // add up.
            show(w, i);
            const QVector<QMap<QString, QString>> seen = snapshotsByTab(w);
            // The number of enabled tabs must agree before the views can be compared one by one.
            QCOMPARE(seen.size(), expected.size());
            for (int t = 0; t < seen.size(); ++t) {
                const QStringList diff = differences(expected.at(t), seen.at(t));
                QVERIFY2(diff.isEmpty(),
                         qPrintable(QString("%1 shown after %2 %3%4 (view %5) keeps what that one left: %6. "
                                            "Each control named must be set for \"%1\": the shared filling sets "
                                            "those whose edit record (properties/editfields.cpp) writes a key for "
                                            "the type; else the type's filler, which its record in "
                                            "elements/registry.cpp names, must set it")
                                        .arg(type, w.properties.at(b).value("type"))
                                        .arg(b)
                                        .arg(setByUser ? " set otherwise" : "")
                                        .arg(t)
                                        .arg(diff.join("; "))));
            }
        }
    }

    // Showing an element never changes it or its deck-2 child, even where a
    // control cannot show the stored value; showing it again changes nothing.
    void showingChangesNothing_data()
    {
        QTest::addColumn<QString>("type");
        for (const QString &type : panel::types())
            QTest::newRow(qPrintable(type)) << type;
    }
    void showingChangesNothing()
    {
        QFETCH(QString, type);
        MainWindow w;
        // Values beyond the spin boxes' ranges, a group beyond the combo, texts
        // and gradients the deck-2 child does not share.
        const Map beyond{{"knobsize", "150"}, {"ringsize", "-4"},      {"angle", "500"},       {"faderwidth", "300"},
                         {"faderheight", "x"}, {"margin", "250"},      {"cellheight", "101"},  {"cellsnb", "999"},
                         {"lines", "999"},    {"faderlinewidth", "500"}, {"faderinradius", "200"},
                         {"barsnumber", "300"}, {"barswidth", "150"},  {"borderknob", "120"}, {"borderring", "100"},
                         {"borderfader", "100"}, {"innerborderwd", "100"}, {"faderborderwd", "100"},
                         {"joglogoborderwd", "100"}, {"iconsize", "150"}, {"group", "3"},
                         {"texttext", "MINE"}, {"textgroup1", "ONE"}, {"textgroup3", "THREE"},
                         {"fillgrad", "1"},   {"selfillgrad", "2"},    {"bordergrad", "3"}};
        const Map childOwn{{"deck", "2"},        {"texttext", "CHILD"}, {"textgroup1", "child one"},
                           {"knobsize", "20"},   {"angle", "10"},       {"barsnumber", "12"},
                           {"group", "5"},       {"fillgrad", "0"},     {"bordergrad", "0"}};
        // The first element is made of the values beyond the ranges. A group element has its deck
        // taken out, as elsewhere in these tests.
        Map first = element(type, beyond);
        if (type == "complex")
            first.remove("deck");
        const int i = add(w, first);
        Map second = element(type, beyond);
        // The child starts from the same values and then takes its own, so a fill that copies the
        // parent's texts, sizes or gradients down to it shows up as a difference.
        for (auto it = childOwn.cbegin(); it != childOwn.cend(); ++it)
            second.insert(it.key(), it.value());
        const int c = add(w, second, i);
        // These are copies of the stored maps, taken after add() has settled them and before the
        // first fill.
        const Map element = w.properties.at(i);
        const Map child = w.properties.at(c);

        show(w, i);
        const Map once = w.properties.at(i);
        // The first showing may write the geometry it was given, so the place and size are left
        // out of the comparison, both for the element and for its child.
        QCOMPARE(withoutGeometry(once), withoutGeometry(element));
        QCOMPARE(withoutGeometry(w.properties.at(c)), withoutGeometry(child));
        show(w, i);
        // The second showing reports the same geometry as the first, so now the whole map has to
        // be equal, place and size included.
        QCOMPARE(w.properties.at(i), once);
        QCOMPARE(withoutGeometry(w.properties.at(c)), withoutGeometry(child));

        // The child shown on its own keeps its values too.
        show(w, c);
        // Shown twice, because the second fill starts from a panel that already holds the child's
        // values.
        show(w, c);
        QCOMPARE(withoutGeometry(w.properties.at(c)), withoutGeometry(child));
        // Showing the child must not reach back to its parent, so the parent's map is still
        // exactly what its own showing left.
        QCOMPARE(w.properties.at(i), once);
    }

    // Which boxes a deck-2 child may not edit; the colour section stays editable.
    void deckTwoLockOut_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("locked");           // disabled for a deck-2 child only
        QTest::addColumn<QStringList>("alwaysDisabled");
        QTest::addColumn<QStringList>("alwaysEnabled");
        // The geometry box, the deck box and the group combo, which most types close for a deck-2
        // child. A row adds the boxes of its own type to these.
        const QStringList common{"groupBox_3", "groupBox_type", "group_combo"};
        QTest::newRow("knob") << "knob" << common + QStringList{"groupBox_action"} << QStringList{}
                              << QStringList{"boxcolors", "knob_border_width"};
        // Orientation is closed to the child, while the inverted and from-the-middle boxes stay
        // open to it.
        QTest::newRow("fader") << "fader" << common + QStringList{"groupBox_action", "orientation"} << QStringList{}
                               << QStringList{"boxcolors", "inverted_check", "frommiddle_check"};
        QTest::newRow("linear visual") << "meter" << common + QStringList{"groupBox_action", "orientation"}
                                       << QStringList{} << QStringList{"boxcolors"};
        QTest::newRow("circular visual") << "roundmeter" << common + QStringList{"groupBox_action"} << QStringList{}
                                         << QStringList{"boxcolors"};
        QTest::newRow("square") << "square" << common + QStringList{"groupBox_action"} << QStringList{}
                                << QStringList{"boxcolors"};
        QTest::newRow("text") << "text" << common + QStringList{"groupBox_action"} << QStringList{}
                              << QStringList{"groupBox_text", "boxcolors"};
        QTest::newRow("text group") << "textgroup" << common + QStringList{"groupBox_action"} << QStringList{}
                                    << QStringList{"groupbox_textgroup"};
        QTest::newRow("jog") << "jog" << common + QStringList{"groupbox_logo", "groupbox_jog", "groupBox_action"}
                             << QStringList{} << QStringList{"boxcolors"};
        QTest::newRow("equalizer") << "eq"
                                   << common + QStringList{"groupbox_eqbass", "groupbox_eqmirror", "groupBox_action"}
                                   << QStringList{} << QStringList{"boxcolors"};
        QTest::newRow("circular equalizer") << "eqround" << common + QStringList{"groupbox_bassround", "groupBox_action"}
                                            << QStringList{} << QStringList{"boxcolors"};
        QTest::newRow("song position") << "songpos" << common + QStringList{"groupbox_cuemarker", "groupBox_action"} << QStringList{}
                                       << QStringList{"boxcolors"};
        // For an image the deck and group boxes are closed on both decks, so they belong in the
        // second list. Its geometry and action boxes stay open even for the child.
        QTest::newRow("image") << "image" << QStringList{} << QStringList{"group_combo", "groupBox_type"}
                               << QStringList{"groupBox_3", "groupBox_action"};
        QTest::newRow("cover") << "cover" << common + QStringList{"groupBox_action"} << QStringList{} << QStringList{"boxcolors"};
        QTest::newRow("video") << "video" << common + QStringList{"groupbox_video", "groupBox_action"} << QStringList{}
                               << QStringList{"boxcolors"};
        QTest::newRow("logo") << "logo" << QStringList{} << QStringList{"group_combo", "groupBox_type"}
                              << QStringList{"groupBox_3"};
        QTest::newRow("browser") << "browser" << QStringList{} << QStringList{"group_combo", "groupBox_type"}
                                 << QStringList{"groupBox_3", "groupBox_action"};
        QTest::newRow("scratch waveform") << "scratch" << common + QStringList{"orientation", "groupBox_action"} << QStringList{}
                                          << QStringList{"boxcolors"};
        QTest::newRow("colour visual") << "colorrect" << common + QStringList{"groupBox_action"} << QStringList{} << QStringList{};
        // A mixed case: the deck box is closed for both elements, while the geometry box and the
        // group combo are closed for the child alone.
        QTest::newRow("drop zone") << "dropzone" << QStringList{"groupBox_3", "group_combo"}
                                   << QStringList{"groupBox_type"} << QStringList{};
    }
    void deckTwoLockOut()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, locked);
        QFETCH(QStringList, alwaysDisabled);
        QFETCH(QStringList, alwaysEnabled);
        MainWindow w;
        const int i = add(w, element(type));
        // The child is attached to the element made just before it, so the two form a deck-1 and
        // deck-2 pair.
        const int c = add(w, element(type, {{"deck", "2"}}), i);
        const auto enabled = [&](const QString &name) { return w.findChild<QWidget *>(name)->isEnabled(); };

        // The child comes first and its parent second. The second half therefore also shows that
        // the boxes closed for the child are opened again, not merely that they start out open.
        show(w, c);
        for (const QString &name : locked)
            QVERIFY2(!enabled(name), qPrintable(name));
        for (const QString &name : alwaysDisabled)
            QVERIFY2(!enabled(name), qPrintable(name));
        for (const QString &name : alwaysEnabled)
            QVERIFY2(enabled(name), qPrintable(name));
        // A child's Lock action is checked and cannot be used, so from its panel the user cannot
        // undo the lock.
        QVERIFY(!w.ui->actionLock->isEnabled());
        QVERIFY(w.ui->actionLock->isChecked());
        QVERIFY(w.ui->typedeck_radio->isChecked());

        show(w, i);
        // What was locked for the child has to be open for the parent, and what was open has to
        // remain so.
        for (const QString &name : locked + alwaysEnabled)
            QVERIFY2(enabled(name), qPrintable(name));
        for (const QString &name : alwaysDisabled)
            QVERIFY2(!enabled(name), qPrintable(name));
        QVERIFY(w.ui->actionLock->isEnabled());
    }

    // The state the item previews after a fill, and the colour tab left open.
    void previewState_data()
    {
        // The columns are the type, the tab opened before the fill, the tab expected after it, and
        // the preview state expected of the item.
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("open");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("preview");
        // The value given to the item before the fill. The other rows expect 0 to 4, so finding 9
        // afterwards means that the fill did not touch the state.
        const int kept = 9;   // the item's previous preview state
        QTest::newRow("knob keeps Fader open") << "knob" << 3 << 3 << 3;
        QTest::newRow("fader previews its cap") << "fader" << 4 << 4 << 4;
        QTest::newRow("jog with Sticker open") << "jog" << 3 << 3 << 3;
        // The linear visual has tabs 0 to 2, so an open tab 3 has to give way. The panel goes to
        // tab 0 and the preview follows it.
        QTest::newRow("linear visual moves off a tab it lacks") << "meter" << 3 << 0 << 0;
        QTest::newRow("circular visual On") << "roundmeter" << 1 << 1 << 1;
        QTest::newRow("circular visual Off") << "roundmeter" << 0 << 0 << 0;
        QTest::newRow("cover Loaded") << "cover" << 1 << 1 << 1;
        QTest::newRow("cover Unloaded") << "cover" << 0 << 0 << 0;
        QTest::newRow("video") << "video" << 0 << 0 << 0;
        QTest::newRow("browser") << "browser" << 0 << 0 << 0;
        QTest::newRow("equalizer") << "eq" << 0 << 0 << 0;
        QTest::newRow("circular equalizer off tab 2") << "eqround" << 2 << 0 << 0;
        // The square differs from a knob: with its single tab open already, the fill leaves the
        // preview alone. In the next row the tab has to move from 3 to 0, and then the preview is
        // set to 0 as well.
        QTest::newRow("square on its one tab") << "square" << 0 << 0 << kept;
        QTest::newRow("square moved off tab 3") << "square" << 3 << 0 << 0;
        // Low is a tab this type has, so it stays open and the item keeps its state. Tab 4 in the
        // next row is one it lacks, so both move to 0.
        QTest::newRow("song position Low") << "songpos" << 2 << 2 << kept;
        QTest::newRow("song position off tab 4") << "songpos" << 4 << 0 << 0;
        QTest::newRow("text off tab 1") << "text" << 1 << 0 << 0;
        QTest::newRow("image opens tab 0") << "image" << 2 << 0 << 0;
        QTest::newRow("image with tab 0 open") << "image" << 0 << 0 << kept;
        QTest::newRow("scratch opens tab 0") << "scratch" << 4 << 0 << 0;
        // The types in these last rows have no colour tabs of their own, so the open tab and the
        // preview state both have to stay as they were, whatever tab it is.
        QTest::newRow("group element leaves the tabs") << "complex" << 2 << 2 << kept;
        QTest::newRow("logo leaves the tabs") << "logo" << 3 << 3 << kept;
        QTest::newRow("colour visual leaves the tabs") << "colorrect" << 1 << 1 << kept;
        QTest::newRow("drop zone leaves the tabs") << "dropzone" << 4 << 4 << kept;
    }
    void previewState()
    {
        QFETCH(QString, type);
        QFETCH(int, open);
        QFETCH(int, tab);
        QFETCH(int, preview);
        MainWindow w;
        Map m = element(type);
        if (type == "complex")
            m.remove("deck");
        const int i = add(w, m);
        w.unselectall();
        // Tabs that the window or an earlier fill has disabled are enabled first, so that the row
        // can open the tab it names before the fill decides about it.
        for (int t = 0; t < 5; ++t)
            w.ui->tabWidget->setTabEnabled(t, true);
        w.ui->tabWidget->setCurrentIndex(open);
        // Set after the tab was changed, so that nothing but the fill itself can alter the state
        // before it is compared.
        w.items.at(i)->previewstate = 9;
        show(w, i);
        QCOMPARE(w.ui->tabWidget->currentIndex(), tab);
        QCOMPARE(w.items.at(i)->previewstate, preview);
    }

    // States that a fill sets only for some values and otherwise leaves as
    // the previous fill of the same type set them.
    void followsThePreviousFill_data()
    {
        // The first map is shown, then the second in the same window, and the values must hold
        // afterwards. Some rows expect the earlier choice to stay, others expect it to be cleared;
        // which it is depends on the key.
        QTest::addColumn<QString>("type");
        QTest::addColumn<Map>("first");
        QTest::addColumn<Map>("second");
        QTest::addColumn<Map>("values");
        // The picture name a.png belongs to the first element. Going back to plain fill has to
        // empty the label and disable it and the load button, or the second jog would seem to have
        // a picture.
        QTest::newRow("jog logo back to fill colour")
            << "jog" << Map{{"customlogo", "2"}, {"logoname", "a.png"}} << Map{{"customlogo", "0"}}
            << Map{{"logonone_radio", "on"}, {"logoName_label", ""}, {"!logoload_button", "0"},
                   {"!logoName_label", "0"}};
        // Without its choices a jog shows what it draws: fill colours, no
        // picture, and nothing to turn.
        QTest::newRow("jog without choices")
            << "jog" << Map{{"customlogo", "1"}, {"customjoglogo", "2"}, {"joglogoname", "f.png"}} << Map{}
            << Map{{"logonone_radio", "on"}, {"jogfill_none_radio", "on"}, {"jogfill_image_label", "Image ..."},
                   {"!jogfill_image_load", "0"}, {"!jogrotate_check", "0"}, {"jogrotate_check", "off"}};
        // At "2" the face is a picture of its own, so its name shows and the load button is
        // enabled. The first jog has no such choice, so this is the change from closed to open.
        QTest::newRow("jog picture face")
            << "jog" << Map{} << Map{{"customjoglogo", "2"}, {"joglogoname", "f.png"}}
            << Map{{"jogfill_image_label", "f.png"}, {"!jogfill_image_label", "1"}, {"!jogfill_image_load", "1"}};
        // Aspect "3" matches none of the three radio buttons, so the 16:9 chosen by the first fill
        // stays, and with it the disabled height.
        QTest::newRow("video aspect 3 keeps 16:9") << "video" << Map{{"aspect", "1"}} << Map{{"aspect", "3"}}
                                                   << Map{{"aspect169_radio", "on"}, {"!item_height", "0"}};
        // "0" is the free aspect. The height, which the 4:3 element before it had closed, has to
        // be opened again.
        QTest::newRow("video free aspect") << "video" << Map{{"aspect", "2"}} << Map{{"aspect", "0"}}
                                           << Map{{"aspectother_radio", "on"}, {"!item_height", "1"}};
        QTest::newRow("video 4:3") << "video" << Map{{"aspect", "0"}} << Map{{"aspect", "2"}}
                                   << Map{{"aspect43_radio", "on"}, {"!item_height", "0"}};
        // A value no door lets in leaves the choice as it was; a missing
        // mirror is none, as drawn and exported.
        QTest::newRow("equalizer bass out of range")
            << "eq" << Map{{"eqbass", "0"}, {"eqmirror", "1"}} << Map{{"eqbass", "7"}}
            << Map{{"eqbass_left_radio", "on"}, {"eqmirror_no_radio", "on"}};
        // The round equalizer has no choice for "2", although the linear one does, so the bottom
        // choice from "1" stays.
        QTest::newRow("circular equalizer bass 2") << "eqround" << Map{{"eqbass", "1"}} << Map{{"eqbass", "2"}}
                                                   << Map{{"eq_bass_bottom_radio", "on"}};
        // 5 is no alignment, so the left of the first element stays. The next row differs: a
        // missing alignment is not left alone but shown as centre.
        QTest::newRow("text group alignment 5")
            << "textgroup" << Map{{"textalign", "1"}} << Map{{"textalign", "5"}}
            << Map{{"textgroup_alignleft_radio", "on"}};
        QTest::newRow("text group alignment missing: centre")
            << "textgroup" << Map{{"textalign", "2"}} << Map{} << Map{{"textgroup_aligncenter_radio", "on"}};
        QTest::newRow("image without aspect") << "image" << Map{{"aspect", "1"}} << Map{}
                                              << Map{{"image_aspectno", "on"}, {"ImageName_label", ""}};
        // Nothing follows the last slash, so the label has to be empty and must not keep a.png.
        QTest::newRow("image path ending in a slash")
            << "image" << Map{{"texttext", "a.png"}} << Map{{"texttext", "pics/"}} << Map{{"ImageName_label", ""}};
        // A scratch waveform without an orientation shows on, and one with "1" shows off. A
        // missing value is thus a state of its own that the fill has to set.
        QTest::newRow("scratch without orientation") << "scratch" << Map{{"orientation", "1"}} << Map{}
                                                     << Map{{"orientation", "on"}};
        // Drawn and exported vertical, as any orientation but "1".
        QTest::newRow("fader orientation word") << "fader" << Map{{"orientation", "1"}}
                                                << Map{{"orientation", "yes"}, {"frommiddle", "0"}}
                                                << Map{{"orientation", "off"}, {"frommiddle_check", "off"}};
        // For a knob only "1" means from the middle in these tests, so the fader's "2" has to
        // clear the box.
        QTest::newRow("knob from the middle 2") << "knob" << Map{{"frommiddle", "1"}} << Map{{"frommiddle", "2"}}
                                                << Map{{"frommiddle_check_2", "off"}};
        QTest::newRow("song position without cue flags")
            << "songpos" << Map{{"cuehascue", "1"}, {"cuehasline", "1"}, {"cuemarkersize", "9"}} << Map{}
            << Map{{"cuemarker_hascue", "off"}, {"cuemarker_hasline", "off"}, {"cuemarker_size", ""}};
    }
    void followsThePreviousFill()
    {
        QFETCH(QString, type);
        QFETCH(Map, first);
        QFETCH(Map, second);
        QFETCH(Map, values);
        MainWindow w;
        const int a = add(w, element(type, first));
        Map m = element(type, second);
        for (const char *key : {"aspect", "eqbass", "eqmirror", "textalign", "customlogo", "customjoglogo",
                                "orientation", "texttext"})
            if (!second.contains(key))
                m.remove(key);
        const int b = add(w, m);
        // Both elements are in the same window, and the order matters: the first fill sets up what
        // the second has to keep or to clear.
        show(w, a);
        show(w, b);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            QVERIFY2(state(w, it.key()) == it.value(),
                     qPrintable(it.key() + ": " + state(w, it.key()) + ", expected " + it.value()));
    }

    // A click shows the clicked element's panel exactly as a fill of a fresh
    // window shows it, on every tab, with the same colour swatches and the
    // item previewing the same: after another element of its type whose every
    // value differs, after its deck-2 twin and after clicking it again. The
    // panel then sets only what differs from what it shows, so whatever it
    // leaves alone must already be right.
    void clickShowsWhatAFreshFillShows_data()
    {
        QTest::addColumn<QString>("type");
        for (const QString &type : panel::types())
            QTest::newRow(qPrintable(type)) << type;
    }
    void clickShowsWhatAFreshFillShows()
    {
        QFETCH(QString, type);
        // Nearly every kind of control gets a value: flags, texts, choices, numbers and colours.
        // The same map serves all types, and a type ignores the keys it has no use for.
        const Map one{{"hasup", "1"},      {"hassel", "1"},       {"hasover", "1"},       {"hasoversel", "1"},
                      {"hasicon", "1"},    {"iconname", "a.png"}, {"iconsize", "20"},     {"texttext", "ONE"},
                      {"textalign", "1"},  {"click", "c1"},       {"visibility", "v1"},   {"group", "1"},
                      {"fill", "#ff112233"}, {"selfill", "#ff223344"}, {"text", "#ff010203"},
                      {"radius", "3"},     {"borderwd", "1"},     {"orientation", "1"},   {"aspect", "1"},
                      {"eqbass", "1"},     {"eqmirror", "1"},     {"customlogo", "2"},    {"logoname", "l.png"},
                      {"customjoglogo", "2"}, {"joglogoname", "j.png"}, {"frommiddle", "1"}, {"inverted", "1"},
                      {"knobsize", "30"},  {"angle", "40"},       {"textsize", "12"},     {"fillgrad", "1"}};
        // The same keys with a different value for each, plus a place away from the first element.
        // A control that the panel wrongly takes to be unchanged then still shows the value of the
        // other element.
        const Map other{{"hasup", "0"},     {"hassel", "0"},       {"hasover", "0"},       {"hasoversel", "0"},
                        {"hasicon", "0"},   {"iconname", "b.png"}, {"iconsize", "40"},     {"texttext", "TWO"},
                        {"textalign", "2"}, {"click", "c2"},       {"visibility", "v2"},   {"group", "2"},
                        {"fill", "#ff998877"}, {"selfill", "#ff887766"}, {"text", "#ff030201"},
                        {"radius", "7"},    {"borderwd", "4"},     {"orientation", "0"},   {"aspect", "0"},
                        {"eqbass", "0"},    {"eqmirror", "0"},     {"customlogo", "0"},    {"logoname", ""},
                        {"customjoglogo", "0"}, {"joglogoname", ""}, {"frommiddle", "0"}, {"inverted", "0"},
                        {"knobsize", "50"}, {"angle", "80"},       {"textsize", "18"},     {"fillgrad", "0"},
                        {"posx", "300"},    {"posy", "200"}};
        // A, then B of the other values, then B's deck-2 twin C (of A's
        // values, below both), each clear of the others.
        const auto build = [&](MainWindow &w) {
            Map a = element(type, one);
            Map b = element(type, other);
            if (type == "complex")
                a.remove("deck"), b.remove("deck");
            const int first = add(w, a);
            const int second = add(w, b);
            // Giving the second element again in place of the twin keeps the list at three, so the
            // order of clicks below works for this type too.
            if (type == "complex") // a group element has no twin
                return QVector<int>{first, second, second};
            Map c = element(type, one);
            c.insert("deck", "2");
            const int twin = add(w, c, second);
            // The three elements of 120 by 40 lie at 40,60, at 300,200 and at 40,400, so none
            // covers the middle of another. The move is reported as well, so that the map agrees
            // with the item.
            w.items.at(twin)->setPos(40, 400);
            w.updatedata(twin, 40, 400, w.items.at(twin)->rect.width(), w.items.at(twin)->rect.height());
            return QVector<int>{first, second, twin};
        };
        struct Seen
        {
            QVector<QMap<QString, QString>> panel;
            Map swatches;
            int previewstate = 0;
            QStringList item;
        };
        const auto seen = [](MainWindow &w, int i) {
            Seen s;
            // The colour of a swatch is in its palette and not in its text, so a snapshot would
            // miss it. It is written with its alpha, which makes a mere change of opacity count.
            for (const panel::Swatch &swatch : panel::swatches())
                if (QWidget *field = w.findChild<QWidget *>(swatch.widget))
                    s.swatches.insert(swatch.widget, field->palette().color(QPalette::Base).name(QColor::HexArgb));
            s.previewstate = w.items.at(i)->previewstate;
            s.item = itemFields(*w.items.at(i));
            // The panel is taken last because it opens one tab after another, and the open tab can
            // decide what the item previews.
            s.panel = snapshotsByTab(w);
            return s;
        };

        MainWindow w;
        w.resize(1200, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QVector<int> elements = build(w);
        QGraphicsView &view = *w.ui->graphicsView;
        const auto click = [&](int i) {
            BasicShapesItem *item = w.items.at(i);
            // The middle is worked out in the scene, and the view is scrolled to it before it is
            // turned into a pixel. In the other order the pixel would be wrong after the
            // scrolling.
            const QPointF centre = item->mapToScene(item->rect.center());
            view.centerOn(centre);
            // The view lists items from the top down, so the first one is what the mouse would
            // hit. value(0) gives null on an empty spot, which fails the comparison instead of
            // reading past the end.
            QCOMPARE(view.items(view.mapFromScene(centre)).value(0), static_cast<QGraphicsItem *>(item));
            viewClick(view, view.mapFromScene(centre));
            QVERIFY(item->isSelected());
        };
        // What a fresh window's fill shows of an element, taken once for each:
        // it does not depend on how often the element was clicked.
        QMap<int, Seen> freshFills;
        // The first element is clicked just to leave its panel behind; what it shows is not
        // compared.
        click(elements.at(0));
        // With B the second element and C its twin, the order is B, C, C, B. That covers B after
        // an element with other values, the twin after its parent, a second click on the same
        // element, and the parent after its twin.
        for (const int i : {elements.at(1), elements.at(2), elements.at(2), elements.at(1)}) {
            click(i);
            const Seen after = seen(w, i);

            if (!freshFills.contains(i)) {
                // A new window is built in the same way, and the element is shown in it without
                // another panel coming first. It is closed at the end of this block; its result
                // stays in the map for the second visit.
                MainWindow fresh;
                fresh.resize(1200, 900);
                fresh.show();
                QVERIFY(QTest::qWaitForWindowExposed(&fresh));
                build(fresh);
                show(fresh, i);
                freshFills.insert(i, seen(fresh, i));
            }
            const Seen expected = freshFills.value(i);
            const QString what = QString("%1 element %2: ").arg(type).arg(i);
            // Swatches, preview and item values are checked before the panel, because they have a
            // single short message, while the panel is compared tab by tab with a list of the
            // controls that differ.
            QVERIFY2(after.swatches == expected.swatches, qPrintable(what + "swatches differ"));
            QVERIFY2(after.previewstate == expected.previewstate, qPrintable(what + "preview state differs"));
            QCOMPARE(after.item, expected.item);
            QCOMPARE(after.panel.size(), expected.panel.size());
            for (int t = 0; t < after.panel.size(); ++t) {
                const QStringList diff = differences(expected.panel.at(t), after.panel.at(t));
                QVERIFY2(diff.isEmpty(), qPrintable(what + QString("view %1: ").arg(t) + diff.join("; ")));
            }
        }
    }

    // The release of a click that moved nothing and selected nothing new
    // changes nothing on screen: no part of the canvas and no widget of the
    // panel paints again, whether the press selected the element or found it
    // selected already.
    void releasePaintsNothing()
    {
        MainWindow w;
        w.resize(1200, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int button = add(w, element("button", {{"hasicon", "1"}, {"texttext", "B"}}));
        const int knob = add(w, element("knob", {{"posx", "300"}, {"posy", "200"}}));
        QGraphicsView &view = *w.ui->graphicsView;
        // Notes the name of each watched widget that is painted. Giving back false lets the event
        // go on, so painting happens as usual. It is declared after the window and so destroyed
        // before it, and Qt then drops it as a filter.
        struct Paints : QObject
        {
            QStringList painted;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (event->type() == QEvent::Paint)
                    painted << watched->objectName();
                return false;
            }
        } paints;
        // The viewport gets a name so that a failure can say that the canvas was painted.
        view.viewport()->setObjectName("canvas");
        view.viewport()->installEventFilter(&paints);
        for (QWidget *control : w.ui->groupBox->findChildren<QWidget *>())
            control->installEventFilter(&paints);
        // The scene reports its changes from the event loop and not at once, which is one reason
        // why events are processed before the result is read.
        QSignalSpy changed(w.scene, &QGraphicsScene::changed);
        // The first two presses each select a new element. The third finds the knob selected
        // already, which is the other case the rule covers.
        for (const int i : {button, knob, knob}) {
            BasicShapesItem *item = w.items.at(i);
            // The same point is used for press and release, so no drag takes place.
            const QPoint at = view.mapFromScene(item->mapToScene(item->rect.center()));
            viewMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
            QVERIFY(item->isSelected());
            // Several rounds let the repainting that the press causes run to its end. What is
            // still waiting would otherwise be counted against the release.
            for (int k = 0; k < 5; ++k)
                QCoreApplication::processEvents();
            // Both records are emptied between press and release, so what they hold at the end
            // comes from the release.
            changed.clear();
            paints.painted.clear();
            viewMouse(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
            // The same number of rounds gives a repaint caused by the release time to arrive.
            // Checking straight away would pass without having seen it.
            for (int k = 0; k < 5; ++k)
                QCoreApplication::processEvents();
            QVERIFY2(changed.isEmpty(), qPrintable(QString("the release on element %1 changed the canvas").arg(i)));
            QVERIFY2(paints.painted.isEmpty(), qPrintable(QString("the release on element %1 painted %2")
                                                              .arg(i)
                                                              .arg(paints.painted.join(", "))));
        }
    }

    // A selected group element fills its panel and stores its rectangle;
    // inside a multiple selection it has no panel, but still stores its
    // rectangle and places its members, as a drag of them all needs.
    void groupElement()
    {
        MainWindow w;
        const int a = add(w, element("button"));
        const int b = add(w, element("button"));
        const int g = w.add_complex(w.defaultcomplex(), 100, 200, 300, 80);
        w.scene->addItem(w.items.at(g));
        // A row holds the member's index, its left and top as shares of the group's size, its
        // width and height as shares, and the group's index. The first button fills the left half
        // at full height, the second the lower right quarter.
        w.complexlist << QList<double>{double(a), 0, 0, 0.5, 1, double(g)}
                      << QList<double>{double(b), 0.5, 0.5, 0.5, 0.5, double(g)};
        w.unselectall();
        w.items.at(g)->setSelected(true);
        // With the group alone selected the call does both parts of its work: it fills the panel
        // and stores the rectangle.
        w.showtext(QString::number(g), 100, 200, 300, 80);
        QCOMPARE(w.ui->groupBox->title(), QString("Group Properties"));
        QCOMPARE(w.properties.at(g).value("posx"), QString("100"));
        QCOMPARE(w.properties.at(g).value("width"), QString("300"));
        // Without deck, lock or parent of its own: master, unlocked, and the
        // deck box and group combo closed to edits.
        QVERIFY(w.ui->globaltype_radio->isChecked());
        // A missing lock must read as unlocked, with the action free to be used. This is the
        // opposite of a deck-2 child.
        QCOMPARE(state(w, "@lock"), QString("enabled,clear"));
        QVERIFY(!w.ui->groupBox_type->isEnabled() && !w.ui->group_combo->isEnabled());
        QVERIFY(w.ui->groupBox_3->isEnabled() && w.ui->item_height->isEnabled());
        QVERIFY(w.ui->boxcolors->isHidden());

        // A second selected element makes this a multiple selection, and from here on the group
        // has no panel of its own.
        w.items.at(a)->setSelected(true);
        const Map group = w.properties.at(g);
        w.showtext(QString::number(g), 500, 500, 300, 80);
        QCOMPARE(w.ui->groupBox->title(), QString("Element Properties"));
        // Just the place may differ from before. The size reported is the same 300 by 80, so the
        // other keys have to be equal.
        Map stored = group;
        stored.insert("posx", "500");
        stored.insert("posy", "500");
        QCOMPARE(w.properties.at(g), stored);
        // The second button lies at half the group's width and height: 500 + 0.5 * 300 = 650 and
        // 500 + 0.5 * 80 = 540. Map and item both have to move.
        QCOMPARE(w.properties.at(b).value("posx"), QString("650"));
        QCOMPARE(w.properties.at(b).value("posy"), QString("540"));
        QCOMPARE(w.items.at(b)->pos(), QPointF(650, 540));
    }

    // Elements as the palette builds them from their templates: the panel of
    // the deck-1 element (or the master element), and neither it nor its
    // deck-2 child changes by being shown, twice.
    void paletteElements_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<Map>("values");
        // Builds the name of the slot, so "knob" becomes onnewknobaction_triggered. The command
        // word is not always the type's name: the linear visual is "vumeter" and the colour
        // visuals end in an extra r.
        const auto row = [](const char *name, const char *command, const char *title, const Map &values = {}) {
            QTest::newRow(name) << QString("onnew%1action_triggered").arg(command) << QString(title) << values;
        };
        row("button", "button", "Button Properties", {{"@colourTabs", "Off,On,Over,On+Over,()"}});
        row("round button", "roundbutton", "Button Properties", {{"item_height", ""}, {"!item_height", "0"}});
        row("knob", "knob", "Knob Properties", {{"item_height", ""}, {"@colourTabs", "Knob,Ring,Ring On,Fader,()"}});
        row("fader", "fader", "Fader Properties", {{"@colourTabs", "Back,Lines,Inner,InnerOn,Fader"}});
        // These values come from the template and not from this file, so a change to a template
        // may have to be followed here.
        row("text", "text", "Textzone Properties",
            {{"item_textfont", "Arial 14 Normal"}, {"radio_text_center", "on"}, {"!groupBox_text", "1"}});
        row("text group", "textgroup", "Text Group Properties", {{"textgroup_text3", ""}, {"textgroup_text4", ""}});
        row("linear visual", "vumeter", "Meter Properties", {{"@actionTabs", "Source,(),(),Visibility"}});
        row("circular visual", "roundmeter", "Circular Visual Properties",
            {{"knob_size", "60"}, {"label_radius", "Ring %"}, {"!item_height", "0"}});
        row("circular colour visual", "colorroundr", "Color Visual Properties",
            {{"item_action", "nothing"}, {"!item_height", "0"}});
        row("colour visual", "colorrectr", "Color Visual Properties",
            {{"item_action", "nothing"}, {"!item_height", "1"}});
        row("equalizer", "eq", "EQ Properties",
            {{"knob_size", "32"}, {"ring_size", "60"}, {"eqbass_middle_radio", "on"}, {"eqmirror_no_radio", "on"},
             {"@colourTabs", "Fill,(),(),(),()"}});
        row("circular equalizer", "eqround", "Round EQ Properties",
            {{"knob_size", "64"}, {"ring_size", "30"}, {"fader_width", "30"}, {"eq_bass_bottom_radio", "on"}});
        row("square", "square", "Shape Properties", {{"!item_border_radius", "1"}});
        row("circle", "circle", "Shape Properties", {{"item_border_radius", ""}, {"!item_height", "0"}});
        row("image", "image", "Image Properties");
        row("cover", "cover", "Cover Properties", {{"@colourTabs", "Unloaded,Loaded,(),(),()"}});
        row("video", "video", "Video Properties");
        // A new jog has no choices set. Its logo shows as the default one, the face as none, and
        // what depends on these choices, such as loading a picture or rotating it, is disabled.
        row("jog", "jog", "Jog Properties",
            {{"logodefault_radio", "on"}, {"jogfill_none_radio", "on"}, {"!logoload_button", "0"},
             {"!logoName_label", "0"}, {"logoName_label", ""}, {"!jogfill_image_load", "0"},
             {"jogfill_image_label", "Image ..."}, {"!jogrotate_check", "0"}, {"jogrotate_check", "off"}});
        row("song position", "songpos", "Song Progress Properties",
            {{"cuemarker_hascue", "on"}, {"cuemarker_hascuedown", "off"}, {"cuemarker_hasline", "off"},
             {"cuemarker_size", "10"}, {"cuemarker_line", "2"}, {"@colourTabs", "High,Mid,Low,Played,()"}});
        row("scratch waveform", "scratch", "RizazizAzuv Properties");
        row("browser", "browser", "Browser Properties", {{"!groupBox_type", "0"}, {"!groupBox_3", "1"}});
        row("logo", "logo", "Logo Properties", {{"!item_height", "0"}});
        row("drop zone", "dropzone", "Dropzone Properties", {{"typedeck_radio", "on"}, {"!groupBox_type", "0"}});
    }
    void paletteElements()
    {
        QFETCH(QString, command);
        QFETCH(QString, title);
        QFETCH(Map, values);
        MainWindow w;
        // New elements go to the end of the list, so the old size is the index of the first one
        // the command makes.
        const int first = w.properties.size();
        // The slot is called by its name, and the call gives false when there is none of that
        // name. A misspelt command therefore fails here and not later.
        QVERIFY(QMetaObject::invokeMethod(&w, qPrintable(command)));
        QVERIFY(w.properties.size() > first);
        // A copy of the whole group of new elements, taken before the panel is filled by show(),
        // to compare against at the end.
        const QList<Map> built = w.properties.mid(first);

        show(w, first);
        QCOMPARE(w.ui->groupBox->title(), title);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            QVERIFY2(state(w, it.key()) == it.value(),
                     qPrintable(it.key() + ": " + state(w, it.key()) + ", expected " + it.value()));
        const QList<Map> once = w.properties.mid(first);
        show(w, first);
        // The second showing must leave the new elements exactly equal, geometry included. Against
        // the maps as built, the geometry is left out, since the first showing may write it.
        QCOMPARE(w.properties.mid(first), once);
        for (int i = 0; i < built.size(); ++i)
            QCOMPARE(withoutGeometry(once.at(i)), withoutGeometry(built.at(i)));

        // A deck-2 child's panel changes nothing either.
        if (built.size() > 1) {
            // With more than one new element, the second is the deck-2 child. It has the same
            // title as its parent, and showing it must leave the parent's map alone.
            show(w, first + 1);
            QCOMPARE(w.ui->groupBox->title(), title);
            QCOMPARE(withoutGeometry(w.properties.at(first + 1)), withoutGeometry(built.at(1)));
            QCOMPARE(w.properties.at(first), once.at(0));
        }
    }

    // Selecting an element never changes how it looks: each palette pair
    // renders the same pixels and keeps its item values and maps after it and
    // its deck-2 child were each selected and left for another element.
    void selectingChangesNoLook_data()
    {
        // The rows come from a helper shared with other tests, which supplies the type column read
        // below.
        paletteRows();
    }
    void selectingChangesNoLook()
    {
        QFETCH(registry::Type, type);
        MainWindow w;
        w.onnewknobaction_triggered();
        // The knob made first has index 1. It is the element to turn to after each of the tested
        // ones, so that these are also left again and not just selected.
        const int other = 1;
        const int first = w.properties.size();
        QVERIFY(pressPalette(w, type));
        // The palette adds either a pair or a single element, and the list of indexes has to fit
        // both cases.
        const QList<int> made = first + 1 < w.properties.size() ? QList<int>{first, first + 1} : QList<int>{first};
        w.unselectall();

        struct Look
        {
            QImage pixels;
            QList<QStringList> fields;
            QList<Map> maps;
        };
        auto look = [&]() {
            Look l;
            l.pixels = QImage(w.scene->sceneRect().size().toSize(), QImage::Format_ARGB32);
            // A new QImage has undefined contents. Without the fill two pictures of the same scene
            // could differ where nothing is drawn.
            l.pixels.fill(Qt::transparent);
            QPainter painter(&l.pixels);
            // The scene is drawn straight into the image at one pixel to a unit, so scrolling and
            // zoom of the view play no part.
            w.scene->render(&painter, QRectF(l.pixels.rect()), w.scene->sceneRect());
            for (int i : made)
                l.fields << itemFields(*w.items.at(i));
            // The maps of the whole document are kept, so a change to the other knob is noticed as
            // well.
            l.maps = w.properties;
            return l;
        };
        const Look before = look();
        for (int i : made) {
            for (int target : {i, other}) {
                w.unselectall();
                w.items.at(target)->setSelected(true);
                QVERIFY(w.items.at(target)->isSelected());
            }
        }
        // The last one selected was the knob. Its title proves that selecting really filled the
        // panel, without which the comparison would show nothing.
        QCOMPARE(w.ui->groupBox->title(), QString("Knob Properties"));
        // The selection is cleared for the second picture just as it was for the first, so that
        // marks of a selected element cannot make them differ.
        w.unselectall();
        const Look after = look();
        for (int k = 0; k < made.size(); ++k)
            QCOMPARE(after.fields.at(k), before.fields.at(k));
        QCOMPARE(after.maps, before.maps);
        QVERIFY(after.pixels == before.pixels);
    }

    // A gradient code that its combo does not offer draws as none, so the
    // panel shows "None" with the end colour off, and leaves the map alone.
    void gradientOutsideTheChoices_data()
    {
        // One key and one value go into the element, and the row lists the combos and end colour
        // buttons that depend on it, with the entry that should show.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("combos");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("shown");
        const QStringList borders{"border_gradience", "selborder_gradience", "overborder_gradience",
                                  "overselborder_gradience"};
        const QStringList borderEnds{"bordercolorend_button", "selected_bordercolorend_button",
                                     "over_bordercolorend_button", "oversel_bordercolorend_button"};
        // A border offers no radial gradient, so 3 shows as entry 0. A fill does offer it, as a
        // later row shows, where the same 3 stays 3.
        QTest::newRow("knob border, radial") << "knob" << "bordergrad" << "3" << QStringList{"border_gradience"}
                                             << QStringList{"bordercolorend_button"} << 0;
        QTest::newRow("knob border, negative") << "knob" << "bordergrad" << "-1" << QStringList{"border_gradience"}
                                               << QStringList{"bordercolorend_button"} << 0;
        QTest::newRow("knob border, horizontal") << "knob" << "bordergrad" << "2"
                                                 << QStringList{"border_gradience"}
                                                 << QStringList{"bordercolorend_button"} << 2;
        QTest::newRow("knob ring fill, beyond radial") << "knob" << "selfillgrad" << "4"
                                                       << QStringList{"selfill_gradience"}
                                                       << QStringList{"selected_fillcolorend_button"} << 0;
        QTest::newRow("knob fill, radial") << "knob" << "fillgrad" << "3" << QStringList{"fill_gradience"}
                                           << QStringList{"fillcolorend_button"} << 3;
        // For a button the one key drives the border combos of its four states, so four combos and
        // four end buttons are checked.
        QTest::newRow("button border, radial") << "button" << "bordergrad" << "3" << borders << borderEnds << 0;
        QTest::newRow("fader handle border") << "fader" << "faderbordergrad" << "7"
                                             << QStringList{"fd_border_gradience"}
                                             << QStringList{"fd_bordercolorend_button"} << 0;
    }
    void gradientOutsideTheChoices()
    {
        QFETCH(QString, type);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QStringList, combos);
        QFETCH(QStringList, buttons);
        QFETCH(int, shown);
        MainWindow w;
        // Another element first, so every control starts from another state.
        show(w, add(w, element("knob", {{"fillgrad", "2"}, {"bordergrad", "1"}, {"selfillgrad", "1"},
                                        {"selbordergrad", "1"}, {"faderbordergrad", "1"}})));
        const int i = add(w, element(type, {{key, value}}));
        // Taken before the fill. The whole map is compared afterwards, so the code that the combo
        // could not show has to be in it still.
        const Map stored = w.properties.at(i);
        show(w, i);
        for (const QString &combo : combos)
            QCOMPARE(state(w, combo), QString::number(shown));
        // The end colour means something only with a gradient, so its button is enabled for an
        // entry above 0 and disabled for none.
        for (const QString &button : buttons)
            QCOMPARE(state(w, "!" + button), QString(shown > 0 ? "1" : "0"));
        QCOMPARE(w.properties.at(i), stored);
    }

    // Opens `type`'s panel on a new element of `w`, shown, so that every
    // tab's page is laid out as the user sees it: the element's index, or -1
    // where the window was never shown.
    static int openShown(MainWindow &w, registry::Type type)
    {
        // Shown before the element is opened, so that the panel is filled in a window that already
        // has its final layout. Callers test for an index above 0, which turns the -1 into a
        // failure.
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            return -1;
        QStringList placed;
        elementpanels::open(w, type, placed);
        return w.get_selected(1);
    }

    // Every number field of every type's panel, as the user finds it: each
    // spin box and each line edit that takes numbers (it has a validator),
    // on every tab the type enables, shown. Each is edited as a
    // user edits it, and what the edit writes is what the file doors must
    // hold: a spin box's key to the spin box's own range, a typed field's
    // key by the rule its field takes (a place takes any number). Nothing
    // here names a field or a key: a field added to a panel is walked too.
    void everyNumberFieldIsHeldAtTheDoors_data()
    {
        QTest::addColumn<registry::Type>("type");
        // The rows hold the type itself and not its name, because the checks below ask the records
        // by type. The name serves as the row's label.
        for (const registry::Type type : elementpanels::types())
            QTest::newRow(registry::record(type).name.toLatin1()) << type;
    }
    void everyNumberFieldIsHeldAtTheDoors()
    {
        QFETCH(registry::Type, type);
        MainWindow w;
        const int element = openShown(w, type);
        QVERIFY(element > 0);
        QWidget *panel = w.ui->groupBox;
        QStringList fields, unheld;
        for (QWidget *field : panel->findChildren<QWidget *>()) {
            auto *spin = qobject_cast<QAbstractSpinBox *>(field);
            auto *line = qobject_cast<QLineEdit *>(field);
            // A spin box's own line edit is the spin box's.
            if (line && qobject_cast<QAbstractSpinBox *>(line->parentWidget()))
                continue;
            // A validator is the mark of a line edit that takes numbers. A plain text field has
            // none and is passed over.
            if (!spin && !(line && line->validator()))
                continue;
            // A field the type disables until a choice (an icon's size) is
            // the type's field all the same.
            if (!reach(field, panel))
                continue;
            const QString name = field->objectName();
            // A copy from just before the edit, so that the keys found afterwards are those this
            // one field wrote.
            const Map before = w.properties.at(element);
            int least = 0, most = 0;
            // A spin box at its upper end cannot go up, so it is stepped down instead. At 180 of
            // 180 it goes to 179; anywhere else it goes up by one. Without this, a full field
            // would write nothing and its key would go unchecked.
            bool top = false;
            if (auto *box = qobject_cast<QSpinBox *>(field))
                least = box->minimum(), most = box->maximum(), top = box->value() == most;
            else if (auto *box = qobject_cast<QDoubleSpinBox *>(field))
                least = int(box->minimum()), most = int(box->maximum()), top = box->value() == box->maximum();
            if (spin) {
                spin->stepBy(top ? -1 : 1);
            } else {
                bool number = false;
                const double now = line->text().toDouble(&number);
                // The new number differs from the old, or is 1 where the field held none. Setting
                // the text from code does not count as finishing an edit, so the signal is sent by
                // hand.
                line->setText(QString::number(number ? now + 1 : 1));
                emit line->editingFinished();
            }
            const QStringList written = keysChanged(before, w.properties.at(element));
            fields << name + " " + written.join('+');
            for (const QString &key : written) {
                if (spin) {
                    // Both ends must be equal. A wider range at the doors would let in a value
                    // that the panel cannot show, and a narrower one would change a value that the
                    // user can set.
                    const std::optional<elementsides::Bounds> held = elementsides::heldRange(type, key);
                    if (!held || held->least != least || held->most != most)
                        unheld << QString("%1 writes \"%2\" from %3 to %4, which the doors hold %5")
                                      .arg(name, key)
                                      .arg(least)
                                      .arg(most)
                                      .arg(held ? QString("from %1 to %2").arg(held->least).arg(held->most)
                                                : QString("to no range"));
                } else {
                    const keys::Key *k = keys::find(key);
                    // A place is a key that takes any number and is not one of the sides. It may
                    // go unmended; other typed keys must be among those mended for this type.
                    const bool place = k && k->range == keys::Range::Any && !templates::sides().contains(key);
                    if (!place && !elementsides::mendedKeys(type).contains(key))
                        unheld << QString("%1 writes \"%2\", which the doors do not mend").arg(name, key);
                }
            }
        }
        // The faults are gathered over the whole walk and reported together, with the list of
        // fields visited and the keys each of them wrote.
        QVERIFY2(unheld.isEmpty(), qPrintable(unheld.join('\n') + "\nfields: " + fields.join(", ")));
        // Every panel has at least its place and size.
        QVERIFY2(fields.size() >= 2, qPrintable(fields.join(", ")));
    }

    // Every choice of every type's panel, as the user finds it: each check
    // box, radio button and combo box on every tab the type enables, shown.
    // Each is used as a user uses it, every entry of a combo box in turn, and
    // what it writes is what the file doors hold: the key is a choice the
    // type's panel offers, the value one of its options, named as the
    // control shows it (a check box checked "Yes" or its caption). Every
    // option the doors take is one a control writes. Nothing here names a
    // choice or a key: a choice added to a panel is walked too. The deck and
    // the numbered group place the element among the others, which every
    // reader checks on its own.
    void everyChoiceIsHeldAtTheDoors_data() { everyNumberFieldIsHeldAtTheDoors_data(); }
    void everyChoiceIsHeldAtTheDoors()
    {
        QFETCH(registry::Type, type);
        MainWindow w;
        const int element = openShown(w, type);
        QVERIFY(element > 0);
        QWidget *panel = w.ui->groupBox;
        QStringList faults, seen;
        // Filled by use() and read at the end, when the options the doors take are compared with
        // it in the other direction.
        QSet<QString> written; // "key=value" as the controls wrote them
        // `shows`: the names the control may show the value it writes by;
        // none: any.
        auto use = [&](QWidget *control, const std::function<void()> &act, const QStringList &shows) {
            // The names a control shows are worked out by the caller before the act runs. For a
            // check box that means its state before the click: one that is checked is about to be
            // cleared, and then no name is asked of it.
            const Map before = w.properties.at(element);
            act();
            const Map &after = w.properties.at(element);
            bool choice = false;
            for (const QString &key : keysChanged(before, after)) {
                // Deck and group count as choices, so writing them is no fault, but their values
                // are not looked at here.
                if (key == "deck" || key == "group")
                    choice = true;
                // A key that is no choice of this type is passed over. One act may write several
                // keys, and it is enough that one of them is a choice.
                const panel::Choice *held = panel::choiceOf(type, key);
                if (!held)
                    continue;
                choice = true;
                const QString value = after.value(key);
                const panel::Option *option = panel::optionOf(*held, value);
                seen << control->objectName() + " " + key + "=" + value;
                written.insert(key + "=" + value);
                // Two different faults: the value written is not an option at all, or it is one
                // but goes by another name than the control shows.
                if (!option)
                    faults << QString("%1 writes %2=%3, which the doors do not take")
                                  .arg(control->objectName(), key, value);
                else if (!shows.isEmpty() && !shows.contains(option->name))
                    faults << QString("%1 shows \"%2\" but the doors name %3=%4 \"%5\"")
                                  .arg(control->objectName(), shows.join("\" or \""), key, value, option->name);
            }
            // Reached by a control that changed the map without touching a choice. A control that
            // changed nothing is not a fault.
            if (!choice && keysChanged(before, after).size() > 0)
                faults << QString("%1 writes %2, which the doors hold to no choice")
                              .arg(control->objectName(), keysChanged(before, after).join('+'));
        };
        // Clicking a radio button that is on already writes nothing. With A on and B off, the
        // first pass writes B and the second writes A. The second pass also reaches controls that
        // came into view in the first.
        for (int pass = 0; pass < 2; ++pass) {
            for (QWidget *control : panel->findChildren<QWidget *>()) {
                auto *button = qobject_cast<QAbstractButton *>(control);
                auto *combo = qobject_cast<QComboBox *>(control);
                if (!(button && button->isCheckable()) && !combo)
                    continue;
                if (!reach(control, panel))
                    continue;
                // A control the type disables until another choice (a jog's
                // rotation, which an album art platter enables) is the type's all the same.
                control->setEnabled(true);
                if (combo) {
                    const int first = combo->currentIndex();
                    // The loop runs one step beyond the last entry to come back to where the combo
                    // stood. With three entries and 0 showing, it sets 0, 1, 2 and 0 again: the
                    // first step changes nothing, and the last one writes the 0.
                    for (int i = 0; i <= combo->count(); ++i) {
                        const int index = i < combo->count() ? i : first;
                        use(combo, [&] { combo->setCurrentIndex(index); }, {combo->itemText(index)});
                    }
                } else if (qobject_cast<QRadioButton *>(button)) {
                    // A radio button stands for one option, so its caption has to be that option's
                    // name.
                    use(button, [&] { button->click(); }, {button->text()});
                } else {
                    // Checked, a box says "Yes" or what its caption says.
                    for (int i = 0; i < 2; ++i)
                        use(button, [&] { button->click(); },
                            button->isChecked() ? QStringList() : QStringList{"Yes", button->text()});
                }
            }
        }
        // The other direction: an option that is held at the doors but cannot be reached from the
        // panel is a fault too. Together the two directions make both lists equal.
        for (const panel::Choice &choice : panel::choices(type))
            for (const panel::Option &option : choice.options)
                if (!written.contains(choice.key + "=" + option.value))
                    faults << QString("the doors take %1=%2 (%3), which no control writes")
                                  .arg(choice.key, option.value, option.name);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n') + "\nwritten: " + seen.join(", ")));
    }

    // A type without a panel leaves the panel as it was and stores nothing.
    void typeWithoutPanel()
    {
        MainWindow w;
        const int k = add(w, element("knob"));
        // The knob does have a panel and "rhythm" does not. Both start at the same place and size,
        // so the numbers checked below come from how the element was built.
        const int r = add(w, element("rhythm"));
        show(w, r);
        // Fills the knob's panel directly, so that there is a known title to be kept.
        w.initknob(k, 40, 60, 120, 40);
        // The reported geometry differs from the stored one in all four numbers. Had it been
        // stored, posx would read 300 and width 50 below, and not 40 and 120.
        w.showtext(QString::number(r), 300, 300, 50, 50);
        QCOMPARE(w.ui->groupBox->title(), QString("Knob Properties"));
        QCOMPARE(w.properties.at(r).value("posx"), QString("40"));
        QCOMPARE(w.properties.at(r).value("width"), QString("120"));
    }
};

// As in the other test program, the class is local to a .cpp file, so the moc output is included
// after it.
LUMAFORM_TEST_MAIN(TstPropertiesPanels)
#include "tst_propertiespanels.moc"
