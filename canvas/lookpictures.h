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

// The room, in kilobytes, that Qt's pixel cache is given for the pictures.
// At a zoom where each element lies between pixels in a way of its own,
// each element has a picture of its own, and a cache smaller than what a
// repaint shows drops each picture before it is shown again: a view
// zoomed out over the 10,000 elements of a large project then draws them
// all anew at each step of a rubber band. Their pictures take some 100 MB
// there; Qt's default is 10 MB. The cache fills only as far as pictures
// are made: at 1:1 all elements that look the same share one.
constexpr int cacheRoom = 128 * 1024;
// Gives Qt's pixel cache at least that room. Called before the memory
// reserve is taken, which counts the cache at its limit.
void makeRoom();

} // namespace lookpictures
