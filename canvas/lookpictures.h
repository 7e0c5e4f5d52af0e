#pragma once
// Pictures of the costly previews (rings, bars, cells, clipped or scaled
// pictures, the antialiased bodies of buttons, drop zones and plain shapes),
// each drawn once per look and painter and shared by every item that looks
// the same. A project repeats a few dozen looks over thousands of elements,
// and drawing these previews directly makes a full repaint of the canvas two
// to three times slower ("costly previews drawn directly" in bench_repaint).
// A shared picture gives what drawing directly gives (tst_canvas_repaint
// compares the two).
#include "itemlook.h"

#include <functional>

class QPainter;

namespace lookpictures {

// Draws `look`, whose bounds in item coordinates are `bounds`, from the
// picture it shares with every equal look drawn by a painter of the same
// scale, fractions of a pixel and hints; `draw` makes the picture at the
// first request (and again once Qt's pixel cache has dropped it). False,
// with nothing drawn, where a picture blitted at whole device pixels would
// not give what direct drawing gives (anything but a raster device at ratio 1
// without turn or shear, at full opacity with plain blending), and for a
// picture too large for the pixel cache.
bool paint(QPainter *painter, ItemLook look, const QRectF &bounds, const std::function<void(QPainter *)> &draw);

// On unless turned off; off, every look is drawn directly.
void setEnabled(bool on);

} // namespace lookpictures
