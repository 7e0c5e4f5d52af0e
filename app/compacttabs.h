#pragma once
// Tab bars that keep less room beside each caption than the style's own.
class QStyle;
class QWidget;

namespace compacttabs {

// Gives every tab bar under `root` half of the style's horizontal room
// beside each caption, so the property panel's narrow tab widgets show all
// their captions without scroll buttons.
void apply(QWidget *root);

// `style` with the compact room, for tab bars only; takes `style` over, which
// must be a style of its own, not one in use. Returns the style to give the
// bars: `style` itself when it is a proxy, which keeps its own changes.
QStyle *over(QStyle *style);

} // namespace compacttabs
