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

#include "app/formfit.h"
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include <QScreen>
#include <QStatusBar>

namespace {

QString text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QRect onScreen(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// Whether the window manager has framed `w` (a title bar at least).
bool framed(const QWidget &w)
{
    return w.frameGeometry().height() > w.height();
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
        // The window manager is up once it frames a window.
        QWidget probe;
        probe.resize(200, 100);
        probe.show();
        QTRY_VERIFY2_WITH_TIMEOUT(framed(probe), "no window manager framed a window", 15000);
    }

    void windowOnScreen()
    {
        MainWindow w;
        formfit::showOnScreen(w);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY_WITH_TIMEOUT(framed(w), 10000);
        const QRect room = w.screen()->availableGeometry();
        QTRY_VERIFY2_WITH_TIMEOUT(room.contains(w.frameGeometry()),
                                  qPrintable(text(w.frameGeometry()) + " on " + text(room)), 10000);
        // Nothing holds the window taller than the screen.
        const int frame = w.frameGeometry().height() - w.height();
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

    void propertyPanel_data()
    {
        QTest::addColumn<registry::Type>("type");
        for (const registry::Type type : elementpanels::types())
            QTest::newRow(qPrintable(elementpanels::name(type))) << type;
    }

    // Each element type's panel, laid out its own way, in the window as it
    // stands on the screen: every caption whole, every tab in turn.
    void propertyPanel()
    {
        QFETCH(registry::Type, type);
        MainWindow w;
        formfit::showOnScreen(w);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY_WITH_TIMEOUT(framed(w), 10000);
        QStringList placed;
        elementpanels::open(w, type, placed);
        if (QTest::currentTestFailed())
            return;
        Walk{&w, w.ui->groupBox, placed, w.ui->groupBox_5}.verify(&w);
    }
};

int main(int argc, char *argv[])
{
    testenv::isolate();
    desktoptheme::writeQt5ctSettings();
    QApplication app(argc, argv);
    app.setOrganizationName("TURNIX");
    app.setApplicationName("Lumaform");
    testenv::plainDesktopFont();
    TstScreenFit tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_screenfit.moc"
