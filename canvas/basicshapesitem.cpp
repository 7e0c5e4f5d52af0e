#include "basicshapesitem.h"

#include "editorscene.h"
#include "gradients.h"
#include "itemgeometry.h"
#include "lookpictures.h"
#include "memoryshort.h"
#include "previewgeometry.h"

#include "elements/registry.h"

#include <QConicalGradient>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

using namespace itemgeometry;
namespace pg = previewgeometry;

// A colour the element never got (empty or unknown text) draws nothing
// rather than black.
static QColor shown(const QColor &c)
{
    return paintedColour(c);
}

BasicShapesItem::BasicShapesItem(const QRectF &r, int radiusValue, int borderValue, bool lockedValue,
                                 ItemValues values, QGraphicsItem *parent)
    : BaseItem(parent), ItemValues(std::move(values))
{
    rect = r;
    const registry::Record *type = registry::byShape(shapetype);
    if (type && type->square)
        rect.setHeight(rect.width());
    radius = radiusValue;
    borderwd = borderValue;
    setlocked(lockedValue);
    addhandles(handleCodes(shapetype));
    updatelook();
}

// The scene lets go of an item being destroyed by itself, without calling
// it back, and purges many such items from its index at once; taking it
// out here first would cost a notification and an index search per item.
BasicShapesItem::~BasicShapesItem() = default;

BasicShapesItem::PictureCaches &BasicShapesItem::caches()
{
    if (!madeCaches)
        madeCaches = std::make_unique<PictureCaches>();
    return *madeCaches;
}

const BasicShapesItem::PictureCaches &BasicShapesItem::loaded() const
{
    static const PictureCaches none;
    return madeCaches ? *madeCaches : none;
}

bool BasicShapesItem::showsselection() const
{
    // Only a selected item shows its preview state; a fader's track is
    // outlined in another set when selected, whatever its state.
    return (previewstate >= 1 && previewstate <= 3) || shapetype == Shape::Fader;
}

void BasicShapesItem::setpixmap(const QString &path)
{
    pixmap = pictures::sharedPixmap(path);
}

BasicShapesItem::StateColours BasicShapesItem::statecolours(int state) const
{
    switch (state) {
    case 1: return {selfill, selfillend, selborder, selborderend};
    case 2: return {overfill, overfillend, overborder, overborderend};
    case 3: return {overselfill, overselfillend, overselborder, overselborderend};
    case 4: return {faderfill, faderfillend, faderborder, faderborderend};
    default: return {fill, fillend, border, borderend};
    }
}

int BasicShapesItem::fillgradof(int state) const
{
    switch (state) {
    case 1: return selfillgrad;
    case 2: return overfillgrad;
    case 3: return overselfillgrad;
    case 4: return faderfillgrad;
    default: return fillgrad;
    }
}

int BasicShapesItem::bordergradof(int state) const
{
    switch (state) {
    case 1: return selbordergrad;
    case 2: return overbordergrad;
    case 3: return overselbordergrad;
    case 4: return faderbordergrad;
    default: return bordergrad;
    }
}

QColor BasicShapesItem::textcolour(int state) const
{
    switch (state) {
    case 1: return seltext;
    case 2: return overtext;
    case 3: return overseltext;
    default: return text;
    }
}

QColor BasicShapesItem::iconcolour(int state) const
{
    switch (state) {
    case 1: return iconcoloron;
    case 2: return iconcolorover;
    case 3: return iconcoloronover;
    default: return iconcolor;
    }
}

// Fill of a colour set over a rectangle by its gradient code (radial:
// radius half the width unless given).
static QBrush fillBrush(const BasicShapesItem::StateColours &set, int fillgrad, const QRectF &r,
                        double radialRadius = -1)
{
    return gradients::fill(fillgrad, r, set.fill, set.fillend, radialRadius);
}

static QPen borderPen(const BasicShapesItem::StateColours &set, int bordergrad, int width, const QRectF &r)
{
    return gradients::outline(bordergrad, r, set.border, set.borderend, width);
}

static QPen solidPen(const QColor &c, int width)
{
    return QPen(shown(c), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// Sets the pen, or none for an outline width of 0 (or a negative one from a file).
static void setOutline(QPainter *painter, const QPen &pen, int width)
{
    if (width > 0)
        painter->setPen(pen);
    else
        painter->setPen(Qt::NoPen);
}

// Adds a stop only where the gradient has room for it: positions outside
// 0..1 are left out.
static void addStop(QGradient &g, double pos, const QColor &c)
{
    if (pos >= 0 && pos <= 1)
        g.setColorAt(pos, shown(c));
}

static QLinearGradient verticalOver(const QRectF &r)
{
    return QLinearGradient(r.x() + r.width() / 2, r.y(), r.x() + r.width() / 2, r.y() + r.height());
}

static QPen gradientPen(const QGradient &g, int width)
{
    return QPen(QBrush(g), double(width), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// Brush and outline for one part that has its own plain-or-vertical-gradient
// fill and border (the knob's pointer and centre disc).
static void setPartLook(QPainter *painter, const QRectF &area, const QColor &fill, const QColor &fillend,
                        int fillgrad, const QColor &border, const QColor &borderend, int bordergrad, int width)
{
    painter->setBrush(gradients::partFill(fillgrad, area, fill, fillend));
    setOutline(painter, gradients::partOutline(bordergrad, area, border, borderend, width), width);
}


// The common steps each shape takes: whether its body takes the displayed
// set's fill and border before its own drawing, whether it shows its own
// text in the element's font, and whether its body is drawn once per look
// into the shared pixel cache. A shape's body is shared when drawing it costs
// many times a blit of its size (rings, bars, cells, clipped or scaled
// pictures, and any antialiased outline of some size: a click repaints the
// hundreds of elements that overlap the selection it changes, and each fills
// and strokes its whole shape however little of it is repainted). Text never
// goes into a shared picture, where it would be drawn differently on some
// screens (without the screen's subpixel smoothing): a shape with text has
// it, and its icon, drawn over its picture (`textOver`).
struct ShapeSteps
{
    bool body = false;
    bool ownText = false;
    bool cached = false;
    bool textOver = false;
};

static ShapeSteps stepsOf(Shape shape)
{
    switch (shape) {
    case Shape::Text:
    case Shape::TextGroup:
        return {false, true, false, false};
    case Shape::Button:
    case Shape::RoundButton:
        return {true, true, true, true};
    case Shape::Dropzone:
        return {false, false, true, true};
    case Shape::Image:
    case Shape::Background:
        return {true, false, false, false};
    case Shape::Browser:
    case Shape::Eq:
    case Shape::Cover:
    case Shape::Video:
    case Shape::Circle:
    case Shape::Square:
        return {true, false, true, false};
    case Shape::EqRound:
    case Shape::RoundMeter:
    case Shape::Scratch:
    case Shape::Songpos:
    case Shape::Jog:
    case Shape::Knob:
    case Shape::Meter:
    case Shape::Fader:
    case Shape::ColorRect:
    case Shape::ColorRound:
        return {false, false, true, false};
    case Shape::Logo:
    case Shape::MiddlePair:
    case Shape::None:
        break;
    }
    return {};
}

// Whether anything drawn in `area` (item coordinates) can show. A repaint
// of a few small places meets every element that overlaps them, and laying
// out a text costs more than the rest of such an element's paint; nothing is
// drawn outside the places repainted, so a text passed over there changes no
// pixel. Painting into a picture repaints everything.
static bool exposedArea(const QPainter *painter, const QRectF &area)
{
    const QPaintEngine *engine = painter->paintEngine();
    const QTransform t = painter->deviceTransform();
    if (!engine || t.type() > QTransform::TxScale)
        return true;
    const QRegion exposed = engine->systemClip();
    return exposed.isEmpty() || exposed.intersects(t.mapRect(area).toAlignedRect().adjusted(-2, -2, 2, 2));
}

// Whether a text drawn about the middle line of `box` in the painter's font
// can show: its lines stacked about that line, with a line to spare either
// side, as wide as the item's bounds (the toolkit repaints nothing of an
// item past them).
static bool centredTextExposed(const QPainter *painter, const QRectF &bounds, const QRectF &box,
                               const QString &text)
{
    int lines = 1;
    for (const QChar c : text)
        lines += c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    const double spacing = painter->fontMetrics().lineSpacing();
    const double half = lines * spacing / 2 + spacing;
    const double middle = box.y() + box.height() / 2;
    return exposedArea(painter, QRectF(bounds.left(), middle - half, bounds.width(), 2 * half));
}

static void applyTextFont(QFont &font, int textsize, int textweight)
{
    // Values come from files: keep them inside what QFont accepts. Only a
    // real change is written, so that the font an item shares with others
    // of its family is not copied for nothing.
    if (textsize > 0 && font.pixelSize() != qMin(textsize, 4096))
        font.setPixelSize(qMin(textsize, 4096));
    const int weight = qBound(0, textweight, 99);
    if (font.weight() != weight)
        font.setWeight(weight);
}

// Pictures the previews show that are not the element's own.
static const QString browserIcon = QStringLiteral("://Resources/browser_icon_large.png");
static const QString videoIcon = QStringLiteral("://Resources/video_icon_large.png");
// The scratch's two waveforms, as previewgeometry names them, held here so
// that the digest of a look builds no text.
static const QString scratchPictures[2] = {pg::scratchPicture(0), pg::scratchPicture(1)};
static const QString songBands[3] = {QStringLiteral("://Resources/songpos_high.png"),
                                     QStringLiteral("://Resources/songpos_mid.png"),
                                     QStringLiteral("://Resources/songpos_bass.png")};

void BasicShapesItem::updatelook()
{
    rect = normalised(rect);
    if (stepsOf(shapetype).ownText)
        applyTextFont(textfont, textsize, textweight);
    loadPictures();
    update();
    // A file it read anew shows so on every element naming it.
    if (auto *canvas = qobject_cast<EditorScene *>(scene()))
        canvas->followpictures();
}

void BasicShapesItem::followpictures()
{
    if (madeCaches && madeCaches->renewed())
        updatelook();
}

QVariant BasicShapesItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    const QVariant result = BaseItem::itemChange(change, value);
    // Made before it was placed (a paste, a palette element, an opened
    // project), it may have read a file anew that the others still show
    // as it was.
    if (change == ItemSceneHasChanged) {
        if (auto *canvas = qobject_cast<EditorScene *>(scene()))
            canvas->followpictures();
    }
    return result;
}

// Decodes the pictures the preview shows, so that the painting finds them
// at hand.
void BasicShapesItem::loadPictures()
{
    switch (shapetype) {
    case Shape::Logo:
    case Shape::Image:
        loadPicture(texttext);
        break;
    case Shape::Scratch:
        loadPicture(pg::scratchPicture(orientation));
        break;
    case Shape::Jog:
        loadPicture(texttext);
        caches().platter.image(jogplatter);
        break;
    case Shape::Cover:
        if (previewstate == 1)
            loadPicture(texttext);
        break;
    case Shape::Background:
        if (hasimage)
            loadPicture(texttext);
        break;
    case Shape::Browser:
        caches().placeholder.image(browserIcon);
        break;
    case Shape::Video:
        caches().placeholder.image(videoIcon);
        break;
    case Shape::Songpos: {
        const QColor colours[3] = {fill, selfill, overfill};
        for (int i = 0; i < 3; ++i) {
            if (colours[i].isValid())
                caches().band[i].recolouredImage(songBands[i], colours[i]);
        }
        break;
    }
    case Shape::RoundButton:
    case Shape::Button:
        // Recoloured at the size the paint draws it (loadIcon).
        if (hasicon && !iconfile.isEmpty())
            caches().icon.image(iconfile);
        break;
    case Shape::ColorRect:
    case Shape::ColorRound:
    case Shape::EqRound:
    case Shape::Text:
    case Shape::RoundMeter:
    case Shape::Dropzone:
    case Shape::TextGroup:
    case Shape::Eq:
    case Shape::MiddlePair:
    case Shape::None:
    case Shape::Knob:
    case Shape::Meter:
    case Shape::Fader:
    case Shape::Circle:
    case Shape::Square:
        break;
    }
}

// The element's own picture, which `pixmap` mirrors.
void BasicShapesItem::loadPicture(const QString &path)
{
    pictures::Cache &cache = caches().picture;
    const int before = cache.loads();
    const QImage &image = cache.image(path);
    if (cache.loads() != before)
        pixmap = pictures::sharedPixmap(path, image);
}

// The icon recoloured as `painter` draws it, one pixel a device pixel: a
// large picture shown small takes what it shows, and is made again when the
// zoom changes what that is. The whole picture where the icon is drawn
// larger.
void BasicShapesItem::loadIcon(const QPainter *painter)
{
    if ((shapetype != Shape::Button && shapetype != Shape::RoundButton) || !hasicon || iconfile.isEmpty())
        return;
    const QColor colour = iconcolour(iconState(previewstate));
    const QRect target = iconRect(rect, iconsize);
    if (!colour.isValid() || target.width() <= 0)
        return;
    caches().icon.recolouredImage(iconfile, colour, target, *painter);
}

ItemLook BasicShapesItem::look() const
{
    // Selected only where the selection shows: a click then finds the
    // picture its element had.
    qint64 keys[3];
    const int shown = shownpictures(keys);
    ItemLook l{static_cast<const ItemValues &>(*this), rect, radius, borderwd, isSelected() && showsselection(),
               gridvisible, gridsize, QVector<qint64>(keys, keys + shown)};
    if (stepsOf(shapetype).textOver) {
        // The text and the icon are drawn over the picture: elements that
        // differ only in them share it.
        ItemValues &v = l.values;
        v.textalign = 0;
        v.text = v.seltext = v.overtext = v.overseltext = QColor();
        v.textfont = QFont();
        v.textsize = v.textweight = 0;
        v.texttext.clear();
        v.iconfile.clear();
        v.iconcolor = v.iconcoloron = v.iconcolorover = v.iconcoloronover = QColor();
        v.iconsize = 0;
        v.hasicon = false;
    }
    return l;
}

int BasicShapesItem::shownpictures(qint64 (&keys)[3]) const noexcept
{
    // The values name only their paths, and a file may change behind its path.
    const PictureCaches &c = loaded();
    switch (shapetype) {
    case Shape::Jog:
        keys[0] = c.picture.at(texttext).cacheKey();
        keys[1] = c.platter.at(jogplatter).cacheKey();
        return 2;
    case Shape::Cover:
        if (previewstate != 1)
            return 0;
        keys[0] = c.picture.at(texttext).cacheKey();
        return 1;
    case Shape::Scratch:
        keys[0] = c.picture.at(orientation == 1 ? scratchPictures[1] : scratchPictures[0]).cacheKey();
        return 1;
    case Shape::Browser:
    case Shape::Video:
        keys[0] = c.placeholder.at(shapetype == Shape::Browser ? browserIcon : videoIcon).cacheKey();
        return 1;
    case Shape::Songpos: {
        const QColor colours[3] = {fill, selfill, overfill};
        for (int i = 0; i < 3; ++i)
            keys[i] = c.band[i].recolouredAt(songBands[i], colours[i]).cacheKey();
        return 3;
    }
    default:
        return 0;
    }
}

quint64 BasicShapesItem::lookdigest() const noexcept
{
    // What look() holds, the text and icon included, and the picture that
    // `pixmap` holds. Only the background draws the grid, which the panel
    // sets on every element it shows.
    LookDigest d;
    d.addValues(*this);
    for (const qreal r : {rect.x(), rect.y(), rect.width(), rect.height()})
        d.add(r);
    d.add(radius);
    d.add(borderwd);
    d.add(isSelected() && showsselection());
    if (shapetype == Shape::Background) {
        d.add(gridvisible);
        d.add(gridsize);
    }
    qint64 keys[3];
    const int shown = shownpictures(keys);
    for (int i = 0; i < shown; ++i)
        d.add(keys[i]);
    d.add(pixmap.cacheKey());
    return d.value();
}

QRectF BasicShapesItem::pictureBounds() const
{
    switch (shapetype) {
    case Shape::Button:
    case Shape::RoundButton:
    case Shape::Dropzone:
    case Shape::Circle:
    case Shape::Square:
    case Shape::ColorRect:
    case Shape::ColorRound: {
        // A plain shape and its outline, cut at the rectangle, in a margin as
        // wide as the outline: a picture of the whole bounds (the handles'
        // margin too) would hold several times the pixels.
        const double spare = qMax(0, borderwd) + 2;
        return normalised(rect).adjusted(-spare, -spare, spare, spare) & boundingRect();
    }
    default:
        return boundingRect();
    }
}

void BasicShapesItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // Set first: the handles drawn last take it too.
    painter->setRenderHint(QPainter::Antialiasing);
    // It runs in the memory lent to the paint and catches nothing (see
    // memoryshort.h).
    // A read the disk failed is no picture: it is tried again at each
    // paint until it gives one (or the file turns out to hold none).
    if (madeCaches && madeCaches->readFailed())
        loadPictures();
    loadIcon(painter);
    const ShapeSteps steps = stepsOf(shapetype);
    const bool shared = steps.cached
                        && lookpictures::paint(painter, look(), pictureBounds(),
                                               [this](QPainter *p) { paintLook(p, Part::Body); });
    if (!shared && steps.cached) {
        // Drawn directly (too large a picture at this zoom), it shows
        // what its picture holds: thick outlines and rings end at the
        // picture's edge, within the bounds, where a repaint of the
        // item reaches.
        const PainterSaved clipped(painter);
        painter->setClipRect(pictureBounds(), Qt::IntersectClip);
        paintLook(painter, Part::Whole);
    } else if (!shared) {
        paintLook(painter, Part::Whole);
    } else if (steps.textOver) {
        paintLook(painter, Part::TextOver);
    }
    BaseItem::paint(painter, option, widget);
    // Painting only reads (pictures apart: after a failed read, and the icon
    // at the size drawn): it never asks for another paint, never moves the
    // handles and keeps nothing of what it drew. Whoever writes an item's
    // fields calls updatelook, and whoever changes `rect` places the handles.
}

// Paints `draw` cut at `picture`, the rectangle skin.xml names for the part
// drawn: the canvas shows of each part what the skin holds of it.
template <typename Draw>
static void cutTo(QPainter *painter, const QRectF &picture, Draw draw)
{
    const PainterSaved saved(painter);
    painter->setClipRect(picture, Qt::IntersectClip);
    draw();
}

void BasicShapesItem::paintLook(QPainter *painter, Part part) const
{
    painter->setRenderHint(QPainter::Antialiasing);
    if (part == Part::TextOver) {
        if (shapetype == Shape::Dropzone)
            paintDropZoneText(painter);
        else
            paintButtonText(painter);
        return;
    }

    if (stepsOf(shapetype).body) {
        const StateColours set = statecolours(displayedState(isSelected(), previewstate));
        painter->setBrush(fillBrush(set, fillgrad, rect));
        painter->setPen(borderPen(set, bordergrad, qMax(0, borderwd), rect));
    }
    if (borderwd <= 0)
        painter->setPen(Qt::NoPen);

    switch (shapetype) {
    case Shape::ColorRect:
    case Shape::ColorRound: {
        // Colour visuals show a white area whatever their colours.
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(Qt::white, Qt::SolidPattern));
        QPainterPath path;
        if (shapetype == Shape::ColorRect)
            path.addRect(rect);
        else
            path.addEllipse(rect);
        painter->drawPath(path);
        break;
    }
    case Shape::EqRound: paintRoundEqualizer(painter); break;
    case Shape::Text:
        painter->setPen(QPen(shown(text)));
        painter->setBrush(Qt::NoBrush);
        paintText(painter);
        break;
    case Shape::RoundMeter: paintRingLevel(painter); break;
    case Shape::Dropzone:
        paintDropZone(painter);
        if (part == Part::Whole)
            paintDropZoneText(painter);
        break;
    case Shape::Logo:
    case Shape::Image: paintPicture(painter); break;
    case Shape::Browser:
        // Its square, as a video's and a cover's, is one of the skin, which
        // the player draws within its box.
        cutTo(painter, rect, [&] { painter->drawRect(rect); });
        paintPlaceholder(painter, browserIcon, pg::browserPlaceholder(rect));
        break;
    case Shape::Scratch: paintScratch(painter); break;
    case Shape::Songpos: paintSongPosition(painter); break;
    case Shape::TextGroup: paintTextGroup(painter); break;
    case Shape::Eq: paintEqualizer(painter); break;
    case Shape::Jog: paintJog(painter); break;
    case Shape::Cover: paintCover(painter); break;
    case Shape::Video:
        cutTo(painter, rect, [&] { painter->drawRect(insetRect(rect, borderwd)); });
        paintPlaceholder(painter, videoIcon, pg::videoPlaceholder(rect));
        break;
    case Shape::RoundButton:
    case Shape::Button:
        paintButton(painter);
        if (part == Part::Whole)
            paintButtonText(painter);
        break;
    case Shape::Knob: paintKnob(painter); break;
    case Shape::Background: paintBackground(painter); break;
    case Shape::Meter: paintLevel(painter); break;
    case Shape::Fader: paintFader(painter); break;
    // The player draws a square or a circle of the skin within its box, its
    // outline too, however wide.
    case Shape::Circle: cutTo(painter, rect, [&] { painter->drawEllipse(insetRect(rect, borderwd)); }); break;
    case Shape::Square:
        cutTo(painter, rect, [&] {
            painter->drawRoundedRect(insetRect(rect, borderwd), radius, radius, Qt::AbsoluteSize);
        });
        break;
    case Shape::MiddlePair:
    case Shape::None:
        break;
    }
}

// The square picture of a round control, as wide as the element.
static QRectF squareOf(const QRectF &r)
{
    return QRectF(r.topLeft(), QSizeF(r.width(), r.width()));
}

void BasicShapesItem::paintButton(QPainter *painter) const
{
    QPainterPath outline;
    const QRectF inset = insetRect(rect, borderwd);
    if (shapetype == Shape::RoundButton)
        outline.addEllipse(inset);
    else
        outline.addRoundedRect(inset, radius, radius, Qt::AbsoluteSize);
    cutTo(painter, rect, [&] { painter->drawPath(outline); });
}

void BasicShapesItem::paintButtonText(QPainter *painter) const
{
    painter->setPen(QPen(shown(textcolour(displayedState(isSelected(), previewstate)))));
    paintText(painter);
    if (hasicon && !iconfile.isEmpty())
        paintIcon(painter);
}

void BasicShapesItem::paintText(QPainter *painter) const
{
    painter->setFont(textfont);
    if (centredTextExposed(painter, boundingRect(), rect, texttext))
        painter->drawText(rect, int(textAlignment(textalign)), texttext);
}

void BasicShapesItem::paintIcon(QPainter *painter) const
{
    const QColor colour = iconcolour(iconState(previewstate));
    if (!colour.isValid())
        return;
    const QImage &icon = loaded().icon.recolouredAt(iconfile, colour);
    const QRect target = iconRect(rect, iconsize);
    if (icon.isNull() || target.width() <= 0)
        return;
    cutTo(painter, rect, [&] { pictures::drawSampled(*painter, target, icon); });
}

void BasicShapesItem::paintTextGroup(QPainter *painter) const
{
    painter->setFont(textfont);
    const QFontMetrics metrics = painter->fontMetrics();
    const int baseline = pg::textGroupBaseline(rect, textfont.pixelSize());
    // The player shows the group's texts within its zone, scrolling what does
    // not fit, so the box clips them: a long text shows what the skin shows,
    // and paints nothing past the item's bounds, which a repaint of its
    // neighbours would leave half erased.
    const double h = metrics.height();
    const QRectF line = rect & QRectF(rect.left(), baseline - 2 * h, rect.width(), 4 * h);
    if (line.isEmpty() || !exposedArea(painter, line))
        return;
    const PainterSaved saved(painter);
    painter->setClipRect(rect, Qt::IntersectClip);
    const QStringList prefixes = pg::textGroupPrefixes(textgroup1, textgroup2, textgroup3);
    const QString texts[4] = {textgroup1, textgroup2, textgroup3, textgroup4};
    const QColor colours[4] = {textgroupcolor1, textgroupcolor2, textgroupcolor3, textgroupcolor4};
    for (int i = 0; i < 4; ++i) {
        painter->setPen(QPen(shown(colours[i])));
        const int x = prefixes[i].isEmpty() ? 0 : metrics.size(Qt::TextSingleLine, prefixes[i]).width();
        painter->drawText(QPointF(x, baseline), texts[i]);
    }
}

void BasicShapesItem::paintDropZone(QPainter *painter) const
{
    // Always the normal set; a border width of 0 still gives a hairline.
    // Nothing of it reaches past the box, over the neighbours.
    painter->setBrush(QBrush(shown(fill), Qt::SolidPattern));
    painter->setPen(solidPen(border, qMax(0, borderwd)));
    cutTo(painter, rect, [&] { painter->drawRect(rect); });
}

void BasicShapesItem::paintDropZoneText(QPainter *painter) const
{
    painter->setPen(QPen(shown(text)));
    painter->setBrush(Qt::NoBrush);
    if (centredTextExposed(painter, boundingRect(), rect, texttext))
        painter->drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter, texttext);
}

void BasicShapesItem::paintBackground(QPainter *painter) const
{
    // Grid lines stay crisp.
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(shown(fill), Qt::SolidPattern));
    painter->drawRect(rect);

    if (hasimage) {
        const QImage &image = loaded().picture.at(texttext);
        const QRect target = pg::backgroundPictureRect(rect, image.size(), imagezoom);
        if (!target.isEmpty())
            pictures::drawAsWhole(*painter, target, image);
    }

    if (!gridvisible)
        return;
    const int w = pg::cut(rect.width()), h = pg::cut(rect.height());
    painter->setPen(QPen(shown(selfill), 0));
    for (int gx : pg::gridPositions(rect.width(), gridsize))
        painter->drawLine(gx, 0, gx, h);
    for (int gy : pg::gridPositions(rect.height(), gridsize))
        painter->drawLine(0, gy, w, gy);
    painter->setPen(QPen(QColor(140, 140, 140, 255), 2));
    painter->drawLine(pg::cut(rect.width() / 2), 0, pg::cut(rect.width() / 2), h);
}

void BasicShapesItem::paintPicture(QPainter *painter) const
{
    const QImage &image = loaded().picture.at(texttext);
    const QRect target = pg::roundedRect(rect);
    if (!image.isNull() && !target.isEmpty())
        pictures::drawAsWhole(*painter, target, image);
}

void BasicShapesItem::paintCover(QPainter *painter) const
{
    // Always the normal colours, and only these two gradient kinds.
    const StateColours set = statecolours(0);
    painter->setBrush(fillBrush(set, fillgrad == 1 ? 1 : fillgrad == 2 ? 3 : 0, rect));
    setOutline(painter, borderPen(set, bordergrad == 1 ? 1 : 0, qMax(0, borderwd), rect), borderwd);
    cutTo(painter, rect, [&] { painter->drawRect(insetRect(rect, borderwd)); });
    // The "Loaded" tab shows the picture, selected or not.
    if (previewstate == 1) {
        const QImage &image = loaded().picture.at(texttext);
        const QRect target = pg::coverPictureRect(rect, borderwd);
        if (!image.isNull() && !target.isEmpty())
            pictures::drawAsWhole(*painter, target, image);
    }
}

void BasicShapesItem::paintPlaceholder(QPainter *painter, const QString &path, const QRectF &square) const
{
    const QImage &image = loaded().placeholder.at(path);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::NoBrush);
    if (image.isNull())
        return;
    const PainterSaved saved(painter);
    QPainterPath clip;
    clip.addRect(square);
    painter->setClipPath(clip, Qt::IntersectClip);
    pictures::drawAsWhole(*painter, pg::roundedRect(square), image);
}

// Knob and jog ---------------------------------------------------------------

static QConicalGradient ringConical(const QRectF &r, double startAngle)
{
    return QConicalGradient(r.x() + r.width() / 2, r.y() + r.height() / 2, startAngle);
}

QBrush BasicShapesItem::ringbrush(int set, int sweep) const
{
    const StateColours c = statecolours(set);
    return gradients::ringFill(fillgradof(set), rect, sweep, c.fill, c.fillend);
}

QPen BasicShapesItem::ringpen(int set, int sweep) const
{
    const StateColours c = statecolours(set);
    return gradients::ringOutline(bordergradof(set), rect, sweep, c.border, c.borderend, borderring);
}

void BasicShapesItem::setpointerlook(QPainter *painter) const
{
    const QRectF pointer = pg::pointerRect(rect, faderwidth, faderheight);
    setPartLook(painter, pointer, overselfill, overselfillend, overselfillgrad, overselborder, overselborderend,
                overselbordergrad, borderfader);
}

void BasicShapesItem::paintKnob(QPainter *painter) const
{
    const bool selected = isSelected();
    // Ring: from the middle, the right half takes the first set and the left
    // half the second.
    int first = 1, second = 1, whole = 1;
    if (selected && previewstate == 1) {
        second = 2;
    } else if (selected && previewstate == 2) {
        first = 2;
        whole = 2;
    }
    if (frommiddle) {
        const StateColours a = statecolours(first), b = statecolours(second);
        auto fillEnd = [this](int set, const StateColours &c) { return fillgradof(set) > 0 ? c.fillend : c.fill; };
        auto borderEnd = [this](int set, const StateColours &c) {
            return bordergradof(set) > 0 ? c.borderend : c.border;
        };
        QConicalGradient g = ringConical(rect, 90.0 - angle);
        addStop(g, 0, fillEnd(first, a));
        addStop(g, angle / 360.0, a.fill);
        addStop(g, (angle + 1) / 360.0, b.fill);
        addStop(g, angle / 180.0, fillEnd(second, b));
        painter->setBrush(QBrush(g));
        QConicalGradient p = ringConical(rect, 90.0 - angle - borderring - 3);
        addStop(p, 0, borderEnd(first, a));
        addStop(p, angle / 360.0, a.border);
        addStop(p, (angle + 1) / 360.0, b.border);
        addStop(p, angle / 180.0, borderEnd(second, b));
        setOutline(painter, gradientPen(p, borderring), borderring);
    } else {
        painter->setBrush(ringbrush(whole, angle));
        setOutline(painter, ringpen(whole, angle), borderring);
    }
    // The ring, the body and the pointer are each a square picture as wide
    // as the knob, the pointer's turned with it.
    const QRectF square = squareOf(rect);
    cutTo(painter, square, [&] { painter->drawPath(pg::knobRingPath(rect, angle, ringsize)); });

    const QRectF body = pg::bodyRect(rect, knobsize);
    const StateColours normal = statecolours(0);
    painter->setBrush(fillBrush(normal, fillgrad, body));
    setOutline(painter, borderPen(normal, bordergrad, qMax(0, borderwd), body), borderwd);
    cutTo(painter, square, [&] { painter->drawEllipse(body); });

    setpointerlook(painter);
    const double turn = pg::knobPointerTurn(selected, previewstate, angle);
    const QPointF centre = pg::turnCentre(rect);
    const PainterSaved saved(painter);
    painter->translate(centre);
    painter->rotate(turn);
    painter->translate(-centre);
    painter->setClipRect(square, Qt::IntersectClip);
    painter->drawRect(pg::pointerRect(rect, faderwidth, faderheight));
}

void BasicShapesItem::paintJog(QPainter *painter) const
{
    // Every part is a square picture as wide as the wheel.
    cutTo(painter, squareOf(rect), [&] { paintJogParts(painter); });
}

void BasicShapesItem::paintJogParts(QPainter *painter) const
{
    const StateColours normal = statecolours(0);
    painter->setBrush(fillBrush(normal, fillgrad, rect));
    setOutline(painter, borderPen(normal, bordergrad == 1 ? 1 : 0, qMax(0, borderwd), rect), borderwd);
    painter->drawEllipse(rect);

    const QRectF inner = pg::ringInnerRect(rect, ringsize);
    const QRectF body = pg::bodyRect(rect, knobsize);
    auto clippedPicture = [painter](const QImage &image, const QRectF &disc) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::NoBrush);
        const QRect target = pg::roundedRect(disc);
        if (image.isNull() || target.isEmpty())
            return;
        const PainterSaved saved(painter);
        QPainterPath clip;
        clip.addEllipse(disc);
        painter->setClipPath(clip, Qt::IntersectClip);
        pictures::drawAsWhole(*painter, target, image);
    };
    clippedPicture(loaded().platter.at(jogplatter), inner);

    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addEllipse(rect);
    ring.addEllipse(inner);
    // The ring's gradients start as far round as the centre cap's outline
    // is wide.
    const int set = isSelected() && previewstate == 2 ? 2 : 1;
    painter->setBrush(ringbrush(set, joglogoborderwd));
    setOutline(painter, ringpen(set, joglogoborderwd), borderring);
    painter->drawPath(ring);

    setpointerlook(painter);
    painter->drawRect(pg::pointerRect(rect, faderwidth, faderheight));

    // Centre cap: the fader set, outlined `joglogoborderwd` pixels wide,
    // where no logo is chosen. The Turnix logo, which the player draws
    // itself, and a logo picture of the user's stand alone, as in the skin.
    if (jogcap) {
        setPartLook(painter, body, faderfill, faderfillend, faderfillgrad, faderborder, faderborderend,
                    faderbordergrad, joglogoborderwd);
        painter->drawEllipse(body);
    }

    clippedPicture(loaded().picture.at(texttext), body);
}

void BasicShapesItem::paintRingLevel(QPainter *painter) const
{
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addEllipse(rect);
    ring.addEllipse(pg::bodyRect(rect, knobsize));
    // On shows the sel set; every other preview the normal one. The gradient
    // types are the normal set's for both.
    const StateColours set = statecolours(isSelected() && previewstate == 1 ? 1 : 0);
    painter->setBrush(fillgrad == gradients::Radial ? gradients::levelRing(rect, set.fill, set.fillend)
                                                    : fillBrush(set, fillgrad, rect));
    setOutline(painter, borderPen(set, bordergrad, qMax(0, borderwd), rect), borderwd);
    cutTo(painter, squareOf(rect), [&] { painter->drawPath(ring); });
}

void BasicShapesItem::paintRoundEqualizer(QPainter *painter) const
{
    painter->setBrush(QBrush(shown(fill), Qt::SolidPattern));
    painter->setPen(Qt::NoPen);
    const pg::CircularBars bars = pg::circularEqualizer(rect, barsnumber, barswidth, margin);
    const QPointF centre = pg::turnCentre(rect);
    // Few wide bars turn their corners past the box, within which the
    // player draws them.
    const PainterSaved clipped(painter);
    painter->setClipRect(rect, Qt::IntersectClip);
    for (double turn : bars.turns) {
        const PainterSaved saved(painter);
        painter->translate(centre);
        painter->rotate(turn);
        painter->translate(-centre);
        painter->drawRect(bars.bar);
    }
}

// Fader, level visual, equalizer, song position, scratch wave ---------------

// Two colours each over one half of a vertical gradient, changing sharply
// in the middle.
static QBrush splitBrush(const QRectF &r, const QColor &a, const QColor &b, const QColor &c, const QColor &d)
{
    QLinearGradient g = verticalOver(r);
    g.setColorAt(0, shown(a));
    g.setColorAt(0.5, shown(b));
    g.setColorAt(0.51, shown(c));
    g.setColorAt(1, shown(d));
    return QBrush(g);
}

void BasicShapesItem::paintFader(QPainter *painter) const
{
    const bool selected = isSelected();
    // The back, its lines and the track are the fader's picture; the
    // handle is one of its own.
    {
        const PainterSaved saved(painter);
        painter->setClipRect(rect, Qt::IntersectClip);
        const StateColours normal = statecolours(0);
        painter->setBrush(fillBrush(normal, fillgrad, rect));
        setOutline(painter, borderPen(normal, bordergrad, qMax(0, borderwd), rect), borderwd);
        painter->drawRoundedRect(rect, radius, radius, Qt::AbsoluteSize);

        // Scale lines: the gradient kinds follow the orientation.
        painter->setPen(Qt::NoPen);
        int lineKind = 0;
        if (selfillgrad == 1)
            lineKind = orientation == 0 ? 1 : 2;
        else if (selfillgrad == 2)
            lineKind = orientation == 0 ? 2 : 1;
        painter->setBrush(fillBrush(statecolours(1), lineKind, rect));
        for (const QRectF &line : pg::faderLines(rect, lines, faderlinewidth, faderlineheight, orientation))
            painter->drawRoundedRect(line, faderlinradius, faderlinradius, Qt::AbsoluteSize);

        const QRectF track = pg::faderTrackRect(rect, faderinwidth, faderinheight);
        const pg::TrackBrush choice = pg::faderTrackBrush(selected, previewstate, frommiddle, overfillgrad, overselfillgrad);
        const StateColours trackSet = statecolours(choice.set);
        switch (choice.look) {
        case pg::TrackLook::Solid:
            painter->setBrush(QBrush(shown(trackSet.fill), Qt::SolidPattern));
            break;
        case pg::TrackLook::Vertical: painter->setBrush(fillBrush(trackSet, 1, track)); break;
        case pg::TrackLook::Horizontal: painter->setBrush(fillBrush(trackSet, 2, track)); break;
        case pg::TrackLook::SplitBrushOffOn:
            painter->setBrush(splitBrush(track, overfill, overfill, overselfill, overselfill));
            break;
        case pg::TrackLook::SplitBrushOnOff:
            painter->setBrush(splitBrush(track, overselfill, overselfill, overfill, overfill));
            break;
        case pg::TrackLook::SplitGradientOffOn:
            painter->setBrush(splitBrush(track, overfill, overfillend, overselfillend, overselfill));
            break;
        case pg::TrackLook::SplitGradientOnOff:
            painter->setBrush(splitBrush(track, overselfill, overselfillend, overfillend, overfill));
            break;
        }
        // Outlined in the colours of the track the tab shows.
        const int penSet = selected && previewstate == 3 ? 3 : 2;
        setOutline(painter, borderPen(statecolours(penSet), bordergradof(penSet), qMax(0, innerborderwd), track),
                   innerborderwd);
        painter->drawRoundedRect(track, faderinradius, faderinradius, Qt::AbsoluteSize);
    }

    // The handle shows its picture, which stays within the fader at either
    // end of its travel, its outline too.
    const pg::HandleShown shown = pg::faderHandleAt(rect, faderfdwidth, faderfdheight, orientation,
                                                    pg::faderHandlePlace(previewstate), faderborderwd);
    const QRectF &handle = shown.handle;
    const StateColours faderSet = statecolours(4);
    // The handle is one picture wherever it stands: its gradients move with it.
    painter->setBrush(fillBrush(faderSet, faderfillgrad, handle, qMax(handle.width(), handle.height()) / 2));
    setOutline(painter, borderPen(faderSet, faderbordergrad, qMax(0, faderborderwd), handle), faderborderwd);
    cutTo(painter, shown.picture,
          [&] { painter->drawRoundedRect(handle, faderfdradius, faderfdradius, Qt::AbsoluteSize); });
}

void BasicShapesItem::paintLevel(QPainter *painter) const
{
    // The back is a square of the skin, whose gradient runs the way its code
    // says whichever way the cells lie; the player draws it within its box.
    const StateColours normal = statecolours(0);
    painter->setBrush(fillBrush(normal, fillgrad, rect));
    setOutline(painter, borderPen(normal, bordergrad, qMax(0, borderwd), rect), borderwd);
    cutTo(painter, rect, [&] {
        painter->drawRoundedRect(pg::levelBackRect(rect, borderwd), radius, radius, Qt::AbsoluteSize);
    });

    // Cells show the over set previewed Over, the sel set otherwise; their
    // gradients span the whole item.
    const int set = isSelected() && previewstate == 2 ? 2 : 1;
    const StateColours cells = statecolours(set);
    const int fillKind = fillgradof(set) == 1 || fillgradof(set) == 2 ? fillgradof(set) : 0;
    painter->setBrush(fillBrush(cells, fillKind, rect));
    setOutline(painter, borderPen(cells, bordergradof(set), qMax(0, cellborderwd), rect), cellborderwd);
    cutTo(painter, pg::levelColumn(rect, cellsnb, margin, cellheight, orientation), [&] {
        for (const QRectF &cell : pg::levelCells(rect, cellsnb, margin, cellheight, orientation))
            painter->drawRoundedRect(cell, cellradius, cellradius, Qt::AbsoluteSize);
    });
}

void BasicShapesItem::paintEqualizer(QPainter *painter) const
{
    painter->setBrush(QBrush(shown(fill), Qt::SolidPattern));
    painter->setPen(Qt::NoPen);
    // The tallest bars reach past the rectangle (bass at the left, or an
    // odd count's middle bar); the player draws its bars within the box.
    const PainterSaved saved(painter);
    painter->setClipRect(rect, Qt::IntersectClip);
    for (const QRectF &bar : pg::equalizerBars(rect, barsnumber, barswidth, eqbass, eqmirror))
        painter->drawRect(bar);
}

void BasicShapesItem::paintSongPosition(QPainter *painter) const
{
    const QColor colours[3] = {fill, selfill, overfill};
    const QRect target = pg::roundedRect(rect);
    for (int i = 0; i < 3; ++i) {
        if (!colours[i].isValid() || target.isEmpty())
            continue;
        const QImage &band = loaded().band[i].recolouredAt(songBands[i], colours[i]);
        if (!band.isNull())
            pictures::drawAsWhole(*painter, target, band);
    }

    QColor played = shown(overselfill);
    if (overselfill.isValid())
        played.setAlpha(120);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(played, Qt::SolidPattern));
    painter->drawRect(pg::songPlayedRect(rect));

    const QColor white("white");
    {
        const PainterSaved saved(painter);
        painter->setClipRect(pg::songMarkers(rect, cuemarkersize), Qt::IntersectClip);
        if (cuehascue) {
            QPainterPath marker;
            marker.addPolygon(pg::songTopMarker(rect, cuemarkersize));
            painter->fillPath(marker, QBrush(white));
        }
        if (cuehascuedown) {
            QPainterPath marker;
            marker.addPolygon(pg::songBottomMarker(rect, cuemarkersize));
            painter->fillPath(marker, QBrush(white));
        }
        if (cuehasline) {
            painter->setBrush(QBrush(Qt::white, Qt::SolidPattern));
            painter->setPen(Qt::NoPen);
            painter->drawRect(pg::songCueLine(rect, cuemarkerline));
        }
    }
}

void BasicShapesItem::paintScratch(QPainter *painter) const
{
    const QImage &image = loaded().picture.at(pg::scratchPicture(orientation));
    const QRect target = pg::roundedRect(rect);
    if (!image.isNull() && !target.isEmpty())
        pictures::drawAsWhole(*painter, target, image);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(shown(fill), Qt::SolidPattern));
    painter->drawRect(pg::scratchNeedle(rect, orientation));
}
