#pragma once
// The panel filler frame shared by every element type's filler.
#include <QSignalBlocker>
#include <QString>
#include <vector>

#include "properties/panellayouts.h"

class MainWindow;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace panelfill {

// Silences every control of the property panel (and the Lock action) for its
// lifetime. Showing an element must never run an edit handler: a handler
// would write the shown (possibly clamped) value back into the element and
// its deck-2 child.
class Quiet
{
public:
    explicit Quiet(MainWindow &window);
    ~Quiet();
    Quiet(const Quiet &) = delete;
    Quiet &operator=(const Quiet &) = delete;

private:
    std::vector<QSignalBlocker> blockers;
    bool owner = false; // the outermost, which takes in what the fill set
};

// A form widget of the main window by object name; nullptr when unknown.
QWidget *widget(MainWindow &window, const QString &name);

// A field shown `text`, a spin box `value` (clamped to its range); each
// left alone when it shows that already.
void setText(QLineEdit *field, const QString &text);
void setValue(QSpinBox *box, int value);

// Lays out and fills the panel for element `ind` from one layout record:
// boxes shown and placed, fields filled from its map, colours shown and the
// preview state recorded. Every widget the frame touches is set for
// every type, so a panel never shows what the previous one left. The caller
// holds a Quiet and adds its type's special steps afterwards.
void frame(MainWindow &window, const panel::Layout &layout, int ind);

// The fifth colour tab's fields (a fader's handle, a jog's Logo) enabled
// where they change something: a jog's logo picture of the user's takes
// the place of the cap its colours paint, and its outline width then only
// turns the ring's gradients, where the ring has any.
void showFaderTab(MainWindow &window, int ind);

} // namespace panelfill
