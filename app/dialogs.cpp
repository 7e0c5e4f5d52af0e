#include "dialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QScreen>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>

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

namespace {

// `text` with each of its lines laid out left to right. A box's label and
// its details lay each line out in the direction of its first letter, one
// inside a quoted name too: a repair that begins with a name in Hebrew
// would read from the right, its full stop at the left. Such a line begins
// with a left-to-right mark; the others are left as they are.
QString leftToRight(const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    QStringList laid;
    laid.reserve(lines.size());
    for (const QString &line : lines) {
        const QVector<uint> points = line.toUcs4();
        const auto strong = std::find_if(points.cbegin(), points.cend(), [](uint u) {
            const QChar::Direction d = QChar::direction(u);
            return d == QChar::DirL || d == QChar::DirR || d == QChar::DirAL;
        });
        const bool fromRight = strong != points.cend() && QChar::direction(*strong) != QChar::DirL;
        laid << (fromRight ? QChar(0x200E) + line : line);
    }
    return laid.join(QLatin1Char('\n'));
}

// A message's text as its box shows it, and how it goes in the box: a box
// is widened, and cut short, until it stands within the screen.
class Fitting
{
public:
    Fitting(const QLabel &label, const QRect &room) : metrics(label.font()), room(room) {}

    // The width a message box wraps a long text at: half the screen, at
    // most 500 pixels (QMessageBox's soft limit).
    int usual() const { return qMin(room.width() / 2, 500); }
    // The widest box Qt makes on this screen, less the icon and the margins.
    int most() const { return (room.width() <= 1024 ? room.width() : qMin(room.width() - 480, 1000)) - 120; }
    // The height a label takes for a text: within half the screen, the box
    // with its buttons and frame stands within it.
    bool stands(const QString &text, int width) const { return tall(text, width) <= room.height() / 2; }

    // A run of characters no line may break (a name without spaces, with the
    // "'s" after it) wider than part of the narrowest label would run past
    // the box's edge, the words after it on that line cut off: it may break
    // between any two of its characters, at a zero-width space.
    QString breakable(const QString &text) const
    {
        const int widest = usual() / 2;
        QString shown;
        QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
        int start = 0;
        for (int end = lines.toNextBoundary(); end > 0; end = lines.toNextBoundary()) {
            const QString run = text.mid(start, end - start);
            start = end;
            if (metrics.horizontalAdvance(run) <= widest) {
                shown += run;
                continue;
            }
            QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, run);
            int from = 0;
            for (int to = characters.toNextBoundary(); to > 0; to = characters.toNextBoundary()) {
                if (from > 0)
                    shown += QChar(0x200B);
                shown += run.midRef(from, to - from);
                from = to;
            }
        }
        return shown;
    }

    // The beginning of `text` that stands at `width` with `tail` after it:
    // whole paragraphs where one fits, or whole lines when `lines`.
    QString beginning(const QString &text, int width, const QString &tail, bool lines = false) const
    {
        int low = 0, high = text.size();
        while (low < high) {
            const int middle = (low + high + 1) / 2;
            if (stands(text.left(middle) + tail, width))
                low = middle;
            else
                high = middle - 1;
        }
        const QString breaks = lines ? QStringLiteral("\n") : QStringLiteral("\n\n");
        const int paragraph = low > 0 ? text.lastIndexOf(breaks, low - 1) : -1;
        int end = paragraph > 0 ? paragraph : low;
        if (end > 0 && end < text.size() && text.at(end).isLowSurrogate())
            --end;
        return text.left(end) + tail;
    }

private:
    int tall(const QString &text, int width) const
    {
        return metrics.boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, text).height();
    }

    QFontMetrics metrics;
    QRect room;
};

// Fits `text` into the box's label. A long text wraps at a message box's
// usual width into a box taller than the screen, its OK button below it
// (the repairs of a project, each naming its path): its label is widened,
// up to the widest box the screen takes, until the text stands within half
// the screen's height. A text that stands in no box shows its beginning,
// and the whole in the box's details, a field that scrolls. A box with
// details of its own (a few of many names in its text, all of them in its
// details) is widened alike, and where its text still stands in no box,
// shows its first lines.
void fitText(QMessageBox &box, const QString &text)
{
    QLabel *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    const QScreen *screen = box.screen();
    if (!label || !screen)
        return;
    const Fitting fitting(*label, screen->availableGeometry());
    QString shown = fitting.breakable(text);
    int width = fitting.usual();
    if (!fitting.stands(shown, width)) {
        const int most = fitting.most();
        while (width < most && !fitting.stands(shown, width))
            width = qMin(most, width + 50);
        label->setMinimumWidth(width);
    }
    if (!fitting.stands(shown, width)) {
        const QChar more(0x2026);
        if (box.detailedText().isEmpty()) {
            shown = fitting.beginning(shown, width,
                                      QStringLiteral("\n\n%1 (the details give the whole message)").arg(more));
            box.setDetailedText(leftToRight(text));
        } else {
            shown = fitting.beginning(shown, width, QStringLiteral("\n%1 (the details give them all)").arg(more), true);
        }
    }
    shown = leftToRight(shown);
    if (shown != text)
        box.setText(shown);
}

} // namespace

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
        box->setDetailedText(leftToRight(details));
    fitText(*box, text);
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
