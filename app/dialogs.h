#pragma once
// One seam for every modal dialog the editor opens. Production code calls the
// free functions below; tests install a Backend that answers from a script, so
// no command ever blocks on a dialog's event loop under test.
#include <QColor>
#include <QColorDialog>
#include <QFont>
#include <QMessageBox>
#include <QString>

#include <memory>

class QDialog;
class QWidget;

namespace dialogs {

class Backend
{
public:
    virtual ~Backend() = default;
    virtual QColor getColor(const QColor &initial, QWidget *parent, const QString &title,
                            QColorDialog::ColorDialogOptions options);
    virtual QFont getFont(bool *ok, const QFont &initial, QWidget *parent, const QString &title);
    virtual QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                    const QString &filter);
    virtual QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                    const QString &filter);
    // `details`, when not empty, is shown in the box's scrolling details
    // part: a long list that would make the box taller than the screen.
    virtual QMessageBox::StandardButton message(QMessageBox::Icon icon, QWidget *parent,
                                                const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton,
                                                const QString &details);
    // Runs a dialog of the editor's own (settings, export, action editor).
    virtual int exec(QDialog *dialog);
};

// Installs a backend (nullptr restores the real dialogs). Not owned.
void setBackend(Backend *backend);
Backend &backend();

QColor getColor(const QColor &initial, QWidget *parent, const QString &title,
                QColorDialog::ColorDialogOptions options = {});
QFont getFont(bool *ok, const QFont &initial, QWidget *parent, const QString &title = QString());
QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir = QString(),
                        const QString &filter = QString());
QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir = QString(),
                        const QString &filter = QString());
QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
// A warning whose text names a few of many items; `details` holds them all.
QMessageBox::StandardButton detailedWarning(QWidget *parent, const QString &title, const QString &text,
                                            const QString &details);
QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
int exec(QDialog *dialog);

// The message box the real backend runs, built but not yet shown.
std::unique_ptr<QMessageBox> messageBox(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                        const QString &text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton, const QString &details);

// File dialog filters as Windows reads them: "*.*" shows every file, dots or
// not; the suffix of the first pattern ("lfp" for "MyProject (*.lfp)") is what
// a save dialog adds to a bare name.
QString platformFilter(const QString &filter);
QString defaultSuffix(const QString &filter);

} // namespace dialogs
