/*
 * Each mouse handler passes its event to QGraphicsView while an EditorScene::Hold lives around the
 * call; the Hold must stay a named local, as a temporary would release the reports before the
 * handling began.
 */
#include "editorview.h"

#include "editorscene.h"

void EditorView::mousePressEvent(QMouseEvent *event)
{
    const EditorScene::Hold hold(scene());
    QGraphicsView::mousePressEvent(event);
}

void EditorView::mouseMoveEvent(QMouseEvent *event)
{
    const EditorScene::Hold hold(scene());
    QGraphicsView::mouseMoveEvent(event);
}

void EditorView::mouseReleaseEvent(QMouseEvent *event)
{
    const EditorScene::Hold hold(scene());
    QGraphicsView::mouseReleaseEvent(event);
}

void EditorView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const EditorScene::Hold hold(scene());
    QGraphicsView::mouseDoubleClickEvent(event);
}
