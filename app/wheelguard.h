#pragma once
// The mouse wheel over a combo box, spin box or tab bar changes it only once
// the user has clicked into it (it has the keyboard focus). Before that the
// wheel scrolls whatever holds the widget, as it would over a label, so
// scrolling a panel past its fields never edits them.
class QWidget;

namespace wheelguard {

// Guards every combo box, spin box and tab bar inside `root` (a window or a
// dialog, once its widgets are built). Installing it twice changes nothing.
void install(QWidget *root);

} // namespace wheelguard
