#pragma once
// A failed allocation of the canvas's own inside a paint ends that paint,
// not the editor: the canvas's pictures let go of their memory, and the
// item's bounds are owed a repaint, made once the paint is over (see
// ViewMouseHold). A catch here stands only where nothing of the toolkit's
// lies between it and the allocation: QtGui and QtWidgets have no clean-ups
// for an exception to run, so one that passed through them would leave
// their state half changed (a painter left open, a repaint half answered).
// The painter's state is saved and restored through PainterSaved, whose
// restore runs however the drawing ends.
#include "lookpictures.h"

#include <QPainter>

#include <new>

template <typename Handler>
bool whileMemoryLasts(Handler &&handler)
{
    try {
        handler();
        return true;
    } catch (const std::bad_alloc &) {
        lookpictures::clear();
        return false;
    }
}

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
