#pragma once
// What the user sees of the window's project, to check that a refused or
// cancelled command left it exactly as it was.
#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "ui_mainwindow.h"

#include <QtTest>

struct WindowState
{
    QList<QMap<QString, QString>> properties;
    QList<BasicShapesItem *> items;
    QList<QMap<QString, QString>> panels;
    QVector<QStringList> panelitems;
    QString projectfile, title;
    bool saveEnabled;
};

inline WindowState windowState(const MainWindow &w)
{
    return {w.properties, w.items, w.panels, w.panelitems, w.projectfile, w.windowTitle(), w.ui->actionSave->isEnabled()};
}

inline void compareWindowState(const WindowState &a, const WindowState &b)
{
    QCOMPARE(a.properties, b.properties);
    QCOMPARE(a.items, b.items);
    QCOMPARE(a.panels, b.panels);
    QCOMPARE(a.panelitems, b.panelitems);
    QCOMPARE(a.projectfile, b.projectfile);
    QCOMPARE(a.title, b.title);
    QCOMPARE(a.saveEnabled, b.saveEnabled);
}
