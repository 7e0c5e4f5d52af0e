#include "lookpictures.h"

#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QRegion>

namespace lookpictures {

namespace {

// A look as a painter draws it: the painter's transform moved by whole
// pixels to the picture's corner, the picture's size and the render hints.
struct Key
{
    ItemLook look;
    QTransform local;
    QSize size;
    int hints = 0;
};

bool operator==(const Key &a, const Key &b)
{
    return a.local == b.local && a.size == b.size && a.hints == b.hints && a.look == b.look;
}

uint qHash(const Key &key, uint seed)
{
    uint h = ::qHash(key.look, seed);
    for (qreal v : {key.local.m11(), key.local.m22(), key.local.dx(), key.local.dy()})
        h = ::qHash(v, h);
    h = ::qHash(key.size.width(), h);
    h = ::qHash(key.size.height(), h);
    return ::qHash(key.hints, h);
}

// The fewest keys kept before the keys of dropped pictures go, and the most
// kept at all (each holds a look, about a kilobyte).
constexpr int fewKeys = 4096;
constexpr int mostKeys = 1 << 15;

// A picture larger than an eighth of Qt's default cache is not made: so
// large an element costs little more drawn directly than blitted, and its
// picture would take the room of hundreds of small ones.
constexpr qint64 largestPicture = qint64(10240) * 1024 / 8;

// Each picture made, by its key in Qt's pixel cache, which decides how
// many pictures stay; keys whose pictures it dropped go once there are
// `many`.
struct Pictures
{
    bool enabled = true;
    QHash<Key, QPixmapCache::Key> made;
    int many = fewKeys;
};

Pictures &state()
{
    static Pictures pictures;
    return pictures;
}

void prune(Pictures &p)
{
    if (p.made.size() < p.many)
        return;
    for (auto it = p.made.begin(); it != p.made.end();)
        it = it->isValid() ? std::next(it) : p.made.erase(it);
    // The keys of pictures the cache still holds stay: at a zoom where each
    // element lies between pixels in a way of its own, each has a picture
    // of its own, and dropping them all at once would have a view of
    // thousands draw every one anew at each repaint.
    if (p.made.size() >= mostKeys / 2) {
        for (const QPixmapCache::Key &key : qAsConst(p.made))
            QPixmapCache::remove(key);
        p.made.clear();
    }
    p.many = qMax(fewKeys, 2 * p.made.size());
}

} // namespace

void setEnabled(bool on)
{
    state().enabled = on;
}

void makeRoom()
{
    if (QPixmapCache::cacheLimit() < cacheRoom)
        QPixmapCache::setCacheLimit(cacheRoom);
}

bool paint(QPainter *painter, ItemLook look, const QRectF &bounds, const std::function<void(QPainter *)> &draw)
{
    Pictures &p = state();
    if (!p.enabled)
        return false;
    const QTransform t = painter->worldTransform();
    const QPaintEngine *engine = painter->paintEngine();
    if (t.type() > QTransform::TxScale || painter->opacity() != 1.0
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver || !engine
        || engine->type() != QPaintEngine::Raster || painter->device()->devicePixelRatioF() != 1.0)
        return false;
    const QRect pixels = t.mapRect(bounds).toAlignedRect();
    const qint64 bytes = qint64(pixels.width()) * pixels.height() * 4;
    if (pixels.isEmpty() || bytes > largestPicture)
        return false;

    const Key key{std::move(look), t * QTransform::fromTranslate(-pixels.x(), -pixels.y()), pixels.size(),
                  int(painter->renderHints())};
    QPixmap picture;
    const auto found = p.made.constFind(key);
    if (found == p.made.constEnd() || !QPixmapCache::find(*found, &picture)) {
        prune(p);
        picture = QPixmap(pixels.size());
        picture.fill(Qt::transparent);
        QPainter inner(&picture);
        inner.setRenderHints(painter->renderHints());
        inner.setPen(painter->pen());
        inner.setBrush(painter->brush());
        inner.setBrushOrigin(painter->brushOrigin());
        inner.setFont(painter->font());
        inner.setTransform(key.local);
        draw(&inner);
        inner.end();
        p.made.insert(key, QPixmapCache::insert(picture));
    }
    painter->save();
    painter->resetTransform();
    // Under a clip of several rectangles the raster engine walks every line
    // of the picture; each exposed part blitted on its own gives the same
    // pixels for a fraction of that.
    const QRegion exposed = engine->systemClip();
    if (exposed.rectCount() > 1) {
        const QTransform device = painter->deviceTransform();
        const QPoint offset(qRound(device.dx()), qRound(device.dy()));
        for (const QRect &r : exposed) {
            const QRect part = r.translated(-offset) & pixels;
            if (!part.isEmpty())
                painter->drawPixmap(part.topLeft(), picture, part.translated(-pixels.topLeft()));
        }
    } else {
        painter->drawPixmap(pixels.topLeft(), picture);
    }
    painter->restore();
    return true;
}

} // namespace lookpictures
