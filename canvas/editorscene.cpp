#include "editorscene.h"

#include "pictures.h"

#include <QEvent>
#include <QGraphicsView>

void EditorScene::drawBackground(QPainter *painter, const QRectF &rect)
{
    pictures::newPass();
    QGraphicsScene::drawBackground(painter, rect);
}

EditorScene::EditorScene(int width, int height, QObject *parent) : QGraphicsScene(parent)
{
    setSceneRect(0, 0, width, height);
    // Left to itself, the scene deepens its spatial index as items are
    // added, so that each item of a large project lies in ever more of the
    // index's cells and moving it (a drag or an align of many elements)
    // costs more per element the larger the project. At a fixed depth a move
    // costs the same per element at any size, and a cell still holds few
    // enough items for a click or a repaint to find theirs at once.
    setBspTreeDepth(indexDepth);
    selectionwatch = connect(this, &QGraphicsScene::selectionChanged, this, [this] {
        if (changing)
            toldalone = true;
        else
            endburst();
    });
}

EditorScene::~EditorScene()
{
    // The base class deselects the items it deletes and signals that, when
    // this part of the scene is gone already.
    disconnect(selectionwatch);
}

void EditorScene::itemselecting()
{
    changing = true;
    toldalone = false;
}

void EditorScene::itemselected()
{
    // An item selected on its own is signalled between its two changes.
    const bool alone = toldalone;
    changing = false;
    toldalone = false;
    if (alone || inburst)
        return;
    inburst = true;
    emit burststarted();
    // Should the scene never signal the end, the event loop ends the burst.
    QMetaObject::invokeMethod(this, &EditorScene::endburst, Qt::QueuedConnection);
}

void EditorScene::endburst()
{
    if (!inburst)
        return;
    inburst = false;
    emit burstended();
}

void EditorScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The items handle the press (and the selection changes) before we report.
    QGraphicsScene::mousePressEvent(event);
    emit sendscenepress(true);
    emit mousehandled();
}

void EditorScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mouseMoveEvent(event);
    emit mousehandled();
}

void EditorScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mouseReleaseEvent(event);
    emit sendscenepress(false);
    emit mousehandled();
}

void EditorScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mouseDoubleClickEvent(event);
    emit mousehandled();
}

MouseBatches::MouseBatches(QGraphicsView *view, EditorScene *scene) : QObject(view)
{
    view->viewport()->installEventFilter(this);
    connect(scene, &EditorScene::mousehandled, this, &MouseBatches::end);
}

bool MouseBatches::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (!open) {
            open = true;
            emit started();
            QMetaObject::invokeMethod(this, &MouseBatches::end, Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    return false;
}

void MouseBatches::end()
{
    if (!open)
        return;
    open = false;
    emit ended();
}
