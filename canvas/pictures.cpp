#include "pictures.h"

#include "lookpictures.h"
#include "memoryshort.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPaintEngine>
#include <QPainter>
#include <QtMath>
#include <QVector>
#include <cmath>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

namespace pictures {

// Anything larger would take hundreds of megabytes for one preview.
static constexpr qint64 maxPixels = qint64(8192) * 8192;
// The largest side of a recoloured copy the canvas keeps.
static constexpr int maxTintedSide = 2048;

namespace {

// A file that remembers a failed read: the image reader seeks after its
// probes, which clears the file's own error. A read that ends short of the
// file's size is one too (a network file system that lost the rest): the
// file gives less than it holds.
class WatchedFile : public QFile
{
public:
    using QFile::QFile;
    bool failed = false;

protected:
    qint64 readData(char *data, qint64 maxlen) override
    {
        const qint64 n = QFile::readData(data, maxlen);
        failed = failed || n < 0 || (n < maxlen && endedEarly());
        return n;
    }

private:
    bool endedEarly() const
    {
        // Resources have no descriptor, and never fail.
        const int fd = handle();
        struct stat st;
        if (fd < 0 || ::fstat(fd, &st) != 0)
            return false;
        const off_t at = ::lseek(fd, 0, SEEK_CUR);
        return at >= 0 && at < st.st_size;
    }
};

} // namespace

bool isReadableSource(const QString &path)
{
    if (path.isEmpty())
        return false;
    // A file that reports no size holds no picture, or is one of the
    // kernel's, some of which never end.
    const QFileInfo info(path);
    return info.isFile() && info.size() > 0;
}

QImage load(const QString &path, bool *readFailed)
{
    if (readFailed)
        *readFailed = false;
    if (!isReadableSource(path))
        return QImage();
    // The reader takes the format from the file's name as it would from the
    // path; the file is ours so that its read errors can be told apart.
    WatchedFile file(path);
    QImageReader reader(&file);
    const QSize size = reader.size();
    QImage image;
    if (!size.isValid() || qint64(size.width()) * size.height() <= maxPixels)
        image = reader.read();
    const bool failed =
        file.failed || file.error() == QFileDevice::OpenError || reader.error() == QImageReader::DeviceError;
    if (readFailed)
        *readFailed = failed;
    return failed ? QImage() : image;
}

QImage recoloured(const QImage &source, const QColor &colour)
{
    if (source.isNull())
        return QImage();
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    recolour(image, colour);
    return image;
}

void recolour(QImage &image, const QColor &colour)
{
    Q_ASSERT(image.isNull() || image.format() == QImage::Format_ARGB32);
    const int r = colour.red(), g = colour.green(), b = colour.blue();
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(line[x]);
            if (a > 0)
                line[x] = qRgba(r, g, b, a);
        }
    }
}

namespace {

struct Decoded
{
    QImage image;
    QPixmap pixmap; // made at the first request for it
    QDateTime modified;
    qint64 size = -1;
    bool readFailed = false; // no picture: a request of a later pass reads again
    quint64 pass = 0;        // the pass of the read
};

// The pictures in use, by path; their copies at the sizes they are drawn, by
// source and size; their recoloured copies by source (or drawn copy) and
// colour. An entry that only the store still holds is dropped once the
// store has grown: nothing keeps pictures no item shows.
struct Store
{
    QHash<QString, Decoded> decoded;
    QHash<QPair<qint64, QByteArray>, QImage> drawn;
    QHash<QPair<qint64, QRgb>, QImage> tinted;
    int pruneAt = 64;
    quint64 pass = 0;
    quint64 renewals = 0; // pictures replaced by what their files hold now
};

Store &store()
{
    static Store s;
    return s;
}

bool onlyStored(const QImage &image)
{
    return image.isNull() || image.isDetached();
}

int entries(const Store &s)
{
    return s.decoded.size() + s.drawn.size() + s.tinted.size();
}

void prune(Store &s)
{
    if (entries(s) < s.pruneAt)
        return;
    for (auto it = s.decoded.begin(); it != s.decoded.end();) {
        if (onlyStored(it->image) && (it->pixmap.isNull() || it->pixmap.isDetached()))
            it = s.decoded.erase(it);
        else
            ++it;
    }
    for (auto it = s.tinted.begin(); it != s.tinted.end();)
        it = onlyStored(*it) ? s.tinted.erase(it) : std::next(it);
    for (auto it = s.drawn.begin(); it != s.drawn.end();)
        it = onlyStored(*it) ? s.drawn.erase(it) : std::next(it);
    s.pruneAt = 2 * entries(s) + 64;
}

bool isResource(const QString &path)
{
    return path.startsWith(QLatin1Char(':'));
}

// The file's date and size as the entry keeps them; a resource never
// changes, and keeps none.
Decoded stamped(const QString &path)
{
    Decoded d;
    if (!isResource(path)) {
        const QFileInfo info(path);
        d.modified = info.lastModified();
        d.size = info.size();
    }
    return d;
}

// `d`, a file's date and size, with what the file holds now. What the
// store lets go is let go first: the picture may be large.
Decoded read(const QString &path, Decoded d)
{
    Store &s = store();
    prune(s);
    d.image = load(path, &d.readFailed);
    d.pass = s.pass;
    return d;
}

// Stores what a file was read to. A picture that replaces another of the
// same path counts as a renewal: the caches holding the old one follow (see
// Cache::image). The same pixels read again leave every item sharing what
// it holds.
Decoded &keep(const QString &path, const Decoded &d)
{
    Store &s = store();
    const auto it = s.decoded.find(path);
    if (it != s.decoded.end()) {
        if (!it->readFailed && !d.readFailed && it->image == d.image) {
            it->modified = d.modified;
            it->size = d.size;
            return *it;
        }
        if (!(it->image.isNull() && d.image.isNull()))
            ++s.renewals;
    }
    return *s.decoded.insert(path, d);
}

Decoded &decodedEntry(const QString &path)
{
    Store &s = store();
    auto it = s.decoded.find(path);
    // Read in this pass already and failed: not even looked at again before
    // the next, for every element that shows it.
    if (it != s.decoded.end() && it->readFailed && it->pass == s.pass)
        return *it;
    const Decoded d = stamped(path);
    if (it != s.decoded.end() && it->modified == d.modified && it->size == d.size && !it->readFailed)
        return *it;
    return keep(path, read(path, d));
}

// The picture stored for `path`, without looking at the disk; null when
// none is stored.
const Decoded *stored(const QString &path)
{
    const Store &s = store();
    const auto it = s.decoded.constFind(path);
    return it == s.decoded.constEnd() ? nullptr : &*it;
}

} // namespace

QImage shared(const QString &path, bool *readFailed)
{
    const Decoded &d = decodedEntry(path);
    if (readFailed)
        *readFailed = d.readFailed;
    return d.image;
}

void newPass()
{
    ++store().pass;
}

quint64 pass()
{
    return store().pass;
}

void reread(const QString &path)
{
    if (path.isEmpty() || isResource(path))
        return;
    // A read failed in this pass is not tried again before the next, however
    // many elements are given the file.
    const Store &s = store();
    const auto it = s.decoded.constFind(path);
    if (it != s.decoded.constEnd() && it->readFailed && it->pass == s.pass)
        return;
    // A file rewritten within the same tick of its clock, at the same size,
    // keeps its date and size: only reading it tells.
    keep(path, read(path, stamped(path)));
}

quint64 renewals()
{
    return store().renewals;
}

static QPixmap pixmapOf(Decoded &d)
{
    if (d.pixmap.isNull() && !d.image.isNull())
        d.pixmap = QPixmap::fromImage(d.image.copy()); // never sharing the image's data, so each can be dropped
    return d.pixmap;
}

QPixmap sharedPixmap(const QString &path)
{
    return pixmapOf(decodedEntry(path));
}

QPixmap sharedPixmap(const QString &path, const QImage &decoded)
{
    auto it = store().decoded.find(path);
    if (it != store().decoded.end() && it->image.cacheKey() == decoded.cacheKey())
        return pixmapOf(*it);
    return decoded.isNull() ? QPixmap() : QPixmap::fromImage(decoded);
}

QImage sharedRecoloured(const QImage &source, const QColor &colour)
{
    if (source.isNull())
        return QImage();
    Store &s = store();
    const QPair<qint64, QRgb> key(source.cacheKey(), colour.rgb());
    auto it = s.tinted.find(key);
    if (it == s.tinted.end()) {
        prune(s);
        // The canvas shows an icon far smaller than this; a full-size copy
        // per colour of a picture of millions of pixels would take hundreds
        // of megabytes each.
        const bool large = source.width() > maxTintedSide || source.height() > maxTintedSide;
        it = s.tinted.insert(key, recoloured(large ? source.scaled(maxTintedSide, maxTintedSide, Qt::KeepAspectRatio,
                                                                   Qt::FastTransformation)
                                                   : source,
                                             colour));
    }
    return *it;
}

static bool operator==(const Samples &a, const Samples &b)
{
    return a.columns == b.columns && a.rows == b.rows;
}

// The number a pixel's colour gives (see samples), or -1 for a pixel the
// drawing covered only in part or not at all.
static int numbered(QRgb pixel)
{
    return qAlpha(pixel) == 255 ? int(pixel & 0xffffff) : -1;
}

// The numbers painted along the middle line of `painted` (a row, or a
// column when `down`) for a picture `side` pixels long, each pixel covered
// only in part taking its inner neighbour's. Where none is covered whole (a
// line of a pixel or two, with edges between pixels), the pixel under each
// one's centre.
static QVector<int> numbers(const QImage &painted, bool down, int side)
{
    const int n = down ? painted.height() : painted.width();
    QVector<int> v(n, -1);
    // A column's pixels lie a line apart, a row's side by side.
    const uchar *pixel = down ? painted.constBits() + qsizetype(painted.width() / 2) * qsizetype(sizeof(QRgb))
                              : painted.constScanLine(painted.height() / 2);
    const qsizetype step = down ? painted.bytesPerLine() : qsizetype(sizeof(QRgb));
    for (int i = 0; i < n; ++i, pixel += step)
        v[i] = numbered(*reinterpret_cast<const QRgb *>(pixel));
    int first = 0;
    while (first < n && v.at(first) < 0)
        ++first;
    if (first == n) {
        for (int i = 0; i < n; ++i)
            v[i] = qMin(side - 1, int((i + 0.5) * side / n));
        return v;
    }
    for (int i = 0; i < first; ++i)
        v[i] = v.at(first);
    for (int i = first + 1; i < n; ++i) {
        if (v.at(i) < 0)
            v[i] = v.at(i - 1);
    }
    return v;
}

// Samples whatever their count; empty where numbers cannot tell them.
static Samples allSamples(const QSize &size, const QRectF &target, const QPainter &painter)
{
    Samples s;
    const QTransform transform = painter.deviceTransform();
    // Smoothing blends neighbours, which numbers do not survive.
    if (size.isEmpty() || target.isEmpty() || transform.type() > QTransform::TxScale
        || painter.testRenderHint(QPainter::SmoothPixmapTransform))
        return s;
    const QRectF device = transform.mapRect(target);
    const QRect pixels = device.toAlignedRect();
    if (pixels.isEmpty())
        return s;
    // Each pixel's number in its colour, opaque, so that drawing keeps it.
    QImage across(size.width(), 1, QImage::Format_ARGB32), down(1, size.height(), QImage::Format_ARGB32);
    if (across.isNull() || down.isNull())
        return s;
    auto *row = reinterpret_cast<QRgb *>(across.scanLine(0));
    for (int x = 0; x < size.width(); ++x)
        row[x] = 0xff000000u | uint(x);
    for (int y = 0; y < size.height(); ++y)
        *reinterpret_cast<QRgb *>(down.scanLine(y)) = 0xff000000u | uint(y);
    // The drawing along its middle lines, each three pixels thick and read
    // along its middle: an antialiased drawing cut at a picture's edge
    // covers the pixels along that edge only in part, which would leave a
    // line of a single pixel no number to read. Moved by whole pixels, the
    // painter samples as it would in place.
    const QPoint middle = pixels.center();
    auto line = [&](const QImage &picture, int side, bool column) {
        const QSize lineSize = column ? QSize(3, pixels.height()) : QSize(pixels.width(), 3);
        const QPoint at = column ? QPoint(middle.x() - 1, pixels.y()) : QPoint(pixels.x(), middle.y() - 1);
        QImage painted(lineSize, QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::transparent);
        QPainter p(&painted);
        p.setRenderHints(painter.renderHints());
        p.setTransform(transform * QTransform::fromTranslate(-at.x(), -at.y()));
        p.drawImage(target, picture);
        p.end();
        return numbers(painted, column, side);
    };
    s.columns = line(across, size.width(), false);
    s.rows = line(down, size.height(), true);
    return s;
}

Samples samples(const QSize &size, const QRectF &target, const QPainter &painter)
{
    const QRect pixels = painter.deviceTransform().mapRect(target).toAlignedRect();
    if (qint64(pixels.width()) * pixels.height() >= qint64(size.width()) * size.height())
        return Samples();
    return allSamples(size, target, painter);
}

// The part `part` of `source` as `samples` take it (counted in the samples'
// columns and rows), one pixel a device pixel, in `format`: pixels in the
// source's own format, or plain 32-bit ones taken as Format_ARGB32, are
// taken as they are; others a row at a time. A null image where memory
// cannot hold the copy.
static QImage copySampled(const QImage &source, const Samples &samples, const QRect &part, QImage::Format format)
{
    QImage copy(part.size(), format);
    if (copy.isNull() || source.isNull())
        return QImage();
    const bool direct = source.format() == format
                        || (format == QImage::Format_ARGB32 && source.format() == QImage::Format_RGB32);
    QImage row;
    int rowAt = -1;
    for (int y = 0; y < part.height(); ++y) {
        const int from = qBound(0, samples.rows.at(part.y() + y), source.height() - 1);
        if (!direct && from != rowAt) {
            row = source.copy(0, from, source.width(), 1).convertToFormat(QImage::Format_ARGB32);
            rowAt = from;
        }
        const auto *in = reinterpret_cast<const QRgb *>(direct ? source.constScanLine(from) : row.constScanLine(0));
        auto *out = reinterpret_cast<QRgb *>(copy.scanLine(y));
        for (int x = 0; x < part.width(); ++x)
            out[x] = in[qBound(0, samples.columns.at(part.x() + x), source.width() - 1)];
    }
    return copy;
}

QImage sampled(const QImage &source, const Samples &samples)
{
    return copySampled(source, samples, QRect(0, 0, samples.columns.size(), samples.rows.size()),
                       QImage::Format_ARGB32);
}

// The samples as bytes, to key the copies made from them.
static QByteArray keyOf(const Samples &s)
{
    QByteArray key;
    key.reserve(int(sizeof(int)) * (s.columns.size() + s.rows.size() + 1));
    const int w = s.columns.size();
    key.append(reinterpret_cast<const char *>(&w), sizeof w);
    key.append(reinterpret_cast<const char *>(s.columns.constData()), int(sizeof(int)) * s.columns.size());
    key.append(reinterpret_cast<const char *>(s.rows.constData()), int(sizeof(int)) * s.rows.size());
    return key;
}

QImage sharedRecoloured(const QImage &source, const QColor &colour, const Samples &samples)
{
    if (source.isNull() || samples.isEmpty())
        return sharedRecoloured(source, colour);
    Store &s = store();
    const QPair<qint64, QByteArray> key(source.cacheKey(), keyOf(samples));
    auto it = s.drawn.find(key);
    if (it == s.drawn.end()) {
        prune(s);
        it = s.drawn.insert(key, sampled(source, samples));
    }
    // Held here so that the pruning the recolouring may do keeps it.
    const QImage copy = *it;
    return sharedRecoloured(copy, colour);
}

void drawAsWhole(QPainter &painter, const QRectF &target, const QImage &image)
{
    const QPaintEngine *engine = painter.paintEngine();
    const QRegion exposed = engine ? engine->systemClip() : QRegion();
    const QTransform device = painter.deviceTransform();
    const QRectF onDevice = device.mapRect(target);
    // Painting into a picture draws all of it at once; so does a picture
    // drawn one to one, which the painter blits.
    if (exposed.isEmpty() || image.isNull() || onDevice.size() == QSizeF(image.size())) {
        painter.drawImage(target, image);
        return;
    }
    // The device pixels whose middles the picture covers, and the part of
    // them repainted.
    const QRect pixels = onDevice.toAlignedRect();
    const auto take = [&] { return allSamples(image.size(), target, painter); };
    Samples s = lookpictures::samples(image.size(), target, painter, take);
    // Samples kept for a painter moved by whole pixels cover as many.
    if (!s.isEmpty() && (s.columns.size() != pixels.width() || s.rows.size() != pixels.height()))
        s = take();
    if (s.isEmpty()) {
        painter.drawImage(target, image);
        return;
    }
    const QPoint first(qCeil(onDevice.left() - 0.5), qCeil(onDevice.top() - 0.5));
    const QPoint end(qCeil(onDevice.right() - 0.5), qCeil(onDevice.bottom() - 0.5));
    const QRect covered(first, QSize(end.x() - first.x(), end.y() - first.y()));
    // Each part repainted is copied on its own: the handles of a click lie
    // far apart over a large picture, and the box around them holds much of
    // it. Parts past a few are copied in one box around them.
    const QRegion repainted = exposed & covered;
    if (repainted.isEmpty())
        return;
    constexpr int fewParts = 16;
    const QVector<QRect> parts = repainted.rectCount() <= fewParts
                                     ? QVector<QRect>(repainted.begin(), repainted.end())
                                     : QVector<QRect>{repainted.boundingRect()};
    // Pixels of 32 bits are taken as they are; others a row at a time.
    const QImage::Format format = image.format();
    const bool whole = format == QImage::Format_ARGB32 || format == QImage::Format_ARGB32_Premultiplied
                       || format == QImage::Format_RGB32;
    const PainterSaved saved(&painter);
    painter.resetTransform();
    // With the world transform gone the painter still places by the
    // device's own offset; each copy stands at whole device pixels.
    const QTransform offset = painter.deviceTransform();
    const QPoint shift(qRound(offset.dx()), qRound(offset.dy()));
    for (const QRect &part : parts) {
        const QImage copy =
            copySampled(image, s, part.translated(-pixels.topLeft()), whole ? format : QImage::Format_ARGB32);
        if (!copy.isNull())
            painter.drawImage(part.topLeft() - shift, copy);
    }
}

void drawSampled(QPainter &painter, const QRectF &target, const QImage &image)
{
    const QRectF device = painter.deviceTransform().mapRect(target);
    const QRect pixels = device.toAlignedRect();
    if (painter.deviceTransform().type() <= QTransform::TxScale && image.size() == pixels.size())
        painter.drawImage(target, image, device.translated(-pixels.topLeft()));
    else
        painter.drawImage(target, image);
}

const QImage &Cache::image(const QString &path)
{
    if (!held || path != held->path || held->readFailed) {
        if (!held)
            held.reset(new Held);
        held->path = path;
        held->decoded = shared(path, &held->readFailed);
        held->seen = renewals();
        held->tintValid = false;
        ++loadCount;
    } else if (held->seen != renewals()) {
        follow();
    }
    return held->decoded;
}

bool Cache::renewed() const
{
    if (!held || held->seen == renewals())
        return false;
    // A picture held stays stored until replaced; the one replacing it may
    // have been let go since.
    const Decoded *d = stored(held->path);
    return d ? d->image.cacheKey() != held->decoded.cacheKey() : !held->decoded.isNull();
}

void Cache::follow()
{
    if (!renewed()) {
        held->seen = renewals();
        return;
    }
    // The new picture is held by the store until some item takes it; one
    // let go meanwhile is read again.
    QImage now;
    bool failed = false;
    if (const Decoded *d = stored(held->path)) {
        now = d->image;
        failed = d->readFailed;
    } else {
        now = shared(held->path, &failed);
    }
    held->decoded = now;
    held->readFailed = failed;
    held->seen = renewals();
    held->tintValid = false;
    ++loadCount;
}

static const QImage &none()
{
    static const QImage image;
    return image;
}

const QImage &Cache::at(const QString &path) const
{
    return held && held->path == path ? held->decoded : none();
}

const QImage &Cache::recolouredAt(const QString &path, const QColor &colour) const
{
    return held && held->path == path && held->tintValid && held->tint == colour.rgb() ? held->tinted : none();
}

const QImage &Cache::recolouredImage(const QString &path, const QColor &colour)
{
    return recolouredImage(path, colour, Samples());
}

const QImage &Cache::recolouredImage(const QString &path, const QColor &colour, const QRectF &target,
                                     const QPainter &painter)
{
    const QSize size = image(path).size();
    // Moved by whole pixels, a painter samples the same: scrolling takes no
    // new samples.
    QTransform by = painter.deviceTransform();
    by.setMatrix(by.m11(), by.m12(), by.m13(), by.m21(), by.m22(), by.m23(), by.dx() - std::floor(by.dx()),
                 by.dy() - std::floor(by.dy()), by.m33());
    const int hints = int(painter.renderHints());
    if (size != held->sampledSize || target != held->sampledTarget || by != held->sampledBy
        || hints != held->sampledHints) {
        held->sampled = samples(size, target, painter);
        held->sampledSize = size;
        held->sampledTarget = target;
        held->sampledBy = by;
        held->sampledHints = hints;
    }
    return recolouredImage(path, colour, held->sampled);
}

const QImage &Cache::recolouredImage(const QString &path, const QColor &colour, const Samples &samples)
{
    const QImage &source = image(path);
    const QRgb rgb = colour.rgb();
    if (!held->tintValid || rgb != held->tint || !(samples == held->tintSamples)) {
        held->tinted = sharedRecoloured(source, colour, samples);
        held->tint = rgb;
        held->tintSamples = samples;
        held->tintValid = true;
    }
    return held->tinted;
}

} // namespace pictures
