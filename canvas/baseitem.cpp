#include "baseitem.h"

#include <QPainter>
#include <QUuid>

BaseItem::BaseItem(QGraphicsItem *parent)
    : QObject(nullptr), QGraphicsItem(parent), id(QUuid::createUuid().toString())
{
    setFlag(QGraphicsItem::ItemIsMovable);
    setFlag(QGraphicsItem::ItemIsSelectable);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
}

BaseItem::~BaseItem() = default;

void BaseItem::updatehandles() {}

QRectF BaseItem::boundingRect() const
{
    return rect;
}

void BaseItem::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}
