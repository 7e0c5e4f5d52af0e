// The property panel's plain fields as records: numeric boxes of faders,
// knobs, meters and cue markers, texts, actions, alignment, flags and the
// equalizer and jog choices. Each control's slots walk its record.
#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "elements/construction.h"
#include "elements/registry.h"
#include "properties/display.h"
#include "properties/editrecords.h"

#include <QHash>
#include <algorithm>

namespace {

using namespace edit;

template <class T, class C>
Copy copy(T C::*member)
{
    return Copy(std::in_place_type<T BasicShapesItem::*>, static_cast<T BasicShapesItem::*>(member));
}

// Each row writes its key into the item field the key's record names.
TypeRow only(const QStringList &types, const QString &key)
{
    // The false makes the row apply to the listed types alone. The item field is looked up from
    // the key, so the map entry and the item's copy can't be paired wrongly by hand.
    return TypeRow{types, false, key, copyOf(key)};
}

// The true makes the row match whatever the type is, so the list of types stays empty. In a record
// with several rows it stands last, behind the rows for the exceptions.
TypeRow any(const QString &key)
{
    return TypeRow{{}, true, key, copyOf(key)};
}

// The empty key means that the control writes nothing for these types; targetsOf in
// editchoices.cpp tests for the same thing. Put before an any() row, it takes types out of the
// general case.
TypeRow nothing(const QStringList &types)
{
    return TypeRow{types, false, QString()};
}

// The types whose record passes `test`, taken from the registry: a type
// added there is among them with no line here.
template <class Test>
QStringList typesWhere(Test test)
{
    // The names come in registry order, and the list is empty when no record passes. The lists end
    // up in the static table of records(), so the registry has to be complete before that is first
    // called.
    QStringList types;
    for (const registry::Record &r : registry::all())
        if (test(r))
            types << r.name;
    return types;
}

// The types whose panel shows `box`, which holds the controls that write
// the key.
QStringList showing(const QString &box)
{
    // hasLayout is tested first, so the layout of a record that has none is not looked at. The
    // aspect choices use this: showing("groupbox_video") gives the types that take the three video
    // radios.
    return typesWhere([&box](const registry::Record &r) { return r.hasLayout && r.layout.shown.contains(box); });
}

// The types whose record reads every one of `keys` into their item.
QStringList reading(const QStringList &keys)
{
    // A type must read all the keys, so a longer list can only narrow the result: the types for
    // barsnumber and margin are a part of those for barsnumber alone. An empty list of keys would
    // let every type through, as all_of is true for an empty range.
    return typesWhere([&keys](const registry::Record &r) {
        return std::all_of(keys.cbegin(), keys.cend(),
                           [&r](const QString &key) { return construction::reads(r.kind, key); });
    });
}

// The row that writes `key` for every type that reads it.
TypeRow readers(const QString &key)
{
    // Limits a control to types that have a use for the key. Two such rows can share one control:
    // knob_size writes "knobsize" for types that read that key and "barsnumber" for those that
    // read bars.
    return only(reading({key}), key);
}

// `row` writing the edited element alone, not its deck-2 child.
TypeRow ownRow(TypeRow row)
{
    // The row is taken by value, so the change stays in the returned copy. It narrows one row
    // inside a record whose rule otherwise reaches the child, as item_fd_faderborder_width needs:
    // own for a fader, both decks for a jog.
    row.own = true;
    return row;
}

// A jog picture choice: the key takes the choice, the item copy the picture
// the choice shows, as the constructor reads it.
TypeRow jogPicture(const QString &key)
{
    // Starts as an ordinary readers() row, so only types that read the key take the choice.
    // copyFrom then changes what the item receives: after a click on jogfill_image_radio the map
    // holds "2", while the item gets a picture and not that number.
    TypeRow row = readers(key);
    row.copyFrom = construction::jogPictures;
    return row;
}

// The guard says what must be selected and the flag whether the deck-2 child takes the edit too.
// Guarded needs a selected element and writes both decks.
const Rule guarded{Guard::Selection, true};
// For values each deck keeps for itself, such as the text alignment.
const Rule guardedOwn{Guard::Selection, false};
// Asks for no selection. An edit that must not reach the background when nothing is selected, such
// as a move or a resize, needs guarded instead.
const Rule open{Guard::None, true};

} // namespace

// Maps a control's object name to its record. The table is built on the first call and never
// changed, so the references and pointers handed out stay valid until the program ends.
const QHash<QString, edit::Record> &edit::records()
{
    using I = ItemValues;
    // Which key a field writes for a type follows from what the type's
    // record reads. A fader keeps its tabs' borders under keys of its own.
    static const QStringList faderBorders = reading({"faderborderwd"});
    // Equalizers read bars; the round one's stand off its centre by
    // "margin", and it has no fader height, no mirror and its own bass
    // places.
    static const QStringList bars = reading({"barsnumber"});
    // These types are also in bars, so a record that treats the two differently lists roundBars
    // first. With fader_width, a round equalizer writes "margin", another equalizer stops at the
    // nothing row, and a type outside both writes "faderwidth".
    static const QStringList roundBars = reading({"barsnumber", "margin"});
    // A meter's border row holds its cells' radius; its border width takes
    // the knob's border field.
    static const QStringList cells = reading({"cellradius"});
    // A record's parts go by position: rule, way of reading, rows by type, fixed text, controls to
    // enable. Radios use Read::Fixed and write the text given in their record; a check box with
    // controls to enable leaves that text as {}. Rows go from the special case to the general: for
    // item_ringborder_width, types reading "faderborderwd" write nothing, those reading
    // "cellborderwd" write that, and the rest write "borderring".
    static const QHash<QString, Record> table = {
        // Fader dimensions; the knob, jog and round equalizer borrow a few.
        {"fader_lines", {open, Read::Value, {readers("lines")}}},
        {"fader_lines_radius", {open, Read::Value, {readers("faderlinradius")}}},
        {"fader_line_width", {open, Read::Value, {readers("faderlinewidth")}}},
        {"fader_line_height", {open, Read::Value, {readers("faderlineheight")}}},
        {"fader_inner_radius", {open, Read::Value, {readers("faderinradius")}}},
        {"fader_inner_width", {open, Read::Value, {readers("faderinwidth")}}},
        {"fader_inner_height", {open, Read::Value, {readers("faderinheight")}}},
        {"fader_fader_width", {open, Read::Value, {readers("faderfdwidth")}}},
        {"fader_fader_height", {open, Read::Value, {readers("faderfdheight")}}},
        {"fader_fader_radius", {open, Read::Value, {readers("faderfdradius")}}},
        {"item_inner_brderwidth", {open, Read::Value, {readers("innerborderwd")}}},
        // The jog's logo outline follows to its twin as its other outlines
        // do; a fader's twin keeps its handle's own.
        {"item_fd_faderborder_width",
         {open, Read::Value, {ownRow(readers("faderborderwd")), readers("joglogoborderwd")}}},
        {"item_faderborder_width", {open, Read::Value, {nothing(faderBorders), any("borderfader")}}},
        {"fader_height", {open, Read::Value, {nothing(roundBars), any("faderheight")}}},
        {"fader_width", {open, Read::Value, {only(roundBars, "margin"), nothing(bars), any("faderwidth")}}},

        // Knob, ring and border fields.
        {"item_border_radius",
         {open, Read::Typed,
          {nothing(typesWhere([](const registry::Record &r) { return r.ignoresRadius; })), any("radius")}}},
        {"item_border_width", {open, Read::Typed, {readers("cellradius"), any("borderwd")}}},
        {"knob_border_width", {open, Read::Value, {only(cells, "borderwd"), any("borderknob")}}},
        {"item_ringborder_width",
         {open, Read::Value, {nothing(faderBorders), readers("cellborderwd"), any("borderring")}}},
        {"knob_size", {open, Read::Value, {readers("knobsize"), readers("barsnumber")}}},
        {"ring_size", {open, Read::Value, {readers("ringsize"), readers("barswidth")}}},
        {"knob_angle", {open, Read::Value, {readers("angle")}}},

        // Meter cells, cue marker and icon size.
        {"meter_cell_nb", {open, Read::Value, {readers("cellsnb")}}},
        {"meter_height", {open, Read::Value, {readers("cellheight")}}},
        {"meter_width", {open, Read::Value, {only(reading({"cellsnb", "margin"}), "margin")}}},
        {"cuemarker_size", {open, Read::Typed, {readers("cuemarkersize")}}},
        {"cuemarker_line", {open, Read::Typed, {readers("cuemarkerline")}}},
        {"iconsize_spin", {guarded, Read::Value, {any("iconsize")}}},

        // Texts and actions; actions live in the map only.
        {"item_text", {guarded, Read::Text, {any("texttext")}}},
        {"textgroup_text1", {guarded, Read::Text, {any("textgroup1")}}},
        {"textgroup_text2", {guarded, Read::Text, {any("textgroup2")}}},
        {"textgroup_text3", {guarded, Read::Text, {any("textgroup3")}}},
        {"textgroup_text4", {guarded, Read::Text, {any("textgroup4")}}},
        {"item_action", {open, Read::Text, {any("click")}}},
        {"item_action_right", {open, Read::Text, {any("rightclick")}}},
        {"item_action_double", {open, Read::Text, {any("doubleclick")}}},
        {"item_action_visibility", {open, Read::Text, {any("visibility")}}},
        {"item_text_action", {open, Read::Text, {any("textaction")}}},
        {"textgroup_action1", {guarded, Read::Text, {any("textgroupaction1")}}},
        {"textgroup_action2", {guarded, Read::Text, {any("textgroupaction2")}}},
        {"textgroupaction3", {guarded, Read::Text, {any("textgroupaction3")}}},
        {"textgroupaction4", {guarded, Read::Text, {any("textgroupaction4")}}},

        // Alignment belongs to each deck.
        {"radio_text_center", {guardedOwn, Read::Fixed, {any("textalign")}, "0"}},
        {"radio_text_left", {guardedOwn, Read::Fixed, {any("textalign")}, "1"}},
        {"radio_text_right", {guardedOwn, Read::Fixed, {any("textalign")}, "2"}},
        {"textgroup_aligncenter_radio", {guardedOwn, Read::Fixed, {any("textalign")}, "0"}},
        {"textgroup_alignleft_radio", {guardedOwn, Read::Fixed, {any("textalign")}, "1"}},
        {"textgroup_alignright_radio", {guardedOwn, Read::Fixed, {any("textalign")}, "2"}},

        // Flags.
        {"showup", {open, Read::Checked, {any("hasup")}, {}, {{"groupBox_7", Enable::Follow}}}},
        {"showsel", {guarded, Read::Checked, {any("hassel")}, {}, {{"groupBox_8", Enable::Follow}}}},
        {"showover", {guarded, Read::Checked, {any("hasover")}, {}, {{"groupBox_9", Enable::Follow}}}},
        {"showoversel", {guarded, Read::Checked, {any("hasoversel")}, {}, {{"groupBox_10", Enable::Follow}}}},
        {"showlogo", {guarded, Read::Checked, {any("haslogo")}, {}, {{"groupBox_12", Enable::Follow}}}},
        {"frommiddle_check_2", {guarded, Read::Checked, {any("frommiddle")}}},
        {"frommiddle_check", {guarded, Read::Checked, {any("frommiddle")}}},
        {"inverted_check", {open, Read::Checked, {any("inverted")}}},
        {"jogrotate_check", {guarded, Read::Checked, {any("rotatelogo")}}},
        {"cuemarker_hascue", {open, Read::Checked, {any("cuehascue")}}},
        {"cuemarker_hascuedown", {open, Read::Checked, {any("cuehascuedown")}}},
        {"cuemarker_hasline", {open, Read::Checked, {any("cuehasline")}}},
        {"iconhas_check",
         {guarded, Read::Checked, {any("hasicon")}, {},
          {{"tabWidget_3", Enable::Follow}, {"icon_select_button", Enable::Follow},
           {"icon_spinlabel", Enable::Follow}, {"iconsize_spin", Enable::Follow}, {"icon_name", Enable::Follow}}}},

        // Equalizer choices; "eqbass" means a different band place per type.
        {"eqbass_left_radio", {guarded, Read::Fixed, {nothing(roundBars), readers("eqbass")}, "0"}},
        {"eqbass_outside_radio", {guarded, Read::Fixed, {nothing(roundBars), readers("eqbass")}, "1"}},
        {"eqbass_middle_radio", {guarded, Read::Fixed, {nothing(roundBars), readers("eqbass")}, "2"}},
        {"eq_bass_top_radio", {guarded, Read::Fixed, {only(reading({"eqbass", "margin"}), "eqbass")}, "0"}},
        {"eq_bass_bottom_radio", {guarded, Read::Fixed, {only(reading({"eqbass", "margin"}), "eqbass")}, "1"}},
        {"eqmirror_no_radio", {guarded, Read::Fixed, {nothing(roundBars), readers("eqmirror")}, "0"}},
        {"eqmirror_yes_radio", {guarded, Read::Fixed, {nothing(roundBars), readers("eqmirror")}, "1"}},

        // Jog platter and logo: the map keeps the user's pictures whatever
        // the choice, the item draws the chosen one.
        {"jogfill_none_radio",
         {guarded, Read::Fixed, {jogPicture("customjoglogo")}, "0",
          {{"jogrotate_check", Enable::Off}, {"jogfill_image_load", Enable::Off}, {"jogfill_image_label", Enable::Off}}}},
        {"jogfill_cover_radio",
         {guarded, Read::Fixed, {jogPicture("customjoglogo")}, "1",
          {{"jogrotate_check", Enable::On}, {"jogfill_image_load", Enable::Off}, {"jogfill_image_label", Enable::Off}}}},
        {"jogfill_image_radio",
         {guarded, Read::Fixed, {jogPicture("customjoglogo")}, "2",
          {{"jogrotate_check", Enable::On}, {"jogfill_image_load", Enable::On}, {"jogfill_image_label", Enable::On}}}},
        {"logonone_radio",
         {guarded, Read::Fixed, {jogPicture("customlogo")}, "0",
          {{"logoload_button", Enable::Off}, {"logoName_label", Enable::Off}}}},
        {"logodefault_radio",
         {guarded, Read::Fixed, {jogPicture("customlogo")}, "1",
          {{"logoload_button", Enable::Off}, {"logoName_label", Enable::Off}}}},
        {"logocustom_radio",
         {guarded, Read::Fixed, {jogPicture("customlogo")}, "2",
          {{"logoload_button", Enable::On}, {"logoName_label", Enable::On}}}},

        // Aspect ratio choices: their handlers (editchoices.cpp) fix or free
        // the height; the types whose panel shows them take them.
        {"aspectother_radio", {guarded, Read::Fixed, {only(showing("groupbox_video"), "aspect")}, "0"}},
        {"aspect169_radio", {guarded, Read::Fixed, {only(showing("groupbox_video"), "aspect")}, "1"}},
        {"aspect43_radio", {guarded, Read::Fixed, {only(showing("groupbox_video"), "aspect")}, "2"}},
        {"image_aspectno", {guarded, Read::Fixed, {only(showing("groupBox_image"), "aspect")}, "0"}},
        {"image_aspect_yes", {guarded, Read::Fixed, {only(showing("groupBox_image"), "aspect")}, "1"}},

        // Skin panel check boxes: always the background.
        {"skinimage_check", {{Guard::Background, false}, Read::Checked, {any("hasimage")}}},
        {"checkBox", {{Guard::Background, false}, Read::Checked, {any("imagezoom")}}},

        // Geometry and the skin's size: their handlers read the number by
        // these records and add the moves and what follows them. Every
        // geometry edit needs a selected element: with nothing selected it
        // would otherwise move or resize the background, whose size belongs
        // to the skin fields.
        {"item_xpos", {guarded, Read::Typed, {any("posx")}}},
        {"item_ypos", {guardedOwn, Read::Typed, {any("posy")}}},   // the child follows the item's report
        {"item_width", {guarded, Read::Typed, {any("width")}}},
        {"item_height", {guarded, Read::Typed, {any("height")}}},
        {"orientation", {guarded, Read::Checked, {any("orientation")}}},
        {"skinwidth_edit", {{Guard::Background, false}, Read::Typed, {any("width")}}},
        {"skinheight_edit", {{Guard::Background, false}, Read::Typed, {any("height")}}},
    };
    // Some rows have no slot in this file, such as the aspect choices. Their handlers look the
    // record up for its rule and rows and do the writing themselves.
    return table;
}

// Gives a pointer into the static table, so the caller must not delete it and may keep it. An
// unknown name gives nullptr, which both field and targetsOf check for.
const edit::Record *edit::recordOf(const QString &widget)
{
    // constFind leaves the table as it is when the name is missing, and the result can be compared
    // with the end of the same table, since records() returns one object each time.
    const auto record = records().constFind(widget);
    return record != records().constEnd() ? &*record : nullptr;
}

namespace {

// The common way from a slot to its edit. The name goes to apply along with the record because the
// record doesn't hold the name of its own control. A name with no record does nothing, so a
// misspelt one shows as a control without effect.
void field(MainWindow &w, const QString &widget)
{
    if (const Record *record = recordOf(widget))
        apply(w, widget, *record);
}

// A jog's logo choice, and the Logo tab's fields as it leaves them.
void logoChoice(MainWindow &w, const QString &widget)
{
    // The choice has to be stored first: which Logo fields count depends on the picture the jog
    // now shows, and the other order would set them by the previous choice.
    field(w, widget);
    // With nothing selected the guarded edit above has changed nothing, and there is no element to
    // show the tab for.
    if (w.any_selected())
        panelfill::showFaderTab(w, w.get_selected(1));
}

} // namespace

// Fader dimensions.
void MainWindow::on_fader_lines_editingFinished() { field(*this, "fader_lines"); }
// The number the signal brings is left unnamed, as the value is read from the control itself. A
// spin box sends valueChanged at each step and editingFinished on Enter or loss of focus, so the
// last value may be written twice with the same result. It also sends valueChanged when code sets
// a new value, which is why a panel fill holds a panelfill::Quiet.
void MainWindow::on_fader_lines_valueChanged(int) { field(*this, "fader_lines"); }
void MainWindow::on_fader_lines_radius_editingFinished() { field(*this, "fader_lines_radius"); }
void MainWindow::on_fader_lines_radius_valueChanged(int) { field(*this, "fader_lines_radius"); }
void MainWindow::on_fader_line_width_editingFinished() { field(*this, "fader_line_width"); }
void MainWindow::on_fader_line_width_valueChanged(int) { field(*this, "fader_line_width"); }
void MainWindow::on_fader_line_height_editingFinished() { field(*this, "fader_line_height"); }
void MainWindow::on_fader_line_height_valueChanged(int) { field(*this, "fader_line_height"); }
void MainWindow::on_fader_inner_radius_editingFinished() { field(*this, "fader_inner_radius"); }
void MainWindow::on_fader_inner_radius_valueChanged(int) { field(*this, "fader_inner_radius"); }
// The three inner sizes have a key each and take effect only for types that read that key. On
// another type the edit finds no row and writes nothing.
void MainWindow::on_fader_inner_width_editingFinished() { field(*this, "fader_inner_width"); }
void MainWindow::on_fader_inner_width_valueChanged(int) { field(*this, "fader_inner_width"); }
void MainWindow::on_fader_inner_height_editingFinished() { field(*this, "fader_inner_height"); }
void MainWindow::on_fader_inner_height_valueChanged(int) { field(*this, "fader_inner_height"); }
void MainWindow::on_fader_fader_width_editingFinished() { field(*this, "fader_fader_width"); }
void MainWindow::on_fader_fader_width_valueChanged(int) { field(*this, "fader_fader_width"); }
void MainWindow::on_fader_fader_height_editingFinished() { field(*this, "fader_fader_height"); }
void MainWindow::on_fader_fader_height_valueChanged(int) { field(*this, "fader_fader_height"); }
void MainWindow::on_fader_fader_radius_editingFinished() { field(*this, "fader_fader_radius"); }
void MainWindow::on_fader_fader_radius_valueChanged(int) { field(*this, "fader_fader_radius"); }
void MainWindow::on_item_inner_brderwidth_editingFinished() { field(*this, "item_inner_brderwidth"); }
void MainWindow::on_item_inner_brderwidth_valueChanged(int) { field(*this, "item_inner_brderwidth"); }
// One box, two keys. With 3 entered for a fader, "faderborderwd" becomes 3 on the edited element
// alone; for a jog, "joglogoborderwd" becomes 3 on its twin as well.
void MainWindow::on_item_fd_faderborder_width_editingFinished() { field(*this, "item_fd_faderborder_width"); }
void MainWindow::on_item_fd_faderborder_width_valueChanged(int) { field(*this, "item_fd_faderborder_width"); }
// Does nothing for types that read "faderborderwd", which keep their tabs' borders under other
// keys. The remaining types write "borderfader".
void MainWindow::on_item_faderborder_width_editingFinished() { field(*this, "item_faderborder_width"); }
void MainWindow::on_item_faderborder_width_valueChanged(int) { field(*this, "item_faderborder_width"); }
// Writes "faderheight" for every type but the round equalizer, which has no such height.
void MainWindow::on_fader_height_editingFinished() { field(*this, "fader_height"); }
void MainWindow::on_fader_height_valueChanged(int) { field(*this, "fader_height"); }
// The key depends on the type here, so a change to this field has to be checked against the round
// equalizer, the other equalizers and the rest.
void MainWindow::on_fader_width_editingFinished() { field(*this, "fader_width"); }
void MainWindow::on_fader_width_valueChanged(int) { field(*this, "fader_width"); }

// Knob, ring and border fields.
void MainWindow::on_item_border_radius_editingFinished() { field(*this, "item_border_radius"); }
// For a meter this row is the cells' radius, and knob_border_width holds the border. Entering 4
// here sets its "cellradius" to 4, and entering 2 there sets its "borderwd" to 2. For types
// without cells the same two fields write "borderwd" and "borderknob". As a Read::Typed field it
// has no valueChanged slot, so the edit waits for Enter or loss of focus.
void MainWindow::on_item_border_width_editingFinished() { field(*this, "item_border_width"); }
void MainWindow::on_knob_border_width_editingFinished() { field(*this, "knob_border_width"); }
void MainWindow::on_knob_border_width_valueChanged(int) { field(*this, "knob_border_width"); }
// Three outcomes by type: nothing where "faderborderwd" is read, "cellborderwd" where that is
// read, and "borderring" otherwise.
void MainWindow::on_item_ringborder_width_editingFinished() { field(*this, "item_ringborder_width"); }
void MainWindow::on_item_ringborder_width_valueChanged(int) { field(*this, "item_ringborder_width"); }
// The same box counts bars for an equalizer: 8 is stored as "knobsize" for a knob and as
// "barsnumber" for an equalizer.
void MainWindow::on_knob_size_editingFinished() { field(*this, "knob_size"); }
void MainWindow::on_knob_size_valueChanged(int) { field(*this, "knob_size"); }
// Paired with knob_size in the same way: the ring's size for types that read "ringsize", the width
// of the bars for those that read "barswidth".
void MainWindow::on_ring_size_editingFinished() { field(*this, "ring_size"); }
void MainWindow::on_ring_size_valueChanged(int) { field(*this, "ring_size"); }
void MainWindow::on_knob_angle_editingFinished() { field(*this, "knob_angle"); }
void MainWindow::on_knob_angle_valueChanged(int) { field(*this, "knob_angle"); }

// Meter, cue marker and icon size.
void MainWindow::on_meter_cell_nb_editingFinished() { field(*this, "meter_cell_nb"); }
void MainWindow::on_meter_cell_nb_valueChanged(int) { field(*this, "meter_cell_nb"); }
void MainWindow::on_meter_height_editingFinished() { field(*this, "meter_height"); }
void MainWindow::on_meter_height_valueChanged(int) { field(*this, "meter_height"); }
// Writes "margin", and only for types that read both "cellsnb" and "margin". The round equalizer
// reads "margin" too but has no cells, so it sets its own through fader_width.
void MainWindow::on_meter_width_editingFinished() { field(*this, "meter_width"); }
void MainWindow::on_meter_width_valueChanged(int) { field(*this, "meter_width"); }
// The two cue marker numbers are typed fields, stored when the editing ends and not at each
// keystroke.
void MainWindow::on_cuemarker_size_editingFinished() { field(*this, "cuemarker_size"); }
void MainWindow::on_cuemarker_line_editingFinished() { field(*this, "cuemarker_line"); }
void MainWindow::on_iconsize_spin_editingFinished() { field(*this, "iconsize_spin"); }
void MainWindow::on_iconsize_spin_valueChanged(int) { field(*this, "iconsize_spin"); }

// Texts, actions and alignment.
void MainWindow::on_item_text_editingFinished() { field(*this, "item_text"); }
// Runs at each change, so the stored text keeps up with the typing. A text set by code sends this
// signal as well, so filling the field needs the signals blocked, or the shown text would be
// written back.
void MainWindow::on_item_text_textChanged() { field(*this, "item_text"); }
void MainWindow::on_textgroup_text1_editingFinished() { field(*this, "textgroup_text1"); }
void MainWindow::on_textgroup_text1_textChanged() { field(*this, "textgroup_text1"); }
void MainWindow::on_textgroup_text2_editingFinished() { field(*this, "textgroup_text2"); }
void MainWindow::on_textgroup_text2_textChanged() { field(*this, "textgroup_text2"); }
void MainWindow::on_textgroup_text3_editingFinished() { field(*this, "textgroup_text3"); }
void MainWindow::on_textgroup_text3_textChanged() { field(*this, "textgroup_text3"); }
void MainWindow::on_textgroup_text4_editingFinished() { field(*this, "textgroup_text4"); }
void MainWindow::on_textgroup_text4_textChanged() { field(*this, "textgroup_text4"); }
// The actions have no textChanged slot: the map keeps the former action until Enter is pressed or
// the field is left.
void MainWindow::on_item_action_editingFinished() { field(*this, "item_action"); }
void MainWindow::on_item_action_right_editingFinished() { field(*this, "item_action_right"); }
void MainWindow::on_item_action_double_editingFinished() { field(*this, "item_action_double"); }
void MainWindow::on_item_action_visibility_editingFinished() { field(*this, "item_action_visibility"); }
void MainWindow::on_item_text_action_editingFinished() { field(*this, "item_text_action"); }
// Unlike the single actions above, the four group actions need a selected element.
void MainWindow::on_textgroup_action1_editingFinished() { field(*this, "textgroup_action1"); }
void MainWindow::on_textgroup_action2_editingFinished() { field(*this, "textgroup_action2"); }
// This name and the next have no underscore before "action", unlike the first two. The table uses
// the same spelling, and the lookup depends on it.
void MainWindow::on_textgroupaction3_editingFinished() { field(*this, "textgroupaction3"); }
void MainWindow::on_textgroupaction4_editingFinished() { field(*this, "textgroupaction4"); }
// The radios use clicked, which Qt sends for a user's click but not when code checks the button,
// so showing an element doesn't write its alignment back.
void MainWindow::on_radio_text_center_clicked() { field(*this, "radio_text_center"); }
void MainWindow::on_radio_text_left_clicked() { field(*this, "radio_text_left"); }
void MainWindow::on_radio_text_right_clicked() { field(*this, "radio_text_right"); }
// These three write the same "textalign" values as the three above, so center is "0", left "1" and
// right "2" for a text group too.
void MainWindow::on_textgroup_aligncenter_radio_clicked() { field(*this, "textgroup_aligncenter_radio"); }
void MainWindow::on_textgroup_alignleft_radio_clicked() { field(*this, "textgroup_alignleft_radio"); }
void MainWindow::on_textgroup_alignright_radio_clicked() { field(*this, "textgroup_alignright_radio"); }

// Flags.
void MainWindow::on_showup_clicked() { field(*this, "showup"); }
// Stores the flag and lets groupBox_8 follow the check, so the fields of a state that is off can't
// be edited. The over, oversel and logo flags work alike with a group box each.
void MainWindow::on_showsel_clicked() { field(*this, "showsel"); }
void MainWindow::on_showover_clicked() { field(*this, "showover"); }
void MainWindow::on_showoversel_clicked() { field(*this, "showoversel"); }
void MainWindow::on_showlogo_clicked() { field(*this, "showlogo"); }
// Two check boxes for one key, "frommiddle". Whichever the user clicks, the same entry is written.
void MainWindow::on_frommiddle_check_2_clicked() { field(*this, "frommiddle_check_2"); }
void MainWindow::on_frommiddle_check_clicked() { field(*this, "frommiddle_check"); }
void MainWindow::on_inverted_check_clicked() { field(*this, "inverted_check"); }
// The jogfill radios enable this box for the cover and image choices and disable it for none.
void MainWindow::on_jogrotate_check_clicked() { field(*this, "jogrotate_check"); }
void MainWindow::on_cuemarker_hascue_clicked() { field(*this, "cuemarker_hascue"); }
void MainWindow::on_cuemarker_hascuedown_clicked() { field(*this, "cuemarker_hascuedown"); }
void MainWindow::on_cuemarker_hasline_clicked() { field(*this, "cuemarker_hasline"); }
// Five controls follow this check: the icon's colour tabs, the select button, the size label and
// box, and the name.
void MainWindow::on_iconhas_check_clicked() { field(*this, "iconhas_check"); }

// Equalizer, jog and logo choices.
void MainWindow::on_eqbass_left_radio_clicked() { field(*this, "eqbass_left_radio"); }
// The number stored in "eqbass" is read by type. "1" from this radio means outside, while the same
// "1" from eq_bass_bottom_radio means bottom on a round equalizer. The rows keep each set of
// radios to its own types, so the meanings can't mix.
void MainWindow::on_eqbass_outside_radio_clicked() { field(*this, "eqbass_outside_radio"); }
void MainWindow::on_eqbass_middle_radio_clicked() { field(*this, "eqbass_middle_radio"); }
// Top and bottom store "0" and "1", for types that read both "eqbass" and "margin".
void MainWindow::on_eq_bass_top_radio_clicked() { field(*this, "eq_bass_top_radio"); }
void MainWindow::on_eq_bass_bottom_radio_clicked() { field(*this, "eq_bass_bottom_radio"); }
// Neither mirror radio has an effect on a round equalizer, as the nothing row takes it out first.
void MainWindow::on_eqmirror_no_radio_clicked() { field(*this, "eqmirror_no_radio"); }
void MainWindow::on_eqmirror_yes_radio_clicked() { field(*this, "eqmirror_yes_radio"); }
// The three platter choices store "0", "1" or "2" in "customjoglogo". The load button and its
// label are enabled for "2" alone, the one choice that uses the user's own picture.
void MainWindow::on_jogfill_none_radio_clicked() { field(*this, "jogfill_none_radio"); }
void MainWindow::on_jogfill_cover_radio_clicked() { field(*this, "jogfill_cover_radio"); }
void MainWindow::on_jogfill_image_radio_clicked() { field(*this, "jogfill_image_radio"); }
// The logo choices go through logoChoice and not field, because a picture of the user's takes the
// place of the cap, and the cap's colour fields then change nothing.
void MainWindow::on_logonone_radio_clicked() { logoChoice(*this, "logonone_radio"); }
void MainWindow::on_logodefault_radio_clicked() { logoChoice(*this, "logodefault_radio"); }
void MainWindow::on_logocustom_radio_clicked() { logoChoice(*this, "logocustom_radio"); }

// Skin panel check boxes.
void MainWindow::on_skinimage_check_clicked() { field(*this, "skinimage_check"); }
// Writes "imagezoom" on the background even while an element is selected, as the skin's image
// check box does with "hasimage".
void MainWindow::on_checkBox_clicked() { field(*this, "checkBox"); }
