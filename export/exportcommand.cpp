// The Export command: asks for the skin's properties, draws skin.png, writes
// skin.xml and packs both with the preview picture into the Turnix skins folder.
#include <algorithm>
#include <optional>
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/dialogs.h"
#include "app/memoryreserve.h"
#include "app/workfolders.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "elements/construction.h"
#include "elements/registry.h"
#include "elements/skinsize.h"
#include "files/keyvalue.h"
#include "files/savefile.h"
#include "package.h"
#include "savew.h"
#include "skinxml.h"
#include "spritesheet.h"
#include "unusablenote.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>

namespace {

// While the export runs the event loop keeps the window painted and the
// progress shown, but no menu, tool bar, palette or canvas input may start
// another command. Restores exactly what it disabled. Disabling a widget
// allocates inside the toolkit, where a failure ends the editor: the lock is
// taken only once the memory reserve has been given back.
class CommandLock
{
public:
    explicit CommandLock(MainWindow *w)
    {
        for (QAction *a : w->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (a->isEnabled()) {
                a->setEnabled(false);
                m_actions << a;
            }
        }
        QList<QWidget *> widgets = {w->menuBar(), w->centralWidget()};
        for (QToolBar *t : w->findChildren<QToolBar *>())
            widgets << t;
        for (QDockWidget *d : w->findChildren<QDockWidget *>())
            widgets << d;
        for (QWidget *widget : widgets) {
            if (widget && widget->isEnabled()) {
                widget->setEnabled(false);
                m_widgets << widget;
            }
        }
    }
    ~CommandLock()
    {
        for (const QPointer<QAction> &a : qAsConst(m_actions))
            if (a)
                a->setEnabled(true);
        for (const QPointer<QWidget> &widget : qAsConst(m_widgets))
            if (widget)
                widget->setEnabled(true);
    }

private:
    QList<QPointer<QAction>> m_actions;
    QList<QPointer<QWidget>> m_widgets;
};

// Shows the progress and lets the window repaint, in the memory held back
// for such steps: the export may hold nearly all there is, and a repaint
// that runs short ends the editor. Without that memory the window stays as
// it stands. Lent, never caught: it runs outside every step's catch, since
// what fails under the toolkit's frames leaves the toolkit half changed.
void progress(QStatusBar *bar, const QString &text)
{
    memoryreserve::lend([&] {
        bar->showMessage(text);
        QCoreApplication::processEvents();
    });
}

// How often the per-element progress is shown: as often as a person can
// read it. Showing it after every element would repaint and flush the
// window thousands of times, which on a real display costs more than the
// drawing.
constexpr qint64 progressMillis = 100;

// A preview picture larger than this is no preview.
constexpr qint64 maxPreviewSize = 256 * 1024 * 1024;

// Copies the preview picture into the staging folder through the checked
// write, and tells what the copy holds. Whatever stood at `copy` goes first,
// so a link there is never written through; the copy is the user's file,
// whatever the source's permissions (a resource comes read-only). A picture
// that lies there already under its own name is not copied onto itself: it
// is staged as it reads now.
bool copyPreview(const QString &source, const QString &copy, QString *error, savefile::Written *written)
{
    QByteArray bytes;
    if (!keyvalue::readBytes(source, &bytes, error, maxPreviewSize)) {
        *error = skinsize::quotedPath(source) + ": " + *error;
        return false;
    }
    if (QFileInfo(copy).absoluteFilePath() == QFileInfo(source).absoluteFilePath()) {
        *written = {bytes.size(), savefile::crc32(0, bytes.constData(), bytes.size())};
        return true;
    }
    QFile::remove(copy);
    if (!savefile::write(copy, bytes, error, savefile::Fallback::None, written))
        return false;
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                    | QFileDevice::ReadOther);
    return true;
}

} // namespace

// The elements that reach the skin, in stacking order. Blocks that were kept
// from a project only to hold their index (no constructor for their type)
// are not part of the skin.
QList<int> MainWindow::exportlist()
{
    QList<int> list = get_stack_list();
    list.erase(std::remove_if(list.begin() + qMin(1, int(list.size())), list.end(),
                              [this](int index) { return isplaceholder(index); }),
               list.end());
    return list;
}

bool MainWindow::createpng(QString *error, QVector<unusablenote::Picture> *unusable, savefile::Written *written,
                           bool *refused)
{
    if (refused)
        *refused = false;
    // Why the skin cannot be drawn as it stands.
    QString problem;
    auto refuse = [error, refused](const QString &why) {
        if (error)
            *error = why;
        if (refused)
            *refused = true;
        return false;
    };
    // Each step below is the drawing's own; memory that runs out in one ends
    // the drawing, told as such, what it held let go. The progress between
    // them repaints the window and stands outside every one.
    auto shortOfMemory = [error] {
        if (error)
            *error = savefile::outOfMemory();
        return false;
    };
    // Turnix lays the skin out at this size: a side below a pixel is no skin.
    if (backwidth < 1 || backheight < 1) {
        if (!savefile::withinMemory([&] {
                problem = backwidth < 1 ? QString("the skin is %1 pixels wide").arg(backwidth)
                                        : QString("the skin is %1 pixels high").arg(backheight);
            }))
            return shortOfMemory();
        return refuse(problem);
    }
    // Video and karaoke skins need no background picture, only a 1-pixel band.
    const int band = skintype <= 0 ? backheight : 1;
    QList<int> stack;
    auto drawn = [&](int e) { return e >= 0 && e < properties.size() && properties.at(e).value("delete") != "1"; };
    std::optional<sprite::Pictures> pictures;
    std::optional<sprite::Sheet> sheet;
    const bool measured = savefile::withinMemory([&] {
        stack = exportlist();
        pictures.emplace();
        // Laid out first, so that the sheet takes the rows it needs at once
        // and a sheet too large is told before any memory is taken for it.
        // The layout is measured on copies of the elements, and an element
        // whose pictures cannot be drawn is refused before the project or
        // any file changes: a side past what skin.png holds, as its renderer
        // asks the sheet for it, or a part below a pixel. Drawn, it would be
        // cut to nothing or smeared, and the document would name a size of 0.
        sprite::Sheet layout = sprite::Sheet::measuring(backwidth, band);
        // The first element whose picture is wider than the skin, and the
        // rows the background and each element take.
        QString narrow;
        QVector<sprite::Rows> rows = {{QString(), band}};
        for (int k = 1; k < stack.size() && problem.isEmpty(); ++k) {
            const int e = stack.at(k);
            if (!drawn(e))
                continue;
            const registry::Record *record = registry::find(properties.at(e).value("type"));
            if (!record || (!record->renderer && !record->partCheck))
                continue;
            const QString name = construction::treeName(properties.at(e), record->kind, e);
            const QString quoted = skinsize::quotedName(name);
            if (record->renderer) {
                QMap<QString, QString> measuring = properties.at(e);
                pictures->setElement(name);
                const int above = layout.cursor.max;
                layout.forgetWidthKey();
                record->renderer(measuring, layout, *pictures);
                layout.cursor.x += 10;
                rows << sprite::Rows{quoted, layout.cursor.max - above};
                problem = layout.sideProblem(quoted);
                if (narrow.isEmpty() && layout.widest() > layout.width())
                    narrow = sprite::narrowProblem(layout.widthKey(), quoted, layout.width(), layout.widest());
            }
            if (problem.isEmpty() && record->partCheck)
                problem = record->partCheck(properties.at(e), quoted);
        }
        if (problem.isEmpty() && layout.tooLarge())
            problem = sprite::tooLargeProblem(backwidth, rows);
        // Turnix would read such a picture's cell past the sheet's edge.
        if (problem.isEmpty())
            problem = narrow;
        if (!problem.isEmpty())
            return;
        // The skin depends on the project alone. Placeholders stay byte for
        // byte.
        for (int e = 1; e < properties.size(); ++e) {
            if (!isplaceholder(e))
                sprite::forgetPlaces(properties[e]);
        }
        sheet.emplace(backwidth, band, paintedColour(QColor(properties.value(0).value("fill"))), layout.tallest());
    });
    if (!measured)
        return shortOfMemory();
    if (!problem.isEmpty())
        return refuse(problem);
    // Every element's pictures into the sheet, as laid out, the progress
    // shown between runs of them. A picture is drawn in the memory held back
    // for the toolkit's steps: the sheet may hold nearly all there is, and
    // the paint engine's own small allocations end the editor when one
    // fails. When that memory cannot be had, the sheet is drawn no further
    // and the save tells why.
    QElapsedTimer timer;
    timer.start();
    const bool drawing = !sheet->noMemory();
    for (int k = 1; drawing && k < stack.size();) {
        QString shown;
        const bool drew = savefile::withinMemory([&] {
            for (; k < stack.size() && shown.isEmpty(); ++k) {
                const int e = stack.at(k);
                if (drawn(e)) {
                    const QString type = properties.at(e).value("type");
                    if (sprite::Renderer render = sprite::rendererFor(type)) {
                        pictures->setElement(
                            construction::treeName(properties.at(e), registry::find(type)->kind, e));
                        if (sheet->noMemory())
                            render(properties[e], *sheet, *pictures);
                        else if (!memoryreserve::lend([&] { render(properties[e], *sheet, *pictures); })) {
                            sheet->drawNoFurther(true);
                            render(properties[e], *sheet, *pictures);
                        }
                        sheet->cursor.x += 10;
                    }
                }
                if (k == stack.size() - 1 || timer.elapsed() >= progressMillis)
                    shown = "Done with png " + QString::number(k);
            }
        });
        if (!drew)
            return shortOfMemory();
        if (!shown.isEmpty()) {
            progress(statusBar(), shown);
            timer.restart();
        }
    }
    bool saved = false;
    if (!savefile::withinMemory([&] {
            if (unusable)
                *unusable = pictures->unusable();
            saved = sheet->save(workpath + "/toexport/skin.png", error, written);
        }))
        return shortOfMemory();
    return saved;
}

bool MainWindow::createxml(QString *error, savefile::Written *written)
{
    bool saved = false;
    // The document and its file are the export's own: memory that runs out
    // there fails the write, told as such.
    if (!savefile::withinMemory([&] {
            skinxml::Skin skin;
            skin.info = skininfo;
            skin.hasPreview = QFileInfo(skininfo.value("skinpreviewpath")).isFile();
            skin.type = skintype;
            // The size the canvas and the sheet took, not the panel's text
            // read anew: the two readings part in the last digits of a long
            // fraction.
            skin.width = QString::number(backwidth);
            skin.height = QString::number(backheight);
            skin.backwidth = backwidth;
            const QByteArray bytes = skinxml::document(skin, properties, panels, exportlist(), [this](int panel) {
                QStringList members = getpanelstacklist(panel);
                members.erase(std::remove_if(members.begin(), members.end(),
                                             [this](const QString &id) { return isplaceholder(id.toInt()); }),
                              members.end());
                return members;
            }, [this](int index) {
                // The text size the canvas shows for the element.
                const BasicShapesItem *item = shapeitem(index);
                return item ? item->textsize : -1;
            });
            saved = savefile::write(workpath + "/toexport/skin.xml", bytes, error, savefile::Fallback::None, written);
        })) {
        if (error)
            *error = savefile::outOfMemory();
        return false;
    }
    return saved;
}

void MainWindow::on_actionExport_triggered()
{
    if (exporting)
        return;
    exporting = true;
    struct Running
    {
        bool &flag;
        ~Running() { flag = false; }
    } running{exporting};

    // The staging folder is emptied before anything else; a link or a file in
    // its place is refused, so nothing outside it is ever removed.
    const QString staging = workpath + "/toexport";
    const QString unusable = emptydir(staging);
    if (!unusable.isEmpty()) {
        dialogs::warning(this, "Lumaform", "The skin cannot be exported: " + unusable);
        return;
    }

    // Taken again if an earlier export ran memory too short to keep it.
    memoryreserve::keep();
    savew dialog;
    dialog.setvalues(skintype, skininfo.value("skinname"), skininfo.value("skincomment"),
                     skininfo.value("skinauthor"), skininfo.value("skinpreviewname"),
                     skininfo.value("skinpreviewpath"));
    dialog.setModal(true);
    if (dialogs::exec(&dialog) != QDialog::Accepted)
        return;
    // Confirmed: from here on the export may take all the memory there is.
    // The command's reserve goes first, before the command allocates
    // anything, so that holding the window and telling the outcome (outside
    // the try below) find what they need at any limit. The toolkit's stays
    // held while the export holds the sheet and the archive, lent to each
    // repaint and to the encoder. Both are taken again once the export's own
    // memory is let go.
    const memoryreserve::Spent reserve;
    const QStringList values = dialog.getvalues();
    if (values.size() < 6)
        return;
    skininfo.insert("skinname", values.at(0));
    skininfo.insert("skincomment", values.at(1));
    skininfo.insert("skinauthor", values.at(2));
    skininfo.insert("skinpreviewname", values.at(3));
    skininfo.insert("skinpreviewpath", values.at(4));
    skintype = values.at(5).toInt();

    // The preview is packed under its own file name, whatever name was stored.
    const QString previewpath = skininfo.value("skinpreviewpath");
    if (!previewpath.isEmpty())
        skininfo.insert("skinpreviewname", QFileInfo(previewpath).fileName());

    const QString name = skininfo.value("skinname");
    QString problem = package::nameProblem(name);
    if (problem.isEmpty())
        problem = package::previewProblem(previewpath);
    const QString folder = package::skinsFolder(documentspath, skintype);
    const QString zip = package::packagePath(folder, name);
    if (problem.isEmpty() && !package::liesIn(zip, folder))
        problem = "The skin's file " + zip + " would lie outside " + folder + ".";
    if (problem.isEmpty())
        problem = package::targetProblem(zip);
    if (!problem.isEmpty()) {
        dialogs::warning(this, "Lumaform", problem);
        return;
    }

    const bool overwrite = QFileInfo::exists(zip);
    if (overwrite
        && dialogs::question(this, "Lumaform", "Skin already exists. Do you want to overwrite ?",
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes)
        return;

    CommandLock lock(this);
    QVector<unusablenote::Picture> unreadable;
    QString failed;
    QString error;
    bool refused = false;
    // Each staged file with what was written there: the package takes it
    // only as written.
    package::Staged png{staging + "/skin.png", {}};
    package::Staged xml{staging + "/skin.xml", {}};
    // Whatever stands at the names the export writes (a folder, a pipe or a
    // link another program left there) goes first, and again at the end:
    // the staging folder is the editor's own. A preview picture that lies
    // there under its own name is staged as it is.
    QStringList stagedNames = {"skin.png", "skin.xml"};
    const QString previewCopy = staging + "/" + skininfo.value("skinpreviewname");
    if (QFileInfo(previewpath).isFile()
        && QFileInfo(previewCopy).absoluteFilePath() != QFileInfo(previewpath).absoluteFilePath())
        stagedNames << skininfo.value("skinpreviewname");
    // The folder may have been swapped for a link while the dialog was open.
    error = workfolders::folderProblem(staging);
    if (error.isEmpty())
        error = package::clearStaged(staging, stagedNames);
    // Each step of the export's own (skin.png, skin.xml, the preview's copy
    // and the archive) ends the export where memory runs out within it, told
    // as such; every file is put in place only once whole, so nothing is
    // half-written. The progress between the steps repaints the window and
    // stands outside every one: no failure may be caught across its frames.
    if (!error.isEmpty()) {
        failed = "preparing the staging folder";
    } else if (!createpng(&error, &unreadable, &png.written, &refused)) {
        // A skin refused as it stands was never saved: told as what it is.
        failed = refused ? QString() : "saving " + skinsize::quotedPath(png.path);
    } else {
        progress(statusBar(), QStringLiteral("Done with png"));
        if (!createxml(&error, &xml.written)) {
            failed = "writing " + skinsize::quotedPath(xml.path);
        } else {
            progress(statusBar(), overwrite ? QStringLiteral("Done with XML") : QStringLiteral("Done with xml"));
            const bool packed = savefile::withinMemory([&] {
                QList<package::Staged> files = {png, xml};
                if (QFileInfo(previewpath).isFile()) {
                    package::Staged copy{staging + "/" + skininfo.value("skinpreviewname"), {}};
                    if (!copyPreview(previewpath, copy.path, &error, &copy.written))
                        failed = "copying the preview picture to " + skinsize::quotedPath(copy.path);
                    files << copy;
                } else if (!previewpath.isEmpty()) {
                    // Moved or renamed since it was chosen: named with the
                    // pictures the sheet could not use.
                    unreadable.append({previewpath, QString()});
                }
                if (failed.isEmpty() && !package::writeArchive(zip, files, &error))
                    failed = "writing the archive " + skinsize::quotedPath(zip);
            });
            if (!packed) {
                failed = QStringLiteral("packing the skin");
                error = savefile::outOfMemory();
            }
        }
    }
    // The sheet and the archive are let go: telling, and the window
    // repainting around the message, find all the memory held back.
    memoryreserve::giveBackAll();
    // A picture file the export found changed shows so on the canvas too.
    if (scene)
        scene->followpictures();

    if (refused)
        dialogs::warning(this, "Lumaform", "The skin was not created: " + error + ".");
    else if (failed.isEmpty() && unreadable.isEmpty())
        dialogs::information(this, "Lumaform", "Skin is created");
    else if (failed.isEmpty()) {
        // The skin is whole but for these pictures: the user mends them
        // before shipping it. A few are named, all of them in the details,
        // so the box fits the screen however many there are.
        const unusablenote::Note note = unusablenote::compose(unreadable);
        dialogs::detailedWarning(this, "Lumaform", note.text, note.details);
    } else
        dialogs::warning(this, "Lumaform", "The skin was not created: " + failed + " failed (" + error + ").");
    package::clearStaged(staging, stagedNames);
    emptydir(staging);
}
