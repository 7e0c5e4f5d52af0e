#pragma once
// Stacking order arithmetic: the stack-ordered index lists and the levels
// that To Front and To Back hand out. No widgets.
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

namespace stacking {

using Maps = QList<QMap<QString, QString>>;

enum class Admit {
    All,       // every element
    Live,      // neither deleted nor hidden
    LiveDeck1, // live and not a deck-2 child
};

// 0 (the background) first, then the admitted elements from index 1 ordered
// by their "stack" level and, on equal levels, by index. Every admitted
// element is listed, whatever its level.
QList<int> stackOrder(const Maps &maps, Admit admit);

using Level = QPair<int, double>; // element index, new z value

// To Front: the selected elements (ascending index) go above `top`, each
// one level higher than the one before; a child (its first one, 0 or less for
// none) stands one level above its own element.
QList<Level> frontLevels(const QList<int> &selected, const QList<int> &firstChild, double top);

// To Back: the selected elements and their first children take the levels
// 1 to 2n; everything else is lifted by 2n beforehand.
QList<Level> backLevels(const QList<int> &selected, const QList<int> &firstChild);

// The live members of panel number `panel` (its position + 1), by stacking
// level from 0 to `top` and, on equal levels, by index; the background and
// elements whose level lies outside 0..top are not listed.
QList<int> panelOrder(const Maps &maps, int panel, int top);

} // namespace stacking
