#pragma once
// The element tree's widget. A key that moves the highlighted row (arrows,
// page keys, Home and End, typing a name) reports the row it reached, so the
// window can select that row's element as a click on the row does: the
// highlighted row is then always the selected element.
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
