#pragma once
// What every property edit handler shares: which element it edits, whether it
// may run at all, and whether the deck-2 child takes the same value.
#include <QList>
#include <QString>

class BasicShapesItem;
class MainWindow;

namespace edit {

enum class Guard {
    Selection,   // runs only while an element is selected
    None,        // edits the background when nothing is selected
    Background,  // always edits the background, whatever is selected
};

struct Rule
{
    Guard guard;
    bool mirror;   // the deck-2 child takes the same value
};

// The elements an edit writes: the edited element first, then its deck-2
// child when the rule mirrors and the element has one. Empty when the guard
// refuses. Sets the window's current element, except for background edits.
// The handler calls each item's updatelook once it has written its fields.
QList<int> targets(MainWindow &window, Rule rule);

// Gives an item a new rectangle size and shows it; the item neither moves
// nor reports.
void resize(BasicShapesItem *item, double width, double height);

} // namespace edit
