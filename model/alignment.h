#pragma once
// Alignment arithmetic: where the align commands put each element. No widgets:
// the slots read the selection, call these and move the items.
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

namespace alignment {

using Maps = QList<QMap<QString, QString>>;

enum class Align { Top, CenterHorizontal, Bottom, Left, CenterVertical, Right };

// Top, centre-horizontal and bottom move elements up and down ("posy").
bool vertical(Align align);

// Bounds of the listed elements. A minimum is the least value of them; a
// maximum starts from 0. An empty list gives 9999 for a minimum, 0 for a
// maximum; indices outside the store are passed over.
float minimumX(const Maps &maps, const QList<int> &list);
float maximumX(const Maps &maps, const QList<int> &list); // largest "posx" + "width"
float minimumY(const Maps &maps, const QList<int> &list);
float maximumY(const Maps &maps, const QList<int> &list); // largest "posy" + "height"

using Move = QPair<int, float>; // element index, its new "posy" or "posx"

// The new coordinate of every listed element. Two or more line up on the
// bounds of the list, taken once before anything moves; a single element lines
// up on the skin (0 to skinWidth, 0 to skinHeight).
QList<Move> moves(const Maps &maps, const QList<int> &list, Align align, int skinWidth, int skinHeight);

} // namespace alignment
