// The align commands of the Aligns tool bar.
#include "app/mainwindow.h"

#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "model/alignment.h"
#include "model/mapvalues.h"
#include "model/placement.h"

float MainWindow::get_minimum_pos(QList<int> selects)
{
    return alignment::minimumX(properties, selects);
}

float MainWindow::get_maximum_pos(QList<int> selects)
{
    return alignment::maximumX(properties, selects);
}

float MainWindow::get_minimum_ypos(QList<int> selects)
{
    return alignment::minimumY(properties, selects);
}

float MainWindow::get_maximum_ypos(QList<int> selects)
{
    return alignment::maximumY(properties, selects);
}

// Moves the selected elements as `align` says; a moved element's deck-2 twin
// follows. The key is written before the item moves, since the move reports.
static void align(MainWindow *w, alignment::Align how)
{
    const HeldReports held(*w);
    QList<int> list;
    for (int i : w->get_selected_list()) {
        if (w->shapeitem(i) && i < w->properties.size() && !w->isplaceholder(i)
            && mapvalues::isLive(w->properties.at(i)))
            list.append(i);
    }
    const bool vertical = alignment::vertical(how);
    const QRectF canvas = w->skinrect();
    for (const alignment::Move &move : alignment::moves(w->properties, list, how, w->backwidth, w->backheight)) {
        const int k = move.first;
        // Lined up with a taller or wider element, one may be asked past an
        // edge: it stops there, as its item would, and its map and its
        // twin's say so too.
        const QPointF at = placement::held(vertical ? QPointF(canvas.left(), move.second)
                                                    : QPointF(move.second, canvas.top()),
                                           canvas);
        const double v = placement::pixel(vertical ? at.y() : at.x());
        // Centred on an odd size, the line falls between pixels: the element
        // takes the whole pixel its item stands on, in its map too, whether
        // or not the item moves and reports it.
        // The records of where its child was placed from share both maps:
        // forgotten first, the write copies neither whole.
        w->storeindex().forgetPlaced(k);
        w->properties[k].insert(vertical ? "posy" : "posx", placement::geometryText(v));
        BasicShapesItem *item = w->shapeitem(k);
        if (vertical)
            item->setY(v);
        else
            item->setX(v);
        // The twins follow the place stored, by their group's rule.
        w->placetwinsof(k);
    }
}

void MainWindow::on_action_aligntop_triggered()
{
    align(this, alignment::Align::Top);
}

void MainWindow::on_action_aligncenterhorizontal_triggered()
{
    align(this, alignment::Align::CenterHorizontal);
}

void MainWindow::on_action_alignbottom_triggered()
{
    align(this, alignment::Align::Bottom);
}

void MainWindow::on_action_alignleft_triggered()
{
    align(this, alignment::Align::Left);
}

void MainWindow::on_action_aligncentervert_triggered()
{
    align(this, alignment::Align::CenterVertical);
}

void MainWindow::on_action_alignright_triggered()
{
    align(this, alignment::Align::Right);
}
