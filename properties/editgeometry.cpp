// Geometry and orientation edits: the four geometry fields and the
// "Horizontal" check box move or resize the selected element and make its
// deck-2 child and, for a group element, its members follow.
#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "elements/keys.h"
#include "elements/registry.h"
#include "model/grouping.h"
#include "model/mapvalues.h"
#include "model/placement.h"
#include "properties/editrecords.h"
#include "properties/panelchoices.h"
#include "properties/panellayouts.h"
#include "ui_mainwindow.h"

#include <QLineEdit>
#include <QSpinBox>

using mapvalues::real;

namespace {

// Types whose height follows their width: their width edit sets both sides
// and their height edit does nothing.
bool heightFollowsWidth(const QString &type)
{
    const registry::Record *r = registry::find(type);
    return r && r->heightFollowsWidth;
}

// Types whose members are placed after the element (the group element).
bool membersFollow(const QString &type)
{
    const registry::Record *r = registry::find(type);
    return r && r->membersFollow;
}

// The spin box of the type's panel that shows and writes `key`; nullptr
// when the panel has none.
QSpinBox *spinBoxOf(MainWindow &w, const registry::Record &record, const QString &key)
{
    for (const QString &name : panel::boundFields(record.layout)) {
        const edit::Record *r = edit::recordOf(name);
        const edit::TypeRow *row = r ? edit::rowFor(r->rows, record.name) : nullptr;
        if (row && row->key == key)
            return qobject_cast<QSpinBox *>(edit::control(w, name));
    }
    return nullptr;
}

edit::Rule ruleOf(const QString &widget)
{
    const edit::Record *record = edit::recordOf(widget);
    return record ? record->rule : edit::Rule{edit::Guard::Selection, false};
}

// Shows what element i holds under `key` in `field`, as the panel fills it:
// a place or size in plain digits ("1e+06" shows 1000000).
void showField(MainWindow &w, QLineEdit *field, int i, const QString &key)
{
    const QMap<QString, QString> &map = w.properties.at(i);
    field->setText(edit::fieldText(typednumbers::rule(map.value("type"), key), map.value(key)));
}

} // namespace


// Typed geometry is taken up to whole pixels (typednumbers), and the map, the
// field, the canvas and the deck-2 child all hold those same pixels at once.
// A move stores where the item stands, which the grid or the canvas edge may
// have changed.
static void place(MainWindow &w, QLineEdit *field, const QString &widget, bool horizontal)
{
    const QList<int> target = edit::targets(w, ruleOf(widget));
    if (target.isEmpty())
        return;
    const int i = target.first();
    const QString key = horizontal ? "posx" : "posy";
    double typed = 0;
    if (!edit::typedNumber(w, widget, i, key, &typed))
        return;

    // The move reports and refills the panel; the place is stored after it.
    BasicShapesItem *item = w.items.at(i);
    if (horizontal)
        item->setX(typed);
    else
        item->setY(typed);
    const double taken = horizontal ? item->x() : item->y();
    w.properties[i].insert(key, placement::geometryText(taken));
    showField(w, field, i, key);

    // The twins follow the place stored: the element's own, and in a
    // numbered group every twin of its block.
    w.placetwinsof(i);
    const QMap<QString, QString> map = w.properties.at(i);
    if (membersFollow(map.value("type")))
        w.placecomplexitems(i, horizontal ? taken : real(map, "posx"), horizontal ? real(map, "posy") : taken,
                            real(map, "width"), real(map, "height"));
}

void MainWindow::on_item_xpos_editingFinished()
{
    place(*this, ui->item_xpos, "item_xpos", true);
}

void MainWindow::on_item_ypos_editingFinished()
{
    place(*this, ui->item_ypos, "item_ypos", false);
}

void MainWindow::on_item_width_editingFinished()
{
    const QList<int> target = edit::targets(*this, ruleOf("item_width"));
    if (target.isEmpty())
        return;
    const int i = target.first();
    double w = 0;
    if (!edit::typedNumber(*this, "item_width", i, "width", &w))
        return;
    const QString text = placement::geometryText(w);
    const QString type = properties.at(i).value("type");

    if (heightFollowsWidth(type)) {
        // A round element stays round: its twin too.
        for (int t : target) {
            edit::resize(items.at(t), w, w);
            items.at(t)->updatehandles();
            properties[t].insert("width", text);
            properties[t].insert("height", text);
        }
    } else if (type == "logo") {
        // A logo keeps its quarter height; it has no deck-2 child.
        const double h = placement::pixel(w * 0.25);
        const QString height = placement::geometryText(h);
        edit::resize(items.at(i), w, h);
        items.at(i)->updatehandles();
        properties[i].insert("width", text);
        properties[i].insert("height", height);
    } else {
        for (int t : target) {
            edit::resize(items.at(t), w, items.at(t)->rect.height());
            items.at(t)->updatehandles();
            properties[t].insert("width", text);
        }
    }
    showField(*this, ui->item_width, i, "width");
    // The height the panel shows, where the width changed it too.
    const registry::Record *record = registry::find(type);
    if (record && record->layout.height != panel::Height::Empty)
        showField(*this, ui->item_height, i, "height");
    // A Mirror twin's place depends on the width, and a numbered group's
    // block is as wide as its elements.
    placetwinsof(i);

    const QMap<QString, QString> map = properties.at(i);
    if (membersFollow(type))
        placecomplexitems(i, real(map, "posx"), real(map, "posy"), w, real(map, "height"));
}

void MainWindow::on_item_height_editingFinished()
{
    const QList<int> target = edit::targets(*this, ruleOf("item_height"));
    if (target.isEmpty())
        return;
    const int i = target.first();
    const QString type = properties.at(i).value("type");
    if (heightFollowsWidth(type))
        return;
    double h = 0;
    if (!edit::typedNumber(*this, "item_height", i, "height", &h))
        return;
    const QString text = placement::geometryText(h);

    for (int t : target) {
        edit::resize(items.at(t), items.at(t)->rect.width(), h);
        items.at(t)->updatehandles();
        properties[t].insert("height", text);
    }
    showField(*this, ui->item_height, i, "height");

    const QMap<QString, QString> map = properties.at(i);
    if (membersFollow(type))
        placecomplexitems(i, real(map, "posx"), real(map, "posy"), real(map, "width"), h);
}

void MainWindow::on_orientation_clicked()
{
    const QList<int> target = edit::targets(*this, ruleOf("orientation"));
    if (target.isEmpty())
        return;
    const int i = target.first();
    const int child = target.value(1, -1);
    const QString type = properties.at(i).value("type");
    const int W = mapvalues::truncated(properties.at(i).value("width"));
    const int H = mapvalues::truncated(properties.at(i).value("height"));

    // The scratch waveform counts the other way round.
    const bool horizontal = panel::horizontal(type) == QLatin1String("1");
    const int orientation = ui->orientation->isChecked() == horizontal ? 1 : 0;
    for (int t : target) {
        items.at(t)->orientation = orientation;
        items.at(t)->updatelook();
        properties[t].insert("orientation", QString::number(orientation));
    }

    edit::resize(items.at(i), H, W);
    properties[i].insert("width", QString::number(H));
    properties[i].insert("height", QString::number(W));
    ui->item_width->setText(QString::number(H));
    ui->item_height->setText(QString::number(W));
    items.at(i)->updatehandles();

    if (child > 0) {
        edit::resize(items.at(child), H, W);
        properties[child].insert("width", QString::number(H));
        properties[child].insert("height", QString::number(W));
    }
    // A Mirror twin's place depends on the width, and a numbered group's
    // block is as wide as its elements.
    placetwinsof(i);
    if (child > 0)
        items.at(child)->updatehandles();

    // Parts that turn with the element trade their sides (a fader's cap and
    // inner track).
    const registry::Record *record = registry::find(type);
    if (!record || record->turnSwaps.isEmpty())
        return;
    // The texts trade places as they stand, a file's "7.5" too, so the
    // canvas and the boxes trade what they showed and nothing is lost.
    const QMap<QString, QString> map = properties.at(i);
    QVector<QPair<QString, QString>> turned;
    for (const auto &pair : record->turnSwaps) {
        turned.append({pair.first, map.value(pair.second, QStringLiteral("0"))});
        turned.append({pair.second, map.value(pair.first, QStringLiteral("0"))});
    }
    const auto turnElement = [&](int t) {
        for (const auto &key : turned) {
            properties[t].insert(key.first, key.second);
            edit::setCopy(items.at(t), edit::copyOf(key.first),
                          {key.second, keys::number(properties.at(t), key.first)});
        }
    };
    turnElement(i);
    if (child > 0)
        turnElement(child);
    // A box shown what the element now holds takes nothing of it.
    for (const auto &key : turned)
        if (QSpinBox *box = spinBoxOf(*this, *record, key.first))
            box->setValue(edit::shownValue(*box, properties.at(i), key.first));
}
