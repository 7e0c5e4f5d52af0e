// Every caption, tab title and choice of the main window, the settings dialog
// and the export dialog shows whole at the default size, in the font a user
// gets: each text's width with the style's margins fits the room its widget
// has, no parent, sibling or child covers part of it, and an open combo box
// list paints every entry unelided.
#include "testenv.h"
#include "editorfixture.h"
#include "elementpanels.h"
#include "formwalk.h"
#include "palettecommands.h"
#include "scripteddialogs.h"

#include "app/formfit.h"
#include "app/mainwindow.h"
#include "app/settingsdialog.h"
#include "elements/skinsize.h"
#include "export/savew.h"
#include "properties/panellayouts.h"
#include "ui_mainwindow.h"
#include "ui_settingsdialog.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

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
// On an X server the desktop's theme gives the font (0: as it gives it).
QFont desktopFont;
const bool scaledScreen = qEnvironmentVariableIsSet("QT_FONT_DPI");

QVector<int> sizes()
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        return {0};
    return scaledScreen ? QVector<int>{9} : QVector<int>{9, 10, 11};
}

void sizesTable()
{
    QTest::addColumn<int>("points");
    for (int points : sizes())
        QTest::newRow(points ? qPrintable(QString::number(points) + " pt") : "desktop font") << points;
}

// The desktop's font at `points`, as a desktop setting gives it to every
// window opened afterwards.
void useFont(int points)
{
    if (points == 0)
        return;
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
        // The skin panel beside the dock: every control of it and of its
        // boxes, the text box and its button included, whole once scrolled
        // to where the window is taller than the screen (800 x 600), as
        // drawn where there is room.
        Walk walk{&s.w, s.w.ui->groupBox, {}, s.w.ui->groupBox_5};
        checkScrolled(walk, s.w.ui->groupBox_5);
        walk.verify(&s.w);
        if (points == 9 && !scaledScreen)
            QCOMPARE(s.w.ui->groupBox_5->height(), 90);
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
        QTest::addColumn<registry::Type>("type");
        QTest::addColumn<int>("points");
        for (int points : sizes())
            for (const registry::Type type : elementpanels::types())
                QTest::newRow(qPrintable(QStringLiteral("%1 %2 pt").arg(QString(paletteName(type))).arg(points)))
                    << type << points;
    }

    // Each element type lays the panel out its own way: add one from the
    // palette, select it and walk the window, every tab in turn.
    void propertyPanel()
    {
        QFETCH(registry::Type, type);
        QFETCH(int, points);
        useFont(points);
        Shown s;
        QStringList placed;
        elementpanels::open(s.w, type, placed);
        if (QTest::currentTestFailed())
            return;
        Walk{&s.w, s.w.ui->groupBox, placed, s.w.ui->groupBox_5}.verify(&s.w);

        // The row box of each colour tab shows whole, its frame on every
        // side: the page ends it where the page is the smaller.
        QTabWidget *colours = s.w.ui->tabWidget;
        if (!colours->isVisible())
            return;
        for (int i = 0; i < colours->count(); ++i) {
            if (!colours->isTabEnabled(i))
                continue;
            colours->setCurrentIndex(i);
            QCoreApplication::processEvents();
            QWidget *page = colours->widget(i);
            for (QGroupBox *box : page->findChildren<QGroupBox *>(QString(), Qt::FindDirectChildrenOnly))
                if (box->isVisible())
                    QVERIFY2(page->rect().contains(box->geometry()),
                             qPrintable(QStringLiteral("%1 on \"%2\"").arg(nameOf(box), colours->tabText(i))));
        }
    }

    void numberFieldsShowWholeValues_data() { sizesTable(); }

    // The skin panel's W and H, an element's X, Y, Width and Height, a
    // shape's Radius and Border and the cue marker's Size and Line Width
    // show the largest value each takes whole: the widest skin, a place on
    // it, an element as wide, and a radius, border or marker as large.
    void numberFieldsShowWholeValues()
    {
        desktoptheme::verifyInUse();
        QFETCH(int, points);
        useFont(points);
        ScriptedDialogs dialogs;
        Shown s;
        const QString widest = QString::number(skinsize::largest);
        QWidget *panel = s.w.ui->groupBox_5;
        QScrollBar *bar = panel->findChild<QScrollBar *>(QString(), Qt::FindDirectChildrenOnly);
        // Each field with an element whose panel shows it.
        const struct
        {
            registry::Type type;
            QVector<QLineEdit *> fields;
        } shown[] = {{registry::Type::Knob,
                      {s.w.ui->skinwidth_edit, s.w.ui->skinheight_edit, s.w.ui->item_xpos, s.w.ui->item_ypos,
                       s.w.ui->item_width, s.w.ui->item_height}},
                     {registry::Type::Square, {s.w.ui->item_border_radius, s.w.ui->item_border_width}},
                     {registry::Type::Songpos, {s.w.ui->cuemarker_size, s.w.ui->cuemarker_line}}};
        QStringList cuts;
        for (const auto &with : shown) {
            const int element = s.w.properties.size();
            QVERIFY(pressPalette(s.w, with.type));
            select(s.w, {element});
            for (QLineEdit *field : with.fields) {
                QVERIFY2(field->isVisible(), qPrintable(nameOf(field)));
                // A panel that scrolls sideways shows the field once scrolled to it.
                if (panel->isAncestorOf(field) && bar && bar->isVisible()) {
                    bar->setValue(bar->value() + field->mapTo(panel, field->rect().center()).x()
                                  - panel->width() / 2);
                    QCoreApplication::processEvents();
                }
                const QString cut = numberCut(field, widest, &s.w);
                if (!cut.isEmpty())
                    cuts << cut;
            }
        }
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join("; ")));
    }

    void widestSidePaintsWhole_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("skin width") << "skinwidth_edit";
        QTest::newRow("element width") << "item_width";
        QTest::newRow("element height") << "item_height";
    }

    // The widest side, of the skin or of an element, typed after a longer
    // text, as a user mends a typing slip: the field, left, paints it whole
    // on its line, and the skin or the element takes it.
    void widestSidePaintsWhole()
    {
        QFETCH(QString, field);
        ScriptedDialogs dialogs;
        Shown s;
        const bool element = field.startsWith("item_");
        const int button = s.w.properties.size();
        if (element) {
            QVERIFY(pressPalette(s.w, registry::Type::Button));
            select(s.w, {button});
        }
        QLineEdit *edit = s.w.findChild<QLineEdit *>(field);
        QVERIFY(edit && edit->isEnabled());
        QApplication::setActiveWindow(&s.w);
        edit->setFocus();
        QVERIFY(edit->hasFocus());
        const QString widest = QString::number(skinsize::largest);
        typeKeys(edit, widest + "0");
        edit->repaint(); // as the user sees it, scrolled to its end
        QTest::keyClick(edit, Qt::Key_Backspace);
        edit->repaint();
        QTest::keyClick(edit, Qt::Key_Return);
        if (element) {
            const QRectF taken = s.w.items.at(button)->rect;
            QCOMPARE(field == "item_width" ? taken.width() : taken.height(), qreal(skinsize::largest));
        } else
            QCOMPARE(s.w.backwidth, skinsize::largest);
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(!edit->hasFocus());
        PaintedTexts painted(edit);
        edit->render(&painted);
        QCOMPARE(painted.texts(), QStringList{widest});
        const QRect line = textLine(edit);
        const QPair<qreal, qreal> span = painted.spans().first();
        QVERIFY2(span.first >= line.left() && span.second <= line.right() + 1,
                 qPrintable(QStringLiteral("painted from %1 to %2 on a line from %3 to %4")
                                .arg(span.first)
                                .arg(span.second)
                                .arg(line.left())
                                .arg(line.right() + 1)));
    }

    void settingsSidesShowWholeValues_data() { sizesTable(); }

    // The settings dialog's Width and Height show the widest skin whole, as
    // opened with it and as typed, painted whole once left.
    void settingsSidesShowWholeValues()
    {
        desktoptheme::verifyInUse();
        QFETCH(int, points);
        useFont(points);
        Shown s;
        const QString widest = QString::number(skinsize::largest);
        QMap<QString, QString> values = s.w.settings;
        values.insert("skinwidth", widest);
        values.insert("skinheight", widest);
        Settings d;
        d.setsettings(values);
        d.ui->tabWidget->setCurrentWidget(d.ui->tab_skin);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QApplication::setActiveWindow(&d);
        QStringList cuts;
        for (QLineEdit *field : {d.ui->skinwidth, d.ui->skinheight}) {
            QCOMPARE(field->text(), widest);
            const QString cut = numberCut(field, widest, &d);
            if (!cut.isEmpty())
                cuts << cut;
            // Typed after a longer text, as a typing slip is mended, and left.
            field->setFocus();
            QVERIFY(field->hasFocus());
            typeKeys(field, widest + "0");
            field->repaint();
            QTest::keyClick(field, Qt::Key_Backspace);
            field->repaint();
            QTest::keyClick(field, Qt::Key_Tab);
            QVERIFY(!field->hasFocus());
            PaintedTexts painted(field);
            field->render(&painted);
            if (painted.texts() != QStringList{widest})
                cuts << nameOf(field) + " paints " + painted.texts().join(", ");
        }
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join("; ")));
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
    desktoptheme::writeQt5ctSettings();
    QApplication app(argc, argv);
    app.setOrganizationName("TURNIX");
    app.setApplicationName("Lumaform");
    testenv::plainDesktopFont();
    desktopFont = QApplication::font();
    TstFormFit tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_formfit.moc"
