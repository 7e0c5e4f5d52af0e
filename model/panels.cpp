// Panels: named sets of elements shown under a visibility condition.
#include "app/mainwindow.h"

#include "canvas/basicshapesitem.h"
#include "model/mapvalues.h"
#include "model/stacking.h"
#include "properties/actioneditor.h"
#include "app/dialogs.h"

#include <QPushButton>
#include <QTreeWidget>

// The panel position a panel row names in its column 2, or -1 when the row is
// no panel row or names no panel.
static int panelPosition(const MainWindow *w, const QTreeWidgetItem *row)
{
    // A member row holds an element id in column 2, which would otherwise be taken for a panel
    // position.
    if (!row || row->parent())
        return -1;
    bool ok = false;
    const int p = row->text(2).toInt(&ok);
    // The position is checked against both lists because callers index `panelitems` and `panels`
    // with it.
    return ok && p >= 0 && p < w->panelitems.size() && p < w->panels.size() ? p : -1;
}

// The element an id names, or -1 when it names none (the background included).
static int elementIndex(const MainWindow *w, const QString &id)
{
    bool ok = false;
    const int i = id.toInt(&ok);
    return ok && i >= 1 && i < w->properties.size() && w->shapeitem(i) ? i : -1;
}

// Enables the member buttons by the row that was clicked or changed.
static void panelButtons(MainWindow *w, QTreeWidgetItem *row)
{
    const bool memberRow = row && row->parent();
    const bool bothSelected = !w->itemtree->selectedItems().isEmpty() && !w->paneltree->selectedItems().isEmpty();
    // Adding needs a selection in both trees and is off when the row passed in is a member; no row
    // at all counts as no member.
    w->addtopanelbutton->setEnabled(!memberRow && bothSelected);
    QTreeWidgetItem *current = w->paneltree->currentItem();
    // Removing goes by the current row instead of the one passed in, and needs that to be a
    // member.
    w->removefrompanelbutton->setEnabled(!w->paneltree->selectedItems().isEmpty() && current && current->parent());
}

static QTreeWidgetItem *selectedPanelRow(MainWindow *w)
{
    // The row may be a panel or a member; the callers' own checks sort that out, and null means
    // nothing is selected.
    const QList<QTreeWidgetItem *> selected = w->paneltree->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void MainWindow::addnewpanel()
{
    addpanel("", "true", "0");
}

void MainWindow::deletepanel()
{
    removepanel();
}

void MainWindow::addnewpanelitems()
{
    if (QTreeWidgetItem *row = selectedPanelRow(this))
        addpanelitem(row);
}

void MainWindow::removepanelitems()
{
    if (QTreeWidgetItem *row = selectedPanelRow(this))
        removepanelitem(row);
}

void MainWindow::panelIsClicked(QTreeWidgetItem *item, int column)
{
    panelButtons(this, item);
    const int p = panelPosition(this, item);
    // Only a click on the condition in column 1 opens the editor; any other click just updates the
    // buttons.
    if (p < 0 || column != 1)
        return;
    // The editor has no OK or Cancel: however it is closed, its text counts.
    ActionEditor editor(nullptr);
    editor.setaction(item->text(1));
    editor.setModal(true);
    dialogs::exec(&editor);
    const QString condition = editor.getaction();
    item->setText(1, condition);
    panels[p].insert("visibility", condition);
}

void MainWindow::panelIsToggle(QTreeWidgetItem *item, int column)
{
    panelButtons(this, item);
    const int p = panelPosition(this, item);
    if (p < 0)
        return;
    // A partly checked box counts as shown.
    const bool shown = item->checkState(0) != Qt::Unchecked;
    for (const QString &id : panelitems.at(p)) {
        const int i = elementIndex(this, id);
        // Deleted, hidden and inert elements stay out of view whatever the box says.
        if (i < 0 || isplaceholder(i) || !mapvalues::isLive(properties.at(i)))
            continue;
        items.at(i)->setVisible(shown);
    }
    // The check box and the name share column 0, so a toggle stores the name again as well as a
    // rename does.
    if (column == 0)
        panels[p].insert("name", item->text(0));
}

QTreeWidgetItem *MainWindow::addpanel(QString name, QString visibility, QString hidden)
{
    // `panelitems` and `panels` each grow by one here, so that one position serves both. With two
    // panels present the new one gets position 2 and, without a name, is called "Panel 3".
    panelitems.append(QStringList());
    const int position = panelitems.size() - 1;
    const QString panelname = name.isEmpty() ? "Panel " + QString::number(panelitems.size()) : name;
    QMap<QString, QString> panel;
    panel.insert("visibility", visibility);
    panel.insert("name", panelname);
    panel.insert("hidden", hidden.isEmpty() ? QStringLiteral("0") : hidden);
    panels.append(panel);

    auto *row = new QTreeWidgetItem;
    row->setText(0, panelname);
    row->setText(1, visibility);
    // Column 2 ties the row to its position in the lists; panelPosition reads it back.
    row->setText(2, QString::number(position));
    paneltree->addTopLevelItem(row);
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    row->setCheckState(0, Qt::Checked);
    return row;
}

void MainWindow::additemtopanel(QString panelid, QString itemid)
{
    // Text that is no number reads as 0 and is turned away together with the background.
    if (itemid.toInt() <= 0)
        return;
    // The panel position comes from a file: a panel that does not exist is ignored.
    bool ok = false;
    const int row = panelid.toInt(&ok);
    if (!ok || row < 0 || row >= paneltree->topLevelItemCount())
        return;
    // `panelid` picks the row, and the row's column 2 then gives the position in the lists.
    QTreeWidgetItem *panelrow = paneltree->topLevelItem(row);
    const int position = panelrow->text(2).toInt(&ok);
    if (!ok || position < 0 || position >= panelitems.size())
        return;
    QStringList members = panelitems.at(position);
    QTreeWidgetItem *element = finditem(itemid);
    if (!element)
        return;
    auto *member = new QTreeWidgetItem;
    member->setText(0, element->text(0));
    member->setText(2, itemid);
    members.append(itemid);
    panelrow->addChild(member);
    panelitems[position] = members;
}

void MainWindow::addpanelitem(QTreeWidgetItem *parent)
{
    const int p = panelPosition(this, parent);
    // A deleted panel takes no members: they would be exported under it.
    if (p < 0 || panels.at(p).value("hidden") == "1")
        return;
    // New ids collect in this copy and are stored after the loop, so the membership test below has
    // to look at the copy as well as at `panelitems`.
    QStringList members = panelitems.at(p);
    const QList<QTreeWidgetItem *> selected = itemtree->selectedItems();
    for (QTreeWidgetItem *element : selected) {
        const QString id = element->text(1);
        const int i = elementIndex(this, id);
        if (i < 0 || isplaceholder(i) || !mapvalues::isLive(properties.at(i)))
            continue;
        bool inAny = members.contains(id);
        for (const QStringList &list : qAsConst(panelitems))
            inAny = inAny || list.contains(id);
        if (inAny)
            continue;
        auto *member = new QTreeWidgetItem;
        member->setText(0, element->text(0));
        member->setText(2, id);
        members.append(id);
        parent->addChild(member);
        // The element stores the position plus 1, since "0" stands for no panel: a member of the
        // panel at position 0 gets "1".
        properties[i].insert("panel", QString::number(p + 1));
    }
    panelitems[p] = members;
}

void MainWindow::removepanelitem(QTreeWidgetItem *item)
{
    // Only a member row passes: it has a parent and no children.
    if (!item || item->childCount() > 0 || !item->parent())
        return;
    QTreeWidgetItem *panelrow = item->parent();
    const int p = panelPosition(this, panelrow);
    if (p < 0)
        return;
    QStringList members = panelitems.at(p);
    const QString id = item->text(2);
    // When the id is no longer in the list, the element's "panel" value is left alone, as it may
    // belong to another panel by now.
    if (members.removeOne(id)) {
        const int i = elementIndex(this, id);
        if (i >= 0)
            properties[i].insert("panel", "0");
    }
    // The selection and the current row move to the panel before the member row is hidden, so that
    // neither stays on a row out of sight.
    item->setSelected(false);
    panelrow->setSelected(true);
    paneltree->setCurrentItem(panelrow);
    item->setHidden(true);
    removefrompanelbutton->setEnabled(false);
    panelitems[p] = members;
}

void MainWindow::removepanel()
{
    QTreeWidgetItem *row = selectedPanelRow(this);
    const int p = panelPosition(this, row);
    if (p < 0)
        return;
    // Only the panel's present members leave it: a hidden row may name an
    // element that has since joined another panel or been deleted.
    const QStringList members = panelitems.at(p);
    for (const QString &id : members) {
        const int i = elementIndex(this, id);
        if (i < 0)
            continue;
        // Every member that still exists loses its panel mark, while only the live ones are made
        // visible below.
        properties[i].insert("panel", "0");
        // Out of every panel, nothing could show it again.
        if (!isplaceholder(i) && mapvalues::isLive(properties.at(i)))
            items.at(i)->setVisible(true);
    }
    // takeChildren() hands the rows over to the caller, so they must be deleted here; this
    // includes the member rows hidden earlier.
    qDeleteAll(row->takeChildren());
    // The panel's entries are emptied and marked, not taken out, so the positions of the panels
    // after it hold. Removing position 0 of three leaves the others at 1 and 2, matching their
    // rows' column 2 and the "panel" values 2 and 3 of their members.
    panelitems[p] = QStringList();
    panels[p].insert("hidden", "1");
    row->setHidden(true);
}

void MainWindow::deleteitemfrompanel(QString item)
{
    for (int r = 0; r < paneltree->topLevelItemCount(); ++r) {
        QTreeWidgetItem *row = paneltree->topLevelItem(r);
        const int p = panelPosition(this, row);
        if (p < 0)
            continue;
        // Rows are hidden and not removed, so the child count and indices stay fixed during the
        // walk.
        for (int c = 0; c < row->childCount(); ++c) {
            if (row->child(c)->text(2) == item)
                row->child(c)->setHidden(true);
        }
        // Takes out every occurrence of the id; the element's own "panel" value is not touched
        // here.
        panelitems[p].removeAll(item);
    }
}

QStringList MainWindow::getpanelstacklist(int panelid)
{
    QStringList list;
    // The cap is applied while the value is still a double, because converting one beyond the int
    // range is undefined; 1e9 fits.
    const int top = int(qMin(maxzvalue(), 1e9));
    for (int i : stacking::panelOrder(properties, panelid, top)) {
        if (!isplaceholder(i))
            list.append(QString::number(i));
    }
    return list;
}
