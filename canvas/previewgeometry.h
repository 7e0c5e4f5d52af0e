#pragma once
// Where the previews of texts, pictures, circular controls, faders and
// visuals put their parts: rectangles, bar and cell layouts, turns and the
// choice of fader track brush. Free of painters so it can be checked exactly.
// W, H, X and Y below are the width, height and corner of the item rectangle.
#include <QPainterPath>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

namespace previewgeometry {

// Repeated parts (bars, cells, lines) drawn at most; counts come from files.
constexpr int maxParts = 1000;
// Grid lines drawn at most in each direction.
constexpr int maxGridLines = 10000;

// Whole numbers: halves upward, and toward zero; both saturate so absurd
// values cannot overflow.
int roundHalfUp(double v);
int cut(double v);
// x, y, width and height each rounded halves upward.
QRect roundedRect(const QRectF &r);

// Background: the target of its picture, stretched over the rectangle or,
// with `fit`, scaled to fit and centred. Null when there is nothing to draw.
QRect backgroundPictureRect(const QRectF &r, const QSize &picture, bool fit);
// Grid line positions g, 2g, ... up to `extent` inclusive; none below g = 1.
QVector<int> gridPositions(double extent, int g);

// Text group: the baseline shared by the four texts, and the strings whose
// widths put each text after the previous ones (one space after each).
int textGroupBaseline(const QRectF &r, int pixelSize);
QStringList textGroupPrefixes(const QString &t1, const QString &t2, const QString &t3);

// Cover picture: inside the full border width, cut to whole pixels.
QRect coverPictureRect(const QRectF &r, int borderwd);
// Video and browser placeholders: centred squares of 30 % of the smaller
// side, and of 20 % of its whole-number part.
QRectF videoPlaceholder(const QRectF &r);
QRectF browserPlaceholder(const QRectF &r);

// Circular controls; both sides come from W since these items are square.
QRectF bodyRect(const QRectF &r, double knobsize);
QRectF ringInnerRect(const QRectF &r, double ringsize);
QRectF pointerRect(const QRectF &r, double faderwidth, double faderheight);
QPointF turnCentre(const QRectF &r);
// The knob's ring band over its range: 2 x angle degrees centred on the top,
// `ringsize` percent of W wide. The canvas and the exported ring pictures
// draw this one path.
QPainterPath knobRingPath(const QRectF &r, double angle, double ringsize);
// Clockwise turn of the knob pointer: to the start of the range previewed
// On, to its end previewed Over, upright otherwise.
double knobPointerTurn(bool selected, int previewstate, int angle);

// Circular equalizer: the bar at the top and the turns, in degrees, at
// which it is drawn (a, 2a, ..., 360).
struct CircularBars
{
    QRectF bar;
    QVector<double> turns;
};
CircularBars circularEqualizer(const QRectF &r, int bars, double barswidth, double margin);

// Fader.
enum class HandlePlace { Centre, Start, End };
HandlePlace faderHandlePlace(int previewstate);
QRectF faderTrackRect(const QRectF &r, int faderinwidth, int faderinheight);
QRectF faderHandleRect(const QRectF &r, int faderfdwidth, int faderfdheight, int orientation, HandlePlace place);
// The picture skin.xml names for a fader's handle `handle`, standing at the
// centre of `r`: the whole handle, the outer half of an outline `borderwd`
// wide included, in whole pixels, within the fader's own rectangle. The
// handle is drawn cut to it wherever it stands.
QRect faderHandlePicture(const QRectF &r, const QRectF &handle, int borderwd);
// Where a fader's handle is shown at `place`, with that picture: in the
// middle as faderHandleRect has it; at either end of its travel the picture
// meets that end of the fader's rectangle, as the player moves it within
// the fader, and the handle stands in it as in the middle.
struct HandleShown
{
    QRectF handle;
    QRectF picture;
};
HandleShown faderHandleAt(const QRectF &r, int faderfdwidth, int faderfdheight, int orientation, HandlePlace place,
                          int borderwd);
QVector<QRectF> faderLines(const QRectF &r, int lines, double faderlinewidth, double faderlineheight, int orientation);

// The brush of the fader's inner track: how it is made and from which set
// (2 over, 3 oversel; split looks combine both).
enum class TrackLook { Solid, Vertical, Horizontal, SplitBrushOffOn, SplitBrushOnOff, SplitGradientOffOn, SplitGradientOnOff };
struct TrackBrush
{
    TrackLook look;
    int set;
    bool operator==(const TrackBrush &o) const { return look == o.look && set == o.set; }
};
TrackBrush faderTrackBrush(bool selected, int previewstate, bool frommiddle, int overfillgrad, int overselfillgrad);

// Linear level visual: the back inset by half the border, cut to whole
// pixels, and the cells (the first at the top or the left).
QRect levelBackRect(const QRectF &r, int borderwd);
QVector<QRectF> levelCells(const QRectF &r, int cells, double margin, double cellheight, int orientation);
// The cell column skin.xml names as the visual's picture, in whole pixels
// (each side rounded up, as the sprite keys hold it): the cells and their
// outlines are drawn cut to it.
QRectF levelColumn(const QRectF &r, int cells, double margin, double cellheight, int orientation);

// Equalizer bars by bass position (`eqbass` 0 left, 2 middle, other
// outside), mirrored about the middle line when `eqmirror` is 1.
QVector<QRectF> equalizerBars(const QRectF &r, int bars, double barswidth, double eqbass, double eqmirror);

// Song position: played third, cue markers and cue line.
QRect songPlayedRect(const QRectF &r);
QPolygonF songTopMarker(const QRectF &r, double size);
QPolygonF songBottomMarker(const QRectF &r, double size);
QRectF songCueLine(const QRectF &r, double width);
// The cue markers' picture: as wide as a marker of `size`, as high as the
// element; the markers and the cue line are drawn cut to it.
QRectF songMarkers(const QRectF &r, double size);

// Scratch wave: its picture and the needle across the middle.
QString scratchPicture(int orientation);
QRect scratchNeedle(const QRectF &r, int orientation);

} // namespace previewgeometry
