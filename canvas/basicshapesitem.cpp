#include "basicshapesitem.h"

#include <QGraphicsScene>
#include <QPainter>

BasicShapesItem::BasicShapesItem(const QRectF &r, int radiusValue, int borderValue, bool lockedValue,
                                 const ItemValues &values, QGraphicsItem *parent)
    : BaseItem(parent), ItemValues(values)
{
    rect = r;
    if (shapetype == 16 || shapetype == 19 || shapetype == 24)
        rect.setHeight(rect.width());
    radius = radiusValue;
    borderwd = borderValue;
    locked = lockedValue;
}

BasicShapesItem::~BasicShapesItem()
{
    if (QGraphicsScene *s = scene()) {
        s->removeItem(this);
        s->update();
    }
}

QRectF BasicShapesItem::boundingRect() const
{
    return BaseItem::boundingRect();
}

void BasicShapesItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    if (shapetype == 21)
        paintBackground(painter);
    BaseItem::paint(painter, option, widget);
}

void BasicShapesItem::paintBackground(QPainter *painter)
{
    painter->fillRect(rect, fill);
    if (!gridvisible || gridsize < 1)
        return;
    painter->setPen(QPen(selfill, 0));
    for (double x = rect.left(); x <= rect.right(); x += gridsize)
        painter->drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
    for (double y = rect.top(); y <= rect.bottom(); y += gridsize)
        painter->drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
}
