#pragma once
// Every element type's property panel, as a user opens it: the type added
// from the palette (a group of two for "complex") and selected alone.
#include "editorfixture.h"

#include "app/mainwindow.h"
#include "properties/panellayouts.h"
#include "ui_mainwindow.h"

#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace elementpanels {

// The palette's tool tip of each type.
inline const QList<QPair<const char *, const char *>> &types()
{
    static const QList<QPair<const char *, const char *>> rows = {
        {"Add a new Action Button", "button"},       {"Add a Circular Action Button", "roundbutton"},
        {"Add a round Fader/Knob", "knob"},          {"Add a Linear Fader", "fader"},
        {"Add a Text", "text"},                      {"Add a Text-Group", "textgroup"},
        {"Add a Linear Visual", "meter"},            {"Add a Circular Visual", "roundmeter"},
        {"Add Circular Color Visual", "colorround"}, {"Add Rectangular Color Visual", "colorrect"},
        {"Add Equalizer", "eq"},                     {"Add Circular Equalizer", "eqround"},
        {"Add a Square shape", "square"},            {"Add a Circle shape", "circle"},
        {"Add Image", "image"},                      {"Add Track's Artwork", "cover"},
        {"Add Video Preview", "video"},              {"Add Jogwheel", "jog"},
        {"Add Song Position Wave", "songpos"},       {"Add Scratch Waveform", "scratch"},
        {"Add Browser", "browser"},                  {"Add a Deck DropZone", "dropzone"},
        {"Add Turnix Logo", "logo"},                 {"Add a new Action Button", "complex"},
    };
    return rows;
}

inline QToolButton *paletteButton(QToolBar *bar, const QString &tip)
{
    for (QAction *a : bar->actions())
        if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(a)))
            if (b->toolTip() == tip)
                return b;
    return nullptr;
}

// Adds an element of `type` through the palette button `tip` to a window
// opened afresh and selects it; the widgets the type places itself go to
// `placed`. An element added first stands at 1, its second deck's at 2.
inline void open(MainWindow &w, const QString &tip, const QString &type, QStringList &placed)
{
    QToolButton *add = paletteButton(w.ui->mainToolBar, tip);
    QVERIFY2(add, qPrintable(tip));
    add->click();
    int element = 1;
    if (type == "complex") {
        add->click();
        select(w, {1, 3});
        w.on_actionGroupItems_triggered();
        element = w.properties.size() - 1;
    }
    QCOMPARE(w.properties.at(element).value("type"), type);
    select(w, {element});
    QVERIFY(w.ui->groupBox->isEnabled());
    for (const panel::Place &p : panel::layout(type)->places)
        placed << p.widget;
}

} // namespace elementpanels
