#include "basicshapesitem.h"

#include "itemgeometry.h"

#include <QGraphicsScene>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

using namespace itemgeometry;

// A colour the element never got (empty or unknown text) draws nothing
// rather than black.
static QColor shown(const QColor &c)
{
    return c.isValid() ? c : QColor(Qt::transparent);
}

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
    addhandles(handleCodes(shapetype));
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

void BasicShapesItem::setpixmap(const QString &path)
{
    pixmap = QPixmap::fromImage(pictures::load(path));
}

BasicShapesItem::StateColours BasicShapesItem::statecolours(int state) const
{
    switch (state) {
    case 1: return {selfill, selfillend, selborder, selborderend};
    case 2: return {overfill, overfillend, overborder, overborderend};
    case 3: return {overselfill, overselfillend, overselborder, overselborderend};
    default: return {fill, fillend, border, borderend};
    }
}

QColor BasicShapesItem::textcolour(int state) const
{
    switch (state) {
    case 1: return seltext;
    case 2: return overtext;
    case 3: return overseltext;
    default: return text;
    }
}

QColor BasicShapesItem::iconcolour(int state) const
{
    switch (state) {
    case 1: return iconcoloron;
    case 2: return iconcolorover;
    case 3: return iconcoloronover;
    default: return iconcolor;
    }
}

static QBrush fillBrush(const BasicShapesItem::StateColours &set, int fillgrad, const QRectF &r)
{
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    const QColor from = shown(set.fill), to = shown(set.fillend);
    switch (fillgrad) {
    case 1: {
        QLinearGradient g(x + w / 2, y, x + w / 2, y + h);
        g.setColorAt(0, from);
        g.setColorAt(1, to);
        return QBrush(g);
    }
    case 2: {
        QLinearGradient g(x, y + h / 2, x + w, y + h / 2);
        g.setColorAt(0, from);
        g.setColorAt(1, to);
        return QBrush(g);
    }
    case 3: {
        QRadialGradient g(x + w / 2, y + h / 2, w / 2);
        g.setColorAt(0, from);
        g.setColorAt(1, to);
        return QBrush(g);
    }
    default:
        return QBrush(from, Qt::SolidPattern);
    }
}

static QPen borderPen(const BasicShapesItem::StateColours &set, int bordergrad, int width, const QRectF &r)
{
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    QLinearGradient g;
    switch (bordergrad) {
    case 1:
        g = QLinearGradient(x + w / 2, y, x + w / 2, y + h);
        break;
    case 2:
        g = QLinearGradient(x, y + h / 2, x + w, y + h / 2);
        break;
    default:
        return QPen(shown(set.border), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    }
    g.setColorAt(0, shown(set.border));
    g.setColorAt(1, shown(set.borderend));
    return QPen(QBrush(g), double(width), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

void BasicShapesItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    rect = normalised(rect);
    painter->setRenderHint(QPainter::Antialiasing);

    const int state = displayedState(isSelected(), previewstate);
    switch (shapetype) {
    case 7: case 11: case 13: case 14: case 16: case 18: case 20: case 21: case 24: case 25: {
        const StateColours set = statecolours(state);
        painter->setBrush(fillBrush(set, fillgrad, rect));
        painter->setPen(borderPen(set, bordergrad, qMax(0, borderwd), rect));
        break;
    }
    default:
        break;
    }
    if (borderwd <= 0)
        painter->setPen(Qt::NoPen);

    switch (shapetype) {
    case 0:
    case 1: {
        // Colour visuals show a white area whatever their colours.
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(Qt::white, Qt::SolidPattern));
        QPainterPath path;
        if (shapetype == 0)
            path.addRect(rect);
        else
            path.addEllipse(rect);
        painter->drawPath(path);
        break;
    }
    case 16:
        paintButton(painter, state, true);
        break;
    case 18:
        paintButton(painter, state, false);
        break;
    case 21:
        paintBackground(painter);
        break;
    case 24:
        painter->drawEllipse(insetRect(rect, borderwd));
        break;
    case 25:
        painter->drawRoundedRect(insetRect(rect, borderwd), radius, radius, Qt::AbsoluteSize);
        break;
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10:
    case 11: case 12: case 13: case 14: case 19: case 20: case 22: case 23:
        paintPlaceholder(painter);
        break;
    default:
        break;
    }

    BaseItem::paint(painter, option, widget);
    // Painting never asks for another paint: an idle canvas costs nothing.
    // Whoever writes an item's fields asks for its repaint (see edit::targets).
}

void BasicShapesItem::paintButton(QPainter *painter, int state, bool round)
{
    QPainterPath path;
    const QRectF inset = insetRect(rect, borderwd);
    if (round)
        path.addEllipse(inset);
    else
        path.addRoundedRect(inset, radius, radius, Qt::AbsoluteSize);
    painter->drawPath(path);

    painter->setPen(QPen(shown(textcolour(state))));
    paintText(painter);
    if (hasicon && !iconfile.isEmpty())
        paintIcon(painter);
}

void BasicShapesItem::paintText(QPainter *painter)
{
    // Values come from files: keep them inside what QFont accepts.
    if (textsize > 0)
        textfont.setPixelSize(qMin(textsize, 4096));
    textfont.setWeight(qBound(0, textweight, 99));
    painter->setFont(textfont);
    painter->drawText(rect, int(textAlignment(textalign)), texttext);
}

void BasicShapesItem::paintIcon(QPainter *painter)
{
    const QColor colour = iconcolour(iconState(previewstate));
    if (!colour.isValid())
        return;
    const QImage &icon = iconcache.recolouredImage(iconfile, colour);
    const QRect target = iconRect(rect, iconsize);
    if (icon.isNull() || target.width() <= 0)
        return;
    painter->drawImage(target, icon);
}

void BasicShapesItem::paintPlaceholder(QPainter *painter)
{
    // Types whose own preview is drawn elsewhere show a neutral frame meanwhile.
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(Qt::gray, 1, Qt::DashLine));
    painter->drawRect(rect);
}

void BasicShapesItem::paintBackground(QPainter *painter)
{
    // Grid lines stay one crisp pixel wide.
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(rect, fill);
    if (!gridvisible || gridsize < 1)
        return;
    painter->setPen(QPen(selfill, 0));
    for (double x = rect.left(); x <= rect.right(); x += gridsize)
        painter->drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
    for (double y = rect.top(); y <= rect.bottom(); y += gridsize)
        painter->drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
}
