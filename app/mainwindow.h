#pragma once
// The editor's one main window. It owns the element store, the settings, the
// form, the canvas scene and the dock; its slots are spread over the source
// folders by subsystem (app/, canvas/, model/, elements/, properties/,
// files/, export/).
#include "files/projectfile.h"
#include "files/projectstate.h"

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

#include "model/grouping.h"
#include "model/heldreports.h"
#include "model/storeindex.h"

class BaseItem;
class BasicShapesItem;
class EditorScene;
class Graphics_view_zoom;
class QCloseEvent;
class QDockWidget;
class QPushButton;
class QSettings;
class QTreeWidget;
class QTreeWidgetItem;
class Repairs;

namespace panel {
struct Layout;
}

namespace savefile {
struct Written;
}

namespace unusablenote {
struct Picture;
}

namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    QList<QList<double>> complexlist;
    // Where each group element's entries stand in complexlist.
    grouping::EntryIndex complexentries;
    QString projectfile;
    int skintype = 0;
    QString appname;
    QString documentspath;
    QString workpath;
    QString projectspath;
    QString profilespath;
    QString elementspath;
    QString iconspath;
    int screenheight = 0;
    int screenwidth = 0;
    int skinwidth = 0;
    int skinheight = 0;
    int gridsize = 0;
    int gridstep = 0;
    QList<BasicShapesItem *> items;
    QList<QMap<QString, QString>> properties;
    QMap<QString, QString> skininfo;
    QMap<QString, QString> settings;
    QVector<QStringList> panelitems;
    QList<QMap<QString, QString>> panels;
    int backwidth = 0;
    int backheight = 0;
    int currentitem = 0;
    bool gridshow = false;
    bool gridsnap = false;
    QList<QColor> groupcolors;
    QList<int> groupmodes;
    int selectedgroup = 0;
    bool scenepressed = false;
    Ui::MainWindow *ui = nullptr;
    EditorScene *scene = nullptr;
    Graphics_view_zoom *zoom = nullptr;
    QTreeWidget *itemtree = nullptr;
    QTreeWidget *paneltree = nullptr;
    QDockWidget *dock = nullptr;
    QPushButton *addpanelbutton = nullptr;
    QPushButton *deletepanelbutton = nullptr;
    QPushButton *addtopanelbutton = nullptr;
    QPushButton *removefrompanelbutton = nullptr;
    // How much the property and skin panels grew from their drawn rectangles
    // with the desktop's font (1 at the default font).
    qreal panelscale = 1;

    // The item of element `index` as the element item, or nullptr when the
    // index is outside the store.
    BasicShapesItem *shapeitem(int index) const;

    // model/store.cpp
    // The store's bookkeeping: what is selected, deck-2 children, placement
    // groups, the top stacking level and the element tree rows. The calls
    // that change the lists, the tree or an item keep it in step.
    StoreIndex &storeindex() { return bookkeeping; }
    // Appends element `map` with its canvas item as element properties.size()
    // and returns that index: the one way an element joins the store, so the
    // bookkeeping takes it in at once.
    int appendelement(QMap<QString, QString> map, BasicShapesItem *item);
    // Writes element `index`'s "group", keeping the bookkeeping in step.
    void setgroup(int index, const QString &group);
    // Places the deck-2 twins whose place follows element `index` as its map
    // holds it: in a numbered group every twin of the group, whose block the
    // element's place shapes; in No Group the twin of a deck-1 element. The
    // one rule of where a twin stands: every cause that moves or resizes an
    // element stores its geometry first and then calls this, so the twin
    // follows what Save, Open and later causes keep.
    void placetwinsof(int index);
    // Places every deck-2 twin by its group's rule, as one held batch: after
    // a change that moves them all (the skin's size, No Group's mode).
    void placealltwins();
    // Places the deck-2 children that held reports asked for (see
    // HeldReports): each group asked for once, then the children asked for
    // after their group.
    void placeheldchildren();

    // model/groupelements.cpp
    // Places every member of group element `group` inside the rectangle, in
    // the order of complexlist.
    void placecomplexitems(int group, double x, double y, double width, double height);

    // properties/display.cpp
    // What the canvas items' reports leave while they are held (see
    // HeldReports).
    HeldReportsLog &heldreports() { return heldlog; }
    // The property panel's named widgets, found once (the form neither adds
    // nor removes any), and the layout whose places the panel's boxes stand
    // at: the same type shown again places nothing.
    QHash<QString, QWidget *> panelwidgets;
    const panel::Layout *panelplaced = nullptr;

    // model/tree.cpp
    // Whether the element tree's new rows are held (see HeldRows).
    bool rowsheld() const { return rowholds > 0; }
    // Adds the hidden row of a stand-in element (see addplaceholder).
    void addstandinrow(QTreeWidgetItem *row);
    // Gives the rows of the elements that held reports named the selection
    // of their last report, in one change of the tree's selection.
    void selectheldrows();
    // Hides the first row of element `element` (from 1), as finditem finds it.
    void hidetreerow(int element);

protected:
    void closeEvent(QCloseEvent *event) override;

public slots:
    // app/mainwindow.cpp
    void initgui();

    // app/folders.cpp
    void createfolders();
    QString emptydir(QString path);
    void loadsettings();
    bool savesettings();
    // Puts the settings in place of a settings.xml that could not be read.
    bool replacesettings();
    void on_pushButton_clicked();

    // app/dock.cpp
    void initdock();

    // app/view.cpp
    void on_zoomin_clicked();
    void on_zoomout_clicked();
    void on_zoomdefault_clicked();
    void on_showgrid_check_clicked();
    void on_snaptogrid_check_clicked();
    void on_gridsizebox_valueChanged(int arg);
    void on_gridsizebox_editingFinished();
    void on_actionPanels_triggered();
    void on_actionElement_Properties_triggered();
    void on_actionSkin_Properties_triggered();
    void on_actionTop_Toolbar_triggered();
    void on_actionRight_Toolbar_triggered();
    void on_actionAll_triggered();
    void on_actionNone_triggered();
    int ActionsChecked();

    // app/settingsdialog.cpp
    void on_actionSettings_triggered();

    // app/palette.cpp
    void initmenu();
    QIcon geticon(QString type);
    // The name the library menu shows for the ready-made element `file`;
    // empty for a file the library does not hold.
    static QString libraryentry(const QString &file);

    // model/store.cpp
    void sceneispressed(bool pressed);
    void unselectall();
    bool any_selected();
    int get_selected(int unused);
    int get_child(int index);
    double maxzvalue();
    QList<int> get_stack_list();
    void updateparent(int ind, float bx, float by, float bw, float bh);
    void updatepos(int i);
    void updatechild(int child, int parent, float x, float y, float w, float h);
    void updategroup(int group);
    void updatedata(int index, float x, float y, float w, float h);
    QList<int> get_selected_all_list();
    QList<int> get_selected_list();
    QList<int> get_selected_children_list();
    int get_hovered();
    int selitems_number(QList<int> list);
    QList<int> get_children_list(int index);
    QList<int> get_group_dims(int group);
    double minzvalue(int nothis);
    QList<int> get_all_stack_list();
    QList<int> get_stack_parent_list();
    void on_action_sendtofront_triggered();
    void on_action_sendtoback_triggered();
    void on_group_combo_currentIndexChanged(int index);
    void on_group_select_combo_currentIndexChanged(int index);
    void on_comboBox_currentIndexChanged(int index);
    void on_selectgroup_button_clicked();

    // model/arrange.cpp
    float get_minimum_pos(QList<int> selects);
    float get_maximum_pos(QList<int> selects);
    float get_minimum_ypos(QList<int> selects);
    float get_maximum_ypos(QList<int> selects);
    void on_action_aligntop_triggered();
    void on_action_aligncenterhorizontal_triggered();
    void on_action_alignbottom_triggered();
    void on_action_alignleft_triggered();
    void on_action_aligncentervert_triggered();
    void on_action_alignright_triggered();

    // model/deletion.cpp
    void deleteitem(QString id);
    void itemlock(QString id);
    void on_actionLock_triggered();
    void on_action_deleteelement_triggered();

    // model/groupelements.cpp
    void itemgroup(QString id);
    void updatecomplexitem(QList<double> entry, double x, double y, double w, double h);
    void on_actionGroupItems_triggered();
    QList<int> get_selected_dims();
    void groupitems(QList<int> complexitems);
    void ungroupitems(int complid);
    QList<int> get_complex_items(int complid);
    // After Open: `members` bound to group element `complid` again, their
    // places taken from the saved geometry as grouping takes them.
    void restoregroup(int complid, const QList<int> &members);

    // model/cloning.cpp
    int clone_element();
    void on_action_cloneitem_triggered();

    // model/tree.cpp
    QTreeWidgetItem *addtreeroot(QString name, QString id, QIcon icon, QString description);
    QTreeWidgetItem *finditem(QString id);
    void selecttreeitem(QString id);
    void itemissel(QString id, bool selected);
    void itemIsClicked(QTreeWidgetItem *item, int column);
    void itemIsToggle(QTreeWidgetItem *item, int column);
    void itemIsDoubleClicked(QTreeWidgetItem *item, int column);
    void itemIsChanged(QTreeWidgetItem *item, int column);
    QTreeWidgetItem *findparent(int index);
    QTreeWidgetItem *findchildren(int parent);
    QTreeWidgetItem *addtreechild(QTreeWidgetItem *parent, QString name, QString id, QIcon icon, QString description);
    void findallparents();

    // model/panels.cpp
    QTreeWidgetItem *addpanel(QString name, QString visibility, QString hidden);
    void additemtopanel(QString panel, QString id);
    QStringList getpanelstacklist(int panelid);
    void addnewpanel();
    void deletepanel();
    void addnewpanelitems();
    void removepanelitems();
    void panelIsClicked(QTreeWidgetItem *item, int column);
    void panelIsToggle(QTreeWidgetItem *item, int column);
    void addpanelitem(QTreeWidgetItem *parent);
    void removepanelitem(QTreeWidgetItem *item);
    void removepanel();
    void deleteitemfrompanel(QString item);

    // elements/background.cpp
    void addbackground(QMap<QString, QString> DBack);
    // The one place the skin's size is set, from the texts of its sides as
    // typed or stored: backwidth and backheight, the canvas, the
    // background's map and item and the skin panel's fields take it
    // together, and when the size changes every deck-2 child is placed again
    // by it at once. A side that is not a usable skin side (skinsize::side)
    // changes nothing and gives false.
    bool setskinsize(const QString &width, const QString &height);
    bool setskinsize(int width, int height);
    // The skin as the canvas, the placements and the export take it.
    QRectF skinrect() const { return QRectF(0, 0, backwidth, backheight); }
    // The background template's map; a size it had to mend is told, or
    // added to `repairs` to be told with others.
    QMap<QString, QString> defaultbackground(Repairs *repairs = nullptr);
    QMap<QString, QString> defaultcomplex();

    // elements/buttons.cpp
    int add_button(bool fromfile, QMap<QString, QString> DColors, bool round, int deck, int parent);
    int add_roundvisual(bool fromfile, QMap<QString, QString> DColors, int deck, int parent);
    QMap<QString, QString> defaultleftbutton(bool round);
    QMap<QString, QString> defaultrightbutton(bool round);
    QMap<QString, QString> defaultmasterbutton(bool round);

    // elements/elementtypes.cpp
    int add_textzone(bool fromfile, QMap<QString, QString> DColors, int deck, int parent);
    int add_textgroup(bool fromfile, QMap<QString, QString> DColors, int deck, int parent);
    int add_knob(bool fromfile, QMap<QString, QString> DColors, int deck, int parent);
    int add_jog(bool fromfile, QMap<QString, QString> DColors, int deck, int parent);
    int addfader(bool fromfile, QMap<QString, QString> DColors, int deck, int parent);
    int addmeter(bool fromfile, QMap<QString, QString> DColors, int deck, int parent);
    int add_eq(bool fromfile, QMap<QString, QString> DColors, int deck, int parent);
    int add_eqround(bool fromfile, QMap<QString, QString> DColors, int deck, int parent);
    int add_songpos(bool fromfile, QMap<QString, QString> DColors, int deck, int parent);
    int add_scratch(bool fromfile, QMap<QString, QString> DColors, int deck, int parent);
    int add_cover(bool fromfile, QMap<QString, QString> DColors, int deck, int parent);
    int add_video(bool fromfile, QMap<QString, QString> DColors, int deck, int parent);
    int add_image(bool fromfile, QMap<QString, QString> DColors, int deck, int parent);
    int add_browser(bool fromfile, QMap<QString, QString> DColors, int deck, int parent);
    int add_logo(bool fromfile, QMap<QString, QString> DColors, int deck, int parent);
    int add_dropzone(bool fromfile, QMap<QString, QString> DColors, int deck, int parent);
    int add_square(bool fromfile, QMap<QString, QString> DColors, bool round, int deck, int parent);
    int add_colorroundvisual(bool fromfile, QMap<QString, QString> DColors, int deck, int parent);
    int add_colorrectvisual(bool fromfile, QMap<QString, QString> DColors, int deck, int parent);
    QMap<QString, QString> defaultleftknob();
    QMap<QString, QString> defaultrightknob();
    QMap<QString, QString> defaultmasterknob();
    QMap<QString, QString> defaultleftvumeter();
    QMap<QString, QString> defaultrightvumeter();
    QMap<QString, QString> defaultmastervumeter();
    QMap<QString, QString> defaultleftfader();
    QMap<QString, QString> defaultrightfader();
    QMap<QString, QString> defaultmasterfader();
    QMap<QString, QString> defaultlefttext();
    QMap<QString, QString> defaultrighttext();
    QMap<QString, QString> defaultmastertext();
    QMap<QString, QString> defaultlefttextgroup();
    QMap<QString, QString> defaultrighttextgroup();
    QMap<QString, QString> defaultleftjog();
    QMap<QString, QString> defaultrightjog();
    QMap<QString, QString> defaultleftroundmeter();
    QMap<QString, QString> defaultrightroundmeter();
    QMap<QString, QString> defaultimage();
    QMap<QString, QString> defaultcover();
    QMap<QString, QString> defaultvideo();
    QMap<QString, QString> defaultscratch();
    QMap<QString, QString> defaultbrowser();
    QMap<QString, QString> defaultlogo();
    QMap<QString, QString> defaultleftsongpos();
    QMap<QString, QString> defaultrightsongpos();
    QMap<QString, QString> defaultsquare();
    QMap<QString, QString> defaultcolorvisualround();
    QMap<QString, QString> defaultcolorvisualrect();
    QMap<QString, QString> defaultlefteq();
    QMap<QString, QString> defaultrighteq();
    QMap<QString, QString> defaultlefteqround();
    QMap<QString, QString> defaultrighteqround();
    QMap<QString, QString> defaultleftdropzone();
    QMap<QString, QString> defaultrightdropzone();

    // elements/groupelement.cpp
    int add_complex(QMap<QString, QString> DColors, float x, float y, float w, float h);

    // elements/palettecommands.cpp
    void onnewbuttonaction_triggered();
    void onnewroundbuttonaction_triggered();
    void onnewknobaction_triggered();
    void onnewfaderaction_triggered();
    void onnewtextaction_triggered();
    void onnewtextgroupaction_triggered();
    void onnewvumeteraction_triggered();
    void onnewroundmeteraction_triggered();
    void onnewcolorroundraction_triggered();
    void onnewcolorrectraction_triggered();
    void onneweqaction_triggered();
    void onneweqroundaction_triggered();
    void onnewsquareaction_triggered();
    void onnewcircleaction_triggered();
    void onnewimageaction_triggered();
    void onnewcoveraction_triggered();
    void onnewvideoaction_triggered();
    void onnewjogaction_triggered();
    void onnewsongposaction_triggered();
    void onnewscratchaction_triggered();
    void onnewrhythmaction_triggered();
    void onnewblockaction_triggered();
    void onnewbrowseraction_triggered();
    void onnewdropzoneaction_triggered();
    void onnewlogoaction_triggered();

    // properties/display.cpp
    // A canvas item's report of its rectangle: the selection count, the
    // panel of one selected element, the tree's selection. A rectangle other
    // than the map's (a drag, a resize) is stored, and the twins it concerns
    // follow what is stored; a selection stores and places nothing.
    void showtext(QString itemid, float bx, float by, float bw, float bh);
    void initbutton(int ind, float bx, float by, float bw, float bh);
    void initknob(int ind, float bx, float by, float bw, float bh);
    void initfader(int ind, float bx, float by, float bw, float bh);
    void initmeter(int ind, float bx, float by, float bw, float bh);
    void initroundmeter(int ind, float bx, float by, float bw, float bh);
    void initshape(int ind, float bx, float by, float bw, float bh);
    void initcomplex(int ind, float bx, float by, float bw, float bh);
    void inittextzone(int ind, float bx, float by, float bw, float bh);
    void inittextgroup(int ind, float bx, float by, float bw, float bh);
    void initjog(int ind, float bx, float by, float bw, float bh);
    void initeq(int ind, float bx, float by, float bw, float bh);
    void initeqround(int ind, float bx, float by, float bw, float bh);
    void initsongpos(int ind, float bx, float by, float bw, float bh);
    void initimage(int ind, float bx, float by, float bw, float bh);
    void initcover(int ind, float bx, float by, float bw, float bh);
    void initvideo(int ind, float bx, float by, float bw, float bh);
    void initlogo(int ind, float bx, float by, float bw, float bh);
    void initbrowser(int ind, float bx, float by, float bw, float bh);
    void initscratch(int ind, float bx, float by, float bw, float bh);
    void initcolorvisualrect(int ind, float bx, float by, float bw, float bh);
    void initcolorvisualround(int ind, float bx, float by, float bw, float bh);
    void initdropzone(int ind, float bx, float by, float bw, float bh);
    void showdeck1(int ind);

    // properties/editframework.cpp
    void on_tabWidget_currentChanged(int index);

    // properties/editgeometry.cpp
    void on_item_xpos_editingFinished();
    void on_item_ypos_editingFinished();
    void on_item_width_editingFinished();
    void on_item_height_editingFinished();
    void on_orientation_clicked();

    // properties/editcolours.cpp
    void on_fillcolor_button_clicked();
    void on_fillcolorend_button_clicked();
    void on_bordercolor_button_clicked();
    void on_bordercolorend_button_clicked();
    void on_selected_fillcolor_button_clicked();
    void on_selected_fillcolorend_button_clicked();
    void on_selected_bordercolor_button_clicked();
    void on_selected_bordercolorend_button_clicked();
    void on_over_fillcolor_button_clicked();
    void on_over_fillcolorend_button_clicked();
    void on_over_bordercolor_button_clicked();
    void on_over_bordercolorend_button_clicked();
    void on_oversel_fillcolor_button_clicked();
    void on_oversel_fillcolorend_button_clicked();
    void on_oversel_bordercolor_button_clicked();
    void on_oversel_bordercolorend_button_clicked();
    void on_fd_fillcolor_button_clicked();
    void on_fd_fillcolorend_button_clicked();
    void on_fd_bordercolor_button_clicked();
    void on_fd_bordercolorend_button_clicked();
    void on_icon_color_button_clicked();
    void on_icon_coloron_button_clicked();
    void on_icon_colorover_button_clicked();
    void on_icon_coloronover_button_clicked();
    void on_textgroup_color1_button_clicked();
    void on_textgroup_color2_button_clicked();
    void on_textgroup_color3_button_clicked();
    void on_textgroup_color4_button_clicked();
    void on_item_textcolor_button_clicked();
    void on_item_selected_textcolor_button_clicked();
    void on_item_over_textcolor_button_clicked();
    void on_item_oversel_textcolor_button_clicked();
    void on_back_color_button_clicked();

    // properties/editfields.cpp
    void on_fader_lines_editingFinished();
    void on_fader_lines_valueChanged(int value);
    void on_fader_lines_radius_editingFinished();
    void on_fader_lines_radius_valueChanged(int value);
    void on_fader_line_width_editingFinished();
    void on_fader_line_width_valueChanged(int value);
    void on_fader_line_height_editingFinished();
    void on_fader_line_height_valueChanged(int value);
    void on_fader_inner_radius_editingFinished();
    void on_fader_inner_radius_valueChanged(int value);
    void on_fader_inner_width_editingFinished();
    void on_fader_inner_width_valueChanged(int value);
    void on_fader_inner_height_editingFinished();
    void on_fader_inner_height_valueChanged(int value);
    void on_fader_fader_width_editingFinished();
    void on_fader_fader_width_valueChanged(int value);
    void on_fader_fader_height_editingFinished();
    void on_fader_fader_height_valueChanged(int value);
    void on_fader_fader_radius_editingFinished();
    void on_fader_fader_radius_valueChanged(int value);
    void on_item_inner_brderwidth_editingFinished();
    void on_item_inner_brderwidth_valueChanged(int value);
    void on_item_fd_faderborder_width_editingFinished();
    void on_item_fd_faderborder_width_valueChanged(int value);
    void on_item_faderborder_width_editingFinished();
    void on_item_faderborder_width_valueChanged(int value);
    void on_fader_height_editingFinished();
    void on_fader_height_valueChanged(int value);
    void on_fader_width_editingFinished();
    void on_fader_width_valueChanged(int value);
    void on_item_border_radius_editingFinished();
    void on_item_border_width_editingFinished();
    void on_knob_border_width_editingFinished();
    void on_knob_border_width_valueChanged(int value);
    void on_item_ringborder_width_editingFinished();
    void on_item_ringborder_width_valueChanged(int value);
    void on_knob_size_editingFinished();
    void on_knob_size_valueChanged(int value);
    void on_ring_size_editingFinished();
    void on_ring_size_valueChanged(int value);
    void on_knob_angle_editingFinished();
    void on_knob_angle_valueChanged(int value);
    void on_meter_cell_nb_editingFinished();
    void on_meter_cell_nb_valueChanged(int value);
    void on_meter_height_editingFinished();
    void on_meter_height_valueChanged(int value);
    void on_meter_width_editingFinished();
    void on_meter_width_valueChanged(int value);
    void on_cuemarker_size_editingFinished();
    void on_cuemarker_line_editingFinished();
    void on_iconsize_spin_editingFinished();
    void on_iconsize_spin_valueChanged(int value);
    void on_item_text_editingFinished();
    void on_item_text_textChanged();
    void on_textgroup_text1_editingFinished();
    void on_textgroup_text1_textChanged();
    void on_textgroup_text2_editingFinished();
    void on_textgroup_text2_textChanged();
    void on_textgroup_text3_editingFinished();
    void on_textgroup_text3_textChanged();
    void on_textgroup_text4_editingFinished();
    void on_textgroup_text4_textChanged();
    void on_item_action_editingFinished();
    void on_item_action_right_editingFinished();
    void on_item_action_double_editingFinished();
    void on_item_action_visibility_editingFinished();
    void on_item_text_action_editingFinished();
    void on_textgroup_action1_editingFinished();
    void on_textgroup_action2_editingFinished();
    void on_textgroupaction3_editingFinished();
    void on_textgroupaction4_editingFinished();
    void on_radio_text_center_clicked();
    void on_radio_text_left_clicked();
    void on_radio_text_right_clicked();
    void on_textgroup_aligncenter_radio_clicked();
    void on_textgroup_alignleft_radio_clicked();
    void on_textgroup_alignright_radio_clicked();
    void on_showup_clicked();
    void on_showsel_clicked();
    void on_showover_clicked();
    void on_showoversel_clicked();
    void on_showlogo_clicked();
    void on_frommiddle_check_2_clicked();
    void on_frommiddle_check_clicked();
    void on_inverted_check_clicked();
    void on_jogrotate_check_clicked();
    void on_cuemarker_hascue_clicked();
    void on_cuemarker_hascuedown_clicked();
    void on_cuemarker_hasline_clicked();
    void on_iconhas_check_clicked();
    void on_eqbass_left_radio_clicked();
    void on_eqbass_outside_radio_clicked();
    void on_eqbass_middle_radio_clicked();
    void on_eq_bass_top_radio_clicked();
    void on_eq_bass_bottom_radio_clicked();
    void on_eqmirror_no_radio_clicked();
    void on_eqmirror_yes_radio_clicked();
    void on_jogfill_none_radio_clicked();
    void on_jogfill_cover_radio_clicked();
    void on_jogfill_image_radio_clicked();
    void on_logonone_radio_clicked();
    void on_logodefault_radio_clicked();
    void on_logocustom_radio_clicked();
    void on_skinimage_check_clicked();
    void on_checkBox_clicked();

    // properties/editchoices.cpp
    void on_typedeck_radio_clicked();
    void on_globaltype_radio_clicked();
    void on_nodecktype_radio_clicked();
    void on_aspect169_radio_clicked();
    void on_aspect43_radio_clicked();
    void on_aspectother_radio_clicked();
    void on_image_aspect_yes_clicked();
    void on_image_aspectno_clicked();
    void on_fill_gradience_currentIndexChanged(int index);
    void on_selfill_gradience_currentIndexChanged(int index);
    void on_overfill_gradience_currentIndexChanged(int index);
    void on_overselfill_gradience_currentIndexChanged(int index);
    void on_border_gradience_currentIndexChanged(int index);
    void on_selborder_gradience_currentIndexChanged(int index);
    void on_overborder_gradience_currentIndexChanged(int index);
    void on_overselborder_gradience_currentIndexChanged(int index);
    void on_fd_fill_gradience_currentIndexChanged(int index);
    void on_fd_border_gradience_currentIndexChanged(int index);

    // properties/editpickers.cpp
    void on_skinwidth_edit_editingFinished();
    void on_skinheight_edit_editingFinished();
    void on_skinimage_button_clicked();
    void on_loadimage_button_clicked();
    void on_logoload_button_clicked();
    void on_jogfill_image_load_clicked();
    void on_icon_select_button_clicked();
    void on_item_textfont_button_clicked();
    void on_textgroup_font_button_clicked();
    void on_open_editor_button_clicked();
    void on_open_editor_button_2_clicked();
    void on_open_editor_button_3_clicked();
    void on_open_editor_button_4_clicked();
    void on_open_editor_button_text_clicked();
    void on_open_editor_button_txt1_clicked();
    void on_open_editor_button_tx2_clicked();
    void on_open_editor_button_tx3_clicked();
    void on_open_editor_button_tx4_clicked();

    // files/project.cpp
    bool on_actionSave_As_triggered();
    void on_actionSave_triggered();
    void on_actionNew_triggered();
    void on_actionOpen_triggered();
    bool saveproject(QString path);
    bool loadproject();
    void clearproject();
    void newproject();
    bool projectisempty();
    // Whether Save would now write anything else than the project held when
    // it was built (start, New), opened or last saved.
    bool projectchanged() const;
    // Takes the project as it is now as the one on disk.
    void markunchanged();
    // Asks whether to save the project before the window closes, when it has
    // changed; true when the window may close.
    bool mayclose();
    // Save to the project's file when Save may write it, Save As otherwise;
    // true when the project was written.
    bool savecurrent();
    int addplaceholder(QMap<QString, QString> map);
    // True for an element kept only as an inert, hidden stand-in (a group
    // element or a type without constructor): saved back unchanged, never exported.
    bool isplaceholder(int index) const;
    // The constructor dispatch by "type", for the other element file readers:
    // whether the type has one ("back" and "complex" have none), and building
    // through it (-1 when there is none).
    bool hasconstructor(const QString &type) const;
    int constructelement(bool fromfile, QMap<QString, QString> map, int deck, int parent);

    // files/customelement.cpp
    void onnewsavecustomaction_triggered();
    void saveelement(int ind);
    void onnewloadcustomaction_triggered();
    void loadelement();
    void loadsmartelement(QString filename);
    // Adds the elements of a custom element file; false (and nothing added)
    // when the file cannot be read or is not a valid custom element file.
    // `entry`: the library entry the user chose, which its notes name.
    bool addcustomelements(const QString &path, const QString &entry = QString());

    // files/colourprofile.cpp
    void on_saveprofile_clicked();
    void on_loadprofile_clicked();
    void defaultcolors(QString file, int ind);

    // export/exportcommand.cpp
    void on_actionExport_triggered();
    // `unusable`: the pictures the sheet lacks, each with its element;
    // `written`: what the file holds once written; `refused`: set when the
    // skin cannot be made as it stands (a picture or the sheet too large, a
    // part below a pixel), which `error` tells without a file, and left
    // clear when the sheet could not be drawn or written.
    bool createpng(QString *error = nullptr, QVector<unusablenote::Picture> *unusable = nullptr,
                   savefile::Written *written = nullptr, bool *refused = nullptr);
    bool createxml(QString *error = nullptr, savefile::Written *written = nullptr);
    QList<int> exportlist();

public:
    // export/exportcommand.cpp
    bool exporting = false; // an export is running: no command may start another
    // app/folders.cpp: settings.xml could not be read (a read error), or was
    // unusable and could not be replaced, so the settings are not its own
    // and close must not write them over it.
    bool settingsunread = false;
    // app/folders.cpp: the settings the last read mended, told in a
    // sentence each; empty when none.
    QStringList settingsrepairs;
    // files/project.cpp: keeps what the last Save wrote of each element.
    projectfile::Writer projectwriter;
    // files/project.cpp: the project as it was last written or read.
    projectfile::State savedstate;

private:
    StoreIndex bookkeeping; // read through storeindex()
    HeldReportsLog heldlog; // read through heldreports()
    struct HeldRow
    {
        QTreeWidgetItem *row;
        bool hidden;
        bool standin = false;
    };
    QVector<HeldRow> heldrows;
    int rowholds = 0;

    // properties/display.cpp; only HeldReports holds and releases.
    friend class HeldReports;
    void holdreports();
    void releasereports();
    // app/mainwindow.cpp: the panel's title and state with no element shown.
    void blankpanel();
    // model/tree.cpp; only HeldRows holds and releases.
    friend class HeldRows;
    void holdrows();
    void releaserows();
};

// Held reports. Many canvas items may report in one go: a click (which
// clears the selection and selects the pressed item), a rubber band, a drag
// step moving every selected item, a selection area set or cleared by code,
// a command over the whole selection. While the reports are held, each still
// does its own part at once, and notes what only the last one shows (the
// selection count in the status bar, the element tree's selection) and the
// placing of whole groups of deck-2 children (see HeldReportsLog); the
// release does that once, when the outermost hold ends. So n reports cost n
// steps rather than n times the project, and leave what they would have
// left one by one.
//
// A hold lasts exactly as long as this guard: a command over the selection
// makes one, and the canvas makes one (EditorScene::Hold) around each mouse
// event the view handles and each event that moves the view, a zoom, a
// scroll (ViewMouseHold), and each selection area set or selection cleared
// through EditorScene. Holds nest (the depth is counted),
// so an inner one never releases early, and an early return cannot leave
// one open. When the event or call that held returns, the status bar, the
// tree and the property panel show its outcome.
class HeldReports
{
public:
    explicit HeldReports(MainWindow &window) : w(window) { w.holdreports(); }
    ~HeldReports() { w.releasereports(); }
    HeldReports(const HeldReports &) = delete;
    HeldReports &operator=(const HeldReports &) = delete;

private:
    MainWindow &w;
};

// Holds the element tree's new rows for as long as it lives: the rows that
// addtreeroot and addstandinrow make wait aside, and the outermost guard's
// end adds them to the tree in one insertion, in order, each as it would have
// been added on its own. Clone holds its clones' rows, Open the rows of the
// whole project. Nested guards are counted as HeldReports are.
class HeldRows
{
public:
    explicit HeldRows(MainWindow &window) : w(window) { w.holdrows(); }
    ~HeldRows() { w.releaserows(); }
    HeldRows(const HeldRows &) = delete;
    HeldRows &operator=(const HeldRows &) = delete;

private:
    MainWindow &w;
};

// The per-user settings written at every start, after the window is built and
// before it is shown.
void writeStartupSettings(QSettings &store, const MainWindow &window);
