#pragma once
// What a shown graphics view holds on the screen, read back from its
// window, and whether that is what painting it afresh gives.
#include <QGraphicsView>
#include <QImage>
#include <QPixmap>
#include <QScreen>

// What the shown view has painted so far, read back from the window's
// backing store; and what it holds once its viewport is painted afresh.
inline QImage paintedSoFar(QGraphicsView *view)
{
    QWidget *viewport = view->viewport();
    const QPoint at = viewport->mapTo(viewport->window(), QPoint(0, 0));
    return viewport->screen()
        ->grabWindow(viewport->window()->winId(), at.x(), at.y(), viewport->width(), viewport->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

inline QImage paintedAfresh(QGraphicsView *view)
{
    view->viewport()->repaint();
    return paintedSoFar(view);
}

// Whether the view shows what painting it afresh gives (taken in that
// order: the fresh paint replaces what was shown).
inline bool shownMatchesAFreshPaint(QGraphicsView *view)
{
    const QImage shown = paintedSoFar(view);
    return shown == paintedAfresh(view);
}
