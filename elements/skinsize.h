#pragma once
// The skin's size as the background element holds it: which sides a skin
// may have, and the repair of a background whose side it cannot have. No
// widgets: the window sets the size it gets here (MainWindow::setskinsize).
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include "model/typednumbers.h"

#include <optional>

namespace skinsize {

// The largest side a skin may have: the largest number a project file keeps.
extern const int largest;

// The rule by which a side is typed and read: the skin panel's W and H, and
// the default size in the settings dialog, take what it reads.
typednumbers::Rule rule();

// A side as typed or stored, wherever it is given (the skin panel, a project,
// a template, the default size in settings.xml): its value as written when
// the text is a number the background reads whose value lies from 1 to
// `largest` ("640.7" is 640.7, its skin 640 pixels wide); nothing for an
// empty text, a word, a value below 1 or above `largest`.
std::optional<double> side(const QString &text);

// The whole pixels of a side's value, as the canvas and the export take it:
// "999999.99" is 999,999, as its range was checked on the same value.
int pixels(double side);

// The beginning of a text that a message quotes: the text itself when short,
// else its first `shown` UTF-16 units, taken back to the last whole
// character (a letter with its marks, a pair of surrogates), and an
// ellipsis, so that a value of millions of characters costs the message
// nothing. Within the sentence around it, it stays on its line: a tab, a
// line break or another control character shows as a space, and a mark
// that would turn the writing direction of the words after it is left out.
// A text that holds right-to-left writing is isolated (FSI ... PDI): it
// reads in its own direction, and the sentence around it in its own. A
// beginning that would show nothing starts at the first character that
// shows something, after an ellipsis.
QString quoted(const QString &text, int shown = 24);

// How many characters of a name or a path a message quotes at most.
constexpr int longestQuote = 120;

// An element's name as every message quotes it (a refusal, a repair): its
// first `longestQuote` characters by the rule above, so that a name of
// thousands leaves the message within the screen.
QString quotedName(const QString &name);

// A file's or folder's path as every message quotes it: by the rule above,
// in the platform's separators; a path longer than `longestQuote`
// characters keeps its beginning and its end, the file's own name, an
// ellipsis between them.
QString quotedPath(const QString &path);

// A text quoted by the rule above but whole, however long: for a list of
// details that scrolls.
QString quotedWhole(const QString &text);

// Whether a name shows nothing: empty, or nothing but white space, control
// characters and characters that are never drawn (direction marks, a
// zero-width space). No element is given such a name.
bool showsNothing(const QString &text);

// A sentence that tells of elements a file gave a name that shows nothing:
// `names`, the names they took instead (a new element's), the first few
// quoted; `whose` says where they came from ("of the project \"P\"",
// "added from \"F\"").
QString namedAnew(const QStringList &names, const QString &whose);

// A side of the background that could not be used, and what it became.
struct Repair
{
    QString key;   // "width" or "height"
    QString was;   // the text it held; empty when missing
    bool missing = false;
    int now = 0;
};

// Gives every side of `background` that is not a usable side the default
// skin size's side instead; what it changed, width first.
QVector<Repair> repair(QMap<QString, QString> *background, const QSize &defaults);

// The repairs told in a sentence each, for the user.
QStringList describe(const QVector<Repair> &repairs);

// The repairs in one short sentence that a status bar shows whole, naming
// `source`, where the sides came from.
QString brief(const QVector<Repair> &repairs, const QString &source);

} // namespace skinsize
