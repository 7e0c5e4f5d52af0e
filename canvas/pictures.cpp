#include "pictures.h"

#include <QFileInfo>
#include <QImageReader>

namespace pictures {

// Anything larger would take hundreds of megabytes for one preview.
static constexpr qint64 maxPixels = qint64(8192) * 8192;

bool isReadableSource(const QString &path)
{
    if (path.isEmpty())
        return false;
    return QFileInfo(path).isFile();
}

QImage load(const QString &path)
{
    if (!isReadableSource(path))
        return QImage();
    QImageReader reader(path);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > maxPixels)
        return QImage();
    return reader.read();
}

QImage recoloured(const QImage &source, const QColor &colour)
{
    if (source.isNull())
        return QImage();
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int r = colour.red(), g = colour.green(), b = colour.blue();
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(line[x]);
            if (a > 0)
                line[x] = qRgba(r, g, b, a);
        }
    }
    return image;
}

const QImage &Cache::image(const QString &path)
{
    if (!valid || path != cachedPath) {
        cachedPath = path;
        decoded = load(path);
        valid = true;
        tintValid = false;
        ++loadCount;
    }
    return decoded;
}

const QImage &Cache::recolouredImage(const QString &path, const QColor &colour)
{
    const QImage &source = image(path);
    const QRgb rgb = colour.rgb();
    if (!tintValid || rgb != tint) {
        tinted = recoloured(source, colour);
        tint = rgb;
        tintValid = true;
    }
    return tinted;
}

} // namespace pictures
