#include "savew.h"
#include "ui_savew.h"

#include "app/dialogs.h"
#include "app/formfit.h"
#include "app/platform.h"
#include "app/wheelguard.h"
#include "package.h"

savew::savew(QWidget *parent)
    : QDialog(parent),
      picturespath(platform::picturesPath()),
      ui(new Ui::savew)
{
    ui->setupUi(this);
    formfit::scale(this, formfit::factor(this));
    setWindowTitle("Lumaform - Export");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    wheelguard::install(this);
}

savew::~savew()
{
    delete ui;
}

void savew::setvalues(int type, QString name, QString comment, QString author, QString previewname,
                      QString previewpath)
{
    ui->skintype_combo->setCurrentIndex(type);
    ui->skinname->setText(name);
    ui->skincomment->setText(comment);
    ui->skinauthor->setText(author);
    ui->preview_name->setText(previewname);
    this->previewpath = previewpath;
    this->previewname = previewname;
    skintype = type;
}

QStringList savew::getvalues()
{
    return {ui->skinname->text(), ui->skincomment->text(), ui->skinauthor->text(), previewname, previewpath,
            QString::number(skintype)};
}

void savew::on_pushButton_clicked()
{
    // The name becomes a file name and the preview goes beside skin.png and
    // skin.xml: refuse what cannot be packed, and keep the dialog open.
    QString problem = package::nameProblem(ui->skinname->text());
    if (problem.isEmpty())
        problem = package::previewProblem(previewpath);
    if (!problem.isEmpty()) {
        dialogs::warning(this, "Lumaform", problem);
        return;
    }
    accept();
}

void savew::on_skintype_combo_currentIndexChanged(int index)
{
    skintype = index;
}

void savew::on_preview_button_clicked()
{
    const QString start = previewpath.isEmpty() ? picturespath : previewpath;
    const QString chosen = dialogs::getOpenFileName(this, "Select an Image", start,
                                                    "All Files (*.*);;Images (*.jpg *.jpeg *.png *.bpm)");
    if (chosen.isEmpty())
        return;
    previewname = chosen.split('/').last();
    previewpath = chosen;
    ui->preview_name->setText(previewname);
}
