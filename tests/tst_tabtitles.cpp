// Every tab title shows whole under the desktop's theme and style: in the
// property panel of every element type and in both dialogs, the text
// rectangle that the style in use gives each tab is as wide as the title.
//
// CTest runs this on an X server of its own once per platform theme and
// style (tests/CMakeLists.txt); the environment names what must be in use
// (desktoptheme.h), so a theme that did not load fails here instead of
// passing on Qt's defaults.
// The compact tab style itself is checked over stand-ins for such themes
// and styles on whatever platform the test runs.
#include "testenv.h"
#include "editorfixture.h"
#include "palettecommands.h"
#include "scripteddialogs.h"
#include "desktoptheme.h"

#include "app/compacttabs.h"
#include "app/mainwindow.h"
#include "app/settingsdialog.h"
#include "export/savew.h"
#include "ui_mainwindow.h"

#include <QProxyStyle>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionTab>
#include <QTabBar>

namespace {

// The option a tab bar paints a tab with; QTabBar keeps the function that
// fills it protected.
struct TabOption : QTabBar
{
    using QTabBar::initStyleOption;
};
void (QTabBar::*const fillTabOption)(QStyleOptionTab *, int) const = &TabOption::initStyleOption;

// Checks the title of every shown tab under `root` against the room the
// style draws it in, and counts the tabs checked.
struct TabCheck
{
    QStringList cuts;
    int checked = 0;

    void check(QWidget *root, const QString &where)
    {
        QCoreApplication::processEvents();
        for (QTabBar *bar : root->findChildren<QTabBar *>()) {
            if (!bar->isVisible())
                continue;
            // Every tab in sight too, not behind the bar's scroll buttons.
            if (bar->sizeHint().width() > bar->width())
                cuts << QStringLiteral("%1: the tabs need %2 px, their bar has %3")
                            .arg(where)
                            .arg(bar->sizeHint().width())
                            .arg(bar->width());
            for (int i = 0; i < bar->count(); ++i) {
                // A tab without a title has nothing to cut.
                if (!bar->isTabVisible(i) || bar->tabText(i).isEmpty())
                    continue;
                QStyleOptionTab option;
                (bar->*fillTabOption)(&option, i);
                const QRect text = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar);
                const int need = bar->fontMetrics().size(Qt::TextShowMnemonic, bar->tabText(i)).width();
                ++checked;
                if (text.width() < need || text.left() < option.rect.left() || text.right() > option.rect.right())
                    cuts << QStringLiteral("%1: \"%2\" needs %3 px, the style gives it %4 of a %5 px tab")
                                .arg(where, bar->tabText(i))
                                .arg(need)
                                .arg(text.width())
                                .arg(option.rect.width());
            }
        }
    }

    // Each cut on a line of its own: a test message would be cut short.
    void verify()
    {
        for (const QString &cut : qAsConst(cuts))
            qInfo().noquote() << cut;
        QVERIFY2(cuts.isEmpty(), qPrintable(QString::number(cuts.size()) + " tab titles are cut"));
    }
};

// A style that places a tab's caption by margins of its own instead of by
// the room the tab bar asks for, as some desktop styles do.
class OwnMarginsStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override
    {
        if (element == SE_TabBarTabText)
            return option->rect.adjusted(10, 0, -10, 0);
        return QProxyStyle::subElementRect(element, option, widget);
    }
};

// A new copy of a style, as the rows of compactStyle() name it: a desktop
// theme's proxy around Fusion or Windows, or a style of its own margins.
QStyle *styleNamed(const QString &name)
{
    if (name == "Fusion" || name == "Windows")
        return QStyleFactory::create(name);
    if (name.startsWith("proxy "))
        return new QProxyStyle(styleNamed(name.mid(6)));
    return new OwnMarginsStyle(QStyleFactory::create("Fusion"));
}

} // namespace

class TstTabTitles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { seedSkinSize(); }

    // What the environment asks for is what draws.
    void themeInUse() { desktoptheme::verifyInUse(); }

    // Each element type lays the panel out its own way: one of each from the
    // palette and a group element, each selected in turn.
    void propertyPanels()
    {
        ScriptedDialogs dialogs;
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        TabCheck tabs;
        auto checkElement = [&](int element) {
            select(w, {element});
            QVERIFY(w.ui->groupBox->isEnabled());
            tabs.check(&w, w.properties.at(element).value("type"));
        };
        QList<int> firsts;
        for (const registry::Type type : paletteTypes()) {
            const int first = w.properties.size();
            QVERIFY2(pressPalette(w, type), paletteName(type));
            QVERIFY2(w.properties.size() > first, paletteName(type));
            firsts << first;
            checkElement(first);
        }
        select(w, {firsts.at(0), firsts.at(1)});
        w.on_actionGroupItems_triggered();
        QCOMPARE(w.properties.last().value("type"), QString("complex"));
        checkElement(w.properties.size() - 1);
        QVERIFY2(tabs.checked > 0, "no tab bar was shown");
        tabs.verify();
    }

    void settingsDialog()
    {
        MainWindow w;
        Settings d;
        d.setsettings(w.settings);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        TabCheck tabs;
        tabs.check(&d, "Settings");
        QVERIFY2(tabs.checked > 0, "no tab bar was shown");
        tabs.verify();
    }

    void compactStyle_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("byRoom"); // the style places captions by the room the bar asks for
        for (const char *style : {"Fusion", "Windows", "proxy Fusion", "proxy proxy Windows"})
            QTest::newRow(style) << style << true;
        QTest::newRow("own margins") << "own margins" << false;
    }

    // Over any style the tabs keep half the style's room beside each caption
    // where the style places captions by that room, and are never wider than
    // the style's own; their titles are whole in the style's text rectangle.
    void compactStyle()
    {
        QFETCH(QString, style);
        QFETCH(bool, byRoom);
        QWidget window;
        QStyle *compact = compacttabs::over(styleNamed(style));
        compact->setParent(&window);
        QStyle *plain = styleNamed(style);
        plain->setParent(&window);
        auto *bar = new QTabBar(&window);
        auto *wide = new QTabBar(&window);
        const QStringList titles = {"Click", "R. Clk", "Visibility", "On+Over"};
        for (const QString &title : titles) {
            bar->addTab(title);
            wide->addTab(title);
        }
        bar->setStyle(compact);
        wide->setStyle(plain);
        bar->resize(bar->sizeHint());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Half the room, give or take a pixel of rounding per tab.
        const int room = plain->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, wide);
        const int saved = byRoom ? titles.size() * (room / 2 - 1) : 0;
        QVERIFY2(bar->sizeHint().width() <= wide->sizeHint().width() - saved,
                 qPrintable(QStringLiteral("%1 px, the style's own %2").arg(bar->sizeHint().width())
                                                                        .arg(wide->sizeHint().width())));
        wide->hide();
        TabCheck tabs;
        tabs.check(&window, style);
        QCOMPARE(tabs.checked, titles.size());
        tabs.verify();
    }

    void exportDialog()
    {
        savew d;
        d.setvalues(0, "My Skin", "My First Skin with Lumaform", "Me", "", "");
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        TabCheck tabs;
        tabs.check(&d, "Export");
        tabs.verify();
    }
};

LUMAFORM_X_TEST_MAIN(TstTabTitles)

#include "tst_tabtitles.moc"
