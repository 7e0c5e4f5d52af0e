#pragma once
// Building a skin to export and reading the package back: shared by the
// export tests and the export benchmark.
#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QMap>
#include <QString>

#include "zipentries.h"

// `map` with `changes` written over it.
inline QMap<QString, QString> with(QMap<QString, QString> map, const QMap<QString, QString> &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

// Appends an element with its canvas item at stacking value `stack`.
inline int addElement(MainWindow &w, QMap<QString, QString> map, int stack)
{
    map.insert("stack", QString::number(stack));
    auto *item = new BasicShapesItem(QRectF(0, 0, map.value("width").toDouble(), map.value("height").toDouble()), 0,
                                     0, false, ItemValues{});
    item->setZValue(stack);
    const int index = w.appendelement(map, item);
    w.scene->addItem(item);
    return index;
}

// The colour of a sheet pixel, un-premultiplied.
inline QColor pixel(const QImage &image, int x, int y)
{
    return QColor::fromRgba(image.convertToFormat(QImage::Format_ARGB32).pixel(x, y));
}
