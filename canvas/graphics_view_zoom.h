#pragma once
#include <QObject>
#include <QPointF>

class QGraphicsView;

// Zooms a graphics view with the mouse wheel around the point under the pointer.
class Graphics_view_zoom : public QObject
{
    Q_OBJECT
public:
    explicit Graphics_view_zoom(QGraphicsView *view);

    void setzoommodifiers(Qt::KeyboardModifiers modifiers) { zoommodifiers = modifiers; }
    void setzoombase(double value) { zoombase = value; }
    void applyzoom(double factor);

    // One zoom-button step counts as this many units of wheel angle.
    static constexpr int buttonstep = 47;
    void zoomin();
    void zoomout();
    void zoomreset();

    QGraphicsView *view;
    double zoombase = 1.001;
    Qt::KeyboardModifiers zoommodifiers = Qt::ControlModifier;
    int totaldelta = 0;
    double inversezoom = 1.0;
    QPointF targetscenepos;
    QPointF targetviewportpos;

signals:
    void zoomed();

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    bool filter(QEvent *event);
};
