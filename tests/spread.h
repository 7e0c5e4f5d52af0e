#pragma once
// Elements spread over a skin at fixed places, the same on every run, through
// the editor's own placement: a large project as a user lays it out.
#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"

// A fixed spread of numbers, the same on every run.
inline quint32 scatter(quint32 i)
{
    i ^= i >> 16;
    i *= 0x7feb352dU;
    i ^= i >> 15;
    i *= 0x846ca68bU;
    i ^= i >> 16;
    return i;
}

// Moves every deck-1 and master element of `w` to a fixed place spread over
// its half of a skin `width` x `height` (masters over the whole skin), and
// places the deck-2 children after them.
inline void spread(MainWindow &w, int width, int height)
{
    for (int i = 1; i < w.properties.size(); ++i) {
        const QMap<QString, QString> &map = w.properties.at(i);
        if (map.value("parent").toInt() > 0)
            continue;
        BasicShapesItem *item = w.items.at(i);
        const double itemWidth = item->rect.width(), itemHeight = item->rect.height();
        const int room = map.value("deck") == "0" ? width : width / 2;
        const int x = int(scatter(2 * i) % quint32(qMax(1.0, room - itemWidth)));
        const int y = int(scatter(2 * i + 1) % quint32(qMax(1.0, height - itemHeight)));
        w.updateparent(i, x, y, float(itemWidth), float(itemHeight));
    }
    for (int i = 1; i < w.properties.size(); ++i) {
        const int p = w.properties.at(i).value("parent").toInt();
        if (p < 1)
            continue;
        const QMap<QString, QString> &pm = w.properties.at(p);
        w.updatechild(i, p, pm.value("posx").toFloat(), pm.value("posy").toFloat(), pm.value("width").toFloat(),
                      pm.value("height").toFloat());
    }
}
