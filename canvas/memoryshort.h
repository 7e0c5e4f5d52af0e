#pragma once
// A failed allocation inside a handler of the canvas (a paint, an event)
// ends that handler, not the editor: the canvas's pictures let go of their
// memory, and what the handler would have returned is `otherwise`. A
// repaint then draws what it cannot keep, and the project stays open.
#include "lookpictures.h"

#include <new>

template <typename Handler, typename Result>
Result whileMemoryLasts(Handler &&handler, Result otherwise)
{
    try {
        return handler();
    } catch (const std::bad_alloc &) {
        lookpictures::clear();
        return otherwise;
    }
}

template <typename Handler>
void whileMemoryLasts(Handler &&handler)
{
    try {
        handler();
    } catch (const std::bad_alloc &) {
        lookpictures::clear();
    }
}
