#pragma once
// The group element's constructors, built apart from the typed elements. The
// routine that builds every typed element, construction::construct, is
// declared with the records it reads in elements/construction.h; all of
// them live in elements/frame.cpp.
#include "elements/construction.h"

class MainWindow;

namespace construction {

// Appends a group element over the box (x, y, width, height): stored as
// passed plus its "stack", always on top, unlocked, marked grouped, with no
// tree row and no deck relation. The item is left outside the scene.
int constructGroup(MainWindow &window, const Map &map, float x, float y, float width, float height);

// Appends a group element from a project file: stored as read, over the box
// its map records, with its saved stacking value and lock. Its member list
// is the caller's to rebuild. The item is left outside the scene.
int constructSavedGroup(MainWindow &window, const Map &map);

} // namespace construction
