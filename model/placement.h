#pragma once
// Deck relations and the placement arithmetic of deck-2 children. No widgets:
// the store's slots read the maps, call these and move the items.
#include <QList>
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace placement {

using Maps = QList<QMap<QString, QString>>;

// Element i's deck-1 element, or 0 when it has none. A "parent" counts only
// when it names an earlier element that is not itself a deck-2 child, so no
// value can form a chain or a cycle of children.
int parentOf(const Maps &maps, int i);

// The first element (counting from 0) whose parent is `index`; -1 when none.
// Deleted and hidden children are found too.
int childOf(const Maps &maps, int index);

// Every element from 1 whose parent is `index`, ascending.
QList<int> childrenOf(const Maps &maps, int index);

// Bounding box of a group's live deck-1 elements, in whole numbers.
struct Box
{
    int left = -1;
    int top = -1;
    int right = -1;
    int bottom = -1;
    bool empty = true;
};
Box groupBox(const Maps &maps, int group);
// The same box, looking only at `candidates` (at least every member of the group).
Box groupBox(const Maps &maps, int group, const QList<int> &candidates);

// First placement of a new child, in whole numbers: Clone shifts by half the
// skin width, Mirror reflects across the centre line.
double firstX(int skinWidth, int parentX, int parentWidth, bool clone);

// Re-placement of a child of an element in group 0 (single precision).
float singleX(float skinWidth, float x, float w, bool clone);

// Re-placement of a child of an element in a numbered group: the box lands
// where the group 0 mode would put one element of its size (`boxClone`), and
// the element keeps (`clone`) or mirrors its place inside the box.
float groupX(float skinWidth, const Box &box, float x, float w, bool boxClone, bool clone);

// A number of an element's geometry in whole pixels: taken up to the next
// whole one (10.2 -> 11, -3.7 -> -3). Reports record an element's geometry
// this way, and wherever the editor places or sizes an element from a
// number it places it here too, so the canvas shows what Save and Open keep.
double pixel(double v);

// A value within a hair of a whole number is that number. Arithmetic in
// double precision lands a hair off the number it came from (120 / 451 * 451
// is 119.99999999999999; a drag step at a zoom adds 1e-13 to an axis the
// mouse did not move); taken up to whole pixels, the hair would become a
// pixel. Such a hair is no place or size: far below any fraction a drag or a
// typed number gives.
double settled(double v);

// Where an element's top-left corner may stand on the canvas `canvas` (the
// skin): held inside it, edges included; a coordinate that is not finite
// lands on an edge. Every placement keeps an element on the skin by this
// rule: a drag and typed geometry through the canvas item (itemgeometry's
// snapAndClamp), a new element at the corner of the view, a deck-2 child
// placed from its element, Clone and align before they write the place into
// the map.
QPointF held(const QPointF &p, const QRectF &canvas);

// Geometry as written back into a map: whole pixels, general format with six
// significant digits ("1620").
QString geometryText(double v);

// A value in the general format with six significant digits, not rounded.
QString numberText(double v);

} // namespace placement
