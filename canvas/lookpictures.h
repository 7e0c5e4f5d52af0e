#pragma once
// Pictures of the costly previews (rings, bars, cells, clipped or scaled
// pictures, the antialiased bodies of buttons, drop zones and plain shapes),
// each drawn once per look and painter and shared by every item that looks
// the same. A project repeats a few dozen looks over thousands of elements,
// and drawing these previews directly makes a full repaint of the canvas two
// to three times slower ("costly previews drawn directly" in bench_repaint).
// A shared picture gives what drawing directly gives but for the rounding
// of its overlapping shapes (tst_canvas_repaint compares the two).
//
// The pictures and their keys live in one room of their own (see `room`),
// which follows what memory allows; what the room cannot keep is drawn
// directly, and a picture that cannot be had lets the room go. The room
// also keeps where scaled pictures take their pixels from (see `samples`).
#include "itemlook.h"
#include "pictures.h"

#include <QtGlobal>
#include <functional>

class QPainter;

namespace lookpictures {

// Draws `look`, whose bounds in item coordinates are `bounds`, from the
// picture it shares with every equal look drawn by a painter of the same
// scale, fractions of a pixel and hints; `draw` makes the picture at the
// first request (and again once the room has let it go). False, with
// nothing drawn, where a picture blitted at whole device pixels would not
// give what direct drawing gives (anything but a raster device at ratio 1
// without turn or shear, at full opacity with plain blending), for a picture
// too large to share, and for one the room cannot keep or memory cannot
// hold: the caller then draws directly. The room keeps a picture only
// beside those shown since the pass began (see pictures::newPass), never
// letting one of them go for it: where a repaint shows more than the room
// holds, the looks that do not fit are drawn directly at every repaint
// rather than made and let go before they are shown again. Catches no
// failed allocation: it runs in the memory lent to the paint (see
// memoryshort.h), and a picture whose pixels cannot be had is no failure.
bool paint(QPainter *painter, ItemLook look, const QRectF &bounds, const std::function<void(QPainter *)> &draw);

// Where a picture of `size` drawn scaled into `target` by `painter` takes
// its pixels (see pictures::drawAsWhole), made by `take` at the first
// request and kept in the room for each size, target, scale, fraction of a
// pixel and hints: a repaint of the images, waveforms and song positions it
// meets finds theirs at hand. A sixteenth of the room is theirs, counted
// with the pictures; nothing is kept while no picture is made (see
// NoneMade).
pictures::Samples samples(const QSize &size, const QRectF &target, const QPainter &painter,
                          const std::function<pictures::Samples()> &take);

// Whether a look was drawn directly since memoryBack last said so where a
// picture would show it once memory allows: its picture could not be made
// (the room too small for what memory allowed then, the pixels not to be
// had, or a NoneMade alive). A look's picture and its direct drawing
// differ by a level or a few in pixels where its shapes overlap (blended
// into the picture first, they round otherwise), so a canvas showing such
// a look differs from what a repaint shows once its picture is made.
bool wanting();

// Where looks are wanting: measures the room anew, and whether it now
// holds the pictures they wanted (none while a NoneMade lives). If so, what
// they wanted is forgotten, and the caller repaints what shows them; if
// not, they stay wanting.
bool memoryBack();

// On unless turned off; off, every look is drawn directly.
void setEnabled(bool on);

// Lets every picture go.
void clear();


// The most the pictures and their keys take together, in bytes. At a zoom
// where each element lies between pixels in a way of its own, each element
// has a picture of its own, and where the room is smaller than what a
// repaint shows, the elements beyond it are drawn directly at each step of
// a rubber band (see paint) over the 10,000 elements of a large project
// zoomed out. Their pictures take some 100 MB there. The room fills
// only as far as pictures are made: at 1:1 all elements that look the same
// share one.
constexpr qint64 mostRoom = qint64(128) << 20;

// Below this much memory left the room gives back what it holds rather
// than grow.
constexpr qint64 spareMemory = qint64(32) << 20;

// The room for pictures that hold `held` bytes now, with `left` bytes left
// of the scarcer of the address space under the process's limit and the
// memory the system can still give (negative: neither is known): half of
// what the pictures hold and what is left above `spareMemory` together,
// never more than `mostRoom`. The pictures so take at most as much as they
// leave to the rest of the editor, and once less than the spare is left
// they give back at once twice what is missing. The heap keeps what
// pictures let go for the next allocations: under a tight limit the room
// may settle at nothing, every look then drawn directly.
qint64 room(qint64 held, qint64 left);

// What the pictures, the samples and their keys take now, and the room
// they have together.
qint64 held();
qint64 roomNow();

// While one lives no picture is made: a look not kept already is drawn
// directly. A command that may take all the memory there is holds one, so
// that the window's repaints meanwhile take no more than a direct drawing.
class NoneMade
{
public:
    NoneMade();
    ~NoneMade();
    NoneMade(const NoneMade &) = delete;
    NoneMade &operator=(const NoneMade &) = delete;
};

} // namespace lookpictures
