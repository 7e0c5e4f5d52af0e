// Choices with steps of their own: the deck type, which shows or hides the
// deck-2 child; the aspect ratio of the types whose panel offers one; the
// gradient combos, which keep the state combos of a one-gradient type in step.
#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "canvas/pictures.h"
#include "elements/registry.h"
#include "model/placement.h"
#include "properties/display.h"
#include "properties/editrecords.h"
#include "properties/panellayouts.h"
#include "properties/panelvalues.h"
#include "ui_mainwindow.h"

#include <QComboBox>
#include <QTreeWidgetItem>
#include <cmath>

namespace {

const edit::Rule guarded{edit::Guard::Selection, true};

// Deck type --------------------------------------------------------------

struct DeckChoice
{
    const char *deck;
    const char *label;
    bool childShown;   // also: the numbered group may be used
};

void choosedeck(MainWindow &w, const DeckChoice &choice)
{
    const QList<int> target = edit::targets(w, guarded);
    if (target.isEmpty())
        return;
    const int i = target.first();
    // A deck-2 child belongs to its pair: its deck follows its deck-1 element.
    if (placement::parentOf(w.properties, i) > 0)
        return;
    w.properties[i].insert("deck", choice.deck);
    w.ui->group_combo->setEnabled(choice.childShown);
    if (QTreeWidgetItem *row = w.finditem(QString::number(i)))
        row->setText(3, choice.label);

    if (target.size() < 2)
        return;
    // The child is never created or removed here, only shown or hidden.
    const int child = target.at(1);
    QTreeWidgetItem *childRow = w.finditem(QString::number(child));
    w.properties[child].insert("delete", choice.childShown ? "0" : "1");
    if (childRow) {
        childRow->setText(3, choice.childShown ? "Deck 2" : "");
        childRow->setHidden(!choice.childShown);
    }
    w.items.at(child)->setVisible(choice.childShown);
    if (choice.childShown)
        w.placetwinsof(i);
}

// Aspect ratio -------------------------------------------------------------

// Fixes the height at `ratio` times `width` for the element and its child.
void keepratio(MainWindow &w, const QList<int> &target, const QString &aspect, double width, float ratio, int mode)
{
    const double h = width * double(ratio);
    const QString text = panelvalues::roundedUp(h);
    w.ui->item_height->setEnabled(false);
    for (int t : target) {
        BasicShapesItem *item = w.items.at(t);
        w.properties[t].insert("aspect", aspect);
        edit::resize(item, item->rect.width(), placement::pixel(h));
        item->setratio(ratio);
        item->setratiomode(mode);
        item->updatehandles();
        w.properties[t].insert("height", text);
    }
    w.ui->item_height->setText(text);
}

void freeratio(MainWindow &w, const QList<int> &target)
{
    w.ui->item_height->setEnabled(true);
    for (int t : target) {
        w.properties[t].insert("aspect", "0");
        w.items.at(t)->setratiomode(0);
    }
}

// The elements choice `control` edits, when its record writes a key for
// the edited element's type; empty otherwise.
QList<int> targetsOf(MainWindow &w, const QString &control)
{
    const edit::Record *record = edit::recordOf(control);
    const QList<int> target = record ? edit::targets(w, record->rule) : QList<int>();
    if (target.isEmpty())
        return {};
    const edit::TypeRow *row = edit::rowFor(record->rows, w.properties.at(target.first()).value("type"));
    return row && !row->key.isEmpty() ? target : QList<int>();
}

void videoaspect(MainWindow &w, const QString &control, int choice)
{
    const QList<int> target = targetsOf(w, control);
    if (target.isEmpty())
        return;
    if (choice == 0)
        freeratio(w, target);
    else {
        const double width = panelvalues::fieldNumber(w.ui->item_width->text());
        keepratio(w, target, QString::number(choice), width, choice == 1 ? 0.5625f : 0.75f, choice);
    }
    w.scene->update();
}

// Gradients ----------------------------------------------------------------

enum class GradientRule { PerState, Joint, Shared };

// The keys that take one choice together with the row's own, by the type's
// record; empty when the row's key stands alone.
QStringList jointKeys(const panel::GradientRow &row, const QString &type)
{
    const registry::Record *r = registry::find(type);
    return r && r->jointGradients.contains(row.key) ? r->jointGradients : QStringList();
}

GradientRule gradientRule(const panel::GradientRow &row, const QString &type)
{
    if (row.key == row.sharedKey)   // the fader pair, and the state-0 combos
        return row.key.startsWith("fader") || panel::perStateGradients(type) ? GradientRule::PerState
                                                                              : GradientRule::Shared;
    if (!jointKeys(row, type).isEmpty())
        return GradientRule::Joint;
    return panel::perStateGradients(type) ? GradientRule::PerState : GradientRule::Shared;
}

void setEnabled(MainWindow &w, const QString &name, bool on)
{
    if (QWidget *c = edit::control(w, name))
        c->setEnabled(on);
}

void choosegradient(MainWindow &w, const QString &combo, int index)
{
    const QList<int> target = edit::targets(w, guarded);
    if (target.isEmpty())
        return;
    const QVector<panel::GradientRow> &rows = panel::gradientRows();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const panel::GradientRow &r) { return r.combo == combo; });
    if (row == rows.end())
        return;
    const QString type = w.properties.at(target.first()).value("type");
    const edit::Value value{QString::number(index), double(index), index != 0};
    const bool on = index != 0;

    switch (gradientRule(*row, type)) {
    case GradientRule::PerState:
        edit::store(w, target, row->key, edit::Copy(panelvalues::gradientCopy(row->key)), value);
        setEnabled(w, row->endButton, on);
        break;
    case GradientRule::Joint: {
        // One gradient for several parts (a fader's inner track, unlit and lit).
        const QStringList joint = jointKeys(*row, type);
        for (const QString &key : joint)
            edit::store(w, target, key, edit::Copy(panelvalues::gradientCopy(key)), value);
        for (const panel::GradientRow &r : rows)
            if (joint.contains(r.key))
                setEnabled(w, r.endButton, on);
        break;
    }
    case GradientRule::Shared: {
        const QString shared = row->sharedKey;
        edit::store(w, {target.first()}, shared, edit::Copy(panelvalues::gradientCopy(shared)), value);
        // Each sibling that moves runs its own handler, which writes the same.
        for (const panel::GradientRow &sibling : rows)
            if (sibling.sharedKey == shared && sibling.combo != combo)
                if (auto *box = qobject_cast<QComboBox *>(edit::control(w, sibling.combo)))
                    box->setCurrentIndex(index);
        for (const panel::GradientRow &sibling : rows)
            if (sibling.sharedKey == shared)
                setEnabled(w, sibling.endButton, on);
        if (target.size() > 1)
            edit::store(w, {target.at(1)}, shared, edit::Copy(panelvalues::gradientCopy(shared)), value);
        break;
    }
    }
    // A jog's ring gradient makes its logo's outline width count.
    panelfill::showFaderTab(w, target.first());
}

} // namespace

void MainWindow::on_typedeck_radio_clicked() { choosedeck(*this, {"1", "Deck 1", true}); }
void MainWindow::on_globaltype_radio_clicked() { choosedeck(*this, {"0", "Master", false}); }
void MainWindow::on_nodecktype_radio_clicked() { choosedeck(*this, {"-1", "Default", false}); }

void MainWindow::on_aspect169_radio_clicked() { videoaspect(*this, "aspect169_radio", 1); }
void MainWindow::on_aspect43_radio_clicked() { videoaspect(*this, "aspect43_radio", 2); }
void MainWindow::on_aspectother_radio_clicked() { videoaspect(*this, "aspectother_radio", 0); }

void MainWindow::on_image_aspect_yes_clicked()
{
    const QList<int> target = targetsOf(*this, "image_aspect_yes");
    if (target.isEmpty())
        return;
    // A picture that can't be read gives no ratio: the height stays free.
    const QImage picture = pictures::shared(properties.at(target.first()).value("texttext"));
    if (picture.isNull() || picture.width() <= 0) {
        freeratio(*this, target);
        return;
    }
    const float ratio = float(picture.height()) / float(picture.width());
    keepratio(*this, target, "1", items.at(target.first())->rect.width(), ratio, 1);
}

void MainWindow::on_image_aspectno_clicked()
{
    const QList<int> target = targetsOf(*this, "image_aspectno");
    if (!target.isEmpty())
        freeratio(*this, target);
}

void MainWindow::on_fill_gradience_currentIndexChanged(int index) { choosegradient(*this, "fill_gradience", index); }
void MainWindow::on_selfill_gradience_currentIndexChanged(int index) { choosegradient(*this, "selfill_gradience", index); }
void MainWindow::on_overfill_gradience_currentIndexChanged(int index) { choosegradient(*this, "overfill_gradience", index); }
void MainWindow::on_overselfill_gradience_currentIndexChanged(int index) { choosegradient(*this, "overselfill_gradience", index); }
void MainWindow::on_border_gradience_currentIndexChanged(int index) { choosegradient(*this, "border_gradience", index); }
void MainWindow::on_selborder_gradience_currentIndexChanged(int index) { choosegradient(*this, "selborder_gradience", index); }
void MainWindow::on_overborder_gradience_currentIndexChanged(int index) { choosegradient(*this, "overborder_gradience", index); }
void MainWindow::on_overselborder_gradience_currentIndexChanged(int index) { choosegradient(*this, "overselborder_gradience", index); }
void MainWindow::on_fd_fill_gradience_currentIndexChanged(int index) { choosegradient(*this, "fd_fill_gradience", index); }
void MainWindow::on_fd_border_gradience_currentIndexChanged(int index) { choosegradient(*this, "fd_border_gradience", index); }
