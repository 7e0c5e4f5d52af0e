#pragma once
// Small conversions shared by the property panel and its edit handlers:
// how map texts become what the panel shows and what the item copies hold.
#include <QColor>
#include <QMap>
#include <QString>
#include <QStringList>

#include "canvas/itemvalues.h"

namespace panelvalues {

// Geometry written back from a report: rounded up, general format, at most
// six significant digits (10.2 -> "11", -3.7 -> "-3", 1250000 -> "1.25e+06").
QString roundedUp(double value);

// A number typed into a panel field. Text that is not a number, and
// infinities or NaN, read as 0.
double fieldNumber(const QString &text);

// The font label of the text box: family, size and " Bold" or " Normal".
QString fontCaption(const QMap<QString, QString> &map);

// Which deck radio a "deck" text checks: 1 deck, 0 master, -1 none.
int deckChoice(const QString &deck);

// A colour text read the way QColor::setNamedColor reads it; empty or
// unreadable text gives an invalid colour.
QColor colourOf(const QString &text);

// The text a picked colour is stored as: "#aarrggbb".
QString colourText(const QColor &colour);

// The 32 colour keys, as their records (elements/keys.h) name them.
const QStringList &colourKeys();

// The item's typed copy of a colour key, as its record names it; nullptr for
// any other key.
QColor ItemValues::*colourCopy(const QString &key);

// The item's typed copy of a gradient key ("fillgrad" ... "faderbordergrad"),
// as its record names it; nullptr for any other key.
int ItemValues::*gradientCopy(const QString &key);

} // namespace panelvalues
