// The main window form: object names, classes, parents, captions, limits,
// items and tabs that the window's slots and the panel display rely on.
#include "testenv.h"

#include "ui_mainwindow.h"

#include <QAbstractButton>
#include <QGraphicsView>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>

namespace {

// Prefix of the compiled-in resource paths. It ends in a slash because the rows below give bare
// file names: "lock_icon.png" becomes ":/Resources/lock_icon.png" in resourceImage().
const QString Res = QStringLiteral(":/Resources/");

// One state tab of the colour section; null where the tab lacks the control.
struct ColourState
{
    // The rows of colourTabs fill these fields by position, and every field is a `const char *`,
    // so two swapped names still compile and show only as a failing comparison. fromMiddle is null
    // for Off, On+Over and Fader.
    const char *caption, *page, *enable, *fromMiddle, *inner;
    // From fillButton to textSwatch the fields stand in the order in which the form creates the
    // widgets of the inner group box. colourSection() builds its expected child list from them in
    // this order.
    const char *fillButton, *fillSwatch, *fillEndButton, *fillEndSwatch, *fillCombo, *line1;
    const char *borderButton, *borderSwatch, *borderEndButton, *borderEndSwatch, *borderCombo;
    // textButton and textSwatch are either both set or both null (the Fader row). colourSection()
    // tests textButton alone and then uses both, so a row must not set just one of them.
    const char *widthLabel, *widthSpin, *line2, *textButton, *textSwatch;
};

// The position of a row is also the tab's index in tabWidget: row 2 is the tab "Over". The strings
// are object names exactly as the form spells them, odd ones such as "item_bordercolorrend"
// included; tidying one here makes the lookup fail. A further row also needs the loop bound in
// colourSection_data() raised.
const ColourState colourTabs[] = {
    {"Off", "tab", "showup", nullptr, "groupBox_7",
     "fillcolor_button", "item_fillcolor", "fillcolorend_button", "item_fillcolorend", "fill_gradience", "line",
     "bordercolor_button", "item_bordercolor", "bordercolorend_button", "item_bordercolorrend", "border_gradience",
     "label_borderwidth_2", "knob_border_width", "line_2", "item_textcolor_button", "item_textcolor"},
    {"On", "tab_2", "showsel", "frommiddle_check_2", "groupBox_8",
     "selected_fillcolor_button", "item_selected_fillcolor", "selected_fillcolorend_button",
     "item_selected_fillcolorend", "selfill_gradience", "line_3",
     "selected_bordercolor_button", "item_selected_bordercolor", "selected_bordercolorend_button",
     "item_selected_bordercolorrend", "selborder_gradience",
     "label_ringborderwidth_3", "item_ringborder_width", "line_4",
     "item_selected_textcolor_button", "item_selected_textcolor"},
    {"Over", "tab_3", "showover", "frommiddle_check", "groupBox_9",
     "over_fillcolor_button", "item_over_fillcolor", "over_fillcolorend_button", "item_over_fillcolorend",
     "overfill_gradience", "line_5",
     "over_bordercolor_button", "item_over_bordercolor", "over_bordercolorend_button",
     "item_over_bordercolorrend", "overborder_gradience",
     "label_ringborderwidth_4", "item_inner_brderwidth", "line_6",
     "item_over_textcolor_button", "item_over_textcolor"},
    {"On+Over", "tab_4", "showoversel", nullptr, "groupBox_10",
     "oversel_fillcolor_button", "item_oversel_fillcolor", "oversel_fillcolorend_button",
     "item_oversel_fillcolorend", "overselfill_gradience", "line_7",
     "oversel_bordercolor_button", "item_oversel_bordercolor", "oversel_bordercolorend_button",
     "item_oversel_bordercolorrend", "overselborder_gradience",
     "label_ringborderwidth_2", "item_faderborder_width", "line_8",
     "item_oversel_textcolor_button", "item_oversel_textcolor"},
    {"Fader", "tab_13", "showlogo", nullptr, "groupBox_12",
     "fd_fillcolor_button", "item_fd_fillcolor", "fd_fillcolorend_button", "item_fd_fillcolorend",
     "fd_fill_gradience", "line_9",
     "fd_bordercolor_button", "item_fd_bordercolor", "fd_bordercolorend_button", "item_fd_bordercolorrend",
     "fd_border_gradience",
     "label_ringborderwidth_5", "item_fd_faderborder_width", "line_10", nullptr, nullptr},
};

// Qt's own helper objects (viewports, tab bars and their scroll buttons,
// spin box editors, the main window layout) are not part of the form.
bool isFormObject(const QObject *o)
{
    // Decides by name and parent alone. Every test that lists or counts objects goes through here,
    // so a change to this rule shifts the expected lists and the total in inventoryIsComplete().
    const QString n = o->objectName();
    // An object without a name is Qt's or an unnamed separator, and the "qt_" prefix covers
    // helpers such as "qt_scrollarea_viewport". The scroll buttons of a tab bar have names without
    // that prefix, so they are told by their parent. With no parent the cast gives null and the
    // object passes.
    return !n.isEmpty() && !n.startsWith(QLatin1String("qt_")) && n != QLatin1String("_layout")
           && !qobject_cast<const QTabBar *>(o->parent());
}

// Returns the direct children only, in the order of QObject::children(), which is creation order
// unless a widget was raised or lowered since. That order is also the stacking order of siblings,
// so callers compare the list unsorted.
QStringList namedChildWidgets(const QWidget *w)
{
    QStringList out;
    // isWidgetType() leaves out layouts, actions and other objects that are children without being
    // widgets. centralWidget, for example, also owns horizontalLayout, which is not reported.
    for (QObject *o : w->children())
        if (o->isWidgetType() && isFormObject(o))
            out << o->objectName();
    return out;
}

// Group boxes and menus keep their caption in a title, while labels, buttons and actions have a
// "text" property. An object with neither gives an empty string, the same as an empty caption. The
// object must not be null.
QString captionOf(const QObject *o)
{
    if (auto g = qobject_cast<const QGroupBox *>(o))
        return g->title();
    if (auto m = qobject_cast<const QMenu *>(o))
        return m->title();
    return o->property("text").toString();
}

// Actual and expected icons are both rendered through here at 16 by 16 pixels, so they are scaled
// alike and the images can be compared pixel by pixel. The state matters only for an icon with
// separate On and Off pictures.
QImage iconImage(const QIcon &icon, QIcon::State state = QIcon::Off)
{
    return icon.pixmap(QSize(16, 16), QIcon::Normal, state).toImage();
}

// The image the form should show for a resource file; empty when the file
// is not among the compiled-in resources.
QImage resourceImage(const QString &file)
{
    // Loads the file as a plain icon, so the expected picture takes the same path through QIcon as
    // the form's own icon does.
    QIcon icon(Res + file);
    // Callers must test the result for null before they compare: two null images are equal, so an
    // absent resource would otherwise match an icon that failed to load as well.
    return icon.isNull() ? QImage() : iconImage(icon);
}

// What a reader sees of a rich text tool tip: the whole text without markup, and the underlined
// letters joined in reading order. For "Align Top" with its first letter underlined these are
// "Align Top" and "T".
struct PlainTip
{
    QString text, underlined;
};

// Lets QTextDocument parse the tip instead of comparing the HTML, so a different way of writing
// the same markup does not fail the test.
PlainTip readTip(const QString &tip)
{
    QTextDocument doc;
    doc.setHtml(tip);
    PlainTip out{doc.toPlainText(), QString()};
    // A fragment is a run of text with one character format, so an underlined letter inside a word
    // is a fragment of its own. toPlainText() drops the format, which is why the underline has to
    // be gathered here. doc.end() is the invalid block past the last one.
    for (QTextBlock b = doc.begin(); b != doc.end(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().fontUnderline())
                out.underlined += it.fragment().text();
    return out;
}

// Writes the entries of a menu, menu bar or tool bar as a list of names in display order. A
// separator becomes "|", and an entry that opens a menu is given by that menu's object name, which
// is how the menu bar yields "menuFile". For menuFile the fifth entry is "|", before
// "actionExport".
QStringList entriesOf(const QWidget *w)
{
    QStringList out;
    for (QAction *a : w->actions())
        out << (a->isSeparator() ? QStringLiteral("|") : a->menu() ? a->menu()->objectName() : a->objectName());
    return out;
}

} // namespace

// A window with a few slots named after the form's objects, recording each
// call: the form connects them by name only once it is complete.
class ProbeWindow : public QMainWindow
{
    Q_OBJECT
public:
    // One entry for each slot call, made of the object's name and the new value.
    // noSlotRunsWhileBuilding() compares the whole list, so a wrong order or a call made twice
    // fails as well as an absent one.
    QStringList calls;

public slots:
    // The slots are found by the pattern on_<object name>_<signal>, with arguments that fit the
    // signal. A renamed object or slot still compiles and is then simply not connected, which
    // shows as an absent entry in calls.
    void on_gridsizebox_valueChanged(int v) { calls << "gridsizebox " + QString::number(v); }
    void on_tabWidget_currentChanged(int i) { calls << "tabWidget " + QString::number(i); }
    void on_tabWidget_3_currentChanged(int i) { calls << "tabWidget_3 " + QString::number(i); }
    // The int argument ties the slot to the signal that carries the index. The value recorded is
    // therefore the row, such as 3 for "Group 3", and not the item's text.
    void on_group_select_combo_currentIndexChanged(int i) { calls << "group_select_combo " + QString::number(i); }
    void on_fill_gradience_currentIndexChanged(int i) { calls << "fill_gradience " + QString::number(i); }
    // The line edit's textChanged signal carries the new text, but a slot may take fewer arguments
    // than its signal, so this one still connects and records the name alone.
    void on_item_text_textChanged() { calls << "item_text"; }
};

// Checks one form, built once in initTestCase() and only read by the tests that share it. Qt Test
// runs the slots in the order they are declared and initialState() comes late, so a test that
// changed `win` would spoil it. The two tests that click or set values, radioExclusivity() and
// noSlotRunsWhileBuilding(), therefore build a window of their own. Each test with a _data twin
// runs once for every row of that twin.
class TstForm : public QObject
{
    Q_OBJECT

    QMainWindow *win = nullptr;
    // Holds pointers to the form's objects, which belong to the window and live as long as `win`.
    Ui::MainWindow *ui = nullptr;

    // Looks a name up in the whole tree below the window. It returns null when no object of type T
    // has the name and also when several have it, so a duplicate fails a test just as an absent
    // object does. The default T serves callers such as captions(), whose rows mix classes.
    template <class T = QObject>
    T *find(const QString &name) const
    {
        const auto all = win->findChildren<T *>(name);
        return all.size() == 1 ? all.first() : nullptr;
    }

private slots:
    void initTestCase()
    {
        // A plain QMainWindow is enough, because these tests look at what setupUi() builds and not
        // at the editor's own window class.
        win = new QMainWindow;
        ui = new Ui::MainWindow;
        ui->setupUi(win);
    }

    void cleanupTestCase()
    {
        // Deleting the window deletes the objects in its tree, and so the form. The Ui structure
        // owns none of them and has to be deleted on its own.
        delete win;
        delete ui;
    }

    // ------------------------------------------------------------- inventory

    void inventory_data()
    {
        // Each row is the full list of named objects of one class. The class is compared exactly,
        // so a QLabel does not belong in the QFrame row although QLabel derives from QFrame. An
        // object of a class without a row is caught only by the total in inventoryIsComplete().
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QStringList>("names");

        // "empty" and "empty2" are real actions without text or icon that stand in the right tool
        // bar; toolBars() checks their places. The order within a row is free, since inventory()
        // sorts both lists.
        QTest::newRow("QAction") << "QAction" << QStringList{
            "action_aligntop", "action_alignbottom", "action_alignleft", "action_alignright",
            "action_aligncentervert", "action_aligncenterhorizontal", "action_sendtofront", "action_sendtoback",
            "action_cloneitem", "action_deleteelement", "actionSettings", "actionSave", "actionSave_As",
            "actionNew", "actionOpen", "actionLock", "actionExport", "actionGroupItems", "actionPanels",
            "actionElement_Properties", "actionSkin_Properties", "actionTop_Toolbar", "actionRight_Toolbar",
            "actionAll", "actionNone", "empty", "empty2"};
        QTest::newRow("QLabel") << "QLabel" << QStringList{
            "label_18", "skinimage_label", "label_24", "label_2", "label_28", "label_30", "label_29", "label_5",
            "label_3", "label_4", "label_width", "label_height", "label_radius", "label_borderwidth",
            "label_knob_size", "label_ring_size", "fader_width_label", "fader_height_label", "knob_angle_label",
            "meter_width_label", "meter_height_label", "fader_lines_label_5", "fader_lines_label_4",
            "fader_lines_radius_label", "fader_lines_label", "fader_lines_label_2", "fader_lines_label_3",
            "fader_lines_radius_label_2", "fader_lines_label_7", "fader_lines_label_6",
            "fader_lines_radius_label_3", "label_21", "label_19", "label_20", "item_textfont",
            "ImageName_label", "label_27", "logoName_label", "jogfill_image_label", "icon_name",
            "icon_spinlabel", "label_8", "textgroup_fontname", "label_13", "label_12", "label_10", "label_11",
            "label_15", "label_14", "label_16", "label_25", "label_9", "label_26", "label_6",
            "label_borderwidth_2", "label_ringborderwidth_3", "label_ringborderwidth_4",
            "label_ringborderwidth_2", "label_ringborderwidth_5"};
        // The colour swatches are read-only or disabled line edits, so names such as
        // "icon_color_label" belong here and not among the labels. "textgroupaction3" and
        // "textgroupaction4" lack the underscore of their two siblings; the lookup needs them as
        // they are.
        QTest::newRow("QLineEdit") << "QLineEdit" << QStringList{
            "back_color", "skinwidth_edit", "skinheight_edit", "item_xpos", "item_ypos", "item_width",
            "item_height", "item_border_radius", "item_border_width", "item_text", "item_text_action",
            "item_action", "item_action_right", "item_action_double", "item_action_visibility",
            "icon_color_label", "icon_coloron_label", "icon_colorover_label", "icon_coloronover_label",
            "textgroup_color1_label", "textgroup_color2_label", "textgroup_color3_label", "textgroup_color4_label",
            "textgroup_text1", "textgroup_text2", "textgroup_text3", "textgroup_text4", "textgroup_action1",
            "textgroup_action2", "textgroupaction3", "textgroupaction4", "cuemarker_size", "cuemarker_line",
            "item_fillcolor", "item_fillcolorend", "item_bordercolor", "item_bordercolorrend", "item_textcolor",
            "item_selected_fillcolor", "item_selected_fillcolorend", "item_selected_bordercolor",
            "item_selected_bordercolorrend", "item_selected_textcolor", "item_over_fillcolor",
            "item_over_fillcolorend", "item_over_bordercolor", "item_over_bordercolorrend", "item_over_textcolor",
            "item_oversel_fillcolor", "item_oversel_fillcolorend", "item_oversel_bordercolor",
            "item_oversel_bordercolorrend", "item_oversel_textcolor", "item_fd_fillcolor", "item_fd_fillcolorend",
            "item_fd_bordercolor", "item_fd_bordercolorrend"};
        // The four editor buttons of the text pages are spelled "txt1" but "tx2" to "tx4". The
        // same spellings recur in containers_data() and captions_data(), so a rename in the form
        // touches all three tables.
        QTest::newRow("QPushButton") << "QPushButton" << QStringList{
            "back_color_button", "skinimage_button", "zoomout", "zoomin", "zoomdefault", "pushButton",
            "selectgroup_button", "open_editor_button_text", "item_textfont_button", "open_editor_button",
            "open_editor_button_2", "open_editor_button_3", "open_editor_button_4", "loadimage_button",
            "logoload_button", "jogfill_image_load", "icon_select_button", "icon_color_button",
            "icon_coloron_button", "icon_colorover_button", "icon_coloronover_button", "textgroup_font_button",
            "textgroup_color1_button", "textgroup_color2_button", "textgroup_color3_button",
            "textgroup_color4_button", "open_editor_button_txt1", "open_editor_button_tx2",
            "open_editor_button_tx3", "open_editor_button_tx4", "loadprofile", "saveprofile",
            "fillcolor_button", "fillcolorend_button", "bordercolor_button", "bordercolorend_button",
            "item_textcolor_button", "selected_fillcolor_button", "selected_fillcolorend_button",
            "selected_bordercolor_button", "selected_bordercolorend_button", "item_selected_textcolor_button",
            "over_fillcolor_button", "over_fillcolorend_button", "over_bordercolor_button",
            "over_bordercolorend_button", "item_over_textcolor_button", "oversel_fillcolor_button",
            "oversel_fillcolorend_button", "oversel_bordercolor_button", "oversel_bordercolorend_button",
            "item_oversel_textcolor_button", "fd_fillcolor_button", "fd_fillcolorend_button",
            "fd_bordercolor_button", "fd_bordercolorend_button"};
        // Some names begin with "groupBox" and others with "groupbox". Object names are matched
        // with case, so the two spellings are not interchangeable.
        QTest::newRow("QGroupBox") << "QGroupBox" << QStringList{
            "groupBox", "groupBox_11", "groupBox_5", "groupBox_type", "groupBox_3", "boxcolors", "groupBox_text",
            "groupbox_jog", "groupbox_icon", "groupbox_logo", "groupBox_image", "groupbox_video",
            "groupbox_textgroup", "groupbox_cuemarker", "groupbox_eqbass", "groupbox_eqmirror", "groupBox_action",
            "groupbox_bassround", "groupBox_skin3", "groupBox_skin1", "groupBox_2", "groupBox_select",
            "groupBox_grid", "groupBox_7", "groupBox_8", "groupBox_9", "groupBox_10", "groupBox_12"};
        QTest::newRow("QRadioButton") << "QRadioButton" << QStringList{
            "typedeck_radio", "globaltype_radio", "nodecktype_radio", "radio_text_left", "radio_text_center",
            "radio_text_right", "image_aspect_yes", "image_aspectno", "aspect169_radio", "aspect43_radio",
            "aspectother_radio", "logonone_radio", "logodefault_radio", "logocustom_radio", "jogfill_none_radio",
            "jogfill_cover_radio", "jogfill_image_radio", "eqbass_left_radio", "eqbass_outside_radio",
            "eqbass_middle_radio", "eqmirror_yes_radio", "eqmirror_no_radio", "eq_bass_top_radio",
            "eq_bass_bottom_radio", "textgroup_alignleft_radio", "textgroup_aligncenter_radio",
            "textgroup_alignright_radio"};
        // Each spin box listed here has a row in spinBoxes_data() too. One added only here would
        // be found but its range, step and start value would go unchecked.
        QTest::newRow("QSpinBox") << "QSpinBox" << QStringList{
            "knob_size", "ring_size", "fader_width", "fader_height", "knob_angle", "meter_cell_nb", "meter_width",
            "meter_height", "fader_line_width", "fader_line_height", "fader_lines_radius", "fader_lines",
            "fader_inner_width", "fader_inner_height", "fader_inner_radius", "fader_fader_width",
            "fader_fader_height", "fader_fader_radius", "iconsize_spin", "knob_border_width",
            "item_ringborder_width", "item_inner_brderwidth", "item_faderborder_width",
            "item_fd_faderborder_width", "gridsizebox"};
        // Objects that are plain QWidget and no subclass of it: the central widget, the contents
        // of the scroll area and the 20 pages of the five tab widgets. The page numbers do not
        // follow the tab order, which tabWidgets_data() states.
        QTest::newRow("QWidget") << "QWidget" << QStringList{
            "centralWidget", "scrollAreaWidgetContents", "tab", "tab_2", "tab_3", "tab_4", "tab_13", "tab_5",
            "tab_6", "tab_7", "tab_11", "tab_8", "tab_9", "tab_10", "tab_12", "tab_14", "tab_15", "tab_16",
            "tab_17", "tab_18", "tab_19", "tab_20"};
        QTest::newRow("QCheckBox") << "QCheckBox" << QStringList{
            "inverted_check", "orientation", "skinimage_check", "checkBox", "showgrid_check", "snaptogrid_check",
            "jogrotate_check", "iconhas_check", "cuemarker_hascue", "cuemarker_hascuedown", "cuemarker_hasline",
            "showup", "showsel", "showover", "showoversel", "showlogo", "frommiddle_check_2", "frommiddle_check"};
        // Two gradient boxes for each of the five colour tabs, plus three others.
        // comboItems_data() takes the gradient boxes from colourTabs, so a name changed here has
        // to change there as well.
        QTest::newRow("QComboBox") << "QComboBox" << QStringList{
            "group_combo", "group_select_combo", "comboBox", "fill_gradience", "selfill_gradience",
            "overfill_gradience", "overselfill_gradience", "fd_fill_gradience", "border_gradience",
            "selborder_gradience", "overborder_gradience", "overselborder_gradience", "fd_border_gradience"};
        // The separator lines, two for each colour tab. colourSection() checks their shape and
        // their place.
        QTest::newRow("QFrame") << "QFrame" << QStringList{
            "line", "line_2", "line_3", "line_4", "line_5", "line_6", "line_7", "line_8", "line_9", "line_10"};
        QTest::newRow("QTabWidget") << "QTabWidget" << QStringList{
            "tabWidget_fader", "tabWidget_2", "tabWidget", "tabWidget_3", "tabwidget_textgroup"};
        QTest::newRow("QMenu") << "QMenu" << QStringList{"menuFile", "menuView", "menuOptions", "menuNew"};
        QTest::newRow("QToolBar") << "QToolBar" << QStringList{"mainToolBar", "toolBar"};
        QTest::newRow("QHBoxLayout") << "QHBoxLayout" << QStringList{"horizontalLayout", "horizontalLayout_2"};
        QTest::newRow("QVBoxLayout") << "QVBoxLayout" << QStringList{"verticalLayout"};
        QTest::newRow("QScrollArea") << "QScrollArea" << QStringList{"scrollArea"};
        QTest::newRow("QPlainTextEdit") << "QPlainTextEdit" << QStringList{"plainTextEdit"};
        QTest::newRow("QGraphicsView") << "QGraphicsView" << QStringList{"graphicsView"};
        QTest::newRow("QMenuBar") << "QMenuBar" << QStringList{"menuBar"};
        QTest::newRow("QStatusBar") << "QStatusBar" << QStringList{"statusBar"};
    }

    // Each name exists exactly once, with exactly that class, and the class
    // has no other named object in the form.
    void inventory()
    {
        QFETCH(QString, cls);
        QFETCH(QStringList, names);
        // A set drops repeated names, so its size falls short when a row lists a name twice. This
        // catches a slip in the table before the form is blamed for it.
        QCOMPARE(names.size(), QSet<QString>(names.begin(), names.end()).size());

        QStringList found;
        // Gathers what the form really has of this class. It compares className() instead of
        // casting, because a cast would accept subclasses too: the QFrame row would collect the
        // labels, and the QWidget row nearly the whole form.
        for (QObject *o : win->findChildren<QObject *>())
            if (isFormObject(o) && QLatin1String(o->metaObject()->className()) == cls)
                found << o->objectName();
        // Checks the expected names one by one before the lists are compared, so that a failure
        // names the object and says how often it was found or which class it has. The search
        // covers objects of any class, so a name shared by a label and a button counts as two.
        for (const QString &n : names) {
            const auto all = win->findChildren<QObject *>(n);
            QVERIFY2(all.size() == 1, qPrintable(n + ": found " + QString::number(all.size()) + " times"));
            QVERIFY2(QLatin1String(all.first()->metaObject()->className()) == cls,
                     qPrintable(n + " is a " + all.first()->metaObject()->className()));
        }
        // findChildren() returns tree order and the table has an order of its own, so both lists
        // are sorted. `names` is this run's copy; the row itself stays as it was. Since the loop
        // has shown the expected names to be present, a difference here points to an object the
        // table does not list.
        found.sort();
        names.sort();
        QCOMPARE(found, names);
    }

    // The form holds nothing beyond the objects listed above, and the form
    // structure is one pointer per object.
    void inventoryIsComplete()
    {
        QStringList named;
        for (QObject *o : win->findChildren<QObject *>())
            if (isFormObject(o))
                named << o->objectName();
        // 361 is the sum of the rows of inventory_data(): 27 actions, 59 labels, 57 line edits, 56
        // push buttons, 28 group boxes, 27 radio buttons, 25 spin boxes, 22 plain widgets, 18
        // check boxes, 13 combo boxes, 10 lines and 19 objects in the remaining rows. Adding an
        // object to the form means adding its name there and raising both counts here.
        QCOMPARE(named.size(), 361);
        // Holds only while every member of the structure is a pointer to one named object. With
        // 8-byte pointers that is 2888 bytes; a member of another kind, or a pointer to an object
        // without a name, breaks the equation.
        QCOMPARE(int(sizeof(Ui::MainWindow)), 361 * int(sizeof(void *)));
        // The window itself is not among its own children, so the count above leaves it out and
        // its name is checked apart.
        QCOMPARE(win->objectName(), QStringLiteral("MainWindow"));
    }

    // ------------------------------------------------------------ containers

    void containers_data()
    {
        // Unlike the inventory, the order of the names matters here. Only direct child widgets are
        // listed, and what lies deeper has a row of its own under its own container. The pages of
        // the colour tabs are left to colourSection().
        QTest::addColumn<QString>("container");
        QTest::addColumn<QStringList>("children");

        // The facets share this one parent, so their order decides which is drawn on top where two
        // overlap: a later one covers an earlier one, and "groupbox_bassround" lies above the
        // rest.
        QTest::newRow("property box") << "groupBox" << QStringList{
            "groupBox_3", "groupBox_text", "groupBox_action", "boxcolors", "groupBox_type", "orientation",
            "groupBox_image", "groupbox_video", "groupbox_logo", "groupbox_jog", "groupbox_eqbass",
            "groupbox_eqmirror", "groupbox_icon", "groupbox_textgroup", "groupbox_cuemarker", "group_combo",
            "inverted_check", "groupbox_bassround"};
        QTest::newRow("scroll contents") << "scrollAreaWidgetContents" << QStringList{"groupBox"};
        // The layout that places these two is a child of the central widget as well, but it is no
        // widget and so does not appear.
        QTest::newRow("central") << "centralWidget" << QStringList{"scrollArea", "groupBox_11"};
        QTest::newRow("right side") << "groupBox_11" << QStringList{"groupBox_5", "graphicsView"};
        QTest::newRow("skin panel") << "groupBox_5" << QStringList{
            "groupBox_skin3", "groupBox_skin1", "groupBox_2", "plainTextEdit", "pushButton", "groupBox_select",
            "groupBox_grid"};
        QTest::newRow("background box") << "groupBox_skin3" << QStringList{
            "label_18", "back_color_button", "back_color", "skinimage_check", "skinimage_button",
            "skinimage_label", "checkBox"};
        QTest::newRow("skin size box") << "groupBox_skin1" << QStringList{
            "label_24", "skinwidth_edit", "label_2", "skinheight_edit"};
        QTest::newRow("zoom box") << "groupBox_2" << QStringList{"zoomout", "zoomin", "zoomdefault"};
        QTest::newRow("group placement box") << "groupBox_select" << QStringList{
            "label_28", "selectgroup_button", "group_select_combo", "label_30", "comboBox"};
        QTest::newRow("grid box") << "groupBox_grid" << QStringList{
            "label_29", "showgrid_check", "snaptogrid_check", "label_5", "gridsizebox"};
        QTest::newRow("DECK TYPE") << "groupBox_type" << QStringList{
            "typedeck_radio", "globaltype_radio", "nodecktype_radio"};
        QTest::newRow("GEOMETRY") << "groupBox_3" << QStringList{
            "label_3", "item_xpos", "label_4", "item_ypos", "label_width", "item_width", "label_height",
            "item_height", "label_radius", "item_border_radius", "label_borderwidth", "item_border_width",
            "label_knob_size", "knob_size", "label_ring_size", "ring_size", "fader_width_label", "fader_width",
            "fader_height_label", "fader_height", "knob_angle_label", "knob_angle", "meter_cell_nb",
            "meter_width_label", "meter_width", "meter_height_label", "meter_height", "tabWidget_fader"};
        QTest::newRow("fader Lines") << "tab_8" << QStringList{
            "fader_lines_label_5", "fader_line_width", "fader_lines_label_4", "fader_line_height",
            "fader_lines_radius_label", "fader_lines_radius", "fader_lines_label", "fader_lines"};
        QTest::newRow("fader Inner") << "tab_9" << QStringList{
            "fader_lines_label_2", "fader_inner_width", "fader_lines_label_3", "fader_inner_height",
            "fader_lines_radius_label_2", "fader_inner_radius"};
        QTest::newRow("fader Fader") << "tab_10" << QStringList{
            "fader_lines_label_7", "fader_fader_width", "fader_lines_label_6", "fader_fader_height",
            "fader_lines_radius_label_3", "fader_fader_radius"};
        QTest::newRow("TEXT") << "groupBox_text" << QStringList{
            "label_21", "radio_text_left", "radio_text_center", "radio_text_right", "label_19", "item_text",
            "label_20", "item_text_action", "open_editor_button_text", "item_textfont_button", "item_textfont"};
        // The pages of a tab widget are not direct children of the box around it, nor of the tab
        // widget itself, which keeps them in an inner stacked widget. That is why the box lists
        // only "tabWidget_2" and the four pages follow in rows of their own.
        QTest::newRow("ACTIONS") << "groupBox_action" << QStringList{"tabWidget_2"};
        QTest::newRow("action Click") << "tab_5" << QStringList{"item_action", "open_editor_button"};
        QTest::newRow("action Right Click") << "tab_6" << QStringList{"item_action_right", "open_editor_button_2"};
        QTest::newRow("action Double Click") << "tab_7" << QStringList{"item_action_double", "open_editor_button_3"};
        QTest::newRow("action Visibility") << "tab_11" << QStringList{"item_action_visibility", "open_editor_button_4"};
        QTest::newRow("IMAGE") << "groupBox_image" << QStringList{
            "ImageName_label", "loadimage_button", "label_27", "image_aspect_yes", "image_aspectno"};
        QTest::newRow("ASPECT RATIO") << "groupbox_video" << QStringList{
            "aspect169_radio", "aspect43_radio", "aspectother_radio"};
        QTest::newRow("LOGO") << "groupbox_logo" << QStringList{
            "logonone_radio", "logodefault_radio", "logocustom_radio", "logoName_label", "logoload_button"};
        QTest::newRow("JOG") << "groupbox_jog" << QStringList{
            "jogfill_none_radio", "jogfill_cover_radio", "jogfill_image_radio", "jogfill_image_label",
            "jogfill_image_load", "jogrotate_check"};
        QTest::newRow("BASS") << "groupbox_eqbass" << QStringList{
            "eqbass_left_radio", "eqbass_outside_radio", "eqbass_middle_radio"};
        QTest::newRow("MIRROR") << "groupbox_eqmirror" << QStringList{"eqmirror_yes_radio", "eqmirror_no_radio"};
        QTest::newRow("BASS second") << "groupbox_bassround" << QStringList{
            "eq_bass_top_radio", "eq_bass_bottom_radio"};
        QTest::newRow("ICON") << "groupbox_icon" << QStringList{
            "iconhas_check", "icon_name", "icon_select_button", "icon_spinlabel", "iconsize_spin", "tabWidget_3"};
        QTest::newRow("icon Off") << "tab_12" << QStringList{"icon_color_button", "icon_color_label"};
        QTest::newRow("icon On") << "tab_14" << QStringList{"icon_coloron_button", "icon_coloron_label"};
        QTest::newRow("icon Over") << "tab_15" << QStringList{"icon_colorover_button", "icon_colorover_label"};
        QTest::newRow("icon On+Over") << "tab_16" << QStringList{"icon_coloronover_button", "icon_coloronover_label"};
        QTest::newRow("TEXTS") << "groupbox_textgroup" << QStringList{
            "label_8", "textgroup_alignleft_radio", "textgroup_aligncenter_radio", "textgroup_alignright_radio",
            "textgroup_font_button", "textgroup_fontname", "tabwidget_textgroup"};
        QTest::newRow("Text 1") << "tab_17" << QStringList{
            "textgroup_color1_button", "textgroup_color1_label", "label_13", "textgroup_text1", "label_12",
            "textgroup_action1", "open_editor_button_txt1"};
        QTest::newRow("Text 2") << "tab_18" << QStringList{
            "textgroup_color2_button", "textgroup_color2_label", "label_10", "textgroup_text2", "label_11",
            "textgroup_action2", "open_editor_button_tx2"};
        QTest::newRow("Text 3") << "tab_19" << QStringList{
            "textgroup_color3_button", "textgroup_color3_label", "label_15", "textgroup_text3", "label_14",
            "textgroupaction3", "open_editor_button_tx3"};
        QTest::newRow("Text 4") << "tab_20" << QStringList{
            "textgroup_color4_button", "textgroup_color4_label", "label_16", "textgroup_text4", "label_25",
            "textgroupaction4", "open_editor_button_tx4"};
        QTest::newRow("CUE MARKER") << "groupbox_cuemarker" << QStringList{
            "cuemarker_hascue", "cuemarker_hascuedown", "label_9", "cuemarker_size", "cuemarker_hasline",
            "label_26", "cuemarker_line"};
        // The profile controls are siblings of the tab widget and not part of a page, so they stay
        // in view whichever colour tab is open.
        QTest::newRow("COLORS") << "boxcolors" << QStringList{"tabWidget", "label_6", "loadprofile", "saveprofile"};
    }

    // Direct children in creation order (the order also decides which of two
    // overlapping facets lies on top).
    void containers()
    {
        QFETCH(QString, container);
        QFETCH(QStringList, children);
        // find() also gives null when the name occurs twice, so the message shown here can mean a
        // duplicate as well as an absent container.
        QWidget *w = find<QWidget>(container);
        QVERIFY2(w, qPrintable(container));
        QCOMPARE(namedChildWidgets(w), children);
    }

    void colourSection_data()
    {
        QTest::addColumn<int>("index");
        // The bound is the number of rows in colourTabs. The test data carries only the index,
        // since a ColourState would first have to be made known to Qt's type system to be a
        // column.
        for (int i = 0; i < 5; ++i)
            QTest::newRow(colourTabs[i].caption) << i;
    }

    // Each state tab: caption, page, its check boxes and the colour grid in
    // its inner group box, with captions and the classes of the grid.
    void colourSection()
    {
        QFETCH(int, index);
        // The same index picks the expected row and the tab to look at.
        const ColourState &s = colourTabs[index];
        // For an index the tab widget does not have, tabText() is empty. The comparison then fails
        // and ends the test before the page, which would be null, is used below.
        QCOMPARE(ui->tabWidget->tabText(index), QString(s.caption));
        QWidget *page = ui->tabWidget->widget(index);
        QCOMPARE(page->objectName(), QString(s.page));

        // Builds the expected children of the page in creation order. For "Off" that is "showup",
        // "groupBox_7"; for "On" it is "showsel", "frommiddle_check_2", "groupBox_8".
        QStringList top{s.enable};
        if (s.fromMiddle)
            top << s.fromMiddle;
        top << s.inner;
        // This comes before the captions on purpose: it shows that the check boxes are there, so
        // that the lookups below have something to find.
        QCOMPARE(namedChildWidgets(page), top);
        QCOMPARE(captionOf(find(s.enable)), QStringLiteral("Enable"));
        if (s.fromMiddle)
            QCOMPARE(captionOf(find(s.fromMiddle)), QStringLiteral("From Middle"));

        // Fourteen names: button, swatch, second button, second swatch, gradient box and a line
        // for the fill, the same five for the border, then the width label, its spin box and the
        // second line. With the text colour pair it is sixteen; the Fader tab stays at fourteen.
        QStringList grid{s.fillButton, s.fillSwatch, s.fillEndButton, s.fillEndSwatch, s.fillCombo, s.line1,
                         s.borderButton, s.borderSwatch, s.borderEndButton, s.borderEndSwatch, s.borderCombo,
                         s.widthLabel, s.widthSpin, s.line2};
        if (s.textButton)
            grid << s.textButton << s.textSwatch;
        auto inner = find<QGroupBox>(s.inner);
        QVERIFY(inner);
        // The inner box has no title; the caption of the section is the tab's text.
        QCOMPARE(inner->title(), QString());
        QCOMPARE(namedChildWidgets(inner), grid);

        // The text colour entry has a null name on the Fader tab, and the loop passes over it.
        // "Ends To" occurs twice because fill and border each have a second colour for the
        // gradient.
        const QPair<const char *, const char *> captions[] = {
            {s.fillButton, "Fill Color"}, {s.fillEndButton, "Ends To"}, {s.borderButton, "Border"},
            {s.borderEndButton, "Ends To"}, {s.widthLabel, "Border Width"}, {s.textButton, "Text Color"}};
        for (const auto &c : captions)
            if (c.first)
                QCOMPARE(captionOf(find(c.first)), QString(c.second));

        // A QFrame is a separator only through its shape; with the default shape it would draw
        // nothing.
        for (const char *l : {s.line1, s.line2}) {
            auto line = find<QFrame>(l);
            QCOMPARE(line->frameShape(), QFrame::HLine);
            QCOMPARE(line->frameShadow(), QFrame::Sunken);
        }
        // The gradient boxes have no label beside them in this grid, so the tool tip is what names
        // them.
        for (const char *c : {s.fillCombo, s.borderCombo})
            QCOMPARE(find<QComboBox>(c)->toolTip(), QStringLiteral("Gradient"));
    }

    // ------------------------------------------------------------- captions

    void captions_data()
    {
        // The expected texts are exact, spaces included: "Y : " ends in a space and "File  ..."
        // holds two. An empty caption means that the object must show no text, as with the
        // untitled boxes of the skin panel.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        const QList<QPair<QString, QString>> rows = {
            // property box and free-standing controls
            {"groupBox", "Button Properties"}, {"inverted_check", "Inverted"}, {"orientation", "Horizontal"},
            // facet titles
            {"groupBox_type", "DECK TYPE"}, {"groupBox_3", "GEOMETRY"}, {"boxcolors", "COLORS"},
            {"groupBox_text", "TEXT"}, {"groupbox_jog", "JOG"}, {"groupbox_icon", "ICON"},
            {"groupbox_logo", "LOGO"}, {"groupBox_image", "IMAGE"}, {"groupbox_video", "ASPECT RATIO"},
            {"groupbox_textgroup", "TEXTS"}, {"groupbox_cuemarker", "CUE MARKER"}, {"groupbox_eqbass", "BASS"},
            {"groupbox_eqmirror", "MIRROR"}, {"groupBox_action", "ACTIONS"}, {"groupbox_bassround", "BASS"},
            // skin panel
            {"groupBox_11", ""}, {"groupBox_5", ""}, {"groupBox_skin3", ""}, {"groupBox_skin1", ""},
            {"groupBox_2", ""}, {"groupBox_select", ""}, {"groupBox_grid", ""},
            {"pushButton", "PushButton"}, {"label_18", "Background :"}, {"back_color_button", "Fill Color"},
            {"skinimage_check", ""}, {"skinimage_button", "Image"}, {"skinimage_label", "File ..."},
            {"checkBox", "Zoom"}, {"label_24", "W:"}, {"label_2", "H:"}, {"zoomout", "-"}, {"zoomin", "+"},
            {"zoomdefault", "1:1"}, {"label_28", "Select"}, {"selectgroup_button", "Group"},
            {"label_30", "Set to:"}, {"label_29", "Grid"}, {"showgrid_check", "Show"},
            {"snaptogrid_check", "Snap"}, {"label_5", "Size:"},
            // DECK TYPE
            {"typedeck_radio", "Deck"}, {"globaltype_radio", "Master"}, {"nodecktype_radio", "None"},
            // GEOMETRY
            {"label_3", "X :"}, {"label_4", "Y : "}, {"label_width", "Width :"}, {"label_height", "Height :"},
            {"label_radius", "Radius :"}, {"label_borderwidth", "Border :"}, {"label_knob_size", "Knob %"},
            {"label_ring_size", "Ring %"}, {"fader_width_label", "FaderW%"}, {"fader_height_label", "Fader H%"},
            {"knob_angle_label", "Angle"}, {"meter_width_label", "W(%):"}, {"meter_height_label", "H(%):"},
            {"fader_lines_label_5", "Width"}, {"fader_lines_label_4", "Height"},
            {"fader_lines_radius_label", "Radius"}, {"fader_lines_label", "Amount"},
            {"fader_lines_label_2", "Width"}, {"fader_lines_label_3", "Height"},
            {"fader_lines_radius_label_2", "Radius"}, {"fader_lines_label_7", "Width"},
            {"fader_lines_label_6", "Height"}, {"fader_lines_radius_label_3", "Radius"},
            // TEXT
            {"label_21", "Align :"}, {"radio_text_left", "Left"}, {"radio_text_center", "Center"},
            {"radio_text_right", "Right"}, {"label_19", "Simple Text :"}, {"label_20", "TNX Action :"},
            {"open_editor_button_text", "?"}, {"item_textfont_button", "Font"}, {"item_textfont", ""},
            // ACTIONS
            {"open_editor_button", "?"}, {"open_editor_button_2", "?"}, {"open_editor_button_3", "?"},
            {"open_editor_button_4", "?"},
            // IMAGE, ASPECT RATIO, LOGO, JOG
            {"ImageName_label", "File  ..."}, {"loadimage_button", "Load"}, {"label_27", "Keep Aspect Ratio"},
            {"image_aspect_yes", "Yes"}, {"image_aspectno", "No"}, {"aspect169_radio", "16:9"},
            {"aspect43_radio", "4:3"}, {"aspectother_radio", "Other"}, {"logonone_radio", "Fill Color"},
            {"logodefault_radio", "Turnix"}, {"logocustom_radio", "Custom"}, {"logoName_label", "File  ..."},
            {"logoload_button", "Load"}, {"jogfill_none_radio", "Fill"}, {"jogfill_cover_radio", "Album Art"},
            {"jogfill_image_radio", "Image"}, {"jogfill_image_label", "Image ..."},
            {"jogfill_image_load", "Load"}, {"jogrotate_check", "Rotate"},
            // BASS, MIRROR, second BASS
            {"eqbass_left_radio", "Left"}, {"eqbass_outside_radio", "Outside"},
            {"eqbass_middle_radio", "Middle"}, {"eqmirror_yes_radio", "Yes"}, {"eqmirror_no_radio", "No"},
            {"eq_bass_top_radio", "Top"}, {"eq_bass_bottom_radio", "Bottom"},
            // ICON
            {"iconhas_check", ""}, {"icon_name", "Icon..."}, {"icon_select_button", "Select"},
            {"icon_spinlabel", "Size %"}, {"icon_color_button", "Color"}, {"icon_coloron_button", "Color"},
            {"icon_colorover_button", "Color"}, {"icon_coloronover_button", "Color"},
            // TEXTS
            {"label_8", "Align:"}, {"textgroup_alignleft_radio", "Left"},
            {"textgroup_aligncenter_radio", "Center"}, {"textgroup_alignright_radio", "Right"},
            {"textgroup_font_button", "Font"}, {"textgroup_fontname", ""},
            {"textgroup_color1_button", "Color"}, {"textgroup_color2_button", "Color"},
            {"textgroup_color3_button", "Color"}, {"textgroup_color4_button", "Color"},
            {"label_13", "Simple Text:"}, {"label_10", "Simple Text:"}, {"label_15", "Simple Text:"},
            {"label_16", "Simple Text:"}, {"label_12", "TNX Action:"}, {"label_11", "TNX Action:"},
            {"label_14", "TNX Action:"}, {"label_25", "TNX Action:"},
            {"open_editor_button_txt1", "?"}, {"open_editor_button_tx2", "?"},
            {"open_editor_button_tx3", "?"}, {"open_editor_button_tx4", "?"},
            // CUE MARKER
            {"cuemarker_hascue", "Top"}, {"cuemarker_hascuedown", "Bottom"}, {"label_9", "Size"},
            {"cuemarker_hasline", "Line"}, {"label_26", "Line Width"},
            // COLORS header
            {"label_6", "Profile"}, {"loadprofile", "Load"}, {"saveprofile", "Save"},
        };
        // The object name doubles as the row name, so a failure names the object and a single row
        // can be run by it.
        for (const auto &r : rows)
            QTest::newRow(qPrintable(r.first)) << r.first << r.second;
    }

    void captions()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        // The rows mix labels, buttons, check boxes and group boxes, so the lookup uses the
        // QObject default and captionOf() sorts out where the caption is kept.
        QObject *o = find(name);
        QVERIFY2(o, qPrintable(name));
        QCOMPARE(captionOf(o), caption);
    }

    // -------------------------------------------------------------- actions

    void actions_data()
    {
        // The two icon columns hold file names below Res. An empty iconOff means that the action
        // has no icon at all, and an empty iconOn that no separate picture is expected for the
        // checked state.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tip");          // as read, markup removed; null: none of its own
        QTest::addColumn<QString>("underlined");   // letters underlined in the tip
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<QString>("iconOff");
        QTest::addColumn<QString>("iconOn");

        // Takes plain C strings to keep the table readable. A null tip has to arrive as a null
        // QString, which actions() tells apart with isNull(); passing "" instead would ask for a
        // tip that reads as empty.
        auto row = [](const char *name, const char *text, const char *tip, const char *underlined,
                      QKeySequence key, bool checkable, const char *off, const char *on) {
            QTest::newRow(name) << QString(name) << QString(text) << (tip ? QString(tip) : QString())
                                << QString(underlined) << key
                                << checkable << QString(off) << QString(on);
        };
        // The empty key sequence, which is what QAction::shortcut() returns when no shortcut is
        // set.
        const QKeySequence none;
        // The underlined column holds only letters marked in the tip. The four edge alignments
        // underline their shortcut key, here T; the two centre actions have the keys C and E but
        // no underline.
        row("action_aligntop", "Top", "Align Top", "T", QKeySequence(Qt::Key_T), false, "align_top_icon.png", "");
        row("action_alignbottom", "Bottom", "Align Bottom", "B", QKeySequence(Qt::Key_B), false,
            "align_botton_icon.png", "");
        row("action_alignleft", "Left", "Align Left", "L", QKeySequence(Qt::Key_L), false, "align_left_icon.png", "");
        row("action_alignright", "Right", "Align Right", "R", QKeySequence(Qt::Key_R), false,
            "align_right_icon.png", "");
        row("action_aligncentervert", "Center V.", "Center Vertically", "", QKeySequence(Qt::Key_C), false,
            "align_vertcenter_icon.png", "");
        row("action_aligncenterhorizontal", "Center H.", "Center Horizontally", "", QKeySequence(Qt::Key_E), false,
            "align_horizcenter_icon.png", "");
        // For the keys that are not a single letter the tip spells the shortcut out in brackets,
        // so a change of the key means a change of the tip text too.
        row("action_sendtofront", "To Front", "Send to Front (Ctrl+Home)", "",
            QKeySequence(Qt::CTRL + Qt::Key_Home), false, "tofront_icon.png", "");
        row("action_sendtoback", "To Back", "Send to Back (Ctrl+End)", "", QKeySequence(Qt::CTRL + Qt::Key_End),
            false, "toback_icon.png", "");
        row("action_cloneitem", "Clone", "Clone selected Element (Ctrl+D)", "", QKeySequence(Qt::CTRL + Qt::Key_D),
            false, "clone_icon.png", "");
        row("action_deleteelement", "Delete", "Delete selected Elements (Del)", "", QKeySequence(Qt::Key_Delete),
            false, "delete_button.png", "");
        row("actionSettings", "Settings", nullptr, "", none, false, "", "");
        row("actionSave", "Save", nullptr, "", none, false, "", "");
        row("actionSave_As", "Save As...", nullptr, "", none, false, "", "");
        row("actionNew", "New", nullptr, "", none, false, "", "");
        row("actionOpen", "Open", nullptr, "", none, false, "", "");
        // The only row with two pictures: the action is checkable and shows another icon while
        // checked. It is therefore the only one that reaches the iconOn check at the end of
        // actions().
        row("actionLock", "Lock", nullptr, "", QKeySequence(Qt::CTRL + Qt::Key_L), true, "lock_off_icon.png",
            "lock_icon.png");
        row("actionExport", "Export", nullptr, "", none, false, "", "");
        row("actionGroupItems", "groupitems", "Group Items", "", QKeySequence(Qt::CTRL + Qt::Key_G), false,
            "groupitems_icon.png", "");
        row("actionPanels", "Panels", nullptr, "", none, true, "", "");
        row("actionElement_Properties", "Element Properties", nullptr, "", none, true, "", "");
        row("actionSkin_Properties", "Skin Properties", nullptr, "", none, true, "", "");
        row("actionTop_Toolbar", "Elements ToolBar", nullptr, "", none, true, "", "");
        row("actionRight_Toolbar", "Aligns ToolBar", nullptr, "", none, true, "", "");
        row("actionAll", "All", nullptr, "", none, true, "", "");
        row("actionNone", "None", nullptr, "", none, true, "", "");
        // These two carry nothing, yet their rows still check that they are enabled, belong to the
        // window and have no stray shortcut or icon.
        row("empty", "", nullptr, "", none, false, "", "");
        row("empty2", "", nullptr, "", none, false, "", "");
    }

    void actions()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, tip);
        QFETCH(QString, underlined);
        QFETCH(QKeySequence, shortcut);
        QFETCH(bool, checkable);
        QFETCH(QString, iconOff);
        QFETCH(QString, iconOn);

        auto a = find<QAction>(name);
        QVERIFY2(a, qPrintable(name));
        // The window has to be the parent itself, and not a menu or tool bar that shows the
        // action, so that the action does not depend on the life of either.
        QCOMPARE(a->parent(), win);
        QCOMPARE(a->text(), text);
        // Asks a throwaway action with the same text for its tip, so that Qt's own rule is not
        // repeated here. That rule strips the text a little: "Save As..." gives the tip "Save As".
        if (tip.isNull()) {
            // No tool tip of its own: Qt derives it from the text.
            QCOMPARE(a->toolTip(), QAction(a->text()).toolTip());
        } else {
            // A tip set by the form may hold markup for the underlined key, so its text and its
            // underlined letters are compared apart.
            const PlainTip read = readTip(a->toolTip());
            QCOMPARE(read.text, tip);
            QCOMPARE(read.underlined, underlined);
        }
        QCOMPARE(a->shortcut(), shortcut);
        QCOMPARE(a->isCheckable(), checkable);
        // Holds for the checkable actions as well: the View entries and Lock all start unchecked
        // in the bare form.
        QVERIFY(!a->isChecked());
        QVERIFY(a->isEnabled());

        // Without an icon the test ends here, so a row that gives iconOn must give iconOff too or
        // its iconOn is not looked at.
        if (iconOff.isEmpty()) {
            QVERIFY(a->icon().isNull());
            return;
        }
        // The resource is checked before the comparison, so that a file that cannot be loaded is
        // reported by name.
        const QImage off = resourceImage(iconOff);
        QVERIFY2(!off.isNull(), qPrintable("missing resource " + iconOff));
        QCOMPARE(iconImage(a->icon(), QIcon::Off), off);
        if (!iconOn.isEmpty()) {
            // The picture for the checked state is loaded as an icon of its own, in its default
            // state, and compared with what the action's icon gives for On.
            const QImage on = resourceImage(iconOn);
            QVERIFY2(!on.isNull(), qPrintable("missing resource " + iconOn));
            QCOMPARE(iconImage(a->icon(), QIcon::On), on);
        }
    }

    // ------------------------------------------------- menus and tool bars

    void menus_data()
    {
        // The entries are in the notation of entriesOf(): object names in menu order, with "|" for
        // a separator. A moved separator fails as much as a moved action.
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("File") << "menuFile" << "File"
                              << QStringList{"actionNew", "actionOpen", "actionSave", "actionSave_As", "|",
                                             "actionExport"};
        QTest::newRow("View") << "menuView" << "View"
                              << QStringList{"actionPanels", "actionElement_Properties", "actionSkin_Properties",
                                             "actionTop_Toolbar", "actionRight_Toolbar", "|", "actionAll",
                                             "actionNone"};
        QTest::newRow("Options") << "menuOptions" << "Options" << QStringList{"actionSettings"};
        // The object is named "menuNew" but its title is "Help", and it has no entries in the
        // form.
        QTest::newRow("Help") << "menuNew" << "Help" << QStringList{};
    }

    void menus()
    {
        QFETCH(QString, menu);
        QFETCH(QString, title);
        QFETCH(QStringList, entries);
        auto m = find<QMenu>(menu);
        QVERIFY(m);
        QCOMPARE(m->title(), title);
        QCOMPARE(entriesOf(m), entries);
    }

    void menuBar()
    {
        // QMainWindow::menuBar() creates a menu bar when the window has none, so a check for null
        // would prove nothing. Only the comparison with the form's object shows that it was
        // installed; the same goes for statusBar() below.
        QCOMPARE(win->menuBar(), ui->menuBar);
        QCOMPARE(entriesOf(ui->menuBar), (QStringList{"menuFile", "menuView", "menuOptions", "menuNew"}));
        // The first comparison names the menus and this one reads what the bar displays, which is
        // the text of each menu's action.
        QStringList titles;
        for (QAction *a : ui->menuBar->actions())
            titles << a->text();
        QCOMPARE(titles, (QStringList{"File", "View", "Options", "Help"}));
        QCOMPARE(win->statusBar(), ui->statusBar);
        QVERIFY(ui->statusBar->findChildren<QLabel *>().isEmpty());
    }

    void toolBars()
    {
        QCOMPARE(win->toolBarArea(ui->mainToolBar), Qt::TopToolBarArea);
        QCOMPARE(ui->mainToolBar->windowTitle(), QString());
        QCOMPARE(ui->mainToolBar->minimumSize(), QSize(45, 40));
        QVERIFY(ui->mainToolBar->isFloatable());
        QCOMPARE(ui->mainToolBar->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
        QCOMPARE(ui->mainToolBar->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        // The top tool bar has no buttons in the form, only its place and size. Its minimum size
        // keeps it 45 by 40 while it is empty.
        QVERIFY(ui->mainToolBar->actions().isEmpty());

        QCOMPARE(win->toolBarArea(ui->toolBar), Qt::RightToolBarArea);
        QCOMPARE(ui->toolBar->windowTitle(), QStringLiteral("toolBar"));
        QCOMPARE(ui->toolBar->minimumSize(), QSize(35, 0));
        QVERIFY(!ui->toolBar->isFloatable());
        QCOMPARE(ui->toolBar->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(ui->toolBar->sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
        // The placeholders have fixed places: "empty" comes right after the third group's opening
        // separator, and "empty2" stands between two separators of its own.
        QCOMPARE(entriesOf(ui->toolBar),
                 (QStringList{"action_aligntop", "action_alignbottom", "action_alignleft", "action_alignright",
                              "action_aligncentervert", "action_aligncenterhorizontal", "|", "empty",
                              "action_sendtofront", "action_sendtoback", "action_cloneitem", "|", "empty2", "|",
                              "actionLock", "|", "actionGroupItems", "|", "action_deleteelement"}));
    }

    // ------------------------------------------------------ limits and items

    void spinBoxes_data()
    {
        // The columns follow the setters of QSpinBox. Each row is a full statement of the box, so
        // a value left at Qt's default is checked like one the form sets.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("value");
        // Only name and maximum are given, because these 24 boxes share the rest: minimum 0, step
        // 1 and start value 0. The row for "knob_angle" thus becomes 0, 180, 1, 0.
        const QList<QPair<QString, int>> rows = {
            {"knob_size", 99}, {"ring_size", 99}, {"fader_width", 99}, {"fader_height", 99},
            {"knob_angle", 180}, {"meter_cell_nb", 180}, {"meter_width", 100}, {"meter_height", 100},
            {"fader_line_width", 100}, {"fader_line_height", 100}, {"fader_lines_radius", 180},
            {"fader_lines", 180}, {"fader_inner_width", 100}, {"fader_inner_height", 100},
            {"fader_inner_radius", 180}, {"fader_fader_width", 100}, {"fader_fader_height", 100},
            {"fader_fader_radius", 180}, {"iconsize_spin", 100}, {"knob_border_width", 99},
            {"item_ringborder_width", 99}, {"item_inner_brderwidth", 99}, {"item_faderborder_width", 99},
            {"item_fd_faderborder_width", 99}};
        for (const auto &r : rows)
            QTest::newRow(qPrintable(r.first)) << r.first << 0 << r.second << 1 << 0;
        // The grid size is the exception and is written out: 5 to 100 in steps of 5, starting at
        // 10. The minimum keeps a grid size of zero from being entered.
        QTest::newRow("gridsizebox") << "gridsizebox" << 5 << 100 << 5 << 10;
    }

    void spinBoxes()
    {
        QFETCH(QString, name);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, step);
        QFETCH(int, value);
        auto s = find<QSpinBox>(name);
        QVERIFY2(s, qPrintable(name));
        QCOMPARE(s->minimum(), minimum);
        QCOMPARE(s->maximum(), maximum);
        QCOMPARE(s->singleStep(), step);
        QCOMPARE(s->value(), value);
    }

    void comboItems_data()
    {
        // The lists of texts and icons run in parallel and must have the same length, because
        // comboItems() reads both with one index.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("icons");   // empty entry: no icon

        // The two group boxes offer the same texts, but only "group_combo" shows icons, and there
        // not for "No Group".
        const QStringList groups{"No Group", "Group 1", "Group 2", "Group 3", "Group 4", "Group 5", "Group 6"};
        QTest::newRow("group_combo") << "group_combo" << groups
                                     << QStringList{"", "clone2_icon.png", "clone2_icon.png", "clone2_icon.png",
                                                    "clone2_icon.png", "clone2_icon.png", "clone2_icon.png"};
        QTest::newRow("group_select_combo") << "group_select_combo" << groups << QStringList{"", "", "", "", "", "", ""};
        // The leading spaces in " Mirror" and " Clone" are part of the item texts and are
        // compared.
        QTest::newRow("comboBox") << "comboBox" << QStringList{" Mirror", " Clone"}
                                  << QStringList{"mirror_icon.png", "clone2_icon.png"};

        // Texts and icons of the gradient boxes, in one order. The fill boxes use all four; the
        // border boxes use the first three and so offer no "Radial".
        const QStringList fillTexts{"None", "Linear Vert", "Linear Hor", "Radial"};
        const QStringList fillIcons{"gradient_no.png", "gradient_linear.png", "gradient_linearV.png",
                                    "gradient_circle.png"};
        for (const ColourState &s : colourTabs) {
            QTest::newRow(s.fillCombo) << QString(s.fillCombo) << fillTexts << fillIcons;
            // mid() on a string list returns a QList<QString>. It is turned back into a
            // QStringList because Qt Test wants a value of exactly the column's type.
            QTest::newRow(s.borderCombo) << QString(s.borderCombo) << QStringList(fillTexts.mid(0, 3))
                                         << QStringList(fillIcons.mid(0, 3));
        }
    }

    void comboItems()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, icons);
        auto c = find<QComboBox>(name);
        QVERIFY2(c, qPrintable(name));
        // Comparing the counts first keeps the index below within `texts`; a box with too many
        // items ends the test here.
        QCOMPARE(c->count(), texts.size());
        QCOMPARE(c->currentIndex(), 0);
        for (int i = 0; i < c->count(); ++i) {
            QCOMPARE(c->itemText(i), texts.at(i));
            if (icons.at(i).isEmpty()) {
                // An icon where none is expected is an error too. The message gives the item's
                // index, since the row names only the box.
                QVERIFY2(c->itemIcon(i).isNull(), qPrintable(QString::number(i)));
            } else {
                const QImage expected = resourceImage(icons.at(i));
                QVERIFY2(!expected.isNull(), qPrintable("missing resource " + icons.at(i)));
                QCOMPARE(iconImage(c->itemIcon(i)), expected);
            }
        }
    }

    void tabWidgets_data()
    {
        // Captions and pages run in parallel. The pages are named because their numbers do not
        // follow the tabs: the fourth page of "tabWidget_2" is "tab_11".
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<int>("current");
        // Two tab widgets do not open on their first page: this one opens on "Fader" (index 2),
        // and "tabWidget_3" further down on "On+Over" (index 3).
        QTest::newRow("fader") << "tabWidget_fader" << QStringList{"Lines", "Inner", "Fader"}
                               << QStringList{"tab_8", "tab_9", "tab_10"} << 2;
        QTest::newRow("actions") << "tabWidget_2" << QStringList{"Click", "Right Click", "Double Click", "Visibility"}
                                 << QStringList{"tab_5", "tab_6", "tab_7", "tab_11"} << 0;
        QTest::newRow("colours") << "tabWidget" << QStringList{"Off", "On", "Over", "On+Over", "Fader"}
                                 << QStringList{"tab", "tab_2", "tab_3", "tab_4", "tab_13"} << 0;
        QTest::newRow("icon colours") << "tabWidget_3" << QStringList{"Off", "On", "Over", "On+Over"}
                                      << QStringList{"tab_12", "tab_14", "tab_15", "tab_16"} << 3;
        QTest::newRow("texts") << "tabwidget_textgroup" << QStringList{"Text 1", "Text 2", "Text 3", "Text 4"}
                               << QStringList{"tab_17", "tab_18", "tab_19", "tab_20"} << 0;
    }

    void tabWidgets()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, pages);
        QFETCH(int, current);
        auto t = find<QTabWidget>(name);
        QVERIFY2(t, qPrintable(name));
        QCOMPARE(t->count(), captions.size());
        // The counts are equal at this point, so each index is valid for the captions, the pages
        // and the widget.
        for (int i = 0; i < t->count(); ++i) {
            QCOMPARE(t->tabText(i), captions.at(i));
            QCOMPARE(t->widget(i)->objectName(), pages.at(i));
        }
        QCOMPARE(t->currentIndex(), current);
    }

    // ------------------------------------------------------------- geometry

    void windowAndLayouts()
    {
        // The window is never shown, so this is the size set by the form, before a screen or
        // window manager could change it. A minimum height of 0 sets no lower bound of the form's
        // own.
        QCOMPARE(win->size(), QSize(1366, 768));
        QCOMPARE(win->minimumSize(), QSize(1280, 0));
        QCOMPARE(win->styleSheet(), QString());
        QCOMPARE(win->windowTitle(), QStringLiteral("MainWindow"));
        QCOMPARE(win->centralWidget(), ui->centralWidget);

        // The layouts nest: horizontalLayout puts the scroll area left of groupBox_11,
        // horizontalLayout_2 fills that box with verticalLayout, and verticalLayout puts
        // groupBox_5 above the graphics view. The checks below follow this from the outside in.
        QCOMPARE(ui->centralWidget->layout(), ui->horizontalLayout);
        QCOMPARE(ui->groupBox_11->layout(), ui->horizontalLayout_2);
        for (QBoxLayout *l : {static_cast<QBoxLayout *>(ui->horizontalLayout),
                              static_cast<QBoxLayout *>(ui->horizontalLayout_2)}) {
            QCOMPARE(l->spacing(), 6);
            QCOMPARE(l->contentsMargins(), QMargins(11, 11, 11, 11));
        }
        // This layout lies inside another and not directly on a widget, so it is kept out of the
        // margin check above and only its spacing is compared.
        QCOMPARE(ui->verticalLayout->spacing(), 6);
        QCOMPARE(ui->horizontalLayout->count(), 2);
        QCOMPARE(ui->horizontalLayout->itemAt(0)->widget(), ui->scrollArea);
        QCOMPARE(ui->horizontalLayout->itemAt(1)->widget(), ui->groupBox_11);
        // With no stretch on either side, the size policies share out the width: the right box is
        // MinimumExpanding and takes the spare room, while the scroll area is only Preferred.
        QCOMPARE(ui->horizontalLayout->stretch(0), 0);
        QCOMPARE(ui->horizontalLayout->stretch(1), 0);
        QCOMPARE(ui->horizontalLayout_2->count(), 1);
        QCOMPARE(ui->horizontalLayout_2->itemAt(0)->layout(), ui->verticalLayout);
        QCOMPARE(ui->verticalLayout->count(), 2);
        QCOMPARE(ui->verticalLayout->itemAt(0)->widget(), ui->groupBox_5);
        QCOMPARE(ui->verticalLayout->itemAt(1)->widget(), ui->graphicsView);

        // With this set the scroll area resizes its contents widget to the room it has. Otherwise
        // the contents would keep their own size and the size policies below would have no effect
        // on them.
        QVERIFY(ui->scrollArea->widgetResizable());
        QCOMPARE(ui->scrollArea->widget(), ui->scrollAreaWidgetContents);
        for (QWidget *w : {static_cast<QWidget *>(ui->scrollArea), ui->scrollAreaWidgetContents}) {
            QCOMPARE(w->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
            QCOMPARE(w->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        }

        QVERIFY(ui->groupBox->isEnabled());
        QVERIFY(!ui->groupBox->isFlat());
        QCOMPARE(ui->groupBox->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
        // The Fixed vertical policy keeps the property box from being stretched when the scroll
        // area is taller than the box needs.
        QCOMPARE(ui->groupBox->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);

        QCOMPARE(ui->groupBox_11->minimumWidth(), 100);
        QCOMPARE(ui->groupBox_11->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
        QCOMPARE(ui->groupBox_11->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);


        QCOMPARE(ui->graphicsView->minimumSize(), QSize(100, 300));
        // QWIDGETSIZE_MAX is Qt's default and means that no maximum is set, so the view can grow
        // with the window.
        QCOMPARE(ui->graphicsView->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        QVERIFY(ui->graphicsView->autoFillBackground());
        QCOMPARE(ui->graphicsView->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
        QCOMPARE(ui->graphicsView->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        // The form leaves the view without a scene, so scene() is null until code using the form
        // sets one.
        QVERIFY(!ui->graphicsView->scene());
    }

    void fonts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("DECK TYPE") << "groupBox_type";
        QTest::newRow("COLORS") << "boxcolors";
    }

    void fonts()
    {
        QFETCH(QString, name);
        // font() is the font in effect, with what the widget inherits from its parents. A bold or
        // underlined font set further up would therefore fail here too.
        const QFont f = find<QWidget>(name)->font();
        QVERIFY(!f.bold());
        QVERIFY(!f.underline());
        QCOMPARE(f.weight(), int(QFont::Normal));
    }

    // ------------------------------------------------------- initial state

    void swatches_data()
    {
        // The eight swatches of the icon and text group pages, followed by those of the colour
        // tabs: five on each tab but four on Fader, which makes 24 and 32 rows in all.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");
        for (const char *n : {"icon_color_label", "icon_coloron_label", "icon_colorover_label",
                              "icon_coloronover_label", "textgroup_color1_label", "textgroup_color2_label",
                              "textgroup_color3_label", "textgroup_color4_label"})
            QTest::newRow(n) << QString(n) << false;
        for (const ColourState &s : colourTabs)
            for (const char *n : {s.fillSwatch, s.fillEndSwatch, s.borderSwatch, s.borderEndSwatch, s.textSwatch})
                if (n)
                    QTest::newRow(n) << QString(n) << true;
    }

    // Icon and text-group swatches are disabled; the colour section's are
    // read-only but enabled.
    void swatches()
    {
        QFETCH(QString, name);
        QFETCH(bool, enabled);
        auto e = find<QLineEdit>(name);
        QVERIFY2(e, qPrintable(name));
        QCOMPARE(e->isEnabled(), enabled);
        // Comparing with `enabled` is deliberate: an enabled swatch has to be read-only and a
        // disabled one is not set so. Either way the user cannot type into it.
        QCOMPARE(e->isReadOnly(), enabled);
    }

    void initialState()
    {
        QStringList disabled;
        // The loop uses isHidden() and not isVisible(): the window is never shown, so isVisible()
        // would be false for all of its widgets, while isHidden() tells whether one was hidden
        // itself.
        for (QWidget *w : win->findChildren<QWidget *>()) {
            if (!isFormObject(w))
                continue;
            // Menus are closed popups, and pages behind the current tab are
            // hidden by their tab widget.
            if (!w->isWindow() && !qobject_cast<QStackedWidget *>(w->parentWidget()))
                QVERIFY2(!w->isHidden(), qPrintable(w->objectName()));
            // isEnabled() is also false for a widget inside a disabled container. The comparison
            // after the loop therefore shows as well that no box or page is disabled.
            if (!w->isEnabled())
                disabled << w->objectName();
            // Covers push buttons, check boxes and radio buttons. Each group of radio buttons thus
            // starts with none picked, and code that reads one must allow for that until a choice
            // is set.
            if (auto b = qobject_cast<QAbstractButton *>(w))
                QVERIFY2(!b->isChecked(), qPrintable(w->objectName()));
            // The editors inside the spin boxes are line edits too and do hold text, but
            // isFormObject() has already left them out by their "qt_" names.
            if (auto e = qobject_cast<QLineEdit *>(w))
                QVERIFY2(e->text().isEmpty(), qPrintable(w->objectName()));
            if (auto c = qobject_cast<QComboBox *>(w))
                QVERIFY2(c->currentIndex() == 0, qPrintable(w->objectName()));
        }
        QStringList swatches{"icon_color_label", "icon_coloron_label", "icon_colorover_label",
                             "icon_coloronover_label", "textgroup_color1_label", "textgroup_color2_label",
                             "textgroup_color3_label", "textgroup_color4_label"};
        disabled.sort();
        swatches.sort();
        // An exact match in both directions: these eight are disabled and nothing else is. A
        // control that is to start disabled has to be added to this list.
        QCOMPARE(disabled, swatches);
        QVERIFY(ui->plainTextEdit->toPlainText().isEmpty());
        QCOMPARE(ui->groupBox->title(), QStringLiteral("Button Properties"));
    }

    // Radio buttons are exclusive per facet box and nowhere else: picking one
    // clears the others of its box and leaves the other boxes alone.
    void radioExclusivity_data()
    {
        // The ten boxes together hold all 27 radio buttons of the inventory.
        QTest::addColumn<QString>("box");
        for (const char *b : {"groupBox_type", "groupBox_text", "groupBox_image", "groupbox_video", "groupbox_logo",
                              "groupbox_jog", "groupbox_eqbass", "groupbox_eqmirror", "groupbox_bassround",
                              "groupbox_textgroup"})
            QTest::newRow(b) << QString(b);
    }

    void radioExclusivity()
    {
        QFETCH(QString, box);
        // Clicks change the form, so each row works on a fresh window and leaves the shared one as
        // it was built.
        QMainWindow w;
        Ui::MainWindow form;
        form.setupUi(&w);

        // One pick in every box first, so a leak across boxes shows.
        const auto allRadios = w.findChildren<QRadioButton *>();
        // The boxes are taken from the buttons' parents and not from the table, so a radio button
        // placed in yet another box would take part in the leak check as well.
        QSet<QWidget *> boxes;
        for (QRadioButton *r : allRadios)
            boxes.insert(r->parentWidget());
        // From here on each box has one button checked if exclusivity stops at the box. If it
        // reached across boxes, a click would clear the pick of another one and the count below
        // would be 0.
        for (QWidget *b : boxes)
            b->findChildren<QRadioButton *>().first()->click();

        auto target = w.findChild<QGroupBox *>(box);
        QVERIFY(target);
        const auto radios = target->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(radios.size() >= 2);
        for (QRadioButton *pick : radios) {
            // A QButtonGroup could tie buttons of different boxes together. Without one, Qt makes
            // radio buttons exclusive among those with the same parent, which is the rule the form
            // relies on.
            QVERIFY(!pick->group());
            pick->click();
            // Exactly the clicked button is checked. In "groupBox_type" a click on "Master" has to
            // clear "Deck", which was picked first, and leave "None" unchecked.
            for (QRadioButton *r : radios)
                QCOMPARE(r->isChecked(), r == pick);
            for (QWidget *b : boxes) {
                if (b == target)
                    continue;
                // Counts the checked buttons of another box; each isChecked() adds 0 or 1. The
                // count has to stay at the one pick made at the start, however often the target
                // box is clicked.
                int checked = 0;
                for (QRadioButton *r : b->findChildren<QRadioButton *>())
                    checked += r->isChecked();
                QCOMPARE(checked, 1);
            }
        }
    }

    // Setting values, items and current tabs while building reaches no slot;
    // afterwards every named slot is connected.
    void noSlotRunsWhileBuilding()
    {
        ProbeWindow w;
        Ui::MainWindow form;
        form.setupUi(&w);
        // setupUi() has already set the grid size to 10 and turned "tabWidget_3" to page 3, among
        // other things. Were the slots connected before that, these changes would stand in the
        // list.
        QCOMPARE(w.calls, QStringList());

        // Each new value differs from the one the form sets, because Qt signals only a change: 10
        // to 20, page 0 to 2, page 3 to 0, entry 0 to 3, entry 0 to 1 and no text to "x". If a
        // start value in the form changes to one of these, pick another here.
        form.gridsizebox->setValue(20);
        form.tabWidget->setCurrentIndex(2);
        form.tabWidget_3->setCurrentIndex(0);
        form.group_select_combo->setCurrentIndex(3);
        form.fill_gradience->setCurrentIndex(1);
        form.item_text->setText("x");
        // One entry for each call, in the order of the calls above. A slot connected twice would
        // show as a repeated entry, and one not connected as a gap.
        QCOMPARE(w.calls, (QStringList{"gridsizebox 20", "tabWidget 2", "tabWidget_3 0", "group_select_combo 3",
                                       "fill_gradience 1", "item_text"}));
    }
};

LUMAFORM_TEST_MAIN(TstForm)
#include "tst_form.moc"
