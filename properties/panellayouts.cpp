#include "panellayouts.h"

namespace panel {

const QStringList &facetBoxes()
{
    static const QStringList boxes = {
        "boxcolors",       "groupBox_text",   "groupBox_action",    "groupbox_icon",     "groupBox_image",
        "groupbox_cuemarker", "groupbox_textgroup", "groupbox_eqbass", "groupbox_eqmirror", "groupbox_jog",
        "groupbox_video",  "groupbox_logo",   "orientation"};
    return boxes;
}

const QStringList &extras()
{
    static const QStringList list = {"frommiddle_check_2", "groupbox_bassround", "frommiddle_check",
                                     "inverted_check"};
    return list;
}

const QStringList &sizeWidgets()
{
    static const QStringList list = {
        "knob_size",        "ring_size",         "fader_height",  "fader_width",
        "fader_height_label", "fader_width_label", "label_knob_size", "label_ring_size",
        "knob_angle",       "knob_angle_label",  "meter_height",  "meter_width",
        "meter_height_label", "meter_width_label", "meter_cell_nb", "tabWidget_fader"};
    return list;
}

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

const Layout &buttonLayout()
{
    static const Layout layout = [] {
        Layout l;
        l.title = "Button Properties";
        l.shown = QStringList{"boxcolors", "groupBox_text", "groupBox_action", "groupbox_icon"};
        l.deck2Locked = QStringList{"groupbox_icon", "groupBox_3", "groupBox_type", "groupBox_action", "groupBox_text",
                         "group_combo"};
        l.places = {
            {"groupBox", QRect(0, 10, 261, 1000)},
            {"groupBox_3", QRect(10, 60, 241, 110)},
            {"boxcolors", QRect(10, 175, 241, 281)},
            {"tabWidget", QRect(2, 40, 237, 240)},
            {"groupBox_7", QRect(0, 20, 233, 191)},
            {"groupBox_text", QRect(10, 461, 241, 161)},
            {"groupBox_action", QRect(10, 627, 241, 91)},
            {"groupbox_icon", QRect(10, 723, 241, 141)},
            {"item_textcolor_button", QRect(10, 160, 60, 23)},
            {"item_textcolor", QRect(80, 160, 45, 23)},
        };
        l.colourRowsShown = colourRows().mid(0, 20);
        l.colourTabs = QVector<bool>{true, true, true, true, false};
        l.colourCaptions = QStringList{"Off", "On", "Over", "On+Over", ""};
        l.stateChecks = true;
        l.actionTabs = QVector<bool>{true, true, true, true};
        l.actionCaptions = QStringList{"Click", "R. Clk", "Dbl Clk", "Visibility"};
        l.fillActions = true;
        l.preview = Preview::OpenTab;
        return l;
    }();
    return layout;
}

bool perStateGradients(const QString &type)
{
    return type == "jog" || type == "meter" || type == "knob" || type == "fader";
}

const QVector<GradientRow> &gradientRows()
{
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

const QVector<Swatch> &swatches()
{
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
