// The Open path: one offscreen editor window opens each input as a project
// file through the file dialog, builds its elements, paints the canvas and
// saves. Open takes exactly what the project reader takes: a refused file is
// told with the reader's reason and leaves the open project as it was; a file
// cut short is told and opened only when the user says so, and then not
// under its name; an opened file gives one element per block, each keeping
// every value read (an empty name becomes the one its tree row shows, one
// that shows nothing the same, told) but the sides, sizes and choices Open
// mends and tells, and every panel with its members. Save then writes what
// a fresh write of the store gives (never over a file opened in part), and
// that reads back whole and the same.
#include "fuzzwindow.h"

#include "canvas/editorscene.h"
#include "elements/construction.h"
#include "elements/elementsides.h"
#include "elements/keys.h"
#include "elements/registry.h"
#include "elements/skinsize.h"
#include "files/projectfile.h"
#include "model/placement.h"
#include "properties/panelchoices.h"

#include <QImage>
#include <QPainter>

using Map = QMap<QString, QString>;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startEditor(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    MainWindow &w = *fuzz::window;
    const QString path = fuzz::file(QStringLiteral("input.lfp"), data, size);
    projectfile::Project read;
    QString error;
    const bool accepted = projectfile::readFile(path, &read, &error);

    // Open asks before it opens a file cut short: half the inputs say yes.
    const bool partial = accepted && !read.cut.isEmpty();
    const bool openPart = qHash(fuzz::bytes(data, size)) & 1;
    fuzz::answers->answer = openPart ? QMessageBox::Open : QMessageBox::Cancel;

    const QList<Map> before = w.properties;
    const QString title = w.windowTitle();
    fuzz::open(path);
    const QList<fuzz::Told> &told = fuzz::answers->told;
    const bool unchanged = w.properties == before && w.windowTitle() == title;
    if (!accepted) {
        fuzz::check(told.size() == 1 && told.first().icon == QMessageBox::Warning
                        && told.first().text.contains(error),
                    "a refused file is told, with the reader's reason");
        fuzz::check(unchanged, "a refused file leaves the open project as it was");
        return 0;
    }
    // A skin side no skin can have takes the default skin size's, an
    // element side no skin holds a new element's (a twin's its element's),
    // a round element's height its width, group elements the file holds
    // without a place or size are let go of, and a twin saved in another
    // group than its element takes its element's: all told in one box after
    // the project is opened.
    Map background = read.elements.first();
    const bool resized = !skinsize::repair(&background, QSize(w.skinwidth, w.skinheight)).isEmpty();
    QList<Map> expected = read.elements;
    elementsides::Mender sides([&w](const QString &type, bool right) {
        return registry::defaults(w, registry::find(type)->type, right ? templates::Side::Right : templates::Side::Left);
    });
    for (int i = 1; i < expected.size(); ++i) {
        const int parent = placement::parentOf(expected, i);
        const auto reset = read.reset.constFind(i);
        sides.mend(&expected[i], i, parent > 0 ? &expected.at(parent) : nullptr,
                   reset == read.reset.constEnd() ? nullptr : &*reset);
    }
    const bool mended = !sides.repairs().isEmpty();
    const bool opened = !partial || openPart;
    // A name that shows nothing gives way to the one its row shows (checked
    // below with every value), and every one that did is told.
    bool blankNames = false;
    for (int i = 1; opened && i < read.elements.size() && i < w.properties.size() && !blankNames; ++i) {
        const QString given = read.elements.at(i).value(QStringLiteral("itemname"));
        blankNames = !given.isEmpty() && skinsize::showsNothing(given)
                     && w.properties.at(i).value(QStringLiteral("itemname")) != given;
    }
    const int repairsTold = (read.unframedGroups > 0 || resized || mended || blankNames || read.regroupedTwins > 0
                              || read.unparentedTwins > 0 || read.danglingTwins > 0)
                             && opened ? 1 : 0;
    if (repairsTold && blankNames)
        fuzz::check(!told.isEmpty() && told.last().icon == QMessageBox::Information
                        && told.last().text.contains(QStringLiteral("(only spaces or invisible characters)")),
                    "names that show nothing are told");
    if (repairsTold && read.unframedGroups > 0)
        fuzz::check(!told.isEmpty() && told.last().icon == QMessageBox::Information
                        && told.last().text.contains(QStringLiteral("without a place or size")),
                    "groups that cannot be rebuilt are told");
    if (repairsTold && resized)
        fuzz::check(!told.isEmpty() && told.last().icon == QMessageBox::Information
                        && told.last().text.contains(QStringLiteral("had no usable size")),
                    "a skin without a usable size is told");
    if (repairsTold && mended)
        fuzz::check(!told.isEmpty() && told.last().icon == QMessageBox::Information
                        && (told.last().text.contains(QStringLiteral("had sizes a skin cannot hold"))
                            || told.last().text.contains(QStringLiteral("had numbers outside the ranges"))
                            || told.last().text.contains(QStringLiteral("had choices the panel does not offer"))),
                    "element sizes, numbers and choices the editor cannot take are told");
    // Deleted elements, group elements and placeholders are not mended, nor
    // a twin placed from one.
    auto unmended = [&w](int i) {
        const Map &map = w.properties.at(i);
        return i > 0
               && (map.value(QStringLiteral("remove")) == QLatin1String("1")
                   || !registry::constructor(map.value(QStringLiteral("type"))));
    };
    if (opened)
        for (int i = 1; i < w.properties.size(); ++i)
            fuzz::check(unmended(i) || unmended(placement::parentOf(w.properties, i))
                            || (elementsides::usable(w.properties.at(i).value(QStringLiteral("width")))
                                && elementsides::usable(w.properties.at(i).value(QStringLiteral("height")))),
                        "every element opens with sides a skin holds");
    // And with every size the panel checks as the panel would take it.
    if (opened)
        for (int i = 1; i < w.properties.size(); ++i) {
            const Map &map = w.properties.at(i);
            const registry::Record *record = registry::find(map.value(QStringLiteral("type")));
            if (unmended(i) || !record)
                continue;
            for (const QString &key : elementsides::mendedKeys(record->type)) {
                const keys::Key *k = keys::find(key);
                fuzz::check(templates::sides().contains(key) || !k
                                || elementsides::takes(record->type, key, map.value(key, QStringLiteral("0"))),
                            "every element opens with sizes and choices the panel takes");
            }
            fuzz::check(!map.contains(QStringLiteral("deck"))
                            || panel::offers(panel::deck(), map.value(QStringLiteral("deck"))),
                        "every element opens on a deck its panel offers");
        }
    if (repairsTold && read.unparentedTwins > 0)
        fuzz::check(!told.isEmpty() && told.last().icon == QMessageBox::Information
                        && told.last().text.contains(QStringLiteral("of another type")),
                    "twins of elements of another type are told");
    if (repairsTold && read.danglingTwins > 0)
        fuzz::check(!told.isEmpty() && told.last().icon == QMessageBox::Information
                        && told.last().text.contains(read.danglingTwins == 1 ? "that is not there"
                                                                              : "that are not there"),
                    "twins of elements that are not there are told");
    if (repairsTold && read.regroupedTwins > 0)
        fuzz::check(!told.isEmpty() && told.last().icon == QMessageBox::Information
                        && told.last().text.contains(QStringLiteral("now belongs to its element's group")),
                    "twins given their elements' groups are told");
    if (opened)
        fuzz::check(w.backwidth >= 1 && w.backheight >= 1 && w.scene->sceneRect() == w.skinrect(),
                    "the skin opens with a size a skin can have");
    if (!partial) {
        fuzz::check(told.size() == repairsTold, "a whole file the reader takes opens without a word");
        fuzz::check(w.projectfile == path && w.windowTitle() == w.appname + " - " + path,
                    "the project is the file opened");
    } else {
        fuzz::check(told.size() == 1 + repairsTold && told.first().icon == QMessageBox::Question
                        && told.first().text.contains(read.cut),
                    "a file cut short is told, with why it seems so");
        if (!openPart) {
            fuzz::check(unchanged, "a file cut short and not opened leaves the open project as it was");
            return 0;
        }
        fuzz::check(w.projectfile.isEmpty() && w.windowTitle() != w.appname + " - " + path,
                    "a file opened in part is not taken for the file");
    }
    fuzz::check(w.properties.size() == read.elements.size() && w.items.size() == read.elements.size(),
                "no block is dropped");
    // The background's row is always "Background ", and its name with it.
    fuzz::check(w.properties.first().value(QStringLiteral("itemname")) == QLatin1String("Background "),
                "the background is named as always");
    // An element without a name takes the one its tree row shows, its
    // kind's label and its index, as a new element does: the map holds the
    // name the row shows.
    for (int i = 0; i < read.elements.size(); ++i) {
        const Map &built = w.properties.at(i);
        const construction::Kind *kind = construction::kindOf(built.value(QStringLiteral("type")));
        const Map &as = i == 0 ? background : expected.at(i);
        for (auto it = as.constBegin(); it != as.constEnd(); ++it) {
            const bool name = it.key() == QLatin1String("itemname");
            const bool named = name && skinsize::showsNothing(*it) && kind
                               && built.value(it.key()) == construction::treeNameFrom(QString(), *kind, i);
            // A skin whose size Open repaired has its twins placed on it, as
            // an element whose sides were mended has.
            const bool placed = (resized || mended) && i > 0 && placement::parentOf(w.properties, i) >= 1
                                && QStringList{"posx", "posy", "width", "height"}.contains(it.key());
            fuzz::check((i == 0 && name) || named || placed
                            || (built.contains(it.key()) && built.value(it.key()) == it.value()),
                        "every element keeps the values it was read with");
        }
    }
    // A panel without a name or hidden flag takes the ones a new panel gets.
    fuzz::check(w.panels.size() == read.panels.size() && w.panelitems == read.panelitems,
                "every panel opens with its members");
    for (int p = 0; p < read.panels.size(); ++p) {
        for (const char *key : {"name", "visibility", "hidden"}) {
            const QString value = read.panels.at(p).value(key);
            fuzz::check(value.isEmpty() || w.panels.at(p).value(key) == value,
                        "every panel keeps what it was read with");
        }
    }

    QImage canvas(320, 180, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::black);
    {
        QPainter painter(&canvas);
        w.scene->render(&painter);
    }

    // Save writes over the file opened; for a file opened in part it asks
    // for a name.
    const QString savedPath = partial ? fuzz::scratch().filePath(QStringLiteral("saved.lfp")) : path;
    QFile::remove(fuzz::scratch().filePath(QStringLiteral("saved.lfp")));
    fuzz::answers->saveFile = savedPath;
    fuzz::answers->told.clear();
    w.on_actionSave_triggered();
    fuzz::check(fuzz::answers->count(QMessageBox::Information) == 1 && told.size() == 1, "Save tells that it saved");
    if (partial)
        fuzz::check(fuzz::contents(path, "the opened file can be read") == fuzz::bytes(data, size),
                    "a file opened in part is never written over");
    const QByteArray saved = fuzz::contents(savedPath, "a saved project can be read");
    fuzz::check(saved == projectfile::write(w.properties, w.panels, w.panelitems),
                "Save after Open writes what a fresh write of the store does");
    projectfile::Project again;
    fuzz::check(projectfile::read(keyvalue::decode(saved), &again, &error) && again.cut.isEmpty(),
                "the saved project reads back whole");
    fuzz::check(again.elements.size() == w.properties.size(), "as many elements read back as were saved");
    for (int i = 0; i < w.properties.size(); ++i)
        fuzz::check(again.elements.at(i) == fuzz::written(w.properties.at(i)), "every element reads back as saved");
    fuzz::check(again.panels.size() == w.panels.size(), "as many panels read back as were saved");
    for (int i = 0; i < w.panels.size(); ++i)
        fuzz::check(again.panels.at(i) == fuzz::written(w.panels.at(i)), "every panel reads back as saved");
    fuzz::check(again.panelitems == w.panelitems, "every panel's members read back as saved");
    return 0;
}
