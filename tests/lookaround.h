#pragma once
// A user looking over a whole project: the shown canvas at every zoom from
// the whole skin in to about four times, each zoom scrolled over the whole
// skin, every part painted.
#include <QCoreApplication>
#include <QGraphicsView>
#include <QScrollBar>
#include <functional>

// Looks over a skin `width` x `height` in `view`; `afterZoom`, when given,
// runs once each zoom has been looked over, with that zoom. The count of
// repaints.
inline int lookAround(QGraphicsView *view, int width, int height,
                      const std::function<void(double)> &afterZoom = nullptr)
{
    QWidget *viewport = view->viewport();
    const double whole = qMin(double(viewport->width()) / width, double(viewport->height()) / height);
    int repaints = 0;
    for (double zoom = whole; zoom < 4.5; zoom *= 1.6) {
        view->setTransform(QTransform::fromScale(zoom, zoom));
        QCoreApplication::processEvents();
        const int stepx = qMax(1, viewport->width()), stepy = qMax(1, viewport->height());
        const int right = int(width * zoom), bottom = int(height * zoom);
        for (int y = 0; y < bottom + stepy; y += stepy) {
            for (int x = 0; x < right + stepx; x += stepx) {
                view->horizontalScrollBar()->setValue(x);
                view->verticalScrollBar()->setValue(y);
                viewport->repaint();
                ++repaints;
            }
        }
        QCoreApplication::processEvents();
        if (afterZoom)
            afterZoom(zoom);
    }
    view->setTransform(QTransform());
    viewport->repaint();
    QCoreApplication::processEvents();
    return repaints;
}
