// Geometry and orientation edits: the four geometry fields and the
// "Horizontal" check box move or resize the selected element and make its
// deck-2 child and, for a group element, its members follow.
#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "properties/editframework.h"
#include "model/mapvalues.h"
#include "model/placement.h"
#include "properties/panelvalues.h"
#include "ui_mainwindow.h"

#include <QHash>

using mapvalues::real;

namespace {

// Every geometry edit needs a selected element: with nothing selected the
// fields would otherwise move or resize the background, whose size belongs to
// the skin fields.
const QHash<QString, edit::Rule> &geometryRules()
{
    using edit::Guard;
    static const QHash<QString, edit::Rule> rules = {
        {"item_xpos", {Guard::Selection, true}},
        {"item_ypos", {Guard::Selection, false}},   // the child follows the item's report
        {"item_width", {Guard::Selection, true}},
        {"item_height", {Guard::Selection, true}},
        {"orientation", {Guard::Selection, true}},
    };
    return rules;
}

// Types whose canvas item is always as high as wide: their width edit sets
// both sides and their height edit does nothing.
bool squareType(const QString &type)
{
    return type == "knob" || type == "roundbutton" || type == "circle";
}

} // namespace

// Re-places the members of group element `group` inside the given rectangle.
static void placeMembers(MainWindow &w, int group, float x, float y, float width, float height)
{
    for (int i = 0; i < w.complexlist.size(); ++i) {
        const QList<float> entry = w.complexlist.at(i);
        if (entry.size() >= 6 && int(entry.at(5)) == group)
            w.updatecomplexitem(entry, x, y, width, height);
    }
}

// What "posx" or "posy" keeps after a typed move: the typed number when the
// item took it (in whole pixels), otherwise the place the grid or the canvas
// edge gave the item, so that Open puts the element where the canvas shows it.
static QString typedPlace(float typed, double taken)
{
    return panelvalues::plainNumber(placement::pixel(typed) == taken ? double(typed) : taken);
}

void MainWindow::on_item_xpos_editingFinished()
{
    const QList<int> target = edit::targets(*this, geometryRules().value("item_xpos"));
    if (target.isEmpty())
        return;
    const int i = target.first();
    const float typed = float(panelvalues::fieldNumber(ui->item_xpos->text()));

    // The move reports and refills the panel; the typed value is stored after it.
    items.at(i)->setX(placement::pixel(typed));
    const float x = float(items.at(i)->x());
    properties[i].insert("posx", typedPlace(typed, x));

    if (target.size() > 1) {
        const QMap<QString, QString> map = properties.at(i);
        const int group = map.value("group").toInt();
        if (group != 0)
            updategroup(group);
        else
            updatechild(target.at(1), i, real(map, "posx"), real(map, "posy"), real(map, "width"),
                        real(map, "height"));
    }
    const QMap<QString, QString> map = properties.at(i);
    if (map.value("type") == "complex")
        placeMembers(*this, i, x, real(map, "posy"), real(map, "width"), real(map, "height"));
}

void MainWindow::on_item_ypos_editingFinished()
{
    const QList<int> target = edit::targets(*this, geometryRules().value("item_ypos"));
    if (target.isEmpty())
        return;
    const int i = target.first();
    const float typed = float(panelvalues::fieldNumber(ui->item_ypos->text()));

    items.at(i)->setY(placement::pixel(typed));
    const float y = float(items.at(i)->y());
    properties[i].insert("posy", typedPlace(typed, y));

    const QMap<QString, QString> map = properties.at(i);
    if (map.value("type") == "complex")
        placeMembers(*this, i, real(map, "posx"), y, real(map, "width"), real(map, "height"));
}

void MainWindow::on_item_width_editingFinished()
{
    const QList<int> target = edit::targets(*this, geometryRules().value("item_width"));
    if (target.isEmpty())
        return;
    const int i = target.first();
    const QString text = ui->item_width->text();
    const float typed = float(panelvalues::fieldNumber(text));
    const float w = float(placement::pixel(typed));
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
        const QString height = panelvalues::plainNumber(typed * 0.25);
        edit::resize(items.at(i), w, placement::pixel(typed * 0.25));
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

    const QMap<QString, QString> map = properties.at(i);
    if (type == "complex")
        placeMembers(*this, i, real(map, "posx"), real(map, "posy"), w, real(map, "height"));
}

void MainWindow::on_item_height_editingFinished()
{
    const QList<int> target = edit::targets(*this, geometryRules().value("item_height"));
    if (target.isEmpty())
        return;
    const int i = target.first();
    const QString type = properties.at(i).value("type");
    if (squareType(type))
        return;
    const QString text = ui->item_height->text();
    const float h = float(placement::pixel(panelvalues::fieldNumber(text)));

    for (int t : target) {
        edit::resize(items.at(t), items.at(t)->rect.width(), h);
        items.at(t)->updatehandles();
        properties[t].insert("height", text);
    }

    const QMap<QString, QString> map = properties.at(i);
    if (type == "complex")
        placeMembers(*this, i, real(map, "posx"), real(map, "posy"), real(map, "width"), h);
}

void MainWindow::on_orientation_clicked()
{
    const QList<int> target = edit::targets(*this, geometryRules().value("orientation"));
    if (target.isEmpty())
        return;
    const int i = target.first();
    const int child = target.value(1, -1);
    const QString type = properties.at(i).value("type");
    const int W = mapvalues::whole(properties.at(i).value("width"));
    const int H = mapvalues::whole(properties.at(i).value("height"));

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
        const QMap<QString, QString> map = properties.at(i);
        updatechild(child, i, real(map, "posx"), real(map, "posy"), real(map, "width"),
                    real(map, "height"));
        items.at(child)->updatehandles();
    }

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
