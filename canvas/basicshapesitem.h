#pragma once
// The canvas item of every element: typed copies of the element's values
// (ItemValues) and the live preview drawn from them.
#include "baseitem.h"
#include "itemvalues.h"

class BasicShapesItem : public BaseItem, public ItemValues
{
public:
    BasicShapesItem(const QRectF &rect, int radius, int borderwd, bool locked, const ItemValues &values,
                    QGraphicsItem *parent = nullptr);
    ~BasicShapesItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    void paintBackground(QPainter *painter);
};
