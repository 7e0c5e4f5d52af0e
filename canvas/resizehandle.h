#pragma once
// One resize handle of a canvas item: a small square beside the item's
// rectangle whose code says where it sits and what dragging it does.
#include <QPointF>
#include <QRectF>

struct ResizeHandle
{
    ResizeHandle(const QPointF &position, int sideSize, int handleShape, int handleCode);

    QRectF rect;   // item coordinates: pos with size by size
    QPointF pos;   // top-left corner
    int code = 0;  // 0-9, see itemgeometry::handlePos
    int shape = 0; // 0 rectangle, 1 ellipse
    int size = 0;  // side at creation; moving never changes it

    // Moves the handle; the size stays the one it was created with.
    void setpos(const QPointF &point);

    QRectF getrect() const { return rect; }
    QPointF getpos() const { return pos; }
    int getcode() const { return code; }
    void setcode(int c) { code = c; }
    int getshape() const { return shape; }
    void setshape(int s) { shape = s; }
    int getsize() const { return size; }
};
