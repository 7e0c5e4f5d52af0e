#pragma once
// Pictures that elements name by path (icons, images). They are read only
// from compiled-in resources or regular files, never from devices, folders
// or pipes. Each path is decoded once and the picture shared by every item
// that shows it; each item keeps its own handle until its path changes or
// the picture of its path is read anew, so painting never touches the disk.
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <QVector>

#include <memory>

class QPainter;

namespace pictures {

// A ":/" resource or a regular file (after following links) that reports a
// size: an empty file holds no picture, and the kernel's files report none.
bool isReadableSource(const QString &path);

// The decoded picture, or a null image when the path is not a readable
// source, cannot be decoded or declares an absurd size. `readFailed` tells
// whether the disk failed a read (rather than the file holding no picture),
// which a later attempt may not meet again. A failed read gives no picture
// whatever the decoder made of the bytes it got: some decoders return the
// rows they read before the error, the rest left grey.
QImage load(const QString &path, bool *readFailed = nullptr);

// The picture with every pixel that is not fully transparent painted in
// `colour`, each keeping its own alpha; the colour's alpha plays no part.
QImage recoloured(const QImage &source, const QColor &colour);
// The same, in place, for an image in Format_ARGB32.
void recolour(QImage &image, const QColor &colour);

// The picture at `path` as every item shares it: decoded at the first
// request, again only once the file has changed on disk (or after no item
// held it any more), or when the last read of it failed, at most once a
// pass (see newPass). Resources never change.
QImage shared(const QString &path, bool *readFailed = nullptr);
// The same picture as a pixmap, shared in the same way.
QPixmap sharedPixmap(const QString &path);
// The pixmap of `decoded`, the picture shared for `path` (or one it held
// before), without looking at the disk.
QPixmap sharedPixmap(const QString &path, const QImage &decoded);
// A picker names the file again: it is read now, whatever its date and size
// say, and replaces the picture shared for its path unless it holds the same
// pixels; not again in a pass in which its read failed (see newPass).
// Resources never change.
void reread(const QString &path);
// How many times a picture shared for a path was replaced by what its file
// holds now (see Cache::image).
quint64 renewals();
// Starts a pass over the pictures: a paint of the canvas, an export. A
// picture whose read failed is read again at its first request in the next
// pass, and not again in that pass, so that a thousand elements showing one
// picture on a failing disk cost one read a paint rather than a thousand;
// the looks' pictures keep the ones a pass shows (see lookpictures::paint).
void newPass();
// The pass under way, counted up by each newPass.
quint64 pass();

// A shared picture recoloured (see `recoloured`), shared per colour; a
// picture over 2048 pixels on a side is first scaled down to that.
QImage sharedRecoloured(const QImage &source, const QColor &colour);
// Where a painter samples a picture drawn scaled without smoothing: for
// each column and row of the device pixels the drawing touches, the
// picture's column and row. Empty where a copy so sampled would hold no
// fewer pixels than the picture itself.
struct Samples
{
    QVector<int> columns, rows;
    bool isEmpty() const { return columns.isEmpty(); }
};
// The samples of a picture of `size` drawn into `target` by `painter` as it
// stands (its transform, device pixel ratio and hints). The painter itself
// tells them, drawing pictures a pixel high or wide whose colours number
// their pixels into a line of scratch pixels, so that a copy made from them
// is pixel for pixel what drawing the picture directly gives.
Samples samples(const QSize &size, const QRectF &target, const QPainter &painter);
// `source` as `samples` take it, one pixel a device pixel, in Format_ARGB32.
// Only the rows taken are converted: a picture of millions of pixels of one
// bit each is never converted whole.
QImage sampled(const QImage &source, const Samples &samples);
// A shared picture as sampled, recoloured, shared per samples and colour;
// recoloured whole (as above) for empty samples.
QImage sharedRecoloured(const QImage &source, const QColor &colour, const Samples &samples);
// Draws `image` scaled into `target` as one drawing of all of it gives it,
// also where the painter repaints only some places of a widget: the painter
// samples a picture drawn scaled from where the repainted area starts, a
// column or a row off from its whole drawing now and then, which would leave
// seams at the edges of a partial repaint. The device pixels whose middles
// the target covers show the picture, taken as the whole drawing samples it.
void drawAsWhole(QPainter &painter, const QRectF &target, const QImage &image);
// Draws `image` into `target`: one of its pixels a device pixel where it is
// a copy sampled for that target and painter, else scaled as a painter does.
void drawSampled(QPainter &painter, const QRectF &target, const QImage &image);

// One item's picture for one path at a time: loaded at the first request and
// again only when the path differs from the last one, or when the disk failed
// the last read of it. Once the shared picture of the path is replaced (see
// renewals), the next request takes the new one, without looking at the
// disk: every item naming a file shows it as it was read last.
class Cache
{
public:
    const QImage &image(const QString &path);
    // The shared picture of the path held was replaced since: the next
    // request takes another.
    bool renewed() const;
    // The picture recoloured, kept until path or colour change.
    const QImage &recolouredImage(const QString &path, const QColor &colour);
    // The same as `painter` draws it into `target` (see samples and
    // sharedRecoloured), kept until path, colour or what the painter samples
    // change; the samples are taken again only when the painter's scale, its
    // fractions of a pixel, its hints or the target change.
    const QImage &recolouredImage(const QString &path, const QColor &colour, const QRectF &target,
                                  const QPainter &painter);
    int loads() const { return loadCount; }
    // The disk failed the last read: the next request in a later pass (see
    // newPass) reads the file again.
    bool readFailed() const { return held && held->readFailed; }

    // What the requests above hold for `path` (and `colour`); a null image
    // when they were not made.
    const QImage &at(const QString &path) const;
    const QImage &recolouredAt(const QString &path, const QColor &colour) const;

private:
    const QImage &recolouredImage(const QString &path, const QColor &colour, const Samples &samples);

    // Made at the first request: an item carries several caches, and most
    // items of a large project never show a picture.
    struct Held
    {
        QString path;
        QImage decoded;
        QRgb tint = 0;
        Samples tintSamples; // asked for; empty for the whole picture
        // What the samples were taken for (see recolouredImage).
        QSize sampledSize;
        QRectF sampledTarget;
        QTransform sampledBy;
        int sampledHints = -1;
        Samples sampled;
        QImage tinted;
        bool tintValid = false;
        bool readFailed = false;
        quint64 seen = 0; // the renewals when `decoded` was taken
    };
    void follow();
    std::unique_ptr<Held> held;
    int loadCount = 0;
};

} // namespace pictures
