// Commands over the whole selection on the mixed projects of 1,000 and 4,000
// elements, window shown: select all with a rubber band over the whole skin,
// the "Select Group" button, group and ungroup, delete, lock, an align and a
// stacking command with everything selected, a 1-px drag step of
// everything selected, Clone of everything selected and the repaint after
// it, the whole skin selected by code (the scene's setSelectionArea), and a
// wheel notch that zooms and one that steps the scroll bar while everything
// selected is dragged, and a new skin width typed into the skin panel's W
// field with Enter (every deck-2 twin placed again by its rule); then a
// session of two Clones after "Select Group". Each beside its
// floor: a bare QGraphicsScene in a view of the same size, with a plain
// selectable rectangle where each element's item is, doing the item changes the command makes (selecting as many items
// with the same mouse events, hiding them, moving them, ...). Then the
// growth per element from 1,000 to 4,000. Each command and size in a process
// of its own; preparing (selecting, opening again) does not count, nor the
// repaint that follows. A command that changes the project starts each
// repetition from the project opened afresh, so that the figure is the
// command's at that size, whatever was done before it in the session.
#include "benchproject.h"

#include "canvas/graphics_view_zoom.h"

#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QTest>
#include <QToolButton>

#include <optional>

namespace {

const QVector<int> measured = {1000, 4000};

// A command's measure: every repetition prepares, then times the command and
// its floor in turn. Repetitions stop early once the command has taken
// `budget` milliseconds in all, so that a slow build still finishes.
constexpr int wholeRepetitions = 15;
constexpr double budget = 20000;

QVector<bench::Figure> repeatWithin(const std::function<double()> &ours, const std::function<double()> &floor)
{
    QVector<double> o, f;
    double spent = 0;
    for (int r = 0; r < wholeRepetitions && spent < budget; ++r) {
        const bool floorFirst = r % 2;
        if (floorFirst)
            f.append(floor());
        o.append(ours());
        spent += o.last();
        if (!floorFirst)
            f.append(floor());
    }
    return {bench::figure(o), bench::figure(f)};
}

// Sends a mouse event to a view at a point of the viewport, as a hand does.
void viewMouse(QGraphicsView *view, QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, view->viewport()->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &event);
}

// A rubber band from just past the skin's bottom-right corner to past its
// top-left corner, in four moves: it covers the whole skin, as a user
// selecting everything drags it over a view zoomed out to show the skin.
void rubberBand(QGraphicsView *view)
{
    const QPoint from = view->mapFromScene(QPointF(bench::skinWidth + 4, bench::skinHeight + 4));
    const QPoint to = view->mapFromScene(QPointF(-4, -4));
    viewMouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i)
        viewMouse(view, QEvent::MouseMove, from + (to - from) * i / 4, Qt::LeftButton);
    viewMouse(view, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// A click on the view just past the skin's bottom-right corner, which
// clears the selection.
void clickBeside(QGraphicsView *view)
{
    const QPoint at = view->mapFromScene(QPointF(bench::skinWidth + 4, bench::skinHeight + 4));
    viewMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton);
    viewMouse(view, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// The bare scene: a selectable, movable rectangle where each element's
// item stands on the editor's canvas, in a view of the editor's view's size
// and zoom.
class Bare
{
public:
    explicit Bare(MainWindow &w) : scene(0, 0, bench::skinWidth, bench::skinHeight), view(&scene)
    {
        for (int i = 1; i < w.items.size(); ++i) {
            BasicShapesItem *item = w.items.at(i);
            if (!item->scene() || !item->isVisible())
                continue;
            auto *rect = new QGraphicsRectItem(item->rect);
            rect->setPos(item->pos());
            rect->setZValue(item->zValue());
            rect->setFlags(QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsMovable
                           | QGraphicsItem::ItemSendsGeometryChanges);
            rect->setBrush(Qt::lightGray);
            scene.addItem(rect);
            of.insert(i, rect);
            start.insert(i, rect->pos());
        }
        QGraphicsView *editor = w.ui->graphicsView;
        view.setDragMode(QGraphicsView::RubberBandDrag);
        view.setAlignment(Qt::AlignTop | Qt::AlignLeft);
        view.resize(editor->size());
        view.setTransform(editor->transform());
        view.show();
        view.horizontalScrollBar()->setValue(editor->horizontalScrollBar()->value());
        view.verticalScrollBar()->setValue(editor->verticalScrollBar()->value());
        QCoreApplication::processEvents();
    }

    QList<QGraphicsItem *> selected() const { return scene.selectedItems(); }

    // Every rectangle back where it started, selectable, movable, shown and
    // not selected; boxes added since are gone.
    void reset()
    {
        qDeleteAll(boxes);
        boxes.clear();
        scene.clearSelection();
        for (auto it = of.cbegin(); it != of.cend(); ++it) {
            QGraphicsRectItem *rect = it.value();
            rect->setFlags(QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsMovable
                           | QGraphicsItem::ItemSendsGeometryChanges);
            rect->setVisible(true);
            rect->setPos(start.value(it.key()));
        }
    }

    // One more rectangle, such as a group element adds.
    QGraphicsItem *addBox()
    {
        auto *box = new QGraphicsRectItem(0, 0, 100, 100);
        box->setFlags(QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsMovable);
        scene.addItem(box);
        boxes.append(box);
        return box;
    }

    QGraphicsScene scene;
    QGraphicsView view;
    QHash<int, QGraphicsRectItem *> of; // by element index
    QHash<int, QPointF> start;
    QList<QGraphicsItem *> boxes;
};

// Zooms the editor out with its zoom button until the whole skin shows.
void zoomToSkin(MainWindow &w)
{
    QGraphicsView *view = w.ui->graphicsView;
    for (int i = 0; i < 40; ++i) {
        const QPoint corner = view->mapFromScene(QPointF(bench::skinWidth + 8, bench::skinHeight + 8));
        if (view->viewport()->rect().contains(corner))
            break;
        w.ui->zoomout->click();
    }
    QCoreApplication::processEvents();
}

// Back to zoom 1, for a drag step of one scene pixel.
void zoomOne(MainWindow &w)
{
    w.ui->zoomdefault->click();
    QCoreApplication::processEvents();
}

// The rubber band must have taken every selectable item, else the figures
// would not be of select all.
void checkAllSelected(QGraphicsScene *scene)
{
    int selectable = 0;
    for (QGraphicsItem *item : scene->items())
        selectable += item->isVisible() && (item->flags() & QGraphicsItem::ItemIsSelectable);
    if (scene->selectedItems().size() != selectable || selectable == 0) {
        std::fprintf(stderr, "the rubber band selected %d of %d items\n", int(scene->selectedItems().size()),
                     selectable);
        std::exit(1);
    }
}

void selectAll(MainWindow &w)
{
    rubberBand(w.ui->graphicsView);
    QCoreApplication::processEvents();
    checkAllSelected(w.scene);
}

// The project opened afresh with everything selected, for a command that
// changes it for good.
void reopenedAllSelected(MainWindow &w, bench::Dialogs &answers, const QString &project)
{
    bench::open(w, answers, project);
    QCoreApplication::processEvents();
    selectAll(w);
}

// The bare scene as it started, everything selected by the rubber band.
QList<QGraphicsItem *> bareAllSelected(Bare &bare)
{
    bare.reset();
    rubberBand(&bare.view);
    QCoreApplication::processEvents();
    return bare.selected();
}

// A view point where the topmost item is `item`, with the view scrolled to
// show it: its centre, clear of the resize handles at its corners and edges.
std::optional<QPoint> topmostPoint(QGraphicsView *view, QGraphicsItem *item)
{
    const QPointF centre = item->mapRectToScene(item->boundingRect()).center();
    view->centerOn(centre);
    const QPoint at = view->mapFromScene(centre);
    const QList<QGraphicsItem *> under = view->items(at);
    if (!under.isEmpty() && under.first() == item)
        return at;
    return std::nullopt;
}

// A view point on a selected, movable deck-1 element that is the topmost
// item there, so that a press grabs it and a move drags everything selected.
QPoint grabPoint(QGraphicsView *view, MainWindow &w)
{
    for (int i : bench::deckOneElements(w, w.items.size())) {
        BasicShapesItem *item = w.items.at(i);
        if (!item->isSelected() || item->locked)
            continue;
        if (const std::optional<QPoint> at = topmostPoint(view, item)) {
            QCoreApplication::processEvents();
            return *at;
        }
    }
    std::fprintf(stderr, "no element to grab\n");
    std::exit(1);
}

QPoint bareGrabPoint(Bare &bare)
{
    for (QGraphicsItem *item : bare.selected()) {
        if (const std::optional<QPoint> at = topmostPoint(&bare.view, item)) {
            QCoreApplication::processEvents();
            return *at;
        }
    }
    std::fprintf(stderr, "no bare item to grab\n");
    std::exit(1);
}

// The timed part of a repetition. The editor's and the floor's are two
// functions, so that a profiler can take the editor's alone (valgrind
// --tool=callgrind --toggle-collect='*editorStep*').
[[gnu::noipa]] double editorStep(const std::function<void()> &work)
{
    return bench::millis(work);
}

[[gnu::noipa]] double floorStep(const std::function<void()> &work)
{
    return bench::millis(work);
}

// A timed step, after which the events it left (the repaint) run untimed.
double settled(double millis)
{
    QCoreApplication::processEvents();
    return millis;
}

// One drag step of `step` view pixels, timed, between a press and an untimed
// first move and a release: what a hand moving everything selected pays at
// every mouse move. Run k moves right, k + 1 back.
double dragStep(QGraphicsView *view, const QPoint &at, int k, bool editor)
{
    const QPoint dir(k % 2 ? -1 : 1, 0);
    viewMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton);
    viewMouse(view, QEvent::MouseMove, at + dir * 2, Qt::LeftButton);
    QCoreApplication::processEvents();
    QGraphicsItem *grabbed = view->scene()->mouseGrabberItem();
    const QPointF before = grabbed ? grabbed->pos() : QPointF();
    const auto step = [&] { viewMouse(view, QEvent::MouseMove, at + dir * 3, Qt::LeftButton); };
    const double t = editor ? editorStep(step) : floorStep(step);
    // The step must have dragged the pressed item, not resized it.
    if (!grabbed || grabbed->pos() != before + dir) {
        std::fprintf(stderr, "the drag step did not move the pressed item by one pixel\n");
        std::exit(1);
    }
    viewMouse(view, QEvent::MouseButtonRelease, at + dir * 3, Qt::NoButton);
    QCoreApplication::processEvents();
    return t;
}

// A wheel notch during a drag: a press on the grabbed item and an untimed
// first move, then the notch, timed, where the pointer stands, and a
// release. Over the canvas it zooms around the pointer; over the scroll bar
// it steps it towards its farther end. Either way the view gives the scene
// the last mouse move again at each step it moves, and everything selected
// follows the pointer. Run k moves right, k + 1 back, and zooms in, then out.
double wheelStep(QGraphicsView *view, const QPoint &at, int k, bool overBar, bool editor)
{
    const QPoint to = at + QPoint(k % 2 ? -8 : 8, 0);
    viewMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton);
    viewMouse(view, QEvent::MouseMove, to, Qt::LeftButton);
    QCoreApplication::processEvents();
    QGraphicsItem *grabbed = view->scene()->mouseGrabberItem();
    QScrollBar *bar = view->verticalScrollBar();
    const int scrolled = bar->value();
    const QTransform zoom = view->transform();
    const auto notch = [&] {
        if (overBar) {
            const bool down = bar->maximum() - bar->value() > bar->value() - bar->minimum();
            const QPoint middle = bar->rect().center();
            QWheelEvent wheel(middle, bar->mapToGlobal(middle), QPoint(), QPoint(0, down ? -120 : 120), Qt::LeftButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(bar, &wheel);
        } else {
            QWheelEvent wheel(to, view->viewport()->mapToGlobal(to), QPoint(), QPoint(0, k % 2 ? -120 : 120),
                              Qt::LeftButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view->viewport(), &wheel);
        }
    };
    const double t = editor ? editorStep(notch) : floorStep(notch);
    // The notch must have moved the view with the pressed item held.
    if (!grabbed || view->scene()->mouseGrabberItem() != grabbed
        || (overBar ? bar->value() == scrolled : view->transform() == zoom)) {
        std::fprintf(stderr, "the wheel notch did not move the view during the drag\n");
        std::exit(1);
    }
    viewMouse(view, QEvent::MouseButtonRelease, to, Qt::NoButton);
    QCoreApplication::processEvents();
    return t;
}

// A wheel notch during a drag of everything selected, in the editor and on
// the bare view, each at zoom 1 and with a zoom of its own: the editor's
// wheel zoom, which is plain view arithmetic, works the bare view alike.
QVector<bench::Figure> wheelDuringDrag(MainWindow &w, Bare &bare, bool overBar)
{
    selectAll(w);
    rubberBand(&bare.view);
    zoomOne(w);
    bare.view.setTransform(w.ui->graphicsView->transform());
    (new Graphics_view_zoom(&bare.view))->setzoommodifiers(Qt::NoModifier);
    QCoreApplication::processEvents();
    const QPoint at = grabPoint(w.ui->graphicsView, w);
    const QPoint bareAt = bareGrabPoint(bare);
    int k = 0, j = 0;
    return repeatWithin([&] { return wheelStep(w.ui->graphicsView, at, k++, overBar, true); },
                        [&] { return wheelStep(&bare.view, bareAt, j++, overBar, false); });
}

// The whole skin and a margin, as a selection area set by code.
QPainterPath wholeSkin()
{
    QPainterPath path;
    path.addRect(QRectF(-4, -4, bench::skinWidth + 8, bench::skinHeight + 8));
    return path;
}

// What Clone does to the scene, on the bare one: a rectangle like each
// selected one, 30 px right and down, added; the selection cleared and the
// last new one selected.
void bareClone(Bare &bare, const QList<QGraphicsItem *> &list)
{
    QGraphicsItem *last = nullptr;
    for (QGraphicsItem *item : list) {
        auto *rect = new QGraphicsRectItem(static_cast<QGraphicsRectItem *>(item)->rect());
        rect->setPos(item->pos() + QPointF(30, 30));
        rect->setFlags(item->flags());
        rect->setBrush(Qt::lightGray);
        bare.scene.addItem(rect);
        bare.boxes.append(rect);
        last = rect;
    }
    bare.scene.clearSelection();
    if (last)
        last->setSelected(true);
}

// A skin size change as the user makes it: a width typed into the skin
// panel's W field, untimed, then Enter, timed. The widths alternate between
// the project's and 200 px less, so that every repetition changes the size
// and moves every twin. The floor moves each twin's rectangle to the place
// the editor gave its twin at that width.
QVector<bench::Figure> skinWidthChange(MainWindow &w, Bare &bare)
{
    const int widths[2] = {bench::skinWidth - 200, bench::skinWidth};
    QList<int> twins;
    for (int i = 1; i < w.properties.size(); ++i)
        if (w.properties.at(i).value("parent").toInt() > 0 && bare.of.contains(i))
            twins.append(i);
    QLineEdit *field = w.ui->skinwidth_edit;
    const auto enter = [&](int k) {
        field->setText(QString::number(widths[k % 2]));
        const double t = settled(editorStep([&] { QTest::keyClick(field, Qt::Key_Return); }));
        if (w.backwidth != widths[k % 2]) {
            std::fprintf(stderr, "the typed width did not size the skin\n");
            std::exit(1);
        }
        return t;
    };
    // Where each twin stands at either width, as the editor places it.
    QVector<QPointF> at[2];
    for (int k = 0; k < 2; ++k) {
        enter(k);
        for (int i : qAsConst(twins))
            at[k].append(w.items.at(i)->pos());
    }
    if (twins.isEmpty() || at[0] == at[1]) {
        std::fprintf(stderr, "no twin moves with the skin's width\n");
        std::exit(1);
    }
    int k = 0, j = 0;
    return repeatWithin([&] { return enter(k++); },
                        [&] {
                            const QVector<QPointF> &to = at[j++ % 2];
                            return settled(floorStep([&] {
                                for (int t = 0; t < twins.size(); ++t)
                                    bare.of.value(twins.at(t))->setPos(to.at(t));
                            }));
                        });
}

struct Command
{
    const char *name;
    const char *floor;
    std::function<QVector<bench::Figure>(MainWindow &, Bare &, bench::Dialogs &, const QString &)> measure;
};



const QVector<Command> &commands()
{
    static const QVector<Command> list = {
        {"select all (rubber band over the whole skin)", "the same rubber band",
         [](MainWindow &w, Bare &bare, bench::Dialogs &, const QString &) {
             return repeatWithin(
                 [&] {
                     clickBeside(w.ui->graphicsView);
                     QCoreApplication::processEvents();
                     const double t = settled(editorStep([&] { rubberBand(w.ui->graphicsView); }));
                     checkAllSelected(w.scene);
                     return t;
                 },
                 [&] {
                     clickBeside(&bare.view);
                     QCoreApplication::processEvents();
                     const double t = settled(floorStep([&] { rubberBand(&bare.view); }));
                     checkAllSelected(&bare.scene);
                     return t;
                 });
         }},
        {"\"Select Group\" button (group 0)", "selecting as many items",
         [](MainWindow &w, Bare &bare, bench::Dialogs &, const QString &) {
             QList<QGraphicsRectItem *> members;
             for (int i = 1; i < w.properties.size(); ++i) {
                 const QMap<QString, QString> &map = w.properties.at(i);
                 if (map.value("deck").toInt() < 2 && map.value("group").toInt() == 0 && bare.of.contains(i))
                     members.append(bare.of.value(i));
             }
             return repeatWithin(
                 [&] {
                     clickBeside(w.ui->graphicsView);
                     QCoreApplication::processEvents();
                     return settled(editorStep([&] { w.ui->selectgroup_button->click(); }));
                 },
                 [&] {
                     bare.scene.clearSelection();
                     QCoreApplication::processEvents();
                     return settled(floorStep([&] {
                         for (QGraphicsRectItem *item : qAsConst(members))
                             item->setSelected(true);
                     }));
                 });
         }},
        {"group, everything selected", "deselecting them, made unselectable, one more item selected",
         [](MainWindow &w, Bare &bare, bench::Dialogs &answers, const QString &project) {
             return repeatWithin(
                 [&] {
                     reopenedAllSelected(w, answers, project);
                     return settled(editorStep([&] { w.ui->actionGroupItems->trigger(); }));
                 },
                 [&] {
                     const QList<QGraphicsItem *> list = bareAllSelected(bare);
                     return settled(floorStep([&] {
                         for (QGraphicsItem *item : list) {
                             item->setSelected(false);
                             item->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemSendsGeometryChanges);
                         }
                         bare.addBox()->setSelected(true);
                     }));
                 });
         }},
        {"ungroup, the group of everything", "made selectable again and selected",
         [](MainWindow &w, Bare &bare, bench::Dialogs &answers, const QString &project) {
             return repeatWithin(
                 [&] {
                     reopenedAllSelected(w, answers, project);
                     w.ui->actionGroupItems->trigger();
                     QCoreApplication::processEvents();
                     return settled(editorStep([&] { w.ui->actionGroupItems->trigger(); }));
                 },
                 [&] {
                     bare.reset();
                     const QList<QGraphicsItem *> list = bare.scene.items();
                     for (QGraphicsItem *item : list)
                         item->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemSendsGeometryChanges);
                     QGraphicsItem *box = bare.addBox();
                     box->setSelected(true);
                     QCoreApplication::processEvents();
                     return settled(floorStep([&] {
                         for (QGraphicsItem *item : list) {
                             item->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable
                                            | QGraphicsItem::ItemSendsGeometryChanges);
                             item->setSelected(true);
                         }
                         box->setSelected(false);
                     }));
                 });
         }},
        {"delete, everything selected", "hiding them",
         [](MainWindow &w, Bare &bare, bench::Dialogs &answers, const QString &project) {
             return repeatWithin(
                 [&] {
                     reopenedAllSelected(w, answers, project);
                     return settled(editorStep([&] { w.ui->action_deleteelement->trigger(); }));
                 },
                 [&] {
                     const QList<QGraphicsItem *> list = bareAllSelected(bare);
                     return settled(floorStep([&] {
                         for (QGraphicsItem *item : list) {
                             item->setSelected(false);
                             item->setVisible(false);
                         }
                     }));
                 });
         }},
        {"lock or unlock, everything selected", "made unmovable or movable",
         [](MainWindow &w, Bare &bare, bench::Dialogs &, const QString &) {
             selectAll(w);
             rubberBand(&bare.view);
             QCoreApplication::processEvents();
             const QList<QGraphicsItem *> list = bare.selected();
             bool movable = true;
             return repeatWithin([&] { return settled(editorStep([&] { w.ui->actionLock->trigger(); })); },
                                 [&] {
                                     movable = !movable;
                                     return settled(floorStep([&] {
                                         for (QGraphicsItem *item : list) {
                                             item->setFlag(QGraphicsItem::ItemIsMovable, movable);
                                             item->update();
                                         }
                                     }));
                                 });
         }},
        {"align left, everything selected", "moved to the left edge",
         [](MainWindow &w, Bare &bare, bench::Dialogs &answers, const QString &project) {
             return repeatWithin(
                 [&] {
                     reopenedAllSelected(w, answers, project);
                     return settled(editorStep([&] { w.ui->action_alignleft->trigger(); }));
                 },
                 [&] {
                     const QList<QGraphicsItem *> list = bareAllSelected(bare);
                     return settled(floorStep([&] {
                         double left = 1e9;
                         for (QGraphicsItem *item : list)
                             left = qMin(left, item->x());
                         for (QGraphicsItem *item : list)
                             item->setX(left);
                     }));
                 });
         }},
        {"send to back, everything selected", "every item given a new stacking level",
         [](MainWindow &w, Bare &bare, bench::Dialogs &, const QString &) {
             selectAll(w);
             const QList<QGraphicsItem *> list = bare.scene.items();
             return repeatWithin([&] { return settled(editorStep([&] { w.ui->action_sendtoback->trigger(); })); },
                                 [&] {
                                     return settled(floorStep([&] {
                                         for (QGraphicsItem *item : list)
                                             item->setZValue(item->zValue() + 1);
                                     }));
                                 });
         }},
        {"one 1-px drag step, everything selected", "the same drag step",
         [](MainWindow &w, Bare &bare, bench::Dialogs &, const QString &) {
             selectAll(w);
             rubberBand(&bare.view);
             zoomOne(w);
             bare.view.setTransform(w.ui->graphicsView->transform());
             QCoreApplication::processEvents();
             const QPoint at = grabPoint(w.ui->graphicsView, w);
             const QPoint bareAt = bareGrabPoint(bare);
             int k = 0, j = 0;
             return repeatWithin([&] { return dragStep(w.ui->graphicsView, at, k++, true); },
                                 [&] { return dragStep(&bare.view, bareAt, j++, false); });
         }},
        {"clone, everything selected", "as many rectangles added, the last one selected",
         [](MainWindow &w, Bare &bare, bench::Dialogs &answers, const QString &project) {
             return repeatWithin(
                 [&] {
                     reopenedAllSelected(w, answers, project);
                     return settled(editorStep([&] { w.ui->action_cloneitem->trigger(); }));
                 },
                 [&] {
                     const QList<QGraphicsItem *> list = bareAllSelected(bare);
                     return settled(floorStep([&] { bareClone(bare, list); }));
                 });
         }},
        {"the repaint after clone, everything selected", "the repaint after the same on the bare scene",
         [](MainWindow &w, Bare &bare, bench::Dialogs &answers, const QString &project) {
             return repeatWithin(
                 [&] {
                     reopenedAllSelected(w, answers, project);
                     w.ui->action_cloneitem->trigger();
                     return editorStep([&] { QCoreApplication::processEvents(); });
                 },
                 [&] {
                     const QList<QGraphicsItem *> list = bareAllSelected(bare);
                     bareClone(bare, list);
                     return floorStep([&] { QCoreApplication::processEvents(); });
                 });
         }},
        {"selection set on the scene by code (the whole skin)", "the same selection area",
         [](MainWindow &w, Bare &bare, bench::Dialogs &, const QString &) {
             return repeatWithin(
                 [&] {
                     clickBeside(w.ui->graphicsView);
                     QCoreApplication::processEvents();
                     const double t = settled(editorStep([&] { w.scene->setSelectionArea(wholeSkin()); }));
                     checkAllSelected(w.scene);
                     return t;
                 },
                 [&] {
                     clickBeside(&bare.view);
                     QCoreApplication::processEvents();
                     const double t = settled(floorStep([&] { bare.scene.setSelectionArea(wholeSkin()); }));
                     checkAllSelected(&bare.scene);
                     return t;
                 });
         }},
        {"a wheel notch (zoom) during a drag, everything selected", "the same notch during the same drag",
         [](MainWindow &w, Bare &bare, bench::Dialogs &, const QString &) { return wheelDuringDrag(w, bare, false); }},
        {"a wheel notch over the scroll bar during a drag, everything selected",
         "the same notch during the same drag",
         [](MainWindow &w, Bare &bare, bench::Dialogs &, const QString &) { return wheelDuringDrag(w, bare, true); }},
        {"skin width typed into the skin panel (every twin placed again)", "every twin's rectangle moved",
         [](MainWindow &w, Bare &bare, bench::Dialogs &, const QString &) { return skinWidthChange(w, bare); }},
    };
    return list;
}

// A session's Clone twice: a 2,000-element skin, "Select Group" (group 0),
// Clone; then on the skin that leaves, "Select Group" again (the originals
// and their clones) and Clone. Each repetition from the project opened
// afresh; the figures are the two Clones and how many elements each cloned.
QVector<bench::Figure> cloneSession(MainWindow &w, bench::Dialogs &answers, const QString &project)
{
    QVector<double> first, second;
    int firstCount = 0, secondCount = 0;
    double spent = 0;
    for (int r = 0; r < 5 && spent < 3 * budget; ++r) {
        bench::open(w, answers, project);
        QCoreApplication::processEvents();
        w.ui->group_select_combo->setCurrentIndex(0);
        w.ui->selectgroup_button->click();
        QCoreApplication::processEvents();
        firstCount = w.get_selected_list().size();
        first.append(settled(editorStep([&] { w.ui->action_cloneitem->trigger(); })));
        w.ui->selectgroup_button->click();
        QCoreApplication::processEvents();
        secondCount = w.get_selected_list().size();
        second.append(settled(editorStep([&] { w.ui->action_cloneitem->trigger(); })));
        spent += first.last() + second.last();
    }
    return {bench::figure(first), bench::figure(second), {double(firstCount), 0, 0}, {double(secondCount), 0, 0}};
}

} // namespace

int main(int argc, char *argv[])
{
    bench::Start start(argc, argv);
    // Arguments (other than a case's) pick commands by their number in the
    // list; none measures them all.
    QVector<int> picked;
    const QStringList args = start.app.arguments();
    if (!args.contains("--case")) {
        for (int a = 1; a < args.size(); ++a)
            if (args.at(a).toInt() >= 0 && args.at(a).toInt() < commands().size())
                picked.append(args.at(a).toInt());
    }
    if (picked.isEmpty())
        for (int c = 0; c < commands().size(); ++c)
            picked.append(c);
    QStringList cases;
    for (int c : picked)
        for (int n : measured)
            cases << QString("%1 %2").arg(c).arg(n);
    // The session of two Clones runs when the Clone command is measured.
    const int cloneCommand = 9;
    const bool session = picked.contains(cloneCommand);
    if (session)
        cases << "session";
    const QVector<QVector<bench::Figure>> f = bench::eachInItsOwnProcess(start, cases, [&](const QString &which) {
        if (which == "session") {
            MainWindow w;
            const QString project = bench::mixedProject(2000);
            bench::open(w, start.answers, project);
            bench::show(w);
            zoomToSkin(w);
            return cloneSession(w, start.answers, project);
        }
        const QStringList parts = which.split(' ');
        const Command &command = commands().at(parts.at(0).toInt());
        const QString project = bench::mixedProject(parts.at(1).toInt());
        MainWindow w;
        bench::open(w, start.answers, project);
        bench::show(w);
        zoomToSkin(w);
        Bare bare(w);
        return command.measure(w, bare, start.answers, project);
    });

    std::printf("\n== Whole-selection commands, mixed projects, window shown (median of up to %d "
                "alternating repetitions, fewer past %.0f s, range in brackets)\n",
                wholeRepetitions, budget / 1000);
    std::printf("measure | ours | floor | ratio | goal\n");
    std::printf("(floor: a bare QGraphicsScene with a rectangle item where each element is, doing the same "
                "item changes)\n");
    for (int p = 0; p < picked.size(); ++p) {
        const Command &command = commands().at(picked.at(p));
        for (int k = 0; k < measured.size(); ++k) {
            const QVector<bench::Figure> &figures = f.at(p * measured.size() + k);
            const QString measure = QString("%1, %2 mixed (floor: %3)")
                                        .arg(command.name)
                                        .arg(QLocale(QLocale::English).toString(measured.at(k)))
                                        .arg(command.floor);
            const bool goal = picked.at(p) == 0 && measured.at(k) == measured.last();
            bench::row(measure, figures.at(0), figures.at(1), goal ? "a few times the floor" : "-");
        }
    }
    std::printf("\nper-element growth, %d vs %d elements: (ours at %d / %d) / (ours at %d / %d)\n",
                measured.last(), measured.first(), measured.last(), measured.last(), measured.first(),
                measured.first());
    std::printf("command | ours, per element | floor, per element | goal\n");
    const double scale = double(measured.first()) / measured.last();
    for (int p = 0; p < picked.size(); ++p) {
        const QVector<bench::Figure> &small = f.at(p * measured.size()), &large = f.at(p * measured.size() + 1);
        std::printf("%s | %.2f | %.2f | <= 1.3\n", commands().at(picked.at(p)).name,
                    large.at(0).median * scale / small.at(0).median,
                    large.at(1).median * scale / small.at(1).median);
    }
    if (session) {
        const QVector<bench::Figure> &c = f.last();
        std::printf("\n== Clone in a session on the 2,000-element mixed project (median of up to 5, range)\n");
        std::printf("a 2,000-element skin, \"Select Group\" (%.0f elements), Clone | %.1f ms [%.1f-%.1f]\n",
                    c.at(2).median, c.at(0).median, c.at(0).low, c.at(0).high);
        std::printf("the resulting skin, \"Select Group\" (%.0f elements), Clone | %.1f ms [%.1f-%.1f]\n",
                    c.at(3).median, c.at(1).median, c.at(1).low, c.at(1).high);
    }
    std::fflush(stdout);
    return 0;
}
