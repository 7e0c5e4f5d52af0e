#include "editorscene.h"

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
}

EditorScene::Hold::Hold(QGraphicsScene *scene) : held(qobject_cast<EditorScene *>(scene))
{
    if (held)
        emit held->holdreports();
}

EditorScene::Hold::~Hold()
{
    if (held)
        emit held->releasereports();
}

void EditorScene::setSelectionArea(const QPainterPath &path, const QTransform &deviceTransform)
{
    const Hold hold(this);
    QGraphicsScene::setSelectionArea(path, deviceTransform);
}

void EditorScene::setSelectionArea(const QPainterPath &path, Qt::ItemSelectionMode mode,
                                   const QTransform &deviceTransform)
{
    const Hold hold(this);
    QGraphicsScene::setSelectionArea(path, mode, deviceTransform);
}

void EditorScene::setSelectionArea(const QPainterPath &path, Qt::ItemSelectionOperation operation,
                                   Qt::ItemSelectionMode mode, const QTransform &deviceTransform)
{
    const Hold hold(this);
    QGraphicsScene::setSelectionArea(path, operation, mode, deviceTransform);
}

void EditorScene::clearSelection()
{
    const Hold hold(this);
    QGraphicsScene::clearSelection();
}

void EditorScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The items handle the press (and the selection changes) before we report.
    QGraphicsScene::mousePressEvent(event);
    emit sendscenepress(true);
}

void EditorScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mouseReleaseEvent(event);
    emit sendscenepress(false);
}
