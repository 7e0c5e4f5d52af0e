#pragma once
// A left-button drag on a graphics view as a hand gives it: a press, moves
// in equal steps with the button held, and a release, all in view pixels.
#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsView>
#include <QMouseEvent>

inline void viewMouse(QGraphicsView &view, QEvent::Type type, const QPoint &at, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), button, buttons, modifiers);
    QApplication::sendEvent(view.viewport(), &event);
}

// A left-button click at `at`: a press and a release there, with the keys
// `modifiers` held (Ctrl adds to the selection).
inline void viewClick(QGraphicsView &view, const QPoint &at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    viewMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
    viewMouse(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
}

inline void viewDrag(QGraphicsView &view, const QPoint &from, const QPoint &to, int steps)
{
    viewMouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= steps; ++i)
        viewMouse(view, QEvent::MouseMove, from + (to - from) * i / steps, Qt::NoButton, Qt::LeftButton);
    viewMouse(view, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// Clicks the view's zoom-out button, as the user presses "-", until the
// scene point `corner` shows in the view.
inline void zoomOutUntilShown(QGraphicsView &view, QAbstractButton &zoomout, const QPointF &corner)
{
    for (int i = 0; i < 40; ++i) {
        if (view.viewport()->rect().contains(view.mapFromScene(corner)))
            break;
        zoomout.click();
    }
    QCoreApplication::processEvents();
}
