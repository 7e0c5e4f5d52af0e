/*
 * Collects a skin's name, comment, author, preview and type, and closes as accepted only when the
 * checks find no problem. setvalues fills the widgets and fields, and getvalues hands everything
 * back as strings. The three texts live only in their line edits, while the preview and the type
 * live in fields that the slots keep in step with the user's choices. The checks run in
 * on_pushButton_clicked alone, so values read before it has accepted are unchecked.
 */
#include "savew.h"
#include "ui_savew.h"

#include "app/dialogs.h"
#include "app/formfit.h"
#include "app/platform.h"
#include "app/wheelguard.h"
#include "package.h"
#include "files/xmltext.h"

#include <QLineEdit>
#include <utility>

savew::savew(QWidget *parent)
    : QDialog(parent),
      picturespath(platform::picturesPath()),
      ui(new Ui::savew)
{
    // Must come first: it creates the widgets reached through ui below and connects the on_ slots
    // by object name, so renaming a widget or slot drops its connection without a build error.
    ui->setupUi(this);
    // The preview picture's file name, as written.
    ui->preview_name->setTextFormat(Qt::PlainText);
    formfit::scale(this, formfit::factor(this));
    setWindowTitle("Lumaform - Export");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    wheelguard::install(this);
}

savew::~savew()
{
    // Frees only the struct of pointers; the widgets are children of the dialog and go with it.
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
    // Set here too, because the combo signals only a changed index: type 0 on a combo already at 0
    // never reaches the slot.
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
    // The widget that gets the focus after the warning; it must change together with the problem
    // it belongs to.
    QWidget *mend = ui->skinname;
    // A character XML cannot hold would be lost from skin.xml, or leave one
    // Turnix cannot read; the preview's name goes there and into the
    // package's directory too. Checked by the settings' own rule.
    const std::pair<QLineEdit *, QString> texts[] = {{ui->skinname, QStringLiteral("name")},
                                                     {ui->skincomment, QStringLiteral("comment")},
                                                     {ui->skinauthor, QStringLiteral("author")}};
    for (const auto &text : texts) {
        // The first problem found is the one shown, so a later text cannot overwrite it.
        if (!problem.isEmpty())
            break;
        const int code = xmltext::unholdable(text.first->text());
        if (code >= 0) {
            problem = tr("The skin %1 holds a character that skin.xml cannot hold (%2): the skin is not exported.")
                          .arg(text.second, xmltext::codePoint(code));
            mend = text.first;
        }
    }
    if (problem.isEmpty()) {
        mend = ui->preview_button;
        // The whole path is tested, so a folder's name can refuse the picture too.
        if (const int code = xmltext::unholdable(previewpath); code >= 0)
            problem = tr("The preview picture's path holds a character that skin.xml and the skin's file cannot hold "
                         "(%1): choose another picture.")
                          .arg(xmltext::codePoint(code));
        else
            problem = package::previewProblem(previewpath);
    }
    if (!problem.isEmpty()) {
        dialogs::warning(this, "Lumaform", problem);
        mend->setFocus();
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
    // Cancelling keeps the earlier choice.
    if (chosen.isEmpty())
        return;
    // Qt's dialogs return forward slashes on Windows too: "C:/art/deck.png" gives "deck.png".
    previewname = chosen.split('/').last();
    previewpath = chosen;
    ui->preview_name->setText(previewname);
}
