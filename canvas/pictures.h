#pragma once
// Pictures that elements name by path (icons, images). They are read only
// from compiled-in resources or regular files, never from devices, folders
// or pipes. Each path is decoded once and the picture shared by every item
// that shows it; each item keeps its own handle until its path changes, so
// painting never touches the disk.
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <memory>

namespace pictures {

// A ":/" resource or a regular file (after following links) that reports a
// size: an empty file holds no picture, and the kernel's files report none.
bool isReadableSource(const QString &path);

// The decoded picture, or a null image when the path is not a readable
// source, cannot be decoded or declares an absurd size. `readFailed` tells
// whether the disk failed a read (rather than the file holding no picture),
// which a later attempt may not meet again.
QImage load(const QString &path, bool *readFailed = nullptr);

// The picture with every pixel that is not fully transparent painted in
// `colour`, each keeping its own alpha; the colour's alpha plays no part.
QImage recoloured(const QImage &source, const QColor &colour);
// The same, in place, for an image in Format_ARGB32.
void recolour(QImage &image, const QColor &colour);

// The picture at `path` as every item shares it: decoded at the first
// request, again only once the file has changed on disk (or after no item
// held it any more), or when the last read of it failed. Resources never
// change.
QImage shared(const QString &path, bool *readFailed = nullptr);
// The same picture as a pixmap, shared in the same way.
QPixmap sharedPixmap(const QString &path);
// A shared picture recoloured (see `recoloured`), shared per colour; a
// picture over 2048 pixels on a side is first scaled down to that.
QImage sharedRecoloured(const QImage &source, const QColor &colour);

// One item's picture for one path at a time: loaded at the first request and
// again only when the path differs from the last one, or when the disk failed
// the last read of it.
class Cache
{
public:
    const QImage &image(const QString &path);
    // The picture recoloured, kept until path or colour change.
    const QImage &recolouredImage(const QString &path, const QColor &colour);
    int loads() const { return loadCount; }
    // The disk failed the last read: the next request reads the file again.
    bool readFailed() const { return held && held->readFailed; }

    // What the requests above hold for `path` (and `colour`); a null image
    // when they were not made.
    const QImage &at(const QString &path) const;
    const QImage &recolouredAt(const QString &path, const QColor &colour) const;

private:
    // Made at the first request: an item carries several caches, and most
    // items of a large project never show a picture.
    struct Held
    {
        QString path;
        QImage decoded;
        QRgb tint = 0;
        QImage tinted;
        bool tintValid = false;
        bool readFailed = false;
    };
    std::unique_ptr<Held> held;
    int loadCount = 0;
};

} // namespace pictures
