#pragma once
// A large project file as the editor writes it, of elements of every
// palette type in turn: what the tests of Open and Save under short memory
// open.
#include "app/mainwindow.h"
#include "files/projectfile.h"
#include "files/savefile.h"

#include <QList>
#include <QMap>
#include <QString>

// A project file of `count` elements of every palette type in turn at
// `path`, from the deck-1 elements of `w`, as the editor writes it.
inline bool writeLarge(const MainWindow &w, int count, const QString &path)
{
    QList<QMap<QString, QString>> kinds;
    for (int index = 1; index < w.properties.size(); ++index)
        if (w.properties.at(index).value("parent", "0") == "0" && w.properties.at(index).value("deck") != "2")
            kinds << w.properties.at(index);
    if (kinds.isEmpty())
        return false;
    QList<QMap<QString, QString>> elements = {w.properties.first()};
    for (int k = 0; k < count; ++k) {
        QMap<QString, QString> element = kinds.at(k % kinds.size());
        element.insert("itemname", QString("Element %1").arg(k + 1));
        elements << element;
    }
    QString error;
    return savefile::write(path, projectfile::write(elements, {}, {}), &error);
}
