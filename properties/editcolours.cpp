// Colour pickers: each colour button opens the colour dialog and writes the
// chosen colour into the element's map, its item's copy and the swatch beside
// the button. Colours belong to each deck, so the deck-2 child keeps its own.
#include "app/dialogs.h"
#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "properties/editframework.h"
#include "properties/panelvalues.h"
#include "ui_mainwindow.h"

#include <QHash>
#include <QLineEdit>

namespace {

// The kind decides three things in pickcolour: how the colour dialog is opened, which edit rule
// picks the target, and whether the swatch may show the dot pattern. A new kind needs a look at
// each of those places, since the last branch of the dialog choice takes whatever is neither Text
// nor Element.
enum class Picker {
    Element,      // alpha offered; a fully transparent colour shows as a dot pattern
    Text,         // the dialog's own title, no alpha
    Background,   // the skin's colour, whatever is selected
};

// One row ties a button to the colour it edits. The names are plain strings matched at run time,
// so a misspelt one still compiles.
struct ColourRule
{
    // Used twice: as the key in the element's map, and to look up the item's own colour member,
    // which some keys may lack.
    QString key;
    // Object name of the QLineEdit whose background shows the colour. It has to match the form's
    // spelling exactly, odd endings such as "item_bordercolorrend" included.
    QString swatch;
    Picker picker;
};

// Button object name -> what it picks.
const QHash<QString, ColourRule> &colourRules()
{
    // Built once, on the first call, and constant afterwards, so iterators taken from separate
    // calls belong to the same table and can be compared. The key "fill" stands in two rows:
    // fillcolor_button writes it to the edited element and back_color_button to the background.
    // The picker kind keeps them apart.
    static const QHash<QString, ColourRule> rules = {
        {"fillcolor_button", {"fill", "item_fillcolor", Picker::Element}},
        {"fillcolorend_button", {"fillend", "item_fillcolorend", Picker::Element}},
        {"bordercolor_button", {"border", "item_bordercolor", Picker::Element}},
        {"bordercolorend_button", {"borderend", "item_bordercolorrend", Picker::Element}},
        {"selected_fillcolor_button", {"selfill", "item_selected_fillcolor", Picker::Element}},
        {"selected_fillcolorend_button", {"selfillend", "item_selected_fillcolorend", Picker::Element}},
        {"selected_bordercolor_button", {"selborder", "item_selected_bordercolor", Picker::Element}},
        {"selected_bordercolorend_button", {"selborderend", "item_selected_bordercolorrend", Picker::Element}},
        {"over_fillcolor_button", {"overfill", "item_over_fillcolor", Picker::Element}},
        {"over_fillcolorend_button", {"overfillend", "item_over_fillcolorend", Picker::Element}},
        {"over_bordercolor_button", {"overborder", "item_over_bordercolor", Picker::Element}},
        {"over_bordercolorend_button", {"overborderend", "item_over_bordercolorrend", Picker::Element}},
        {"oversel_fillcolor_button", {"overselfill", "item_oversel_fillcolor", Picker::Element}},
        {"oversel_fillcolorend_button", {"overselfillend", "item_oversel_fillcolorend", Picker::Element}},
        {"oversel_bordercolor_button", {"overselborder", "item_oversel_bordercolor", Picker::Element}},
        {"oversel_bordercolorend_button", {"overselborderend", "item_oversel_bordercolorrend", Picker::Element}},
        {"fd_fillcolor_button", {"faderfill", "item_fd_fillcolor", Picker::Element}},
        {"fd_fillcolorend_button", {"faderfillend", "item_fd_fillcolorend", Picker::Element}},
        {"fd_bordercolor_button", {"faderborder", "item_fd_bordercolor", Picker::Element}},
        {"fd_bordercolorend_button", {"faderborderend", "item_fd_bordercolorrend", Picker::Element}},
        {"icon_color_button", {"iconcolor", "icon_color_label", Picker::Element}},
        {"icon_coloron_button", {"iconcoloron", "icon_coloron_label", Picker::Element}},
        {"icon_colorover_button", {"iconcolorover", "icon_colorover_label", Picker::Element}},
        {"icon_coloronover_button", {"iconcoloronover", "icon_coloronover_label", Picker::Element}},
        {"textgroup_color1_button", {"textgroupcolor1", "textgroup_color1_label", Picker::Element}},
        {"textgroup_color2_button", {"textgroupcolor2", "textgroup_color2_label", Picker::Element}},
        {"textgroup_color3_button", {"textgroupcolor3", "textgroup_color3_label", Picker::Element}},
        {"textgroup_color4_button", {"textgroupcolor4", "textgroup_color4_label", Picker::Element}},
        {"item_textcolor_button", {"text", "item_textcolor", Picker::Text}},
        {"item_selected_textcolor_button", {"seltext", "item_selected_textcolor", Picker::Text}},
        {"item_over_textcolor_button", {"overtext", "item_over_textcolor", Picker::Text}},
        {"item_oversel_textcolor_button", {"overseltext", "item_oversel_textcolor", Picker::Text}},
        {"back_color_button", {"fill", "back_color", Picker::Background}},
    };
    return rules;
}

// Both rules carry false, which leaves the deck-2 child out of the edit. The guard differs: a
// Background pick needs no selected element, the other two kinds do.
edit::Rule editRule(Picker picker)
{
    return picker == Picker::Background ? edit::Rule{edit::Guard::Background, false}
                                        : edit::Rule{edit::Guard::Selection, false};
}

// Runs one pick from start to end: find the row, find the target, ask for a colour, then store it
// and repaint the swatch. Nothing is written before the dialog has returned a valid colour, so
// each early return leaves the element as it was.
void pickcolour(MainWindow &w, const QString &button)
{
    const auto rule = colourRules().constFind(button);
    if (rule == colourRules().constEnd())
        return;
    // Resolved before the dialog opens, so with nothing to edit the user is never asked for a
    // colour.
    const QList<int> target = edit::targets(w, editRule(rule->picker));
    if (target.isEmpty())
        return;
    const int i = target.first();

    // The dialog starts from the map's value and not from the swatch, because a swatch with the
    // dot pattern no longer tells which colour is stored.
    const QColor start = panelvalues::colourOf(w.properties.at(i).value(rule->key));
    // ShowAlphaChannel is passed for Element alone, so text and background colours are picked
    // without a transparency control.
    const QColor colour = rule->picker == Picker::Text
                              ? dialogs::getColor(start, &w, QString())
                          : rule->picker == Picker::Element
                              ? dialogs::getColor(start, &w, "Choose a Color", QColorDialog::ShowAlphaChannel)
                              : dialogs::getColor(start, &w, "Choose a Color");
    // Qt's colour dialog reports a cancel as an invalid colour. Storing that would replace the
    // element's colour with a meaningless value.
    if (!colour.isValid())
        return;

    // The item shows the colour as the map stores it (8 bits a channel), so
    // it looks the same after Open.
    const QString text = panelvalues::colourText(colour);
    // colourCopy gives a pointer to a member of the item, or null when the key has no such member.
    // With null the item is left alone, while the map and the swatch still take the colour.
    if (QColor ItemValues::*copy = panelvalues::colourCopy(rule->key)) {
        w.items.at(i)->*copy = panelvalues::colourOf(text);
        // Comes after the assignment, so the item refreshes with the new colour in place.
        w.items.at(i)->updatelook();
    }
    // Done for every key, with or without an item member. Inserting replaces the earlier value
    // under the key.
    w.properties[i].insert(rule->key, text);

    // Base is the role a line edit paints its background with. Setting it for all colour groups
    // keeps the swatch's colour the same when the field is disabled or its window inactive.
    QPalette palette;
    // Only alpha 0 gets the dots, since a fully transparent brush would leave nothing to see. With
    // alpha 128, for example, the plain brush is used and the colour shows half transparent.
    if (rule->picker == Picker::Element && colour.alpha() == 0)
        palette.setBrush(QPalette::All, QPalette::Base, QBrush(Qt::black, Qt::Dense7Pattern));
    else
        palette.setBrush(QPalette::All, QPalette::Base, QBrush(colour));
    // The swatch is searched by both type and name. If no line edit has that name the repaint is
    // skipped, but the colour is already stored by then.
    if (auto *swatch = w.findChild<QLineEdit *>(rule->swatch))
        swatch->setPalette(palette);
}

} // namespace

// Qt connects these slots by their names, on_ plus object name plus signal. The button name
// therefore appears in the form, in the slot's name and in the string passed on, and the three
// must agree.
void MainWindow::on_fillcolor_button_clicked() { pickcolour(*this, "fillcolor_button"); }
void MainWindow::on_fillcolorend_button_clicked() { pickcolour(*this, "fillcolorend_button"); }
void MainWindow::on_bordercolor_button_clicked() { pickcolour(*this, "bordercolor_button"); }
void MainWindow::on_bordercolorend_button_clicked() { pickcolour(*this, "bordercolorend_button"); }
void MainWindow::on_selected_fillcolor_button_clicked() { pickcolour(*this, "selected_fillcolor_button"); }
void MainWindow::on_selected_fillcolorend_button_clicked() { pickcolour(*this, "selected_fillcolorend_button"); }
void MainWindow::on_selected_bordercolor_button_clicked() { pickcolour(*this, "selected_bordercolor_button"); }
void MainWindow::on_selected_bordercolorend_button_clicked() { pickcolour(*this, "selected_bordercolorend_button"); }
void MainWindow::on_over_fillcolor_button_clicked() { pickcolour(*this, "over_fillcolor_button"); }
void MainWindow::on_over_fillcolorend_button_clicked() { pickcolour(*this, "over_fillcolorend_button"); }
void MainWindow::on_over_bordercolor_button_clicked() { pickcolour(*this, "over_bordercolor_button"); }
void MainWindow::on_over_bordercolorend_button_clicked() { pickcolour(*this, "over_bordercolorend_button"); }
void MainWindow::on_oversel_fillcolor_button_clicked() { pickcolour(*this, "oversel_fillcolor_button"); }
void MainWindow::on_oversel_fillcolorend_button_clicked() { pickcolour(*this, "oversel_fillcolorend_button"); }
void MainWindow::on_oversel_bordercolor_button_clicked() { pickcolour(*this, "oversel_bordercolor_button"); }
void MainWindow::on_oversel_bordercolorend_button_clicked() { pickcolour(*this, "oversel_bordercolorend_button"); }
// The four fd_ buttons write keys that begin with "fader". They belong to the fifth colour tab,
// which serves a fader's handle or a jog's Logo.
void MainWindow::on_fd_fillcolor_button_clicked() { pickcolour(*this, "fd_fillcolor_button"); }
void MainWindow::on_fd_fillcolorend_button_clicked() { pickcolour(*this, "fd_fillcolorend_button"); }
void MainWindow::on_fd_bordercolor_button_clicked() { pickcolour(*this, "fd_bordercolor_button"); }
void MainWindow::on_fd_bordercolorend_button_clicked() { pickcolour(*this, "fd_bordercolorend_button"); }
void MainWindow::on_icon_color_button_clicked() { pickcolour(*this, "icon_color_button"); }
void MainWindow::on_icon_coloron_button_clicked() { pickcolour(*this, "icon_coloron_button"); }
void MainWindow::on_icon_colorover_button_clicked() { pickcolour(*this, "icon_colorover_button"); }
void MainWindow::on_icon_coloronover_button_clicked() { pickcolour(*this, "icon_coloronover_button"); }
void MainWindow::on_textgroup_color1_button_clicked() { pickcolour(*this, "textgroup_color1_button"); }
void MainWindow::on_textgroup_color2_button_clicked() { pickcolour(*this, "textgroup_color2_button"); }
void MainWindow::on_textgroup_color3_button_clicked() { pickcolour(*this, "textgroup_color3_button"); }
void MainWindow::on_textgroup_color4_button_clicked() { pickcolour(*this, "textgroup_color4_button"); }
// The text buttons take the Text kind: no alpha, and a plain brush in the swatch whatever the
// colour.
void MainWindow::on_item_textcolor_button_clicked() { pickcolour(*this, "item_textcolor_button"); }
void MainWindow::on_item_selected_textcolor_button_clicked() { pickcolour(*this, "item_selected_textcolor_button"); }
void MainWindow::on_item_over_textcolor_button_clicked() { pickcolour(*this, "item_over_textcolor_button"); }
void MainWindow::on_item_oversel_textcolor_button_clicked() { pickcolour(*this, "item_oversel_textcolor_button"); }
// The one button that works with nothing selected, as its row has the Background kind.
void MainWindow::on_back_color_button_clicked() { pickcolour(*this, "back_color_button"); }
