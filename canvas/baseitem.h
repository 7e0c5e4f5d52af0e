#pragma once
// Common base of every canvas item: owns the item rectangle and its resize
// handles, moves and resizes the item with the mouse, keeps it on the grid
// and inside the canvas, and reports its geometry to the main window after
// every change.
#include <QColor>
#include <QGraphicsItem>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

struct ResizeHandle;
class QGraphicsScene;
class QMenu;
class StoreIndex;

class BaseItem : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    explicit BaseItem(QGraphicsItem *parent = nullptr);
    ~BaseItem() override;

    QString id;
    QRectF rect;
    int radius = 0;
    int borderwd = 0;
    bool locked = false;
    bool grouped = false;
    bool snap = false;
    bool gridvisible = false;
    int gridsize = 0;
    int ratiomode = 0;
    float ratio = 0;
    QColor handlecolor;
    // The handles, made when the item is first selected or pressed (most
    // items of a large project never are); their codes are known from the
    // start.
    QList<ResizeHandle *> handles;
    QVector<int> handlecodes;
    QPointF scenepos;
    double pressright = 0;
    double pressbottom = 0;
    QPointF presspos;
    int handlemargin = 0;
    ResizeHandle *grabbed = nullptr;
    // False for the background: it never moves and never updates handles.
    bool active = true;

    void setid(const QString &text) { id = text; }
    QString getid() const { return id; }
    void setsnap(bool on) { snap = on; }
    void setgridvisible(bool on) { gridvisible = on; }
    void setgridsize(int size) { gridsize = size; }
    int getgridsize() const { return gridsize; }
    void setratio(float r) { ratio = r; }
    void setratiomode(int mode) { ratiomode = mode; }
    // The fill of the top-left handle, which shows the element's group;
    // the handle shows a new one at once.
    void setcolor(const QColor &c);
    // Locks or unlocks the item. A locked item is not movable, so it stays
    // put also when it is dragged along with other selected items.
    void setlocked(bool on);

    // Places every handle around the current rectangle. The main window calls
    // it whenever it changes `rect`.
    void updatehandles();

    // Repaints the item, all of it (an empty rectangle) or the part of it
    // given in item coordinates. It hides QGraphicsItem's own so that every
    // repaint the editor asks of an item is known to it (see
    // `AnsweringRepaints`).
    void update(const QRectF &area = QRectF());
    // Whether the item's own look, its handles apart, changes with its
    // selection.
    virtual bool showsselection() const { return false; }
    // A digest of what the item paints, its handles apart (see LookDigest).
    // The base item paints its handles only. Allocates nothing: the scene's
    // answer takes it where a failed allocation would cross the toolkit.
    virtual quint64 lookdigest() const noexcept { return 0; }

    // Qt answers a change of an item's selection by repainting the item's
    // whole bounding rectangle, and in a dense project that rectangle
    // covers hundreds of overlapping elements, each painted again on every
    // click although only the handles changed. So a selection change that
    // changes nothing else of an item repaints the handles' places itself,
    // and while the scene answers the repaints its items asked for, calling
    // Qt's own answer itself (see EditorScene::event), such an item gives a
    // bounds within its handles; at any other time (a view painting, an
    // index or a search reading the bounds) it gives its whole bounds. An
    // item changed in any other way since the scene last answered (moved,
    // resized, restacked, shown, hidden, repainted, or not looking as it
    // did then), one that shows its selection in its own look and one
    // inside a group give their whole bounds, as before. Past a few
    // items, a selection changing many at once (a rubber band, select all)
    // repaints one box around all their whole bounds, and each of them
    // gives a bounds within it.
    class AnsweringRepaints
    {
    public:
        // Throw nothing and allocate nothing: both run around the
        // toolkit's own answer, which a failure must not cross.
        explicit AnsweringRepaints(QGraphicsScene *scene) noexcept;
        ~AnsweringRepaints();
        AnsweringRepaints(const AnsweringRepaints &) = delete;
        AnsweringRepaints &operator=(const AnsweringRepaints &) = delete;
        // Whether any item changed since its scene last answered; with
        // none, every item gives its whole bounds anyway.
        static bool anyChanged();
        // Whether an item of the scene gives a bounds within its handles
        // while it answers: only then does the answer need Qt's own answer
        // called at once. Otherwise every item gives its whole bounds, and
        // Qt's answer, queued already, walks the scene's items once.
        bool withinhandles() const { return handlesonly; }

    private:
        QGraphicsScene *scene;
        bool handlesonly = false;
    };
    // The item's whole bounds in its own coordinates, whatever the scene is
    // answering.
    QRectF wholebounds() const;

    // Gives the rectangle a new size, telling the scene first so that the
    // grown part paints and takes clicks. The item neither moves nor reports.
    void resizerect(double width, double height);

    // Handle sets; each adds its handles, made for the rectangle of the
    // moment once needed (at once when the item is selected).
    void addhandlesall();
    void addhandlessquare();
    void addhandlesratio();
    void addhandleshoriz();
    void addhandlesfree();
    void addhandles(const QVector<int> &codes);
    // Makes the handles not made yet.
    void makehandles();

    // The item id read as an element index; 0 (the background) when not a number.
    int index() const { return id.toInt(nullptr, 10); }

    // The context menu "Remove", "Lock", "Group" wired to this item, or
    // nullptr for the background. The caller owns it.
    QMenu *makecontextmenu();

    // Sends the item's id and its rectangle in scene coordinates.
    void report();
    // Whether the report under way tells of a move or a resize of the item;
    // false for a report of a selection, a press or a release, which change
    // nothing of its place.
    bool reportsmove() const { return moving; }

    // Moves the item to a place the editor computed (a deck-2 child's mirror
    // place, a group member's share of its group) without snapping it to the
    // grid, so that it stands where its map records it. The canvas still
    // holds it.
    void placeat(const QPointF &place);

    // From now on tells `index` of this item's selection and stacking level
    // as element `element`, in the same call that changes them; nullptr
    // tells no one.
    void reportto(StoreIndex *index, int element);

    // While one lives, a mouse release ends the click it ends and changes
    // nothing else: the selection stays as the press left it, and the item
    // reports nothing. The canvas holds one around a release whose click
    // no longer has the memory its press borrowed (see ViewMouseHold).
    class ReleaseChangingNothing
    {
    public:
        ReleaseChangingNothing();
        ~ReleaseChangingNothing();
        ReleaseChangingNothing(const ReleaseChangingNothing &) = delete;
        ReleaseChangingNothing &operator=(const ReleaseChangingNothing &) = delete;
    };

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    // Runs in the memory lent to the canvas's paint, checked before the
    // paint began, and catches nothing (see canvas/memoryshort.h).
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void sendpos(QString id, float bx, float by, float bw, float bh);
    void delitem(QString id);
    void lockitem(QString id);
    void groupitems(QString id);
    void sendsel(QString id, bool selected);

public slots:
    void deleteitem(bool) { emit delitem(id); }
    void lockitem(bool) { emit lockitem(id); }
    void groupitem(bool) { emit groupitems(id); }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

    // Tells the scene that the bounding rectangle is about to change. It
    // hides QGraphicsItem's own, for the same reason as `update`.
    void prepareGeometryChange();

private:
    // What changed since the scene last answered the item's repaints.
    // Boxed: repainted whole within the box of many selection changes.
    enum Pending : quint8 { NoChange = 0, SelectionOnly = 1, Changed = 2, Boxed = 8 };
    quint8 pending = NoChange;
    // The items flagged since their scenes last answered, linked through
    // the items themselves: flagging one, which Qt's own steps do (a
    // selection set, a move), allocates nothing that could fail there.
    BaseItem *prevflagged = nullptr;
    BaseItem *nextflagged = nullptr;
    void flag(quint8 change) noexcept;
    void unflag() noexcept;
    void changed() { flag(Changed); }
    // The item's selection changed: repaints the handles' places, or the
    // whole item when the change shows otherwise too.
    void repaintselection();
    // The cursor shown over the item, set only when it changes.
    void setshape(Qt::CursorShape shape);
    bool placing = false; // placeat is moving the item
    bool moving = false;  // see reportsmove
    // A report of the item's move or resize.
    void reportmove();
    StoreIndex *watcher = nullptr;
    int watchedindex = -1;
    // The digest of the look the scene last answered for the item: what
    // the views show once they paint what it asked. A look changed behind
    // the item's back (repainted through a plain QGraphicsItem pointer,
    // which the hidden update() never hears of) no longer matches it.
    quint64 answeredlook = 0;
};
