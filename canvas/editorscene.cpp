#include "editorscene.h"

#include "baseitem.h"
#include "basicshapesitem.h"
#include "pictures.h"

#include "lookpictures.h"

#include <QEvent>
#include <QGraphicsView>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// Qt answers the repaints its items asked for in a slot of the scene's,
// queued at the first request; called at once, it answers every request made
// so far. Looked up by name: where Qt offers it no more, the items give their
// whole bounds at every repaint.
int answeringSlot()
{
    static const int index = QGraphicsScene::staticMetaObject.indexOfMethod("_q_processDirtyItems()");
    return index;
}

} // namespace

bool EditorScene::answersrepaints()
{
    return answeringSlot() >= 0;
}

bool EditorScene::event(QEvent *event)
{
    // Any call queued to the scene may be Qt's answer of the repaints, or a
    // call of anyone else's that reads the items' bounds (to index them, to
    // find what lies at a point): where an item would answer within its
    // handles, the repaints asked so far are answered first, the items
    // knowing it, and the call then runs with every item giving its whole
    // bounds. Where none would, they give their whole bounds anyway: Qt
    // answers them itself, in the call it queued, rather than walk the
    // scene's every item a second time (Qt's queued answer walks them
    // again, with nothing left to do). No catch: what the items do
    // meanwhile (give their bounds, paint) allocates nothing that could
    // throw through Qt's answer, which has no clean-ups to run.
    if (event->type() == QEvent::MetaCall && answersrepaints() && BaseItem::AnsweringRepaints::anyChanged()) {
        const BaseItem::AnsweringRepaints answering(this);
        if (answering.withinhandles())
            QGraphicsScene::staticMetaObject.method(answeringSlot()).invoke(this, Qt::DirectConnection);
    }
    return QGraphicsScene::event(event);
}

void EditorScene::drawBackground(QPainter *painter, const QRectF &rect)
{
    pictures::newPass();
    QGraphicsScene::drawBackground(painter, rect);
}

EditorScene::EditorScene(int width, int height, QObject *parent) : QGraphicsScene(parent)
{
    setskin(width, height);
    // Left to itself, the scene deepens its spatial index as items are
    // added, so that each item of a large project lies in ever more of the
    // index's cells and moving it (a drag or an align of many elements)
    // costs more per element the larger the project. At a fixed depth a move
    // costs the same per element at any size, and a cell still holds few
    // enough items for a click or a repaint to find theirs at once.
    setBspTreeDepth(indexDepth);
}

void EditorScene::setskin(int width, int height)
{
    // A rectangle of no size at all would leave the scene to grow with its
    // items: a skin of nothing is a canvas of one pixel.
    const QRectF skin(0, 0, qMax(0, width), qMax(0, height));
    setSceneRect(skin.isNull() ? QRectF(0, 0, 1, 1) : skin);
}

EditorScene::Hold::Hold(QGraphicsScene *scene) : held(qobject_cast<EditorScene *>(scene))
{
    if (held)
        emit held->holdreports();
}

EditorScene::Hold::~Hold()
{
    if (held)
        emit held->releasereports();
}

void EditorScene::setSelectionArea(const QPainterPath &path, const QTransform &deviceTransform)
{
    const Hold hold(this);
    QGraphicsScene::setSelectionArea(path, deviceTransform);
}

void EditorScene::setSelectionArea(const QPainterPath &path, Qt::ItemSelectionMode mode,
                                   const QTransform &deviceTransform)
{
    const Hold hold(this);
    QGraphicsScene::setSelectionArea(path, mode, deviceTransform);
}

void EditorScene::setSelectionArea(const QPainterPath &path, Qt::ItemSelectionOperation operation,
                                   Qt::ItemSelectionMode mode, const QTransform &deviceTransform)
{
    const Hold hold(this);
    QGraphicsScene::setSelectionArea(path, operation, mode, deviceTransform);
}

void EditorScene::clearSelection()
{
    const Hold hold(this);
    QGraphicsScene::clearSelection();
}

void EditorScene::followpictures()
{
    const quint64 now = pictures::renewals();
    if (now == followed)
        return;
    // Set first: an element following calls back.
    followed = now;
    for (QGraphicsItem *item : items()) {
        if (auto *shape = dynamic_cast<BasicShapesItem *>(item))
            shape->followpictures();
    }
}

void EditorScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The items handle the press (and the selection changes) before we report.
    QGraphicsScene::mousePressEvent(event);
    emit sendscenepress(true);
}

void EditorScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mouseReleaseEvent(event);
    emit sendscenepress(false);
}

namespace {

// The view's handler for its viewport's events is protected; what the view's
// own viewport filter calls, called here from within the hold.
struct ViewportHandler : QGraphicsView
{
    static bool handle(QGraphicsView *view, QEvent *event)
    {
        return (view->*&ViewportHandler::viewportEvent)(event);
    }
};

} // namespace

ViewMouseHold::ViewMouseHold(QGraphicsView *view)
    : QObject(view), view(view), viewport(view->viewport()), horizontal(view->horizontalScrollBar()),
      vertical(view->verticalScrollBar())
{
    for (QWidget *watched : {viewport, static_cast<QWidget *>(view), horizontal, vertical})
        watched->installEventFilter(this);
    // A paint refused is asked again at this pace while memory stays short,
    // and the looks drawn directly for want of memory are repainted from
    // their pictures once the room holds them: often enough for the canvas
    // to come back as soon as it can, seldom enough to cost nothing
    // meanwhile (while memory stays short only the room is measured).
    again.setSingleShot(true);
    again.setInterval(200);
    connect(&again, &QTimer::timeout, this, [this] {
        if (owed || lookpictures::memoryBack()) {
            owed = false;
            this->viewport->update();
        } else if (lookpictures::wanting()) {
            again.start();
        }
    });
}

bool ViewMouseHold::handle(QObject *watched, QEvent *event)
{
    const EditorScene::Hold hold(view->scene());
    return watched == viewport ? ViewportHandler::handle(view, event) : watched->event(event);
}

bool ViewMouseHold::paint(QEvent *event)
{
    // Handled here as the view's own filter would, in the memory held back
    // for it. Where that cannot be had, the pictures the canvas keeps let
    // go first; where it still cannot, the viewport keeps what it shows and
    // is painted whole once memory is back. A look drawn directly for want
    // of memory differs in some pixels from its picture, which a later
    // repaint shows: the viewport is painted whole once the room holds the
    // pictures, so that it shows what any repaint then shows.
    bool handled = false;
    const auto draw = [&] { handled = ViewportHandler::handle(view, event); };
    if (!memoryreserve::lend(draw)) {
        lookpictures::clear();
        if (!memoryreserve::lend(draw)) {
            owed = true;
            if (!again.isActive())
                again.start();
            return true;
        }
    }
    if (lookpictures::wanting() && !again.isActive())
        again.start();
    return handled;
}

bool ViewMouseHold::eventFilter(QObject *watched, QEvent *event)
{
    // Only input touches the view: its widgets have other events while the
    // view is being destroyed, when it is no longer a view. Keys go to the
    // view, which holds the focus, or to a scroll bar given it; a scroll bar
    // repeats its step by a timer while pressed.
    bool held = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        held = watched == viewport || watched == horizontal || watched == vertical;
        break;
    case QEvent::KeyPress:
        held = watched == view || watched == horizontal || watched == vertical;
        break;
    case QEvent::Timer:
        held = watched == horizontal || watched == vertical;
        break;
    case QEvent::Paint:
        if (watched == viewport)
            return paint(event);
        break;
    default:
        break;
    }
    if (!held)
        return false;
    // Memory is checked before the event moves anything, so that the event
    // and the reports it sends (an element's place stored, its twin placed)
    // find memory (see the class). No catch: a failure inside would leave
    // an element moved and its twin not, or the toolkit's own state half
    // changed.
    bool handled = false;
    const auto step = [&] { handled = handle(watched, event); };
    const QEvent::Type type = event->type();
    const bool isMouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
                         || type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
    const auto *mouse = isMouse ? static_cast<const QMouseEvent *>(event) : nullptr;
    // A click whose release never came here (a menu it opened took it):
    // the next event with no other button down ends its loan.
    if (click && mouse && type != QEvent::MouseButtonRelease && !(mouse->buttons() & ~mouse->button()))
        click.reset();
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!click) {
            click.emplace();
            if (!click->granted()) {
                click.reset();
                return true;
            }
        }
        if (!memoryreserve::lend(step)) {
            if (!(mouse->buttons() & ~mouse->button()))
                click.reset();
            return true;
        }
        return handled;
    case QEvent::MouseButtonRelease:
        if (!click)
            return true;
        if (!memoryreserve::lend(step)) {
            const BaseItem::ReleaseChangingNothing nothing;
            step();
        }
        if (mouse->buttons() == Qt::NoButton)
            click.reset();
        return handled;
    default:
        if (!memoryreserve::lend(step))
            return true;
        return handled;
    }
}
