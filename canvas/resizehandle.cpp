/*
 * Builds a handle's square from its corner and side, keeping rect and pos in step when moved.
 */
#include "resizehandle.h"

ResizeHandle::ResizeHandle(const QPointF &position, int sideSize, int handleShape, int handleCode)
    : rect(position, QSizeF(sideSize, sideSize)), pos(position), code(handleCode), shape(handleShape),
      size(sideSize)
{
}

void ResizeHandle::setpos(const QPointF &point)
{
    pos = point;
    rect = QRectF(point, QSizeF(size, size));
}
