#include "lookpictures.h"
#include "memoryshort.h"

#include "app/memoryreserve.h"

#include <QCache>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QRegion>

#include <cmath>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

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

// A picture of a size drawn scaled into a target by a painter's scale,
// fractions of a pixel and hints: moved by whole pixels, a painter takes
// the same samples.
struct SamplesKey
{
    QSize size;
    QRectF target;
    QTransform by;
    int hints = 0;
};

bool operator==(const SamplesKey &a, const SamplesKey &b)
{
    return a.size == b.size && a.target == b.target && a.by == b.by && a.hints == b.hints;
}

uint qHash(const SamplesKey &key, uint seed)
{
    uint h = ::qHash(key.size.width(), seed);
    h = ::qHash(key.size.height(), h);
    for (qreal v : {key.target.x(), key.target.y(), key.target.width(), key.target.height(), key.by.m11(),
                    key.by.m22(), key.by.dx(), key.by.dy()})
        h = ::qHash(v, h);
    return ::qHash(key.hints, h);
}

// The room's share for samples, as a divisor.
constexpr qint64 samplesShare = 16;

// What a kept picture takes besides its pixels: its key (a look, about a
// kilobyte; its texts and font are shared with the element's own values)
// and the cache's node for it.
constexpr int keyBytes = int(sizeof(Key)) + 128;

// What a kept picture of `size` costs: its pixels and its key.
qint64 costOf(const QSize &size)
{
    return qint64(size.width()) * size.height() * 4 + keyBytes;
}

// A kept picture and the last pass that showed it (see pictures::newPass).
struct Kept
{
    QPixmap picture;
    quint64 pass = 0;
};

// A picture larger than this is not made: so large an element costs little
// more drawn directly than blitted, and its picture would take the room of
// hundreds of small ones.
constexpr qint64 largestPicture = qint64(10240) * 1024 / 8;

// The room is measured again once pictures of this much more were asked
// for since it last was: it grows past what memory allows by no more than
// that, and a room that memory once shrank to nothing grows again once
// memory is free.
constexpr qint64 measureEvery = qint64(1) << 20;

// The pictures kept, each costing its pixels and its key in bytes; the
// cache lets the least recently shown go first once the room is full.
struct Pictures
{
    bool enabled = true;
    int noneMade = 0;
    QCache<Key, Kept> kept;
    QCache<SamplesKey, pictures::Samples> samples;
    // The pass under way and what the pictures it has shown cost. Shown
    // last, they are the last the cache lets go: a picture that does not fit
    // beside them would let go one that this pass showed and the next shows
    // again, and is not made.
    quint64 pass = 0;
    qint64 shown = 0;
    // Asked for since the room was last measured, kept or not; -1 before
    // the first measure.
    qint64 askedSinceMeasured = -1;
    // The least room for pictures in which a look drawn directly for want
    // of memory since memoryBack last said so would have had its picture;
    // 0 where none was.
    qint64 wanted = 0;
};

Pictures &state()
{
    static Pictures pictures;
    return pictures;
}

// The memory the system can still give without swapping; negative where
// it does not tell. Read without allocating.
qint64 memoryAvailable()
{
    const int fd = ::open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char text[4096];
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0)
        return -1;
    text[n] = '\0';
    const char *at = std::strstr(text, "MemAvailable:");
    if (!at)
        return -1;
    at += std::strlen("MemAvailable:");
    while (*at == ' ')
        ++at;
    qint64 kb = 0;
    for (; *at >= '0' && *at <= '9'; ++at)
        kb = kb * 10 + (*at - '0');
    return kb * 1024;
}

// What is left of the scarcer of the two; negative where neither is known.
qint64 memoryLeft()
{
    const qint64 addresses = memoryreserve::addressesLeft(), memory = memoryAvailable();
    if (addresses < 0 || memory < 0)
        return qMax(addresses, memory);
    return qMin(addresses, memory);
}

qint64 heldBy(const Pictures &p)
{
    return qint64(p.kept.totalCost()) + p.samples.totalCost();
}

void measure(Pictures &p)
{
    const qint64 r = qBound<qint64>(0, room(heldBy(p), memoryLeft()), mostRoom);
    p.samples.setMaxCost(int(r / samplesShare));
    p.kept.setMaxCost(int(r - r / samplesShare));
    // A smaller room lets the pictures not shown in this pass go first.
    p.shown = qMin(p.shown, qint64(p.kept.totalCost()));
    p.askedSinceMeasured = 0;
}

// The most the pictures alone may take, the samples' share apart.
constexpr qint64 mostKept = mostRoom - mostRoom / samplesShare;

// A look was drawn directly that a room of `need` bytes for pictures would
// have shown from its picture: where the room may grow that large, the
// canvas shows it from its picture once memory allows (see memoryBack).
void want(Pictures &p, qint64 need)
{
    if (need <= mostKept && (!p.wanted || need < p.wanted))
        p.wanted = need;
}

// Memory ran short: every picture and sample goes, and the room is
// measured anew before the next is made.
void letGo(Pictures &p)
{
    p.kept.clear();
    p.samples.clear();
    p.shown = 0;
    p.askedSinceMeasured = -1;
}

// The picture of `key`, made by `draw` and kept; null where the room cannot
// keep it beside the pictures this pass has shown or memory cannot hold it.
// A view whose looks do not fit the room together so keeps the pictures of
// the first it paints and draws the others directly at every repaint, where
// making each and letting it go before it is shown again would cost more
// than drawing it.
QPixmap make(Pictures &p, const Key &key, const QPainter *painter, const std::function<void(QPainter *)> &draw)
{
    const qint64 cost = costOf(key.size);
    if (p.askedSinceMeasured < 0 || p.askedSinceMeasured >= measureEvery)
        measure(p);
    if (p.shown + cost > p.kept.maxCost()) {
        p.askedSinceMeasured += cost;
        want(p, p.shown + cost);
        return QPixmap();
    }
    // Drawn into an image, whose pixels are null when memory cannot hold
    // them (a pixmap's may be missing behind a pixmap that is not null),
    // then handed to the pixmap without a copy.
    QImage image(key.size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        letGo(p);
        want(p, cost);
        return QPixmap();
    }
    image.fill(Qt::transparent);
    {
        QPainter inner(&image);
        inner.setRenderHints(painter->renderHints());
        inner.setPen(painter->pen());
        inner.setBrush(painter->brush());
        inner.setBrushOrigin(painter->brushOrigin());
        inner.setFont(painter->font());
        inner.setTransform(key.local);
        draw(&inner);
    }
    const QPixmap made = QPixmap::fromImage(std::move(image), Qt::NoFormatConversion);
    if (made.isNull()) {
        letGo(p);
        want(p, cost);
        return QPixmap();
    }
    // The cache owns what it is given once it took it: its cost fits (see
    // above), so the cache keeps it.
    std::unique_ptr<Kept> given(new Kept{made, p.pass});
    p.kept.insert(key, given.get(), int(cost));
    given.release();
    p.shown += cost;
    p.askedSinceMeasured += cost;
    return made;
}

} // namespace

qint64 room(qint64 held, qint64 left)
{
    if (left < 0)
        return mostRoom;
    return qBound<qint64>(0, (held + left - spareMemory) / 2, mostRoom);
}

qint64 held()
{
    return heldBy(state());
}

qint64 roomNow()
{
    const Pictures &p = state();
    return qint64(p.kept.maxCost()) + p.samples.maxCost();
}

pictures::Samples samples(const QSize &size, const QRectF &target, const QPainter &painter,
                          const std::function<pictures::Samples()> &take)
{
    Pictures &p = state();
    if (p.noneMade)
        return take();
    QTransform by = painter.deviceTransform();
    by.setMatrix(by.m11(), by.m12(), by.m13(), by.m21(), by.m22(), by.m23(), by.dx() - std::floor(by.dx()),
                 by.dy() - std::floor(by.dy()), by.m33());
    const SamplesKey key{size, target, by, int(painter.renderHints())};
    if (const pictures::Samples *kept = p.samples.object(key))
        return *kept;
    const pictures::Samples made = take();
    // The lists, the key and the cache's node.
    const qint64 cost = qint64(sizeof(int)) * (made.columns.size() + made.rows.size()) + qint64(sizeof(SamplesKey))
                        + qint64(sizeof(pictures::Samples)) + 128;
    if (p.askedSinceMeasured < 0 || p.askedSinceMeasured >= measureEvery)
        measure(p);
    if (cost > p.samples.maxCost()) {
        p.askedSinceMeasured += cost;
        return made;
    }
    // The cache owns what it is given once it took it: its cost fits (see
    // above), so the cache keeps it.
    std::unique_ptr<pictures::Samples> given(new pictures::Samples(made));
    p.samples.insert(key, given.get(), int(cost));
    given.release();
    p.askedSinceMeasured += cost;
    return made;
}

void setEnabled(bool on)
{
    state().enabled = on;
}

void clear()
{
    letGo(state());
}

bool wanting()
{
    return state().wanted > 0;
}

bool memoryBack()
{
    Pictures &p = state();
    if (!p.wanted || p.noneMade)
        return false;
    measure(p);
    if (p.kept.maxCost() < p.wanted)
        return false;
    p.wanted = 0;
    return true;
}

NoneMade::NoneMade()
{
    // What the room holds beyond what memory allows now goes first.
    Pictures &p = state();
    if (!p.noneMade++)
        measure(p);
}

NoneMade::~NoneMade()
{
    --state().noneMade;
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

    if (p.pass != pictures::pass()) {
        p.pass = pictures::pass();
        p.shown = 0;
    }
    QPixmap picture;
    const Key key{std::move(look), t * QTransform::fromTranslate(-pixels.x(), -pixels.y()), pixels.size(),
                  int(painter->renderHints())};
    if (Kept *kept = p.kept.object(key)) {
        picture = kept->picture;
        if (kept->pass != p.pass) {
            kept->pass = p.pass;
            p.shown += costOf(key.size);
        }
    } else if (!p.noneMade) {
        picture = make(p, key, painter, draw);
    } else {
        want(p, p.shown + costOf(key.size));
    }
    if (picture.isNull())
        return false;
    const PainterSaved saved(painter);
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
    return true;
}

} // namespace lookpictures
