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
// Empty lines, lines without "=" and lines with an empty key are skipped;
// *unread, when given, counts those of them that hold anything.
QList<keyvalue::Line> parse(const QString &text, int *unread = nullptr);

// Reads a profile file; false with a reason in *error when it cannot be read.
bool readFile(const QString &path, QList<keyvalue::Line> *lines, QString *error, int *unread = nullptr);

// Whether a profile sets `value` for `key`: a key of the profile (keys()),
// and a value that reads as a colour for a colour key, as the element's
// constructor reads it, or a gradient code its combo box offers for a
// gradient key (a fill's 0 to 3, a border's 0 to 2). An empty value is
// neither: it never wipes a colour.
bool takes(const QString &key, const QString &value);

// What applying a profile did with its lines.
struct Applied
{
    int set = 0;        // values put into the element
    int otherKeys = 0;  // lines of keys a profile does not set (and unread lines)
    int empty = 0;      // profile keys with an empty value
    int notValues = 0;  // profile keys whose value is no colour or gradient code
    int skipped() const { return otherKeys + empty + notValues; }
};

// Puts the colours and gradient codes of the pairs into an element's map, the
// lines that takes() refuses left out and counted. Nothing else of the
// element changes.
Applied apply(const QList<keyvalue::Line> &lines, Map *element);

// What the status bar says of a profile applied: how many values were set,
// how many empty values left the element's colours, and how many lines were
// skipped and why.
QString summary(const Applied &applied);

} // namespace profilefile
