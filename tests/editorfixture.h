#pragma once
// Shared by the property editing tests: a 1280 x 720 skin, buttons built
// through their constructor, and selections that report as a click does.
#include "testenv.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"

#include <QFile>
#include <QGraphicsView>
#include <QMap>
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
