#pragma once
// The export's closing message for pictures it could not use, without any
// widget. Any number of pictures, however long their names, gives a message
// of a few lines: the first few are named in its text, and the whole list
// goes to its details, which scroll.
#include <QString>
#include <QVector>

namespace unusablenote {

// How many pictures the text names.
constexpr int named = 5;

// A picture that could not be used, and the element it was for (by the
// name the user sees; empty for the skin's preview picture).
struct Picture
{
    QString path;
    QString element;
};

struct Note
{
    QString text;
    QString details; // every picture, one a line; empty when the text names them all whole
};

// A picture as the text names it, "file (element)", each quoted by the
// rule every message quotes paths and names by: a long path keeps its
// beginning and its file's name, a long name its beginning.
QString line(const Picture &picture);

// The same whole, as the details give it.
QString wholeLine(const Picture &picture);

// The note for `pictures`, in the order met.
Note compose(const QVector<Picture> &pictures);

} // namespace unusablenote
