#pragma once
#include <QGraphicsScene>

class QGraphicsView;

// The canvas scene: its rectangle is the whole canvas, fixed at creation. It
// tells the main window when a mouse button goes down or up anywhere on it,
// and when it has handled any mouse event.
//
// It also tells when the selection of many items changes in one go, whoever
// changes it: a selection area or a cleared selection, set by the view's
// rubber band, a click, or any code. The scene itself holds back its
// selectionChanged signal until such a change is over, and sends it
// at once for an item selected on its own; the canvas items tell it (through
// `itemselecting` and `itemselected`) when each changes, so that the first
// item changed while the signal is held back starts a burst and the signal
// ends it.
class EditorScene : public QGraphicsScene
{
    Q_OBJECT
public:
    EditorScene(int width, int height, QObject *parent = nullptr);
    ~EditorScene() override;

    // The depth of the scene's spatial index: 256 cells over the skin.
    static constexpr int indexDepth = 8;

    // An item's selection is about to change; then it has changed, before
    // the item reports it.
    void itemselecting();
    void itemselected();

signals:
    void sendscenepress(bool pressed);
    void mousehandled();
    // Many items' selection changes in one go: from the first item's change
    // (before its report) until the scene's selectionChanged.
    void burststarted();
    void burstended();

protected:
    // Every paint of the scene (a view's, a render's) starts with it: it
    // starts a pass over the pictures, in which one read failed is tried
    // again once for all the elements that show it.
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void endburst();
    bool changing = false;    // an item's change is under way
    bool toldalone = false;   // and the scene signalled it on its own
    bool inburst = false;
    QMetaObject::Connection selectionwatch;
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
