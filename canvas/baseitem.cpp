#include "baseitem.h"

#include "itemgeometry.h"
#include "resizehandle.h"
#include "model/storeindex.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QPainter>

#include <cmath>

using namespace itemgeometry;

namespace {

// How many scenes are answering their items' repaints at the moment (a
// modal loop run from inside one may answer again), and the first of the
// items that changed since their scene last answered.
int answering = 0;
BaseItem *firstFlagged = nullptr;

// Releases that change nothing but the end of their click (see
// ReleaseChangingNothing).
int releasesChangingNothing = 0;

// Selection changes whose handles repaint on their own since a scene last
// answered. Past a few (a rubber band, select all) a region of so many small
// rectangles costs the views more than the items' whole bounds.
int selectionsRepainted = 0;
constexpr int fewSelections = 4;

// Past those few, the whole bounds of every item whose selection changed
// since `boxScene` last answered, repainted as one rectangle: a region of a
// rectangle per item clips every stroke and blit of the repaint against
// hundreds of rectangles, which costs a band several times what painting
// the few more pixels of one box does.
QGraphicsScene *boxScene = nullptr;
QRectF box;

bool viewPainting(const QGraphicsScene *scene)
{
    if (!scene)
        return false;
    for (const QGraphicsView *view : scene->views()) {
        if (view->viewport()->testAttribute(Qt::WA_WState_InPaintEvent))
            return true;
    }
    return false;
}

} // namespace

bool BaseItem::AnsweringRepaints::anyChanged()
{
    return firstFlagged != nullptr;
}

BaseItem::AnsweringRepaints::AnsweringRepaints(QGraphicsScene *scene) noexcept : scene(scene)
{
    ++answering;
    // An item whose selection alone changed gives a bounds within its
    // handles, unless it shows anything else differently from what the
    // scene last answered for it (an edit repainted through a plain
    // QGraphicsItem pointer, which the hidden update() never hears of):
    // then it is repainted whole, however much of the new look a paint
    // meanwhile showed. Told here, before the toolkit reads any bounds, so
    // that reading them only reads.
    for (BaseItem *item = firstFlagged; item; item = item->nextflagged) {
        if ((item->scene() == scene || !item->scene()) && (item->pending & ~Boxed) == SelectionOnly) {
            if (item->lookdigest() != item->answeredlook)
                item->pending |= Changed;
            else if (item->scene() == scene)
                handlesonly = true;
        }
    }
}

BaseItem::AnsweringRepaints::~AnsweringRepaints()
{
    --answering;
    // The scene holds nothing of its items to answer any more; another
    // scene's items wait for theirs. An item whose selection alone changed
    // looks as answered already.
    for (BaseItem *item = firstFlagged, *next = nullptr; item; item = next) {
        next = item->nextflagged;
        if (item->scene() && item->scene() != scene)
            continue;
        if (item->pending & Changed)
            item->answeredlook = item->lookdigest();
        item->unflag();
    }
    selectionsRepainted = 0;
    boxScene = nullptr;
    box = QRectF();
}

BaseItem::BaseItem(QGraphicsItem *parent) : QObject(nullptr), QGraphicsItem(parent)
{
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
}

BaseItem::~BaseItem()
{
    unflag();
    qDeleteAll(handles);
}

void BaseItem::flag(quint8 change) noexcept
{
    if (!pending) {
        nextflagged = firstFlagged;
        if (firstFlagged)
            firstFlagged->prevflagged = this;
        firstFlagged = this;
    }
    pending |= change;
}

void BaseItem::unflag() noexcept
{
    if (!pending)
        return;
    (prevflagged ? prevflagged->nextflagged : firstFlagged) = nextflagged;
    if (nextflagged)
        nextflagged->prevflagged = prevflagged;
    prevflagged = nextflagged = nullptr;
    pending = NoChange;
}

QRectF BaseItem::wholebounds() const
{
    // Normalised, so that the painting's flip of a negative rectangle does
    // not change the bounds behind the scene's back.
    return boundingRectFor(normalised(rect), handleSize(), handlemargin);
}

void BaseItem::update(const QRectF &area)
{
    changed();
    QGraphicsItem::update(area);
}

void BaseItem::prepareGeometryChange()
{
    changed();
    QGraphicsItem::prepareGeometryChange();
}

void BaseItem::repaintselection()
{
    QGraphicsScene *s = scene();
    if (!s || (pending & Changed))
        return;
    if (parentItem() || (showsselection() && selectionsRepainted < fewSelections)) {
        changed();
        return;
    }
    flag(SelectionOnly);
    if (selectionsRepainted >= fewSelections) {
        // One of many: its whole bounds join the box, which the scene
        // repaints whole; the item itself then answers within it.
        const QRectF whole = mapRectToScene(wholebounds());
        if (boxScene != s) {
            boxScene = s;
            box = QRectF();
        }
        flag(Boxed);
        if (!box.contains(whole)) {
            box |= whole;
            s->update(box);
        }
        return;
    }
    ++selectionsRepainted;
    // A handle's outline is a pixel wide at any zoom; the views add the
    // antialiasing's margin.
    for (const ResizeHandle *handle : qAsConst(handles))
        s->update(mapRectToScene(handle->rect.adjusted(-1, -1, 1, 1)));
}

void BaseItem::addhandles(const QVector<int> &codes)
{
    handlecodes += codes;
    if (isSelected() || !handles.isEmpty())
        makehandles();
}

void BaseItem::makehandles()
{
    const int s = handleSize();
    for (int i = handles.size(); i < handlecodes.size(); ++i) {
        const int code = handlecodes.at(i);
        handles.append(new ResizeHandle(handlePos(code, rect, s, handlemargin).value_or(QPointF()), s, 0, code));
    }
}

void BaseItem::addhandlesall() { addhandles(allHandles()); }
void BaseItem::addhandlessquare() { addhandles(squareHandles()); }
void BaseItem::addhandlesratio() { addhandles(ratioHandles()); }
void BaseItem::addhandleshoriz() { addhandles(middleHandles()); }
void BaseItem::addhandlesfree() { addhandles(freeHandles()); }

void BaseItem::resizerect(double width, double height)
{
    // The same size tells the scene nothing: placing a child again where it
    // is must not cost its index an update.
    if (rect.width() == width && rect.height() == height)
        return;
    prepareGeometryChange();
    rect.setWidth(width);
    rect.setHeight(height);
}

void BaseItem::updatehandles()
{
    if (!active)
        return;
    // The rectangle may have changed behind our back; keep the scene's index right.
    prepareGeometryChange();
    const int s = handleSize();
    for (ResizeHandle *handle : qAsConst(handles)) {
        if (const auto place = handlePos(handle->code, rect, s, handlemargin))
            handle->setpos(*place);
    }
}

void BaseItem::report()
{
    scenepos = mapToScene(rect.x(), rect.y());
    emit sendpos(id, float(scenepos.x()), float(scenepos.y()), float(rect.width()), float(rect.height()));
}

void BaseItem::reportmove()
{
    const bool was = moving;
    moving = true;
    report();
    moving = was;
}

void BaseItem::placeat(const QPointF &place)
{
    placing = true;
    setPos(place);
    placing = false;
}

QRectF BaseItem::boundingRect() const
{
    // Only the handles changed, and they are repainted already (see
    // AnsweringRepaints). A view painting meanwhile paints the whole item.
    if (answering && (pending & ~Boxed) == SelectionOnly && !viewPainting(scene()))
        return handles.isEmpty() ? QRectF(rect.topLeft(), QSizeF()) : handles.first()->rect;
    return wholebounds();
}

QPainterPath BaseItem::shape() const
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    if (isSelected()) {
        for (const ResizeHandle *handle : handles)
            path.addRect(handle->rect);
    }
    path.addRect(rect);
    return path;
}

void BaseItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!isSelected())
        return;
    painter->setPen(QPen(Qt::green, 1));
    painter->setBrush(Qt::transparent);
    // Each outline lies inside its handle's square: centred on the square's
    // edge, half of it would reach past the item's bounds on the left and
    // top (two pixels at four times the zoom), where a repaint of the item
    // does not reach. A pen thinner than a device pixel is drawn a pixel wide.
    const QTransform device = painter->deviceTransform();
    const double scale = std::hypot(device.m11(), device.m12());
    const double half = scale > 0 ? qMax(0.5, 0.5 / scale) : 0.5;
    for (const ResizeHandle *handle : qAsConst(handles)) {
        QColor pen = Qt::green;
        switch (handle->code) {
        case handle::TopLeft:
            pen = Qt::red;
            // A handle colour never given shows an empty handle, not a black one.
            painter->setBrush(handlecolor.isValid() ? handlecolor : QColor(Qt::transparent));
            break;
        case handle::TopMiddle: case handle::TopRight: case handle::MiddleLeft: case handle::BottomLeft:
            pen = Qt::red;
            painter->setBrush(Qt::transparent);
            break;
        case handle::MiddleRight: case handle::BottomMiddle: case handle::Square: case handle::Ratio:
            painter->setBrush(Qt::transparent);
            break;
        case handle::Free:
            pen = Qt::cyan;
            painter->setBrush(Qt::transparent);
            break;
        default:
            break;
        }
        if (locked && handle->code >= handle::TopLeft && handle->code <= handle::Ratio)
            pen = Qt::yellow;
        painter->setPen(QPen(pen, 1));
        const QRectF inside = handle->rect.adjusted(half, half, -half, -half);
        if (handle->shape == 0)
            painter->drawRect(inside);
        else if (handle->shape == 1)
            painter->drawEllipse(inside);
    }
}

void BaseItem::reportto(StoreIndex *index, int element)
{
    watcher = index;
    watchedindex = element;
}

void BaseItem::setcolor(const QColor &c)
{
    if (c == handlecolor)
        return;
    handlecolor = c;
    for (const ResizeHandle *handle : qAsConst(handles)) {
        if (handle->code == handle::TopLeft && isSelected())
            update(handle->rect);
    }
}

void BaseItem::setlocked(bool on)
{
    locked = on;
    setFlag(QGraphicsItem::ItemIsMovable, !on);
}

QVariant BaseItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    switch (change) {
    case ItemSelectedHasChanged:
        if (value.toBool())
            makehandles();
        repaintselection();
        break;
    case ItemVisibleChange:
        // Qt also tells a newly placed item that it is visible as it first
        // polishes it (the first show of a project opened unseen tells every
        // element): only a visibility that turns changes what it shows.
        if (value.toBool() != isVisible())
            changed();
        break;
    case ItemVisibleHasChanged:
    case ItemSelectedChange:
    case ItemCursorChange:
    case ItemCursorHasChanged:
    case ItemToolTipChange:
    case ItemToolTipHasChanged:
        break;
    default:
        // Whatever else Qt tells of may repaint the item as a whole.
        changed();
        break;
    }
    // Whoever sets the flags, a locked item never becomes movable.
    if (change == ItemFlagsChange && locked)
        return QVariant(value.toUInt() & ~quint32(ItemIsMovable));
    // An item off the canvas (deleted or a dissolved group) cannot be selected.
    if (change == ItemSelectedChange && value.toBool() && !scene())
        return QVariant(false);
    // The bookkeeping hears first, so the report below already counts this change.
    if (watcher && change == ItemSelectedHasChanged)
        watcher->setSelected(watchedindex, value.toBool(), this);
    else if (watcher && change == ItemZValueHasChanged)
        watcher->setLevel(watchedindex, value.toDouble(), this);
    const bool tracked = change == ItemPositionChange || change == ItemPositionHasChanged
                         || change == ItemSelectedHasChanged;
    QGraphicsScene *s = scene();
    if (!tracked || !s)
        return QGraphicsItem::itemChange(change, value);
    const QPointF p = snapAndClamp(value.toPointF(), snap && !placing, gridsize, s->sceneRect());
    if (change == ItemSelectedHasChanged)
        report();
    else
        reportmove();
    return p;
}

QMenu *BaseItem::makecontextmenu()
{
    if (index() <= 0)
        return nullptr;
    auto *menu = new QMenu;
    QAction *remove = menu->addAction("Remove");
    QAction *lock = menu->addAction("Lock");
    QAction *group = menu->addAction("Group");
    lock->setCheckable(true);
    lock->setChecked(locked);
    group->setCheckable(true);
    group->setChecked(grouped);
    connect(remove, SIGNAL(triggered(bool)), this, SLOT(deleteitem(bool)));
    connect(lock, SIGNAL(triggered(bool)), this, SLOT(lockitem(bool)));
    connect(group, SIGNAL(triggered(bool)), this, SLOT(groupitem(bool)));
    return menu;
}

void BaseItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    QScopedPointer<QMenu> menu(makecontextmenu());
    if (menu)
        menu->exec(event->screenPos());
}

void BaseItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsItem::mousePressEvent(event);
    if (event->buttons() == Qt::LeftButton) {
        Qt::CursorShape shape = index() <= 0 || locked ? Qt::ArrowCursor : Qt::SizeAllCursor;
        makehandles();
        const QPointF p = event->pos();
        for (ResizeHandle *handle : qAsConst(handles)) {
            // Edges count as inside, so a press on a handle's border grabs it.
            const QRectF &h = handle->rect;
            if (p.x() < h.left() || p.x() > h.right() || p.y() < h.top() || p.y() > h.bottom())
                continue;
            grabbed = handle;
            pressright = rect.x() + rect.width();
            pressbottom = rect.y() + rect.height();
            presspos = p;
            shape = handleCursor(handle->code);
        }
        setshape(shape);
        report();
    } else if (event->buttons() == Qt::RightButton) {
        setSelected(true);
        report();
    }
}

void BaseItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (locked || index() <= 0 || !active)
        return;
    if (event->buttons() != Qt::LeftButton || !grabbed) {
        QGraphicsItem::mouseMoveEvent(event);
        return;
    }
    scenepos = mapToScene(rect.x(), rect.y());
    if (movesItem(grabbed->code)) {
        QGraphicsItem::mouseMoveEvent(event);
        reportmove();
    } else if (resizesItem(grabbed->code)) {
        ResizeStep step;
        step.code = grabbed->code;
        step.pos = event->pos();
        step.presspos = presspos;
        step.pressright = pressright;
        step.pressbottom = pressbottom;
        step.rect = rect;
        step.scenepos = scenepos;
        if (QGraphicsScene *s = scene())
            step.canvas = s->sceneRect().size();
        step.ratiomode = ratiomode;
        step.ratio = ratio;
        const QRectF next = resizedRect(step);
        if (next != rect) {
            prepareGeometryChange();
            rect = next;
        }
    }
    updatehandles();
    reportmove();
}

BaseItem::ReleaseChangingNothing::ReleaseChangingNothing()
{
    ++releasesChangingNothing;
}

BaseItem::ReleaseChangingNothing::~ReleaseChangingNothing()
{
    --releasesChangingNothing;
}

void BaseItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // The base class changes the selection at a release where the pointer
    // has not moved since the press (a click), and otherwise only ends the
    // drag: a release changing nothing tells it the press was elsewhere.
    const QPointF down = event->buttonDownScenePos(Qt::LeftButton);
    if (releasesChangingNothing)
        event->setButtonDownScenePos(Qt::LeftButton, event->scenePos() + QPointF(1, 1));
    QGraphicsItem::mouseReleaseEvent(event);
    event->setButtonDownScenePos(Qt::LeftButton, down);
    setshape(index() > 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    grabbed = nullptr;
    if (!releasesChangingNothing)
        report();
}

// The base class's hover handlers only repaint the item, for looks that
// change under the pointer; ours never do, so the pointer crossing the
// canvas repaints nothing.
void BaseItem::hoverEnterEvent(QGraphicsSceneHoverEvent *)
{
    setshape(index() > 0 && !locked ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void BaseItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    setshape(Qt::ArrowCursor);
}

void BaseItem::setshape(Qt::CursorShape shape)
{
    // Each change looks up the items under the pointer in every view.
    if (!hasCursor() || cursor().shape() != shape)
        setCursor(shape);
}
