#include "formfit.h"
#include "formscale.h"
#include "platform.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace {

// The desktop font the forms were drawn for: Sans Serif at 9 points, on
// screens of up to 100 dots per inch (12.5 pixels).
const char *const drawnFamily = "Sans Serif";
constexpr qreal drawnPointSize = 9;
constexpr qreal drawnDpi = 100;

qreal pointSizeOf(const QFont &font, qreal dpi)
{
    return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / dpi;
}

// `w`'s font as it was drawn: the drawn desktop font, in the proportion that
// `w`'s font has to the desktop's now, given in points that give the drawn
// size in pixels on `w`'s screen.
QFont drawnFont(const QWidget *w)
{
    const qreal dpi = w->logicalDpiY();
    const qreal desktop = pointSizeOf(QApplication::font(), dpi);
    QFont font = w->font();
    font.setFamily(drawnFamily);
    font.setPointSizeF(drawnPointSize * pointSizeOf(w->font(), dpi) / desktop * drawnDpi / dpi);
    return font;
}

// The texts a widget shows of its own, not those a user types.
QStringList textsOf(const QWidget *w)
{
    if (auto *label = qobject_cast<const QLabel *>(w))
        return {label->text()};
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return {button->text()};
    if (auto *box = qobject_cast<const QGroupBox *>(w))
        return {box->title()};
    if (auto *combo = qobject_cast<const QComboBox *>(w)) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
    if (auto *tabs = qobject_cast<const QTabWidget *>(w)) {
        QStringList titles;
        for (int i = 0; i < tabs->count(); ++i)
            titles << tabs->tabText(i);
        return titles;
    }
    if (auto *spin = qobject_cast<const QSpinBox *>(w))
        return {spin->prefix() + QString::number(spin->maximum()) + spin->suffix()};
    return {};
}

void measure(const QWidget *w, const QStringList &texts, QVector<formscale::TextWidth> &out)
{
    const QFontMetricsF now(w->font(), w);
    const QFontMetricsF drawn(drawnFont(w), w);
    for (const QString &text : texts)
        if (!text.isEmpty())
            out.append({now.horizontalAdvance(text), drawn.horizontalAdvance(text)});
}

// The form's own widgets, not the inner parts of Qt's (viewports, tab bars
// and their buttons, spin box editors).
bool isFormWidget(const QWidget *w)
{
    const QString name = w->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && !qobject_cast<QTabBar *>(w->parentWidget());
}

// Widgets whose rectangle the form gives, rather than a layout, a tab
// widget or a scroll area.
bool placedByHand(const QWidget *w)
{
    const QWidget *parent = w->parentWidget();
    if (!parent || parent->layout())
        return false;
    auto *area = qobject_cast<const QAbstractScrollArea *>(parent->parentWidget());
    return !(area && area->viewport() == parent);
}

// Where a tab widget of `size` shows its pages, with a tab bar `barHeight` high.
QRect pagesIn(const QTabWidget *tabs, const QSize &size, int barHeight)
{
    QStyleOptionTabWidgetFrame option;
    option.initFrom(tabs);
    option.rect = QRect(QPoint(0, 0), size);
    option.shape = tabs->tabBar()->shape();
    option.lineWidth = tabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tabs);
    option.tabBarSize = QSize(tabs->tabBar()->sizeHint().width(), barHeight);
    return tabs->style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, tabs);
}

// The room a tab widget's bar takes above its pages with a tab bar `barHeight` high.
int roomAbovePages(const QTabWidget *tabs, int barHeight)
{
    const QSize tall(qMax(tabs->width(), 1), 10000);
    return tall.height() - pagesIn(tabs, tall, barHeight).height();
}

// The tab widget that shows `page` as one of its pages, if any.
QTabWidget *tabsShowing(QWidget *page)
{
    QWidget *stack = page ? page->parentWidget() : nullptr;
    auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
    return tabs && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

// A box on a tab page shows whole: where the page is smaller than the
// rectangle the box was given, the page's edges end the box, and the rows
// below its visible part stay out of sight inside it rather than under the
// page's edge. The rectangle given is kept for a larger page later.
const char *const givenRect = "formfitGivenRect";
// Where a box that holds a tab widget ends. The tab bar is as high as the
// desktop's font makes it, not the drawn one scaled, so the pages start
// higher or lower than drawn; the box ends as far below the top of its pages
// as drawn, scaled, so that it shows the rows it was drawn to show and hides
// those below, where its edge cuts the pages. The rows drawn to end on the
// box's edge keep a pixel for their own rounding.
const char *const drawnRect = "formfitDrawnRect";
// As drawn, a tab widget's pages start 26 pixels below its top (its tab bar
// and the frame's top line) and its frame takes 2 more below them.
constexpr int drawnPagesTop = 26;
constexpr int drawnRoomAroundPages = 28;
// A tab widget's pages' top in its parent, now and as drawn (QPoint(now, drawn)).
const char *const pagesTop = "formfitPagesTop";
// And its bottom as drawn.
const char *const drawnBottom = "formfitDrawnBottom";

void endBelowPages(QWidget *box, qreal k)
{
    const QVariant drawn = box->property(drawnRect);
    if (!drawn.isValid())
        return;
    for (QTabWidget *tabs : box->findChildren<QTabWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        const QVariant top = tabs->property(pagesTop);
        if (!top.isValid() || tabs->isHidden())
            continue;
        // A box that holds its tab widget whole keeps its scaled rectangle.
        const QPoint at = top.toPoint();
        if (tabs->property(drawnBottom).toInt() <= drawn.toRect().height())
            continue;
        box->resize(box->width(), at.x() + formscale::length(drawn.toRect().height() - at.y(), k) + 1);
        return;
    }
}

void keepOnPage(QWidget *w, const QSize &page)
{
    QVariant given = w->property(givenRect);
    if (!given.isValid()) {
        given = w->geometry();
        w->setProperty(givenRect, given);
    }
    w->setGeometry(given.toRect() & QRect(QPoint(0, 0), page));
}

QSize pageSize(const QTabWidget *tabs)
{
    return pagesIn(tabs, tabs->size(), tabs->tabBar()->sizeHint().height()).size();
}

QSize scaledLimit(const QSize &limit, qreal k)
{
    auto one = [k](int v) { return v == 0 || v == QWIDGETSIZE_MAX ? v : formscale::length(v, k); };
    return QSize(one(limit.width()), one(limit.height()));
}

// The frame the window manager puts around a window in its normal state, as
// it said before the window was shown (a QSize: the width and height it adds).
const char *const normalFrame = "formfitNormalFrame";

// A title bar and a thin border: the frame a window is taken to get where
// the window manager does not say.
QMargins guessedFrame(const QWidget &window)
{
    const int border = window.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return QMargins(border, title + border, border, border);
}

// The height a window's frame adds to it in its normal state. A maximised
// window's frame may be lower (no borders): the window must still fit the
// screen once restored.
int frameHeight(const QWidget &window)
{
    const int known = window.frameGeometry().height() - window.height();
    const QSize normal = window.property(normalFrame).toSize();
    if (window.isVisible() && known > 0)
        return qMax(known, normal.height());
    if (normal.isValid())
        return normal.height();
    const QMargins guess = guessedFrame(window);
    return guess.top() + guess.bottom();
}

// Moves the boxes of a panel whenever its width or its window changes; see
// wrapRows.
class RowWrap : public QObject
{
public:
    RowWrap(QWidget *panel, const QVector<QVector<QWidget *>> &boxes, int gap)
        : QObject(panel), panel(panel), boxes(boxes), gap(gap), bar(new QScrollBar(Qt::Horizontal, panel))
    {
        QRect all;
        for (const QVector<QWidget *> &box : boxes) {
            QRect r;
            for (QWidget *w : box) {
                r |= w->geometry();
                drawnAt.insert(w, w->pos());
            }
            drawn << r;
            all |= r;
            order << order.size();
        }
        // The room below the boxes as drawn, kept when they wrap.
        bottomMargin = qMax(0, panel->maximumHeight() - all.bottom() - 1);
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, &RowWrap::move);
        panel->installEventFilter(this);
        panel->window()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The window's frame is known once it is shown; the panel's width
        // changes with the window's.
        const bool window = watched == panel->window() && watched != panel
                            && (event->type() == QEvent::Show || event->type() == QEvent::Resize);
        if ((watched == panel && event->type() == QEvent::Resize) || window)
            arrange();
        return false;
    }

private:
    // The most the panel may take so that the window with its frame still
    // fits the screen's available height: the canvas keeps its least height
    // and the other parts theirs.
    int heightRoom() const
    {
        QWidget *window = panel->window();
        QScreen *screen = window->screen();
        if (window == panel || !screen)
            return QWIDGETSIZE_MAX;
        const int others = window->minimumSizeHint().height() - panel->minimumHeight();
        return screen->availableGeometry().height() - frameHeight(*window) - others;
    }

    void arrange()
    {
        const int width = panel->width();
        const int barHeight = bar->sizeHint().height();
        flow = formscale::flowWithin(drawn, order, width, bottomMargin, gap, heightRoom(), barHeight + gap);
        int height = flow.height;
        if (flow.width > width) {
            // The rows reach past the panel's right edge: they scroll
            // sideways under a scroll bar below them and, scrolled to the
            // end, keep the margin drawn on the left on the right too.
            const int left = drawn.first().left();
            bar->setGeometry(left, flow.height - bottomMargin + gap, width - 2 * left, barHeight);
            bar->setRange(0, flow.width + left - width);
            bar->setPageStep(width);
            bar->setSingleStep(qMax(1, width / 20));
            bar->show();
            height += barHeight + gap;
        } else {
            bar->hide();
            bar->setValue(0);
        }
        move();
        if (panel->minimumHeight() != height || panel->maximumHeight() != height)
            panel->setFixedHeight(height);
    }

    void move()
    {
        if (flow.at.size() != boxes.size())
            return;
        const QPoint scrolled(bar->isHidden() ? 0 : bar->value(), 0);
        for (int i = 0; i < boxes.size(); ++i) {
            const QPoint by = flow.at.at(i) - drawn.at(i).topLeft() - scrolled;
            for (QWidget *w : boxes.at(i))
                w->move(drawnAt.value(w) + by);
        }
    }

    QWidget *panel;
    QVector<QVector<QWidget *>> boxes;
    QVector<QRect> drawn;
    QVector<int> order;
    int bottomMargin = 0;
    int gap;
    QScrollBar *bar;
    formscale::Flow flow;
    QHash<QWidget *, QPoint> drawnAt;
};

} // namespace

namespace formfit {

QFont panelFont(const QFont &desktop)
{
    QFont font;
    if (desktop.pointSizeF() > 0)
        font.setPointSizeF(desktop.pointSizeF() * 8 / drawnPointSize);
    else
        font.setPixelSize(qRound(desktop.pixelSize() * 8 / drawnPointSize));
    return font;
}

qreal factor(const QWidget *root, const QStringList &captions)
{
    // The style's margins grow with the screen's dots per inch as the texts do.
    QVector<formscale::TextWidth> sizes = {{qreal(root->logicalDpiX()), drawnDpi}};
    measure(root, captions + textsOf(root), sizes);
    for (const QWidget *w : root->findChildren<QWidget *>())
        if (!w->isWindow())
            measure(w, textsOf(w), sizes);
    return formscale::factor(sizes);
}

void scale(QWidget *root, qreal k)
{
    if (k == 1)
        return;
    QList<QWidget *> all = root->findChildren<QWidget *>();
    all.prepend(root);
    for (QWidget *w : all) {
        if (w != root && (w->isWindow() || !isFormWidget(w)))
            continue;
        // The rectangle as drawn, before a new minimum size moves it. Raise
        // the maximum first: a minimum above it would not hold.
        const QRect drawn = w->geometry();
        w->setMaximumSize(scaledLimit(w->maximumSize(), k));
        w->setMinimumSize(scaledLimit(w->minimumSize(), k));
        if (w == root)
            w->resize(formscale::size(drawn.size(), k));
        else if (placedByHand(w))
            place(w, drawn, k);
    }
}

void place(QWidget *w, const QRect &drawn, qreal k)
{
    auto *tabs = qobject_cast<QTabWidget *>(w);
    if (!tabs || k == 1) {
        w->setGeometry(formscale::rect(drawn, k));
        w->setProperty(drawnRect, drawn);
        endBelowPages(w, k);
    } else {
        // The pages keep their drawn height, scaled; the tab bar and the
        // frame take what the style and the font give them now.
        const QTabBar *bar = tabs->tabBar();
        const int barNow = bar->sizeHint().height();
        w->setGeometry(formscale::tabbed(drawn, k, roomAbovePages(tabs, barNow), drawnRoomAroundPages));
        w->setProperty(pagesTop, QPoint(w->y() + pagesIn(tabs, w->size(), barNow).top(), drawn.y() + drawnPagesTop));
        w->setProperty(drawnBottom, drawn.y() + drawn.height());
        if (QWidget *parent = w->parentWidget(); parent && placedByHand(w))
            endBelowPages(parent, k);
    }
    if (tabs && placedByHand(tabs)) {
        const QSize page = pageSize(tabs);
        for (int i = 0; i < tabs->count(); ++i)
            for (QWidget *box : tabs->widget(i)->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
                if (!box->isWindow())
                    keepOnPage(box, page);
    } else if (QTabWidget *on = tabsShowing(w->parentWidget()); on && placedByHand(on)) {
        w->setProperty(givenRect, w->geometry());
        keepOnPage(w, pageSize(on));
    }
}

void wrapRows(QWidget *panel, const QVector<QVector<QWidget *>> &boxes, int gap)
{
    new RowWrap(panel, boxes, gap);
}

void showOnScreen(QWidget &window)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen) {
        window.show();
        return;
    }
    const QMargins frame = platform::windowFrame(window).value_or(guessedFrame(window));
    window.setProperty(normalFrame, QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
    const formscale::Placement place = formscale::place(window.size(), frame, screen->availableGeometry());
    if (!place.maximised) {
        window.show();
        return;
    }
    // The geometry the window returns to when restored: the whole frame on
    // the screen, the title bar with it.
    window.setMinimumWidth(qMin(window.minimumWidth(), place.rect.width()));
    window.setGeometry(place.rect);
    window.showMaximized();
}

} // namespace formfit
