#pragma once
// The forms place their widgets at fixed rectangles drawn for the default
// desktop font. A larger font (or a screen with more dots per inch) scales
// those rectangles by one factor, so every caption keeps the room it had as
// drawn and the arrangement stays the same. Arithmetic only: the widget side
// is in formfit.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

namespace formscale {

// A length, size or rectangle drawn for the default font, at factor `k`.
// The edges of a rectangle are scaled and rounded each on its own, so that
// boxes that touch as drawn still touch and none overlaps its neighbour.
int length(int drawn, qreal k);
QSize size(const QSize &drawn, qreal k);
QRect rect(const QRect &drawn, qreal k);
// A tab widget's rectangle at factor `k`: its pages scale like every
// rectangle, and its tab bar takes the room the font now gives it
// (`barNow`, the room above the pages) instead of the room it took as drawn
// (`barDrawn`). A page then shows what it showed as drawn, and no more: the
// rows a box leaves below its visible part stay out of sight.
QRect tabbed(const QRect &drawn, qreal k, int barNow, int barDrawn);

// A text's width in the font shown now and in the font the form was drawn for.
struct TextWidth
{
    qreal now;
    qreal drawn;
};

// The factor that gives every text at least the room it had as drawn: the
// largest ratio of a text's width now to its width as drawn, with a little
// room for rounding when it grows; exactly 1 when nothing grew. Heights
// grow with the widths; they are left out because the font engine rounds
// them to whole pixels, so they jump where widths grow smoothly, and the
// drawn rectangles hold such a jump.
qreal factor(const QVector<TextWidth> &texts);

// Boxes drawn side by side in rows that may wrap: as drawn while they fit
// `width`, otherwise one after the other in `order`, left to right, in as
// many rows as they need, keeping the drawn left and top margins.
struct Flow
{
    QVector<QPoint> at;   // the top left corner of each box
    int height = 0;       // the room the boxes take, with the drawn margins
    int width = 0;        // where the rows end on the right
};
Flow flow(const QVector<QRect> &drawn, const QVector<int> &order, int width, int bottomMargin, int gap);

// The rows of `flow` kept within `height`: wrapped at `width` while that
// keeps them within it, else wrapped at the least width above `width` that
// keeps them within `height` less `scrollBar` (the room a sideways scroll
// bar takes); at the widest, as drawn, if nothing narrower does.
Flow flowWithin(const QVector<QRect> &drawn, const QVector<int> &order, int width, int bottomMargin, int gap,
                int height, int scrollBar);

// Where a window of `size` opens in the screen's available area `room`,
// given the frame its window manager puts around it: at its own size while
// it fits with its frame, else maximised. `rect` is where the window itself
// stands in its normal state, its frame's top left corner on the area's; a
// maximised window's frame then fills the area, so that restored (or shown
// by a window manager that does not maximise) its title bar is on the
// screen.
struct Placement
{
    bool maximised = false;
    QRect rect;
};
Placement place(const QSize &size, const QMargins &frame, const QRect &room);

} // namespace formscale
