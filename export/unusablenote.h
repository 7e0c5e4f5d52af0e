#pragma once
// The export's closing message for pictures it could not use, without any
// widget. Any number of pictures, however long their names, gives a message
// of a few lines: the first few are named in its text, and the whole list
// goes to its details, which scroll.
#include <QString>
#include <QStringList>

namespace unusablenote {

// How many pictures the text names.
constexpr int named = 5;
// A name longer than this (in characters) is shortened in the text, its
// middle left out: the start of its folder and the file with its element
// stay.
constexpr int longest = 160;

struct Note
{
    QString text;
    QString details; // every picture, one a line; empty when the text names them all whole
};

// The note for `pictures`, each as "file (element)", in the order met.
Note compose(const QStringList &pictures);

// `name` no longer than `longest` characters: its middle replaced by "…".
QString shortened(const QString &name);

} // namespace unusablenote
