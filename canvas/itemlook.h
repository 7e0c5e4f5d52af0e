#pragma once
// What an item's preview depends on apart from where it stands: its values,
// its rectangle, corner radius and border width, whether it shows as
// selected, and the background's grid. Two items with equal looks paint the
// same pixels at the same place, so an item keeps the look it last painted
// and rebuilds what it derived from it only when the look differs.
#include "itemvalues.h"

#include <QByteArray>
#include <QRectF>

struct ItemLook
{
    ItemValues values;
    QRectF rect;
    int radius = 0;
    int borderwd = 0;
    bool selected = false;
    bool gridvisible = false;
    int gridsize = 0;
};

// A fixed-size digest of the look, plus `extra` (what the values only name,
// such as the identity of a decoded picture). Equal looks give equal digests.
QByteArray lookDigest(const ItemLook &look, const QByteArray &extra = QByteArray());
