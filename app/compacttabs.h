#pragma once
// Tab bars that keep less room beside each caption than the style's own.
class QWidget;

namespace compacttabs {

// Gives every tab bar under `root` half of the style's horizontal room
// beside each caption, so the property panel's narrow tab widgets show all
// their captions without scroll buttons.
void apply(QWidget *root);

} // namespace compacttabs
