#pragma once
// Forms drawn with fixed rectangles for the default desktop font (Sans Serif
// 9 pt at 96 dots per inch) that follow the desktop's font and scale: their
// rectangles grow by the factor the texts grew, boxes drawn in rows wrap
// when the room is narrower than drawn, and the main window opens on the
// screen. The arithmetic is in formscale.
#include <QFont>
#include <QStringList>
#include <QVector>

class QWidget;

namespace formfit {

// The property and skin panels' font beside the desktop's: a size smaller,
// in the proportion drawn (8 pt beside 9 pt). Only the size is set, so the
// rest follows the desktop.
QFont panelFont(const QFont &desktop);

// The factor by which the texts under `root` (captions, titles, items, tab
// titles) and `captions` (other texts root's widgets show, in root's font)
// grew from the font the form was drawn for; 1 when none grew.
qreal factor(const QWidget *root, const QStringList &captions = {});

// Places `w` at `drawn` scaled by `k`.
void place(QWidget *w, const QRect &drawn, qreal k);

// Scales `root`'s size and its minimum and maximum sizes, those of every
// widget under it, and the rectangle of every widget placed by hand.
void scale(QWidget *root, qreal k);

// Keeps the boxes of `panel`, drawn side by side in rows, whole when the
// panel is narrower than drawn: they then wrap in the order given (each box
// one or more widgets that move together), and the panel takes the height
// they need.
void wrapRows(QWidget *panel, const QVector<QVector<QWidget *>> &boxes, int gap);

// Shows a main window within the primary screen's available area: at its
// own size where that fits with the window manager's frame, else maximised,
// its normal-state geometry then filling the area with that frame.
void showOnScreen(QWidget &window);

} // namespace formfit
