#include "graphics_view_zoom.h"

#include "editorscene.h"

#include "app/memoryreserve.h"

#include <QApplication>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtMath>

Graphics_view_zoom::Graphics_view_zoom(QGraphicsView *v) : QObject(v), view(v)
{
    view->viewport()->installEventFilter(this);
    view->setMouseTracking(true);
}

// Each zoom is held as a whole (see ViewMouseHold): every step that moves
// the view gives the scene the last mouse event again, which during a drag
// moves everything selected.
void Graphics_view_zoom::applyzoom(double factor)
{
    const EditorScene::Hold hold(view->scene());
    view->scale(factor, factor);
    view->centerOn(targetscenepos);
    const QPointF delta = targetviewportpos - QPointF(view->viewport()->width() / 2.0,
                                                      view->viewport()->height() / 2.0);
    const QPointF centre = QPointF(view->mapFromScene(targetscenepos)) - delta;
    view->centerOn(view->mapToScene(centre.toPoint()));
    emit zoomed();
}

void Graphics_view_zoom::zoomin()
{
    const EditorScene::Hold hold(view->scene());
    view->scale(1.0480973949097343, 1.0480973949097343);
    totaldelta += buttonstep;
    view->centerOn(0, 0);
    inversezoom = qPow(1.001, -totaldelta);
}

void Graphics_view_zoom::zoomout()
{
    const EditorScene::Hold hold(view->scene());
    view->scale(0.9541098039711503, 0.9541098039711503);
    totaldelta -= buttonstep;
    view->centerOn(0, 0);
    inversezoom = qPow(1.001, -totaldelta);
}

void Graphics_view_zoom::zoomreset()
{
    const EditorScene::Hold hold(view->scene());
    view->scale(inversezoom, inversezoom);
    view->centerOn(0, 0);
    totaldelta = 0;
    inversezoom = 1.0;
}

bool Graphics_view_zoom::eventFilter(QObject *, QEvent *event)
{
    // A wheel may zoom, and a zoom during a drag moves everything selected:
    // memory is checked first, as for the view's own input (see
    // ViewMouseHold), and a zoom that cannot have it is refused whole.
    if (event->type() != QEvent::Wheel)
        return filter(event);
    bool handled = false;
    if (!memoryreserve::lend([&] { handled = filter(event); }))
        return true;
    return handled;
}

bool Graphics_view_zoom::filter(QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        const QPoint p = static_cast<QMouseEvent *>(event)->pos();
        if (qAbs(targetviewportpos.x() - p.x()) > 5 || qAbs(targetviewportpos.y() - p.y()) > 5) {
            targetviewportpos = p;
            targetscenepos = view->mapToScene(p);
        }
    } else if (event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        const QPoint angleDelta = wheel->angleDelta();
        const bool vertical = qAbs(angleDelta.y()) >= qAbs(angleDelta.x());
        if (QApplication::keyboardModifiers() == zoommodifiers && vertical) {
            const int angle = angleDelta.y();
            totaldelta += angle;
            const double factor = qPow(zoombase, angle);
            inversezoom = qPow(zoombase, -totaldelta);
            applyzoom(factor);
            return true;
        }
    }
    return false;
}
