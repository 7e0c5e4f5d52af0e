// Property panel display: answering a canvas item's report, the selection
// count in the status bar, the panel filler frame and the colour section.
#include "properties/display.h"

#include "app/formfit.h"
#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "elements/construction.h"
#include "elements/registry.h"
#include "model/grouping.h"
#include "model/groups.h"
#include "model/placement.h"
#include "model/mapvalues.h"
#include "elements/keys.h"
#include "properties/editrecords.h"
#include "properties/panelchoices.h"
#include "properties/panelvalues.h"
#include "ui_mainwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

#include <array>
#include <optional>

using registry::Type;

namespace {

// The colour and alignment copies an element's constructor gives its item.
ItemValues shownValues(const QMap<QString, QString> &map)
{
    if (const construction::Kind *kind = construction::kindOf(map.value("type")))
        return construction::itemValues(map, *kind);
    ItemValues v;
    for (const QString &key : panelvalues::colourKeys())
        v.*panelvalues::colourCopy(key) = panelvalues::colourOf(map.value(key));
    for (const panel::GradientRow &row : panel::gradientRows())
        v.*panelvalues::gradientCopy(row.key) = map.value(row.key).toInt();
    v.textalign = map.value("textalign").toInt();
    return v;
}

QString selectionMessage(int n)
{
    if (n == 0)
        return QString();
    return QString::number(n) + " item" + (n == 1 ? "" : "s")
           + " selected. Use CTRL+click to select multiple items.";
}

} // namespace

namespace panelfill {

// The panel's named widgets by name, the panel's own included.
static const QHash<QString, QWidget *> &named(MainWindow &window)
{
    QHash<QString, QWidget *> &all = window.panelwidgets;
    if (all.isEmpty()) {
        QWidget *panel = window.ui->groupBox;
        all.insert(panel->objectName(), panel);
        // The first of a name, as a search by name finds it.
        for (QWidget *control : panel->findChildren<QWidget *>()) {
            const QString name = control->objectName();
            if (!name.isEmpty() && !all.contains(name))
                all.insert(name, control);
        }
    }
    return all;
}

// The fill under way: the enabled states and captions it sets, each taken
// in once at its end. A fill sets many of them first to the panel's default
// and then to the type's own; a widget left as it was repaints nothing.
struct Pending
{
    QHash<QWidget *, bool> enabled;
    QHash<QLabel *, QString> captions;
};
static Pending *pending = nullptr;

static void enable(QWidget *target, bool on)
{
    if (!target)
        return;
    if (pending)
        pending->enabled.insert(target, on);
    else
        target->setEnabled(on);
}

static void caption(QLabel *label, const QString &text)
{
    if (pending)
        pending->captions.insert(label, text);
    else
        label->setText(text);
}

Quiet::Quiet(MainWindow &window)
{
    if (!pending) {
        pending = new Pending;
        owner = true;
    }
    const QHash<QString, QWidget *> &controls = named(window);
    blockers.reserve(controls.size() + 1);
    blockers.emplace_back(window.ui->groupBox);
    blockers.emplace_back(window.ui->actionLock);
    // Qt's own inner widgets ("qt_tabwidget_tabbar", "qt_spinbox_lineedit", ...)
    // stay live: the tab widgets switch pages through their tab bar's signal.
    for (auto it = controls.cbegin(); it != controls.cend(); ++it) {
        if (it.value() != window.ui->groupBox && !it.key().startsWith(QLatin1String("qt_")))
            blockers.emplace_back(it.value());
    }
}

Quiet::~Quiet()
{
    if (!owner)
        return;
    // Still quiet: no handler hears what the fill sets.
    for (auto it = pending->enabled.cbegin(); it != pending->enabled.cend(); ++it)
        it.key()->setEnabled(it.value());
    for (auto it = pending->captions.cbegin(); it != pending->captions.cend(); ++it)
        it.key()->setText(it.value());
    delete pending;
    pending = nullptr;
}

QWidget *widget(MainWindow &window, const QString &name)
{
    return named(window).value(name);
}

void setText(QLineEdit *field, const QString &text)
{
    // Setting the same text again would still move the cursor and repaint.
    if (field && field->text() != text)
        field->setText(text);
}

void setValue(QSpinBox *box, int value)
{
    // Setting the same value again would still write the box's text anew and repaint.
    if (!box)
        return;
    const int shown = qBound(box->minimum(), value, box->maximum());
    // The box's own text of a value (a subclass that words it otherwise is
    // always set anew).
    QString number = box->locale().toString(shown);
    if (!box->isGroupSeparatorShown())
        number.remove(box->locale().groupSeparator());
    const QString text = shown == box->minimum() && !box->specialValueText().isEmpty()
                             ? box->specialValueText()
                             : box->prefix() + number + box->suffix();
    if (box->value() != shown || box->text() != text)
        box->setValue(value);
}

static void setVisible(MainWindow &w, const QString &name, bool visible)
{
    if (QWidget *target = widget(w, name))
        target->setVisible(visible);
}

// Shows field `name` the value of the key its edit record writes for the
// map's type: a spin box the number cut to a whole one ("40.5" shows 40), a
// number field the number in plain digits ("1e3" shows 1000; the map keeps
// its text), another line edit the text; a field that writes nothing for the
// type shows nothing.
static void showBound(MainWindow &w, const QString &name, const QMap<QString, QString> &map)
{
    const edit::Record *record = edit::recordOf(name);
    const edit::TypeRow *row = record ? edit::rowFor(record->rows, map.value(QStringLiteral("type"))) : nullptr;
    const QString key = row ? row->key : QString();
    QWidget *target = widget(w, name);
    if (auto *box = qobject_cast<QSpinBox *>(target))
        setValue(box, edit::shownValue(*box, map, key));
    else if (auto *edit = qobject_cast<QLineEdit *>(target))
        setText(edit, key.isEmpty() ? QString() : edit::shownText(*record, map, key));
}

// Each tab enabled as `enabled` says and captioned from `captions`; a tab
// already so is left alone, as setting it again lays the tab bar out anew.
static void setTabs(QTabWidget *tabs, const QVector<bool> &enabled, const QStringList &captions)
{
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->isTabEnabled(i) != enabled.value(i))
            tabs->setTabEnabled(i, enabled.value(i));
        if (tabs->tabText(i) != captions.value(i))
            tabs->setTabText(i, captions.value(i));
    }
}

static void setEnabled(MainWindow &w, const QString &name, bool enabled)
{
    if (QWidget *target = widget(w, name))
        enable(target, enabled);
}

// Whether the panel shows `control` as laid out now; a page of a tab that
// is not open counts as shown.
static bool shown(MainWindow &w, const QWidget *control)
{
    for (const QWidget *at = control; at && at != w.ui->groupBox; at = at->parentWidget())
        if (at->isHidden() && !qobject_cast<const QStackedWidget *>(at->parentWidget()))
            return false;
    return true;
}

// Sets every check box and choice the panel shows from the key its edit
// record writes for the map's type, and enables the controls the record
// says it enables: a box is checked when the key holds "1", a choice when
// the key holds its value; a missing key reads as 0, as the element draws
// it and the skin writes it (a value no choice offers, which the doors
// mend, would leave the choice checked before). So no box a type shows
// keeps what the previous element left, with or without a filler of the
// type's own; the steps after this and the fillers add the readings of
// their own.
static void showChoices(MainWindow &w, const QMap<QString, QString> &map)
{
    const QString type = map.value(QStringLiteral("type"));
    for (QAbstractButton *control : w.ui->groupBox->findChildren<QAbstractButton *>()) {
        const edit::Record *record = control->isCheckable() ? edit::recordOf(control->objectName()) : nullptr;
        if (!record || (record->read != edit::Read::Checked && record->read != edit::Read::Fixed)
            || !shown(w, control))
            continue;
        const edit::TypeRow *row = edit::rowFor(record->rows, type);
        if (!row || row->key.isEmpty())
            continue;
        const QString value = map.value(row->key, QStringLiteral("0"));
        const bool on = record->read == edit::Read::Checked ? value == QLatin1String("1") : value == record->fixed;
        if (record->read == edit::Read::Fixed && !on)
            continue;
        control->setChecked(on);
        for (const edit::Enable &e : record->enables)
            setEnabled(w, e.widget, e.state == edit::Enable::Follow ? on : e.state == edit::Enable::On);
    }
}

void showFaderTab(MainWindow &w, int ind)
{
    const BasicShapesItem *item = w.shapeitem(ind);
    if (!item || ind >= w.properties.size())
        return;
    // A jog shows its cap only with no logo: the Turnix logo and a picture
    // of the user's stand alone. The cap's outline width also turns the
    // ring's gradients, where the ring has any.
    const bool jog = item->shapetype == Shape::Jog;
    const bool cap = !jog || item->jogcap;
    const bool ringTurns = item->selfillgrad != 0 || item->overfillgrad != 0 || item->selbordergrad != 0
                           || item->overbordergrad != 0;
    for (const char *name : {"fd_fillcolor_button", "item_fd_fillcolor", "item_fd_fillcolorend", "fd_fill_gradience",
                             "fd_bordercolor_button", "item_fd_bordercolor", "item_fd_bordercolorrend",
                             "fd_border_gradience"})
        setEnabled(w, QLatin1String(name), cap);
    // An end colour counts with a gradient, as the gradient choice has it.
    const struct
    {
        const char *button;
        QComboBox *gradient;
    } ends[] = {{"fd_fillcolorend_button", w.ui->fd_fill_gradience},
                {"fd_bordercolorend_button", w.ui->fd_border_gradience}};
    for (const auto &end : ends)
        setEnabled(w, QLatin1String(end.button), cap && end.gradient->currentIndex() > 0);
    const bool width = cap || (jog && ringTurns);
    setEnabled(w, QStringLiteral("item_fd_faderborder_width"), width);
    setEnabled(w, QStringLiteral("label_ringborderwidth_5"), width);
}

void frame(MainWindow &w, const panel::Layout &layout, int ind)
{
    using namespace panelvalues;
    Ui::MainWindow *ui = w.ui;
    const QMap<QString, QString> &map = w.properties.at(ind);
    const int openTab = ui->tabWidget->currentIndex();

    // Extras: shown only by the types that use them.
    for (const QString &name : panel::extras())
        setVisible(w, name, layout.extrasShown.contains(name));

    // Facet boxes.
    ui->group_combo->show();
    ui->groupBox_3->show();
    ui->groupBox_type->show();
    for (const QString &name : panel::facetBoxes())
        setVisible(w, name, layout.shown.contains(name));
    ui->groupBox_7->show();
    ui->groupBox_8->setVisible(layout.selRowBox);

    // A deck-2 child follows its deck-1 element; only its colours are its own.
    const bool deck2 = map.value("deck") == "2";
    for (const QString &name : layout.deck2Locked)
        setEnabled(w, name, !deck2);
    for (const QString &name : layout.alwaysDisabled)
        setEnabled(w, name, false);
    for (const QString &name : layout.alwaysEnabled)
        setEnabled(w, name, true);

    // Title.
    enable(ui->groupBox, true);
    ui->groupBox->setTitle(layout.title);

    // Places. The boxes of the type shown last stand where they are, unless
    // a tab bar, whose size the boxes on and below its pages are fitted to,
    // changed its size since (its captions are the previous panel's until
    // the tabs are set up below).
    QVariantList bars;
    for (QWidget *control : named(w))
        if (auto *tabs = qobject_cast<QTabWidget *>(control))
            bars << QVariant(tabs->tabBar()->sizeHint());
    static const char *const placedBars = "lumaformPlacedBars";
    if (w.panelplaced != &layout || ui->groupBox->property(placedBars).toList() != bars) {
        for (const panel::Place &place : layout.places)
            if (QWidget *target = widget(w, place.widget))
                formfit::place(target, place.rect, w.panelscale);
        w.panelplaced = &layout;
        ui->groupBox->setProperty(placedBars, bars);
    }

    // Group; a group outside the combo's entries shows none of them.
    const int group = map.value("group").toInt();
    ui->group_combo->setCurrentIndex(group >= 0 && group < ui->group_combo->count() ? group : -1);

    // Deck.
    switch (deckChoice(map.value("deck"))) {
    case 1: ui->typedeck_radio->setChecked(true); break;
    case 0: ui->globaltype_radio->setChecked(true); break;
    default: ui->nodecktype_radio->setChecked(true); break;
    }

    // Lock; a deck-2 child's lock follows its deck-1 element.
    ui->actionLock->setChecked(map.value("locked") == "1");
    ui->actionLock->setEnabled(placement::parentOf(w.properties, ind) == 0);

    // Every field shows the key it writes for the type: the geometry fields
    // what was just stored.
    for (const QString &name : panel::boundFields(layout))
        showBound(w, name, map);
    for (const QString &name : layout.blank)
        setText(qobject_cast<QLineEdit *>(widget(w, name)), QString());
    if (layout.height == panel::Height::Empty)
        setText(ui->item_height, QString());
    enable(ui->item_xpos, true);
    enable(ui->item_ypos, true);
    enable(ui->item_width, true);
    switch (layout.height) {
    case panel::Height::Shown:
        enable(ui->item_height, true);
        enable(ui->label_height, true);
        break;
    case panel::Height::Empty:
    case panel::Height::Disabled:
        enable(ui->item_height, false);
        enable(ui->label_height, false);
        break;
    case panel::Height::FieldDisabled:
        enable(ui->item_height, false);
        enable(ui->label_height, true);
        break;
    case panel::Height::FieldKept:
        enable(ui->label_height, true);
        break;
    }

    // Border and radius row: the plain form, then the type's own.
    caption(ui->label_borderwidth, "Border :");
    caption(ui->label_radius, "Radius :");
    caption(ui->label_width, "Width :");
    caption(ui->label_height, "Height :");
    for (const QString &name : panel::borderRow()) {
        setVisible(w, name, !layout.rowHidden.contains(name));
        setEnabled(w, name, true);
    }

    // Size spin boxes, relabelled labels and every spin box the type fills.
    for (const QString &name : panel::sizeWidgets())
        setVisible(w, name, layout.sizeShown.contains(name));
    for (const panel::Caption &caption : layout.captions)
        if (auto *label = qobject_cast<QLabel *>(widget(w, caption.widget))) {
            panelfill::caption(label, caption.text);
            enable(label, true);
        }

    // Colour tabs: the open tab stays open, so a drag or a typed position keeps
    // the state the user is editing; a tab the type disables gives way to the
    // first one it enables.
    if (!layout.colourTabs.isEmpty()) {
        if (!layout.colourTabs.value(openTab)) {
            const int first = layout.colourTabs.indexOf(true);
            ui->tabWidget->setCurrentIndex(first < 0 ? 0 : first);
        }
        setTabs(ui->tabWidget, layout.colourTabs, layout.colourCaptions);
    }

    // Colour rows.
    enable(ui->item_textcolor_button, true);
    enable(ui->item_textcolor, true);
    for (const QString &name : panel::colourRows())
        setVisible(w, name, layout.colourRowsShown.contains(name));

    // State check boxes and their row boxes; without the boxes every row is editable.
    const struct
    {
        QWidget *check;
        QWidget *rows;
        const char *key;
    } states[] = {{ui->showup, ui->groupBox_7, "hasup"},
                  {ui->showsel, ui->groupBox_8, "hassel"},
                  {ui->showover, ui->groupBox_9, "hasover"},
                  {ui->showoversel, ui->groupBox_10, "hasoversel"}};
    for (const auto &state : states) {
        auto *check = static_cast<QAbstractButton *>(state.check);
        check->setVisible(layout.stateChecks);
        const bool on = !layout.stateChecks || map.value(state.key) == "1";
        if (layout.stateChecks) {
            enable(check, true);
            check->setChecked(on);
        }
        enable(state.rows, on);
    }
    ui->showlogo->hide();
    enable(ui->groupBox_12, true);

    // Every other check box and choice shown, before the steps below that
    // read some of them their own way.
    showChoices(w, map);

    // The type's own disabled parts, after the rows and fields above enabled theirs.
    for (const QString &name : layout.disabled)
        setEnabled(w, name, false);

    // Icon box.
    if (layout.shown.contains("groupbox_icon")) {
        const bool hasicon = map.value("hasicon") == "1";
        ui->iconhas_check->setChecked(hasicon);
        for (QWidget *part : {static_cast<QWidget *>(ui->icon_select_button),
                              static_cast<QWidget *>(ui->icon_name), static_cast<QWidget *>(ui->tabWidget_3),
                              static_cast<QWidget *>(ui->iconsize_spin),
                              static_cast<QWidget *>(ui->icon_spinlabel)})
            enable(part, hasicon);
        ui->icon_name->setText(map.value("iconname"));
    }

    // Text box.
    if (layout.shown.contains("groupBox_text")) {
        enable(ui->radio_text_center, true);
        enable(ui->radio_text_left, true);
        enable(ui->radio_text_right, true);
        const QString align = map.value("textalign");
        if (align == "0")
            ui->radio_text_center->setChecked(true);
        else if (align == "1")
            ui->radio_text_left->setChecked(true);
        else if (align == "2")
            ui->radio_text_right->setChecked(true);
        ui->item_textfont->setText(fontCaption(map));
    }

    // Action tabs.
    if (!layout.actionTabs.isEmpty()) {
        setTabs(ui->tabWidget_2, layout.actionTabs, layout.actionCaptions);
    }

    // Colours.
    if (layout.colours)
        w.showdeck1(ind);

    // Preview state. Opening another colour tab previews that tab, as the
    // tab handler would; then the type's own rule.
    if (layout.preview == panel::Preview::TabZero)
        ui->tabWidget->setCurrentIndex(0);
    if (BasicShapesItem *item = w.shapeitem(ind)) {
        const int tab = ui->tabWidget->currentIndex();
        const int before = item->previewstate;
        if (tab != openTab)
            item->previewstate = tab;
        switch (layout.preview) {
        case panel::Preview::OpenTab: item->previewstate = tab; break;
        case panel::Preview::OnlyTabOne: item->previewstate = tab == 1 ? 1 : 0; break;
        case panel::Preview::Zero: item->previewstate = 0; break;
        case panel::Preview::TabZero:
        case panel::Preview::Untouched: break;
        }
        // The item repaints only when it shows another state.
        if (item->previewstate != before)
            item->updatelook();
    }
}

} // namespace panelfill

static bool fill(MainWindow &w, Type type, int ind);
using panelfill::enable;

namespace {

// Whether a report of `rect` (x, y, width, height) changes what the map
// holds. A move or a resize compares the texts that storing it writes, as
// every move stores the place the item took; any other report (a selection,
// a press, a release) compares the places themselves, so a map that gives
// the item its place in other words ("100.4" for pixel 101) keeps them.
bool changes(const QMap<QString, QString> &map, const std::array<float, 4> &rect, bool moving)
{
    // In the map's order, so that one walk finds them all.
    static const QString keys[] = {QStringLiteral("height"), QStringLiteral("posx"), QStringLiteral("posy"),
                                   QStringLiteral("width")};
    static const std::size_t reported[] = {3, 0, 1, 2};
    const QString *values[4] = {nullptr, nullptr, nullptr, nullptr};
    mapvalues::findAll(map, keys, values);
    for (std::size_t k = 0; k < 4; ++k) {
        const float v = rect[reported[k]];
        if (moving) {
            if (!values[k] || *values[k] != placement::geometryText(v))
                return true;
        } else if (placement::pixel(v) != placement::pixel(mapvalues::real(values[k] ? *values[k] : QString()))) {
            return true;
        }
    }
    return false;
}

} // namespace

void MainWindow::showtext(QString itemid, float bx, float by, float bw, float bh)
{
    const int r = itemid.toInt();
    BasicShapesItem *item = shapeitem(r);
    if (!item || r >= properties.size())
        return;

    // Count before anything moves, from the bookkeeping's running counts:
    // a rubber band over n elements reports n times.
    const int n = storeindex().selectedDeck1();    // not deck-2 children
    const int c = storeindex().selectedChildren();

    // The report is the one place where items learn the grid settings.
    item->setgridvisible(gridshow);
    item->setsnap(gridsnap);
    item->setgridsize(ui->gridsizebox->text().toInt());

    // Selection count; deck-2 children are not counted. Held reports show
    // only the last count, at the end.
    if (heldlog.held())
        heldlog.counted(n);
    else
        ui->statusBar->showMessage(selectionMessage(n), 0);

    // A report that changes nothing of the element's rectangle (a click, a
    // band, a tree row, a group selected) stores nothing and places nothing:
    // a selection leaves the project as it was. Asked only where it matters:
    // a drag or a new size reports every twin it places.
    std::optional<bool> differs;
    auto changed = [&] {
        if (!differs)
            differs = changes(properties.at(r), {bx, by, bw, bh}, item->reportsmove());
        return *differs;
    };
    if (r > 0 && n + c == 1) {
        // One element selected: its panel, then its dependents follow.
        const registry::Record *row = registry::find(properties.at(r).value("type"));
        if (row && row->hasLayout && item->isSelected()) {
            heldlog.panelfilled();
            if (changed())
                updatedata(r, bx, by, bw, bh);
            if (row->filler) {
                (this->*row->filler)(r, bx, by, bw, bh);
            } else {
                const panelfill::Quiet quiet(*this);
                fill(*this, row->type, r);
            }
            if (row->membersFollow && changed()) {
                placecomplexitems(r, bx, by, bw, bh);
            }
        }
        if (placement::parentOf(properties, r) == 0 && changed())
            placetwinsof(r);
    } else {
        // None or several selected: no panel. With several, a drag still
        // stores the reporter's geometry and moves the twins it concerns.
        initgui();
        if (n + c > 1 && r > 0) {
            const QString deck = properties.at(r).value("deck");
            if (deck.toInt() == 1) {
                if (changed()) {
                    updatedata(r, bx, by, bw, bh);
                    placetwinsof(r);
                }
            } else if (deck == "0" || deck == "-1") {
                if (changed()) {
                    updatedata(r, bx, by, bw, bh);
                    placetwinsof(r);
                }
            } else if (const registry::Record *row = deck != "2" && item->isSelected()
                                                         ? registry::find(properties.at(r).value("type"))
                                                         : nullptr;
                       row && row->membersFollow && changed()) {
                // A group frame dragged along with others: it stores its
                // place as when dragged alone, and its members follow it.
                updatedata(r, bx, by, bw, bh);
                placecomplexitems(r, bx, by, bw, bh);
                placetwinsof(r);
            }
        }
    }

    // Tree row follows the item; held reports leave it for the end.
    if (!heldlog.held())
        itemissel(itemid, true);
    else if (r > 0)
        heldlog.reported(r, item->isSelected());
}

void MainWindow::holdreports()
{
    heldlog.hold();
}

void MainWindow::releasereports()
{
    if (!heldlog.release())
        return;
    // The end is done with the reports still held, so that the children it
    // moves report as the others did; the count shown stays the one the
    // hold's own last report took.
    heldlog.hold();
    heldlog.stopcounting();
    placeheldchildren();
    heldlog.release();
    selectheldrows();
    if (const std::optional<int> n = heldlog.count())
        ui->statusBar->showMessage(selectionMessage(*n), 0);
    if (heldlog.panelleftreset())
        blankpanel();
    heldlog.clear();
}

// Fills the panel from the record of `type`; false when there is no such
// element. The caller adds its type's special steps while the panel is
// still quiet. The panel shows the map: a report stores a changed rectangle
// before its filler runs (showtext), so the fillers leave the rectangle
// they are given aside.
static bool fill(MainWindow &w, Type type, int ind)
{
    const registry::Record &record = registry::record(type);
    if (!record.hasLayout || ind < 0 || ind >= w.properties.size())
        return false;
    panelfill::frame(w, record.layout, ind);
    return true;
}

// The type of an element that one filler serves in two forms.
static Type variant(const MainWindow &w, int ind, Type plain, Type other)
{
    return ind >= 0 && ind < w.properties.size()
                   && w.properties.at(ind).value("type") == registry::record(other).name
               ? other
               : plain;
}

namespace {

void showOrientation(Ui::MainWindow *ui, const QMap<QString, QString> &map)
{
    // "Horizontal" as the element reads its orientation (1 exactly for "1"),
    // a missing one too; the scratch waveform counts the other way round.
    const int value = int(keys::number(map, QStringLiteral("orientation")));
    ui->orientation->setChecked(QString::number(value) == panel::horizontal(map.value(QStringLiteral("type"))));
}

} // namespace

void MainWindow::initbutton(int ind, float, float, float, float)
{
    const panelfill::Quiet quiet(*this);
    fill(*this, variant(*this, ind, Type::Button, Type::RoundButton), ind);
}

void MainWindow::initknob(int ind, float, float, float, float)
{
    const panelfill::Quiet quiet(*this);
    if (!fill(*this, Type::Knob, ind))
        return;
    ui->frommiddle_check_2->setChecked(properties.at(ind).value("frommiddle").toInt() == 1);
}

void MainWindow::initfader(int ind, float, float, float, float)
{
    const panelfill::Quiet quiet(*this);
    if (!fill(*this, Type::Fader, ind))
        return;
    const QMap<QString, QString> &map = properties.at(ind);
    ui->frommiddle_check->setChecked(map.value("frommiddle").toInt() > 0);
    ui->inverted_check->setChecked(map.value("inverted").toInt() > 0);
    showOrientation(ui, map);
}

void MainWindow::initmeter(int ind, float, float, float, float)
{
    const panelfill::Quiet quiet(*this);
    if (!fill(*this, Type::Meter, ind))
        return;
    showOrientation(ui, properties.at(ind));
}

void MainWindow::initroundmeter(int ind, float, float, float, float)
{
    const panelfill::Quiet quiet(*this);
    fill(*this, Type::RoundMeter, ind);
}

void MainWindow::initshape(int ind, float, float, float, float)
{
    const panelfill::Quiet quiet(*this);
    fill(*this, variant(*this, ind, Type::Square, Type::Circle), ind);
}

void MainWindow::initcomplex(int ind, float, float, float, float)
{
    const panelfill::Quiet quiet(*this);
    fill(*this, Type::Complex, ind);
}

void MainWindow::inittextzone(int ind, float, float, float, float)
{
    const panelfill::Quiet quiet(*this);
    fill(*this, Type::Text, ind);
}

void MainWindow::inittextgroup(int ind, float, float, float, float)
{
    const panelfill::Quiet quiet(*this);
    if (!fill(*this, Type::TextGroup, ind))
        return;
    ui->textgroup_fontname->setText(panelvalues::fontCaption(properties.at(ind)));
}

void MainWindow::initjog(int ind, float, float, float, float)
{
    const panelfill::Quiet quiet(*this);
    if (!fill(*this, Type::Jog, ind))
        return;
    const QMap<QString, QString> &map = properties.at(ind);

    // Logo: fill colour, the built-in logo, or a picture of the user's; the
    // shared filling checks the choices.
    const QString logo = map.value("customlogo");
    const bool customLogo = logo == "2";
    enable(ui->logoload_button, customLogo);
    enable(ui->logoName_label, customLogo);
    ui->logoName_label->setText(customLogo ? map.value("logoname") : QString());

    // Face: fill colour, album art, or a picture of the user's.
    const QString face = map.value("customjoglogo", "0");
    const bool customFace = face == "2";
    enable(ui->jogfill_image_load, customFace);
    enable(ui->jogfill_image_label, customFace);
    ui->jogfill_image_label->setText(customFace ? map.value("joglogoname") : QString("Image ..."));
    enable(ui->jogrotate_check, face != "0");
    ui->jogrotate_check->setChecked(map.value("rotatelogo") == "1");
}

// The equalizers' choices and the cue marker's boxes are the shared filling's.
void MainWindow::initeq(int ind, float, float, float, float)
{
    const panelfill::Quiet quiet(*this);
    fill(*this, Type::Eq, ind);
}

void MainWindow::initeqround(int ind, float, float, float, float)
{
    const panelfill::Quiet quiet(*this);
    fill(*this, Type::EqRound, ind);
}

void MainWindow::initsongpos(int ind, float, float, float, float)
{
    const panelfill::Quiet quiet(*this);
    fill(*this, Type::Songpos, ind);
}

void MainWindow::initimage(int ind, float, float, float, float)
{
    const panelfill::Quiet quiet(*this);
    if (!fill(*this, Type::Image, ind))
        return;
    const QMap<QString, QString> &map = properties.at(ind);
    ui->ImageName_label->setText(map.value("texttext").split('/').last());
    if (map.value("aspect") == "1")
        ui->image_aspect_yes->setChecked(true);
    else
        ui->image_aspectno->setChecked(true);
}

void MainWindow::initcover(int ind, float, float, float, float)
{
    const panelfill::Quiet quiet(*this);
    fill(*this, Type::Cover, ind);
}

void MainWindow::initvideo(int ind, float, float, float, float)
{
    const panelfill::Quiet quiet(*this);
    if (!fill(*this, Type::Video, ind))
        return;
    // A fixed aspect ratio makes the height follow the width.
    const QString aspect = properties.at(ind).value("aspect", "0");
    if (aspect == "0")
        enable(ui->item_height, true);
    else if (aspect == "1" || aspect == "2")
        enable(ui->item_height, false);
}

void MainWindow::initlogo(int ind, float, float, float, float)
{
    const panelfill::Quiet quiet(*this);
    fill(*this, Type::Logo, ind);
}

void MainWindow::initbrowser(int ind, float, float, float, float)
{
    const panelfill::Quiet quiet(*this);
    fill(*this, Type::Browser, ind);
}

void MainWindow::initscratch(int ind, float, float, float, float)
{
    const panelfill::Quiet quiet(*this);
    if (!fill(*this, Type::Scratch, ind))
        return;
    showOrientation(ui, properties.at(ind));
}

void MainWindow::initcolorvisualrect(int ind, float, float, float, float)
{
    const panelfill::Quiet quiet(*this);
    fill(*this, Type::ColorRect, ind);
}

void MainWindow::initcolorvisualround(int ind, float, float, float, float)
{
    const panelfill::Quiet quiet(*this);
    fill(*this, Type::ColorRound, ind);
}

void MainWindow::initdropzone(int ind, float, float, float, float)
{
    const panelfill::Quiet quiet(*this);
    fill(*this, Type::Dropzone, ind);
}

void MainWindow::showdeck1(int ind)
{
    using namespace panelvalues;
    BasicShapesItem *item = shapeitem(ind);
    if (!item || ind >= properties.size())
        return;
    const QMap<QString, QString> &map = properties.at(ind);

    // Colours, gradients and alignment into the item's copies, read exactly
    // as the element's constructor reads them: showing an element never
    // changes how it looks, and a map changed behind the item's back (a
    // colour profile) shows as it will after Open.
    // The item repaints only when a copy changed.
    const ItemValues read = shownValues(map);
    bool changed = item->textalign != read.textalign;
    for (const QString &key : colourKeys()) {
        QColor &copy = item->*colourCopy(key);
        const QColor &value = read.*colourCopy(key);
        changed = changed || copy != value;
        copy = value;
    }
    for (const panel::GradientRow &row : panel::gradientRows()) {
        int &copy = item->*gradientCopy(row.key);
        changed = changed || copy != read.*gradientCopy(row.key);
        copy = read.*gradientCopy(row.key);
    }
    item->textalign = read.textalign;
    if (changed)
        item->updatelook();

    // Gradients from the item's copies. A code that its combo does not offer
    // draws as none, so it shows as "None" with its end colour off.
    const bool perState = panel::perStateGradients(map.value("type"));
    for (const panel::GradientRow &row : panel::gradientRows()) {
        const int code = item->*gradientCopy(perState ? row.key : row.sharedKey);
        auto *combo = qobject_cast<QComboBox *>(panelfill::widget(*this, row.combo));
        const int shown = combo && code >= 0 && code < combo->count() ? code : 0;
        if (combo)
            combo->setCurrentIndex(shown);
        if (QWidget *button = panelfill::widget(*this, row.endButton))
            enable(button, shown > 0);
    }

    // Swatches; a missing colour shows as none. A swatch that shows its
    // colour already is left alone.
    for (const panel::Swatch &swatch : panel::swatches()) {
        QWidget *field = panelfill::widget(*this, swatch.widget);
        if (!field)
            continue;
        const QBrush brush(paintedColour(colourOf(map.value(swatch.key))));
        const QPalette &now = field->palette();
        if (field->testAttribute(Qt::WA_SetPalette) && now.brush(QPalette::Active, QPalette::Base) == brush
            && now.brush(QPalette::Inactive, QPalette::Base) == brush
            && now.brush(QPalette::Disabled, QPalette::Base) == brush)
            continue;
        QPalette palette = QApplication::palette();
        palette.setBrush(QPalette::All, QPalette::Base, brush);
        field->setPalette(palette);
    }

    // Alignment radios. A checked exclusive radio cannot be cleared, so an
    // alignment outside 0..2 leaves the previous choice checked.
    ui->radio_text_left->setChecked(false);
    ui->radio_text_center->setChecked(false);
    ui->radio_text_right->setChecked(false);
    const int align = item->textalign;
    if (align == 1)
        ui->radio_text_left->setChecked(true);
    else if (align == 0)
        ui->radio_text_center->setChecked(true);
    else if (align == 2)
        ui->radio_text_right->setChecked(true);
    if (align == 1)
        ui->textgroup_alignleft_radio->setChecked(true);
    else if (align == 0)
        ui->textgroup_aligncenter_radio->setChecked(true);
    else if (align == 2)
        ui->textgroup_alignright_radio->setChecked(true);

    panelfill::showFaderTab(*this, ind);

    // Action fields and their editor buttons.
    for (QWidget *part : {static_cast<QWidget *>(ui->item_action), static_cast<QWidget *>(ui->item_action_right),
                          static_cast<QWidget *>(ui->item_action_double),
                          static_cast<QWidget *>(ui->item_action_visibility),
                          static_cast<QWidget *>(ui->open_editor_button),
                          static_cast<QWidget *>(ui->open_editor_button_2),
                          static_cast<QWidget *>(ui->open_editor_button_3),
                          static_cast<QWidget *>(ui->open_editor_button_4)})
        enable(part, true);
}
