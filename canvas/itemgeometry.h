#pragma once
// The arithmetic of canvas items, free of widgets so it can be checked
// exactly: handle places, grid snapping and the canvas clamp, resize drags,
// and the rectangles and state choices of the preview painting.
#include "canvas/shape.h"

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QVector>
#include <Qt>
#include <optional>

class QSettings;

namespace itemgeometry {

// Handle side in pixels: the per-user setting "drawing/hanleSize", 10 when
// absent or not a number, held to a range that keeps items usable.
constexpr int defaultHandleSize = 10;
constexpr int minHandleSize = 4;
constexpr int maxHandleSize = 64;
int clampHandleSize(int size);
// The size every item takes: one value, kept where the setting is read or
// written (the window reads it as it starts, writeStartupSettings writes
// it), since the bounds the toolkit asks for constantly depend on it.
int handleSize() noexcept;
// Keeps `size`, held to the range.
void setHandleSize(int size);
// Keeps the size the per-user store `store` holds.
void readHandleSize(const QSettings &store);

// A rectangle with negative width or height flipped into a positive one.
QRectF normalised(const QRectF &r);

// The item's rectangle grown by the handle band: a = size + margin on the
// left and top, 2a on the right and bottom.
QRectF boundingRectFor(const QRectF &rect, int size, int margin);

// Handle codes: where a handle sits around the item's rectangle and what
// dragging it does. The three bottom-right handles differ in how they resize.
namespace handle {
enum Code : int {
    TopLeft = 0,      // moves the item
    TopMiddle = 1,    // moves the item
    TopRight = 2,     // moves the item
    MiddleLeft = 3,   // moves the item
    MiddleRight = 4,  // the width follows the pointer
    BottomLeft = 5,   // moves the item
    BottomMiddle = 6, // the height follows the pointer
    Free = 7,         // bottom right: width and height follow the pointer
    Square = 8,       // bottom right: both sides follow the vertical motion
    Ratio = 9,        // bottom right: by the item's ratio mode
};
} // namespace handle

// Top-left corner of handle `code` of an item rectangle; no place for any
// other number.
std::optional<QPointF> handlePos(int code, const QRectF &rect, int size, int margin);

// The handle sets, in list order: all eight, the corners of an element that
// keeps equal sides or a proportion of its own, the middle pair, and the
// corners with the free bottom-right handle.
const QVector<int> &allHandles();
const QVector<int> &squareHandles();
const QVector<int> &ratioHandles();
const QVector<int> &middleHandles();
const QVector<int> &freeHandles();

// Handle codes an element of shape `shapetype` gets, in list order, as its
// type record says (ratio handles for a type with a ratio step, square ones
// for a type that keeps equal sides); none for a number that names no shape.
QVector<int> handleCodes(Shape shapetype);

// Handles that move the item when dragged, and those that resize it.
bool movesItem(int code);
bool resizesItem(int code);
Qt::CursorShape handleCursor(int code);

// Grid snapping of one coordinate: the whole part is brought down (toward
// zero) to the grid and any fraction dropped, so the result lies on the grid.
// A grid of 0 snaps nothing.
double snapCoordinate(double c, int gridsize);

// The position an item is allowed to take: snapped (when asked), on whole
// pixels as its map records it, and then held inside the canvas rectangle,
// edges included.
QPointF snapAndClamp(const QPointF &p, bool snap, int gridsize, const QRectF &canvas);

// One step of a handle drag that resizes the item.
struct ResizeStep
{
    int code = handle::Free; // grabbed handle
    QPointF pos;            // pointer, item coordinates
    QPointF presspos;       // press point, item coordinates
    double pressright = 0;  // rectangle's right edge at the press
    double pressbottom = 0; // rectangle's bottom edge at the press
    QRectF rect;            // rectangle before the step
    QPointF scenepos;       // rectangle's top-left corner on the canvas
    QSizeF canvas;          // canvas width and height
    int ratiomode = 0;
    float ratio = 0;
};
// The rectangle after the step. A rectangle already reaching past the canvas
// on the resized side is left as it is; a new width or height is a whole
// number of pixels, as its map records it, and never below 1.
QRectF resizedRect(const ResizeStep &step);

// The shape of an outline of width `borderwd` laid inside the rectangle: the
// outline is centred on the path, so the path is inset by half the width.
QRectF insetRect(const QRectF &r, int borderwd);

// The square a button's icon is drawn into: `iconsize` percent of the smaller
// side, centred, rounded to whole pixels (halves upward).
QRect iconRect(const QRectF &r, int iconsize);

// Colour set shown by the body, outline and text: 0 normal, 1 sel, 2 over,
// 3 oversel. Only a selected item shows its preview state.
int displayedState(bool selected, int previewstate);
// Icon colour set: follows the preview state whether selected or not.
int iconState(int previewstate);

Qt::Alignment textAlignment(int textalign);

} // namespace itemgeometry
