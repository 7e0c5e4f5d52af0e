/*
 * Turns drawn pixel geometry into scaled geometry by arithmetic alone, keeping no state between
 * calls. One factor comes from the measured text widths, and the length, size and rectangle
 * functions apply it through a single rounding. Row wrapping does not use that factor: flowWithin
 * reruns flow at growing widths until the height fits. Window placement compares a size with the
 * area left inside the frame.
 */
#include "formscale.h"

#include <QtMath>

#include <climits>

namespace formscale {

int length(int drawn, qreal k)
{
    return qRound(drawn * k);
}

QSize size(const QSize &drawn, qreal k)
{
    return QSize(length(drawn.width(), k), length(drawn.height(), k));
}

QRect rect(const QRect &drawn, qreal k)
{
    const QPoint topLeft(length(drawn.x(), k), length(drawn.y(), k));
    // With x 3, width 3 and k 1.5 the edges round to 5 and 9, so the width is 4; scaling the width
    // itself would give 5 and overlap a neighbour drawn at 6, which starts at 9.
    const QPoint end(length(drawn.x() + drawn.width(), k), length(drawn.y() + drawn.height(), k));
    return QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
}

QRect tabbed(const QRect &drawn, qreal k, int barNow, int barDrawn)
{
    QRect r = rect(drawn, k);
    r.setHeight(length(drawn.height() - barDrawn, k) + barNow);
    return r;
}

qreal factor(const QVector<TextWidth> &texts)
{
    // Starting at 1 keeps a smaller font from shrinking the form.
    qreal k = 1;
    for (const TextWidth &t : texts)
        if (t.drawn > 0)
            k = qMax(k, t.now / t.drawn);
    // Each scaled edge is rounded to the pixel: a text that fitted exactly
    // as drawn would otherwise lose up to a pixel of its room.
    return k > 1 ? k + 0.02 : 1;
}

Flow flow(const QVector<QRect> &drawn, const QVector<int> &order, int width, int bottomMargin, int gap)
{
    Flow out;
    if (drawn.isEmpty())
        return out;
    QRect all;
    for (const QRect &r : drawn)
        all |= r;
    out.at.resize(drawn.size());
    if (all.right() < width) {
        for (int i = 0; i < drawn.size(); ++i)
            out.at[i] = drawn.at(i).topLeft();
        out.height = all.bottom() + 1 + bottomMargin;
        out.width = all.right() + 1;
        return out;
    }
    const int left = all.left();
    int x = left, y = all.top(), rowHeight = 0;
    for (int i : order) {
        const QSize box = drawn.at(i).size();
        // A box wider than the row stays alone at the left margin instead of leaving an empty row
        // above it; out.width then passes `width`, which flowWithin checks.
        if (x > left && x + box.width() > width - left) {
            y += rowHeight + gap;
            x = left;
            rowHeight = 0;
        }
        out.at[i] = QPoint(x, y);
        out.width = qMax(out.width, x + box.width());
        x += box.width() + gap;
        rowHeight = qMax(rowHeight, box.height());
    }
    out.height = y + rowHeight + bottomMargin;
    return out;
}

Flow flowWithin(const QVector<QRect> &drawn, const QVector<int> &order, int width, int bottomMargin, int gap,
                int height, int scrollBar)
{
    Flow out = flow(drawn, order, width, bottomMargin, gap);
    if (out.width <= width && out.height <= height)
        return out;
    // Wider rows are fewer: the least width that keeps them low enough. As
    // drawn the rows are at their widest.
    const int widest = flow(drawn, order, INT_MAX, bottomMargin, gap).width;
    // The last pass, at `widest`, satisfies flow's unwrapped case, so it gives the drawn places.
    for (int w = width + 1; w <= widest; ++w) {
        out = flow(drawn, order, w, bottomMargin, gap);
        if (out.height <= height - scrollBar)
            return out;
    }
    return out;
}

Placement place(const QSize &size, const QMargins &frame, const QRect &room)
{
    const QPoint at = room.topLeft() + QPoint(frame.left(), frame.top());
    const QSize within = room.marginsRemoved(frame).size();
    if (size.width() <= within.width() && size.height() <= within.height())
        return {false, QRect(at, size)};
    // A frame larger than the room would leave a negative size, hence the one pixel minimum.
    return {true, QRect(at, within.expandedTo(QSize(1, 1)))};
}

} // namespace formscale
