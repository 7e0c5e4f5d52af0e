#pragma once
// The element tree's widget. A key that moves the highlighted row (arrows,
// page keys, Home and End, typing a name) reports the row it reached, so the
// window can select that row's element as a click on the row does: the
// highlighted row is then always the selected element.
#include <QStyledItemDelegate>
#include <QTreeWidget>

class ElementTree : public QTreeWidget
{
    Q_OBJECT

public:
    using QTreeWidget::QTreeWidget;

signals:
    void rowKeyed(QTreeWidgetItem *item, int column);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// Shows an element's name as every message quotes it (skinsize::quotedName):
// a line break in a name would otherwise end the row's text there, and a
// direction mark turn it. The name itself, which an edit of the row starts
// from, is kept as it is.
class ElementNameDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &value, const QLocale &locale) const override;
};
