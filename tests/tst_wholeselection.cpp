// Commands over many elements hold what the canvas items report (see
// HeldReports): the element tree's selection, the status bar count and the
// placing of whole groups of deck-2 children are done once, at the release.
// What the user sees and what Save writes must be what the reports one by one
// leave: a rubber band over the whole skin against the same elements selected
// one by one, a drag of everything selected through the view against the
// same drag given to the scene, where each report is taken on its own. The
// release comes when the mouse event or the call that held returns, so what
// it leaves can be read at once. And the bookkeeping of held reports: which
// tree rows end selected, in which order, and which children the release
// places; and the guards' nesting.
#include "testenv.h"

#include "editorfixture.h"
#include "scripteddialogs.h"
#include "viewmouse.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "canvas/graphics_view_zoom.h"
#include "model/heldreports.h"
#include "ui_mainwindow.h"

#include <QGraphicsSceneMouseEvent>
#include <QItemSelectionModel>
#include <QPainterPath>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTreeWidget>

#include <memory>

using Rows = QVector<int>;
using Reports = QVector<QPair<int, bool>>; // element, selected
using MaybeRows = std::optional<QVector<int>>;
Q_DECLARE_METATYPE(Reports)
Q_DECLARE_METATYPE(MaybeRows)

namespace {

// A project of several element types, each with its deck-2 twin, two
// masters, two deck-1 elements in placement group 1 and a group element
// framing two others, spread over the skin, saved in projectPath().
QString projectPath()
{
    return testenv::home().path() + "/whole.lfp";
}

void saveProject()
{
    const QString path = projectPath();
    ScriptedDialogs script;
    MainWindow w;
    for (const char *command :
         {"onnewbuttonaction_triggered", "onnewknobaction_triggered", "onnewfaderaction_triggered",
          "onnewtextaction_triggered", "onnewvumeteraction_triggered", "onnewjogaction_triggered",
          "onneweqaction_triggered", "onnewsquareaction_triggered", "onnewbrowseraction_triggered",
          "onnewlogoaction_triggered", "onnewbuttonaction_triggered", "onnewknobaction_triggered"})
        QMetaObject::invokeMethod(&w, command);
    // Each element without a deck-1 element at a place of its own, its
    // deck-2 twin placed after it.
    QList<int> deck1;
    for (int i = 1; i < w.properties.size(); ++i) {
        if (w.properties.at(i).value("parent").toInt() > 0)
            continue;
        const bool master = w.properties.at(i).value("deck") != "1";
        w.updateparent(i, master ? 700 + 40 * (i % 5) : 20 + 45 * (i % 11), 20 + 50 * (i % 9), 0, 0);
        if (!master)
            deck1 << i;
    }
    for (int i = 1; i < w.properties.size(); ++i) {
        const int p = w.properties.at(i).value("parent").toInt();
        if (p > 0) {
            const QMap<QString, QString> &pm = w.properties.at(p);
            w.updatechild(i, p, pm.value("posx").toFloat(), pm.value("posy").toFloat(),
                          pm.value("width").toFloat(), pm.value("height").toFloat());
        }
    }
    // Two deck-1 elements join group 1, which places their twins as a block.
    for (int i : {deck1.at(0), deck1.at(1)}) {
        w.unselectall();
        w.items.at(i)->setSelected(true);
        w.ui->group_combo->setCurrentIndex(1);
    }
    w.updategroup(1);
    // Two others are framed by a group element.
    w.unselectall();
    w.items.at(deck1.at(2))->setSelected(true);
    w.items.at(deck1.at(3))->setSelected(true);
    w.ui->actionGroupItems->trigger();
    w.unselectall();
    QVERIFY(w.saveproject(path));
}

// The project opened in a shown window, zoomed out until the whole skin
// shows, as a user selecting everything sees it.
std::unique_ptr<MainWindow> opened(ScriptedDialogs &script)
{
    auto w = std::make_unique<MainWindow>();
    script.files << projectPath();
    if (!w->loadproject())
        qFatal("cannot open the project");
    w->resize(1600, 1000);
    w->show();
    QCoreApplication::processEvents();
    zoomOutUntilShown(*w->ui->graphicsView, *w->ui->zoomout, QPointF(w->skinwidth + 8, w->skinheight + 8));
    return w;
}

// A rubber band from just past the skin's bottom-right corner to past its
// top-left one, in a few moves.
void rubberBand(MainWindow &w)
{
    QGraphicsView *view = w.ui->graphicsView;
    const QPoint from = view->mapFromScene(QPointF(w.skinwidth + 4, w.skinheight + 4));
    const QPoint to = view->mapFromScene(QPointF(-4, -4));
    viewDrag(*view, from, to, 4);
}

QStringList selectedRows(const MainWindow &w)
{
    QStringList ids;
    for (QTreeWidgetItem *row : w.itemtree->selectedItems())
        ids << row->text(1);
    ids.sort();
    return ids;
}

QByteArray savedBytes(MainWindow &w, const QString &name)
{
    const QString path = testenv::home().path() + "/" + name;
    if (!w.saveproject(path))
        return QByteArray();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the user sees and what Save writes, the same in both windows.
void compareSeen(MainWindow &a, MainWindow &b)
{
    QCOMPARE(a.ui->statusBar->currentMessage(), b.ui->statusBar->currentMessage());
    QCOMPARE(a.ui->groupBox->title(), b.ui->groupBox->title());
    QCOMPARE(a.ui->groupBox->isEnabled(), b.ui->groupBox->isEnabled());
    QCOMPARE(selectedRows(a), selectedRows(b));
    QCOMPARE(a.get_selected_all_list(), b.get_selected_all_list());
    QCOMPARE(a.items.size(), b.items.size());
    for (int i = 0; i < a.items.size(); ++i) {
        QCOMPARE(a.items.at(i)->pos(), b.items.at(i)->pos());
        QCOMPARE(a.items.at(i)->rect, b.items.at(i)->rect);
    }
    QCOMPARE(a.properties, b.properties);
    QCOMPARE(savedBytes(a, "a.lfp"), savedBytes(b, "b.lfp"));
}

// A scene mouse event as the view would make it, given to the scene itself:
// no view, so nothing held.
void sceneMouse(MainWindow &w, QEvent::Type type, const QPointF &at, const QPointF &down, Qt::MouseButtons buttons)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setScreenPos(at.toPoint());
    event.setLastScenePos(at);
    event.setButtonDownScenePos(Qt::LeftButton, down);
    event.setButtonDownScreenPos(Qt::LeftButton, down.toPoint());
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(buttons);
    QApplication::sendEvent(w.scene, &event);
}

// A selected, movable deck-1 element that is the topmost item at its
// centre; 0 when there is none.
int grabbable(MainWindow &w)
{
    for (int i = 1; i < w.items.size(); ++i) {
        BasicShapesItem *item = w.items.at(i);
        if (!item->isSelected() || item->locked || w.properties.at(i).value("deck") != "1")
            continue;
        const QPointF centre = item->mapToScene(item->rect.center());
        const QList<QGraphicsItem *> under = w.scene->items(centre, Qt::IntersectsItemShape, Qt::DescendingOrder);
        if (!under.isEmpty() && under.first() == item)
            return i;
    }
    return 0;
}

// Up to `count` selectable deck-1 elements, each the topmost item at its
// centre, so that a click there reaches it.
QList<int> clickable(MainWindow &w, int count)
{
    QList<int> list;
    for (int i = 1; i < w.items.size() && list.size() < count; ++i) {
        BasicShapesItem *item = w.items.at(i);
        if (!item->isVisible() || !(item->flags() & QGraphicsItem::ItemIsSelectable)
            || w.properties.at(i).value("deck") != "1" || w.properties.at(i).value("type") == "complex")
            continue;
        const QPointF centre = item->mapToScene(item->rect.center());
        const QList<QGraphicsItem *> under = w.scene->items(centre, Qt::IntersectsItemShape, Qt::DescendingOrder);
        if (!under.isEmpty() && under.first() == item)
            list << i;
    }
    return list;
}

// What the window shows of its selection: the status bar, the property
// panel (its fields only while it is enabled) and the element tree's
// selected rows.
QStringList seenNow(const MainWindow &w)
{
    const bool panel = w.ui->groupBox->isEnabled();
    return {w.ui->statusBar->currentMessage(), w.ui->groupBox->title(), panel ? "panel enabled" : "panel disabled",
            panel ? w.ui->item_xpos->text() : QString(), selectedRows(w).join(' ')};
}

// Counts the mouse events the scene is given.
class SceneMice : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::GraphicsSceneMousePress:
        case QEvent::GraphicsSceneMouseMove:
        case QEvent::GraphicsSceneMouseRelease:
        case QEvent::GraphicsSceneMouseDoubleClick:
            ++count;
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

class TstWholeSelection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        seedSkinSize();
        saveProject();
    }

    // ---- the bookkeeping of held reports -------------------------------------

    // Rows 10 + e show element e. Which rows end selected, and in which order:
    // a row that stays selected keeps its place, one that becomes selected
    // joins the end in the order its element became selected.
    void rowsAfterRelease_data()
    {
        QTest::addColumn<Rows>("before");
        QTest::addColumn<Reports>("reports");
        QTest::addColumn<MaybeRows>("after");
        using R = Reports;
        QTest::newRow("nothing reported") << Rows{11} << R{} << MaybeRows();
        QTest::newRow("already as reported") << Rows{11, 12} << R{{1, true}, {2, true}, {3, false}}
                                             << MaybeRows();
        QTest::newRow("selected in the order reported") << Rows{} << R{{3, true}, {1, true}, {2, true}}
                                                        << MaybeRows(Rows{13, 11, 12});
        QTest::newRow("joining after those kept") << Rows{12, 11} << R{{3, true}, {2, true}}
                                                  << MaybeRows(Rows{12, 11, 13});
        QTest::newRow("deselected") << Rows{11, 12, 13} << R{{2, false}} << MaybeRows(Rows{11, 13});
        QTest::newRow("everything deselected") << Rows{11, 12} << R{{1, false}, {2, false}}
                                               << MaybeRows(Rows{});
        QTest::newRow("deselected and selected again: joins the end")
            << Rows{11, 12} << R{{1, false}, {1, true}} << MaybeRows(Rows{12, 11});
        QTest::newRow("selected twice: counted from the first")
            << Rows{} << R{{1, true}, {2, true}, {1, true}} << MaybeRows(Rows{11, 12});
        QTest::newRow("selected, then not: the last report holds")
            << Rows{} << R{{1, true}, {2, true}, {1, false}} << MaybeRows(Rows{12});
    }

    void rowsAfterRelease()
    {
        QFETCH(Rows, before);
        QFETCH(Reports, reports);
        QFETCH(MaybeRows, after);
        HeldReportsLog log;
        log.hold();
        for (const auto &r : reports)
            log.reported(r.first, r.second);
        const auto rowsOf = [](int e) { return QVector<int>{10 + e}; };
        QCOMPARE(log.selectedRows(before, rowsOf), after);
        // Told without the whole selection.
        QCOMPARE(log.rowsChange(rowsOf, [&](int row) { return before.contains(row); }), after.has_value());
    }

    // An element shown in two rows: both follow it, top to bottom.
    void elementWithTwoRows()
    {
        HeldReportsLog log;
        log.hold();
        log.reported(2, true);
        log.reported(1, true);
        const auto rows = log.selectedRows({}, [](int e) { return e == 1 ? QVector<int>{5, 3} : QVector<int>{4}; });
        QCOMPARE(rows, MaybeRows(Rows{4, 3, 5}));
    }

    // The end places each group asked for once, passing over the children
    // placed or asked for after the group's last ask, which then keep the
    // place their later ask gives them.
    void childrenTheEndPlaces()
    {
        HeldReportsLog log;
        log.hold();
        log.askGroup(0);
        log.placed(4);        // after group 0's ask: kept
        log.askGroup(1);
        log.askChild({6, 5, 1, 10, 20, 30, 40}); // after group 1's ask: placed from its own rectangle
        log.askChild({8, 7, 1, 1, 2, 3, 4});
        log.askGroup(1);      // group 1 asked again: the ask of 8 came before
        log.askChild({6, 5, 1, 11, 21, 31, 41});
        log.placed(9);
        log.askGroup(0);      // group 0 asked again: 9 is placed with it
        QCOMPARE(log.groups(), QVector<int>({0, 1}));
        QVERIFY(!log.passover(4, 0));
        QVERIFY(!log.passover(9, 0));
        QVERIFY(!log.passover(8, 1));
        QVERIFY(log.passover(6, 1));
        const QVector<HeldReportsLog::ChildAsk> later = log.laterchildren();
        QCOMPARE(later.size(), 1);
        QCOMPARE(later.first().child, 6);
        QCOMPARE(later.first().x, 11.f);
        // Nothing is noted while nothing is held.
        QVERIFY(log.release());
        log.clear();
        log.askGroup(2);
        log.reported(1, true);
        QVERIFY(log.groups().isEmpty());
        QVERIFY(log.elements().isEmpty());
    }

    // ---- the window ---------------------------------------------------------

    // Selecting many elements at once (a rubber band over the whole skin, the
    // "Select Group" button) leaves what selecting them one by one leaves:
    // the count in the status bar, the panel of several selected elements,
    // the element tree's selection, every place and the saved file.
    void selectionAsOneByOne_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("rubber band over the whole skin") << "rubber band";
        QTest::newRow("Select Group button, group 1") << "group 1";
        QTest::newRow("Select Group button, group 0") << "group 0";
        QTest::newRow("selection area set on the scene by code") << "area";
    }

    void selectionAsOneByOne()
    {
        QFETCH(QString, how);
        ScriptedDialogs script;
        const std::unique_ptr<MainWindow> a = opened(script), b = opened(script);
        if (how == "rubber band") {
            rubberBand(*a);
        } else if (how == "area") {
            QPainterPath skin;
            skin.addRect(QRectF(-4, -4, a->skinwidth + 8, a->skinheight + 8));
            a->scene->setSelectionArea(skin);
        } else {
            a->ui->group_select_combo->setCurrentIndex(how == "group 1" ? 1 : 0);
            QTest::mouseClick(a->ui->selectgroup_button, Qt::LeftButton);
        }
        const QList<int> selected = a->get_selected_all_list();
        QVERIFY(selected.size() > (how == "group 1" ? 1 : 5));
        if (how == "rubber band" || how == "area") {
            int selectable = 0;
            for (QGraphicsItem *item : a->scene->items())
                selectable += item->isVisible() && (item->flags() & QGraphicsItem::ItemIsSelectable);
            QCOMPARE(selected.size(), selectable);
        }
        QVERIFY(a->ui->statusBar->currentMessage().startsWith(QString::number(a->storeindex().selectedDeck1())
                                                               + " items selected."));
        QVERIFY(!a->ui->groupBox->isEnabled());

        for (int i : selected)
            b->items.at(i)->setSelected(true);
        compareSeen(*a, *b);
    }

    // Whatever changes many elements' selection or place in one go, a
    // command of the tool bar over everything selected or a selection set on
    // the scene by code, changes the element tree's selection at most twice
    // (cleared, then set), not once per element: its reports are held.
    void oneBatchForMany_data()
    {
        QTest::addColumn<QString>("what");
        ScriptedDialogs script;
        const std::unique_ptr<MainWindow> w = opened(script);
        for (QAction *action : w->ui->toolBar->actions())
            if (!action->isSeparator() && !action->objectName().isEmpty())
                QTest::newRow(qPrintable(action->objectName())) << action->objectName();
        QTest::newRow("selection area set by code") << "area";
        QTest::newRow("selection cleared by code") << "clear";
    }

    void oneBatchForMany()
    {
        QFETCH(QString, what);
        ScriptedDialogs script;
        const std::unique_ptr<MainWindow> w = opened(script);
        rubberBand(*w);
        QVERIFY(w->get_selected_list().size() > 5);
        QSignalSpy changes(w->itemtree->selectionModel(), &QItemSelectionModel::selectionChanged);
        if (what == "area") {
            w->scene->clearSelection();
            changes.clear();
            QPainterPath skin;
            skin.addRect(QRectF(-4, -4, w->skinwidth + 8, w->skinheight + 8));
            w->scene->setSelectionArea(skin);
            QVERIFY(w->get_selected_list().size() > 5);
        } else if (what == "clear") {
            w->scene->clearSelection();
            QVERIFY(w->get_selected_all_list().isEmpty());
        } else {
            QAction *action = w->findChild<QAction *>(what);
            QVERIFY(action);
            action->trigger();
        }
        QVERIFY2(changes.size() <= 2, qPrintable(QString::number(changes.size())));
    }

    // The selection cleared by code (the scene's clearSelection) leaves what
    // deselecting the elements one by one leaves.
    void clearedAsOneByOne()
    {
        ScriptedDialogs script;
        const std::unique_ptr<MainWindow> a = opened(script), b = opened(script);
        rubberBand(*a);
        rubberBand(*b);
        const QList<int> selected = a->get_selected_all_list();
        QVERIFY(selected.size() > 5);
        a->scene->clearSelection();
        for (int i : selected)
            b->items.at(i)->setSelected(false);
        QVERIFY(a->get_selected_all_list().isEmpty());
        QVERIFY(a->ui->statusBar->currentMessage().isEmpty());
        compareSeen(*a, *b);
    }

    // A click through the view (two elements selected, a third pressed and
    // released), a rubber band, a selection cleared or set by code: once the
    // events or the call have returned, with no pass of the event loop in
    // between, nothing is held, and the status bar, the property panel and
    // the element tree show the new selection, as the same selection made
    // one by one shows it. The editor's code changes the selection through
    // EditorScene, which holds the reports; through the base class nothing
    // is held, and each report settles on its own.
    void settledWhenItReturns_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("two selected, a third clicked through the view") << "click";
        QTest::newRow("rubber band through the view") << "rubber band";
        QTest::newRow("selection cleared by code") << "clear";
        QTest::newRow("selection area set by code") << "area";
        QTest::newRow("selection cleared through the base class") << "base clear";
        QTest::newRow("selection area set through the base class") << "base area";
    }

    void settledWhenItReturns()
    {
        QFETCH(QString, how);
        ScriptedDialogs script;
        const std::unique_ptr<MainWindow> a = opened(script), b = opened(script);
        const QList<int> three = clickable(*a, 3);
        QCOMPARE(three.size(), 3);
        for (MainWindow *w : {a.get(), b.get()}) {
            w->items.at(three.at(0))->setSelected(true);
            w->items.at(three.at(1))->setSelected(true);
        }
        QVERIFY(a->ui->statusBar->currentMessage().startsWith("2 items selected."));
        QPainterPath skin;
        skin.addRect(QRectF(-4, -4, a->skinwidth + 8, a->skinheight + 8));
        QGraphicsScene *base = a->scene;
        if (how == "click") {
            QGraphicsView *view = a->ui->graphicsView;
            viewClick(*view, centreOnView(*view, a->items.at(three.at(2))));
        } else if (how == "rubber band") {
            rubberBand(*a);
        } else if (how == "clear") {
            a->scene->clearSelection();
        } else if (how == "area") {
            a->scene->setSelectionArea(skin);
        } else if (how == "base clear") {
            base->clearSelection();
        } else {
            base->setSelectionArea(skin);
        }
        // Read at once.
        const QStringList seen = seenNow(*a);
        QVERIFY(!a->heldreports().held());
        const QList<int> selected = a->get_selected_all_list();
        if (how == "click")
            QCOMPARE(selected, QList<int>{three.at(2)});
        else if (how.endsWith("clear"))
            QVERIFY(selected.isEmpty());
        else
            QVERIFY(selected.size() > 5);

        // The same selection made one by one, each report on its own.
        for (int i : b->get_selected_all_list())
            if (!selected.contains(i))
                b->items.at(i)->setSelected(false);
        for (int i : selected)
            b->items.at(i)->setSelected(true);
        QCOMPARE(seen, seenNow(*b));
    }

    // The view's hold has the view handle each mouse event on the viewport
    // from within its filter, so it must be the last filter asked there (Qt
    // asks the filter installed last first): one asked after it would never
    // see a mouse event. The wheel zoom, installed after it, still follows
    // the pointer, and the view hands the scene each event once.
    void viewHoldIsTheLastFilter()
    {
        ScriptedDialogs script;
        const std::unique_ptr<MainWindow> w = opened(script);
        QGraphicsView *view = w->ui->graphicsView;
        SceneMice mice;
        w->scene->installEventFilter(&mice);
        const QPoint to = view->viewport()->rect().center() + QPoint(37, 23);
        for (const QPoint &at : {to - QPoint(20, 20), to}) {
            viewMouse(*view, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
            QCOMPARE(w->zoom->targetviewportpos, QPointF(at));
        }
        QCOMPARE(mice.count, 2);
        viewClick(*view, to);
        QCOMPARE(mice.count, 4);
        QVERIFY(!w->heldreports().held());
    }

    // Holds nest: the end of an inner guard, left by an early return or not,
    // releases nothing; the end of the outermost releases everything held.
    void guardsNest()
    {
        ScriptedDialogs script;
        const std::unique_ptr<MainWindow> w = opened(script);
        const QList<int> one = clickable(*w, 1);
        QCOMPARE(one.size(), 1);
        const int rows = w->itemtree->topLevelItemCount();
        const QString message = w->ui->statusBar->currentMessage();
        const auto inner = [&](bool early) {
            const HeldReports reports(*w);
            const HeldRows held(*w);
            w->addstandinrow(new QTreeWidgetItem);
            w->items.at(one.first())->setSelected(true);
            if (early)
                return;
            w->addstandinrow(new QTreeWidgetItem);
        };
        {
            const HeldReports reports(*w);
            const HeldRows held(*w);
            inner(true);
            inner(false);
            QVERIFY(w->heldreports().held());
            QVERIFY(w->rowsheld());
            QCOMPARE(w->itemtree->topLevelItemCount(), rows);
            QCOMPARE(w->ui->statusBar->currentMessage(), message);
            QVERIFY(w->itemtree->selectedItems().isEmpty());
        }
        QVERIFY(!w->heldreports().held());
        QVERIFY(!w->rowsheld());
        QCOMPARE(w->itemtree->topLevelItemCount(), rows + 3);
        QVERIFY(w->ui->statusBar->currentMessage().startsWith("1 item selected."));
        QCOMPARE(selectedRows(*w), QStringList{QString::number(one.first())});
    }

    // Clone of everything a rubber band selected leaves what cloning the same
    // elements one by one leaves: a clone of each deck-1 element, 30 px right
    // of and below it, with its deck-2 twin; group 1's clones join its block.
    void cloneAsOneByOne()
    {
        ScriptedDialogs script;
        const std::unique_ptr<MainWindow> a = opened(script), b = opened(script);
        rubberBand(*a);
        rubberBand(*b);
        const QList<int> sources = a->get_selected_list();
        QVERIFY(sources.size() > 5);
        // The group element among them has no clone.
        QList<int> cloned;
        for (int e : sources)
            if (a->properties.at(e).value("type") != "complex")
                cloned << e;
        QVERIFY(cloned.size() < sources.size());
        const int before = a->items.size();
        a->ui->action_cloneitem->trigger();
        for (int e : cloned) {
            b->unselectall();
            b->items.at(e)->setSelected(true);
            b->ui->action_cloneitem->trigger();
        }
        // The clones, in the order of their sources, and their twins.
        QList<int> clones, twins;
        for (int i = before; i < a->items.size(); ++i)
            (a->storeindex().parentOf(i) > 0 ? twins : clones) << i;
        QCOMPARE(clones.size(), cloned.size());
        QVERIFY(twins.size() > 5);
        bool groupOne = false;
        for (int k = 0; k < clones.size(); ++k) {
            QCOMPARE(a->items.at(clones.at(k))->pos(), a->items.at(cloned.at(k))->pos() + QPointF(30, 30));
            QCOMPARE(a->properties.at(clones.at(k)).value("type"), a->properties.at(cloned.at(k)).value("type"));
            groupOne = groupOne || a->properties.at(clones.at(k)).value("group") == "1";
        }
        QVERIFY(groupOne);
        QCOMPARE(a->get_selected_all_list(), QList<int>{clones.last()});
        QVERIFY(a->ui->statusBar->currentMessage().startsWith("1 item selected."));
        compareSeen(*a, *b);
    }

    // Dragging everything selected through the view, where each mouse move
    // holds its reports, leaves what the same drag given to the scene leaves,
    // where each report is taken on its own: the places of every element,
    // twins and group 1 included, the maps, the count, the tree and the file.
    void dragAsReportByReport()
    {
        ScriptedDialogs script;
        const std::unique_ptr<MainWindow> a = opened(script), b = opened(script);
        rubberBand(*a);
        rubberBand(*b);
        for (MainWindow *w : {a.get(), b.get()}) {
            w->ui->zoomdefault->click();
            QCoreApplication::processEvents();
        }
        const int grabbed = grabbable(*a);
        QVERIFY(grabbed > 0);
        QCOMPARE(grabbable(*b), grabbed);
        const QPointF at = a->items.at(grabbed)->mapToScene(a->items.at(grabbed)->rect.center());
        QList<QPointF> before;
        for (BasicShapesItem *item : qAsConst(a->items))
            before << item->pos();
        QGraphicsView *view = a->ui->graphicsView;
        view->centerOn(at);
        const QPoint from = view->mapFromScene(at);
        const QList<QPoint> steps = {{2, 1}, {5, 3}, {7, 3}};
        viewMouse(*view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        sceneMouse(*b, QEvent::GraphicsSceneMousePress, at, at, Qt::LeftButton);
        for (const QPoint &step : steps) {
            viewMouse(*view, QEvent::MouseMove, from + step, Qt::NoButton, Qt::LeftButton);
            sceneMouse(*b, QEvent::GraphicsSceneMouseMove, at + step, at, Qt::LeftButton);
        }
        viewMouse(*view, QEvent::MouseButtonRelease, from + steps.last(), Qt::LeftButton, Qt::NoButton);
        sceneMouse(*b, QEvent::GraphicsSceneMouseRelease, at + steps.last(), at, Qt::NoButton);
        // Every selected element moved, and every deck-2 twin followed.
        int twins = 0;
        for (int i = 1; i < a->items.size(); ++i) {
            const int parent = a->storeindex().parentOf(i);
            if (a->get_selected_list().contains(i) && !a->items.at(i)->locked)
                QCOMPARE(a->items.at(i)->pos(), before.at(i) + QPointF(steps.last()));
            if (parent > 0 && a->items.at(parent)->isSelected()) {
                QCOMPARE(a->items.at(i)->y(), before.at(i).y() + steps.last().y());
                ++twins;
            }
        }
        QVERIFY(twins > 5);
        compareSeen(*a, *b);
    }

    // The view moves while everything selected is being dragged: a wheel
    // notch zooms it, a sideways wheel, a wheel or a click on a scroll bar
    // or a key scrolls it. The view then gives the scene the last mouse move
    // again, and every selected element moves to stay under the pointer; so
    // does a rubber band under way, which takes in what now lies under it.
    // Each of those events is held as a whole, as the mouse's own are, and
    // leaves what the same events leave in a window that holds nothing,
    // where each report is taken on its own.
    void viewMovesDuringADrag_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("band");
        QTest::newRow("wheel notch over the canvas: zoom") << "zoom" << false;
        QTest::newRow("sideways wheel over the canvas") << "sideways" << false;
        QTest::newRow("wheel over the scroll bar") << "bar wheel" << false;
        QTest::newRow("click on the scroll bar's arrow") << "bar click" << false;
        QTest::newRow("arrow key") << "arrow key" << false;
        QTest::newRow("page key") << "page key" << false;
        QTest::newRow("rubber band, page key") << "page key" << true;
    }

    void viewMovesDuringADrag()
    {
        QFETCH(QString, how);
        QFETCH(bool, band);
        int reports = 0, unheld = 0; // a's reports, counted while a lives
        ScriptedDialogs script;
        const std::unique_ptr<MainWindow> a = opened(script), b = opened(script);
        // Nothing is held in b.
        QVERIFY(QObject::disconnect(b->scene, &EditorScene::holdreports, b.get(), nullptr));
        QVERIFY(QObject::disconnect(b->scene, &EditorScene::releasereports, b.get(), nullptr));
        for (BasicShapesItem *item : qAsConst(a->items))
            connect(item, &BaseItem::sendpos, a.get(), [&] {
                ++reports;
                unheld += !a->heldreports().held();
            });
        for (MainWindow *w : {a.get(), b.get()}) {
            rubberBand(*w);
            // Zoomed in, so that the view can scroll both ways.
            w->ui->zoomdefault->click();
            for (int i = 0; i < 12; ++i)
                w->ui->zoomin->click();
            QCoreApplication::processEvents();
        }
        QVERIFY(a->get_selected_list().size() > 5);
        // A drag grabs a selected element at its centre; a band starts where
        // only the skin lies, near the bottom-right corner of a view over
        // the skin's lower left, and goes to the view's top-left corner.
        const QPointF lowerLeft(a->skinwidth * 0.3, a->skinheight * 0.7);
        QPointF at;
        if (band) {
            QGraphicsView *view = a->ui->graphicsView;
            view->centerOn(lowerLeft);
            const QRect seen = view->viewport()->rect();
            for (int d = 20; d < seen.width() / 2 && at.isNull(); d += 10) {
                const QList<QGraphicsItem *> under = view->items(seen.bottomRight() - QPoint(d, d));
                if (under.size() == 1 && under.first() == a->items.at(0))
                    at = view->mapToScene(seen.bottomRight() - QPoint(d, d));
            }
        } else if (const int grabbed = grabbable(*a)) {
            QCOMPARE(grabbable(*b), grabbed);
            BasicShapesItem *item = a->items.at(grabbed);
            at = item->mapToScene(item->rect.center());
        }
        QVERIFY(!at.isNull());
        QPoint to;
        for (MainWindow *w : {a.get(), b.get()}) {
            QGraphicsView *view = w->ui->graphicsView;
            view->centerOn(band ? lowerLeft : at);
            QVERIFY(view->horizontalScrollBar()->maximum() > 0 && view->verticalScrollBar()->maximum() > 0);
            const QPoint from = view->mapFromScene(at);
            to = band ? QPoint(10, 10) : from + QPoint(9, 7);
            viewMouse(*view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
            viewMouse(*view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        }
        const int banded = a->get_selected_list().size();
        reports = unheld = 0;
        for (MainWindow *w : {a.get(), b.get()}) {
            QGraphicsView *view = w->ui->graphicsView;
            QScrollBar *bar = how == "sideways" ? view->horizontalScrollBar() : view->verticalScrollBar();
            // Towards the end with room left; a band grows towards the start.
            const bool onwards = !band && bar->value() < bar->maximum();
            const int scrolled = bar->value();
            const QTransform zoom = view->transform();
            if (how == "zoom" || how == "sideways") {
                const QPoint angle = how == "zoom" ? QPoint(0, 120) : QPoint(onwards ? -120 : 120, 0);
                QWheelEvent wheel(to, view->viewport()->mapToGlobal(to), QPoint(), angle, Qt::LeftButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(view->viewport(), &wheel);
            } else if (how == "bar wheel") {
                const QPoint middle = bar->rect().center();
                QWheelEvent wheel(middle, bar->mapToGlobal(middle), QPoint(), QPoint(0, onwards ? -120 : 120),
                                  Qt::LeftButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(bar, &wheel);
            } else if (how == "bar click") {
                const int side = bar->width() / 2;
                QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                                  QPoint(side, onwards ? bar->height() - side : side));
            } else if (how == "arrow key") {
                QTest::keyClick(view, onwards ? Qt::Key_Down : Qt::Key_Up);
            } else {
                QTest::keyClick(view, onwards ? Qt::Key_PageDown : Qt::Key_PageUp);
            }
            if (how == "zoom")
                QVERIFY(view->transform() != zoom);
            else
                QVERIFY2(bar->value() != scrolled, "the view did not scroll");
        }
        // The view's move took everything selected along (a zoom around the
        // pointer there and back), or the band took in more; every report
        // held.
        if (band)
            QVERIFY(a->get_selected_list().size() > banded);
        else
            QVERIFY(reports > 5);
        QVERIFY2(unheld == 0, qPrintable(QString("%1 of %2 reports not held").arg(unheld).arg(reports)));
        QVERIFY(!a->heldreports().held());
        for (MainWindow *w : {a.get(), b.get()})
            viewMouse(*w->ui->graphicsView, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        compareSeen(*a, *b);
    }
};

LUMAFORM_TEST_MAIN(TstWholeSelection)
#include "tst_wholeselection.moc"
