// Geometry and orientation edits: the four geometry fields and the
// "Horizontal" check box move or resize the selected element and make its
// deck-2 child and, for a group element, its members follow.
#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "elements/registry.h"
#include "model/grouping.h"
#include "model/mapvalues.h"
#include "model/placement.h"
#include "properties/editrecords.h"
#include "ui_mainwindow.h"

using mapvalues::real;

namespace {

// Types whose canvas item is always as high as wide: their width edit sets
// both sides and their height edit does nothing.
bool squareType(const QString &type)
{
    const registry::Record *r = registry::find(type);
    return r && r->square;
}

edit::Rule ruleOf(const QString &widget)
{
    const edit::Record *record = edit::recordOf(widget);
    return record ? record->rule : edit::Rule{edit::Guard::Selection, false};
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
    const QString text = placement::geometryText(taken);
    w.properties[i].insert(key, text);
    field->setText(text);

    // The twins follow the place stored: the element's own, and in a
    // numbered group every twin of its block.
    w.placetwinsof(i);
    const QMap<QString, QString> map = w.properties.at(i);
    if (map.value("type") == "complex")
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

    if (squareType(type)) {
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
        ui->item_height->setText(height);
    } else {
        for (int t : target) {
            edit::resize(items.at(t), w, items.at(t)->rect.height());
            items.at(t)->updatehandles();
            properties[t].insert("width", text);
        }
    }
    ui->item_width->setText(text);
    // A Mirror twin's place depends on the width, and a numbered group's
    // block is as wide as its elements.
    placetwinsof(i);

    const QMap<QString, QString> map = properties.at(i);
    if (type == "complex")
        placecomplexitems(i, real(map, "posx"), real(map, "posy"), w, real(map, "height"));
}

void MainWindow::on_item_height_editingFinished()
{
    const QList<int> target = edit::targets(*this, ruleOf("item_height"));
    if (target.isEmpty())
        return;
    const int i = target.first();
    const QString type = properties.at(i).value("type");
    if (squareType(type))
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
    ui->item_height->setText(text);

    const QMap<QString, QString> map = properties.at(i);
    if (type == "complex")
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
    const bool checked = ui->orientation->isChecked();
    const int orientation = (type == "scratch") ? (checked ? 0 : 1) : (checked ? 1 : 0);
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

    if (type != "fader")
        return;
    // The cap and the inner track turn with the fader.
    const QMap<QString, QString> map = properties.at(i);
    const int FW = mapvalues::whole(map.value("faderfdwidth"));
    const int FH = mapvalues::whole(map.value("faderfdheight"));
    const int IW = mapvalues::whole(map.value("faderinwidth"));
    const int IH = mapvalues::whole(map.value("faderinheight"));
    BasicShapesItem *item = items.at(i);
    item->faderfdwidth = FH;
    item->faderfdheight = FW;
    item->faderinwidth = IH;
    item->faderinheight = IW;
    item->updatelook();
    // The spin boxes' own handlers store and mirror the element's keys.
    ui->fader_fader_width->setValue(FH);
    ui->fader_fader_height->setValue(FW);
    ui->fader_inner_height->setValue(IW);
    ui->fader_inner_width->setValue(IH);
    if (child > 0) {
        BasicShapesItem *c = items.at(child);
        c->faderfdwidth = FH;
        c->faderfdheight = FW;
        c->faderinwidth = IH;
        c->faderinheight = IW;
        c->updatelook();
        properties[child].insert("faderfdwidth", QString::number(FH));
        properties[child].insert("faderfdheight", QString::number(FW));
        properties[child].insert("faderinwidth", QString::number(IH));
        properties[child].insert("faderinheight", QString::number(IW));
    }
}
