// The element tree of the dock: one row per element, keyed by the element
// index in the hidden column 1, and its selection sync with the canvas.
#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "elements/construction.h"
#include "elements/skinsize.h"
#include "model/elementtree.h"
#include "model/mapvalues.h"
#include "properties/editrecords.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>

// The element a row's id names. The background row's id is empty; any other
// text that is not an index in the store names no element.
static bool rowIndex(const MainWindow *w, const QString &id, int *index)
{
    bool ok = true;
    int i = 0;
    if (!id.isEmpty() && !mapvalues::plainWhole(id, &i))
        i = id.toInt(&ok, 10);
    if (!ok || i < 0 || i >= w->properties.size())
        return false;
    *index = i;
    return true;
}

// A row is hidden while its element is deleted or hidden.
static bool markedDeleted(const QMap<QString, QString> &map)
{
    static const QString deleted = QStringLiteral("delete"), removed = QStringLiteral("remove");
    return map.value(deleted) == QLatin1String("1") || map.value(removed) == QLatin1String("1");
}

static bool markedDeleted(const MainWindow *w, const QString &id)
{
    int index = 0;
    return rowIndex(w, id, &index) && markedDeleted(w->properties.at(index));
}

// The element a row id names in the bookkeeping's row index: "" is the
// background's row, a plain number from 1 an element's; -1 for any other
// text, which only a scan finds.
static int rowKey(const QString &id)
{
    if (id.isEmpty())
        return 0;
    int n = 0;
    return id.at(0) != '0' && mapvalues::plainWhole(id, &n) && n > 0 ? n : -1;
}

// Appends rows to the element tree, in one insertion, and to the
// bookkeeping's row index. Rows are only ever added at the end, and only
// here; clearing the project empties both.
static void appendRows(MainWindow *w, const QList<QTreeWidgetItem *> &rows)
{
    StoreIndex &index = w->storeindex();
    int position = w->itemtree->topLevelItemCount();
    if (rows.size() == 1)
        w->itemtree->addTopLevelItem(rows.first());
    else
        w->itemtree->addTopLevelItems(rows);
    for (QTreeWidgetItem *row : rows)
        index.addRow(rowKey(row->text(1)), position++);
}

// The rows whose id is `id`, top to bottom.
static QList<QTreeWidgetItem *> rowsFor(MainWindow *w, const QString &id)
{
    QList<QTreeWidgetItem *> rows;
    const int key = rowKey(id);
    if (key < 0) {
        for (int r = 0; r < w->itemtree->topLevelItemCount(); ++r) {
            QTreeWidgetItem *row = w->itemtree->topLevelItem(r);
            if (row->text(1) == id)
                rows.append(row);
        }
        return rows;
    }
    for (int position : w->storeindex().rowsOf(key)) {
        if (QTreeWidgetItem *row = w->itemtree->topLevelItem(position))
            rows.append(row);
    }
    return rows;
}

static void fillRow(QTreeWidgetItem *row, const QString &name, const QString &id, const QIcon &icon,
                    const QString &description)
{
    // The icon first: the row's columns then grow twice, not four times.
    row->setIcon(2, icon);
    row->setText(0, name);
    row->setText(1, id);
    row->setText(2, QString());
    row->setText(3, description);
}

QTreeWidgetItem *MainWindow::addtreeroot(QString name, QString id, QIcon icon, QString description)
{
    auto *row = new QTreeWidgetItem;
    fillRow(row, name, id, icon, description);
    // Flagged before it joins the tree, where each flag change would go
    // through the model and the view.
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    int number = 0;
    if (!mapvalues::plainWhole(id, &number))
        number = id.toInt();
    if (number == 0)
        row->setFlags(row->flags() & ~Qt::ItemIsEnabled);
    if (rowsheld()) {
        // What the change report below does, done now while the element's
        // map is at hand; the row joins the tree later.
        itemIsChanged(row, 0);
        heldrows.append({row, markedDeleted(this, id)});
        return row;
    }
    appendRows(this, {row});

    // Reported as the tree reports a flag change (column 0), so the row's
    // name lands in the map as "itemname".
    emit itemtree->itemChanged(row, 0);
    row->setHidden(markedDeleted(this, id));
    return row;
}

void MainWindow::addstandinrow(QTreeWidgetItem *row)
{
    if (rowsheld()) {
        heldrows.append({row, true, true});
        return;
    }
    appendRows(this, {row});
    row->setHidden(true);
}

void MainWindow::holdrows()
{
    ++rowholds;
}

void MainWindow::releaserows()
{
    if (rowholds == 0 || --rowholds > 0)
        return;
    const QVector<HeldRow> held = std::move(heldrows);
    heldrows.clear();
    if (held.isEmpty())
        return;
    QList<QTreeWidgetItem *> rows;
    rows.reserve(held.size());
    for (const HeldRow &h : held)
        rows.append(h.row);
    // One insertion: the tree and its view take the rows in one step rather
    // than one row at a time.
    appendRows(this, rows);
    bool reported = false;
    for (const HeldRow &h : held) {
        reported = reported || !h.standin;
        if (h.hidden)
            h.row->setHidden(true);
    }
    if (reported)
        itemIsToggle(rows.last(), 0);
}

QTreeWidgetItem *MainWindow::addtreechild(QTreeWidgetItem *parent, QString name, QString id, QIcon icon,
                                          QString description)
{
    if (!parent)
        return nullptr;
    auto *row = new QTreeWidgetItem;
    fillRow(row, name, id, icon, description);
    parent->addChild(row);
    if (markedDeleted(this, id))
        row->setHidden(true);
    return row;
}

QTreeWidgetItem *MainWindow::finditem(QString id)
{
    const QList<QTreeWidgetItem *> rows = rowsFor(this, id);
    return rows.isEmpty() ? nullptr : rows.first();
}

void MainWindow::hidetreerow(int element)
{
    // Hidden by its position where the bookkeeping knows it: a row asked for
    // its own position may look for itself through the whole tree, which
    // deleting every element would pay for each.
    for (int position : storeindex().rowsOf(element)) {
        if (itemtree->topLevelItem(position)) {
            itemtree->setRowHidden(position, QModelIndex(), true);
            return;
        }
    }
}

QTreeWidgetItem *MainWindow::findparent(int index)
{
    return finditem(QString::number(index));
}

QTreeWidgetItem *MainWindow::findchildren(int parent)
{
    QTreeWidgetItem *row = itemtree->topLevelItem(parent);
    return row && row->childCount() > 0 ? row->child(0) : nullptr;
}

void MainWindow::findallparents() {}

void MainWindow::selecttreeitem(QString id)
{
    int index = 0;
    if (!rowIndex(this, id, &index))
        return;
    const BasicShapesItem *item = shapeitem(index);
    if (!item)
        return;
    // A row already as the item is left alone: selecting it again would
    // only cost a pass over the tree's whole selection.
    for (QTreeWidgetItem *row : rowsFor(this, id))
        if (row->isSelected() != item->isSelected())
            row->setSelected(item->isSelected());
}

void MainWindow::selectheldrows()
{
    const int count = itemtree->topLevelItemCount();
    const auto rowsOf = [this, count](int element) {
        QVector<int> positions;
        for (int position : storeindex().rowsOf(element))
            if (position >= 0 && position < count)
                positions.append(position);
        return positions;
    };
    if (!heldlog.rowsChange(rowsOf, [this](int row) { return itemtree->topLevelItem(row)->isSelected(); }))
        return;
    QItemSelectionModel *selection = itemtree->selectionModel();
    QAbstractItemModel *model = itemtree->model();
    // The rows selected now, in the order the tree lists them.
    QVector<int> selected;
    QSet<int> seen;
    for (const QItemSelectionRange &range : selection->selection()) {
        if (range.parent().isValid()) {
            // Not a row of an element: each element's rows are set one by one.
            for (int element : heldlog.elements())
                selecttreeitem(QString::number(element));
            return;
        }
        for (int r = range.top(); r <= range.bottom(); ++r)
            if (!seen.contains(r)) {
                seen.insert(r);
                selected.append(r);
            }
    }
    const std::optional<QVector<int>> rows = heldlog.selectedRows(selected, rowsOf);
    if (!rows)
        return;
    // One range per row, as selecting the rows one by one leaves them, so
    // that the order the tree lists its selection in goes on as it would.
    // Cleared first: the new selection is then taken in one pass, where
    // one change from the old to the new compares every row with every row.
    const int columns = model->columnCount();
    QItemSelection next;
    next.reserve(rows->size());
    for (int r : *rows)
        next.append(QItemSelectionRange(model->index(r, 0), model->index(r, columns - 1)));
    selection->clearSelection();
    selection->select(next, QItemSelectionModel::Select);
}

void MainWindow::itemissel(QString id, bool)
{
    if (id.toInt() > 0)
        selecttreeitem(id);
}

void MainWindow::itemIsClicked(QTreeWidgetItem *itm, int)
{
    QTreeWidgetItem *current = paneltree->currentItem();
    addtopanelbutton->setEnabled(!itemtree->selectedItems().isEmpty() && !paneltree->selectedItems().isEmpty()
                                 && current && !current->parent());
    if (!itm)
        return;
    const int index = itm->text(1).toInt();
    BasicShapesItem *item = shapeitem(index);
    if (index < 1 || !item)
        return;
    const HeldReports held(*this);
    unselectall();
    item->setSelected(true);
}

void ElementTree::keyPressEvent(QKeyEvent *event)
{
    QTreeWidgetItem *before = currentItem();
    QTreeWidget::keyPressEvent(event);
    if (QTreeWidgetItem *now = currentItem(); now && now != before)
        emit rowKeyed(now, currentColumn());
}

QString ElementNameDelegate::displayText(const QVariant &value, const QLocale &) const
{
    return skinsize::quotedName(value.toString());
}

void MainWindow::itemIsToggle(QTreeWidgetItem *, int)
{
    addtopanelbutton->setEnabled(!itemtree->selectedItems().isEmpty() && !paneltree->selectedItems().isEmpty());
}

void MainWindow::itemIsDoubleClicked(QTreeWidgetItem *itm, int column)
{
    if (!itm)
        return;
    if (column <= 0)
        itm->setFlags(itm->flags() | Qt::ItemIsEditable);
    else
        itm->setFlags(itm->flags() & ~Qt::ItemIsEditable);
}

void MainWindow::itemIsChanged(QTreeWidgetItem *itm, int column)
{
    int index = 0;
    if (column != 0 || !itm || !rowIndex(this, itm->text(1), &index))
        return;
    // Written only when it differs: a map kept by the project writer is
    // then still the one it wrote.
    static const QString key = QStringLiteral("itemname");
    const QString name = itm->text(0);
    const QMap<QString, QString> &map = properties.at(index);
    if (name.isEmpty()) {
        // A row renamed to nothing takes the name a new element of its kind
        // is given, saved as its name. Setting it reports the row again.
        if (const construction::Kind *kind = construction::kindOf(map.value(QStringLiteral("type")))) {
            itm->setText(0, construction::givenName(*kind, index, [this, index](const QString &n) {
                             return storeindex().named(n, index);
                         }));
            return;
        }
    } else if (skinsize::showsNothing(name)) {
        // Spaces or invisible characters typed as a name are refused: every
        // message would name the element by nothing. The row shows the name
        // it had again, which reports it again.
        if (const construction::Kind *kind = construction::kindOf(map.value(QStringLiteral("type")))) {
            const QString kept = construction::treeName(map, *kind, index);
            edit::refuse(*this, QStringLiteral("A name of only spaces or invisible characters names nothing: %1 keeps "
                                               "its name.")
                                    .arg(skinsize::quotedName(kept)));
            itm->setText(0, kept);
            return;
        }
    }
    // The names in use, which the names given avoid: a deleted element's
    // goes with it.
    if (index > 0)
        storeindex().setName(index, map.value(QStringLiteral("remove")) == QLatin1String("1") ? QString() : name);
    const auto it = map.constFind(key);
    if (it == map.constEnd() || *it != name)
        properties[index].insert(key, name);
}
