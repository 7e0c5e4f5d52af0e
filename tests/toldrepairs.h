#pragma once
// The repairs the editor told after a command, as the user reads them: the
// status bar's new message, which it must show whole, or the one message
// box asked since. Where a single short repair goes depends on the room the
// status bar has (the screen, the font): tests of what is told read it from
// wherever the editor put it.
#include "app/mainwindow.h"
#include "app/repairs.h"
#include "scripteddialogs.h"

#include <QStatusBar>

// `before`: the status bar's message before the command; `askedBefore`: the
// dialogs asked before it. Returns the text told (a message's without its
// title), the status bar's message when nothing was told, or a text that
// says what went wrong: a message cut at the status bar's edge, or told in
// both places.
inline QString toldRepairs(MainWindow &w, const ScriptedDialogs &d, const QString &before = QStringLiteral("Status :"),
                           int askedBefore = 0)
{
    const QString note = w.statusBar()->currentMessage();
    const QStringList messages = d.asked.mid(askedBefore).filter(QRegularExpression("^Lumaform\\|"));
    if (note != before && !messages.isEmpty())
        return "<told in the status bar and a message> " + note + " | " + messages.join(" | ");
    if (messages.size() > 1)
        return "<told in several messages> " + messages.join(" | ");
    if (messages.size() == 1)
        return messages.first().mid(QStringLiteral("Lumaform|").size());
    if (note != before && !showsWhole(*w.statusBar(), note))
        return "<cut at the status bar's edge> " + note;
    return note;
}
