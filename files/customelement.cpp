// Custom element commands: saving an element with its deck-2 child to a
// custom element file, and adding the elements of such a file (chosen by the
// user or taken from the ready-made library) to the project.
#include "app/mainwindow.h"

#include "app/dialogs.h"
#include "app/repairs.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "elements/elementsides.h"
#include "elements/registry.h"
#include "elements/skinsize.h"
#include "files/customelementfile.h"
#include "files/projectfile.h"
#include "files/savefile.h"
#include "elements/skinsize.h"

#include <QDir>

#include <algorithm>

namespace {

const char *const customFilter = "Custom (*.lfu)";

QString shown(const QString &path)
{
    return skinsize::quotedPath(path);
}

} // namespace

void MainWindow::onnewsavecustomaction_triggered()
{
    if (properties.isEmpty() || !any_selected())
        return;
    currentitem = get_selected(1);
    saveelement(currentitem);
}

void MainWindow::saveelement(int ind)
{
    if (ind <= 0 || ind >= properties.size())
        return;
    const int child = get_child(ind);
    const QString path = dialogs::getSaveFileName(this, tr("Save your Skin Element"), elementspath, customFilter);
    if (path.isEmpty())
        return;
    const bool haschild = child > 0 && child < properties.size();
    const QByteArray bytes =
        customelementfile::write(properties.at(ind), haschild ? &properties.at(child) : nullptr);
    QString error;
    if (!savefile::write(path, bytes, &error)) {
        dialogs::warning(this, "Lumaform",
                         tr("The element could not be saved to \"%1\":\n%2").arg(shown(path), error));
        return;
    }
    dialogs::information(this, "Lumaform", "Skin Element has been saved succesfully.", QMessageBox::Ok);
}

void MainWindow::onnewloadcustomaction_triggered()
{
    loadelement();
}

void MainWindow::loadelement()
{
    const QString path =
        dialogs::getOpenFileName(this, tr("Select a Custom Skin Element"), elementspath, customFilter);
    if (path.isEmpty())
        return;
    addcustomelements(path);
    initgui();
}

void MainWindow::loadsmartelement(QString filename)
{
    if (filename.isEmpty())
        return;
    addcustomelements(filename, libraryentry(filename));
}

bool MainWindow::addcustomelements(const QString &path, const QString &entry)
{
    // The whole file is read and checked before the first element is built,
    // so a bad file adds nothing.
    QList<customelementfile::Block> blocks;
    QString error, cut;
    if (customelementfile::readFile(path, &blocks, &error, &cut)) {
        for (const customelementfile::Block &block : qAsConst(blocks)) {
            const QString type = block.map.value("type");
            if (!hasconstructor(type)) {
                error = tr("It holds an element of the unknown type \"%1\".").arg(skinsize::quoted(type));
                break;
            }
        }
    }
    if (!error.isEmpty()) {
        dialogs::warning(this, "Lumaform",
                         tr("The element file \"%1\" could not be loaded:\n%2").arg(shown(path), error));
        return false;
    }
    if (!cut.isEmpty()
        && dialogs::question(this, "Lumaform",
                             tr("The element file \"%1\" seems incomplete:\n%2\n\nAdd what it holds?")
                                 .arg(shown(path), cut),
                             QMessageBox::Open | QMessageBox::Cancel, QMessageBox::Cancel)
               != QMessageBox::Open)
        return false;

    // Names that show nothing, which the elements' rows replace.
    QSet<int> blank;
    for (int k = 0; k < blocks.size(); ++k) {
        const QString given = blocks.at(k).map.value(QStringLiteral("itemname"));
        if (!given.isEmpty() && skinsize::showsNothing(given))
            blank.insert(k);
    }

    // An element named as one of the project is takes a new element's name,
    // so that every message naming it names one element.
    const QVector<customelementfile::Renamed> renamed =
        customelementfile::nameApart(&blocks, customelementfile::treeNames(properties), properties.size());

    // A side no skin has takes the size of a new element of its type (a
    // twin its element's), and a round element drawn with unequal sides the
    // size the canvas shows; told once the elements are added.
    elementsides::Mender sides([this](const QString &type, bool right) {
        return registry::defaults(*this, registry::find(type)->type,
                                  right ? templates::Side::Right : templates::Side::Left);
    });
    QHash<int, QMap<QString, QString>> said;
    for (int k = 0, element = -1; k < blocks.size(); ++k) {
        customelementfile::Block &block = blocks[k];
        const bool child = block.isTwin() && element >= 0;
        sides.mend(&block.map, properties.size() + k, child ? &blocks.at(element).map : nullptr, &block.reset);
        said.insert(properties.size() + k, block.reset);
        if (!block.isChild())
            element = k;
    }
    sides.quote(said);

    QStringList named;
    {
        // The elements join the store as one: the twins of the numbered
        // groups they join are placed once, at the end.
        const HeldReports held(*this);
        QList<int> added;
        int first = 0;
        for (int k = 0; k < blocks.size(); ++k) {
            const customelementfile::Block &block = blocks.at(k);
            QMap<QString, QString> map = block.map;
            // The marker switches the constructor to custom element placement.
            map.insert("useritem", block.marker.isEmpty() ? QStringLiteral("2") : block.marker);
            // A deck-2 twin always follows the element before it in the file;
            // the parent a first element names belongs to another project.
            const int parent = block.isTwin() ? first : 0;
            const int index = constructelement(false, map, map.value("deck").toInt(), parent);
            if (index < 0 || index >= properties.size())
                continue;
            properties[index].remove("useritem");
            if (!block.isChild())
                first = index;
            added.append(index);
            if (blank.contains(k))
                named << properties.at(index).value(QStringLiteral("itemname"));
        }

        for (int index : qAsConst(added)) {
            const QMap<QString, QString> &map = properties.at(index);
            if (map.value("delete") == "1" || map.value("remove") == "1")
                continue;
            if (BasicShapesItem *item = shapeitem(index))
                scene->addItem(item);
        }
        // A mended element's twin stands by its new size, as after Open.
        for (int element : elementsides::placing(sides.repairs(), properties))
            placetwinsof(element);
    }
    Repairs repaired;
    // The notes name what the user chose: the library's entry as its menu
    // shows it, or the file.
    const QString source = entry.isEmpty() ? tr("\"%1\"").arg(shown(path))
                                           : tr("the library's \"%1\"").arg(skinsize::quotedName(entry));
    if (!named.isEmpty())
        repaired.add(skinsize::namedAnew(named, tr("added from %1").arg(source)), named.size());
    if (!renamed.isEmpty())
        repaired.add(customelementfile::describe(renamed, source));
    if (!sides.repairs().isEmpty())
        repaired.add(tr("Elements added from %1 %2.").arg(source, elementsides::faults(sides.repairs())),
                     elementsides::describe(sides.repairs()), sides.repairs().size());
    const int apart = int(std::count_if(blocks.cbegin(), blocks.cend(),
                                        [](const customelementfile::Block &b) { return b.apart; }));
    if (apart > 0)
        repaired.add(projectfile::describeApartTwins(apart, 0, entry.isEmpty() ? tr("the element file %1").arg(source) : source).first(),
                     apart);
    tellrepairs(*this, repaired);
    return true;
}
