// The canvas within the memory there is: the pictures it keeps of its
// elements and their keys stay within one room that follows what memory
// allows, what the room cannot keep is drawn directly, a repaint runs in
// the memory held back for it or is not made until memory is back, never
// ending the editor, and a click's release runs in the memory its press
// borrowed.
//
// The look around a large project, the repaints while zooming over one and
// the click run in child processes held to an address-space limit, as
// under `ulimit -v`: offscreen here, and again on an X server under a
// window manager (tests/CMakeLists.txt).
#include "testenv.h"

#include "addresslimit.h"
#include "childprocess.h"
#include "lookaround.h"
#include "palettecommands.h"
#include "scripteddialogs.h"
#include "shownview.h"
#include "spread.h"
#include "viewmouse.h"

#include "app/formfit.h"
#include "app/memoryreserve.h"
#include "canvas/editorscene.h"
#include "canvas/lookpictures.h"
#include "canvas/pictures.h"
#include "files/projectfile.h"
#include "files/savefile.h"
#include "ui_mainwindow.h"

#include <QGraphicsView>
#include <QPainter>
#include <QScrollBar>
#include <QTreeWidget>
#include <QWheelEvent>
#include <cstdio>
#include <cstring>
#include <sys/mman.h>
#include <sys/resource.h>

#include "sanitized.h"

namespace {

constexpr qint64 MB = qint64(1) << 20;

using addresslimit::limitAddresses;
using addresslimit::mappedNow;

// A look of its own for each `n`, `side` pixels square.
ItemLook lookNumber(int n, int side)
{
    ItemLook look;
    look.rect = QRectF(0, 0, side, side);
    look.radius = n;
    return look;
}

// Paints look `n` through the shared pictures with `painter`; whether it
// was shared, and whether its picture was drawn anew, in `drawn`.
bool paintWith(QPainter &painter, int n, int side, bool *drawn = nullptr)
{
    const ItemLook look = lookNumber(n, side);
    if (drawn)
        *drawn = false;
    return lookpictures::paint(&painter, look, look.rect, [&](QPainter *p) {
        if (drawn)
            *drawn = true;
        p->fillRect(look.rect, QColor::fromRgb(QRgb(0xff000000u | quint32(n))));
    });
}

// The same in a repaint of `device` that shows look `n` alone.
bool paintLook(QImage &device, int n, int side, bool *drawn = nullptr)
{
    pictures::newPass();
    QPainter painter(&device);
    return paintWith(painter, n, side, drawn);
}

// A child's editor: its application set up as the editor's, dialogs
// scripted, and the main window.
struct ChildEditor
{
    explicit ChildEditor(char **argv) : app(argc, argv), named(app) {}

    struct Isolated
    {
        Isolated() { testenv::isolate(); }
    } isolated;
    int argc = 1;
    QApplication app;
    struct Named
    {
        explicit Named(QApplication &app)
        {
            app.setOrganizationName("TURNIX");
            app.setApplicationName("Lumaform");
            testenv::plainDesktopFont();
        }
    } named;
    ScriptedDialogs script;
    MainWindow w;
};

// The child: a project of `elements` elements of every palette type in turn,
// spread over a skin `width` x `height`, in the window shown as the editor
// shows it and painted whole; then held to what the process maps plus
// `margin` megabytes, and looked over at every zoom from the whole skin in
// to about four times, each zoom scrolled over the whole skin, and the
// window painted at 1:1 after. Prints what the pictures held and their room
// at the end, with "alive".
int lookAround(int width, int height, int elements, int margin, char **argv)
{
    ChildEditor child(argv);
    MainWindow &w = child.w;
    w.setskinsize(width, height);
    const QVector<registry::Type> types = paletteTypes();
    for (int k = 0; w.properties.size() - 1 < elements; ++k)
        pressPalette(w, types.at(k % types.size()));
    spread(w, width, height);
    w.unselectall();
    formfit::showOnScreen(w);
    if (!QTest::qWaitForWindowExposed(&w))
        return 3;
    QGraphicsView *view = w.ui->graphicsView;
    const double whole =
        qMin(double(view->viewport()->width()) / width, double(view->viewport()->height()) / height);
    view->setTransform(QTransform::fromScale(whole, whole));
    view->viewport()->repaint();
    QCoreApplication::processEvents();

    if (!limitAddresses(mappedNow() + margin * MB))
        return 2;
    const qint64 start = mappedNow();
    const int repaints = lookAround(view, width, height, [&](double zoom) {
        // What each zoom took, for the log of a failure.
        std::printf("zoom %.2f: %lld MB more mapped, pictures of %lld KB in a room of %lld KB\n", zoom,
                    (long long)((mappedNow() - start) >> 20), (long long)(lookpictures::held() >> 10),
                    (long long)(lookpictures::roomNow() >> 10));
    });
    const qint64 held = lookpictures::held(), room = lookpictures::roomNow();
    limitAddresses(-1);
    std::printf("repaints: %d\nheld: %lld\nroom: %lld\nalive\n", repaints, (long long)held, (long long)room);
    return 0;
}

// The child: pictures made, then memory taken until no picture can be had.
// Prints whether the look whose picture could not be had was drawn
// directly, what the room held then, and whether pictures are made again
// once memory is free.
int pictureWithoutMemory()
{
    QImage device(600, 600, QImage::Format_ARGB32_Premultiplied);
    int n = 0;
    for (; n < 8; ++n)
        paintLook(device, n, 300);
    std::printf("held before: %lld\n", (long long)lookpictures::held());
    // Every address left under a limit taken but for a little: the room
    // measured before still has space, memory has none.
    bool drawn = false;
    const qint64 limit = mappedNow() + 8 * MB;
    if (!limitAddresses(limit))
        return 2;
    std::vector<std::pair<void *, size_t>> taken;
    for (size_t chunk = size_t(4) << 20; chunk >= 4096; chunk /= 2) {
        for (;;) {
            void *p = ::mmap(nullptr, chunk, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
            if (p == MAP_FAILED)
                break;
            taken.push_back({p, chunk});
        }
    }
    // Larger than any block the heap has free.
    const bool shared = paintLook(device, n++, 550, &drawn);
    std::printf("shared without memory: %d\nheld after: %lld\n", int(shared), (long long)lookpictures::held());
    for (const auto &t : taken)
        ::munmap(t.first, t.second);
    limitAddresses(-1);
    const bool again = paintLook(device, n++, 550, &drawn);
    std::printf("shared again: %d %d\n", int(again), int(drawn));
    return 0;
}

// The child: the room measured while little memory is left, then memory
// freed. Prints whether a picture was kept under the limit and whether
// pictures are kept again once the limit is gone.
int roomComesBack()
{
    QImage device(600, 600, QImage::Format_ARGB32_Premultiplied);
    lookpictures::clear();
    // Less left than the spare memory: the room is nothing.
    if (!limitAddresses(mappedNow() + 16 * MB))
        return 2;
    int n = 0;
    const bool under = paintLook(device, n++, 300);
    std::printf("shared under the limit: %d\nroom: %lld\n", int(under), (long long)lookpictures::roomNow());
    limitAddresses(-1);
    bool again = false;
    for (int i = 0; i < 16 && !again; ++i)
        again = paintLook(device, n++, 300);
    std::printf("shared once free: %d\n", int(again));
    return 0;
}

// The child: held to what it maps plus the spare memory and `above`
// megabytes, pictures of far more than that painted, each of a look of its
// own. Prints the most the pictures held at any time.
int pictureShareUnderALimit(int above)
{
    QImage device(600, 600, QImage::Format_ARGB32_Premultiplied);
    lookpictures::clear();
    if (!limitAddresses(mappedNow() + lookpictures::spareMemory + above * MB))
        return 2;
    qint64 most = 0;
    const int side = 300; // about a third of a megabyte each
    for (int n = 0; n < 4 * above * 3; ++n) {
        paintLook(device, n, side);
        most = qMax(most, lookpictures::held());
    }
    limitAddresses(-1);
    std::printf("most held: %lld\n", (long long)most);
    return 0;
}

// The child: held to what it maps plus the spare memory and 16 megabytes,
// two repaints each showing the same `looks` looks of their own, of about
// three times what the room then holds. Prints, for each repaint, how many
// looks it showed from a picture, how many pictures it made, and how many
// of those it let go before its end.
int repaintsBeyondTheRoom(int looks)
{
    QImage device(600, 600, QImage::Format_ARGB32_Premultiplied);
    lookpictures::clear();
    if (!limitAddresses(mappedNow() + lookpictures::spareMemory + 16 * MB))
        return 2;
    const int side = 300; // about a third of a megabyte each
    std::vector<char> made(size_t(looks), 0);
    for (int repaint = 1; repaint <= 2; ++repaint) {
        pictures::newPass();
        QPainter painter(&device);
        int shared = 0, madeNow = 0, letGo = 0;
        for (int n = 0; n < looks; ++n) {
            bool drawn = false;
            const bool fromPicture = paintWith(painter, n, side, &drawn);
            shared += fromPicture;
            made[size_t(n)] = fromPicture && drawn;
            madeNow += made[size_t(n)];
        }
        // Shown again in the same repaint, a picture still kept is not drawn.
        for (int n = 0; n < looks; ++n) {
            bool drawn = false;
            if (made[size_t(n)] && (!paintWith(painter, n, side, &drawn) || drawn))
                ++letGo;
        }
        std::printf("repaint %d: %d shared, %d made, %d let go\n", repaint, shared, madeNow, letGo);
    }
    limitAddresses(-1);
    return 0;
}

// The child: a project of `elements` elements of every palette type in
// turn, spread over a skin `width` x `height`, opened in the window shown as
// the editor shows it and painted whole at the zoom that shows the whole
// skin; then held to what the process maps plus `margin` megabytes, the
// canvas repainted with no input before it, and the wheel zooming in over
// the middle of the canvas and out again, each notch followed by the
// repaint it asks for and by one asked with no input before it. Once the
// limit is gone and every paint refused meanwhile is made, prints "alive",
// whether a paint is still owed and whether the canvas shows what a fresh
// paint gives. With `pictures` off every look is drawn directly.
int zoomAtTheLimit(int width, int height, int elements, int margin, bool pictures, char **argv)
{
    lookpictures::setEnabled(pictures);
    ChildEditor child(argv);
    MainWindow &w = child.w;
    ScriptedDialogs &script = child.script;
    w.setskinsize(width, height);
    QList<QMap<QString, QString>> kinds;
    for (const registry::Type type : paletteTypes())
        pressPalette(w, type);
    for (int i = 1; i < w.properties.size(); ++i)
        if (w.properties.at(i).value("parent", "0") == "0" && w.properties.at(i).value("deck") != "2")
            kinds << w.properties.at(i);
    if (kinds.isEmpty())
        return 3;
    QList<QMap<QString, QString>> project = {w.properties.first()};
    for (int k = 0; k < elements; ++k) {
        QMap<QString, QString> element = kinds.at(k % kinds.size());
        const double side = element.value("width").toDouble(), tall = element.value("height").toDouble();
        element.insert("itemname", QString("Element %1").arg(k + 1));
        element.insert("posx", QString::number(scatter(2 * k) % quint32(qMax(1.0, width - side))));
        element.insert("posy", QString::number(scatter(2 * k + 1) % quint32(qMax(1.0, height - tall))));
        project << element;
    }
    const QString path = testenv::home().path() + "/large.lfp";
    QString error;
    if (!savefile::write(path, projectfile::write(project, {}, {}), &error))
        return 4;
    // The project shown is not saved first.
    script.execs << [](QDialog *) { return int(QMessageBox::No); };
    script.files << path;
    w.on_actionOpen_triggered();
    if (w.properties.size() != elements + 1)
        return 5;
    w.unselectall();
    formfit::showOnScreen(w);
    if (!QTest::qWaitForWindowExposed(&w))
        return 6;
    QGraphicsView *view = w.ui->graphicsView;
    QWidget *viewport = view->viewport();
    const auto *hold = view->findChild<ViewMouseHold *>();
    if (!hold)
        return 7;
    const double whole = qMin(double(viewport->width()) / width, double(viewport->height()) / height);
    view->setTransform(QTransform::fromScale(whole, whole));
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();

    if (!limitAddresses(mappedNow() + margin * MB))
        return 2;
    // First a repaint with no input before it, as where the window was
    // uncovered.
    viewport->update();
    QCoreApplication::processEvents();
    const QPoint middle = viewport->rect().center();
    for (int notch = 0; notch < 16; ++notch) {
        QWheelEvent wheel(middle, viewport->mapToGlobal(middle), QPoint(), QPoint(0, notch < 8 ? 120 : -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        QCoreApplication::processEvents();
        // And painted again with no input before it, as where the window
        // was covered: a zoom refused asks for no repaint.
        viewport->update();
        QCoreApplication::processEvents();
    }
    limitAddresses(-1);
    std::printf("alive\n");
    // A paint refused is asked again on its own once memory is back.
    QElapsedTimer waited;
    waited.start();
    while (hold->paintowed() && waited.elapsed() < 60000)
        QTest::qWait(20);
    QCoreApplication::processEvents();
    std::printf("owed: %d\n", int(hold->paintowed()));
    std::printf("whole: %d\n", int(shownMatchesAFreshPaint(view)));
    return 0;
}

// The child: two buttons apart, both selected, in the window shown; a
// click on the first. Memory held back for the canvas is given up and the
// process held to what it maps plus half of that, where `when` says:
// "before the press", "before the release", or nowhere. Prints, once the
// limit is gone, the ids of the selected elements and the ids of the
// element tree's selected rows.
int clickUnderALimit(const QString &when, char **argv)
{
    ChildEditor child(argv);
    MainWindow &w = child.w;
    w.setskinsize(1200, 800);
    QList<BasicShapesItem *> buttons;
    for (int k = 0; k < 2; ++k) {
        if (!pressPalette(w, registry::Type::Button))
            return 3;
        const int i = w.items.size() - 1;
        BasicShapesItem *item = w.items.at(i);
        w.updateparent(i, 100 + 300 * k, 100, float(item->rect.width()), float(item->rect.height()));
        buttons << item;
    }
    w.unselectall();
    formfit::showOnScreen(w);
    if (!QTest::qWaitForWindowExposed(&w))
        return 4;
    QGraphicsView *view = w.ui->graphicsView;
    view->setTransform(QTransform());
    view->centerOn(buttons.first()->mapToScene(buttons.first()->rect.center()));
    for (BasicShapesItem *item : buttons)
        item->setSelected(true);
    QCoreApplication::processEvents();
    const QPoint at = view->mapFromScene(buttons.first()->mapToScene(buttons.first()->rect.center()));
    if (!view->viewport()->rect().contains(at))
        return 5;
    const auto shortOfMemory = [] {
        memoryreserve::giveBackAll();
        return limitAddresses(mappedNow() + qint64(memoryreserve::lentSize() / 2));
    };
    if (when == "before the press" && !shortOfMemory())
        return 2;
    viewMouse(*view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    if (when == "before the release" && !shortOfMemory())
        return 2;
    viewMouse(*view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    limitAddresses(-1);
    QCoreApplication::processEvents();
    QStringList selected, rows;
    for (BasicShapesItem *item : buttons)
        if (item->isSelected())
            selected << item->id;
    for (const BasicShapesItem *item : buttons)
        for (QTreeWidgetItem *row : w.itemtree->selectedItems())
            if (row->text(1) == item->id)
                rows << item->id;
    std::printf("selected: %s\nrows: %s\n", qPrintable(selected.join(' ')), qPrintable(rows.join(' ')));
    std::printf("ids: %s %s\n", qPrintable(buttons.at(0)->id), qPrintable(buttons.at(1)->id));
    return 0;
}

} // namespace

class TstCanvasMemory : public QObject
{
    Q_OBJECT

private slots:
    // The room is half of what the pictures hold and what is left above the
    // spare memory, never past its most: the pictures leave the editor as
    // much as they take, and give back at once when less than the spare is
    // left.
    void roomFollowsWhatMemoryAllows_data()
    {
        QTest::addColumn<qint64>("held");
        QTest::addColumn<qint64>("left");
        QTest::addColumn<qint64>("room");
        const qint64 most = lookpictures::mostRoom, spare = lookpictures::spareMemory;
        QTest::newRow("nothing known") << qint64(0) << qint64(-1) << most;
        QTest::newRow("much left") << qint64(0) << 4096 * MB << most;
        QTest::newRow("half of what is left") << qint64(0) << spare + 40 * MB << 20 * MB;
        QTest::newRow("as much held as left") << 40 * MB << spare + 40 * MB << 40 * MB;
        QTest::newRow("just the spare left") << 10 * MB << spare << 5 * MB;
        QTest::newRow("less than the spare") << 20 * MB << spare - 8 * MB << 6 * MB;
        QTest::newRow("nothing left") << 10 * MB << qint64(0) << qint64(0);
        QTest::newRow("nothing held, nothing left") << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("held past the most") << 200 * MB << 4096 * MB << most;
    }
    void roomFollowsWhatMemoryAllows()
    {
        QFETCH(qint64, held);
        QFETCH(qint64, left);
        QFETCH(qint64, room);
        QCOMPARE(lookpictures::room(held, left), room);
    }

    // Pictures of far more than the room holds: what is kept, keys and
    // pixels together, stays within the room, and the pictures shown last
    // stay.
    void picturesStayWithinTheRoom()
    {
        lookpictures::clear();
        QImage device(600, 600, QImage::Format_ARGB32_Premultiplied);
        const int side = 500; // about a megabyte each
        const int count = int(2 * lookpictures::mostRoom / (side * side * 4));
        for (int n = 0; n < count; ++n) {
            QVERIFY(paintLook(device, n, side));
            QVERIFY2(lookpictures::held() <= lookpictures::roomNow(),
                     qPrintable(QString("%1 held in a room of %2").arg(lookpictures::held()).arg(lookpictures::roomNow())));
        }
        QVERIFY(lookpictures::roomNow() <= lookpictures::mostRoom);
        QVERIFY(lookpictures::held() > lookpictures::mostRoom / 2);
        for (int n = count - 10; n < count; ++n) {
            bool drawn = true;
            QVERIFY(paintLook(device, n, side, &drawn));
            QVERIFY2(!drawn, qPrintable(QString::number(n)));
        }
        lookpictures::clear();
        QCOMPARE(lookpictures::held(), qint64(0));
    }

    // While a command may take all the memory there is, the canvas makes
    // no picture: what it keeps is still shown from its picture, the rest
    // is drawn directly.
    void noPictureMadeWhileACommandHoldsMemory()
    {
        lookpictures::clear();
        QImage device(100, 100, QImage::Format_ARGB32_Premultiplied);
        QVERIFY(paintLook(device, 1, 40));
        {
            const memoryreserve::Spent spent;
            bool drawn = true;
            QVERIFY(paintLook(device, 1, 40, &drawn));
            QVERIFY(!drawn);
            QVERIFY(!paintLook(device, 2, 40, &drawn));
            QVERIFY(!drawn);
        }
        bool drawn = false;
        QVERIFY(paintLook(device, 2, 40, &drawn));
        QVERIFY(drawn);
        lookpictures::clear();
    }

    // A repaint while a command holds memory draws directly what the
    // canvas keeps no picture of; once the command ends, the canvas shows
    // those looks from their pictures, as any repaint then shows them
    // (a picture and a direct drawing differ in some pixels).
    void looksDrawnDuringACommandComeBackFromTheirPictures()
    {
        ScriptedDialogs dialogs;
        MainWindow w;
        w.setskinsize(1200, 800);
        for (const registry::Type type : paletteTypes())
            pressPalette(w, type);
        w.unselectall();
        formfit::showOnScreen(w);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QGraphicsView *view = w.ui->graphicsView;
        const auto *hold = view->findChild<ViewMouseHold *>();
        QVERIFY(hold);
        view->setTransform(QTransform::fromScale(0.37, 0.37));
        QCoreApplication::processEvents();
        lookpictures::clear();
        {
            const memoryreserve::Spent spent;
            view->viewport()->repaint();
        }
        QTRY_VERIFY(!hold->paintowed());
        QCoreApplication::processEvents();
        QVERIFY(shownMatchesAFreshPaint(view));
    }

    // What a repaint during a command can add is held back for it: the
    // window's backing store, Qt's own picture cache and the small steps,
    // not the room of the canvas's pictures, which makes none meanwhile.
    void theReserveCountsWhatARepaintCanAdd()
    {
        QVERIFY2(memoryreserve::lentSize() < std::size_t(lookpictures::mostRoom / 2),
                 qPrintable(QString::number(memoryreserve::lentSize())));
    }

    // A picture memory cannot hold is drawn directly, and the room lets go
    // of what it held; once memory is free again pictures are made again.
    void aPictureMemoryCannotHoldIsDrawnDirectly()
    {
#ifdef LUMAFORM_ASAN
        QSKIP("the sanitizer's shadow memory needs more addresses than any limit leaves");
#endif
        const childprocess::Ended ended =
            childprocess::run(QCoreApplication::applicationFilePath(), {"--short"}, childprocess::Options());
        QVERIFY2(ended.clean(), qPrintable(ended.log));
        const QString out = ended.out.join('\n');
        QVERIFY2(out.contains("shared without memory: 0\nheld after: 0\n"), qPrintable(out));
        QVERIFY2(out.contains("shared again: 1 1"), qPrintable(out));
        QVERIFY2(!out.contains("held before: 0\n"), qPrintable(out));
    }

    // A room that little memory shrank to nothing grows again once memory
    // is free, though nothing was kept meanwhile.
    void theRoomGrowsAgainOnceMemoryIsFree()
    {
#ifdef LUMAFORM_ASAN
        QSKIP("the sanitizer's shadow memory needs more addresses than any limit leaves");
#endif
        const childprocess::Ended ended =
            childprocess::run(QCoreApplication::applicationFilePath(), {"--recovers"}, childprocess::Options());
        QVERIFY2(ended.clean(), qPrintable(ended.log));
        const QString out = ended.out.join('\n');
        QVERIFY2(out.contains("shared under the limit: 0\nroom: 0\n"), qPrintable(out));
        QVERIFY2(out.contains("shared once free: 1"), qPrintable(out));
    }

    // With little memory left above the spare, the pictures take at most
    // half of it, leaving the other half to the rest of the editor, rather
    // than fill all but the spare; they do keep pictures.
    void picturesTakeHalfOfLittleMemory()
    {
#ifdef LUMAFORM_ASAN
        QSKIP("the sanitizer's shadow memory needs more addresses than any limit leaves");
#endif
        const int above = 40;
        const childprocess::Ended ended = childprocess::run(QCoreApplication::applicationFilePath(),
                                                            {"--share", QString::number(above)}, childprocess::Options());
        QVERIFY2(ended.clean(), qPrintable(ended.log));
        qint64 most = -1;
        for (const QString &line : ended.out)
            if (line.startsWith("most held: "))
                most = line.mid(11).toLongLong();
        // Half, and what the room may grow past it before it is measured
        // again (a megabyte asked for, and the picture asked for then).
        const qint64 half = above * MB / 2 + 2 * MB;
        QVERIFY2(most > 0 && most <= half, qPrintable(QString("%1 held of %2 MB above the spare").arg(most).arg(above)));
    }

    // A repaint showing more looks than the room holds keeps the pictures
    // of those it paints first and draws the others directly, that repaint
    // and the next: it makes no picture it lets go before it ends, where
    // making a picture and letting it go before it is shown again costs more
    // than drawing the look directly. The next repaint shows the same
    // pictures and makes no more than the first.
    void aRepaintBeyondTheRoomMakesNoPictureItLetsGo()
    {
#ifdef LUMAFORM_ASAN
        QSKIP("the sanitizer's shadow memory needs more addresses than any limit leaves");
#endif
        const int looks = 80;
        const childprocess::Ended ended = childprocess::run(
            QCoreApplication::applicationFilePath(), {"--beyond", QString::number(looks)}, childprocess::Options());
        QVERIFY2(ended.clean(), qPrintable(ended.log));
        const QString out = ended.out.join('\n');
        int shared[3] = {}, made[3] = {}, letGo[3] = {};
        for (const QString &line : ended.out) {
            int repaint = 0, s = 0, m = 0, l = 0;
            if (std::sscanf(qPrintable(line), "repaint %d: %d shared, %d made, %d let go", &repaint, &s, &m, &l) == 4
                && repaint >= 1 && repaint <= 2) {
                shared[repaint] = s;
                made[repaint] = m;
                letGo[repaint] = l;
            }
        }
        QVERIFY2(letGo[1] == 0 && letGo[2] == 0, qPrintable(out));
        // The looks do not fit the room together, and some are kept.
        QVERIFY2(made[1] > 0 && shared[1] < looks, qPrintable(out));
        QVERIFY2(shared[2] > 0 && made[2] <= made[1], qPrintable(out));
    }

    // A large project looked over at every zoom, from the whole skin in to
    // about four times, under an address-space limit of what the editor maps
    // once it has painted plus a margin well below the room the pictures may
    // have when memory is plentiful: the editor keeps working, and its
    // pictures stay within the room.
    void aLargeProjectLookedOverUnderALimit()
    {
#ifdef LUMAFORM_ASAN
        QSKIP("the sanitizer's shadow memory needs more addresses than any limit leaves");
#endif
        childprocess::Options options;
        options.timeout = 240000;
        const childprocess::Ended ended = childprocess::run(
            QCoreApplication::applicationFilePath(), {"--look", "4000", "2000", "4000", "48"}, options);
        QVERIFY2(ended.clean(), qPrintable(ended.log));
        qint64 held = -1, room = -1;
        for (const QString &line : ended.out) {
            if (line.startsWith("held: "))
                held = line.mid(6).toLongLong();
            else if (line.startsWith("room: "))
                room = line.mid(6).toLongLong();
        }
        QVERIFY2(ended.out.contains("alive"), qPrintable(ended.out.join('\n') + ended.log));
        QVERIFY2(held >= 0 && held <= room && room < 48 * MB,
                 qPrintable(QString("%1 held in a room of %2").arg(held).arg(room)));
    }
    // Repaints of the canvas at what the editor maps or just above, over a
    // large project zoomed out whole: one with no input before it, then one
    // after each notch of the wheel and one with no input again. A paint
    // runs in the memory held back for it or is not made, and the editor
    // stays; once memory is back no paint is owed, and the canvas shows
    // what a fresh paint gives. Each limit with the looks' shared pictures
    // and without: with them, the looks drawn directly under the limit
    // (their pictures let go, or the room too small) differ from their
    // pictures in some pixels, and are shown from their pictures once
    // memory is back. Offscreen each limit a few times over, so that no
    // heap layout decides it.
    void aRepaintAtTheLimitWhileZooming()
    {
#ifdef LUMAFORM_ASAN
        QSKIP("the sanitizer's shadow memory needs more addresses than any limit leaves");
#endif
        // What a window shows where another covers it is not its own: on a
        // screen the children run one at a time, at the limits that matter
        // most; offscreen, side by side over more limits, some twice.
        const bool oneScreen = QGuiApplication::platformName() != "offscreen";
        const QList<int> margins = oneScreen ? QList<int>{0, 2, 8} : QList<int>{0, 0, 1, 2, 2, 4, 8, 8, 16};
        QList<QStringList> arguments;
        for (const char *pictures : {"0", "1"})
            for (int margin : margins)
                arguments << QStringList{"--zoom", "8000", "4000", "10000", QString::number(margin), pictures};
        // And +2 MB again with the pictures, where a paint running short
        // inside the toolkit's drawing is likeliest.
        if (oneScreen)
            arguments << QStringList{"--zoom", "8000", "4000", "10000", "2", "1"};
        childprocess::Options options;
        options.timeout = 240000;
        const std::vector<childprocess::Ended> ended = childprocess::runAll(
            QCoreApplication::applicationFilePath(), arguments, options, oneScreen ? 1 : childprocess::processors());
        QStringList failed;
        for (int k = 0; k < arguments.size(); ++k) {
            const childprocess::Ended &run = ended.at(size_t(k));
            const bool pictures = arguments.at(k).last() == "1";
            if (!run.clean() || !run.out.contains("alive") || !run.out.contains("owed: 0")
                || !run.out.contains("whole: 1"))
                failed << QString("%1 MB over what it maps, %2: %3 %4")
                              .arg(arguments.at(k).at(4), pictures ? "pictures" : "drawn directly", run.log,
                                   run.out.join(' '));
        }
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join('\n')));
    }

    // A click on one of two selected elements: its release does what a
    // click does in the memory its press borrowed. Where that memory is
    // gone before the release, the release ends the click changing
    // nothing, the selection staying as the press left it; a release whose
    // press was refused does nothing. The element tree tells the selection
    // there is.
    void aClickReleasesWithTheMemoryItsPressBorrowed_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<bool>("bothStay");
        QTest::newRow("memory enough") << QString("never") << false;
        QTest::newRow("memory gone before the release") << QString("before the release") << true;
        QTest::newRow("memory gone before the press") << QString("before the press") << true;
    }
    void aClickReleasesWithTheMemoryItsPressBorrowed()
    {
#ifdef LUMAFORM_ASAN
        QSKIP("the sanitizer's shadow memory needs more addresses than any limit leaves");
#endif
        QFETCH(QString, when);
        QFETCH(bool, bothStay);
        const childprocess::Ended ended =
            childprocess::run(QCoreApplication::applicationFilePath(), {"--click", when}, childprocess::Options());
        const QString out = ended.out.join('\n');
        QVERIFY2(ended.clean(), qPrintable(ended.log + out));
        QStringList ids;
        QString selected, rows;
        for (const QString &line : ended.out) {
            if (line.startsWith("ids: "))
                ids = line.mid(5).split(' ');
            else if (line.startsWith("selected: "))
                selected = line.mid(10);
            else if (line.startsWith("rows: "))
                rows = line.mid(6);
        }
        QCOMPARE(ids.size(), 2);
        const QString expected = bothStay ? ids.join(' ') : ids.first();
        QVERIFY2(selected == expected, qPrintable(out));
        QVERIFY2(rows == expected, qPrintable(out));
    }
};

int main(int argc, char *argv[])
{
    if (argc == 2 && qstrcmp(argv[1], "--short") == 0) {
        testenv::isolate();
        QGuiApplication app(argc, argv);
        return pictureWithoutMemory();
    }
    if (argc == 2 && qstrcmp(argv[1], "--recovers") == 0) {
        testenv::isolate();
        QGuiApplication app(argc, argv);
        return roomComesBack();
    }
    if (argc == 3 && qstrcmp(argv[1], "--share") == 0) {
        testenv::isolate();
        QGuiApplication app(argc, argv);
        return pictureShareUnderALimit(atoi(argv[2]));
    }
    if (argc == 3 && qstrcmp(argv[1], "--beyond") == 0) {
        testenv::isolate();
        QGuiApplication app(argc, argv);
        return repaintsBeyondTheRoom(atoi(argv[2]));
    }
    if (argc == 7 && qstrcmp(argv[1], "--zoom") == 0)
        return zoomAtTheLimit(atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), atoi(argv[6]) != 0, argv);
    if (argc == 3 && qstrcmp(argv[1], "--click") == 0)
        return clickUnderALimit(QString::fromLocal8Bit(argv[2]), argv);
    if (argc == 6 && qstrcmp(argv[1], "--look") == 0)
        return lookAround(atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), argv);
    return testenv::run<TstCanvasMemory>(argc, argv);
}

#include "tst_canvas_memory.moc"
