#pragma once
// What an item's preview depends on apart from where it stands: its values,
// its rectangle, corner radius and border width, whether it shows as
// selected, the background's grid, and which decoded pictures it shows (the
// values name only their paths). Two items with equal looks paint the same
// pixels at the same place.
#include "itemvalues.h"

#include <QRectF>
#include <QVector>

struct ItemLook
{
    ItemValues values;
    QRectF rect;
    int radius = 0;
    int borderwd = 0;
    bool selected = false;
    bool gridvisible = false;
    int gridsize = 0;
    QVector<qint64> pictures; // QImage::cacheKey of each
};

bool operator==(const ItemLook &a, const ItemLook &b);
inline bool operator!=(const ItemLook &a, const ItemLook &b)
{
    return !(a == b);
}
uint qHash(const ItemLook &look, uint seed = 0);
