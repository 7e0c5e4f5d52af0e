// Property panel display: answering a canvas item's report, the selection
// count in the status bar, the panel filler frame and the colour section.
#include "properties/display.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "properties/panelvalues.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QStatusBar>

namespace {

using Filler = void (MainWindow::*)(int, float, float, float, float);

struct DispatchRow
{
    Filler filler = nullptr;
    bool membersFollow = false;   // a group element places its members after its fill
};

// The filler of each element type. The group element has no panel of its own
// yet; its members still follow it.
const QHash<QString, DispatchRow> &dispatch()
{
    static const QHash<QString, DispatchRow> rows = {
        {"button", {&MainWindow::initbutton, false}},
        {"roundbutton", {&MainWindow::initbutton, false}},
        {"complex", {nullptr, true}},
    };
    return rows;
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

Quiet::Quiet(MainWindow &window)
{
    const QList<QWidget *> controls = window.ui->groupBox->findChildren<QWidget *>();
    blockers.reserve(controls.size() + 2);
    blockers.emplace_back(window.ui->groupBox);
    blockers.emplace_back(window.ui->actionLock);
    // Qt's own inner widgets ("qt_tabwidget_tabbar", "qt_spinbox_lineedit", ...)
    // stay live: the tab widgets switch pages through their tab bar's signal.
    for (QWidget *control : controls) {
        const QString name = control->objectName();
        if (!name.isEmpty() && !name.startsWith("qt_"))
            blockers.emplace_back(control);
    }
}

QWidget *widget(MainWindow &window, const QString &name)
{
    if (window.ui->groupBox->objectName() == name)
        return window.ui->groupBox;
    return window.ui->groupBox->findChild<QWidget *>(name);
}

static void setVisible(MainWindow &w, const QString &name, bool visible)
{
    if (QWidget *target = widget(w, name))
        target->setVisible(visible);
}

static void setEnabled(MainWindow &w, const QString &name, bool enabled)
{
    if (QWidget *target = widget(w, name))
        target->setEnabled(enabled);
}

void frame(MainWindow &w, const panel::Layout &layout, int ind, float bx, float by, float bw, float bh)
{
    using namespace panelvalues;
    Ui::MainWindow *ui = w.ui;
    QMap<QString, QString> &map = w.properties[ind];

    // Extras: the types that use one show it again.
    for (const QString &name : panel::extras())
        setVisible(w, name, false);

    // Geometry write-back.
    map.insert("posx", roundedUp(bx));
    map.insert("posy", roundedUp(by));
    map.insert("width", roundedUp(bw));
    map.insert("height", roundedUp(bh));

    // Facet boxes.
    ui->group_combo->show();
    ui->groupBox_3->show();
    ui->groupBox_type->show();
    for (const QString &name : panel::facetBoxes())
        setVisible(w, name, layout.shown.contains(name));
    ui->groupBox_8->setVisible(layout.selRowBox);

    // A deck-2 child follows its deck-1 element; only its colours are its own.
    const bool deck2 = map.value("deck") == "2";
    for (const QString &name : layout.deck2Locked)
        setEnabled(w, name, !deck2);

    // Title.
    ui->groupBox->setEnabled(true);
    ui->groupBox->setTitle(layout.title);

    // Places.
    for (const panel::Place &place : layout.places)
        if (QWidget *target = widget(w, place.widget))
            target->setGeometry(place.rect);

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
    ui->actionLock->setEnabled(map.value("parent").toInt() < 1);

    // Geometry fields show what was just stored.
    ui->item_xpos->setText(map.value("posx"));
    ui->item_ypos->setText(map.value("posy"));
    ui->item_width->setText(map.value("width"));
    ui->item_height->setText(map.value("height"));
    for (QWidget *field : {static_cast<QWidget *>(ui->item_xpos), static_cast<QWidget *>(ui->item_ypos),
                           static_cast<QWidget *>(ui->item_width), static_cast<QWidget *>(ui->item_height),
                           static_cast<QWidget *>(ui->label_height)})
        field->setEnabled(true);

    // Border and radius row, in its plain form; types relabel or hide it after.
    ui->label_borderwidth->setText("Border :");
    ui->item_border_width->setText(map.value("borderwd"));
    ui->label_radius->setText("Radius :");
    ui->item_border_radius->setText(map.value("radius"));
    ui->label_width->setText("Width :");
    ui->label_height->setText("Height :");
    for (QWidget *part : {static_cast<QWidget *>(ui->label_borderwidth),
                          static_cast<QWidget *>(ui->item_border_width),
                          static_cast<QWidget *>(ui->label_radius),
                          static_cast<QWidget *>(ui->item_border_radius)}) {
        part->show();
        part->setEnabled(true);
    }

    // Size spin boxes.
    for (const QString &name : panel::sizeWidgets())
        if (!layout.keepVisibility.contains(name))
            setVisible(w, name, false);

    // Colour tabs: the open tab stays open, so a drag or a typed position keeps
    // the state the user is editing; disabling it moves to an enabled one.
    for (int i = 0; i < ui->tabWidget->count(); ++i) {
        ui->tabWidget->setTabEnabled(i, layout.colourTabs.value(i));
        ui->tabWidget->setTabText(i, layout.colourCaptions.value(i));
    }

    // Colour rows.
    for (const QString &name : panel::colourRows())
        if (!layout.keepVisibility.contains(name))
            setVisible(w, name, layout.colourRowsShown.contains(name));

    // State check boxes and their row boxes.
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
        if (layout.stateChecks) {
            const bool on = map.value(state.key) == "1";
            check->setEnabled(true);
            check->setChecked(on);
            state.rows->setEnabled(on);
        } else if (layout.enabledRowBoxes.contains(state.rows->objectName())) {
            state.rows->setEnabled(true);
        }
    }

    // Icon box.
    if (layout.shown.contains("groupbox_icon")) {
        const bool hasicon = map.value("hasicon") == "1";
        ui->iconhas_check->setChecked(hasicon);
        for (QWidget *part : {static_cast<QWidget *>(ui->icon_select_button),
                              static_cast<QWidget *>(ui->icon_name), static_cast<QWidget *>(ui->tabWidget_3),
                              static_cast<QWidget *>(ui->iconsize_spin),
                              static_cast<QWidget *>(ui->icon_spinlabel)})
            part->setEnabled(hasicon);
        ui->icon_name->setText(map.value("iconname"));
        ui->iconsize_spin->setValue(map.value("iconsize").toInt());
    }

    // Text box.
    if (layout.shown.contains("groupBox_text")) {
        ui->radio_text_center->setEnabled(true);
        ui->radio_text_left->setEnabled(true);
        ui->radio_text_right->setEnabled(true);
        const QString align = map.value("textalign");
        if (align == "0")
            ui->radio_text_center->setChecked(true);
        else if (align == "1")
            ui->radio_text_left->setChecked(true);
        else if (align == "2")
            ui->radio_text_right->setChecked(true);
        ui->item_text_action->setText(map.value("textaction"));
        ui->item_text->setText(map.value("texttext"));
        ui->item_textfont->setText(fontCaption(map));
    }

    // Action tabs.
    if (!layout.actionTabs.isEmpty()) {
        for (int i = 0; i < ui->tabWidget_2->count(); ++i) {
            ui->tabWidget_2->setTabEnabled(i, layout.actionTabs.value(i));
            ui->tabWidget_2->setTabText(i, layout.actionCaptions.value(i));
        }
        if (layout.fillActions) {
            ui->item_action->setText(map.value("click"));
            ui->item_action_right->setText(map.value("rightclick"));
            ui->item_action_double->setText(map.value("doubleclick"));
            ui->item_action_visibility->setText(map.value("visibility"));
        }
    }

    // Colours.
    if (layout.colours)
        w.showdeck1(ind);

    // Preview state.
    if (BasicShapesItem *item = w.shapeitem(ind)) {
        const int tab = ui->tabWidget->currentIndex();
        switch (layout.preview) {
        case panel::Preview::OpenTab: item->previewstate = tab; break;
        case panel::Preview::OnlyTabOne: item->previewstate = tab == 1 ? 1 : 0; break;
        case panel::Preview::Zero: item->previewstate = 0; break;
        case panel::Preview::Untouched: break;
        }
        item->update();
    }
}

} // namespace panelfill

void MainWindow::showtext(QString itemid, float bx, float by, float bw, float bh)
{
    const int r = itemid.toInt();
    BasicShapesItem *item = shapeitem(r);
    if (!item || r >= properties.size())
        return;

    // Count before anything moves.
    const int n = get_selected_list().size();      // not deck-2 children
    const int c = get_selected_children_list().size();

    // The report is the one place where items learn the grid settings.
    item->setgridvisible(gridshow);
    item->setsnap(gridsnap);
    item->setgridsize(ui->gridsizebox->text().toInt());

    // Selection count; deck-2 children are not counted.
    ui->statusBar->showMessage(selectionMessage(n), 0);

    if (r > 0 && n + c == 1) {
        // One element selected: its panel, then its dependents follow.
        const QString type = properties.at(r).value("type");
        const auto row = dispatch().constFind(type);
        if (row != dispatch().constEnd() && item->isSelected()) {
            if (row->filler)
                (this->*row->filler)(r, bx, by, bw, bh);
            if (row->membersFollow) {
                // Placing a member reports it, so the list is read afresh at each step.
                for (int i = 0; i < complexlist.size(); ++i) {
                    const QList<float> entry = complexlist.at(i);
                    if (entry.size() >= 6 && int(entry.at(5)) == r)
                        updatecomplexitem(entry, bx, by, bw, bh);
                }
            }
        }
        if (properties.at(r).value("deck").toInt() == 1) {
            const int child = get_child(r);
            if (child > 0) {
                const int group = properties.at(r).value("group").toInt();
                if (group != 0)
                    updategroup(group);
                else
                    updatechild(child, r, bx, by, bw, bh);
            }
        }
    } else {
        // None or several selected: no panel. With several, a drag still
        // stores the reporter's geometry and moves its deck-2 child.
        initgui();
        if (n + c > 1 && r > 0) {
            const QString deck = properties.at(r).value("deck");
            if (deck.toInt() == 1) {
                updatedata(r, bx, by, bw, bh);
                const int child = get_child(r);
                updategroup(properties.at(r).value("group").toInt());
                if (child > 0)
                    updatechild(child, r, bx, by, bw, bh);
            } else if (deck == "0" || deck == "-1") {
                updatedata(r, bx, by, bw, bh);
            }
        }
    }

    // Tree row follows the item.
    itemissel(itemid, true);
}

void MainWindow::initbutton(int ind, float bx, float by, float bw, float bh)
{
    const panelfill::Quiet quiet(*this);
    panelfill::frame(*this, panel::buttonLayout(), ind, bx, by, bw, bh);

    // A round button is as high as it is wide and has no corner radius.
    const bool round = properties.at(ind).value("type") == "roundbutton";
    if (round) {
        ui->item_height->setText(QString());
        ui->item_border_radius->setText(QString());
    }
    ui->item_height->setEnabled(!round);
    ui->label_height->setEnabled(!round);
    ui->item_border_radius->setEnabled(!round);
    ui->label_radius->setEnabled(!round);
}

void MainWindow::showdeck1(int ind)
{
    using namespace panelvalues;
    BasicShapesItem *item = shapeitem(ind);
    if (!item || ind >= properties.size())
        return;
    const QMap<QString, QString> &map = properties.at(ind);

    // Colours and alignment into the item's copies.
    const QStringList &keys = colourKeys();
    for (int i = 0; i < 24; ++i)
        item->*colourCopy(keys.at(i)) = colourOf(map.value(keys.at(i)));
    item->textalign = map.value("textalign").toInt();
    for (int i = 24; i < keys.size(); ++i)
        item->*colourCopy(keys.at(i)) = colourOf(map.value(keys.at(i)));

    // Gradients: combos from the item's copies, end buttons from the map.
    const bool perState = panel::perStateGradients(map.value("type"));
    for (const panel::GradientRow &row : panel::gradientRows()) {
        const QString key = perState ? row.key : row.sharedKey;
        if (auto *combo = qobject_cast<QComboBox *>(panelfill::widget(*this, row.combo)))
            combo->setCurrentIndex(item->*gradientCopy(key));
    }
    for (const panel::GradientRow &row : panel::gradientRows()) {
        const QString key = perState ? row.key : row.sharedKey;
        if (QWidget *button = panelfill::widget(*this, row.endButton))
            button->setEnabled(map.value(key).toInt() > 0);
    }

    // Swatches.
    for (const panel::Swatch &swatch : panel::swatches()) {
        QPalette palette = QApplication::palette();
        palette.setBrush(QPalette::All, QPalette::Base, QBrush(colourOf(map.value(swatch.key))));
        if (QWidget *field = panelfill::widget(*this, swatch.widget))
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

    // Action fields and their editor buttons.
    for (QWidget *part : {static_cast<QWidget *>(ui->item_action), static_cast<QWidget *>(ui->item_action_right),
                          static_cast<QWidget *>(ui->item_action_double),
                          static_cast<QWidget *>(ui->item_action_visibility),
                          static_cast<QWidget *>(ui->open_editor_button),
                          static_cast<QWidget *>(ui->open_editor_button_2),
                          static_cast<QWidget *>(ui->open_editor_button_3),
                          static_cast<QWidget *>(ui->open_editor_button_4)})
        part->setEnabled(true);
}
