#pragma once
// A dialog backend for tests: every call pops the next scripted answer and
// records what was asked, so a test can check titles and texts afterwards.
#include "dialogs.h"

#include <QDialog>
#include <QLabel>
#include <QQueue>
#include <QRegularExpression>
#include <QTextDocument>
#include <QStringList>
#include <functional>

class ScriptedDialogs : public dialogs::Backend
{
public:
    QQueue<QColor> colors;
    QQueue<QFont> fonts;            // an invalid font family means "cancelled"
    QQueue<QString> files;          // empty string means "cancelled"
    QQueue<QMessageBox::StandardButton> answers;
    // Runs instead of QDialog::exec; fills the dialog and returns its result.
    QQueue<std::function<int(QDialog *)>> execs;
    QStringList asked;              // "title|text" of each message, caption of each file dialog
    QStringList details;            // the details of each message (empty when it has none)
    // When set, what the box the editor builds for each message shows as
    // its text, read as its label renders it (markup taken as such).
    bool readBoxes = false;
    QStringList shown;
    // Runs while a colour, font or file dialog is open, before it answers:
    // a modal dialog runs the event loop meanwhile, so the window repaints.
    std::function<void()> whileOpen;

    ScriptedDialogs() { dialogs::setBackend(this); }
    ~ScriptedDialogs() override { dialogs::setBackend(nullptr); }

    QColor getColor(const QColor &, QWidget *, const QString &title, QColorDialog::ColorDialogOptions) override
    {
        asked << title;
        open();
        return colors.isEmpty() ? QColor() : colors.dequeue();
    }
    QFont getFont(bool *ok, const QFont &initial, QWidget *, const QString &title) override
    {
        asked << title;
        open();
        if (fonts.isEmpty()) { *ok = false; return initial; }
        const QFont f = fonts.dequeue();
        *ok = !f.family().isEmpty();
        return *ok ? f : initial;
    }
    QString getOpenFileName(QWidget *, const QString &caption, const QString &, const QString &) override
    {
        asked << caption;
        open();
        return files.isEmpty() ? QString() : files.dequeue();
    }
    QString getSaveFileName(QWidget *, const QString &caption, const QString &, const QString &) override
    {
        asked << caption;
        return files.isEmpty() ? QString() : files.dequeue();
    }
    QMessageBox::StandardButton message(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                        const QString &text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton def,
                                        const QString &detailed) override
    {
        asked << title + "|" + text;
        details << detailed;
        if (readBoxes)
            shown << shownText(*dialogs::messageBox(icon, parent, title, text, buttons, def, detailed));
        if (answers.isEmpty())
            return def == QMessageBox::NoButton ? QMessageBox::Ok : def;
        return answers.dequeue();
    }
    int exec(QDialog *d) override
    {
        asked << d->windowTitle();
        return execs.isEmpty() ? int(QDialog::Rejected) : execs.dequeue()(d);
    }

    // The text a message box's label shows.
    static QString shownText(const QMessageBox &box)
    {
        const QLabel *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        return label ? labelShows(*label) : QString();
    }

    // The text a label shows: as given when it is taken as plain text, else
    // what its markup leaves to read; without the zero-width spaces a box
    // puts where a long word may break, and the left-to-right mark it puts
    // before a line that begins in right-to-left writing.
    static QString labelShows(const QLabel &label)
    {
        static const QRegularExpression leftToRight(QStringLiteral("^\\x{200E}"), QRegularExpression::MultilineOption);
        const QString text = QString(label.text()).remove(QChar(0x200B)).remove(leftToRight);
        if (label.textFormat() == Qt::PlainText
            || (label.textFormat() == Qt::AutoText && !Qt::mightBeRichText(text)))
            return text;
        QTextDocument document;
        document.setHtml(text);
        return document.toPlainText();
    }

private:
    void open()
    {
        if (whileOpen)
            whileOpen();
    }
};
