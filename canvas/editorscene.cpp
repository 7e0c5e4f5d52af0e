#include "editorscene.h"

EditorScene::EditorScene(int width, int height, QObject *parent) : QGraphicsScene(parent)
{
    setSceneRect(0, 0, width, height);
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
