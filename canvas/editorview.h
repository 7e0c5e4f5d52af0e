#pragma once
#include <QGraphicsView>

// The canvas view. One mouse event may change many items: a click clears the
// selection and selects the pressed item, a rubber band selects and
// deselects many, a drag step moves every selected one. What the items
// report while the view handles one event is held (see HeldReports), and
// released when the handler returns, the view's own part (the rubber band)
// and the scene's alike.
class EditorView : public QGraphicsView
{
    Q_OBJECT
public:
    using QGraphicsView::QGraphicsView;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
