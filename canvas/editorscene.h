#pragma once
#include "app/memoryreserve.h"

#include <QGraphicsScene>
#include <QPointer>
#include <QTimer>

#include <optional>

class QGraphicsView;

// The canvas scene: its rectangle is the canvas, which is the skin: the view
// scrolls over it and every place an element takes is held inside it. It
// tells the main window when a mouse button goes down or up anywhere on it.
//
// A selection area set or the selection cleared changes many items in one go;
// what the items report meanwhile is held (see HeldReports) from the call
// until it returns. The editor's code calls these through EditorScene, which
// hides the base class's functions of the same names; the base class calls
// its own during a mouse event, which is held as a whole (see ViewMouseHold).
class EditorScene : public QGraphicsScene
{
    Q_OBJECT
public:
    EditorScene(int width, int height, QObject *parent = nullptr);

    // Whether the scene can answer its items' repaints itself, which a
    // selection change repainting only its handles needs.
    static bool answersrepaints();

    // The canvas becomes a skin of `width` x `height` (a negative side counts
    // as none). Items keep their places: one left beyond a smaller skin
    // stays there until it is moved.
    void setskin(int width, int height);

    // The depth of the scene's spatial index: 256 cells over the skin.
    static constexpr int indexDepth = 8;

    // Holds the reports of the items of `scene` (none when it is not an
    // EditorScene) for as long as it lives.
    class Hold
    {
    public:
        explicit Hold(QGraphicsScene *scene);
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        QPointer<EditorScene> held;
    };

    void setSelectionArea(const QPainterPath &path, const QTransform &deviceTransform);
    void setSelectionArea(const QPainterPath &path, Qt::ItemSelectionMode mode = Qt::IntersectsItemShape,
                          const QTransform &deviceTransform = QTransform());
    void setSelectionArea(const QPainterPath &path, Qt::ItemSelectionOperation operation,
                          Qt::ItemSelectionMode mode = Qt::IntersectsItemShape,
                          const QTransform &deviceTransform = QTransform());
    void clearSelection();

    // Every element takes the pictures read anew since the last call (see
    // pictures::renewals): a file picked again, or read changed by another
    // element or the export, shows so on every element naming it.
    void followpictures();

signals:
    void sendscenepress(bool pressed);
    // A Hold begins and ends: the window holds and releases its reports.
    void holdreports();
    void releasereports();

protected:
    // Qt answers the repaints the items asked for in a call queued to the
    // scene; the scene answers them itself before any such call, the items
    // knowing it (see BaseItem::AnsweringRepaints).
    bool event(QEvent *event) override;
    // Every paint of the scene (a view's, a render's) starts with it: it
    // starts a pass over the pictures, in which one read failed is tried
    // again once for all the elements that show it.
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    quint64 followed = 0; // the renewals the elements took
};

// One mouse event through the view may change many items: a click clears the
// selection and selects the pressed item, a rubber band selects and
// deselects many, a drag step moves every selected one. So may an event that
// moves the view during a drag or a rubber band: the view then gives the
// scene its last mouse event again, and every selected item moves to stay
// under the pointer (or the band takes in what now lies under it). Such are
// a wheel over the canvas that scrolls it, a key that scrolls it, and every
// input of the scroll bars (a wheel, a click, its repeat while pressed, a
// key); the wheel zoom holds its own (see Graphics_view_zoom).
//
// Installed on the view's viewport before any other filter of the editor's,
// so that it is the last one asked (Qt asks the filter installed last
// first), and on the view and its scroll bars, which have no other filter of
// the editor's, it has each of them handle those events at once, within an
// EditorScene::Hold: the viewport in the view's documented handler for the
// viewport's events (viewportEvent), the others in their own. The view's own
// part (the rubber band) and the scene's are held alike, and released when
// the handler returns.
//
// Memory is checked before any of those events and every paint of the
// viewport begins, and each runs in the memory held back for the toolkit's
// steps (memoryreserve::lend), or is refused whole; nothing is caught after.
// A click is one loan: its press borrows the reserve, which stays lent
// until its release returns. What runs between (a drag's moves, a zoom, a
// repaint) runs only while that loan is still whole. The release always
// ends its click, as the view needs to let go of the pointer: with the
// press's memory still there it does what a click does (Qt changes the
// selection at the release); without it, it changes nothing else, the
// selection staying as the press left it; and a release whose press was
// refused does nothing at all. A paint refused leaves the viewport as it
// is, and is asked again, whole, until memory is back. Not covered: an
// allocation the toolkit makes and fails outside these steps, or a step
// needing more than it was lent (see memoryreserve.h).
class ViewMouseHold : public QObject
{
    Q_OBJECT
public:
    explicit ViewMouseHold(QGraphicsView *view);

    // Whether the viewport owes a whole paint not yet asked: one was
    // refused, or it shows looks drawn directly for want of memory.
    bool paintowed() const { return owed || again.isActive(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The view's own handling of `event` for `watched`, held.
    bool handle(QObject *watched, QEvent *event);
    bool paint(QEvent *event);
    QGraphicsView *view;
    // The ones it was installed on.
    QWidget *viewport;
    QWidget *horizontal;
    QWidget *vertical;
    // The loan of the click under way, from its press to its release.
    std::optional<memoryreserve::Loan> click;
    // A paint refused, asked again by the timer.
    bool owed = false;
    QTimer again;
};
