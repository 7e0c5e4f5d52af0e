#include "pictures.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <iterator>

namespace pictures {

// Anything larger would take hundreds of megabytes for one preview.
static constexpr qint64 maxPixels = qint64(8192) * 8192;
// The largest side of a recoloured copy the canvas keeps.
static constexpr int maxTintedSide = 2048;

namespace {

// A file that remembers a failed read: the image reader seeks after its
// probes, which clears the file's own error.
class WatchedFile : public QFile
{
public:
    using QFile::QFile;
    bool failed = false;

protected:
    qint64 readData(char *data, qint64 maxlen) override
    {
        const qint64 n = QFile::readData(data, maxlen);
        failed = failed || n < 0;
        return n;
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
    if (readFailed)
        *readFailed = image.isNull() && (file.failed || file.error() == QFileDevice::OpenError);
    return image;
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
    bool readFailed = false; // no picture: the next request reads again
};

// The pictures in use, by path, and their recoloured copies by source and
// colour. An entry that only the store still holds is dropped once the
// store has grown: nothing keeps pictures no item shows.
struct Store
{
    QHash<QString, Decoded> decoded;
    QHash<QPair<qint64, QRgb>, QImage> tinted;
    int pruneAt = 64;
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

void prune(Store &s)
{
    if (s.decoded.size() + s.tinted.size() < s.pruneAt)
        return;
    for (auto it = s.decoded.begin(); it != s.decoded.end();) {
        if (onlyStored(it->image) && (it->pixmap.isNull() || it->pixmap.isDetached()))
            it = s.decoded.erase(it);
        else
            ++it;
    }
    for (auto it = s.tinted.begin(); it != s.tinted.end();)
        it = onlyStored(*it) ? s.tinted.erase(it) : std::next(it);
    s.pruneAt = 2 * (s.decoded.size() + s.tinted.size()) + 64;
}

bool isResource(const QString &path)
{
    return path.startsWith(QLatin1Char(':'));
}

Decoded &decodedEntry(const QString &path)
{
    // A resource never changes: it keeps no date and size to compare.
    Decoded d;
    if (!isResource(path)) {
        const QFileInfo info(path);
        d.modified = info.lastModified();
        d.size = info.size();
    }
    Store &s = store();
    auto it = s.decoded.find(path);
    if (it != s.decoded.end() && it->modified == d.modified && it->size == d.size && !it->readFailed)
        return *it;
    prune(s);
    d.image = load(path, &d.readFailed);
    return *s.decoded.insert(path, d);
}

} // namespace

QImage shared(const QString &path, bool *readFailed)
{
    const Decoded &d = decodedEntry(path);
    if (readFailed)
        *readFailed = d.readFailed;
    return d.image;
}

QPixmap sharedPixmap(const QString &path)
{
    Decoded &d = decodedEntry(path);
    if (d.pixmap.isNull() && !d.image.isNull())
        d.pixmap = QPixmap::fromImage(d.image.copy()); // never sharing the image's data, so each can be dropped
    return d.pixmap;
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

const QImage &Cache::image(const QString &path)
{
    if (!held || path != held->path || held->readFailed) {
        if (!held)
            held.reset(new Held);
        held->path = path;
        held->decoded = shared(path, &held->readFailed);
        held->tintValid = false;
        ++loadCount;
    }
    return held->decoded;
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
    const QImage &source = image(path);
    const QRgb rgb = colour.rgb();
    if (!held->tintValid || rgb != held->tint) {
        held->tinted = sharedRecoloured(source, colour);
        held->tint = rgb;
        held->tintValid = true;
    }
    return held->tinted;
}

} // namespace pictures
