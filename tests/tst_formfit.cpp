// Every caption, tab title and choice of the main window, the settings dialog
// and the export dialog shows whole at the default size, in the font a user
// gets: each text's width with the style's margins fits the room its widget
// has, no parent, sibling or child covers part of it, and an open combo box
// list paints every entry unelided.
#include "testenv.h"
#include "editorfixture.h"

#include "app/formfit.h"
#include "app/mainwindow.h"
#include "app/settingsdialog.h"
#include "export/savew.h"
#include "properties/panellayouts.h"
#include "ui_mainwindow.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPaintEngine>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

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
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawTextItem(const QPointF &, const QTextItem &item) override { texts << item.text().trimmed(); }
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
            if (!w->isVisible() || w->isWindow())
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

QToolButton *paletteButton(QToolBar *bar, const QString &tip)
{
    for (QAction *a : bar->actions())
        if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(a)))
            if (b->toolTip() == tip)
                return b;
    return nullptr;
}

// A main window as a user first sees it: its stored size, shown.
struct Shown
{
    MainWindow w;
    Shown()
    {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }
};

// The desktop font the test starts with, and the sizes a user may choose.
// A screen scaled by QT_FONT_DPI already makes 9 points a larger font, as a
// desktop set to 10 or 11 points by its scale does: there 9 points alone.
QFont desktopFont;
const bool scaledScreen = qEnvironmentVariableIsSet("QT_FONT_DPI");

QVector<int> sizes()
{
    return scaledScreen ? QVector<int>{9} : QVector<int>{9, 10, 11};
}

void sizesTable()
{
    QTest::addColumn<int>("points");
    for (int points : sizes())
        QTest::newRow(qPrintable(QString::number(points) + " pt")) << points;
}

// The desktop's font at `points`, as a desktop setting gives it to every
// window opened afterwards.
void useFont(int points)
{
    QFont font = desktopFont;
    font.setPointSize(points);
    QApplication::setFont(font);
}

} // namespace

class TstFormFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { seedSkinSize(); }
    void cleanup() { QApplication::setFont(desktopFont); }

    void mainWindowAtStart_data() { sizesTable(); }

    void mainWindowAtStart()
    {
        QFETCH(int, points);
        useFont(points);
        Shown s;
        QCOMPARE(s.w.size(), QSize(1366, 768));
        // The panels' text keeps its size beside the desktop's.
        QCOMPARE(s.w.ui->groupBox->font().pointSizeF(), points * 8.0 / 9);
        QCOMPARE(s.w.ui->groupBox_5->font().pointSizeF(), points * 8.0 / 9);
        Walk{&s.w, s.w.ui->groupBox, {}}.verify(&s.w);
        // The skin panel is whole beside the dock: every control of it and
        // of its boxes, the text box and its button included.
        for (QWidget *w : s.w.ui->groupBox_5->findChildren<QWidget *>()) {
            if (!w->isVisible() || !qobject_cast<QGroupBox *>(w->parentWidget()))
                continue;
            const QRegion whole(QRect(w->mapTo(&s.w, QPoint(0, 0)), w->size()));
            QVERIFY2(shownPart(w, w->rect(), &s.w) == whole, qPrintable(nameOf(w)));
        }
    }

    void windowOnScreen_data() { sizesTable(); }

    // On a screen smaller than its stored size the window opens maximised
    // within the available area (the offscreen screen is 800 x 600), its
    // tool bars and status bar on the screen.
    void windowOnScreen()
    {
        QFETCH(int, points);
        useFont(points);
        MainWindow w;
        formfit::showOnScreen(w);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.isMaximized());
        const QRect room = w.screen()->availableGeometry();
        QVERIFY2(room.contains(w.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                  .arg(w.frameGeometry().x())
                                                                  .arg(w.frameGeometry().y())
                                                                  .arg(w.frameGeometry().width())
                                                                  .arg(w.frameGeometry().height())));
        for (QWidget *bar : {static_cast<QWidget *>(w.ui->mainToolBar), static_cast<QWidget *>(w.ui->toolBar),
                             static_cast<QWidget *>(w.statusBar())})
            QVERIFY2(room.contains(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size())), qPrintable(nameOf(bar)));
    }

    void propertyPanel_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("points");
        const QList<QPair<const char *, const char *>> rows = {
            {"Add a new Action Button", "button"},       {"Add a Circular Action Button", "roundbutton"},
            {"Add a round Fader/Knob", "knob"},          {"Add a Linear Fader", "fader"},
            {"Add a Text", "text"},                      {"Add a Text-Group", "textgroup"},
            {"Add a Linear Visual", "meter"},            {"Add a Circular Visual", "roundmeter"},
            {"Add Circular Color Visual", "colorround"}, {"Add Rectangular Color Visual", "colorrect"},
            {"Add Equalizer", "eq"},                     {"Add Circular Equalizer", "eqround"},
            {"Add a Square shape", "square"},            {"Add a Circle shape", "circle"},
            {"Add Image", "image"},                      {"Add Track's Artwork", "cover"},
            {"Add Video Preview", "video"},              {"Add Jogwheel", "jog"},
            {"Add Song Position Wave", "songpos"},       {"Add Scratch Waveform", "scratch"},
            {"Add Browser", "browser"},                  {"Add a Deck DropZone", "dropzone"},
            {"Add Turnix Logo", "logo"},                 {"Add a new Action Button", "complex"},
        };
        for (int points : sizes())
            for (const auto &r : rows)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2 pt").arg(r.second).arg(points)))
                    << r.first << r.second << points;
    }

    // Each element type lays the panel out its own way: add one from the
    // palette, select it and walk the window, every tab in turn.
    void propertyPanel()
    {
        QFETCH(QString, tip);
        QFETCH(QString, type);
        QFETCH(int, points);
        useFont(points);
        Shown s;
        QToolButton *add = paletteButton(s.w.ui->mainToolBar, tip);
        QVERIFY2(add, qPrintable(tip));
        add->click();
        int element = 1;
        if (type == "complex") {
            add->click();
            select(s.w, {1, 3});
            s.w.on_actionGroupItems_triggered();
            element = s.w.properties.size() - 1;
        }
        QCOMPARE(s.w.properties.at(element).value("type"), type);
        select(s.w, {element});
        QVERIFY(s.w.ui->groupBox->isEnabled());
        QStringList placed;
        for (const panel::Place &p : panel::layout(type)->places)
            placed << p.widget;
        Walk{&s.w, s.w.ui->groupBox, placed}.verify(&s.w);
    }

    void settingsDialog_data() { sizesTable(); }

    void settingsDialog()
    {
        QFETCH(int, points);
        useFont(points);
        Shown s;
        Settings d;
        d.setsettings(s.w.settings);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        if (points == 9 && !scaledScreen)
            QCOMPARE(d.size(), QSize(440, 310));
        Walk{&d, nullptr, {}}.verify(&d);
    }

    void exportDialog_data() { sizesTable(); }

    void exportDialog()
    {
        QFETCH(int, points);
        useFont(points);
        savew d;
        d.setvalues(0, "My Skin", "My First Skin with Lumaform", "Me", "", "");
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        if (points == 9 && !scaledScreen)
            QCOMPARE(d.size(), QSize(399, 320));
        Walk{&d, nullptr, {}}.verify(&d);
    }
};

// A desktop set to 10 or 11 points gives the application its font at that
// size, which is what each size of the table does.
int main(int argc, char *argv[])
{
    testenv::isolate();
    QApplication app(argc, argv);
    app.setOrganizationName("TURNIX");
    app.setApplicationName("Lumaform");
    testenv::plainDesktopFont();
    desktopFont = QApplication::font();
    TstFormFit tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_formfit.moc"
