#pragma once
// Shared by the targets that drive the editor window: one offscreen window,
// started in the tests' isolated home, whose dialogs answer at once and are
// noted so a target can check what the user was told.
#include "fuzzsupport.h"
#include "testenv.h"

#include "app/dialogs.h"
#include "app/mainwindow.h"

#include <QApplication>
#include <QList>

namespace fuzz {

// A message box as shown: its icon, text and buttons.
struct Told
{
    QMessageBox::Icon icon;
    QString text;
    QMessageBox::StandardButtons buttons;
};

class Answers : public dialogs::Backend
{
public:
    QString openFile; // what the open dialog names
    QString saveFile; // what the save dialog names; empty: cancelled
    // The answer to a question; a box that only tells is answered with its
    // default button, or Ok.
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    QList<Told> told;

    QColor getColor(const QColor &initial, QWidget *, const QString &, QColorDialog::ColorDialogOptions) override
    {
        return initial;
    }
    QFont getFont(bool *ok, const QFont &initial, QWidget *, const QString &) override
    {
        *ok = false;
        return initial;
    }
    QString getOpenFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return openFile;
    }
    QString getSaveFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return saveFile;
    }
    QMessageBox::StandardButton message(QMessageBox::Icon icon, QWidget *, const QString &, const QString &text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton, const QString &) override
    {
        told.append({icon, text, buttons});
        if (icon == QMessageBox::Question)
            return answer;
        return defaultButton != QMessageBox::NoButton ? defaultButton : QMessageBox::Ok;
    }
    int exec(QDialog *) override { return 0; }

    // The boxes with this icon.
    int count(QMessageBox::Icon icon) const
    {
        int n = 0;
        for (const Told &t : told)
            n += t.icon == icon;
        return n;
    }
};

inline Answers *answers = nullptr;
inline MainWindow *window = nullptr;

// Starts the application and the window; from LLVMFuzzerInitialize.
inline void startEditor(int *argc, char ***argv)
{
    // The editor writes its working folders under Documents: the tests'
    // isolation keeps them in a temporary home, never in the user's.
    testenv::isolate();
    auto *app = new QApplication(*argc, *argv);
    app->setOrganizationName("TURNIX");
    app->setApplicationName("Lumaform");
    answers = new Answers;
    dialogs::setBackend(answers);
    window = new MainWindow;
}

// Opens `path` through the Open dialog, as the user does, after clearing
// what was told before.
inline void open(const QString &path)
{
    answers->told.clear();
    answers->openFile = path;
    window->loadproject();
}

} // namespace fuzz
