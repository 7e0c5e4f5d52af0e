// The mouse wheel over a combo box, spin box or tab bar changes it only once
// the user has clicked into it; before that it scrolls the panel that holds
// it. Checked for every such widget a user can reach in the property panel
// (for each palette type), the skin panel and the dialogs.
#include "editorfixture.h"
#include "palettecommands.h"

#include "app/settingsdialog.h"
#include "export/savew.h"
#include "ui_mainwindow.h"
#include "ui_settingsdialog.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest/qtestspontaneevent.h>

namespace {

// One notch of the wheel over the middle of `over`, delivered as the window
// system delivers it: to the widget under the pointer, as a spontaneous
// event, so that Qt gives wheel focus and passes an ignored wheel on to the
// parents.
void wheelOver(QWidget *over, int angle)
{
    QWidget *window = over->window();
    const QPoint at = over->mapTo(window, over->rect().center());
    QWidget *target = window->childAt(at);
    QVERIFY2(target == over || over->isAncestorOf(target), qPrintable(over->objectName() + " is not under the pointer"));
    QWheelEvent event(target->mapFrom(window, at), window->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(target, &event);
}

// What the wheel would change: the chosen item, the value or the tab.
QString valueOf(QWidget *w)
{
    if (auto *c = qobject_cast<QComboBox *>(w))
        return QString::number(c->currentIndex());
    if (auto *s = qobject_cast<QAbstractSpinBox *>(w))
        return s->text();
    return QString::number(static_cast<QTabBar *>(w)->currentIndex());
}

// A notch that changes the widget: towards the end with room left; 0 for a
// widget the wheel cannot change.
int notchFor(QWidget *w)
{
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->count() < 2 ? 0 : c->currentIndex() < c->count() - 1 ? -120 : 120;
    if (auto *s = qobject_cast<QSpinBox *>(w))
        return s->minimum() == s->maximum() ? 0 : s->value() < s->maximum() ? 120 : -120;
    // The wheel skips tabs that are off.
    auto *t = static_cast<QTabBar *>(w);
    for (int i = t->currentIndex() + 1; i < t->count(); ++i) {
        if (t->isTabEnabled(i))
            return -120;
    }
    for (int i = t->currentIndex() - 1; i >= 0; --i) {
        if (t->isTabEnabled(i))
            return 120;
    }
    return 0;
}

// The combo boxes, spin boxes and tab bars of `area` that the user can reach now.
QList<QWidget *> reachable(QWidget *area)
{
    QList<QWidget *> found;
    for (QWidget *w : area->findChildren<QWidget *>()) {
        const bool kind = qobject_cast<QComboBox *>(w) || qobject_cast<QSpinBox *>(w) || qobject_cast<QTabBar *>(w);
        if (kind && w->isVisibleTo(area->window()) && w->isEnabled() && notchFor(w) != 0)
            found << w;
    }
    return found;
}

// Clicks into the widget as a user does, closing a combo box's list again.
void clickInto(QWidget *w)
{
    QPoint at = w->rect().center();
    if (auto *t = qobject_cast<QTabBar *>(w))
        at = t->tabRect(t->currentIndex()).center(); // the tab that is open already
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    if (auto *c = qobject_cast<QComboBox *>(w)) {
        if (c->view()->isVisible())
            QTest::keyClick(c->view(), Qt::Key_Escape);
        QApplication::setActiveWindow(c->window());
    }
}

// Whether the pointer over the middle of `w` is over `w` (and not over a
// widget that covers it).
bool underPointer(QWidget *w)
{
    QWidget *window = w->window();
    QWidget *at = window->childAt(w->mapTo(window, w->rect().center()));
    return at == w || w->isAncestorOf(at);
}

} // namespace

class TstWheel : public QObject
{
    Q_OBJECT

    // Every reachable widget of `area`: an unclicked one keeps its value under
    // the wheel (and the scroll area, when given, scrolls instead); once
    // clicked into, the wheel changes it.
    void checkArea(QWidget *area, QWidget *elsewhere, QScrollArea *scroll = nullptr)
    {
        QWidget *window = area->window();
        window->show();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        for (QWidget *w : reachable(area)) {
            const QString name = qobject_cast<QTabBar *>(w) ? w->parentWidget()->objectName() + " tabs" : w->objectName();
            if (scroll)
                scroll->ensureWidgetVisible(w, 0, 0);
            if (!underPointer(w))
                continue; // covered: the wheel never reaches it
            elsewhere->setFocus();
            QVERIFY(!w->hasFocus());
            const int notch = notchFor(w);
            const QString before = valueOf(w);
            QScrollBar *bar = scroll ? scroll->verticalScrollBar() : nullptr;
            const int scrolled = bar ? bar->value() : 0;
            wheelOver(w, notch);
            QVERIFY2(valueOf(w) == before, qPrintable(name + " changed without a click"));
            QVERIFY2(!w->hasFocus(), qPrintable(name + " took the focus from the wheel"));
            if (bar && (notch < 0 ? scrolled < bar->maximum() : scrolled > bar->minimum()))
                QVERIFY2(bar->value() != scrolled, qPrintable(name + ": the panel did not scroll"));

            if (scroll)
                scroll->ensureWidgetVisible(w, 0, 0);
            clickInto(w);
            QVERIFY2(w->hasFocus(), qPrintable(name + " has no focus after a click"));
            const QString clicked = valueOf(w);
            wheelOver(w, notchFor(w));
            QVERIFY2(valueOf(w) != clicked, qPrintable(name + " did not follow the wheel after a click"));
        }
    }

private slots:
    void initTestCase() { seedSkinSize(); }

    void propertyPanel_data()
    {
        paletteRows();
    }
    void propertyPanel()
    {
        QFETCH(registry::Type, type);
        MainWindow w;
        w.resize(1000, 560); // the panel has to scroll
        QVERIFY(pressPalette(w, type));
        select(w, {1});
        QVERIFY(w.ui->groupBox->isEnabled());
        if (reachable(w.ui->scrollAreaWidgetContents).isEmpty())
            QSKIP("the panel of this type has no combo box, spin box or tab bar");
        checkArea(w.ui->scrollAreaWidgetContents, w.ui->graphicsView, w.ui->scrollArea);
    }

    void skinPanel()
    {
        MainWindow w;
        w.onnewbuttonaction_triggered();
        w.ui->group_select_combo->setCurrentIndex(0);
        QCOMPARE(reachable(w.ui->groupBox_5).size(), 3);
        checkArea(w.ui->groupBox_5, w.ui->graphicsView);
    }

    void settingsDialog_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("Skin") << 0;
        QTest::newRow("Grid") << 1;
    }
    void settingsDialog()
    {
        QFETCH(int, tab);
        Settings d;
        MainWindow w;
        d.setsettings(w.settings);
        d.ui->tabWidget->setCurrentIndex(tab);
        QVERIFY(!reachable(&d).isEmpty());
        checkArea(&d, d.ui->skinname->isVisibleTo(&d) ? static_cast<QWidget *>(d.ui->skinname)
                                                      : d.ui->gridcolor_button);
    }

    void exportDialog()
    {
        savew d;
        d.setvalues(0, "Mine", "", "", "", "");
        QVERIFY(!reachable(&d).isEmpty());
        checkArea(&d, d.findChild<QLineEdit *>("skinname"));
    }
};

LUMAFORM_TEST_MAIN(TstWheel)
#include "tst_wheel.moc"
