#pragma once
// The repairs the doors made to what the user's files gave (a project, a
// custom element file, a template, the settings), gathered while a command
// runs and told by one rule once it is done: a single repair whose sentence
// the status bar shows whole is told there; more than one, or a sentence
// past the status bar's edge, are told in one message that holds every
// sentence whole, a paragraph each.
#include <QString>
#include <QStringList>

class MainWindow;
class QStatusBar;

class Repairs
{
public:
    // `sentence` tells `count` repairs (a template's sentence tells every
    // size it mended).
    void add(const QString &sentence, int count = 1);
    // Sentences that tell one repair each.
    void add(const QStringList &sentences);
    // `sentences` telling `count` repairs, after `opening`, which says where
    // they were made: one paragraph for a single sentence, else the opening
    // a paragraph of its own and each sentence one.
    void add(const QString &opening, const QStringList &sentences, int count);
    void add(const Repairs &other);

    bool isEmpty() const { return told.isEmpty(); }
    int count() const { return repairs; }
    const QStringList &sentences() const { return told; }

private:
    QStringList told;
    int repairs = 0;
};

// Whether `bar` shows `text` whole as a message, in one line: on a window
// not shown yet, at the window's width as it will show on the screen.
bool showsWhole(const QStatusBar &bar, const QString &text);

// Tells `repairs` by the rule above; nothing when there are none.
void tellrepairs(MainWindow &w, const Repairs &repairs);
