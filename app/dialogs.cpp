#include "dialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QScreen>
#include <QRegularExpression>

namespace dialogs {

QColor Backend::getColor(const QColor &initial, QWidget *parent, const QString &title,
                         QColorDialog::ColorDialogOptions options)
{
    return QColorDialog::getColor(initial, parent, title, options);
}

QFont Backend::getFont(bool *ok, const QFont &initial, QWidget *parent, const QString &title)
{
    return QFontDialog::getFont(ok, initial, parent, title);
}

QString Backend::getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, platformFilter(filter));
}

QString Backend::getSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter)
{
    // A dialog of our own, so the filter's suffix is added to a bare name
    // (and its overwrite question asked for that name), as on Windows.
    QFileDialog dialog(parent, caption, dir, platformFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix(filter));
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

QString platformFilter(const QString &filter)
{
    QString result = filter;
    static const QRegularExpression anyFile(QStringLiteral("(^|[\\s(;])\\*\\.\\*(?=[\\s);]|$)"));
    return result.replace(anyFile, QStringLiteral("\\1*"));
}

QString defaultSuffix(const QString &filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    return pattern.match(filter).captured(1);
}

// A long text wraps at a message box's usual width (half the screen, at most
// 500 pixels) into a box taller than the screen, its OK button below it
// (the repairs of a project, each naming its path): its label is widened,
// up to the widest box the screen takes, until the text stands within half
// the screen's height.
static void widenForLongText(QMessageBox &box, const QString &text)
{
    QLabel *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    const QScreen *screen = box.screen();
    if (!label || !screen)
        return;
    const QRect room = screen->availableGeometry();
    const QFontMetrics metrics(label->font());
    auto tall = [&](int width) {
        return metrics.boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, text).height();
    };
    // The widest box Qt makes on this screen, less the icon and the margins.
    const int most = (room.width() <= 1024 ? room.width() : qMin(room.width() - 480, 1000)) - 120;
    int width = qMin(room.width() / 2, 500);
    if (tall(width) <= room.height() / 2)
        return;
    while (width < most && tall(width) > room.height() / 2)
        width = qMin(most, width + 50);
    label->setMinimumWidth(width);
}

std::unique_ptr<QMessageBox> messageBox(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                        const QString &text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton, const QString &details)
{
    auto box = std::make_unique<QMessageBox>(icon, title, text, buttons, parent);
    // Messages quote names, paths and values the user typed or a file held:
    // shown as written, never read as markup ("<b>Knob</b> <!-- A" would
    // otherwise lose its tags and every sentence after them).
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(defaultButton);
    // Shown on request in a text field of fixed height that scrolls, however
    // long the text.
    if (!details.isEmpty())
        box->setDetailedText(details);
    else
        widenForLongText(*box, text);
    return box;
}

QMessageBox::StandardButton Backend::message(QMessageBox::Icon icon, QWidget *parent,
                                             const QString &title, const QString &text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton, const QString &details)
{
    const std::unique_ptr<QMessageBox> box = messageBox(icon, parent, title, text, buttons, defaultButton, details);
    const int r = box->exec();
    return r == -1 ? QMessageBox::Cancel : QMessageBox::StandardButton(box->standardButton(box->clickedButton()));
}

int Backend::exec(QDialog *dialog)
{
    return dialog->exec();
}

static Backend &real()
{
    static Backend instance;
    return instance;
}

static Backend *&current()
{
    static Backend *active = &real();
    return active;
}

void setBackend(Backend *b)
{
    current() = b ? b : &real();
}

Backend &backend() { return *current(); }

QColor getColor(const QColor &initial, QWidget *parent, const QString &title,
                QColorDialog::ColorDialogOptions options)
{
    return backend().getColor(initial, parent, title, options);
}

QFont getFont(bool *ok, const QFont &initial, QWidget *parent, const QString &title)
{
    return backend().getFont(ok, initial, parent, title);
}

QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    return backend().getOpenFileName(parent, caption, dir, filter);
}

QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    return backend().getSaveFileName(parent, caption, dir, filter);
}

QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    return backend().message(QMessageBox::Information, parent, title, text, buttons, defaultButton, QString());
}

QMessageBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton)
{
    return backend().message(QMessageBox::Warning, parent, title, text, buttons, defaultButton, QString());
}

QMessageBox::StandardButton detailedWarning(QWidget *parent, const QString &title, const QString &text,
                                            const QString &details)
{
    return backend().message(QMessageBox::Warning, parent, title, text, QMessageBox::Ok, QMessageBox::NoButton,
                             details);
}

QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton)
{
    return backend().message(QMessageBox::Question, parent, title, text, buttons, defaultButton, QString());
}

int exec(QDialog *dialog) { return backend().exec(dialog); }

} // namespace dialogs
