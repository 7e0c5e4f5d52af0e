#include "spritesheet.h"

#include "app/memoryreserve.h"
#include "canvas/pictures.h"
#include "elements/registry.h"
#include "files/savefile.h"
#include "model/mapvalues.h"

#include <QDir>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

// Only for the advice to map the sheet in large pages (madvise), which is Linux's.
#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace sprite {

int side(const QString &text)
{
    const int v = mapvalues::truncated(text);
    return v >= 0 && v <= maxSide ? v : 0;
}

int heldSide(const QString &text)
{
    return qBound(0, mapvalues::truncated(text), maxSide);
}

int Sheet::side(const QMap<QString, QString> &element, const char *key)
{
    const QString &text = element.value(QLatin1String(key));
    const int v = mapvalues::truncated(text);
    if (m_widthKey.isEmpty() && qstrcmp(key, "height") != 0)
        m_widthKey = QLatin1String(key);
    if (v > maxSide && m_pastKey.isEmpty()) {
        m_pastKey = QLatin1String(key);
        m_pastValue = v;
    }
    return sprite::side(text);
}

QString Sheet::sideProblem(const QString &name) const
{
    if (m_pastKey.isEmpty())
        return QString();
    // One arg() call for the name and the value: a name may hold "%1".
    const QString limit = QString(", and skin.png holds no picture larger than %1 pixels on a side").arg(maxSide);
    const QString number = QString::number(m_pastValue);
    if (m_pastKey == QLatin1String("cuemarkersize"))
        return QString("the cue markers of %1 are %2 pixels wide").arg(name, number) + limit
               + ": make the cue markers smaller";
    if (m_pastKey == QLatin1String("height"))
        return QString("%1 is %2 pixels high").arg(name, number) + limit + ": make the element lower";
    return QString("%1 is %2 pixels wide").arg(name, number) + limit + ": make the element narrower";
}

QString narrowProblem(const QString &widthKey, const QString &name, int sheetWidth, int pictureWidth)
{
    const bool cue = widthKey == QLatin1String("cuemarkersize");
    QStringList remedies;
    // No skin.png is wider than maxSide: a wider skin would only be refused too.
    if (pictureWidth <= maxSide)
        remedies << "widen the skin";
    if (cue)
        remedies << "make the cue markers smaller";
    else if (!widthKey.isEmpty())
        remedies << "make the element narrower";
    // One arg() call for the name: a name may hold "%3".
    const QString wide =
        cue ? QString(", %1 pixels wide in a white box of %2 pixels")
                  .arg(QString::number(pictureWidth - 2 * cueMargin), QString::number(pictureWidth))
            : QString(" (%1 pixels wide)").arg(pictureWidth);
    QString text = QString("the skin is %1 pixels wide, narrower than %2%3, which would not fit in skin.png")
                       .arg(QString::number(sheetWidth), (cue ? "the cue markers of " : "a picture of ") + name,
                            wide);
    if (pictureWidth > maxSide)
        text += QString(", and skin.png holds no picture larger than %1 pixels on a side").arg(maxSide);
    return text + ": " + remedies.join(" or ");
}

namespace {

// "a", "a and b", "a, b and c", or with `last` ("or") before the last.
QString listed(const QStringList &items, const QString &last = QStringLiteral("and"))
{
    if (items.size() < 2)
        return items.value(0);
    return QStringList(items.mid(0, items.size() - 1)).join(", ") + " " + last + " " + items.last();
}

} // namespace

QString tooLargeProblem(int width, const QVector<Rows> &rows)
{
    const QString limit = QString::number(maxSide);
    if (width > maxSide)
        return QString("the skin is %1 pixels wide, and skin.png, as wide as the skin, holds no more than %2 pixels "
                       "on a side: make the skin narrower")
            .arg(QString::number(width), limit);
    const int band = rows.isEmpty() || !rows.first().name.isEmpty() ? 0 : rows.first().rows;
    if (band > maxSide)
        return QString("the skin is %1 pixels high, and skin.png, which begins with the skin's background, holds no "
                       "more than %2 pixels on a side: make the skin lower")
            .arg(QString::number(band), limit);
    qint64 total = 0;
    int elements = 0, mostOfAnElement = 0;
    for (const Rows &r : rows) {
        total += r.rows;
        if (!r.name.isEmpty()) {
            ++elements;
            mostOfAnElement = qMax(mostOfAnElement, r.rows);
        }
    }
    // The parts that take the most rows, as many as it takes to free the
    // rows past the limit, when a few do.
    QVector<Rows> most = rows;
    std::stable_sort(most.begin(), most.end(), [](const Rows &a, const Rows &b) { return a.rows > b.rows; });
    const qint64 excess = qMax<qint64>(1, total - maxSide);
    qint64 freed = 0;
    QStringList named;
    bool background = false;
    for (int k = 0; k < most.size() && k < 3 && freed < excess; ++k) {
        const Rows &r = most.at(k);
        freed += r.rows;
        background = background || r.name.isEmpty();
        named << QString("%1 (%2 pixels)").arg(r.name.isEmpty() ? QString("the skin's background") : r.name,
                                               QString::number(r.rows));
    }
    const QString start = QString("skin.png would be more than %1 pixels high, the most it holds").arg(limit);
    // Widening the skin puts more pictures in a row, which helps only where
    // no element's rows alone fill the sheet below the background.
    const bool widen = width < maxSide && qint64(band) + mostOfAnElement <= maxSide;
    QStringList remedies;
    if (freed >= excess) {
        const int shownElements = int(named.size()) - (background ? 1 : 0);
        if (shownElements > 0)
            remedies << (shownElements == 1 ? "make that element lower" : "make those elements lower");
        if (background)
            remedies << "make the skin lower";
        if (widen)
            remedies << "widen the skin so that more pictures share a row";
        return start + ", its rows taken most by " + listed(named) + ": " + listed(remedies, "or");
    }
    // Many elements, none of them tall: their count is what makes it so.
    if (widen)
        remedies << "widen the skin so that more pictures share a row";
    remedies << "make elements lower" << "remove some of them";
    return start + QString(", its rows taken by the pictures of %1 elements, none taking more than %2 pixels: ")
                       .arg(QString::number(elements), QString::number(mostOfAnElement))
           + listed(remedies, "or");
}

int grownHeight(const Cursor &c, int blockWidth, int pictureHeight, int sheetWidth)
{
    const int h = pictureHeight;
    const bool fits = c.x + blockWidth <= sheetWidth;
    if (c.x == 0)
        return fits ? c.max + h + 10 : c.max + 2 * h + 20;
    if (fits)
        return qMax(c.max, c.y + h + 10);
    // The block breaks into a new row below the current one.
    return c.max - c.y > h + 10 ? c.max + h + 10 : 2 * c.max - c.y + 2 * h + 10;
}

namespace {

// The memory held back for the window's repaints and the encoder could not
// be had, although the sheet itself was.
QString reserveWanted()
{
    const qint64 mb = qint64((memoryreserve::lentSize() + (1 << 20) - 1) >> 20);
    return QString("the %1 MB held back for the window's repaints while the skin is made could not be had: %2")
        .arg(mb)
        .arg(savefile::outOfMemory());
}

// `rows` rows of zeroed memory for a sheet `width` wide (transparent from
// the start; the system maps a page only where it is written). A null image
// when the memory is not to be had.
QImage zeroedRows(int width, int rows)
{
    const size_t line = size_t(width) * 4;
    void *data = std::calloc(size_t(rows), line);
    if (!data)
        return QImage();
#ifdef __linux__
    // The sheet is drawn into and read nearly whole, and the system maps
    // each page at its first touch, a fault each: in large pages that is
    // one fault where small ones take 512, faults that on some systems
    // cost more than drawing the pictures. Only whole pages of the block
    // are advised, nothing of the allocator's around it.
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t first = (uintptr_t(data) + page - 1) & ~(page - 1);
    const uintptr_t end = (uintptr_t(data) + size_t(rows) * line) & ~(page - 1);
    if (end > first)
        ::madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
#endif
    return QImage(static_cast<uchar *>(data), width, rows, qsizetype(line), QImage::Format_ARGB32_Premultiplied,
                  std::free, data);
}

} // namespace

Sheet::Sheet(int width, int bandHeight, const QColor &band, int rows)
    : m_width(width)
{
    if (width > maxSide) {
        m_tooLarge = true;
    } else if (width > 0) {
        m_image = zeroedRows(width, qBound(1, qMax(rows, bandHeight), maxSide));
        m_tallest = qMin(rows, maxSide);
        if (m_image.isNull()) {
            m_noMemory = true;
            stopDrawing();
        }
    }
    setHeight(qMax(0, bandHeight));
    if (!m_measuring && !m_image.isNull() && m_height > 0) {
        QPainter p(&m_image);
        p.fillRect(QRect(0, 0, m_width, m_height), band);
        m_painted = m_height;
    }
    cursor.x = 0;
    cursor.y = cursor.max = qMax(0, bandHeight);
}

Sheet Sheet::measuring(int width, int bandHeight)
{
    Sheet sheet(qMin(width, 0), bandHeight, Qt::transparent);
    sheet.m_width = width;
    sheet.m_tooLarge = sheet.m_tooLarge || width > maxSide;
    sheet.stopDrawing();
    return sheet;
}

void Sheet::stopDrawing()
{
    // A pixel for the renderers' painters, which no picture reaches: every
    // picture lies below the sheet's first rows.
    m_measuring = true;
    m_canvas = QImage();
    m_image = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    m_image.fill(Qt::transparent);
}

void Sheet::drawNoFurther(bool reserve)
{
    m_noMemory = true;
    m_noReserve = m_noReserve || reserve;
    stopDrawing();
}

void Sheet::setHeight(int height)
{
    if (height < 0)
        height = 0;
    if (height > maxSide) {
        m_tooLarge = true;
        height = maxSide;
    }
    if (m_measuring || m_image.isNull()) {
        m_height = height;
        m_tallest = qMax(m_tallest, m_height);
        return;
    }
    if (height > m_image.height()) {
        // More than was reserved: double the allocation so that hundreds of
        // small growths copy the sheet only a few times.
        const int rows = qMin(maxSide, qMax(height, m_image.height() * 2));
        QImage bigger = zeroedRows(m_width, rows);
        if (bigger.isNull()) {
            // Laid out to the end, drawn no further, and told at the save.
            m_noMemory = true;
            stopDrawing();
            m_height = height;
            m_tallest = qMax(m_tallest, m_height);
            return;
        }
        const qsizetype used = qsizetype(m_image.bytesPerLine()) * qMin(m_height, m_image.height());
        std::memcpy(bigger.bits(), m_image.constBits(), size_t(used));
        m_canvas = QImage();
        m_image = bigger;
        m_painted = m_height;
    } else if (height > m_height && m_painted > m_height) {
        // Rows that come back into the sheet start transparent, whatever was
        // painted there before the sheet was trimmed. Only rows a painter
        // was given may hold paint, and most hold none (the sheet grows
        // ahead of its pictures): those are left as they are, unwritten.
        const int back = qMin(height, m_painted);
        const size_t line = size_t(m_image.bytesPerLine());
        for (int y = m_height; y < back; ++y) {
            uchar *row = m_image.scanLine(y);
            if (row[0] != 0 || std::memcmp(row, row + 1, line - 1) != 0)
                std::memset(row, 0, line);
        }
        // Every row below the sheet is clear now, or some below `height` still hold paint.
        if (height >= m_painted)
            m_painted = m_height;
    }
    m_height = height;
    m_tallest = qMax(m_tallest, m_height);
}

void Sheet::grow(int blockWidth, int pictureHeight)
{
    growTo(grownHeight(cursor, blockWidth, pictureHeight, m_width));
}

void Sheet::growTo(int height)
{
    // The growth rules count rows, not what was drawn into them: a box drawn
    // taller than its row must not lose its bottom to the next element.
    setHeight(qMax(height, m_drawn));
}

QPoint Sheet::place(int cellWidth, int pictureHeight, int drawnHeight)
{
    if (cursor.x + cellWidth > m_width) {
        cursor.x = 0;
        cursor.y = cursor.max + inset;
        cursor.max = cursor.y + pictureHeight + 2 * inset;
    } else {
        cursor.max = qMax(cursor.max, cursor.y + pictureHeight + 2 * inset);
    }
    // A block that needs more rows than its growth provided for would be cut
    // off at the bottom: grow so that every picture is whole.
    const int bottom = cursor.y + inset + qMax(pictureHeight, drawnHeight);
    if (bottom > m_height)
        setHeight(bottom);
    m_drawn = qMax(m_drawn, bottom);
    int x = cursor.x + inset;
    const int pictureWidth = cellWidth - 2 * inset;
    m_widest = qMax(m_widest, pictureWidth);
    if (x + pictureWidth > m_width && pictureWidth <= m_width)
        x = m_width - pictureWidth;
    return QPoint(x, cursor.y + inset);
}

QImage &Sheet::canvas()
{
    if (m_measuring || m_image.isNull())
        return m_image;
    // Whatever is painted next lies in the sheet's rows as they stand.
    m_painted = qMax(m_painted, m_height);
    if (m_canvas.height() != m_height || m_canvas.constBits() != m_image.constBits()) {
        m_canvas = m_height > 0 ? QImage(m_image.bits(), m_width, m_height, m_image.bytesPerLine(), m_image.format())
                                : QImage();
    }
    return m_canvas;
}

void Sheet::beginPicture(QPainter &p, const QRect &picture)
{
    p.begin(&canvas());
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(picture);
}

QImage Sheet::image() const
{
    if (m_measuring || m_image.isNull() || m_height <= 0)
        return QImage();
    return m_image.copy(0, 0, m_width, m_height);
}

bool Sheet::save(const QString &path, QString *error, savefile::Written *written) const
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // A picture asked for past maxSide would make the sheet so large; it was
    // laid out from a side of 0, and the sheet lacks it.
    if (m_tooLarge || !m_pastKey.isEmpty())
        return fail(QString("the sprite sheet would be larger than %1 pixels on a side").arg(maxSide));
    if (m_noReserve)
        return fail(reserveWanted());
    if (m_noMemory)
        return fail(QString("the sprite sheet of %1 x %2 pixels needs %3 MB, and %4")
                        .arg(m_width)
                        .arg(m_tallest)
                        .arg((qint64(m_width) * m_tallest * 4 + (1 << 20) - 1) >> 20)
                        .arg(savefile::outOfMemory()));
    if (m_measuring || m_image.isNull() || m_height <= 0)
        return fail("the skin has no size");
    // The used rows, read in place rather than copied, and encoded straight
    // into the file: no second copy of the sheet in memory.
    const QImage sheet(m_image.constBits(), m_width, m_height, m_image.bytesPerLine(), m_image.format());
    return savefile::write(path, [&sheet](QIODevice &device, QString *why) {
        QImageWriter writer(&device, "png");
        writer.setQuality(100);
        // The encoder copies each row of a premultiplied sheet before it
        // writes it, and a copy that fails ends the editor: it runs in the
        // memory held back for such steps.
        bool encoded = false;
        if (!memoryreserve::lend([&] { encoded = writer.write(sheet); })) {
            *why = reserveWanted();
            return false;
        }
        if (encoded)
            return true;
        // The encoder gives up on a sheet it was given whole only when it
        // cannot have its buffers (a failing file is told by the file).
        *why = writer.error() == QImageWriter::UnknownError ? savefile::outOfMemory() : writer.errorString();
        return false;
    }, error, savefile::Fallback::None, written);
}

Pictures::Pictures()
{
    ::pictures::newPass();
}

QImage Pictures::noted(const QString &path, const QImage &image)
{
    // An element without a picture chosen asks for none worth telling.
    if (image.isNull() && !path.isEmpty()) {
        const QPair<QString, QString> entry(path, m_element);
        if (!m_told.contains(entry)) {
            m_told.insert(entry);
            m_unusable.append({path, m_element});
        }
    }
    return image;
}

QImage Pictures::picture(const QString &path)
{
    auto it = m_pictures.constFind(path);
    if (it == m_pictures.constEnd()) {
        // Only resources and regular files, and no picture of absurd size;
        // the one the canvas shows, when it shows it, not a second copy.
        it = m_pictures.insert(path, ::pictures::shared(path));
    }
    return noted(path, *it);
}

QImage Pictures::recolourable(const QString &path)
{
    auto it = m_recolourable.constFind(path);
    if (it == m_recolourable.constEnd()) {
        // No copy when the picture was decoded so already.
        const QImage decoded = picture(path);
        const QImage converted = decoded.convertToFormat(QImage::Format_ARGB32);
        // A picture that was read but cannot be converted ran out of memory.
        if (converted.isNull() && !decoded.isNull())
            throw std::bad_alloc();
        it = m_recolourable.insert(path, converted);
    }
    return noted(path, *it);
}

void drawimage(QMap<QString, QString> &e, Sheet &sheet, Pictures &pictures)
{
    const int w = sheet.side(e, "width");
    const int h = sheet.side(e, "height");
    sheet.grow(w + 10, h);
    const QPoint at = sheet.place(w + 10, h);
    // The whole picture stretched to the element's size, whatever its aspect;
    // a missing picture leaves its cell transparent.
    const QImage picture = pictures.picture(e.value("texttext"));
    if (!picture.isNull() && w > 0 && h > 0) {
        QPainter p;
        sheet.beginPicture(p, QRect(at, QSize(w, h)));
        p.drawImage(QRect(at, QSize(w, h)), picture);
    }
    e.insert("upposx", QString::number(at.x()));
    e.insert("upposy", QString::number(at.y()));
    sheet.advance(w + 10);
}

Renderer rendererFor(const QString &type)
{
    const registry::Record *r = registry::find(type);
    return r ? r->renderer : nullptr;
}

QStringList spriteKeys(const QString &type)
{
    const registry::Record *r = registry::find(type);
    return r ? r->spriteKeys : QStringList();
}

QStringList placeKeys(const Place *places, int count)
{
    QStringList keys;
    for (int k = 0; k < count; ++k)
        keys << QLatin1String(places[k].xkey) << QLatin1String(places[k].ykey);
    return keys;
}

const Place knobPictures[KnobPictures] = {
    {"hasup", "upposx", "upposy"},
    {"hassel", "filloffposx", "filloffposy"},
    {"hasover", "fillonposx", "fillonposy"},
    {"hasoversel", "faderposx", "faderposy"},
};

void forgetPlaces(QMap<QString, QString> &element)
{
    const QMap<QString, QString> &read = element; // no copy of a map that holds none
    for (const QString &key : spriteKeys(read.value("type"))) {
        if (read.contains(key))
            element.remove(key);
    }
}

} // namespace sprite
