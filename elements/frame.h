#pragma once
// The element constructor frame: one routine that every typed constructor
// runs with its own record (construction::Kind).
#include "elements/construction.h"

class MainWindow;

namespace construction {

// Appends the element to the store, builds its canvas item, stacks, links,
// lists and places it, and returns its index. The item is left outside the
// scene; the caller adds it.
int construct(MainWindow &window, const Kind &kind, bool fromfile, Map map, int deck, int parent);

// Appends a group element over the box (x, y, width, height): stored as
// passed plus its "stack", always on top, unlocked, marked grouped, with no
// tree row and no deck relation. The item is left outside the scene.
int constructGroup(MainWindow &window, const Map &map, float x, float y, float width, float height);

// Appends a group element from a project file: stored as read, over the box
// its map records, with its saved stacking value and lock. Its member list
// is the caller's to rebuild. The item is left outside the scene.
int constructSavedGroup(MainWindow &window, const Map &map);

} // namespace construction
