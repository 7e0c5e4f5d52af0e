#pragma once
// Shared by the property editing tests: a 1280 x 720 skin, buttons built
// through their constructor, selections that report as a click does, and
// the shown window whose canvas a test reaches through the view.
#include "testenv.h"
#include "viewmouse.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "canvas/graphics_view_zoom.h"

#include <QFile>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMap>
#include <QScrollBar>
#include <QStringList>

// The settings a first start writes, given a skin of `width` x `height`
// (1280 x 720 unless told) before any window under test opens.
inline void seedSkinSize(int width = 1280, int height = 720)
{
    { MainWindow seed; }
    QFile f(testenv::home().path() + "/Documents/Lumaform/settings.xml");
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray xml = f.readAll();
    f.close();
    xml.replace("<skinwidth>0</skinwidth>", "<skinwidth>" + QByteArray::number(width) + "</skinwidth>");
    xml.replace("<skinheight>0</skinheight>", "<skinheight>" + QByteArray::number(height) + "</skinheight>");
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(xml);
}

// The button template of a deck: 1, 2, or 0 for master.
inline QMap<QString, QString> buttonMap(MainWindow &w, int deck, bool round = false)
{
    return deck == 1 ? w.defaultleftbutton(round) : deck == 2 ? w.defaultrightbutton(round)
                                                              : w.defaultmasterbutton(round);
}

// Builds a button through its constructor and puts it on the canvas at the
// map's place; the map keeps the item's geometry, as after a placement.
inline int addElement(MainWindow &w, QMap<QString, QString> map, int parent = 0)
{
    const QPointF at(map.value("posx").toDouble(), map.value("posy").toDouble());
    const int i = w.add_button(false, map, map.value("type") == "roundbutton", map.value("deck").toInt(), parent);
    BasicShapesItem *item = w.items.at(i);
    w.scene->addItem(item);
    if (parent == 0)
        item->setPos(at);
    w.updatedata(i, item->x(), item->y(), item->rect.width(), item->rect.height());
    return i;
}

// The report an item makes of its current rectangle.
inline void report(MainWindow &w, int i)
{
    BasicShapesItem *item = w.items.at(i);
    const QPointF at = item->scenePos() + item->rect.topLeft();
    w.showtext(QString::number(i), at.x(), at.y(), item->rect.width(), item->rect.height());
}

// The centre of an element's rectangle, in the pixels of `view`.
inline QPoint centreOnView(const QGraphicsView &view, const BasicShapesItem *item)
{
    return view.mapFromScene(item->mapToScene(item->rect.center()));
}

// Selects exactly `which` and lets the last of them report, as a click does.
inline void select(MainWindow &w, const QList<int> &which, int reporter = -1)
{
    w.unselectall();
    for (int i : which)
        w.items.at(i)->setSelected(true);
    report(w, reporter >= 0 ? reporter : (which.isEmpty() ? 1 : which.last()));
}

// The keys whose values differ between two maps.
inline QStringList keysChanged(const QMap<QString, QString> &before, const QMap<QString, QString> &after)
{
    QStringList changed;
    for (const QString &key : before.keys() + after.keys())
        if (before.value(key) != after.value(key) && !changed.contains(key))
            changed << key;
    return changed;
}

// Sets a field's text to `value` whole and presses Enter, which finishes the
// entry as the user's Enter does.
inline void enterNumber(QLineEdit *field, int value)
{
    field->setText(QString::number(value));
    QTest::keyClick(field, Qt::Key_Return);
}

// Replaces a field's text with `keys` typed on the keyboard, each key
// passing the field's validator as the user's would.
inline void typeKeys(QLineEdit *field, const QString &keys)
{
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, keys);
}

// The same, then Enter.
inline void typeAndEnter(QLineEdit *field, const QString &keys)
{
    typeKeys(field, keys);
    QTest::keyClick(field, Qt::Key_Return);
}

// The user's editor window, shown, its canvas reached through the view in
// view pixels (viewmouse.h has drags and clicks at any point).
struct ShownEditor
{
    MainWindow w;

    // On the skin the settings give (seedSkinSize), the view at 1:1 as the
    // editor starts.
    ShownEditor() : ShownEditor(QSize(1000, 700)) {}

    // On a skin of `skinWidth` x `skinHeight` typed into the skin panel, the
    // view at 1:1 on the skin's top left corner.
    ShownEditor(int skinWidth, int skinHeight) : ShownEditor()
    {
        setSkinSize(skinWidth, skinHeight);
        zoomOneToOne();
    }

    // A window of `windowSize` on the skin the settings give.
    explicit ShownEditor(const QSize &windowSize)
    {
        w.resize(windowSize);
        w.show();
        QCoreApplication::processEvents();
    }

    QGraphicsView &view() const { return *w.zoom->view; }
    EditorScene &scene() const { return *w.scene; }

    // A scene point in the pixels of the view.
    QPoint onView(const QPointF &scenePoint) const { return view().mapFromScene(scenePoint); }
    // The centre of element i's rectangle, in the pixels of the view.
    QPoint centreOf(int i) const { return centreOnView(view(), w.items.at(i)); }
    // A click on the centre of element i, where the view shows it now.
    void click(int i) { viewClick(view(), centreOf(i)); }
    // The same after the view is centred on element i, wherever it lies.
    void scrollAndClick(int i)
    {
        scrollTo(i);
        click(i);
    }

    // The place element i's map records.
    QPointF placeOf(int i) const
    {
        const QMap<QString, QString> &m = w.properties.at(i);
        return QPointF(m.value("posx").toDouble(), m.value("posy").toDouble());
    }

    // The skin panel's W and H, typed.
    void setSkinSize(int width, int height)
    {
        enterNumber(w.findChild<QLineEdit *>("skinwidth_edit"), width);
        enterNumber(w.findChild<QLineEdit *>("skinheight_edit"), height);
    }

    // The view at 1:1, as its "1:1" button sets it: the top left corner shows.
    void zoomOneToOne()
    {
        w.zoom->zoomreset();
        QCoreApplication::processEvents();
    }
    // Zoomed out with "-" from 1:1 until the whole skin shows, and `margin`
    // beyond its right and bottom edges.
    void showWholeSkin(const QSizeF &margin = QSizeF(8, 8))
    {
        w.zoom->zoomreset();
        zoomOutUntilShown(view(), *w.findChild<QAbstractButton *>("zoomout"),
                          QPointF(w.backwidth + margin.width(), w.backheight + margin.height()));
    }

    // The view centred on element i.
    void scrollTo(int i) { view().centerOn(w.items.at(i)); }
    // The view scrolled as far right and down as it goes.
    void scrollToFarCorner()
    {
        view().horizontalScrollBar()->setValue(view().horizontalScrollBar()->maximum());
        view().verticalScrollBar()->setValue(view().verticalScrollBar()->maximum());
    }
    // The part of the scene the view shows.
    QRectF shownArea() const { return view().mapToScene(view().viewport()->rect()).boundingRect(); }
};
