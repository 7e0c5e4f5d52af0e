/*
 * Describes the property panel as data: for each element type a builder function returns a Layout
 * saying which boxes, tabs and fields show, where they stand, what their labels read and which are
 * locked. The builders draw on shared name lists and rectangles, and slice colourRows() by
 * position. From a finished Layout, boundFields() works out the fields in use and heldFields()
 * picks those whose numbers have a range. Lookups by type name go through the registry's records,
 * which carry the layouts. Widgets appear here only as name strings, so a spelling must stay the
 * same in every list that uses it.
 */
#include "panellayouts.h"

#include "elements/registry.h"

namespace panel {

const QStringList &facetBoxes()
{
    // The names mix "groupBox" and "groupbox", and QStringList::contains() compares case, so a
    // layout's shown list has to copy the exact form. boundFields(), for instance, finds the text
    // box only as "groupBox_text" and the icon box only as "groupbox_icon".
    static const QStringList boxes = {
        "boxcolors",       "groupBox_text",   "groupBox_action",    "groupbox_icon",     "groupBox_image",
        "groupbox_cuemarker", "groupbox_textgroup", "groupbox_eqbass", "groupbox_eqmirror", "groupbox_jog",
        "groupbox_video",  "groupbox_logo",   "orientation"};
    return boxes;
}

const QStringList &extras()
{
    // These widgets go in a layout's extrasShown rather than its shown list: frommiddle_check_2
    // for the knob, frommiddle_check and inverted_check for the fader, groupbox_bassround for the
    // round equalizer.
    static const QStringList list = {"frommiddle_check_2", "groupbox_bassround", "frommiddle_check",
                                     "inverted_check"};
    return list;
}

const QStringList &sizeWidgets()
{
    // The label names do not tell which field they caption. The knob, for example, gives
    // label_knob_size the words "Fader W%" and label_ring_size "Fader H%", because each type
    // reuses the same labels for its own fields.
    static const QStringList list = {
        "knob_size",        "ring_size",         "fader_height",  "fader_width",
        "fader_height_label", "fader_width_label", "label_knob_size", "label_ring_size",
        "knob_angle",       "knob_angle_label",  "meter_height",  "meter_width",
        "meter_height_label", "meter_width_label", "meter_cell_nb", "tabWidget_fader"};
    return list;
}

// The order of this list is part of its contract: the helpers below cut it with mid(), and
// button() takes the first 20 entries. Indexes 0 to 7 are the first tab's rows, 8 to 15 the text
// colours, 16 to 19 the second tab's borders and 20 to 27 the extra widths. An entry added or
// moved in the middle shifts each later slice, so change the offsets with it.
const QStringList &colourRows()
{
    static const QStringList list = {
        // first tab: fill and border rows
        "fillcolor_button", "fillcolorend_button", "bordercolor_button", "bordercolorend_button",
        "item_fillcolor", "item_fillcolorend", "item_bordercolor", "item_bordercolorrend",
        // text colour rows of the four state tabs
        "item_textcolor_button", "item_textcolor", "item_selected_textcolor_button", "item_selected_textcolor",
        "item_over_textcolor_button", "item_over_textcolor", "item_oversel_textcolor_button",
        "item_oversel_textcolor",
        // border rows of the second tab
        "selected_bordercolor_button", "item_selected_bordercolor", "selected_bordercolorend_button",
        "item_selected_bordercolorrend",
        // extra border widths
        "knob_border_width", "label_borderwidth_2", "item_ringborder_width", "label_ringborderwidth_3",
        "item_faderborder_width", "label_ringborderwidth_2", "item_inner_brderwidth", "label_ringborderwidth_4"};
    return list;
}

const QStringList &borderRow()
{
    // Holds the labels as well as the fields. Layouts that give these labels new words list only
    // the two fields in rowHidden instead, so that the captions stay in view.
    static const QStringList list = {"label_borderwidth", "item_border_width", "label_radius", "item_border_radius"};
    return list;
}

// Index i here belongs to entry i of a layout's actionTabs, in the order click, right click,
// double click, visibility. boundFields() pairs the two by position, so reordering one without the
// other binds the wrong action.
const QStringList &actionFields()
{
    static const QStringList list = {"item_action", "item_action_right", "item_action_double",
                                     "item_action_visibility"};
    return list;
}

// Starts from the geometry fields, adds what the layout shows, then takes away what it leaves
// empty. A round button comes out with x, y, width, border width, the two text fields, the icon
// size and the four actions: eleven names, its height and radius having been removed again.
QStringList boundFields(const Layout &l)
{
    QStringList list = {"item_xpos", "item_ypos", "item_width", "item_height"};
    // A hidden border width or radius is no field of the type, even where its label stays on with
    // another caption. The knob loses both here and gets knob_size and ring_size through filled
    // instead.
    for (const QString &name : {"item_border_width", "item_border_radius"})
        if (!l.rowHidden.contains(name))
            list << name;
    // A type's own fields come only from this list. Showing a spin box through sizeShown does not
    // bind it; it has to be named in filled too.
    list << l.filled;
    // The text group's box has another name, "groupbox_textgroup", so it does not add these two
    // fields. Its texts and actions arrive through filled.
    if (l.shown.contains("groupBox_text"))
        list << "item_text" << "item_text_action";
    if (l.shown.contains("groupbox_icon"))
        list << "iconsize_spin";
    for (int i = 0; i < actionFields().size(); ++i)
        if (l.actionTabs.value(i))
            list << actionFields().at(i);
    // Only Height::Empty drops the height here. With Disabled, FieldKept or FieldDisabled the
    // field stays bound, so round meters and round equalizers still carry item_height.
    if (l.height == Height::Empty)
        list.removeAll("item_height");
    // Runs last so that blank wins over the additions above. The text layouts do not hide the
    // border width and radius, so both are added first and taken out here.
    for (const QString &name : l.blank)
        list.removeAll(name);
    return list;
}

// The number range of each field that has one. Geometry, border width and radius fields are absent
// on purpose of the lookup: heldRange() answers nullptr for them and heldFields() passes them
// over.
const QVector<Held> &heldRanges()
{
    // The ranges differ between fields that look alike: fader_width stops at 99 but
    // fader_fader_width at 100, and knob_angle runs to 180. The optional fourth entry is given
    // only for the two font buttons, which share "textsize".
    static const QVector<Held> list = {
        {"knob_size", 0, 99},           {"ring_size", 0, 99},
        {"fader_width", 0, 99},         {"fader_height", 0, 99},
        {"knob_angle", 0, 180},         {"meter_cell_nb", 0, 180},
        {"meter_width", 0, 100},        {"meter_height", 0, 100},
        {"fader_lines", 0, 180},        {"fader_lines_radius", 0, 180},
        {"fader_line_width", 0, 100},   {"fader_line_height", 0, 100},
        {"fader_inner_width", 0, 100},  {"fader_inner_height", 0, 100},
        {"fader_inner_radius", 0, 180}, {"fader_fader_width", 0, 100},
        {"fader_fader_height", 0, 100}, {"fader_fader_radius", 0, 180},
        {"knob_border_width", 0, 99},   {"item_ringborder_width", 0, 99},
        {"item_inner_brderwidth", 0, 99}, {"item_faderborder_width", 0, 99},
        {"item_fd_faderborder_width", 0, 99}, {"iconsize_spin", 0, 100},
        // The font dialog's sizes.
        {"item_textfont_button", 1, 512, "textsize"}, {"textgroup_font_button", 1, 512, "textsize"},
    };
    return list;
}

// Linear search by exact name. The pointer leads into the static list of heldRanges(), so it stays
// valid and the caller must not delete it; nullptr means the field has no range, which callers
// have to test for.
const Held *heldRange(const QString &widget)
{
    for (const Held &h : heldRanges())
        if (h.widget == widget)
            return &h;
    return nullptr;
}

// Narrows boundFields() to the names heldRange() knows. For a knob that leaves its eight filled
// fields; for a plain shape nothing, since x, y, width, height and the border fields have no
// entry.
QStringList heldFields(const Layout &l)
{
    QStringList list;
    for (const QString &name : boundFields(l))
        if (heldRange(name))
            list << name;
    // The font buttons are never among boundFields(), so they are added by the box that holds
    // them. A text element therefore gets exactly one held field, item_textfont_button, and a text
    // group only textgroup_font_button.
    if (l.shown.contains("groupBox_text"))
        list << "item_textfont_button";
    if (l.shown.contains("groupbox_textgroup"))
        list << "textgroup_font_button";
    return list;
}

namespace {

// Groups of colour rows, as the types name them.
QStringList firstTabRows() { return colourRows().mid(0, 8); }
// The text colour button and its swatch for the first tab alone; the same pair for the other three
// state tabs sits at indexes 10 to 15.
QStringList firstTextRow() { return colourRows().mid(8, 2); }
QStringList secondTabBorderRows() { return colourRows().mid(16, 4); }
// This and the next three helpers each give a border width field with its label, which stand side
// by side in colourRows(), starting at 20, 22, 24 and 26.
QStringList knobWidth() { return colourRows().mid(20, 2); }
QStringList ringWidth() { return colourRows().mid(22, 2); }
QStringList faderWidth() { return colourRows().mid(24, 2); }
QStringList innerWidth() { return colourRows().mid(26, 2); }

// The panel size most types use. The button and the knob give their own, 1000 and 900 high; the
// button's boxes reach down to y 864, past the 850 here.
const QRect panelRect(0, 10, 280, 850);
const QRect rowBoxRect(0, 20, 260, 191);
// Ends at y 190, which is just the height the fader gives its geometry box. A lower box would cut
// the tabs off.
const QRect faderTabsRect(0, 110, 260, 80);
// Spin box places in the geometry box: rows 3 and 4, left and right, and row 5 left.
const QRect row3Left(72, 80, 51, 20), row3Right(198, 80, 51, 20);
// With row 3 at y 80 to 100, row 4 ends at 129 and row 5 at 160. A layout's groupBox_3 must be
// taller than its lowest row: the knob uses row 5 and is 170 high, the round meter stops at row 3
// and makes do with 107.
const QRect row4Left(72, 109, 51, 20), row4Right(198, 109, 51, 20);
const QRect row5Left(72, 140, 51, 20);

// Unlike the lists above, this vector is built at program start rather than on first use. A
// builder that reads it must not run from a static initialiser of another source file, where the
// order of construction is not fixed.
const QVector<bool> onlyFirstTab{true, false, false, false, false};
// Keeps five entries to match onlyFirstTab, so that captions and tabs pair up by index.
QStringList onlyFirstCaption(const QString &caption) { return {caption, "", "", "", ""}; }

// Action tabs: all four, source and visibility, or visibility alone.
void allActions(Layout &l, const QString &rightCaption)
{
    // The four flags follow the order of actionFields(), and the captions the same order. Only the
    // right click caption varies between callers.
    l.actionTabs = {true, true, true, true};
    l.actionCaptions = QStringList{"Click", rightCaption, "Dbl Clk", "Visibility"};
}
void clickAndVisibility(Layout &l, const QString &clickCaption)
{
    // Binds item_action and item_action_visibility only. Meters, covers and colour visuals caption
    // the first one "Source", the text types "Click"; the field behind it is the same.
    l.actionTabs = {true, false, false, true};
    l.actionCaptions = QStringList{clickCaption, "", "", "Visibility"};
}
void visibilityOnly(Layout &l)
{
    // The first three captions stay as empty strings so that "Visibility" keeps index 3.
    l.actionTabs = {false, false, false, true};
    l.actionCaptions = QStringList{"", "", "", "Visibility"};
}

} // namespace

Layout button(bool round)
{
    Layout l;
    l.title = "Button Properties";
    l.shown = QStringList{"boxcolors", "groupBox_text", "groupBox_action", "groupbox_icon"};
    l.deck2Locked = QStringList{"groupbox_icon", "groupBox_3", "groupBox_type", "groupBox_action", "groupBox_text",
                                "group_combo"};
    // Boxes are stacked by hand with gaps of 5: groupBox_3 ends at 60 + 110 = 170 and boxcolors
    // starts at 175, ends at 456, and the text box follows at 461. Making one box taller means
    // moving each box below it.
    l.places = {
        {"groupBox", QRect(0, 10, 280, 1000)},
        {"groupBox_3", QRect(10, 60, 260, 110)},
        {"boxcolors", QRect(10, 175, 260, 281)},
        {"tabWidget", QRect(2, 40, 256, 240)},
        {"groupBox_7", QRect(0, 20, 252, 191)},
        {"groupBox_text", QRect(10, 461, 260, 161)},
        {"groupBox_action", QRect(10, 627, 260, 91)},
        {"groupbox_icon", QRect(10, 723, 260, 141)},
        {"item_textcolor_button", QRect(10, 160, 66, 23)},
        {"item_textcolor", QRect(80, 160, 45, 23)},
    };
    if (round) {
        // As high as wide, and no corner radius.
        l.height = Height::Empty;
        l.disabled = QStringList{"item_border_radius", "label_radius"};
        // Disabling the radius does not unbind it; boundFields() looks at blank and rowHidden, not
        // at disabled. Both lists are therefore needed.
        l.blank = QStringList{"item_border_radius"};
    }
    // Tabs and captions have five entries each and are matched by position; a tab that is off gets
    // an empty caption.
    l.colourTabs = {true, true, true, true, false};
    l.colourCaptions = QStringList{"Off", "On", "Over", "On+Over", ""};
    // The first 20 entries are all colour rows up to the second tab's borders, text colours of the
    // four states included, but none of the extra border widths.
    l.colourRowsShown = colourRows().mid(0, 20);
    l.stateChecks = true;
    allActions(l, "R. Clk");
    l.preview = Preview::OpenTab;
    return l;
}

// A knob has no border width or radius of its own in the geometry box; their places go to
// percentages. Its bound fields are x, y, width, the eight in filled and the four actions.
Layout knob()
{
    Layout l;
    l.title = "Knob Properties";
    l.shown = QStringList{"boxcolors", "groupBox_action"};
    l.extrasShown = QStringList{"frommiddle_check_2"};
    l.deck2Locked = QStringList{"groupbox_icon", "groupBox_3", "groupBox_type", "groupBox_action", "group_combo"};
    l.places = {
        {"groupBox", QRect(0, 10, 280, 900)},
        {"groupBox_3", QRect(10, 60, 260, 170)},
        {"boxcolors", QRect(10, 235, 260, 241)},
        {"tabWidget", QRect(2, 40, 256, 200)},
        {"groupBox_7", QRect(0, 20, 252, 170)},
        {"groupBox_action", QRect(10, 481, 260, 91)},
        {"knob_size", row3Left},
        {"ring_size", row3Right},
        {"fader_width", row4Left},
        {"fader_height", row4Right},
        {"knob_angle", row5Left},
    };
    l.height = Height::Empty;
    // Hides the two spin boxes but not their labels, which the captions below turn into "Ring %"
    // and "Knob %".
    l.rowHidden = QStringList{"item_border_width", "item_border_radius"};
    // The label names mislead here: label_knob_size and label_ring_size caption the fader's width
    // and height, and fader_width_label captions the angle.
    l.captions = {{"label_borderwidth", "Ring %"},
                  {"label_radius", "Knob %"},
                  {"label_knob_size", "Fader W%"},
                  {"label_ring_size", "Fader H%"},
                  {"fader_width_label", "Angle"}};
    l.sizeShown = QStringList{"knob_size", "ring_size", "fader_width", "fader_height", "knob_angle",
                              "label_knob_size", "label_ring_size", "fader_width_label"};
    // The last three are border widths that live on the colour tabs. They have to be listed here
    // as well as in colourRowsShown, since the latter does not bind anything.
    l.filled = QStringList{"knob_size",  "ring_size",         "fader_width",           "fader_height",
                           "knob_angle", "knob_border_width", "item_ringborder_width", "item_faderborder_width"};
    l.colourTabs = {true, true, true, true, false};
    l.colourCaptions = QStringList{"Knob", "Ring", "Ring On", "Fader", ""};
    l.colourRowsShown = firstTabRows() + secondTabBorderRows() + knobWidth() + ringWidth() + faderWidth();
    allActions(l, "R.Clk");
    l.preview = Preview::OpenTab;
    return l;
}

// The one type whose sizes sit in a tab widget of their own, so sizeShown names just the tabs
// while filled lists the fields inside them one by one.
Layout fader()
{
    Layout l;
    l.title = "Fader Properties";
    l.shown = QStringList{"boxcolors", "groupBox_action", "orientation"};
    l.extrasShown = QStringList{"frommiddle_check", "inverted_check"};
    l.deck2Locked = QStringList{"groupBox_3", "groupBox_type", "groupBox_action", "group_combo", "orientation"};
    l.places = {
        {"groupBox", panelRect},
        {"groupBox_3", QRect(10, 95, 260, 190)},
        {"tabWidget_fader", faderTabsRect},
        {"boxcolors", QRect(10, 294, 260, 236)},
        {"tabWidget", QRect(2, 40, 256, 201)},
        {"groupBox_7", rowBoxRect},
        {"groupBox_action", QRect(10, 535, 260, 91)},
    };
    l.sizeShown = QStringList{"tabWidget_fader"};
    // item_fd_faderborder_width is not in colourRows(), so it appears here without a matching
    // entry in colourRowsShown. The geometry box's border width and radius are neither hidden nor
    // blank, so boundFields() adds them too.
    l.filled = QStringList{"fader_lines",        "fader_line_width",  "fader_line_height",     "fader_lines_radius",
                           "fader_inner_width",  "fader_inner_height", "fader_inner_radius",   "fader_fader_width",
                           "fader_fader_height", "fader_fader_radius", "item_inner_brderwidth",
                           "item_fd_faderborder_width"};
    l.colourTabs = {true, true, true, true, true};
    l.colourCaptions = QStringList{"Back", "Lines", "Inner", "InnerOn", "Fader"};
    // The lit inner track has no border width of its own.
    l.colourRowsShown = firstTabRows() + secondTabBorderRows() + innerWidth();
    allActions(l, "R. Clk");
    l.preview = Preview::OpenTab;
    return l;
}

// Keeps the normal border width and radius fields bound, but words the border width label as "Cell
// Radius". The cell fields take rows 4 and 5, which is why the geometry box is 166 high.
Layout meter()
{
    Layout l;
    l.title = "Meter Properties";
    l.shown = QStringList{"boxcolors", "groupBox_action", "orientation"};
    l.deck2Locked = QStringList{"groupBox_3", "groupBox_type", "groupBox_action", "group_combo", "orientation"};
    l.places = {
        {"groupBox", panelRect},
        {"groupBox_3", QRect(10, 95, 260, 166)},
        {"boxcolors", QRect(10, 267, 260, 276)},
        {"tabWidget", QRect(2, 40, 256, 241)},
        {"groupBox_7", rowBoxRect},
        {"groupBox_action", QRect(10, 550, 260, 91)},
        {"meter_width", row4Left},
        {"meter_height", row4Right},
        {"meter_cell_nb", row5Left},
    };
    // label_knob_size and label_ring_size stand for the cell fields here, and fader_width_label
    // for the cell count, although no knob or fader field is shown.
    l.captions = {{"label_borderwidth", "Cell Radius"},
                  {"label_knob_size", "Cells %"},
                  {"label_ring_size", "Cell Size"},
                  {"fader_width_label", "Cell #"}};
    l.sizeShown = QStringList{"meter_width", "meter_height", "meter_cell_nb", "label_knob_size", "label_ring_size",
                              "fader_width_label"};
    l.filled = QStringList{"meter_width", "meter_height", "meter_cell_nb", "knob_border_width",
                           "item_ringborder_width"};
    l.colourTabs = {true, true, true, false, false};
    l.colourCaptions = QStringList{"Back", "Cell", "Cell On", "", ""};
    // Sixteen rows: eight of the first tab, four second tab borders, and the knob and ring widths,
    // which serve as the meter's extra widths and are bound through filled.
    l.colourRowsShown = firstTabRows() + secondTabBorderRows() + knobWidth() + ringWidth();
    clickAndVisibility(l, "Source");
    l.preview = Preview::OpenTab;
    return l;
}

// Uses one percentage, knob_size, under the radius label, which now reads "Ring %". The radius
// field is hidden and so unbound, while the normal border width stays.
Layout roundMeter()
{
    Layout l;
    l.title = "Circular Visual Properties";
    l.shown = QStringList{"boxcolors", "groupBox_action"};
    l.deck2Locked = QStringList{"groupbox_icon", "groupBox_3", "groupBox_type", "groupBox_action", "group_combo"};
    l.places = {
        {"groupBox", panelRect},
        {"groupBox_3", QRect(10, 60, 260, 107)},
        {"boxcolors", QRect(10, 170, 260, 206)},
        {"tabWidget", QRect(2, 40, 256, 241)},
        {"groupBox_7", rowBoxRect},
        {"groupBox_action", QRect(10, 388, 260, 91)},
        {"knob_size", row3Left},
    };
    // Disabled, not Empty: the height cannot be edited but remains among boundFields().
    l.height = Height::Disabled;
    l.rowHidden = QStringList{"item_border_radius"};
    l.captions = {{"label_radius", "Ring %"}};
    l.sizeShown = QStringList{"knob_size"};
    l.filled = QStringList{"knob_size"};
    l.colourTabs = {true, true, false, false, false};
    l.colourCaptions = QStringList{"Off", "On", "", "", ""};
    l.colourRowsShown = firstTabRows() + secondTabBorderRows();
    clickAndVisibility(l, "Source");
    l.preview = Preview::OnlyTabOne;
    return l;
}

// The rectangle and the circle differ only in height and radius. The rectangle binds seven fields,
// the four of geometry, the two of the border and the visibility action; the circle drops height
// and radius and binds five.
Layout shape(bool circle)
{
    Layout l;
    l.title = "Shape Properties";
    l.shown = QStringList{"boxcolors", "groupBox_action"};
    l.deck2Locked = QStringList{"groupBox_3", "groupBox_type", "group_combo", "groupBox_action"};
    l.places = {
        {"groupBox", panelRect},
        {"groupBox_3", QRect(10, 60, 260, 110)},
        {"boxcolors", QRect(10, 175, 260, 221)},
        {"tabWidget", QRect(2, 40, 256, 181)},
        {"groupBox_7", rowBoxRect},
        {"groupBox_action", QRect(10, 406, 260, 91)},
    };
    if (circle) {
        // As high as wide, and no corner radius.
        l.height = Height::Empty;
        l.disabled = QStringList{"item_border_radius", "label_radius"};
        l.blank = QStringList{"item_border_radius"};
    }
    l.colourTabs = onlyFirstTab;
    l.colourCaptions = onlyFirstCaption("Colors");
    l.colourRowsShown = firstTabRows();
    visibilityOnly(l);
    return l;
}

// The text and the text group: an 80 pixel geometry box whose border row is
// out of view, and a texts box that a deck-2 child may still edit.
Layout text(bool group)
{
    Layout l;
    // The two names differ in case and wording, and later code depends on that: boundFields() and
    // heldFields() test for each one separately.
    const QString textBox = group ? "groupbox_textgroup" : "groupBox_text";
    l.title = group ? "Text Group Properties" : "Textzone Properties";
    l.shown = group ? QStringList{"groupbox_textgroup", "groupBox_action"}
                    : QStringList{"boxcolors", "groupBox_text", "groupBox_action"};
    l.deck2Locked = QStringList{"groupBox_3", "groupBox_type", "groupBox_action", "group_combo"};
    // The texts box is left out of deck2Locked and named here instead, so a deck-2 child keeps its
    // own text while its geometry and actions are locked.
    l.alwaysEnabled = QStringList{textBox, "groupBox_7"};
    // Row 3 starts at y 80, exactly where this box ends, which is what puts the border row out of
    // view without hiding it.
    l.places = {{"groupBox", panelRect}, {"groupBox_3", QRect(10, 60, 260, 80)}};
    if (group) {
        l.places << Place{"groupBox_7", QRect(0, 20, 260, 75)} << Place{"groupbox_textgroup", QRect(10, 145, 260, 221)}
                 << Place{"groupBox_action", QRect(10, 371, 260, 91)};
    } else {
        // The text colour row moves up to y 7, from the y 160 it has on a button, because the row
        // box is only 75 high here and holds nothing else.
        l.places << Place{"boxcolors", QRect(10, 145, 260, 121)} << Place{"tabWidget", QRect(2, 40, 256, 80)}
                 << Place{"groupBox_7", QRect(0, 20, 254, 75)} << Place{"groupBox_text", QRect(10, 268, 260, 161)}
                 << Place{"groupBox_action", QRect(10, 434, 260, 91)}
                 << Place{"item_textcolor_button", QRect(10, 7, 66, 23)}
                 << Place{"item_textcolor", QRect(80, 7, 45, 23)};
        l.colourTabs = onlyFirstTab;
        l.colourCaptions = onlyFirstCaption("Color");
        l.colourRowsShown = firstTextRow();
    }
    // The field names are not regular: the first two actions are spelled with an underscore,
    // textgroupaction3 and textgroupaction4 without. Copy them as they are, since lookups go by
    // the exact string.
    if (group)
        l.filled = QStringList{"textgroup_text1",   "textgroup_text2",   "textgroup_text3",  "textgroup_text4",
                               "textgroup_action1", "textgroup_action2", "textgroupaction3", "textgroupaction4"};
    // The border row is not in rowHidden, so without the blank list below, boundFields() would
    // still return the width and the radius.
    l.disabled = QStringList{"item_border_width", "item_border_radius", "label_radius"};
    if (!group)
        l.disabled << "item_textcolor";
    l.blank = QStringList{"item_border_width", "item_border_radius"};
    clickAndVisibility(l, "Click");
    return l;
}

// Shares the knob's size fields but gives them other words: knob_size is the logo's percentage,
// fader_width and fader_height are the sticker's.
Layout jog()
{
    Layout l;
    l.title = "Jog Properties";
    l.shown = QStringList{"boxcolors", "groupBox_action", "groupbox_logo", "groupbox_jog"};
    l.deck2Locked = QStringList{"groupBox_3",    "groupBox_type", "group_combo",    "groupbox_video",
                                "groupbox_logo", "groupbox_jog",  "groupBox_action"};
    l.places = {
        {"groupBox", panelRect},
        {"groupBox_3", QRect(10, 60, 260, 140)},
        {"tabWidget_fader", faderTabsRect},
        {"boxcolors", QRect(10, 200, 260, 236)},
        {"tabWidget", QRect(2, 40, 256, 241)},
        {"groupBox_7", rowBoxRect},
        {"groupbox_logo", QRect(10, 443, 260, 71)},
        {"groupbox_jog", QRect(10, 525, 260, 121)},
        {"groupBox_action", QRect(10, 656, 260, 91)},
        {"knob_size", row3Left},
        {"ring_size", row3Right},
        {"fader_width", row4Left},
        {"fader_height", row4Right},
    };
    l.height = Height::Empty;
    l.rowHidden = QStringList{"item_border_width", "item_border_radius"};
    l.captions = {{"label_radius", "Logo %"},
                  {"label_borderwidth", "Ring %"},
                  {"label_knob_size", "Sticker W%"},
                  {"label_ring_size", "Sticker H%"}};
    l.sizeShown = QStringList{"knob_size", "ring_size", "fader_width", "fader_height", "label_knob_size",
                              "label_ring_size"};
    // The logo tab's border width is the fader's field.
    l.filled = QStringList{"knob_size",         "ring_size",             "fader_width",            "fader_height",
                           "knob_border_width", "item_ringborder_width", "item_faderborder_width",
                           "item_fd_faderborder_width"};
    // All five tabs are in use, the fifth for the logo. Its width field comes through filled
    // alone, as it has no row in colourRows().
    l.colourTabs = {true, true, true, true, true};
    l.colourCaptions = QStringList{"Jog", "Ring", "Ring On", "Sticker", "Logo"};
    l.colourRowsShown = firstTabRows() + secondTabBorderRows() + knobWidth() + ringWidth() + faderWidth();
    visibilityOnly(l);
    l.preview = Preview::OpenTab;
    return l;
}

// Both forms share the bar count in knob_size and the bar width in ring_size. The round one adds
// an offset in row 4 and a bass box, the straight one two boxes for bass and mirror, so heights
// and positions depend on the flag.
Layout equalizer(bool round)
{
    Layout l;
    l.title = round ? "Round EQ Properties" : "EQ Properties";
    l.shown = round ? QStringList{"boxcolors", "groupBox_action"}
                    : QStringList{"boxcolors", "groupBox_action", "groupbox_eqbass", "groupbox_eqmirror"};
    if (round)
        l.extrasShown = QStringList{"groupbox_bassround"};
    l.deck2Locked = QStringList{"groupBox_3", "groupBox_type", "group_combo", "groupBox_action"};
    // The parentheses are needed: << binds tighter than ?:, so without them the flag itself would
    // be streamed into the list.
    l.deck2Locked << (round ? QStringList{"groupbox_bassround"} : QStringList{"groupbox_eqmirror", "groupbox_eqbass"});
    l.places = {
        {"groupBox", panelRect},
        {"groupBox_3", QRect(10, 60, 260, round ? 140 : 105)},
        {"tabWidget_fader", faderTabsRect},
        {"boxcolors", QRect(10, round ? 200 : 165, 260, 116)},
        {"tabWidget", QRect(2, 40, 256, 241)},
        {"groupBox_7", rowBoxRect},
        {"knob_size", row3Left},
        {"ring_size", row3Right},
    };
    if (round)
        l.places << Place{"groupbox_bassround", QRect(10, 325, 260, 51)} << Place{"fader_width", row4Left}
                 << Place{"groupBox_action", QRect(10, 387, 260, 91)};
    else
        l.places << Place{"groupbox_eqbass", QRect(10, 290, 260, 51)}
                 << Place{"groupbox_eqmirror", QRect(10, 351, 260, 51)}
                 << Place{"groupBox_action", QRect(10, 412, 260, 91)};
    // A disabled height is still bound, so the round form does not lose item_height the way a
    // round button does.
    l.height = round ? Height::Disabled : Height::Shown;
    l.rowHidden = QStringList{"item_border_width", "item_border_radius"};
    l.captions = {{"label_radius", "Bars #"}, {"label_borderwidth", "Bar Width%"}};
    l.sizeShown = QStringList{"knob_size", "ring_size"};
    l.filled = QStringList{"knob_size", "ring_size"};
    // The offset reuses fader_width and takes four entries: its place above, its caption, its
    // visibility and its binding. Leaving out the one in filled would show a spin box that
    // boundFields() and heldFields() do not know.
    if (round) {
        l.captions << Caption{"label_knob_size", "Offset%"};
        l.sizeShown << "fader_width" << "label_knob_size";
        l.filled << "fader_width";
    }
    l.colourTabs = onlyFirstTab;
    l.colourCaptions = onlyFirstCaption("Fill");
    // The fill colour alone: the rows below it lie out of the colour box's view.
    l.colourRowsShown = QStringList{"fillcolor_button", "item_fillcolor"};
    visibilityOnly(l);
    l.preview = Preview::Zero;
    return l;
}

// Four tabs, each with a single fill colour and no gradient end or border rows. The cue marker's
// two fields are bound through filled but have no entry in heldRanges().
Layout songPosition()
{
    Layout l;
    l.title = "Song Progress Properties";
    l.shown = QStringList{"boxcolors", "groupBox_action", "groupbox_cuemarker"};
    l.deck2Locked = QStringList{"groupBox_3", "groupBox_type", "group_combo", "groupbox_cuemarker", "groupBox_action"};
    l.places = {
        {"groupBox", panelRect},
        {"groupBox_3", QRect(10, 60, 260, 80)},
        {"boxcolors", QRect(10, 145, 260, 130)},
        {"tabWidget", QRect(2, 40, 256, 80)},
        {"groupBox_7", rowBoxRect},
        {"item_textcolor_button", QRect(10, 160, 66, 23)},
        {"item_textcolor", QRect(80, 160, 45, 23)},
        {"groupbox_cuemarker", QRect(10, 265, 260, 81)},
        {"groupBox_action", QRect(10, 356, 260, 91)},
    };
    l.rowHidden = borderRow();
    l.colourTabs = {true, true, true, true, false};
    l.filled = QStringList{"cuemarker_line", "cuemarker_size"};
    l.colourCaptions = QStringList{"High", "Mid", "Low", "Played", ""};
    l.colourRowsShown = QStringList{"fillcolor_button", "item_fillcolor"};
    visibilityOnly(l);
    return l;
}

// The picture and media types share the plain panel and geometry box.
static Layout picture(const QString &title, int geometryHeight)
{
    // Sets only the title, the two outer places and a hidden border row. Callers append to places
    // with <<, and replace rowHidden when they want the border width back.
    Layout l;
    l.title = title;
    l.places = {{"groupBox", panelRect}, {"groupBox_3", QRect(10, 60, 260, geometryHeight)}};
    l.rowHidden = borderRow();
    return l;
}

// Keeps the hidden border row from picture(), so the bound fields are the four of geometry and the
// visibility action.
Layout image()
{
    Layout l = picture("Image Properties", 90);
    l.shown = QStringList{"groupBox_image", "groupBox_action"};
    // The deck of an image is fixed; a deck-2 image is edited like a deck-1 one.
    l.alwaysDisabled = QStringList{"group_combo", "groupBox_type"};
    l.alwaysEnabled = QStringList{"groupBox_3", "groupBox_action"};
    l.places << Place{"groupBox_image", QRect(10, 165, 260, 71)} << Place{"groupBox_action", QRect(10, 246, 260, 91)};
    visibilityOnly(l);
    l.preview = Preview::TabZero;
    return l;
}

Layout cover()
{
    Layout l = picture("Cover Properties", 110);
    l.shown = QStringList{"boxcolors", "groupBox_action"};
    l.selRowBox = false;
    l.deck2Locked = QStringList{"groupBox_3", "groupBox_type", "group_combo", "groupBox_action"};
    // As tall as the button's colour box, so that the text colour row shows.
    l.places << Place{"boxcolors", QRect(10, 175, 260, 281)} << Place{"tabWidget", QRect(2, 40, 256, 240)}
             << Place{"groupBox_7", rowBoxRect} << Place{"groupBox_action", QRect(10, 468, 260, 91)}
             << Place{"item_textcolor_button", QRect(10, 160, 66, 23)}
             << Place{"item_textcolor", QRect(80, 160, 45, 23)};
    // Replaces the whole border row set by picture() with the radius pair only, which brings the
    // border width and its label back and binds the field.
    l.rowHidden = QStringList{"label_radius", "item_border_radius"};
    l.colourTabs = {true, true, false, false, false};
    l.colourCaptions = QStringList{"Unloaded", "Loaded", "", "", ""};
    l.colourRowsShown = firstTabRows() + firstTextRow();
    clickAndVisibility(l, "Source");
    l.preview = Preview::OnlyTabOne;
    return l;
}

// Like the cover it restores the border width, and it has a box of its own above the colours, so
// these start at 241 instead of 175.
Layout video()
{
    Layout l = picture("Video Properties", 110);
    l.shown = QStringList{"groupbox_video", "boxcolors", "groupBox_action"};
    l.deck2Locked = QStringList{"groupBox_3", "groupBox_type", "group_combo", "groupbox_video", "groupBox_action"};
    l.places << Place{"groupbox_video", QRect(10, 175, 260, 51)} << Place{"boxcolors", QRect(10, 241, 260, 221)}
             << Place{"tabWidget", QRect(2, 40, 256, 181)} << Place{"groupBox_7", rowBoxRect}
             << Place{"groupBox_action", QRect(10, 472, 260, 91)};
    // boundFields() treats this value like a shown height: item_height stays in the list.
    l.height = Height::FieldKept;
    l.rowHidden = QStringList{"label_radius", "item_border_radius"};
    l.colourTabs = onlyFirstTab;
    l.colourCaptions = onlyFirstCaption("Colors");
    l.colourRowsShown = firstTabRows();
    visibilityOnly(l);
    l.preview = Preview::Zero;
    return l;
}

// Shows no facet boxes and sets no action tabs, which leaves x, y, width and height as its only
// bound fields.
Layout logo()
{
    Layout l = picture("Logo Properties", 90);
    l.alwaysDisabled = QStringList{"group_combo", "groupBox_type"};
    l.alwaysEnabled = QStringList{"groupBox_3"};
    l.height = Height::FieldDisabled;
    l.colours = false;
    return l;
}

// Arranged like a shape, but with the deck controls always disabled, as for an image, and the
// geometry and action boxes always enabled.
Layout browser()
{
    Layout l = picture("Browser Properties", 110);
    l.shown = QStringList{"boxcolors", "groupBox_action"};
    l.alwaysDisabled = QStringList{"group_combo", "groupBox_type"};
    l.alwaysEnabled = QStringList{"groupBox_3", "groupBox_action"};
    l.places << Place{"boxcolors", QRect(10, 175, 260, 221)} << Place{"tabWidget", QRect(2, 40, 256, 181)}
             << Place{"groupBox_7", rowBoxRect} << Place{"groupBox_action", QRect(10, 406, 260, 91)};
    // Takes the border width out of the hidden set from picture(), so it is shown and bound while
    // the radius is not.
    l.rowHidden = QStringList{"label_radius", "item_border_radius"};
    l.colourTabs = onlyFirstTab;
    l.colourCaptions = onlyFirstCaption("Colors");
    l.colourRowsShown = firstTabRows();
    visibilityOnly(l);
    l.preview = Preview::Zero;
    return l;
}

Layout scratch()
{
    Layout l = picture("RizazizAzuv Properties", 100);
    l.shown = QStringList{"orientation", "boxcolors", "groupBox_action"};
    l.deck2Locked = QStringList{"groupBox_3", "groupBox_type", "group_combo", "orientation", "groupBox_action"};
    // Assigns instead of appending, because picture() has already placed groupBox_3 at y 60. Here
    // it starts at 95 to leave room for the orientation box, which runs from y 70 to 87.
    l.places = {
        {"groupBox", panelRect},
        {"groupBox_3", QRect(10, 95, 260, 100)},
        {"orientation", QRect(180, 70, 86, 17)},
        {"boxcolors", QRect(10, 180, 260, 130)},
        {"tabWidget", QRect(2, 40, 256, 80)},
        {"groupBox_7", rowBoxRect},
        {"groupBox_action", QRect(10, 320, 260, 91)},
    };
    l.colourTabs = onlyFirstTab;
    l.colourCaptions = onlyFirstCaption("Needle");
    l.colourRowsShown = QStringList{"fillcolor_button", "item_fillcolor"};
    visibilityOnly(l);
    l.preview = Preview::TabZero;
    return l;
}

// The colour visuals keep their colours out of the panel; the item still
// takes them from the map.
Layout colourVisual(bool round)
{
    Layout l;
    l.title = "Color Visual Properties";
    l.shown = QStringList{"groupBox_action"};
    l.deck2Locked = QStringList{"groupBox_3", "groupBox_type", "group_combo", "groupBox_action"};
    l.places = {{"groupBox", panelRect},
                {"groupBox_3", QRect(10, 60, 260, 75)},
                {"groupBox_action", QRect(10, 143, 260, 91)}};
    // Either way item_height stays bound; the round form only differs in how the field is
    // presented.
    l.height = round ? Height::FieldDisabled : Height::Shown;
    // This alone keeps border width and radius out of boundFields(). The blank entry for the
    // radius changes nothing there.
    l.rowHidden = borderRow();
    l.disabled = QStringList{"item_border_radius"};
    l.blank = QStringList{"item_border_radius"};
    clickAndVisibility(l, "Source");
    return l;
}

// Has no facet boxes and no action tabs. Hiding only the radius leaves five bound fields: the four
// of geometry and the border width.
Layout dropZone()
{
    Layout l;
    l.title = "Dropzone Properties";
    l.deck2Locked = QStringList{"groupBox_3", "group_combo"};
    l.alwaysDisabled = QStringList{"groupBox_type"};
    // Tall enough to show the border width row.
    l.places = {{"groupBox", panelRect},
                {"groupBox_3", QRect(10, 60, 260, 110)},
                {"tabWidget", QRect(2, 40, 256, 181)},
                {"groupBox_7", rowBoxRect}};
    l.rowHidden = QStringList{"label_radius", "item_border_radius"};
    l.colours = false;
    return l;
}

// The smallest layout along with the logo: with the border row hidden and no boxes shown, only x,
// y, width and height are bound.
Layout group()
{
    Layout l;
    l.title = "Group Properties";
    // A group element has no deck and no numbered group of its own.
    l.alwaysDisabled = QStringList{"group_combo", "groupBox_type"};
    l.alwaysEnabled = QStringList{"groupBox_3"};
    l.places = {{"groupBox", panelRect}, {"groupBox_3", QRect(10, 60, 260, 90)}};
    l.rowHidden = borderRow();
    l.colours = false;
    return l;
}

// Answers nullptr both for a type name the registry does not know and for a record without a
// layout, so callers need one test for either. The Layout belongs to the registry's record and is
// not copied.
const Layout *layout(const QString &type)
{
    const registry::Record *r = registry::find(type);
    return r && r->hasLayout ? &r->layout : nullptr;
}

// Lists the names by the same hasLayout flag that layout() tests. Sorting makes the result
// independent of the order of the registry's records.
QStringList types()
{
    QStringList list;
    for (const registry::Record &r : registry::all())
        if (r.hasLayout)
            list << r.name;
    list.sort();
    return list;
}

// An unknown type counts as false, because the null test comes first and stops the record from
// being read.
bool perStateGradients(const QString &type)
{
    const registry::Record *r = registry::find(type);
    return r && r->perStateGradients;
}

// One row per gradient combo box: its name, its gradient key, the key of its family and the button
// of the end colour. The state rows share a family, so "selfillgrad" and "overfillgrad" both point
// back to "fillgrad".
const QVector<GradientRow> &gradientRows()
{
    // The two fd_ rows name themselves as family, which keeps them apart from the four fill and
    // four border rows. A new state row needs the plain key in the third column, not its own.
    static const QVector<GradientRow> rows = {
        {"fill_gradience", "fillgrad", "fillgrad", "fillcolorend_button"},
        {"selfill_gradience", "selfillgrad", "fillgrad", "selected_fillcolorend_button"},
        {"overfill_gradience", "overfillgrad", "fillgrad", "over_fillcolorend_button"},
        {"overselfill_gradience", "overselfillgrad", "fillgrad", "oversel_fillcolorend_button"},
        {"border_gradience", "bordergrad", "bordergrad", "bordercolorend_button"},
        {"selborder_gradience", "selbordergrad", "bordergrad", "selected_bordercolorend_button"},
        {"overborder_gradience", "overbordergrad", "bordergrad", "over_bordercolorend_button"},
        {"overselborder_gradience", "overselbordergrad", "bordergrad", "oversel_bordercolorend_button"},
        {"fd_fill_gradience", "faderfillgrad", "faderfillgrad", "fd_fillcolorend_button"},
        {"fd_border_gradience", "faderbordergrad", "faderbordergrad", "fd_bordercolorend_button"},
    };
    return rows;
}

// Pairs each colour label of the form with the element key whose colour it stands for. One label
// serves several types, so the key follows the tab and not the caption: item_fillcolor is "fill"
// whether the tab reads "Off", "Knob" or "Needle".
const QVector<Swatch> &swatches()
{
    // The label names with "bordercolorrend" are spelled the same way in colourRows(), while their
    // keys end in a plain "borderend". Both columns are matched as strings, so neither may be
    // tidied alone.
    static const QVector<Swatch> list = {
        {"textgroup_color1_label", "textgroupcolor1"},
        {"textgroup_color2_label", "textgroupcolor2"},
        {"textgroup_color3_label", "textgroupcolor3"},
        {"textgroup_color4_label", "textgroupcolor4"},
        {"icon_color_label", "iconcolor"},
        {"icon_coloron_label", "iconcoloron"},
        {"icon_colorover_label", "iconcolorover"},
        {"icon_coloronover_label", "iconcoloronover"},
        {"item_fillcolor", "fill"},
        {"item_selected_fillcolor", "selfill"},
        {"item_over_fillcolor", "overfill"},
        {"item_oversel_fillcolor", "overselfill"},
        {"item_fd_fillcolor", "faderfill"},
        {"item_fillcolorend", "fillend"},
        {"item_selected_fillcolorend", "selfillend"},
        {"item_over_fillcolorend", "overfillend"},
        {"item_oversel_fillcolorend", "overselfillend"},
        {"item_fd_fillcolorend", "faderfillend"},
        {"item_bordercolor", "border"},
        {"item_selected_bordercolor", "selborder"},
        {"item_over_bordercolor", "overborder"},
        {"item_oversel_bordercolor", "overselborder"},
        {"item_fd_bordercolor", "faderborder"},
        {"item_bordercolorrend", "borderend"},
        {"item_selected_bordercolorrend", "selborderend"},
        {"item_over_bordercolorrend", "overborderend"},
        {"item_oversel_bordercolorrend", "overselborderend"},
        {"item_fd_bordercolorrend", "faderborderend"},
        {"item_textcolor", "text"},
        {"item_selected_textcolor", "seltext"},
        {"item_over_textcolor", "overtext"},
        {"item_oversel_textcolor", "overseltext"},
    };
    return list;
}

} // namespace panel
