#pragma once
#include <QGraphicsScene>

class QGraphicsView;

// The canvas scene: its rectangle is the whole canvas, fixed at creation. It
// tells the main window when a mouse button goes down or up anywhere on it,
// and when it has handled any mouse event.
class EditorScene : public QGraphicsScene
{
    Q_OBJECT
public:
    EditorScene(int width, int height, QObject *parent = nullptr);

    // The depth of the scene's spatial index: 256 cells over the skin.
    static constexpr int indexDepth = 8;

signals:
    void sendscenepress(bool pressed);
    void mousehandled();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
};

// One mouse event on the canvas may change many items: a rubber band selects
// and deselects them, a click clears the selection, a drag step moves every
// selected item. Watching the view's viewport and the scene, this says when
// each mouse event starts and when it is done (the scene has handled it, the
// view's own part of the event coming before), so that what the items
// report in between is taken as one batch. An event that never reaches the
// scene ends once it is over.
class MouseBatches : public QObject
{
    Q_OBJECT
public:
    MouseBatches(QGraphicsView *view, EditorScene *scene);

signals:
    void started();
    void ended();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void end();
    bool open = false;
};
