// The main window fits the screen as a user starts it: under a window
// manager, with the desktop's theme, font or scale, on a small screen. The
// whole window, its frame included, stands on the screen with its status bar
// and the canvas' scroll bars, and it can be made no taller than the screen
// allows; every caption shows whole, those of the skin panel once it is
// scrolled to them. So does every element type's property panel.
//
// CTest runs this on an X server of its own, with a window manager, once per
// set-up (tests/CMakeLists.txt); the environment names the theme that must
// be in use (desktoptheme.h).
#include "testenv.h"
#include "desktoptheme.h"
#include "editorfixture.h"
#include "elementpanels.h"
#include "formwalk.h"
#include "windowmanager.h"

#include "app/formfit.h"
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include <QScreen>
#include <QStatusBar>

namespace {

using windowmanager::onScreen;
using windowmanager::text;

// The middle of the title bar of a window framed as `f`.
QPoint titleBar(const windowmanager::Frame &f)
{
    return QPoint(f.rect().center().x(), f.rect().top() + f.extents.top() / 2);
}

// Whether a window manager runs on the X server (LUMAFORM_WINDOW_MANAGER,
// see on_x_server.sh).
bool managed()
{
    return !qEnvironmentVariableIsEmpty("LUMAFORM_WINDOW_MANAGER");
}

} // namespace

class TstScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        seedSkinSize();
        desktoptheme::verifyInUse();
        if (!managed())
            return;
        // The window manager is up once it frames a window.
        QWidget probe;
        probe.resize(200, 100);
        probe.show();
        QRect frame;
        QString why;
        QVERIFY2(windowmanager::waitFramed(probe, &frame, &why), qPrintable(why));
    }

    void windowOnScreen()
    {
        MainWindow w;
        formfit::showOnScreen(w);
        QVERIFY(QTest::qWaitForWindowExposed(&w, windowmanager::patience));
        QRect framed;
        QString why;
        QVERIFY2(windowmanager::waitFramed(w, &framed, &why), qPrintable(why));
        const QRect room = w.screen()->availableGeometry();
        QVERIFY2(room.contains(framed), qPrintable(text(framed) + " on " + text(room)));
        // Nothing holds the window taller than the screen.
        const int frame = framed.height() - w.height();
        const int least = qMax(w.minimumHeight(), w.minimumSizeHint().height());
        QVERIFY2(least + frame <= room.height(), qPrintable(QString::number(least + frame)));
        // The status bar and the canvas' scroll bars in sight.
        QCoreApplication::processEvents();
        QVERIFY(w.statusBar()->isVisible());
        for (QWidget *part : {static_cast<QWidget *>(w.statusBar()), static_cast<QWidget *>(w.ui->graphicsView),
                              static_cast<QWidget *>(w.ui->graphicsView->horizontalScrollBar())}) {
            QVERIFY2(part->isVisible(), qPrintable(nameOf(part)));
            QVERIFY2(room.contains(onScreen(part)), qPrintable(nameOf(part) + " at " + text(onScreen(part))));
        }
        QVERIFY(w.ui->graphicsView->height() >= w.ui->graphicsView->minimumHeight());

        // Every caption whole; the skin panel's each once scrolled to.
        Walk walk{&w, nullptr, {}, w.ui->groupBox_5};
        checkScrolled(walk, w.ui->groupBox_5);
        walk.verify(&w);
    }

    void restoredOnScreen_data()
    {
        QTest::addColumn<bool>("byTitleBar");
        QTest::newRow("title bar double-clicked") << true;
        QTest::newRow("asked by a pager") << false;
    }

    // Restored from maximised, the whole frame stands within the work area,
    // title bar and bottom edge included, and the title bar takes the
    // pointer: a drag by it moves the window. The window manager restores
    // the window where it stood before it was maximised, on the user's
    // double click on the title bar (the action of the title bar's button)
    // or when a pager asks it to.
    void restoredOnScreen()
    {
        QFETCH(bool, byTitleBar);
        MainWindow w;
        formfit::showOnScreen(w);
        QVERIFY(QTest::qWaitForWindowExposed(&w, windowmanager::patience));
        windowmanager::Connection x;
        QVERIFY(x.ok());
        const auto id = xcb_window_t(w.winId());
        // Taller than these screens at its own size, the window opens maximised.
        QTRY_VERIFY_WITH_TIMEOUT(x.maximised(id), windowmanager::patience);
        QRect framed;
        QString why;
        QVERIFY2(windowmanager::waitFramed(w, &framed, &why), qPrintable(why));
        const QRect area = x.workArea();
        const windowmanager::Frame maximised = x.frame(id);
        QVERIFY2(area.contains(maximised.rect()), qPrintable(maximised.describe() + " on " + text(area)));

        if (byTitleBar)
            QVERIFY2(windowmanager::doubleClick(titleBar(maximised)), "xdotool is missing or failed");
        else
            x.setMaximised(id, false);
        QTRY_VERIFY_WITH_TIMEOUT(!x.maximised(id), windowmanager::patience);
        QTRY_VERIFY_WITH_TIMEOUT(!w.isMaximized(), windowmanager::patience);
        QVERIFY2(windowmanager::waitFramed(w, &framed, &why), qPrintable(why));
        const windowmanager::Frame restored = x.frame(id);
        QVERIFY2(area.contains(restored.rect()), qPrintable(restored.describe() + " on " + text(area)));
        const QRect room = w.screen()->availableGeometry();
        QVERIFY2(room.contains(framed), qPrintable(text(framed) + " on " + text(room)));

        const QPoint by(-120, 90);
        QVERIFY2(windowmanager::drag(titleBar(restored), titleBar(restored) + by), "xdotool is missing or failed");
        QTRY_VERIFY2_WITH_TIMEOUT(x.frame(id).client.topLeft() == restored.client.topLeft() + by,
                                  qPrintable("dragged by 120 left, 90 down from " + restored.describe() + " to "
                                             + x.frame(id).describe()),
                                  windowmanager::patience);
    }

    // Where no window manager runs, nothing frames the window and nothing
    // maximises it: it fills the available area as it is, from its top left
    // corner. (Run on an X server of its own, this test alone.)
    void unmanagedFillsScreen()
    {
        if (managed())
            QSKIP("a window manager runs");
        MainWindow w;
        formfit::showOnScreen(w);
        QVERIFY(QTest::qWaitForWindowExposed(&w, windowmanager::patience));
        QTRY_COMPARE(w.geometry(), w.screen()->availableGeometry());
    }

    void propertyPanel_data()
    {
        QTest::addColumn<registry::Type>("type");
        for (const registry::Type type : elementpanels::types())
            QTest::newRow(paletteName(type)) << type;
    }

    // Each element type's panel, laid out its own way, in the window as it
    // stands on the screen: every caption whole, every tab in turn.
    void propertyPanel()
    {
        QFETCH(registry::Type, type);
        MainWindow w;
        formfit::showOnScreen(w);
        QVERIFY(QTest::qWaitForWindowExposed(&w, windowmanager::patience));
        QRect framed;
        QString why;
        QVERIFY2(windowmanager::waitFramed(w, &framed, &why), qPrintable(why));
        QStringList placed;
        elementpanels::open(w, type, placed);
        if (QTest::currentTestFailed())
            return;
        Walk{&w, w.ui->groupBox, placed, w.ui->groupBox_5}.verify(&w);
    }
};

LUMAFORM_X_TEST_MAIN(TstScreenFit)

#include "tst_screenfit.moc"
