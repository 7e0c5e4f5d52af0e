// Colour profiles: the colour scheme of the edited element saved to a file,
// and a saved scheme put on an element.
#include "app/mainwindow.h"

#include "app/dialogs.h"
#include "canvas/basicshapesitem.h"
#include "files/keyvalue.h"
#include "files/savefile.h"
#include "files/profilefile.h"
#include "properties/display.h"
#include "elements/skinsize.h"

#include <QDir>
#include <QStatusBar>

namespace {

const char *const profileFilter = "Color Profile (*.clr)";

// Each element type keeps its profiles in a folder of its own; a type that
// is no plain folder name starts in the profiles folder itself.
QString typefolder(const QString &profilespath, const QString &type)
{
    if (type.isEmpty() || type == "." || type == ".." || type.contains('/') || type.contains('\\'))
        return profilespath;
    return profilespath + "/" + type;
}

QString shown(const QString &path)
{
    return skinsize::quotedPath(path);
}

} // namespace

void MainWindow::on_saveprofile_clicked()
{
    currentitem = get_selected(1);
    if (currentitem < 0 || currentitem >= properties.size())
        return;
    const QMap<QString, QString> &map = properties.at(currentitem);
    const QString path = dialogs::getSaveFileName(this, tr("Save your Element Color Profile"),
                                                  typefolder(profilespath, map.value("type")), profileFilter);
    if (path.isEmpty())
        return;
    QString error;
    if (!savefile::write(path, profilefile::write(map), &error)) {
        dialogs::warning(this, "Lumaform",
                         tr("The colour profile could not be saved to \"%1\":\n%2").arg(shown(path), error));
        return;
    }
    dialogs::information(this, "Lumaform", "Color Profile saved", QMessageBox::Ok);
}

void MainWindow::on_loadprofile_clicked()
{
    currentitem = get_selected(1);
    if (currentitem < 0 || currentitem >= properties.size())
        return;
    const QString path = dialogs::getOpenFileName(this, tr("Select a Color Profile"),
                                                  typefolder(profilespath, properties.at(currentitem).value("type")),
                                                  profileFilter);
    if (path.isEmpty())
        return;
    defaultcolors(path, currentitem);
}

void MainWindow::defaultcolors(QString file, int ind)
{
    if (ind < 0 || ind >= properties.size())
        return;
    QList<keyvalue::Line> lines;
    QString error;
    int unread = 0;
    if (!profilefile::readFile(file, &lines, &error, &unread)) {
        dialogs::warning(this, "Lumaform",
                         tr("The colour profile \"%1\" could not be read:\n%2").arg(shown(file), error));
        return;
    }
    // Only colours and gradient codes: a file that holds other keys (another
    // kind of file, a damaged one) never moves, renames or retypes the
    // element, and an empty value never wipes a colour.
    profilefile::Applied applied = profilefile::apply(lines, &properties[ind]);
    applied.otherKeys += unread;
    // The element shows the loaded colours at once, as it will after Save and
    // Open; the panel shows them too.
    if (ind >= 1 && shapeitem(ind)) {
        const panelfill::Quiet quiet(*this);
        showdeck1(ind);
    }
    statusBar()->showMessage(profilefile::summary(applied), 0);
}
