#pragma once
// The canvas item of every element: typed copies of the element's values
// (ItemValues) and the live preview drawn from them.
#include "baseitem.h"
#include "itemvalues.h"
#include "pictures.h"

class BasicShapesItem : public BaseItem, public ItemValues
{
public:
    BasicShapesItem(const QRectF &rect, int radius, int borderwd, bool locked, const ItemValues &values,
                    QGraphicsItem *parent = nullptr);
    ~BasicShapesItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // pixmap = the picture at `path` (resources and regular files only).
    void setpixmap(const QString &path);

    // The four colours of the set a state shows (0 normal, 1 sel, 2 over, 3 oversel).
    struct StateColours
    {
        QColor fill, fillend, border, borderend;
    };
    StateColours statecolours(int state) const;
    QColor textcolour(int state) const;
    QColor iconcolour(int state) const;

    // Decoded icon picture, kept per path.
    pictures::Cache iconcache;

private:
    void paintBackground(QPainter *painter);
    void paintButton(QPainter *painter, int state, bool round);
    void paintText(QPainter *painter);
    void paintIcon(QPainter *painter);
    void paintPlaceholder(QPainter *painter);
};
