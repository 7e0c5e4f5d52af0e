#pragma once
#include <QGraphicsScene>

// The canvas scene: its rectangle is the whole canvas, fixed at creation. It
// tells the main window when a mouse button goes down or up anywhere on it.
class EditorScene : public QGraphicsScene
{
    Q_OBJECT
public:
    EditorScene(int width, int height, QObject *parent = nullptr);

signals:
    void sendscenepress(bool pressed);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
};
