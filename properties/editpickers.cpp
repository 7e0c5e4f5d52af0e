// Edits that go through a dialog or size the skin: the skin size fields and
// picture, the picture and icon pickers, the font pickers and the action
// editor buttons.
#include "app/dialogs.h"
#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/pictures.h"
#include "model/mapvalues.h"
#include "properties/actioneditor.h"
#include "properties/editrecords.h"
#include "properties/panellayouts.h"
#include "properties/panelvalues.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

namespace {

// Skin size ----------------------------------------------------------------

void sizeskin(MainWindow &w, bool width)
{
    const QList<int> target = edit::targets(w, {edit::Guard::Background, false});
    if (target.isEmpty())
        return;
    const QString widget = width ? "skinwidth_edit" : "skinheight_edit";
    const QString key = width ? "width" : "height";
    // A side left as the field shows it ("1.536e3" shows 1536) keeps its
    // text; one out of the skin's range is refused (typedNumber).
    double size = 0;
    if (!edit::typedNumber(w, widget, 0, key, &size))
        return;
    const QString text = (width ? w.ui->skinwidth_edit : w.ui->skinheight_edit)->text();
    const QMap<QString, QString> &back = w.properties.at(0);
    w.setskinsize(width ? text : back.value("width"), width ? back.value("height") : text);
}

// Pictures -----------------------------------------------------------------

struct PictureRule
{
    QString title;
    bool iconFolder;     // start in the Icons folder, not the type's profile folder
    QString pathKey;
    QString nameKey;     // empty: the file name is only shown
    QString label;
    QString BasicShapesItem::*copy;
    bool mirror;
};

void pickpicture(MainWindow &w, const PictureRule &rule)
{
    const QList<int> target = edit::targets(w, {edit::Guard::None, rule.mirror});
    if (target.isEmpty())
        return;
    const int i = target.first();
    const QString folder = rule.iconFolder ? w.iconspath : w.profilespath + "/" + w.properties.at(i).value("type");
    const QString chosen = dialogs::getOpenFileName(&w, rule.title, folder, "Image (*.*)");
    if (chosen.isEmpty())
        return;
    const QString path = QDir::fromNativeSeparators(chosen);
    const QString name = edit::fileName(path);
    // Picked again after it changed, the file shows as it is now, on every
    // element naming it, as the export takes it.
    pictures::reread(path);
    for (int t : target) {
        w.properties[t].insert(rule.pathKey, path);
        if (!rule.nameKey.isEmpty())
            w.properties[t].insert(rule.nameKey, name);
        w.items.at(t)->*rule.copy = path;
        w.items.at(t)->updatelook();
    }
    if (auto *label = qobject_cast<QLabel *>(edit::control(w, rule.label)))
        label->setText(name);
}

// Fonts --------------------------------------------------------------------

void pickfont(MainWindow &w, QLabel *label)
{
    const QList<int> target = edit::targets(w, {edit::Guard::Selection, true});
    if (target.isEmpty())
        return;
    const QMap<QString, QString> &map = w.properties.at(target.first());
    // Values from a file may be anything; the dialog needs a size above 0
    // and a weight on its scale.
    const int size = map.value("textsize").toInt();
    const int weight = qBound(0, map.value("textweight").toInt(), 99);
    const QFont start(map.value("textfont"), size > 0 ? size : -1, weight, false);

    bool ok = false;
    const QFont font = dialogs::getFont(&ok, start, &w);
    if (!ok)
        return;
    const QString family = font.family();
    // A dialog of the platform's may give a size its own would not; the
    // text size keeps the range every file door holds it to.
    const panel::Held *sizes = panel::heldRange(label == w.ui->item_textfont ? "item_textfont_button"
                                                                               : "textgroup_font_button");
    const int picked = qBound(sizes->least, font.pointSize(), sizes->most);
    for (int t : target) {
        w.properties[t].insert("textfont", family);
        w.properties[t].insert("textsize", QString::number(picked));
        w.properties[t].insert("textweight", QString::number(font.weight()));
        BasicShapesItem *item = w.items.at(t);
        item->textfont = QFont(family);
        item->textsize = picked;
        item->textweight = font.weight();
        item->updatelook();
    }
    label->setText(family + " " + QString::number(picked) + " "
                   + (font.weight() > 57 ? "Bold" : "Normal"));
}

// Actions ------------------------------------------------------------------

// Edits an action line in the action editor and writes the line back, also
// when the editor was closed without a change.
void editaction(MainWindow &w, QLineEdit *line, const QString &key)
{
    QString text;
    {
        ActionEditor editor(nullptr);
        editor.setaction(line->text());
        editor.setModal(true);
        dialogs::exec(&editor);
        text = editor.getaction();
    }
    line->setText(text);
    const QList<int> target = edit::targets(w, {edit::Guard::None, true});
    for (int t : target)
        w.properties[t].insert(key, text);
}

} // namespace

void MainWindow::on_skinwidth_edit_editingFinished() { sizeskin(*this, true); }
void MainWindow::on_skinheight_edit_editingFinished() { sizeskin(*this, false); }

void MainWindow::on_skinimage_button_clicked()
{
    const QList<int> target = edit::targets(*this, {edit::Guard::Background, false});
    if (target.isEmpty())
        return;
    const QString chosen = dialogs::getOpenFileName(this, tr("Select an Image"), profilespath, "Image (*.*)");
    if (chosen.isEmpty())
        return;
    const QString path = QDir::fromNativeSeparators(chosen);
    const QString name = edit::fileName(path);
    pictures::reread(path);
    properties[0].insert("imagepath", path);
    properties[0].insert("imagename", name);
    ui->skinimage_label->setText(name);
    items.at(0)->texttext = path;
    items.at(0)->updatelook();
}

void MainWindow::on_loadimage_button_clicked()
{
    pickpicture(*this, {tr("Select an Image"), false, "texttext", QString(), "ImageName_label",
                        &BasicShapesItem::texttext, false});
}

void MainWindow::on_logoload_button_clicked()
{
    pickpicture(*this, {tr("Select an Image"), false, "texttext", "logoname", "logoName_label",
                        &BasicShapesItem::texttext, true});
}

void MainWindow::on_jogfill_image_load_clicked()
{
    pickpicture(*this, {tr("Select an Image"), false, "textaction", "joglogoname", "jogfill_image_label",
                        &BasicShapesItem::jogplatter, true});
}

void MainWindow::on_icon_select_button_clicked()
{
    pickpicture(*this, {tr("Select an Icon"), true, "iconfile", "iconname", "icon_name",
                        &BasicShapesItem::iconfile, true});
}

void MainWindow::on_item_textfont_button_clicked() { pickfont(*this, ui->item_textfont); }
void MainWindow::on_textgroup_font_button_clicked() { pickfont(*this, ui->textgroup_fontname); }

void MainWindow::on_open_editor_button_clicked() { editaction(*this, ui->item_action, "click"); }
void MainWindow::on_open_editor_button_2_clicked() { editaction(*this, ui->item_action_right, "rightclick"); }
void MainWindow::on_open_editor_button_3_clicked() { editaction(*this, ui->item_action_double, "doubleclick"); }
void MainWindow::on_open_editor_button_4_clicked() { editaction(*this, ui->item_action_visibility, "visibility"); }
void MainWindow::on_open_editor_button_text_clicked() { editaction(*this, ui->item_text_action, "textaction"); }
void MainWindow::on_open_editor_button_txt1_clicked() { editaction(*this, ui->textgroup_action1, "textgroupaction1"); }
void MainWindow::on_open_editor_button_tx2_clicked() { editaction(*this, ui->textgroup_action2, "textgroupaction2"); }
void MainWindow::on_open_editor_button_tx3_clicked() { editaction(*this, ui->textgroupaction3, "textgroupaction3"); }
void MainWindow::on_open_editor_button_tx4_clicked() { editaction(*this, ui->textgroupaction4, "textgroupaction4"); }
