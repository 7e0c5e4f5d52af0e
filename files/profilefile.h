#pragma once
// The colour profile file (.clr) without any widget: the 34 colour and
// gradient keys of an element, one "key=value" line each.
#include "keyvalue.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace profilefile {

using Map = QMap<QString, QString>;

// A profile is 34 short lines; anything far larger is not one.
constexpr qint64 maxFileSize = 64 * 1024;

// The keys of a profile, in file order: fill, end and gradient of each colour
// state's fill, then of each state's border, then the four text colours.
const QStringList &keys();

// The profile of an element: its value of every key, empty when it has none.
QByteArray write(const Map &element);

// The pairs of profile text, in file order. The key is the text before the
// first "=", untrimmed; the value runs to the second "=" when there is one.
// Empty lines, lines without "=" and lines with an empty key are skipped.
QList<keyvalue::Line> parse(const QString &text);

// Reads a profile file; false with a reason in *error when it cannot be read.
bool readFile(const QString &path, QList<keyvalue::Line> *lines, QString *error);

// Puts the pairs into an element's map. Any key may be set except those that
// tie the element into the store (type, deck, parent, group, group element,
// panel, stacking, lock and deletion marks, file markers), which a profile
// must not change; numbers that are not finite or absurdly large become "0".
void apply(const QList<keyvalue::Line> &lines, Map *element);

} // namespace profilefile
