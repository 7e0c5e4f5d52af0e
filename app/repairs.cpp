#include "repairs.h"

#include "dialogs.h"
#include "mainwindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSizeGrip>
#include <QStatusBar>

void Repairs::add(const QString &sentence, int count)
{
    told << sentence;
    repairs += count;
}

void Repairs::add(const QStringList &sentences)
{
    for (const QString &sentence : sentences)
        add(sentence);
}

void Repairs::add(const QString &opening, const QStringList &sentences, int count)
{
    if (sentences.size() == 1)
        told << opening + QLatin1Char(' ') + sentences.first();
    else
        told << opening << sentences;
    repairs += count;
}

void Repairs::add(const Repairs &other)
{
    told << other.told;
    repairs += other.repairs;
}

bool showsWhole(const QStatusBar &bar, const QString &text)
{
    // The status bar draws its message from 6 pixels in to 12 short of its
    // right edge, or to its size grip (QStatusBar's message rectangle). A
    // window not shown yet has no laid out status bar: it spans the window,
    // which shows at its own width or within the screen.
    int wide = bar.width();
    if (!bar.isVisible()) {
        const QWidget *window = bar.window();
        wide = window->width();
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            wide = qMin(wide, screen->availableGeometry().width());
    }
    int room = wide - 12 - 6;
    if (const QSizeGrip *grip = bar.findChild<QSizeGrip *>())
        room -= grip->sizeHint().width();
    return bar.fontMetrics().horizontalAdvance(text) <= room;
}

// The status bar keeps the repair note it shows under this name.
static const char *const repairNote = "lumaformRepairNote";

void tellrepairs(MainWindow &w, const Repairs &repairs)
{
    if (repairs.isEmpty())
        return;
    const QStringList &told = repairs.sentences();
    QStatusBar *bar = w.statusBar();
    // The status bar's message goes with the next selection: more than one
    // repair there would be cut or missed, even where one line holds them.
    if (repairs.count() == 1 && told.size() == 1 && showsWhole(*bar, told.first())) {
        bar->showMessage(told.first(), 0);
        bar->setProperty(repairNote, told.first());
        return;
    }
    // An earlier repair's note would read as this command's.
    if (bar->currentMessage() == bar->property(repairNote).toString())
        bar->clearMessage();
    bar->setProperty(repairNote, QVariant());
    dialogs::information(&w, "Lumaform", told.join(QStringLiteral("\n\n")));
}
