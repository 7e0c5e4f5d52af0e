#pragma once
// Painting and memory. A paint of the canvas runs in the memory held back
// for the toolkit's steps, lent to it once it was had (see ViewMouseHold
// and memoryreserve::lend); a paint that cannot have it is not made, and is
// asked again once memory is back. Nothing in a paint catches a failed
// allocation: every paint runs under the frames of QtWidgets and QtGui,
// which run no clean-ups for an exception passing through them, so what a
// catch left behind would be a painter or a paint engine half changed. A
// paint's own steps that can do without memory say so without throwing (a
// picture whose pixels cannot be had is null, and the look is drawn
// directly). An allocation that fails inside a paint all the same, the
// toolkit's own or one beyond what the paint was lent, ends the editor.
//
// The painter's state is saved and restored through PainterSaved.
#include <QPainter>

// Saves a painter's state while it lives.
class PainterSaved
{
public:
    explicit PainterSaved(QPainter *painter) : painter(painter) { painter->save(); }
    ~PainterSaved() { painter->restore(); }
    PainterSaved(const PainterSaved &) = delete;
    PainterSaved &operator=(const PainterSaved &) = delete;

private:
    QPainter *painter;
};
