#pragma once
// A test's child process started as the editor starts (app/main.cpp): one
// heap before anything else, then the application with Qt's picture threads
// fixed, in a home of its own. And what the window shows of its project, to
// tell whether a command kept it as it was.
#include "testenv.h"

#include "app/mainwindow.h"
#include "app/memoryreserve.h"

#include <QApplication>

class EditorStart
{
public:
    EditorStart(int &argc, char **argv) : prepared((memoryreserve::oneHeap(), testenv::isolate(), true)), app(argc, argv)
    {
        memoryreserve::fixedThreads();
        app.setOrganizationName("TURNIX");
        app.setApplicationName("Lumaform");
    }

private:
    bool prepared;

public:
    QApplication app;
};

// The project a window shows: its elements, their items, its panels, the
// file it is named after and whether it changed since it was saved.
struct ShownProject
{
    explicit ShownProject(const MainWindow &w)
        : properties(w.properties), items(w.items), panels(w.panels), panelitems(w.panelitems),
          title(w.windowTitle()), changed(w.projectchanged())
    {
    }
    bool shownBy(const MainWindow &w) const
    {
        return w.properties == properties && w.items == items && w.panels == panels && w.panelitems == panelitems
               && w.windowTitle() == title && w.projectchanged() == changed;
    }

    QList<QMap<QString, QString>> properties;
    QList<BasicShapesItem *> items;
    QList<QMap<QString, QString>> panels;
    QVector<QStringList> panelitems;
    QString title;
    bool changed;
};
