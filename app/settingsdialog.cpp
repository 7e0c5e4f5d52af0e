#include "settingsdialog.h"
#include "ui_settingsdialog.h"

#include "dialogs.h"
#include "formfit.h"
#include "mainwindow.h"
#include "platform.h"
#include "wheelguard.h"
#include "workfolders.h"
#include "elements/skinsize.h"
#include "files/savefile.h"
#include "files/xmltext.h"
#include "properties/editrecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPalette>
#include <QValidator>

namespace {

// A disabled line edit used as a colour swatch.
void showcolour(QWidget *field, const QColor &colour)
{
    QPalette palette = field->palette();
    palette.setBrush(QPalette::Base, QBrush(colour, Qt::SolidPattern));
    field->setPalette(palette);
}

// An unset or unreadable colour is handed back empty, as it was read, rather
// than turning into opaque black.
QString colourtext(const QColor &colour)
{
    return colour.isValid() ? colour.name(QColor::HexArgb) : QString();
}

// A default skin side is typed as the skin panel's W and H are.
class SideValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override { return edit::numberState(skinsize::rule(), input); }
};

} // namespace

namespace settingsfile {

bool restoreFactory(const QString &file, QString *error)
{
    const QByteArray bytes = workfolders::factorySettings();
    if (bytes.isEmpty()) {
        if (error)
            *error = QStringLiteral("The factory settings could not be read.");
        return false;
    }

    // A link of that name is moved aside as a link, as the start-up repair
    // does: written in place, the factory file would land wherever it points
    // (a dangling one would create its target).
    if (QFileInfo(file).isSymLink()) {
        QString kept;
        return workfolders::replaceUnusable(file, bytes, &kept, error);
    }
    if (!savefile::write(file, bytes, error, savefile::Fallback::Direct))
        return false;
    // The user's own copy: writable by the owner, by nobody else; never
    // changed through a link.
    workfolders::makeOwnerWritable(file);
    return true;
}

} // namespace settingsfile

Settings::Settings(QWidget *parent)
    : QDialog(parent),
      documentspath(platform::documentsPath()),
      workpath(workfolders::pathsFor(documentspath).work)
{
    ui = new Ui::Settings;
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    ui->skintype->addItems({"Skin", "Video Skin", "Karaoke Skin"});
    formfit::scale(this, formfit::factor(this));
    ui->skincolor->setEnabled(false);
    ui->gridcolor->setEnabled(false);
    for (QLineEdit *side : {ui->skinwidth, ui->skinheight})
        side->setValidator(new SideValidator(side));
    // Enter in a field saves; it must never restore the factory file, which
    // as the first button would otherwise be the dialog's default.
    ui->pushButton_3->setDefault(true);
    ui->pushButton->setAutoDefault(false);
    wheelguard::install(this);
    saved = false;
}

Settings::~Settings()
{
    delete ui;
}

void Settings::setsettings(QMap<QString, QString> values)
{
    ui->skinwidth->setText(edit::fieldText(skinsize::rule(), values.value("skinwidth")));
    ui->skinheight->setText(edit::fieldText(skinsize::rule(), values.value("skinheight")));
    ui->skinname->setText(values.value("skinname"));
    ui->skinauthor->setText(values.value("skinauthor"));
    ui->skincomment->setText(values.value("skincomment"));

    // A type outside the list would leave the box empty and be saved as -1.
    const int type = values.value("skintype").toInt();
    ui->skintype->setCurrentIndex(type >= 0 && type < ui->skintype->count() ? type : 0);

    skincolor = QColor();
    skincolor.setNamedColor(values.value("skincolor"));
    showcolour(ui->skincolor, skincolor);

    ui->gridsize->setValue(values.value("gridsize").toInt());
    ui->gridstep->setValue(values.value("gridstep").toInt());
    ui->gridshow->setChecked(values.value("gridshow").toInt() != 0);
    ui->gridsnap->setChecked(values.value("gridsnap").toInt() != 0);

    gridcolor = QColor();
    gridcolor.setNamedColor(values.value("gridcolor"));
    showcolour(ui->gridcolor, gridcolor);
}

QMap<QString, QString> Settings::getsettings()
{
    QMap<QString, QString> values;
    values.insert("skinwidth", ui->skinwidth->text());
    values.insert("skinheight", ui->skinheight->text());
    values.insert("skinname", ui->skinname->text());
    values.insert("skinauthor", ui->skinauthor->text());
    values.insert("skincomment", ui->skincomment->text());
    values.insert("skintype", QString::number(ui->skintype->currentIndex()));
    values.insert("skincolor", colourtext(skincolor));
    values.insert("gridsize", QString::number(ui->gridsize->value()));
    values.insert("gridstep", QString::number(ui->gridstep->value()));
    values.insert("gridshow", ui->gridshow->isChecked() ? "1" : "0");
    values.insert("gridsnap", ui->gridsnap->isChecked() ? "1" : "0");
    values.insert("gridcolor", colourtext(gridcolor));
    return values;
}

void Settings::loadsettings()
{
    settings.clear();
    // Read right after the factory file was written: a read error or a file
    // changed meanwhile would leave the fields empty and the grid step 0,
    // and Save would write them. The file holds the factory bytes just
    // written, so those are what is shown.
    if (workfolders::readSettingsFile(workpath + "/settings.xml", settings).status
        != workfolders::SettingsReading::Read) {
        settings.clear();
        workfolders::readSettings(workfolders::factoryFile, settings);
    }
}

void Settings::on_skincolor_button_clicked()
{
    const QColor chosen = dialogs::getColor(skincolor, this, "Choose a Color");
    if (!chosen.isValid())
        return;
    skincolor = chosen;
    showcolour(ui->skincolor, skincolor);
}

void Settings::on_gridcolor_button_clicked()
{
    const QColor chosen = dialogs::getColor(gridcolor, this, "Choose a Color");
    if (!chosen.isValid())
        return;
    gridcolor = chosen;
    showcolour(ui->gridcolor, gridcolor);
}

void Settings::on_pushButton_2_clicked()
{
    saved = false;
    close();
}

void Settings::on_pushButton_3_clicked()
{
    // The default skin size is refused where the skin panel refuses a side;
    // the dialog stays open to mend it.
    const std::pair<QLineEdit *, QString> sides[] = {{ui->skinwidth, QStringLiteral("width")},
                                                     {ui->skinheight, QStringLiteral("height")}};
    for (const auto &side : sides) {
        if (skinsize::side(side.first->text()))
            continue;
        dialogs::warning(this, "Lumaform",
                         tr("\"%1\" is not a skin %2 from 1 to %3 pixels: the settings are not saved.")
                             .arg(skinsize::quoted(side.first->text()), side.second,
                                  QString::number(skinsize::largest)));
        ui->tabWidget->setCurrentIndex(0);
        side.first->setFocus();
        return;
    }
    // A character that settings.xml cannot hold (one pasted in) is refused
    // here, before anything is written: written, it would leave a file that
    // no longer reads, and every setting would go back to the factory ones.
    // The sides hold digits only by now.
    const std::pair<QLineEdit *, QString> texts[] = {{ui->skinname, QStringLiteral("name")},
                                                     {ui->skinauthor, QStringLiteral("author")},
                                                     {ui->skincomment, QStringLiteral("comment")}};
    for (const auto &text : texts) {
        const int code = xmltext::unholdable(text.first->text());
        if (code < 0)
            continue;
        dialogs::warning(this, "Lumaform",
                         tr("The skin %1 holds a character that the settings file cannot hold (%2): the settings "
                            "are not saved.")
                             .arg(text.second, xmltext::codePoint(code)));
        ui->tabWidget->setCurrentIndex(0);
        text.first->setFocus();
        return;
    }
    saved = true;
    close();
}

void Settings::on_pushButton_clicked()
{
    const QString file = workpath + "/settings.xml";
    QString error;
    // Written over the old file in one step: a failed restore keeps the
    // user's settings.xml and the dialog's fields as they were.
    if (!settingsfile::restoreFactory(file, &error)) {
        dialogs::warning(this, "Lumaform",
                         tr("The factory settings could not be written to \"%1\":\n%2")
                             .arg(skinsize::quotedPath(file), error));
        return;
    }
    loadsettings();
    QSize screen = platform::primaryScreenSize();
    if (screen.isEmpty())
        screen = QSize(1920, 1080);
    settings.insert("skinwidth", QString::number(screen.width()));
    settings.insert("skinheight", QString::number(screen.height()));
    setsettings(settings);
}

void MainWindow::on_actionSettings_triggered()
{
    Settings dialog;
    dialog.setsettings(settings);
    dialog.setModal(true);
    dialogs::exec(&dialog);
    if (!dialog.saved)
        return;
    // The dialog edits twelve keys; the preview keys and any keys of the
    // user's own stay, or the close would empty them in settings.xml.
    settings.insert(dialog.getsettings());
    // Written at once, so a failure is told while the user still knows what
    // was saved; the close writes the same map again. A file that could not
    // be read is replaced, its bytes kept beside it.
    if (settingsunread)
        replacesettings();
    else
        savesettings();
}
