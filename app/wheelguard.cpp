#include "wheelguard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QTabBar>

namespace {

class WheelGuard : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        const QWidget *focus = QApplication::focusWidget();
        if (focus && (focus == widget || widget->isAncestorOf(focus)))
            return false;
        // Not for this widget: ignored, the application offers it to the
        // parents, innermost first, and the first that takes it (a scroll
        // area) scrolls.
        event->ignore();
        return true;
    }
};

const char *const guardName = "wheelguard";

void guard(QWidget *widget, WheelGuard *filter)
{
    widget->installEventFilter(filter);
    // A wheel would otherwise give the widget the focus first and then change
    // it; a click still gives it the focus, on a tab bar too.
    if (widget->focusPolicy() == Qt::WheelFocus || qobject_cast<QTabBar *>(widget))
        widget->setFocusPolicy(Qt::StrongFocus);
}

} // namespace

void wheelguard::install(QWidget *root)
{
    if (root->findChild<QObject *>(guardName, Qt::FindDirectChildrenOnly))
        return;
    auto *filter = new WheelGuard(root);
    filter->setObjectName(guardName);
    for (QComboBox *w : root->findChildren<QComboBox *>())
        guard(w, filter);
    for (QAbstractSpinBox *w : root->findChildren<QAbstractSpinBox *>())
        guard(w, filter);
    for (QTabBar *w : root->findChildren<QTabBar *>())
        guard(w, filter);
}
