#pragma once
// Walks a window and checks every caption, tab title and choice against the
// room its widget gives it: each text's width with the style's margins fits
// its widget, no parent, sibling or child covers part of it, and an open
// combo box list paints every entry unelided.
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

namespace {

// The room a text needs inside its widget, and where the widget draws it.
// A control with a face of its own (button, combo box, spin box) must show
// whole, not only its text.
struct Need
{
    QSize size;
    Qt::Alignment align;
    QString text;
    bool face = false;
};

QString nameOf(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
}

// A caption and its icon side by side, as buttons and combo boxes lay them out.
QSize captionSize(const QFontMetrics &fm, const QString &text, const QIcon &icon, const QSize &iconSize)
{
    QSize size(fm.horizontalAdvance(text), fm.height());
    if (!icon.isNull())
        size = QSize(size.width() + iconSize.width() + 4, qMax(size.height(), iconSize.height()));
    return size;
}

QSize pushButtonNeed(const QPushButton *b)
{
    // The style's own margins; the option carries no text so that a style's
    // preferred minimum width for captioned buttons does not count as need.
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    if (b->autoDefault())
        opt.features |= QStyleOptionButton::AutoDefaultButton;
    if (b->isDefault())
        opt.features |= QStyleOptionButton::DefaultButton;
    const QFontMetrics fm = b->fontMetrics();
    const QSize contents = captionSize(fm, b->text(), b->icon(), b->iconSize());
    const int frame = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, b);
    return QSize(b->style()->sizeFromContents(QStyle::CT_PushButton, &opt, contents, b).width(),
                 fm.height() + 2 * frame);
}

QSize comboEntryNeed(const QComboBox *c, int index)
{
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.frame = c->hasFrame();
    opt.iconSize = c->iconSize();
    opt.currentText = c->itemText(index);
    opt.currentIcon = c->itemIcon(index);
    const QFontMetrics fm = c->fontMetrics();
    const QSize contents = captionSize(fm, c->itemText(index), c->itemIcon(index), c->iconSize());
    const int frame = c->style()->pixelMetric(QStyle::PM_ComboBoxFrameWidth, &opt, c);
    return QSize(c->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, contents, c).width(),
                 fm.height() + 2 * frame);
}

// What each text-bearing widget needs; empty for widgets without a caption
// of their own (icons, swatches, separators, containers). Line edits and
// the skin panel's text box show the user's own text, which they scroll by
// design.
QVector<Need> needsOf(QWidget *w)
{
    const QFontMetrics fm = w->fontMetrics();
    if (auto *label = qobject_cast<QLabel *>(w)) {
        if (label->text().isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull())
            return {};
        const QSize size = label->wordWrap()
                               ? QSize(label->width(), label->heightForWidth(label->width()))
                               : label->sizeHint();
        return {{size, label->alignment(), label->text()}};
    }
    if (auto *button = qobject_cast<QPushButton *>(w)) {
        if (button->text().isEmpty())
            return {};
        return {{pushButtonNeed(button), Qt::AlignCenter, button->text(), true}};
    }
    if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
        const auto *button = static_cast<QAbstractButton *>(w);
        // The height is the line's: the style's hint adds room for a focus frame.
        return {{QSize(button->sizeHint().width(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter, button->text()}};
    }
    if (auto *box = qobject_cast<QGroupBox *>(w)) {
        if (box->title().isEmpty())
            return {};
        return {{QSize(box->minimumSizeHint().width(), fm.height()), Qt::AlignTop | box->alignment(),
                 box->title()}};
    }
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        QVector<Need> out;
        for (int i = 0; i < combo->count(); ++i)
            out.append({comboEntryNeed(combo, i), Qt::AlignLeft | Qt::AlignVCenter, combo->itemText(i), true});
        return out;
    }
    if (auto *spin = qobject_cast<QSpinBox *>(w)) {
        const int frame = spin->style()->pixelMetric(QStyle::PM_SpinBoxFrameWidth, nullptr, spin);
        return {{QSize(spin->sizeHint().width(), fm.height() + 2 * frame), Qt::AlignLeft | Qt::AlignVCenter,
                 QString::number(spin->maximum()), true}};
    }
    return {};
}

// Widgets that paint over what lies below them inside the same parent.
bool covers(const QWidget *w)
{
    if (w->autoFillBackground())
        return true;
    if (auto *label = qobject_cast<const QLabel *>(w))
        return !label->text().isEmpty();
    for (const char *cls : {"QAbstractButton", "QLineEdit", "QComboBox", "QAbstractSpinBox", "QAbstractScrollArea",
                            "QTabWidget"})
        if (w->inherits(cls))
            return true;
    return false;
}

// The texts a widget paints, as drawn: an entry elided by its view reads
// "Gr… 1" here, whatever the style measured beforehand.
class PaintedTexts : public QPaintDevice
{
public:
    explicit PaintedTexts(const QWidget *like) : like(like) {}
    QStringList texts() const { return engine.texts; }
    // Where each text was painted, from its left end to its right.
    QVector<QPair<qreal, qreal>> spans() const { return engine.spans; }
    QPaintEngine *paintEngine() const override { return &engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return like->logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return like->logicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        default: // width, height and their millimetres
            return 10000;
        }
    }

private:
    struct Engine : QPaintEngine
    {
        QStringList texts;
        QVector<QPair<qreal, qreal>> spans;
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        // QPaintEngine's own two polygon calls call each other.
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF &at, const QTextItem &item) override
        {
            texts << item.text().trimmed();
            const qreal x = painter()->transform().map(at).x();
            spans.append({x, x + item.width()});
        }
        Type type() const override { return User; }
    };
    const QWidget *like;
    mutable Engine engine;
};

// The part of `r` (in `w`'s coordinates) that shows inside `root`: clipped by
// every ancestor and less every sibling stacked above. Inside a scroll
// area's viewport only the sides clip: the contents scroll up and down.
QRegion shownPart(const QWidget *w, const QRect &r, const QWidget *root)
{
    QRegion shown(QRect(w->mapTo(root, r.topLeft()), r.size()));
    bool scrolls = false;
    for (const QWidget *level = w; level != root && level->parentWidget(); level = level->parentWidget()) {
        const QWidget *parent = level->parentWidget();
        QRect room(parent->mapTo(root, QPoint(0, 0)), parent->size());
        if (auto *area = qobject_cast<const QAbstractScrollArea *>(parent->parentWidget()))
            scrolls = scrolls || area->viewport() == parent;
        if (scrolls)
            room.setTop(-100000), room.setBottom(100000);
        shown &= room;
        bool above = false;
        for (QObject *o : parent->children()) {
            if (o == level) {
                above = true;
                continue;
            }
            auto *sibling = qobject_cast<QWidget *>(o);
            if (!above || !sibling || sibling->isWindow() || !sibling->isVisible() || !covers(sibling))
                continue;
            shown -= QRect(parent->mapTo(root, sibling->pos()), sibling->size());
        }
        if (level == parent->window())
            break;
    }
    return shown;
}

struct Walk
{
    QWidget *root = nullptr;
    // Inside this widget whole rows may lie out of sight by design: the
    // property panel hides the rows a type does not use below the visible
    // part of a box. Elsewhere a widget out of sight is a fault too, and so
    // is one that the type places itself.
    QWidget *hidingAllowed = nullptr;
    QStringList placed;
    // Checked on its own, not by all(): a panel that scrolls sideways shows
    // each of its boxes whole only once scrolled to it.
    QWidget *apart = nullptr;
    QStringList cuts;

    void check(QWidget *w)
    {
        for (const Need &need : needsOf(w)) {
            const QString what = nameOf(w) + " \"" + need.text + "\"";
            if (need.size.width() > w->width() || need.size.height() > w->height()) {
                cuts << QStringLiteral("%1 needs %2x%3, has %4x%5")
                            .arg(what)
                            .arg(need.size.width())
                            .arg(need.size.height())
                            .arg(w->width())
                            .arg(w->height());
                continue;
            }
            const QRect part = need.face ? w->rect()
                                         : QStyle::alignedRect(w->layoutDirection(), need.align, need.size, w->rect());
            QRegion shown = shownPart(w, part, root);
            // A box's own controls may stand over its title.
            if (qobject_cast<QGroupBox *>(w))
                for (QWidget *child : w->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
                    if (child->isVisible() && !child->isWindow() && covers(child))
                        shown -= QRect(child->mapTo(root, QPoint(0, 0)), child->size());
            if (shown.isEmpty()) {
                if (hidingAllowed && hidingAllowed->isAncestorOf(w) && !placed.contains(w->objectName()))
                    continue;
                cuts << what + " is out of sight";
            } else if (shown != QRegion(QRect(w->mapTo(root, part.topLeft()), part.size()))) {
                cuts << what + " is partly covered or clipped";
            }
        }
    }

    // The tab bar shows every caption without scroll buttons.
    void checkTabs(QTabWidget *tabs)
    {
        QTabBar *bar = tabs->tabBar();
        QStringList titles;
        for (int i = 0; i < tabs->count(); ++i)
            titles << tabs->tabText(i);
        if (bar->sizeHint().width() > bar->width())
            cuts << QStringLiteral("%1 tabs \"%2\" need %3, have %4")
                        .arg(nameOf(tabs), titles.join("|"))
                        .arg(bar->sizeHint().width())
                        .arg(bar->width());
    }

    // The open list of a combo box paints every entry whole.
    void checkList(QComboBox *combo)
    {
        combo->showPopup();
        QCoreApplication::processEvents();
        QWidget *list = combo->view()->window();
        PaintedTexts painted(list);
        list->render(&painted);
        combo->hidePopup();
        for (int i = 0; i < combo->count(); ++i)
            if (!painted.texts().contains(combo->itemText(i).trimmed()))
                cuts << QStringLiteral("%1 list \"%2\" is cut").arg(nameOf(combo), combo->itemText(i));
    }

    // Header captions and the rows' texts fit their columns.
    void checkTree(QTreeView *tree)
    {
        QHeaderView *header = tree->header();
        auto *view = static_cast<QAbstractItemView *>(tree);
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c))
                continue;
            const int needed = qMax(header->sectionSizeHint(c), view->sizeHintForColumn(c));
            if (needed > header->sectionSize(c))
                cuts << QStringLiteral("%1 column %2 needs %3, has %4")
                            .arg(nameOf(tree))
                            .arg(c)
                            .arg(needed)
                            .arg(header->sectionSize(c));
        }
    }

    // Every visible widget under `from`, and each page of a tab widget in turn.
    void all(QWidget *from)
    {
        QCoreApplication::processEvents();
        for (QWidget *w : from->findChildren<QWidget *>()) {
            if (!w->isVisible() || w->isWindow() || (apart && (w == apart || apart->isAncestorOf(w))))
                continue;
            check(w);
            if (auto *tree = qobject_cast<QTreeView *>(w))
                checkTree(tree);
            if (auto *combo = qobject_cast<QComboBox *>(w))
                checkList(combo);
        }
        for (QTabWidget *tabs : from->findChildren<QTabWidget *>()) {
            if (!tabs->isVisible())
                continue;
            checkTabs(tabs);
            const int open = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (i == open || !tabs->isTabEnabled(i))
                    continue;
                tabs->setCurrentIndex(i);
                QCoreApplication::processEvents();
                for (QWidget *w : tabs->widget(i)->findChildren<QWidget *>())
                    if (w->isVisible() && !w->isWindow())
                        check(w);
            }
            tabs->setCurrentIndex(open);
        }
    }

    // Each cut on a line of its own: a test message would be cut short.
    void verify(QWidget *from)
    {
        all(from);
        for (const QString &cut : qAsConst(cuts))
            qInfo().noquote() << cut;
        QVERIFY2(cuts.isEmpty(), qPrintable(QString::number(cuts.size()) + " texts are cut"));
    }
};

// The option a line edit paints its frame with; QLineEdit keeps the function
// that fills it protected.
struct LineEditOption : QLineEdit
{
    using QLineEdit::initStyleOption;
};
void (QLineEdit::*const fillLineEditOption)(QStyleOptionFrame *) const = &LineEditOption::initStyleOption;

// The line a line edit draws its text on: the style's contents rectangle
// less the text margins and the edit's own two pixels a side.
inline QRect textLine(QLineEdit *field)
{
    constexpr int editMargin = 2; // QLineEdit's own, beside the style's
    QStyleOptionFrame option;
    (field->*fillLineEditOption)(&option);
    const QMargins margins = field->textMargins();
    const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    return contents.adjusted(margins.left() + editMargin, margins.top(), -margins.right() - editMargin,
                             -margins.bottom());
}

// What cuts `text` in `field`, empty when nothing does: the text shows whole,
// unscrolled, where the field's line holds its width and the cursor's pixel
// after it, and no parent, sibling or child of `root` covers or clips that
// line.
inline QString numberCut(QLineEdit *field, const QString &text, const QWidget *root)
{
    const QRect line = textLine(field);
    const int need = qRound(QFontMetricsF(field->font()).horizontalAdvance(text)) + 1;
    const QString what = nameOf(field) + " \"" + text + "\"";
    if (need > line.width())
        return QStringLiteral("%1 needs %2 px, its line has %3 of a %4 px field")
            .arg(what)
            .arg(need)
            .arg(line.width())
            .arg(field->width());
    if (shownPart(field, line, root) != QRegion(QRect(field->mapTo(root, line.topLeft()), line.size())))
        return what + " is partly covered or clipped";
    return QString();
}

// Checks every control of a panel whose boxes scroll sideways under a scroll
// bar of its own, each once scrolled to: whole inside the panel's frame,
// clear of the scroll bar, its caption whole.
inline void checkScrolled(Walk &walk, QWidget *panel)
{
    QScrollBar *bar = panel->findChild<QScrollBar *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(bar);
    const QRect inside = panel->rect().adjusted(1, 1, -1, -1);
    for (QWidget *box : panel->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (box == bar || !box->isVisible())
            continue;
        QList<QWidget *> controls = box->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        if (!qobject_cast<QGroupBox *>(box))
            controls = {box};
        for (QWidget *control : qAsConst(controls)) {
            if (!control->isVisible())
                continue;
            QRect at(control->mapTo(panel, QPoint(0, 0)), control->size());
            if (bar->isVisible()) {
                bar->setValue(bar->value() + at.center().x() - panel->width() / 2);
                QCoreApplication::processEvents();
                at = QRect(control->mapTo(panel, QPoint(0, 0)), control->size());
                if (at.intersects(bar->geometry()))
                    walk.cuts << nameOf(control) + " lies under the scroll bar";
            }
            if (!inside.contains(at))
                walk.cuts << QStringLiteral("%1 at %2,%3 %4x%5 is not whole in the panel")
                                 .arg(nameOf(control)).arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height());
            walk.check(control);
        }
    }
}

} // namespace
