// Project commands: Save, Save As, New and Open, and the loading and clearing
// of the whole store.
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/dialogs.h"
#include "app/memoryreserve.h"
#include "app/repairs.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "elements/elementsides.h"
#include "elements/frame.h"
#include "elements/registry.h"
#include "elements/skinsize.h"
#include "model/grouping.h"
#include "model/placement.h"
#include "files/keyvalue.h"
#include "files/savefile.h"
#include "files/projectfile.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsView>
#include <QHash>
#include <QMessageBox>
#include <QTreeWidget>

#include <new>

namespace {

using Map = QMap<QString, QString>;

// Item data key that marks a placeholder's canvas item.
constexpr int placeholderKey = 0x4c46;

QString shown(const QString &path)
{
    return skinsize::quotedPath(path);
}

// Save dialogs add the suffix when the name has none, as on Windows.
QString withSuffix(const QString &path, const QString &suffix)
{
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + '.' + suffix;
}

// Tells with the memory held back given back, as a command's last step:
// near a limit, the message box and the window repainting around it find
// what they need. Taken again after.
template <typename Tell>
void tellfreely(Tell tell)
{
    memoryreserve::giveBackAll();
    tell();
    memoryreserve::keep();
}

// Save found memory too short for `step` ("opening the file dialog",
// "writing it") of saving the project, to `path` where it is known:
// nothing was written, and the project stays as it is, not saved.
void tellunsaved(MainWindow &w, const QString &path, const char *step)
{
    const QString text =
        path.isEmpty()
            ? MainWindow::tr("The project was not saved: %1 failed (%2). Nothing was written; the project shown stays "
                             "as it was.")
                  .arg(MainWindow::tr(step), savefile::outOfMemory())
            : MainWindow::tr("The project was not saved to \"%1\": %2 failed (%3). Nothing was written; the project "
                             "shown stays as it was.")
                  .arg(shown(path), MainWindow::tr(step), savefile::outOfMemory());
    tellfreely([&] { dialogs::warning(&w, "Lumaform", text); });
}

} // namespace

bool MainWindow::saveproject(QString path)
{
    // Asked before anything is written: a write that ran short would end
    // the editor with the work unsaved. Refused, nothing is written.
    if (!memoryreserve::roomFor(projectwriter.writeSize(properties, panels, panelitems))) {
        tellunsaved(*this, path, QT_TR_NOOP("writing it"));
        return false;
    }
    QString error;
    bool saved = false;
    // The writer and the write are the editor's own: memory that runs out
    // there fails the save like a full disk, the old file kept. The file's
    // bytes are let go before telling.
    if (!savefile::withinMemory([&] {
            saved = savefile::write(path, projectwriter.write(properties, panels, panelitems), &error);
        }))
        error = savefile::outOfMemory();
    if (!saved) {
        // Told in the memory held back: memory may be what ran short.
        tellfreely([&] {
            dialogs::warning(this, "Lumaform",
                             tr("The project could not be saved to \"%1\":\n%2").arg(shown(path), error));
        });
        return false;
    }
    markunchanged();
    tellfreely([this] {
        dialogs::information(this, "Lumaform", "Project has been saved succesfully.", QMessageBox::Ok);
    });
    return true;
}

bool MainWindow::on_actionSave_As_triggered()
{
    // Checked before the user is asked for a name, so as not to ask in
    // vain; the write checks again.
    if (!memoryreserve::roomFor(projectwriter.writeSize(properties, panels, panelitems))) {
        tellunsaved(*this, QString(), QT_TR_NOOP("writing it"));
        return false;
    }
    // The file dialog builds its icons and lists the folder as it opens:
    // it is lent the memory held back for the toolkit's steps.
    QString chosen;
    if (!memoryreserve::lend([&] {
            chosen = dialogs::getSaveFileName(this, tr("Save your Skin Project"), projectspath, "MyProject (*.lfp)");
        })) {
        tellunsaved(*this, QString(), QT_TR_NOOP("opening the file dialog"));
        return false;
    }
    const QString path = withSuffix(chosen, "lfp");
    if (path.isEmpty())
        return false;
    // A failed write leaves the title and the current file alone, so New and
    // Open stop instead of clearing unsaved work.
    if (!saveproject(path))
        return false;
    projectfile = path;
    setWindowTitle(appname + " - " + projectfile);
    ui->actionSave->setEnabled(true);
    return true;
}

void MainWindow::on_actionSave_triggered()
{
    // A project opened in part has no file of its own: Save asks for one
    // rather than cut the original down to the part.
    if (projectfile.isEmpty()) {
        if (ui->actionSave->isEnabled())
            on_actionSave_As_triggered();
        return;
    }
    saveproject(projectfile);
}

void MainWindow::clearproject()
{
    unselectall();
    const QList<QWidget *> facets = {
        ui->groupbox_cuemarker, ui->groupBox_type,  ui->groupBox_image,    ui->groupBox_text,
        ui->groupBox_action,    ui->groupBox_3,     ui->boxcolors,         ui->orientation,
        ui->groupbox_logo,      ui->groupbox_jog,   ui->groupbox_eqbass,   ui->groupbox_eqmirror,
        ui->groupbox_video,     ui->groupbox_icon,  ui->groupbox_textgroup, ui->group_combo};
    for (QWidget *w : facets)
        w->hide();
    // Nothing refers to the former items once the lists are emptied, so they
    // are cut off from the window and destroyed rather than left in the scene.
    const QList<BasicShapesItem *> former = items;
    items.clear();
    bookkeeping.clear();
    // Silenced and cut off from the bookkeeping rather than unlinked one by
    // one: nothing they would report on their way out may reach the window.
    for (BasicShapesItem *item : former) {
        item->blockSignals(true);
        item->reportto(nullptr, -1);
    }
    itemtree->clear();
    paneltree->clear();
    properties.clear();
    panelitems.clear();
    panels.clear();
    complexlist.clear();
    complexentries.clear();
    projectwriter.clear();
    savedstate.clear();
    // On a shown canvas each item on its way out would add its rectangle to
    // the view's pending repaint, at a cost that grows with the rectangles
    // already there; the whole canvas changes anyway, so it is repainted whole.
    QVector<QPair<QGraphicsView *, QGraphicsView::ViewportUpdateMode>> modes;
    for (QGraphicsView *view : scene->views()) {
        modes.append({view, view->viewportUpdateMode()});
        view->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    }
    // The scene holds only element items: it lets go of them all at once,
    // rather than taking each out of its index; those outside it (deleted,
    // dissolved) go on their own.
    for (BasicShapesItem *item : former) {
        if (item->scene() != scene)
            delete item;
    }
    scene->clear();
    for (const auto &mode : qAsConst(modes))
        mode.first->setViewportUpdateMode(mode.second);
}

int MainWindow::addplaceholder(QMap<QString, QString> map)
{
    const int index = properties.size();
    ItemValues values;
    values.shapetype = shapeCodeForType(map.value("type"));
    const QRectF rect(0, 0, map.value("width").toDouble(), map.value("height").toDouble());
    auto *item = new BasicShapesItem(rect, 0, 0, true, values);
    item->setid(QString::number(index));
    item->active = false;
    item->setFlags({});
    item->setEnabled(false);
    item->setPos(map.value("posx").toDouble(), map.value("posy").toDouble());
    item->setZValue(map.value("stack").toDouble());
    item->setData(placeholderKey, true);
    // Hidden, and transparent as well so that showing a panel's members
    // never draws it.
    item->setOpacity(0);
    item->hide();
    appendelement(map, item);

    // A hidden tree row keeps the element findable, e.g. as a panel member.
    auto *row = new QTreeWidgetItem;
    row->setText(0, map.value("itemname", map.value("type")));
    row->setText(1, QString::number(index));
    addstandinrow(row);
    return index;
}

bool MainWindow::hasconstructor(const QString &type) const
{
    return registry::constructor(type) != nullptr;
}

// Builds one element through its type's constructor: from a project block
// (fromfile true; the element takes its index in the store as its id) or
// from a custom element block (fromfile false; the map holds "useritem").
// The map is handed over, so the store ends up with the only copy of it.
int MainWindow::constructelement(bool fromfile, QMap<QString, QString> map, int deck, int parent)
{
    const registry::Constructor make = registry::constructor(map.value("type"));
    return make ? make(*this, fromfile, std::move(map), deck, parent) : -1;
}

bool MainWindow::isplaceholder(int index) const
{
    const BasicShapesItem *item = shapeitem(index);
    return item && item->data(placeholderKey).toBool();
}

// The value of `key` as the first block of a project's text writes it: the
// reader holds 0 for a number beyond what a project keeps, and a message
// quotes what the file says.
static QString backgroundLine(const QString &text, const QString &key)
{
    int end = text.startsWith(QLatin1String("item=")) ? 0 : text.indexOf(QLatin1String("\nitem="));
    if (end < 0)
        end = text.size();
    QString value;
    keyvalue::scan(text.left(end), [&](const QStringRef &k, const QStringRef &v) {
        if (k == key)
            value = v.toString();
    });
    return value;
}

namespace {

// Open found memory too short to read or to build the project at `path`
// (`step`, "reading it" or "building its elements"). The message finds the
// memory held back for telling, taken again after.
void tellshort(MainWindow &w, const QString &path, const char *step)
{
    tellfreely([&] {
        dialogs::warning(&w, "Lumaform",
                         MainWindow::tr("The project \"%1\" was not opened: %2 failed (%3). The project shown stays "
                                        "as it was.")
                             .arg(shown(path), MainWindow::tr(step), savefile::outOfMemory()));
    });
}

// Reads the project the user chose whole, before anything of the current
// project is touched: false when it could not be read (told) or the user
// declined to open a project found incomplete.
bool readchosen(MainWindow &w, const QString &path, projectfile::Project *project)
{
    QString error;
    bool read = false;
    try {
        read = projectfile::readFile(path, project, &error);
    } catch (const std::bad_alloc &) {
        // What was read is let go before telling.
        *project = projectfile::Project();
        tellshort(w, path, QT_TR_NOOP("reading it"));
        return false;
    }
    if (!read) {
        dialogs::warning(&w, "Lumaform",
                         MainWindow::tr("The project \"%1\" could not be opened:\n%2").arg(shown(path), error));
        return false;
    }
    return project->cut.isEmpty()
           || dialogs::question(&w, "Lumaform",
                                MainWindow::tr("The project \"%1\" seems incomplete:\n%2\n\nOpen what it holds? Save "
                                               "will then ask for a new name rather than write over this file.")
                                    .arg(shown(path), project->cut),
                                QMessageBox::Open | QMessageBox::Cancel, QMessageBox::Cancel)
                  == QMessageBox::Open;
}

// A skin without a size it can have (a hand-edited file, another tool's)
// takes the default size for that side, each repair quoting what the file
// says.
QVector<skinsize::Repair> mendskin(const projectfile::Project &project, Map *background, const QSize &defaults)
{
    QVector<skinsize::Repair> resized = skinsize::repair(background, defaults);
    for (skinsize::Repair &r : resized) {
        if (!r.missing)
            r.was = backgroundLine(project.text, r.key);
    }
    return resized;
}

// An element side no skin has takes the size of a new element of its type,
// and a round element drawn with unequal sides the size the canvas shows:
// the elements of `project` mended, and what was mended.
elementsides::Mender mendelements(MainWindow &w, projectfile::Project &project)
{
    elementsides::Mender sides([&w](const QString &type, bool right) {
        return registry::defaults(w, registry::find(type)->type,
                                  right ? templates::Side::Right : templates::Side::Left);
    });
    for (int index = 1; index < project.elements.size(); ++index) {
        const int parent = placement::parentOf(project.elements, index);
        const auto reset = project.reset.constFind(index);
        sides.mend(&project.elements[index], index, parent > 0 ? &project.elements.at(parent) : nullptr,
                   reset == project.reset.constEnd() ? nullptr : &*reset);
    }
    return sides;
}

// On a repaired skin the twins the file placed for its own size may lie
// beyond it: each takes its place on this skin, as on any change of the
// size. A usable size keeps every place the file gives, but a mended
// element's twins stand by its new size.
void placemendedtwins(MainWindow &w, bool resized, const QVector<elementsides::Repair> &mended)
{
    if (resized) {
        w.placealltwins();
    } else if (!mended.isEmpty()) {
        const HeldReports held(w);
        for (int element : elementsides::placing(mended, w.properties))
            w.placetwinsof(element);
    }
}

// Builds the elements of `project` after its background, in one insertion
// into the tree, handing each block over; `hidden` tells which items are
// not shown. The group elements built, whose members are restored once all
// are built.
QList<int> buildelements(MainWindow &w, projectfile::Project &project, QVector<bool> *hidden)
{
    static const QString deleted = QStringLiteral("delete"), removed = QStringLiteral("remove");
    // Whether each element's item is shown, told while its map is at hand.
    auto hiding = [&w, hidden](int index) {
        const Map &map = w.properties.at(index);
        (*hidden)[index] = map.value(deleted) == QLatin1String("1") || map.value(removed) == QLatin1String("1");
    };
    QList<int> groups;
    const HeldRows rows(w);
    for (int index = 1; index < project.elements.size(); ++index) {
        Map block = std::move(project.elements[index]);
        const QString type = block.value(QStringLiteral("type"));
        if (type == QLatin1String("complex")) {
            groups << construction::constructSavedGroup(w, block);
            hiding(index);
            continue;
        }
        const registry::Constructor make = registry::constructor(type);
        if (!make) {
            w.addplaceholder(block); // never shown
            continue;
        }
        // The block is handed over as read: the element's id is its index in
        // the store, which the file's "item" numbering has been checked to
        // match. Built from a file, it takes its deck and deck-1 element from
        // its own map, not from these.
        make(w, true, std::move(block), 0, 0);
        hiding(index);
    }
    return groups;
}

void buildpanels(MainWindow &w, const projectfile::Project &project)
{
    for (int p = 0; p < project.panels.size(); ++p) {
        const Map &panel = project.panels.at(p);
        QTreeWidgetItem *row = w.addpanel(panel.value("name"), panel.value("visibility"), panel.value("hidden"));
        // A deleted panel keeps its place but its row stays hidden, as it was.
        if (w.panels.last().value("hidden") == "1")
            row->setHidden(true);
        for (const QString &id : project.panelitems.at(p))
            w.additemtopanel(QString::number(p), id);
    }
}

// A repair Open made `count` times, in a sentence for one and one for
// several; each names the project as %1, the second's count as %1 before it.
struct Counted
{
    int count;
    const char *one, *several;
};

// What Open repaired, a sentence each.
Repairs openrepairs(const QString &path, const projectfile::Project &project,
                    const QVector<skinsize::Repair> &resized, elementsides::Mender &sides, const QStringList &named)
{
    const QString file = shown(path);
    Repairs repaired;
    if (!resized.isEmpty())
        repaired.add(MainWindow::tr("The skin of the project \"%1\" had no usable size.").arg(file),
                     skinsize::describe(resized), resized.size());
    if (!sides.repairs().isEmpty()) {
        QSet<int> mended;
        for (const elementsides::Repair &r : sides.repairs())
            mended.insert(r.element);
        sides.quote(elementsides::fileSides(project.text, QStringLiteral("item"), mended));
        repaired.add(
            MainWindow::tr("Elements of the project \"%1\" %2.").arg(file, elementsides::faults(sides.repairs())),
            elementsides::describe(sides.repairs()), sides.repairs().size());
    }
    const Counted counted[] = {
        {project.unframedGroups,
         QT_TR_NOOP("A group element of the project \"%1\" was saved without a place or size and could not be "
                    "rebuilt: its elements were ungrouped where they stand, so that they can be selected and moved "
                    "again."),
         QT_TR_NOOP("%1 group elements of the project \"%2\" were saved without a place or size and could not be "
                    "rebuilt: their elements were ungrouped where they stand, so that they can be selected and "
                    "moved again.")},
        {project.regroupedTwins,
         QT_TR_NOOP("A deck-2 twin of the project \"%1\" was saved in another group than its deck-1 element: it now "
                    "belongs to its element's group and follows it."),
         QT_TR_NOOP("%1 deck-2 twins of the project \"%2\" were saved in other groups than their deck-1 elements: "
                    "each now belongs to its element's group and follows it.")},
    };
    auto tell = [&](const Counted &c) {
        if (c.count == 1)
            repaired.add(MainWindow::tr(c.one).arg(file));
        else if (c.count > 1)
            repaired.add(MainWindow::tr(c.several).arg(QString::number(c.count), file), c.count);
    };
    if (!named.isEmpty())
        repaired.add(skinsize::namedAnew(named, MainWindow::tr("of the project \"%1\"").arg(file)), named.size());
    tell(counted[0]);
    // Twins set apart: of another type, then of an element that is not there.
    const QStringList apart = projectfile::describeApartTwins(project.unparentedTwins, project.danglingTwins,
                                                              MainWindow::tr("the project \"%1\"").arg(file));
    int said = 0;
    for (int count : {project.unparentedTwins, project.danglingTwins}) {
        if (count > 0)
            repaired.add(apart.at(said++), count);
    }
    tell(counted[1]);
    return repaired;
}

} // namespace

bool MainWindow::loadproject()
{
    // The file dialog builds its icons and lists the folder as it opens:
    // it is lent the memory held back for the toolkit's steps.
    QString path;
    if (!memoryreserve::lend([&] {
            path = dialogs::getOpenFileName(this, tr("Select a Skin Project"), projectspath, "LF Projects (*.lfp)");
        })) {
        tellfreely([this] {
            dialogs::warning(this, "Lumaform",
                             tr("No project was opened: opening the file dialog failed (%1). The project shown stays "
                                "as it was.")
                                 .arg(savefile::outOfMemory()));
        });
        return true;
    }
    if (path.isEmpty())
        return false;
    projectfile::Project project;
    if (!readchosen(*this, path, &project))
        return true;
    const bool partial = !project.cut.isEmpty();
    // The project shown goes only once the one chosen can be built whole
    // beside it, and then saved: where memory is too short for that, the
    // shown one stays as it is, told so, rather than give way to a build
    // that ends the editor or to work that cannot be kept.
    if (!memoryreserve::roomFor(projectfile::builtSize(project) + projectfile::firstWriteSize(project))) {
        tellshort(*this, path, QT_TR_NOOP("building its elements"));
        return true;
    }

    clearproject();
    // What the file holds of each element as a fresh write would give it is
    // kept for the next Save, which then writes only what Open or later
    // edits changed. The skin's size and the elements' sizes are mended
    // after the seed, so that Save writes the mended blocks.
    projectwriter.seed(project.elements, project.text, project.written);
    Map background = project.elements.first();
    const QVector<skinsize::Repair> resized = mendskin(project, &background, QSize(skinwidth, skinheight));
    elementsides::Mender sides = mendelements(*this, project);
    addbackground(background);
    // Names that show nothing, which the elements' rows replace.
    QVector<QPair<int, QString>> blank;
    for (int index = 1; index < project.elements.size(); ++index) {
        const QString given = project.elements.at(index).value(QStringLiteral("itemname"));
        if (!given.isEmpty() && skinsize::showsNothing(given))
            blank.append({index, given});
    }
    QVector<bool> hidden(project.elements.size(), true);
    const QList<int> groups = buildelements(*this, project, &hidden);
    // Every member comes before its group element, so all are built by now.
    // The members of all groups are found in one pass: a file of many groups
    // must not take a pass over the store per group.
    const QHash<int, QList<int>> members = groups.isEmpty() ? QHash<int, QList<int>>()
                                                            : grouping::membersByGroup(properties);
    for (int g : groups)
        restoregroup(g, members.value(g));
    placemendedtwins(*this, !resized.isEmpty(), sides.repairs());
    buildpanels(*this, project);
    QStringList named;
    for (const auto &b : qAsConst(blank)) {
        const QString now = properties.at(b.first).value(QStringLiteral("itemname"));
        if (now != b.second)
            named << now;
    }

    initgui();
    if (partial) {
        // What was read is not that file: saving it there would cut the
        // file down to the part.
        projectfile.clear();
        setWindowTitle(appname + " - " + path + " (incomplete)");
        ui->actionSave->setEnabled(true);
    } else {
        projectfile = path;
        setWindowTitle(appname + " - " + projectfile);
    }
    for (int index = 1; index < items.size(); ++index) {
        BasicShapesItem *item = items.at(index);
        if (!item->scene())
            scene->addItem(item);
        item->setVisible(!hidden.at(index));
    }
    // What was opened in part is saved nowhere yet, and a repaired project
    // is not what its file holds: closing asks.
    if (!partial && resized.isEmpty() && sides.repairs().isEmpty() && named.isEmpty() && project.regroupedTwins == 0
        && project.unparentedTwins == 0 && project.danglingTwins == 0)
        markunchanged();
    tellrepairs(*this, openrepairs(path, project, resized, sides, named));
    return true;
}

void MainWindow::newproject()
{
    clearproject();
    addbackground(defaultbackground());
    initgui();
    ui->actionSave->setEnabled(false);
    projectfile = "New Project";
    setWindowTitle(appname + " - " + projectfile);
    markunchanged();
}

bool MainWindow::projectisempty()
{
    for (int index = 1; index < properties.size(); ++index) {
        if (properties.at(index).value("remove") != "1")
            return false;
    }
    return true;
}

bool MainWindow::projectchanged() const
{
    return savedstate.differs(properties, panels, panelitems);
}

void MainWindow::markunchanged()
{
    savedstate.take(properties, panels, panelitems);
}

// Asks whether to save the current project first; Save, No or Cancel. The
// box loads its icon as it is built: it is lent the memory held back for
// the toolkit's steps, and where that cannot be had nothing is asked, told
// so, and the command goes no further (Cancel).
static QMessageBox::StandardButton asksave(MainWindow *window, const QString &question)
{
    auto answer = QMessageBox::Cancel;
    const bool asked = memoryreserve::lend([&] {
        QMessageBox box;
        box.setIcon(QMessageBox::Question);
        box.setText("Current Project is not empty.");
        box.setInformativeText(question + "\n");
        box.setStandardButtons(QMessageBox::Save | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Save);
        box.setCheckBox(new QCheckBox("Don't show again"));
        answer = QMessageBox::StandardButton(dialogs::exec(&box));
    });
    if (!asked)
        tellfreely([window] {
            dialogs::warning(window, "Lumaform",
                             MainWindow::tr("Whether to save the current project could not be asked (%1). Nothing was "
                                            "done; the project shown stays as it was.")
                                 .arg(savefile::outOfMemory()));
        });
    return answer;
}

// True when the current project may be replaced: it is empty, the user
// declined to save it, or saving it succeeded.
static bool mayreplace(MainWindow *window, const QString &question)
{
    if (window->projectisempty())
        return true;
    switch (asksave(window, question)) {
    case QMessageBox::Save:
        return window->on_actionSave_As_triggered();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void MainWindow::on_actionNew_triggered()
{
    if (mayreplace(this, "Do you want to save your current Project before creating a new one ?"))
        newproject();
}

void MainWindow::on_actionOpen_triggered()
{
    if (mayreplace(this, "Do you want to save your current Project before opening another one ?"))
        loadproject();
}

bool MainWindow::savecurrent()
{
    // Save is offered only for a file the project may be written back to.
    if (ui->actionSave->isEnabled() && !projectfile.isEmpty())
        return saveproject(projectfile);
    return on_actionSave_As_triggered();
}

bool MainWindow::mayclose()
{
    // Nothing is asked for what New and Open would replace without a word,
    // nor for a project as it was opened or last saved.
    if (projectisempty() || !projectchanged())
        return true;
    switch (asksave(this, "Do you want to save your current Project before closing ?")) {
    case QMessageBox::Save:
        return savecurrent();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}
