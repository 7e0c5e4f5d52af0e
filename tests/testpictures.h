#pragma once
// Pictures the picture tests draw from.
#include "canvas/basicshapesitem.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QVector>

// A picture `side` wide and 3 pixels taller, every pixel of its own colour
// and alpha, about half of them fully transparent in colours recolouring
// drops: each pixel of a drawing tells which one of it was drawn.
inline QImage noisyIcon(int side)
{
    QImage icon(side, side + 3, QImage::Format_ARGB32);
    quint32 seed = 12345u + quint32(side);
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            icon.setPixel(x, y, (seed >> 8) & 1 ? seed : seed & 0xffffff);
        }
    return icon;
}

// The item painted alone over its bounding rectangle, as it looks now,
// shown `zoom` times its size.
inline QImage itemPicture(BasicShapesItem *item, QImage::Format format = QImage::Format_ARGB32, double zoom = 1)
{
    const QRect bounds = item->boundingRect().toAlignedRect();
    QImage image((QSizeF(bounds.size()) * zoom).toSize(), format);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(zoom, zoom);
    painter.translate(-bounds.topLeft());
    QStyleOptionGraphicsItem option;
    item->paint(&painter, &option, nullptr);
    painter.end();
    return image;
}

// The item's pictures in each preview state, painted as it is selected now;
// it is left in the state it had.
inline QVector<QImage> previewPictures(BasicShapesItem *item)
{
    QVector<QImage> out;
    const int state = item->previewstate;
    for (int preview = 0; preview <= 4; ++preview) {
        item->previewstate = preview;
        item->updatelook();
        out << itemPicture(item);
    }
    item->previewstate = state;
    item->updatelook();
    return out;
}
