// Property edits beyond geometry and colours: the record-driven fields
// (numbers, texts, actions, flags, choices), their guard kinds, and the
// handlers with steps of their own: deck type, aspect ratio, skin fields,
// pickers, fonts, action editor buttons and gradients.
#include "testenv.h"
#include "editorfixture.h"
#include "elementpanels.h"
#include "palettecommands.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "elements/registry.h"
#include "properties/actioneditor.h"
#include "properties/panellayouts.h"
#include "properties/panelvalues.h"
#include "scripteddialogs.h"
#include "testpictures.h"
#include "ui_mainwindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QStackedWidget>
#include <QStyleOptionGraphicsItem>
#include <QTreeWidget>

namespace {

using Map = QMap<QString, QString>;

// Elements: 1 a deck-1 element with its child 2, 3 a master element
// without a child; 1 and 2 get `type`.
std::unique_ptr<MainWindow> pair(const QString &type = "button")
{
    // The window starts with the skin background as element 0, so the three elements added here
    // get the indexes 1, 2 and 3 that the tests use as bare numbers. Another element added in
    // between would shift them all.
    auto w = std::make_unique<MainWindow>();
    Map first = buttonMap(*w, 1);
    first.insert("posx", "100");
    first.insert("posy", "50");
    // addElement returns the new element's index, and passing it as the last argument of the next
    // call makes the deck-2 element a child of the first.
    const int a = addElement(*w, first);
    addElement(*w, buttonMap(*w, 2), a);
    Map master = buttonMap(*w, 0);
    master.insert("posx", "500");
    addElement(*w, master);
    // The type is changed only in the maps, after the elements were added as buttons. A handler
    // that tests the type sees `type`, while the other keys are still those a button starts with.
    w->properties[1].insert("type", type);
    w->properties[2].insert("type", type);
    return w;
}

// Gives the indexes, in ascending order, of the elements whose maps differ. It walks `before`, so
// `after` must be at least as long, and an element appended in between goes unnoticed. Tests that
// care about additions compare the list sizes as well.
QList<int> elementsChanged(const QList<Map> &before, const QList<Map> &after)
{
    QList<int> changed;
    for (int i = 0; i < before.size(); ++i)
        if (!keysChanged(before.at(i), after.at(i)).isEmpty())
            changed << i;
    return changed;
}

// The picture an item draws for a picture key.
QVariant copyOf(BasicShapesItem *item, const QString &key)
{
    // The same two map keys serve several purposes: "texttext" holds a text or a picture path, and
    // "textaction" an action or the jog's platter. That is why the lookup goes by key and not by
    // element type. An unknown key gives an invalid QVariant, which equals no path.
    if (key == "texttext")
        return item->texttext;
    if (key == "textaction") // the jog's platter
        return item->jogplatter;
    if (key == "iconfile")
        return item->iconfile;
    return QVariant();
}

// Puts `input` into a control without running any of its handlers.
void setControl(MainWindow &w, const QString &name, const QString &input)
{
    // QVERIFY2 in a helper returns from the helper alone. The calling test goes on, already marked
    // as failed, so a wrong control name shows up here first.
    QWidget *control = w.findChild<QWidget *>(name);
    QVERIFY2(control, qPrintable(name));
    // The form's signals are connected to the handlers, so an unblocked change would write to the
    // maps before the test takes its copy. A spin box still applies its range while blocked: a
    // value past its maximum is stored as the maximum. A combo box matches none of the branches
    // and stays as it is.
    const QSignalBlocker quiet(control);
    if (auto *spin = qobject_cast<QSpinBox *>(control))
        spin->setValue(input.toInt());
    else if (auto *line = qobject_cast<QLineEdit *>(control))
        line->setText(input);
    else if (auto *box = qobject_cast<QAbstractButton *>(control))
        box->setChecked(input == "1");
}

// Enabled by the handler itself; the panel around it may be disabled.
bool selfEnabled(QWidget *widget)
{
    // Qt sets this attribute when setEnabled(false) is called on the widget itself. isEnabled()
    // would also be false when just an ancestor is disabled, which would hide what the handler
    // decided.
    return !widget->testAttribute(Qt::WA_ForceDisabled);
}

// Calls a handler by name, whether or not its control could take input at that moment. A name that
// matches no slot fails the check instead of passing silently.
void invoke(MainWindow &w, const QString &slot)
{
    const QByteArray name = slot.toLatin1();
    // Slots with these endings take an int, and the others used here, textChanged and
    // editingFinished included, are called without arguments. The int passed is 0 on purpose of no
    // meaning: rows that put 12 into a box expect "12" in the map, so a handler must read its
    // control and not its argument.
    const bool withValue = slot.endsWith("valueChanged") || slot.endsWith("currentIndexChanged");
    const bool ok = withValue ? QMetaObject::invokeMethod(&w, name.constData(), Q_ARG(int, 0))
                              : QMetaObject::invokeMethod(&w, name.constData());
    QVERIFY2(ok, name.constData());
}

// Records the start folder of each file dialog too.
struct FolderDialogs : ScriptedDialogs
{
    // One entry is added to each list per file dialog, cancelled ones included, so last() belongs
    // to the latest call. The answer itself still comes from the base class and its queue.
    QStringList folders, filters;
    QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                            const QString &filter) override
    {
        folders << dir;
        filters << filter;
        return ScriptedDialogs::getOpenFileName(parent, caption, dir, filter);
    }
};


// Whether the item draws some part by gradient key `key`: a picture changes
// when the key's copy turns from none to vertical.
bool drawnBy(BasicShapesItem *item, const QString &key)
{
    // A pointer to the int member that holds this gradient in the item, so one function can probe
    // any gradient key without a branch per key.
    int ItemValues::*copy = panelvalues::gradientCopy(key);
    // The probe writes straight into the item and leaves the property map alone. The item must
    // therefore get its own value back before the function returns, or later checks would compare
    // against the probe's gradient.
    const int kept = item->*copy;
    item->*copy = 0;
    const QVector<QImage> plain = previewPictures(item);
    item->*copy = 1;
    const QVector<QImage> graded = previewPictures(item);
    item->*copy = kept;
    // Runs after the kept value is back, so what it refreshes is based on that value and not on
    // the probe's 1.
    item->updatelook();
    // The two pictures can differ only if the gradient's start and end colours do. The caller sets
    // them to red and blue first; with equal colours a drawn part would count as not drawn.
    return plain != graded;
}

// The colour tab that holds `control`.
int colourTabOf(MainWindow &w, QWidget *control)
{
    // QTabWidget keeps its pages in an inner QStackedWidget, so a page is the widget whose parent
    // is that stack and whose grandparent is the tab widget. Checking the grandparent makes the
    // walk pass over the pages of a tab widget nested inside a colour tab.
    for (QWidget *page = control; page; page = page->parentWidget())
        if (page->parentWidget() && qobject_cast<QStackedWidget *>(page->parentWidget())
            && page->parentWidget()->parentWidget() == w.ui->tabWidget)
            return w.ui->tabWidget->indexOf(page);
    // Reached when the climb runs out of parents, that is, when the control sits on no page of
    // tabWidget. Callers that need a tab must check for it.
    return -1;
}

// Gives the selected element an opaque colour of its own in every colour
// set, through the colour buttons, so that every part of it shows.
void colourEverySet(MainWindow &w, ScriptedDialogs &dialogs)
{
    // Numbers the 5 x 4 = 20 colours from 0 to 19. The last one gets hue 19 * 17 = 323, saturation
    // 160 + 95 = 255 and value 240 - 133 = 107. All stay within QColor's ranges; another colour
    // set would push the saturation past 255 and give an invalid colour.
    int k = 0;
    for (const char *set : {"", "selected_", "over_", "oversel_", "fd_"}) {
        for (const char *part : {"fillcolor", "fillcolorend", "bordercolor", "bordercolorend"}) {
            // The colour is queued just before the slot that opens the dialog, so each button
            // takes its own. A slot that opened no dialog would leave its colour in the queue for
            // the next button.
            dialogs.colors << QColor::fromHsv(k * 17 % 360, 160 + k * 5, 240 - k * 7);
            ++k;
            // The empty set gives "on_fillcolor_button_clicked", the second one
            // "on_selected_fillcolor_button_clicked". The buttons in the form have to keep this
            // naming scheme for the loop to find their slots.
            const QByteArray slot = QByteArray("on_") + set + part + "_button_clicked";
            QVERIFY2(QMetaObject::invokeMethod(&w, slot.constData()), slot.constData());
        }
    }
}

} // namespace

// Most tests follow one pattern: build a window with pair(), select, fill the control without
// signals, copy the maps, call the handler, then compare the maps, items and panel with the copy.
// Each test makes its own window, so no row depends on another. Functions ending in _data supply
// the rows of the test with the same name.
class TstEditing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QtTest calls initTestCase once, before the first test, so this is done before any test
        // builds a window.
        seedSkinSize();
    }

    // One row per control and element type: the value typed, the key
    // written, and whether the deck-2 child follows. What the canvas then
    // shows is the roundtrip test's: every edit of every panel control looks
    // the same after Save and Open, pixel for pixel and field by field.
    void fields_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("type");
        // An empty key is a row of its own kind: the handler has to leave the selected element's
        // map exactly as it was, which is how refusals by type or by value are tested.
        QTest::addColumn<QString>("key");      // empty: nothing is written
        // False is a strict demand too: the child's whole map must stay equal, not just the row's
        // key.
        QTest::addColumn<bool>("mirrored");
        auto row = [](const char *name, const QString &slot, const QString &control, const QString &input,
                      const QString &type, const QString &key, bool mirrored) {
            // The order of the values must match the order of the addColumn calls above, since
            // QtTest pairs them by position and checks their types.
            QTest::newRow(name) << slot << control << input << type << key << mirrored;
        };
        // Fader dimensions.
        row("lines, fader", "on_fader_lines_valueChanged", "fader_lines", "12", "fader", "lines", true);
        // The same box reaches the map by two slots, one for each change and one for the end of an
        // edit. Both are listed because they are separate handlers that must write the same key.
        row("lines, finished", "on_fader_lines_editingFinished", "fader_lines", "12", "fader", "lines", true);
        // The row names no limit. If the box's range ends below 250 the box holds its maximum, and
        // fields() expects whatever value the box holds.
        row("lines, clamped", "on_fader_lines_editingFinished", "fader_lines", "250", "fader", "lines", true);
        // A knob has no fader lines, so the handler must find the type unfit and write nothing,
        // even though the box holds a valid number.
        row("lines, knob", "on_fader_lines_valueChanged", "fader_lines", "12", "knob", "", false);
        row("line width", "on_fader_line_width_valueChanged", "fader_line_width", "7", "fader", "faderlinewidth", true);
        row("line height", "on_fader_line_height_editingFinished", "fader_line_height", "8", "fader", "faderlineheight", true);
        row("lines radius", "on_fader_lines_radius_valueChanged", "fader_lines_radius", "9", "fader", "faderlinradius", true);
        row("inner radius", "on_fader_inner_radius_valueChanged", "fader_inner_radius", "4", "fader", "faderinradius", true);
        row("inner width", "on_fader_inner_width_valueChanged", "fader_inner_width", "14", "fader", "faderinwidth", true);
        row("inner height", "on_fader_inner_height_valueChanged", "fader_inner_height", "15", "fader", "faderinheight", true);
        row("cap width", "on_fader_fader_width_valueChanged", "fader_fader_width", "20", "fader", "faderfdwidth", true);
        row("cap height", "on_fader_fader_height_valueChanged", "fader_fader_height", "21", "fader", "faderfdheight", true);
        row("cap radius", "on_fader_fader_radius_valueChanged", "fader_fader_radius", "3", "fader", "faderfdradius", true);
        row("inner border, fader", "on_item_inner_brderwidth_valueChanged", "item_inner_brderwidth", "2", "fader", "innerborderwd", true);
        row("inner border, knob", "on_item_inner_brderwidth_valueChanged", "item_inner_brderwidth", "2", "knob", "", false);
        // One spin box serves two keys. For a fader it writes the cap's border and leaves the
        // child alone; for a jog, in the next row, it writes the logo's border and the child
        // follows. A change to the handler has to keep both the key and the mirroring dependent on
        // the type.
        row("cap border, fader: child keeps its own", "on_item_fd_faderborder_width_valueChanged", "item_fd_faderborder_width", "5", "fader", "faderborderwd", false);
        row("logo border, jog: its twin follows", "on_item_fd_faderborder_width_editingFinished", "item_fd_faderborder_width", "6", "jog", "joglogoborderwd", true);
        row("cap border, knob", "on_item_fd_faderborder_width_valueChanged", "item_fd_faderborder_width", "6", "knob", "", false);
        // This box works for a knob and not for a fader, although its name speaks of a fader
        // border.
        row("fader border, knob", "on_item_faderborder_width_valueChanged", "item_faderborder_width", "4", "knob", "borderfader", true);
        row("fader border, fader", "on_item_faderborder_width_valueChanged", "item_faderborder_width", "4", "fader", "", false);
        row("fader height, knob", "on_fader_height_valueChanged", "fader_height", "30", "knob", "faderheight", true);
        row("fader height, eqround", "on_fader_height_valueChanged", "fader_height", "30", "eqround", "", false);
        // For an eqround the fader width box writes the margin, while a jog gets its faderwidth
        // and an eq nothing. The key comes from the type, so the control's name is no guide to
        // what it writes.
        row("fader width, eqround", "on_fader_width_valueChanged", "fader_width", "11", "eqround", "margin", true);
        row("fader width, eq", "on_fader_width_valueChanged", "fader_width", "11", "eq", "", false);
        row("fader width, jog", "on_fader_width_editingFinished", "fader_width", "11", "jog", "faderwidth", true);
        // Knob, ring and border fields.
        row("radius, square", "on_item_border_radius_editingFinished", "item_border_radius", "7.9", "square", "radius", true);
        // The same digits as the row above with a minus sign, so the sign alone causes the
        // refusal.
        row("radius, negative: refused", "on_item_border_radius_editingFinished", "item_border_radius", "-7.9", "square", "", false);
        row("radius, knob", "on_item_border_radius_editingFinished", "item_border_radius", "7.9", "knob", "", false);
        row("radius, video", "on_item_border_radius_editingFinished", "item_border_radius", "7", "video", "", false);
        // Text the key's rule cannot read is refused and writes nothing.
        row("radius, not a number", "on_item_border_radius_editingFinished", "item_border_radius", "abc", "square", "", false);
        // The same 2.5 is refused for a fader and a meter and accepted for a square. The 1e300 row
        // then shows that a square's border is limited as well: the text is a readable number, but
        // far too large.
        row("border 2.5, fader", "on_item_border_width_editingFinished", "item_border_width", "2.5", "fader", "", false);
        row("border 2.5, meter", "on_item_border_width_editingFinished", "item_border_width", "2.5", "meter", "", false);
        row("border 2.5, square", "on_item_border_width_editingFinished", "item_border_width", "2.5", "square", "borderwd", true);
        row("border 1e300, square", "on_item_border_width_editingFinished", "item_border_width", "1e300", "square", "", false);
        // A meter stores this box as borderwd, a knob and a jog as borderknob.
        row("knob border, meter", "on_knob_border_width_valueChanged", "knob_border_width", "3", "meter", "borderwd", true);
        row("knob border, knob", "on_knob_border_width_editingFinished", "knob_border_width", "3", "knob", "borderknob", true);
        row("knob border, jog", "on_knob_border_width_valueChanged", "knob_border_width", "3", "jog", "borderknob", true);
        row("ring border, fader", "on_item_ringborder_width_valueChanged", "item_ringborder_width", "3", "fader", "", false);
        row("ring border, meter", "on_item_ringborder_width_valueChanged", "item_ringborder_width", "3", "meter", "cellborderwd", true);
        row("ring border, knob", "on_item_ringborder_width_editingFinished", "item_ringborder_width", "3", "knob", "borderring", true);
        // For an eq the knob size box writes the number of bars, for the round types the knob's
        // size.
        row("knob size, eq", "on_knob_size_valueChanged", "knob_size", "12", "eq", "barsnumber", true);
        row("knob size, roundmeter", "on_knob_size_valueChanged", "knob_size", "12", "roundmeter", "knobsize", true);
        row("knob size, clamped", "on_knob_size_valueChanged", "knob_size", "150", "knob", "knobsize", true);
        row("knob size, button", "on_knob_size_valueChanged", "knob_size", "12", "button", "", false);
        // The knob's size, ring and angle fields write their key for every
        // type whose record reads it, a type added to the registry included.
        const struct
        {
            // Slot, control, typed value and the key whose readers are looked up. The table drives
            // the generated rows below.
            const char *slot, *widget, *value, *key;
        } readKeys[] = {{"on_knob_size_valueChanged", "knob_size", "12", "knobsize"},
                        {"on_ring_size_valueChanged", "ring_size", "40", "ringsize"},
                        {"on_knob_angle_valueChanged", "knob_angle", "120", "angle"}};
        // Rows come from the registry: each record whose key list contains the key gets one, and
        // is expected to write it and mirror it. A type added to the registry is covered with no
        // edit here. The names carry the control and the type, so they do not clash with the
        // hand-written rows.
        for (const auto &k : readKeys)
            for (const registry::Record &r : registry::all())
                if (construction::reads(r.kind.keys, k.key))
                    row(qPrintable(QStringLiteral("%1, read by %2").arg(k.widget, r.name)), k.slot, k.widget, k.value,
                        r.name, k.key, true);
        row("ring size, jog", "on_ring_size_editingFinished", "ring_size", "40", "jog", "ringsize", true);
        // An eqround keeps its bar width under this box; a roundmeter, in the next row, takes
        // nothing from it.
        row("ring size, eqround", "on_ring_size_valueChanged", "ring_size", "40", "eqround", "barswidth", true);
        row("ring size, roundmeter", "on_ring_size_valueChanged", "ring_size", "40", "roundmeter", "", false);
        row("angle, knob", "on_knob_angle_valueChanged", "knob_angle", "120", "knob", "angle", true);
        // The jog row has to stay empty even though a jog takes the knob border and the ring size:
        // each field has its own set of types.
        row("angle, jog", "on_knob_angle_valueChanged", "knob_angle", "120", "jog", "", false);
        // Meter, cue marker and icon size.
        row("cells, meter", "on_meter_cell_nb_valueChanged", "meter_cell_nb", "200", "meter", "cellsnb", true);
        row("cells, roundmeter", "on_meter_cell_nb_valueChanged", "meter_cell_nb", "20", "roundmeter", "", false);
        row("cell height", "on_meter_height_editingFinished", "meter_height", "40", "meter", "cellheight", true);
        row("margin", "on_meter_width_valueChanged", "meter_width", "10", "meter", "margin", true);
        // These two sizes are line edits, so fractions such as 4.5 are stored as typed, and text
        // that is no number is refused.
        row("cue size", "on_cuemarker_size_editingFinished", "cuemarker_size", "4.5", "songpos", "cuemarkersize", true);
        row("cue size, not a number", "on_cuemarker_size_editingFinished", "cuemarker_size", "big", "songpos", "", false);
        row("cue line", "on_cuemarker_line_editingFinished", "cuemarker_line", "1.5", "songpos", "cuemarkerline", true);
        row("cue line, button", "on_cuemarker_line_editingFinished", "cuemarker_line", "1.5", "button", "", false);
        // A scratch element stands for types with no picture or text panel of their own here: the
        // icon size is written without regard to the type.
        row("icon size, any type", "on_iconsize_spin_valueChanged", "iconsize_spin", "60", "scratch", "iconsize", true);
        // Texts and actions.
        row("text", "on_item_text_textChanged", "item_text", "Play me", "text", "texttext", true);
        // An empty text is a value, not a refusal. The map goes from "old" to "", and the child is
        // cleared too.
        row("text cleared", "on_item_text_editingFinished", "item_text", "", "text", "texttext", true);
        // Leading and trailing spaces belong to the text and must reach the map untrimmed.
        row("group text 3", "on_textgroup_text3_textChanged", "textgroup_text3", "  spaced ", "textgroup", "textgroup3", true);
        row("click", "on_item_action_editingFinished", "item_action", "play_pause", "button", "click", true);
        row("right click", "on_item_action_right_editingFinished", "item_action_right", "cue", "button", "rightclick", true);
        row("double click", "on_item_action_double_editingFinished", "item_action_double", "sync", "button", "doubleclick", true);
        row("visibility", "on_item_action_visibility_editingFinished", "item_action_visibility", "loaded", "button", "visibility", true);
        row("text action", "on_item_text_action_editingFinished", "item_text_action", "get_title", "text", "textaction", true);
        row("group action 4", "on_textgroupaction4_editingFinished", "textgroupaction4", "get_bpm", "textgroup", "textgroupaction4", true);
        // Alignment stays with the selected element. On a mirrored twin the alignment may well
        // differ, so the child's map must not change.
        row("align left: child keeps its own", "on_radio_text_left_clicked", "radio_text_left", "1", "text", "textalign", false);
        row("group align right", "on_textgroup_alignright_radio_clicked", "textgroup_alignright_radio", "1", "textgroup", "textalign", false);
        // Flags.
        row("over off", "on_showover_clicked", "showover", "0", "button", "hasover", true);
        // Two check boxes on different tabs write the same key, so a change to one handler has to
        // be made in the other as well.
        row("from middle, second tab", "on_frommiddle_check_2_clicked", "frommiddle_check_2", "1", "knob", "frommiddle", true);
        row("from middle, third tab", "on_frommiddle_check_clicked", "frommiddle_check", "1", "fader", "frommiddle", true);
        // A button has this flag written although the panel is not meant for it, since the handler
        // does not look at the type.
        row("inverted, no type test", "on_inverted_check_clicked", "inverted_check", "1", "button", "inverted", true);
        row("cue top", "on_cuemarker_hascue_clicked", "cuemarker_hascue", "1", "songpos", "cuehascue", true);
        row("cue bottom", "on_cuemarker_hascuedown_clicked", "cuemarker_hascuedown", "1", "songpos", "cuehascuedown", true);
        row("cue line flag", "on_cuemarker_hasline_clicked", "cuemarker_hasline", "1", "songpos", "cuehasline", true);
        row("rotate", "on_jogrotate_check_clicked", "jogrotate_check", "1", "jog", "rotatelogo", true);
        // Equalizer choices.
        row("bass outside, eq", "on_eqbass_outside_radio_clicked", "eqbass_outside_radio", "1", "eq", "eqbass", true);
        row("bass bottom, eqround", "on_eq_bass_bottom_radio_clicked", "eq_bass_bottom_radio", "1", "eqround", "eqbass", true);
        row("bass middle, eqround", "on_eqbass_middle_radio_clicked", "eqbass_middle_radio", "1", "eqround", "", false);
        row("mirror yes", "on_eqmirror_yes_radio_clicked", "eqmirror_yes_radio", "1", "eq", "eqmirror", true);
    }
    void fields()
    {
        QFETCH(QString, slot);
        QFETCH(QString, control);
        QFETCH(QString, input);
        QFETCH(QString, type);
        QFETCH(QString, key);
        QFETCH(bool, mirrored);
        // The control is filled after select(), so that whatever the panel loads for the selection
        // cannot replace the row's input.
        auto w = pair(type);
        select(*w, {1});
        setControl(*w, control, input);
        // "old" is a value that no row writes. Without it, a row whose input equals the element's
        // starting value would change nothing and look like a refusal. The child gets it too, so
        // an unmirrored write can be told from a mirrored one.
        if (!key.isEmpty()) {
            w->properties[1].insert(key, "old");
            w->properties[2].insert(key, "old");
        }
        // Taken after the "old" values went in, so that they don't count as changes of the
        // handler.
        const QList<Map> before = w->properties;
        invoke(*w, slot);

        // The changed keys must match this list exactly, so a handler that writes the right key
        // and a second one fails as well.
        const QStringList expected = key.isEmpty() ? QStringList() : QStringList{key};
        const QString written = w->properties.at(1).value(key);
        QCOMPARE(keysChanged(before.at(1), w->properties.at(1)), expected);
        QCOMPARE(w->currentitem, 1);
        if (!key.isEmpty()) {
            // The map holds the control's own text (a spin box's value).
            QWidget *c = w->findChild<QWidget *>(control);
            // Check boxes and radio buttons match neither cast. For them the test proves that the
            // key changed from "old" but not to what value; wiring() checks two such values.
            if (auto *spin = qobject_cast<QSpinBox *>(c))
                QCOMPARE(written, QString::number(spin->value()));
            else if (auto *line = qobject_cast<QLineEdit *>(c))
                QCOMPARE(written, line->text());
        }
        if (mirrored)
            QCOMPARE(w->properties.at(2).value(key), written);
        else
            QCOMPARE(w->properties.at(2), before.at(2));
        // Element 3 is no relative of the selected one and element 0 is the background. Comparing
        // whole maps catches a handler that writes to the wrong index.
        QCOMPARE(w->properties.at(3), before.at(3));
        QCOMPARE(w->properties.at(0), before.at(0));
    }

    // Which elements a handler of each guard kind writes.
    void guardKinds_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("input");
        // QList<int> here holds element indexes from pair(): 0 the background, 1 the deck-1
        // element, 2 its child, 3 the master element.
        QTest::addColumn<QList<int>>("selection");
        QTest::addColumn<QList<int>>("changed");
        // With 1 and 3 selected, the expected lists contain 1 but not 3: an edit goes to the
        // lowest selected element. With the child selected, an edit stays with the child and does
        // not travel up to element 1.
        const QList<int> none, two{1, 3}, child{2};
        struct Kind
        {
            // "Guarded" kinds write nothing when nothing is selected. "Unguarded" ones fall
            // through to element 0, the background, unless a type test stops them, as with the
            // fader's lines and cap border.
            const char *name, *slot, *control, *input;
            // The expected indexes for the three selections in turn: nothing, elements 1 and 3,
            // and the child. A mirrored kind has {1, 2} in the second place, one that keeps to its
            // own element {1}. The background-only kind has {0} in all three, because it ignores
            // the selection.
            QList<int> nothing, lower, ofChild;
        } kinds[] = {
            {"guarded, mirrored", "on_item_text_editingFinished", "item_text", "x", {}, {1, 2}, {2}},
            {"guarded, own", "on_radio_text_right_clicked", "radio_text_right", "1", {}, {1}, {2}},
            {"unguarded, mirrored", "on_item_action_editingFinished", "item_action", "play", {0}, {1, 2}, {2}},
            {"unguarded, mirrored, type excludes back", "on_fader_lines_valueChanged", "fader_lines", "9", {}, {1, 2}, {2}},
            {"unguarded, own", "on_item_fd_faderborder_width_valueChanged", "item_fd_faderborder_width", "9", {}, {1}, {2}},
            {"unguarded flag", "on_showup_clicked", "showup", "0", {0}, {1, 2}, {2}},
            {"guarded flag", "on_showsel_clicked", "showsel", "0", {}, {1, 2}, {2}},
            {"background only", "on_skinimage_check_clicked", "skinimage_check", "1", {0}, {0}, {0}},
            {"open editor button", "on_open_editor_button_4_clicked", "item_action_visibility", "deck 1 loaded", {0}, {1, 2}, {2}},
        };
        // Three rows per kind, so the nine kinds give 27 rows. QtTest copies the row name, so the
        // temporary string may die after the call.
        for (const Kind &k : kinds) {
            QTest::newRow(qPrintable(QString(k.name) + ", nothing selected"))
                << k.slot << k.control << k.input << none << k.nothing;
            QTest::newRow(qPrintable(QString(k.name) + ", two selected"))
                << k.slot << k.control << k.input << two << k.lower;
            QTest::newRow(qPrintable(QString(k.name) + ", a child selected"))
                << k.slot << k.control << k.input << child << k.ofChild;
        }
    }
    void guardKinds()
    {
        QFETCH(QString, slot);
        QFETCH(QString, control);
        QFETCH(QString, input);
        QFETCH(QList<int>, selection);
        QFETCH(QList<int>, changed);
        // The type is fader throughout because two of the kinds test for it; the text, action and
        // flag handlers don't mind.
        auto w = pair("fader");
        // Must exist before the slot runs. The editor button's row opens a dialog, which would
        // otherwise wait for a user. With nothing queued it closes unchanged, and the text in the
        // line is written back, which is the change that row expects.
        ScriptedDialogs dialogs;
        select(*w, selection);
        setControl(*w, control, input);
        const QList<Map> before = w->properties;
        invoke(*w, slot);
        QCOMPARE(elementsChanged(before, w->properties), changed);
    }

    // Making element 1 a master element hides its child by marking it and does not remove it.
    // Edits made meanwhile must still reach the child, or it would come back with old values when
    // the deck is chosen again.
    void hiddenChildStillFollows()
    {
        auto w = pair("fader");
        select(*w, {1});
        w->on_globaltype_radio_clicked();
        QCOMPARE(w->properties.at(2).value("delete"), QString("1"));
        setControl(*w, "fader_lines", "33");
        w->on_fader_lines_editingFinished();
        // Read from the map, since the child is hidden and its item shows nothing to compare.
        QCOMPARE(w->properties.at(2).value("lines"), QString("33"));
    }

    void deckType_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("deck");
        QTest::addColumn<QString>("label");
        // Whether the child and the group choice are available afterwards; this is so for a real
        // deck alone.
        QTest::addColumn<bool>("shown");
        QTest::newRow("Master") << "on_globaltype_radio_clicked" << "0" << "Master" << false;
        // "-1" stands for no deck and "0" for the master. Both hide the child, but the tree labels
        // them differently.
        QTest::newRow("None") << "on_nodecktype_radio_clicked" << "-1" << "Default" << false;
        QTest::newRow("Deck") << "on_typedeck_radio_clicked" << "1" << "Deck 1" << true;
    }
    void deckType()
    {
        QFETCH(QString, slot);
        QFETCH(QString, deck);
        QFETCH(QString, label);
        QFETCH(bool, shown);
        auto w = pair();
        select(*w, {1});
        // Hidden first, so that showing it is seen; and moved, so that placing it is.
        w->on_globaltype_radio_clicked();
        // The slot under test acts on the selection, so element 1 is selected again whatever the
        // first call left behind.
        w->items.at(1)->setSelected(true);
        // Written into the map alone, so the child still sits where the old 100 put it. Only a
        // handler that computes its place anew can give the position expected at the end.
        w->properties[1].insert("posx", "200");
        const int childCount = w->properties.size();
        invoke(*w, slot);

        // Choosing the deck again must bring back the existing child and not add a second one.
        QCOMPARE(w->properties.size(), childCount);
        QCOMPARE(w->properties.at(1).value("deck"), deck);
        QCOMPARE(w->finditem("1")->text(3), label);
        // A group makes sense for a deck element only, so the box goes off for the master and for
        // no deck.
        QCOMPARE(selfEnabled(w->ui->group_combo), shown);
        // The child stays a deck-2 element while hidden. Hiding shows in the "delete" key, the
        // tree row and the canvas item, and the checks below cover all three, since they could
        // drift apart.
        QCOMPARE(w->properties.at(2).value("deck"), QString("2"));
        QCOMPARE(w->properties.at(2).value("delete"), QString(shown ? "0" : "1"));
        QCOMPARE(w->finditem("2")->isHidden(), !shown);
        QCOMPARE(w->finditem("2")->text(3), QString(shown ? "Deck 2" : ""));
        QCOMPARE(w->items.at(2)->isVisible(), shown);
        if (shown) {
            // The child mirrors its parent across the skin's middle: its right edge is as far from
            // the right as the parent's left edge is from the left. On a skin 1000 wide with an
            // element 80 wide, 1000 - 200 - 80 gives 720.
            const int width = w->properties.at(1).value("width").toInt();
            QCOMPARE(w->properties.at(2).value("posx"), QString::number(w->backwidth - 200 - width));
        }
    }

    void deckTypeWithoutChild()
    {
        auto w = pair();
        // Element 3 was built as a master element, so it has no child to show again.
        select(*w, {3});
        const int count = w->properties.size();
        w->on_typedeck_radio_clicked();
        // Moving it to deck 1 changes the element itself and adds no twin.
        QCOMPARE(w->properties.size(), count);
        QCOMPARE(w->properties.at(3).value("deck"), QString("1"));
        QCOMPARE(w->finditem("3")->text(3), QString("Deck 1"));
        QVERIFY(selfEnabled(w->ui->group_combo));
    }

    void deckTypeOfAChildChangesNothing()
    {
        auto w = pair();
        select(*w, {2});
        // The deck of a child follows from its parent, so both buttons must leave the maps and the
        // tree label alone.
        const QList<Map> before = w->properties;
        w->on_globaltype_radio_clicked();
        w->on_typedeck_radio_clicked();
        QCOMPARE(w->properties, before);
        QCOMPARE(w->finditem("2")->text(3), QString("Deck 2"));
    }

    void videoAspect_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("width");
        // An empty aspect marks the row where the handler must refuse the type.
        QTest::addColumn<QString>("aspect");
        QTest::addColumn<double>("height");      // < 0: unchanged
        QTest::addColumn<QString>("heightText");
        // The item's ratio mode: 1 for 16:9, 2 for 4:3, 0 for a free height. The -1 row returns
        // before the mode is compared.
        QTest::addColumn<int>("mode");
        QTest::newRow("16:9, 1920") << "on_aspect169_radio_clicked" << "video" << "1920" << "1" << 1080.0 << "1080" << 1;
        QTest::newRow("4:3, 1920") << "on_aspect43_radio_clicked" << "video" << "1920" << "2" << 1440.0 << "1440" << 2;
        // 100 * 9 / 16 is 56.25, and the height goes up to 57, where rounding to the nearest would
        // give 56. The 1920 rows come out whole, 1080 and 1440, so this row alone fixes the
        // rounding.
        QTest::newRow("16:9, 100: rounded up") << "on_aspect169_radio_clicked" << "video" << "100" << "1" << 57.0 << "57" << 1;
        QTest::newRow("other") << "on_aspectother_radio_clicked" << "video" << "100" << "0" << -1.0 << "" << 0;
        QTest::newRow("16:9 on a button") << "on_aspect169_radio_clicked" << "button" << "100" << "" << -1.0 << "" << -1;
    }
    void videoAspect()
    {
        QFETCH(QString, slot);
        QFETCH(QString, type);
        QFETCH(QString, width);
        QFETCH(QString, aspect);
        QFETCH(double, height);
        QFETCH(QString, heightText);
        QFETCH(int, mode);
        auto w = pair(type);
        select(*w, {1});
        // The expected heights follow from the width in this field, not from the width the element
        // started with.
        w->ui->item_width->setText(width);
        // 7 is none of the modes 0, 1 and 2, so a handler that forgot to set the mode, on the
        // element or on its child, can't pass by luck.
        w->items.at(1)->setratiomode(7);
        w->items.at(2)->setratiomode(7);
        const QList<Map> before = w->properties;
        // The row "other" compares both elements with this height of element 1, which works
        // because both were added with the same starting size.
        const double oldHeight = w->items.at(1)->rect.height();
        invoke(*w, slot);
        if (aspect.isEmpty()) {
            QCOMPARE(w->properties, before);
            // A refused type keeps its height field free: turning it off would lock a button's
            // height with no ratio behind it.
            QVERIFY(selfEnabled(w->ui->item_height));
            QCOMPARE(w->items.at(1)->ratiomode, 7);
            return;
        }
        for (int i : {1, 2}) {
            QCOMPARE(w->properties.at(i).value("aspect"), aspect);
            QCOMPARE(w->items.at(i)->ratiomode, mode);
            QCOMPARE(w->items.at(i)->rect.height(), height < 0 ? oldHeight : height);
            if (height >= 0)
                QCOMPARE(w->properties.at(i).value("height"), heightText);
        }
        // With a fixed ratio the height follows from the width, so the field is open to typing in
        // mode 0 alone.
        QCOMPARE(selfEnabled(w->ui->item_height), mode == 0);
        if (height >= 0)
            QCOMPARE(w->ui->item_height->text(), heightText);
    }

    void imageAspect()
    {
        QTemporaryDir dir;
        // 800 by 600 gives a height-to-width ratio of 600 / 800 = 0.75, which a float holds
        // exactly. The comparisons below may therefore ask for equality.
        QImage picture(800, 600, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        const QString path = dir.path() + "/p.png";
        QVERIFY(picture.save(path));
        auto w = pair("image");
        w->properties[1].insert("texttext", path);
        select(*w, {1});
        // The width is set on the item's rectangle, and the handler works from that: 200 * 0.75 =
        // 150.
        w->items.at(1)->rect.setWidth(200);
        w->on_image_aspect_yes_clicked();
        QCOMPARE(w->items.at(1)->rect.height(), 150.0);
        QCOMPARE(w->items.at(1)->ratio, 0.75f);
        // The child's map was given no picture path here, so its ratio can only have come from
        // element 1's picture.
        QCOMPARE(w->items.at(2)->ratio, 0.75f);
        QCOMPARE(w->properties.at(1).value("height"), QString("150"));
        QCOMPARE(w->properties.at(2).value("aspect"), QString("1"));
        QVERIFY(!selfEnabled(w->ui->item_height));

        // Letting go of the ratio frees the height field and resets the child's mode as well.
        w->on_image_aspectno_clicked();
        QCOMPARE(w->properties.at(1).value("aspect"), QString("0"));
        QCOMPARE(w->items.at(2)->ratiomode, 0);
        QVERIFY(selfEnabled(w->ui->item_height));

        // A picture that can't be read keeps the height free.
        w->properties[1].insert("texttext", dir.path() + "/missing.png");
        // The button asks for the ratio, but without a readable picture there is none. The handler
        // must fall back to "0" and leave the height at 150, not store a ratio of nothing.
        w->on_image_aspect_yes_clicked();
        QCOMPARE(w->properties.at(1).value("aspect"), QString("0"));
        QCOMPARE(w->items.at(1)->ratiomode, 0);
        QCOMPARE(w->items.at(1)->rect.height(), 150.0);
    }

    void skinSize()
    {
        auto w = pair();
        // Two elements are selected to show that the skin's fields write to the background
        // whatever the selection is.
        select(*w, {1, 3});
        const QList<Map> before = w->properties;
        w->ui->skinwidth_edit->setText("640.7");
        w->on_skinwidth_edit_editingFinished();
        // The same text is held in two precisions: backwidth is cut to the whole number 640, while
        // the item's rectangle and the map keep 640.7.
        QCOMPARE(w->backwidth, 640);
        // Drawn as written: the same value gives the skin's range and pixels.
        QCOMPARE(w->items.at(0)->rect.width(), 640.7);
        QCOMPARE(w->properties.at(0).value("width"), QString("640.7"));
        // The deck-2 twin follows the new width at once, mirrored on it.
        QCOMPARE(elementsChanged(before, w->properties), (QList<int>{0, 2}));
        // The mirror rule works with the whole width. For an element 80 wide at 100, the twin goes
        // to 640 - 100 - 80 = 460.
        const double twin = 640 - 100 - w->properties.at(1).value("width").toDouble();
        QCOMPARE(w->properties.at(2).value("posx").toDouble(), twin);
        // The map and the item on the canvas are moved separately, so both are checked.
        QCOMPARE(w->items.at(2)->x(), twin);

        // Text that is no number, or a size no skin can have, is refused and
        // the field shows the size again.
        const int height = w->backheight;
        const QString stored = w->properties.at(0).value("height");
        // "0.5" is a positive number but would be cut to 0, and "1e30" would not fit an int.
        // "1000001" tests the upper limit more closely than "5000000" does. Empty text is refused
        // in the same way as "abc".
        for (const char *typed : {"abc", "1e30", "0", "-5", "0.5", "1000001", "5000000", ""}) {
            w->ui->skinheight_edit->setText(typed);
            w->on_skinheight_edit_editingFinished();
            QCOMPARE(w->backheight, height);
            QCOMPARE(w->items.at(0)->rect.height(), double(height));
            QCOMPARE(w->properties.at(0).value("height"), stored);
            // The field must not go on showing a size the skin does not have.
            QCOMPARE(w->ui->skinheight_edit->text(), stored);
        }
    }

    void skinImage()
    {
        auto w = pair();
        FolderDialogs dialogs;
        // setChecked() emits toggled but not clicked, so the click handler is called by hand on
        // the next line.
        w->ui->checkBox->setChecked(true);
        w->on_checkBox_clicked();
        QCOMPARE(w->properties.at(0).value("imagezoom"), QString("1"));
        QVERIFY(w->items.at(0)->imagezoom);

        const Map before = w->properties.at(0);
        const QString label = w->ui->skinimage_label->text();
        // No file is queued, so the dialog answers as if cancelled, and neither the map nor the
        // label may change.
        w->on_skinimage_button_clicked();   // cancelled
        QCOMPARE(w->properties.at(0), before);
        QCOMPARE(w->ui->skinimage_label->text(), label);

        dialogs.files.enqueue("/pics/skin back.png");
        w->on_skinimage_button_clicked();
        QCOMPARE(w->properties.at(0).value("imagepath"), QString("/pics/skin back.png"));
        QCOMPARE(w->properties.at(0).value("imagename"), QString("skin back.png"));
        // Choosing a picture does not switch it on: "hasimage" has a check box of its own.
        QCOMPARE(w->properties.at(0).value("hasimage"), before.value("hasimage"));
        QCOMPARE(w->ui->skinimage_label->text(), QString("skin back.png"));
        QCOMPARE(w->items.at(0)->texttext, QString("/pics/skin back.png"));
        // Both calls asked, the cancelled one included, so the first one did reach the dialog and
        // did not return early.
        QCOMPARE(dialogs.asked, (QStringList{"Select an Image", "Select an Image"}));
        QCOMPARE(dialogs.folders.last(), w->profilespath);
        QCOMPARE(dialogs.filters.last(), QString("Image (*.*)"));
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("slot");
        // The map key that takes the full path. For the jog it is "texttext" for the logo and
        // "textaction" for the platter.
        QTest::addColumn<QString>("pathKey");
        // The key that takes the file name without its folder; empty where the element stores the
        // path alone.
        QTest::addColumn<QString>("nameKey");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("copy");
        QTest::addColumn<bool>("mirrored");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("icons");
        QTest::newRow("image") << "on_loadimage_button_clicked" << "texttext" << "" << "ImageName_label" << "texttext" << false << "Select an Image" << false;
        QTest::newRow("jog logo") << "on_logoload_button_clicked" << "texttext" << "logoname" << "logoName_label" << "texttext" << true << "Select an Image" << false;
        QTest::newRow("jog platter") << "on_jogfill_image_load_clicked" << "textaction" << "joglogoname" << "jogfill_image_label" << "textaction" << true << "Select an Image" << false;
        QTest::newRow("icon") << "on_icon_select_button_clicked" << "iconfile" << "iconname" << "icon_name" << "iconfile" << true << "Select an Icon" << true;
    }
    void pictures()
    {
        QFETCH(QString, slot);
        QFETCH(QString, pathKey);
        QFETCH(QString, nameKey);
        QFETCH(QString, label);
        QFETCH(QString, copy);
        QFETCH(bool, mirrored);
        QFETCH(QString, title);
        QFETCH(bool, icons);
        // All four rows run on a jog, the plain image's too, so the folder expected below is the
        // jog's for each row that is not an icon.
        auto w = pair("jog");
        FolderDialogs dialogs;
        select(*w, {1});
        auto *shown = w->findChild<QLabel *>(label);
        // A marker text, so that a label cleared by a cancelled dialog would be noticed.
        shown->setText("before");
        // Taken before the cancelled call and kept for the real one, which is sound because the
        // maps are proved unchanged in between.
        QList<Map> before = w->properties;

        invoke(*w, slot);   // cancelled
        QCOMPARE(w->properties, before);
        QCOMPARE(shown->text(), QString("before"));

        dialogs.files.enqueue("D:/pics/deck/logo 2.png");
        invoke(*w, slot);
        QCOMPARE(dialogs.asked, (QStringList{title, title}));
        // Icons start in the icon folder, other pictures in the profile's folder for jogs.
        QCOMPARE(dialogs.folders.last(), icons ? w->iconspath : w->profilespath + "/jog");
        QCOMPARE(dialogs.filters.last(), QString("Image (*.*)"));
        QStringList keys{pathKey};
        if (!nameKey.isEmpty())
            keys << nameKey;
        // As many keys must change as the row names, one or two. Together with the value checks
        // below this leaves no room for an extra key.
        QCOMPARE(keysChanged(before.at(1), w->properties.at(1)).size(), keys.size());
        QCOMPARE(w->properties.at(1).value(pathKey), QString("D:/pics/deck/logo 2.png"));
        if (!nameKey.isEmpty())
            QCOMPARE(w->properties.at(1).value(nameKey), QString("logo 2.png"));
        QCOMPARE(shown->text(), QString("logo 2.png"));
        // The map alone is not enough: the item keeps its own copy of the path, and that copy is
        // what it draws.
        QCOMPARE(copyOf(w->items.at(1), copy), QVariant("D:/pics/deck/logo 2.png"));
        QCOMPARE(w->properties.at(2) != before.at(2), mirrored);
        // One comparison for both cases: the child's item shows the new path exactly when the row
        // is mirrored.
        QCOMPARE(copyOf(w->items.at(2), copy) == QVariant("D:/pics/deck/logo 2.png"), mirrored);
        if (mirrored)
            QCOMPARE(w->properties.at(2).value(pathKey), QString("D:/pics/deck/logo 2.png"));

        // A file name holding markup is shown as written.
        dialogs.files.enqueue("D:/pics/deck/<b>logo <!-- 3.png");
        // QLabel takes text that looks like rich text for markup by default, which would swallow
        // "<b>" and the open comment. The handler has to prevent that, and the check asks what the
        // label really shows.
        invoke(*w, slot);
        QCOMPARE(ScriptedDialogs::labelShows(*shown), QString("<b>logo <!-- 3.png"));
    }

    void jogChoices_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // Which of the item's two picture copies is checked: "textaction" for the platter,
        // "texttext" for the logo.
        QTest::addColumn<QString>("copy");
        // Empty means that no picture is drawn, and a "://" path is a resource built into the
        // program. The choice changes what the item draws while the user's own path stays in the
        // map.
        QTest::addColumn<QString>("drawn");      // "own": the element's own picture key
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("disabled");
        QTest::addColumn<bool>("cap"); // the centre cap shows: no logo chosen (a new jog's is the Turnix one)
        // The two groups of controls a choice switches. Each row lists what must be on and what
        // must be off; the album art row splits the first group, since a cover can rotate but
        // can't be picked.
        const QStringList fill{"jogrotate_check", "jogfill_image_load", "jogfill_image_label"};
        const QStringList logo{"logoload_button", "logoName_label"};
        QTest::newRow("fill") << "on_jogfill_none_radio_clicked" << "customjoglogo" << "0" << "textaction" << "" << QStringList() << fill << false;
        QTest::newRow("album art") << "on_jogfill_cover_radio_clicked" << "customjoglogo" << "1" << "textaction"
                                   << "://Resources/cover_image.png" << QStringList{"jogrotate_check"}
                                   << QStringList{"jogfill_image_load", "jogfill_image_label"} << false;
        QTest::newRow("image") << "on_jogfill_image_radio_clicked" << "customjoglogo" << "2" << "textaction" << "own" << fill << QStringList() << false;
        QTest::newRow("no logo") << "on_logonone_radio_clicked" << "customlogo" << "0" << "texttext" << "" << QStringList() << logo << true;
        QTest::newRow("Turnix logo") << "on_logodefault_radio_clicked" << "customlogo" << "1" << "texttext"
                                     << "://Resources/tnx_logo_rect.png" << QStringList() << logo << false;
        QTest::newRow("custom logo") << "on_logocustom_radio_clicked" << "customlogo" << "2" << "texttext" << "own" << logo << QStringList() << false;
    }
    void jogChoices()
    {
        QFETCH(QString, slot);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, copy);
        QFETCH(QString, drawn);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, disabled);
        QFETCH(bool, cap);
        // A button: nothing changes, enabled states included.
        {
            // A window of its own in an inner block, so nothing of this check reaches the jog's
            // part below.
            auto w = pair("button");
            select(*w, {1});
            const QList<Map> before = w->properties;
            // Each control starts in the opposite of the state a jog would give it. A handler that
            // switched controls before testing the type would flip one and be caught.
            for (const QString &c : enabled + disabled)
                w->findChild<QWidget *>(c)->setEnabled(enabled.contains(c) ? false : true);
            invoke(*w, slot);
            QCOMPARE(w->properties, before);
            for (const QString &c : enabled + disabled)
                QCOMPARE(selfEnabled(w->findChild<QWidget *>(c)), !enabled.contains(c));
        }
        auto w = pair("jog");
        // Four different paths, so that "own" tells apart an element drawing its own picture from
        // a child that was given its parent's.
        w->properties[1].insert("textaction", "/mine/platter.png");
        w->properties[1].insert("texttext", "/mine/logo.png");
        w->properties[2].insert("textaction", "/child/platter.png");
        w->properties[2].insert("texttext", "/child/logo.png");
        select(*w, {1});
        const QList<Map> before = w->properties;
        for (const QString &c : enabled + disabled)
            w->findChild<QWidget *>(c)->setEnabled(!enabled.contains(c));
        invoke(*w, slot);
        // The choice is mirrored, the paths are not. Both maps get the same value under `key` and
        // change in nothing else, so going back to the own picture finds it again.
        for (int i : {1, 2}) {
            QCOMPARE(w->properties.at(i).value(key), value);
            QCOMPARE(keysChanged(before.at(i), w->properties.at(i)), QStringList{key});
            // For "own" the expected path is read from the element's own map, so the child has to
            // show the "/child/" one.
            const QString expected = drawn == "own" ? w->properties.at(i).value(copy) : drawn;
            QCOMPARE(copyOf(w->items.at(i), copy), QVariant(expected));
            QCOMPARE(w->items.at(i)->jogcap, cap);
        }
        for (const QString &c : enabled)
            QVERIFY2(selfEnabled(w->findChild<QWidget *>(c)), qPrintable(c));
        for (const QString &c : disabled)
            QVERIFY2(!selfEnabled(w->findChild<QWidget *>(c)), qPrintable(c));
    }

    void flagsEnableTheirControls_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("box");
        // The panel parts that follow the flag. For the icon these are single controls as well as
        // a tab widget.
        QTest::addColumn<QStringList>("controls");
        QTest::newRow("off state") << "on_showup_clicked" << "showup" << QStringList{"groupBox_7"};
        QTest::newRow("over state") << "on_showover_clicked" << "showover" << QStringList{"groupBox_9"};
        QTest::newRow("logo state") << "on_showlogo_clicked" << "showlogo" << QStringList{"groupBox_12"};
        QTest::newRow("icon") << "on_iconhas_check_clicked" << "iconhas_check"
                              << QStringList{"tabWidget_3", "icon_select_button", "icon_spinlabel", "iconsize_spin", "icon_name"};
    }
    void flagsEnableTheirControls()
    {
        QFETCH(QString, slot);
        QFETCH(QString, box);
        QFETCH(QStringList, controls);
        auto w = pair();
        select(*w, {1});
        w->properties[1].insert("iconfile", "/i.png");
        // Off comes first, so that "on" afterwards has something to switch back, whatever state
        // the panel started in.
        for (bool on : {false, true}) {
            setControl(*w, box, on ? "1" : "0");
            invoke(*w, slot);
            for (const QString &c : controls)
                QCOMPARE(selfEnabled(w->findChild<QWidget *>(c)), on);
        }
        // Turning the icon off and on again must not lose the file the user chose.
        QCOMPARE(w->properties.at(1).value("iconfile"), QString("/i.png"));
    }

    void fonts_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("label");
        // The weight is stored as a number, but the caption knows two words: 50 and 57 read as
        // Normal, 63 as Bold.
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("caption");
        QTest::newRow("text, normal") << "on_item_textfont_button_clicked" << "item_textfont" << 50 << "Sans 12 Normal";
        QTest::newRow("text, 57") << "on_item_textfont_button_clicked" << "item_textfont" << 57 << "Sans 12 Normal";
        QTest::newRow("group, 63") << "on_textgroup_font_button_clicked" << "textgroup_fontname" << 63 << "Sans 12 Bold";
    }
    void fonts()
    {
        QFETCH(QString, slot);
        QFETCH(QString, label);
        QFETCH(int, weight);
        QFETCH(QString, caption);
        auto w = pair("text");
        ScriptedDialogs dialogs;
        select(*w, {1});
        auto *shown = w->findChild<QLabel *>(label);
        shown->setText("before");
        const QList<Map> before = w->properties;
        invoke(*w, slot);   // cancelled
        QCOMPARE(w->properties, before);
        QCOMPARE(shown->text(), QString("before"));

        // Italic and underline are set although no check expects them in the maps: the test looks
        // for family, size and weight alone.
        QFont chosen("Sans", 12, weight, true);
        chosen.setUnderline(true);
        dialogs.fonts.enqueue(chosen);
        invoke(*w, slot);
        // Read back from the font and not written as "Sans", so the expectations hold for the name
        // QFont gives.
        const QString family = chosen.family();
        QCOMPARE(shown->text(), QString(caption).replace("Sans", family));
        for (int i : {1, 2}) {
            QCOMPARE(w->properties.at(i).value("textfont"), family);
            QCOMPARE(w->properties.at(i).value("textsize"), QString("12"));
            QCOMPARE(w->properties.at(i).value("textweight"), QString::number(weight));
            QCOMPARE(w->items.at(i)->textfont.family(), QFont(family).family());
            QCOMPARE(w->items.at(i)->textsize, 12);
            QCOMPARE(w->items.at(i)->textweight, weight);
            // At most three and not exactly three, since an element may already hold one of the
            // values, such as a size of 12, and then that key does not change.
            QCOMPARE(keysChanged(before.at(i), w->properties.at(i)).size() <= 3, true);
        }
    }

    void actionEditorButtons_data()
    {
        QTest::addColumn<QString>("slot");
        // The line edit beside the button. Its name is listed for each row because the names
        // follow no single pattern: "textgroup_action2" is followed by "textgroupaction3".
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("key");
        QTest::newRow("click") << "on_open_editor_button_clicked" << "item_action" << "click";
        QTest::newRow("right") << "on_open_editor_button_2_clicked" << "item_action_right" << "rightclick";
        QTest::newRow("double") << "on_open_editor_button_3_clicked" << "item_action_double" << "doubleclick";
        QTest::newRow("visibility") << "on_open_editor_button_4_clicked" << "item_action_visibility" << "visibility";
        QTest::newRow("text") << "on_open_editor_button_text_clicked" << "item_text_action" << "textaction";
        QTest::newRow("group 1") << "on_open_editor_button_txt1_clicked" << "textgroup_action1" << "textgroupaction1";
        QTest::newRow("group 2") << "on_open_editor_button_tx2_clicked" << "textgroup_action2" << "textgroupaction2";
        QTest::newRow("group 3") << "on_open_editor_button_tx3_clicked" << "textgroupaction3" << "textgroupaction3";
        QTest::newRow("group 4") << "on_open_editor_button_tx4_clicked" << "textgroupaction4" << "textgroupaction4";
    }
    void actionEditorButtons()
    {
        QFETCH(QString, slot);
        QFETCH(QString, line);
        QFETCH(QString, key);
        auto w = pair();
        ScriptedDialogs dialogs;
        select(*w, {1});
        auto *edit = w->findChild<QLineEdit *>(line);
        {
            // Changed without signals, so the map does not know this unfinished text. The editor
            // can only have got it from the line itself.
            const QSignalBlocker quiet(edit);
            edit->setText("deck 1 pla");
        }
        QString seen;
        // Runs in place of the dialog's event loop: it notes what the editor was opened with,
        // types an action and accepts. `seen` is captured by reference, which is fine because the
        // slot runs it before the test goes on.
        dialogs.execs.enqueue([&](QDialog *d) {
            auto *editor = qobject_cast<ActionEditor *>(d);
            seen = editor->getaction();
            editor->setaction("deck 1 play_pause");
            return int(QDialog::Accepted);
        });
        invoke(*w, slot);
        QCOMPARE(seen, QString("deck 1 pla"));
        QCOMPARE(dialogs.asked, QStringList{"Action Editor"});
        // The result goes back three ways: to the line, to the element's map and to the child's.
        QCOMPARE(edit->text(), QString("deck 1 play_pause"));
        QCOMPARE(w->properties.at(1).value(key), QString("deck 1 play_pause"));
        QCOMPARE(w->properties.at(2).value(key), QString("deck 1 play_pause"));

        // Closed without a change (Escape): the line is written back as it is.
        w->properties[1].insert(key, "stale");
        // Nothing is queued this time, so the dialog closes unchanged. The handler writes all the
        // same, and the line wins over the map.
        invoke(*w, slot);
        QCOMPARE(w->properties.at(1).value(key), QString("deck 1 play_pause"));
    }

    void gradients_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("combo");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("keys");          // keys that now hold `index`
        QTest::addColumn<QStringList>("combosAt");      // combos that show `index`
        QTest::addColumn<QStringList>("enabled");       // end buttons enabled (or disabled for 0)
        // Combos that must still stand at 0, so a change to one state's gradient is not shown on
        // the others.
        QTest::addColumn<QStringList>("untouchedCombos");
        const QStringList fillCombos{"fill_gradience", "selfill_gradience", "overfill_gradience", "overselfill_gradience"};
        const QStringList fillEnds{"fillcolorend_button", "selected_fillcolorend_button", "over_fillcolorend_button",
                                   "oversel_fillcolorend_button"};
        // A button has one fill gradient for all states. A choice in the "over" combo is written
        // to the single key "fillgrad", and all four combos and end-colour buttons follow.
        QTest::newRow("button, shared") << "button" << "overfill_gradience" << 3 << QStringList{"fillgrad"}
                                        << fillCombos << fillEnds << QStringList();
        // A knob keeps a gradient per state, so the same kind of choice touches one key, one combo
        // and one end button.
        QTest::newRow("knob, per state") << "knob" << "selborder_gradience" << 2 << QStringList{"selbordergrad"}
                                         << QStringList{"selborder_gradience"}
                                         << QStringList{"selected_bordercolorend_button"}
                                         << QStringList{"border_gradience", "overborder_gradience", "overselborder_gradience"};
        // A mixed case: the choice writes two keys and enables two end buttons, yet the other
        // combo of the pair keeps showing 0. Anyone tidying this handler has to keep the keys and
        // the combos apart.
        QTest::newRow("fader, inner pair") << "fader" << "overselfill_gradience" << 1
                                           << QStringList{"overfillgrad", "overselfillgrad"}
                                           << QStringList{"overselfill_gradience"}
                                           << QStringList{"over_fillcolorend_button", "oversel_fillcolorend_button"}
                                           << QStringList{"overfill_gradience"};
        QTest::newRow("meter, per state") << "meter" << "overselfill_gradience" << 2 << QStringList{"overselfillgrad"}
                                          << QStringList{"overselfill_gradience"}
                                          << QStringList{"oversel_fillcolorend_button"}
                                          << QStringList{"fill_gradience", "selfill_gradience", "overfill_gradience"};
        QTest::newRow("fader pair, no type test") << "square" << "fd_border_gradience" << 2
                                                  << QStringList{"faderbordergrad"} << QStringList{"fd_border_gradience"}
                                                  << QStringList{"fd_bordercolorend_button"} << QStringList();
    }
    void gradients()
    {
        QFETCH(QString, type);
        QFETCH(QString, combo);
        QFETCH(int, index);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, combosAt);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, untouchedCombos);
        auto w = pair(type);
        select(*w, {1});
        // All gradient combos start at 0 without signals. QComboBox reports currentIndexChanged
        // only on a real change, so a combo already at the wanted index would never call its
        // handler.
        for (QComboBox *box : w->findChildren<QComboBox *>()) {
            if (box->objectName().endsWith("_gradience")) {
                const QSignalBlocker quiet(box);
                box->setCurrentIndex(0);
            }
        }
        // Taken after the reset; since the reset was silent, the maps still hold the elements' own
        // gradients.
        const QList<Map> before = w->properties;
        // Goes through the form's own connection and not through invoke(), so this also tests that
        // the combo is wired to its handler.
        w->findChild<QComboBox *>(combo)->setCurrentIndex(index);
        for (int i : {1, 2}) {
            QStringList changed = keysChanged(before.at(i), w->properties.at(i));
            changed.sort();
            QStringList expected;
            // A key that already held the chosen value does not count as changed, so it is left
            // out of the expected list. The loop below still demands the value from each key.
            for (const QString &k : keys)
                if (before.at(i).value(k) != QString::number(index))
                    expected << k;
            expected.sort();
            // Both lists are sorted, since the order in which keys are found or named has no
            // meaning.
            QCOMPARE(changed, expected);
            for (const QString &k : keys)
                QCOMPARE(w->properties.at(i).value(k), QString::number(index));
        }
        for (const QString &c : combosAt)
            QCOMPARE(w->findChild<QComboBox *>(c)->currentIndex(), index);
        for (const QString &c : untouchedCombos)
            QCOMPARE(w->findChild<QComboBox *>(c)->currentIndex(), 0);
        for (const QString &b : enabled)
            QVERIFY2(selfEnabled(w->findChild<QWidget *>(b)), qPrintable(b));
        // For the row that writes "fillgrad" the item's copy must take the new index; for the
        // others it must stay at the map's old value.
        QCOMPARE(w->items.at(1)->fillgrad, keys.contains("fillgrad") ? index : before.at(1).value("fillgrad").toInt());

        // Back to "None": the same end buttons go off together.
        w->findChild<QComboBox *>(combo)->setCurrentIndex(0);
        for (const QString &b : enabled)
            QVERIFY2(!selfEnabled(w->findChild<QWidget *>(b)), qPrintable(b));
        // Choosing the item already shown writes nothing.
        const QList<Map> settled = w->properties;
        // "9" is a value no combo writes. The combo already stands at 0, so choosing 0 again sends
        // no signal, and the marker must survive.
        w->properties[1].insert(keys.first(), "9");
        w->findChild<QComboBox *>(combo)->setCurrentIndex(0);
        QCOMPARE(w->properties.at(1).value(keys.first()), QString("9"));
        Q_UNUSED(settled);
    }

    // On every colour tab of every type, a gradient chosen for a part that
    // the element draws by the tab's own gradient key goes into that key.
    // A type whose item draws its states' or parts' own gradients must say
    // so in its record, or the choice would land in the first tab's key.
    void gradientGoesToItsTabsKey_data()
    {
        QTest::addColumn<registry::Type>("type");
        // Types without colour fields, or whose record lists no colour tabs, have no tab to test
        // and get no row.
        for (const registry::Type type : elementpanels::types())
            if (registry::record(type).layout.colours && !registry::record(type).layout.colourTabs.isEmpty())
                QTest::newRow(registry::record(type).name.toLatin1()) << type;
    }
    void gradientGoesToItsTabsKey()
    {
        QFETCH(registry::Type, type);
        const registry::Record &record = registry::record(type);
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QStringList placed;
        elementpanels::open(w, type, placed);
        // The element just placed is the selected one, and its index is needed for both the item
        // and the map.
        const int element = w.get_selected(1);
        BasicShapesItem *item = w.items.at(element);
        // Every gradient runs between two colours that differ.
        for (const QString &key : panelvalues::colourKeys())
            item->*panelvalues::colourCopy(key) = key.endsWith("end") ? QColor(Qt::blue) : QColor(Qt::red);
        for (const panel::GradientRow &row : panel::gradientRows()) {
            auto *combo = w.findChild<QComboBox *>(row.combo);
            const int tab = colourTabOf(w, combo);
            QVERIFY2(tab >= 0, qPrintable(row.combo));
            // Two reasons to skip a row: the type does not have this tab, or its item draws
            // nothing by this key. A choice there has no key of its own to be held to.
            if (!record.layout.colourTabs.value(tab) || !drawnBy(item, row.key))
                continue;
            w.ui->tabWidget->setCurrentIndex(tab);
            // Takes an index other than the current one, 2 if the combo shows 1 and 1 otherwise.
            // Choosing the current index would send no signal, and the row would fail for no
            // reason.
            const int choice = combo->currentIndex() == 1 ? 2 : 1;
            const Map before = w.properties.at(element);
            combo->setCurrentIndex(choice);
            // Used in the message alone, to show where the choice went instead.
            const QStringList went = keysChanged(before, w.properties.at(element));
            QVERIFY2(w.properties.at(element).value(row.key) == QString::number(choice),
                     qPrintable(QString("a gradient chosen on the \"%1\" tab of %2 went to \"%3\", not to \"%4\" "
                                        "by which its item draws that tab's part: set perStateGradients in the "
                                        "record of \"%2\" (elements/registry.cpp)")
                                    .arg(w.ui->tabWidget->tabText(tab), record.name, went.join("\", \""), row.key)));
        }
    }

    // The fifth colour tab (a fader's Fader, a jog's Logo): a field is
    // enabled where changing it changes what the element shows in some
    // preview, and disabled where it changes nothing, as a state's rows are
    // without the state's picture. A jog's logo, the Turnix one or a picture
    // of the user's, takes the place of the cap the tab's colours paint; the
    // cap's outline width then counts only for a ring whose gradient it
    // turns.
    void fifthTabFieldsCountWhereEnabled_data()
    {
        QTest::addColumn<registry::Type>("type");
        QTest::addColumn<QString>("logo"); // the jog's logo choice
        QTest::addColumn<QString>("ring"); // a ring gradient chosen, on its tab
        QTest::newRow("fader") << registry::Type::Fader << QString() << QString();
        QTest::newRow("jog, no logo") << registry::Type::Jog << "logonone_radio" << QString();
        QTest::newRow("jog, no logo, Ring gradient") << registry::Type::Jog << "logonone_radio" << "selfill_gradience";
        QTest::newRow("jog, Turnix logo") << registry::Type::Jog << "logodefault_radio" << QString();
        QTest::newRow("jog, Turnix logo, Ring gradient")
            << registry::Type::Jog << "logodefault_radio" << "selfill_gradience";
        QTest::newRow("jog, Custom logo") << registry::Type::Jog << "logocustom_radio" << QString();
        QTest::newRow("jog, Custom logo, Ring gradient")
            << registry::Type::Jog << "logocustom_radio" << "selfill_gradience";
        QTest::newRow("jog, Custom logo, Ring On border gradient")
            << registry::Type::Jog << "logocustom_radio" << "overborder_gradience";
    }
    void fifthTabFieldsCountWhereEnabled()
    {
        QFETCH(registry::Type, type);
        QFETCH(QString, logo);
        QFETCH(QString, ring);
        // Shared by all rows and made once; later rows find the file and skip the saving.
        const QString picture = testenv::home().path() + "/logo40.png";
        QVERIFY(QFile::exists(picture) || noisyIcon(40).save(picture));
        // Each field's change, made through its handler whether the field
        // takes input or not.
        const struct
        {
            // A null slot means that the field is changed through the widget itself. Colour
            // buttons need their slot called, since a click on a disabled button does nothing and
            // the test has to try disabled fields as well.
            const char *field, *slot;
        } fields[] = {{"fd_fillcolor_button", "on_fd_fillcolor_button_clicked"},
                      {"fd_fillcolorend_button", "on_fd_fillcolorend_button_clicked"},
                      {"fd_fill_gradience", nullptr},
                      {"fd_bordercolor_button", "on_fd_bordercolor_button_clicked"},
                      {"fd_bordercolorend_button", "on_fd_bordercolorend_button_clicked"},
                      {"fd_border_gradience", nullptr},
                      {"item_fd_faderborder_width", nullptr}};
        MainWindow w;
        ScriptedDialogs dialogs;
        // Mismatches are collected and reported together at the end, so one run shows each wrong
        // field of the row.
        QStringList wrong;
        for (const auto &f : fields) {
            // A new element from the palette, its tab's gradients on and its
            // outline shown, then the row's ring gradient and logo.
            const int element = w.properties.size();
            // The index was read before the press because the palette may add a twin behind the
            // new element. A fresh element for each field keeps one field's change from affecting
            // the next field's comparison.
            QVERIFY(pressPalette(w, type));
            select(w, {element});
            colourEverySet(w, dialogs);
            // Tab indexes count from 0, so 4 is the fifth tab.
            w.ui->tabWidget->setCurrentIndex(4);
            w.ui->fd_fill_gradience->setCurrentIndex(1);
            w.ui->fd_border_gradience->setCurrentIndex(1);
            // An outline of visible width, so that the border colours and the border gradient have
            // something to show on.
            w.ui->item_fd_faderborder_width->setValue(6);
            if (!ring.isEmpty()) {
                auto *combo = w.findChild<QComboBox *>(ring);
                // The ring's combo sits on another colour tab, which is opened first, as a user
                // would do.
                w.ui->tabWidget->setCurrentIndex(colourTabOf(w, combo));
                combo->setCurrentIndex(1);
            }
            if (!logo.isEmpty()) {
                // The logo is chosen last, after the gradients and the outline, so the enabled
                // states read below are those that apply with this logo.
                w.findChild<QAbstractButton *>(logo)->click();
                if (logo == "logocustom_radio") {
                    // Queued before the click that opens the dialog; otherwise the dialog would
                    // answer as cancelled and the custom logo would have no picture.
                    dialogs.files << picture;
                    w.ui->logoload_button->click();
                }
            }
            w.ui->tabWidget->setCurrentIndex(4);

            QWidget *field = w.findChild<QWidget *>(f.field);
            BasicShapesItem *item = w.items.at(element);
            // Taken after all the preparation, so any later difference comes from the one field
            // under test.
            const QVector<QImage> before = previewPictures(item);
            if (f.slot) {
                // An opaque colour unlike those set by colourEverySet(), so a part that is painted
                // with it must look different.
                dialogs.colors << QColor("#ff13579b");
                QVERIFY(QMetaObject::invokeMethod(&w, f.slot));
            } else if (auto *combo = qobject_cast<QComboBox *>(field)) {
                // Switches between none and the first gradient, which is a real change from any
                // starting index.
                combo->setCurrentIndex(combo->currentIndex() == 0 ? 1 : 0);
            } else if (auto *spin = qobject_cast<QSpinBox *>(field)) {
                // From the 6 set above to 11, a difference wide enough to show wherever the
                // outline is drawn.
                spin->setValue(spin->value() + 5);
            }
            const bool counts = previewPictures(item) != before;
            // Here isEnabled() is right and selfEnabled() would not be: what counts is whether the
            // user can reach the field, disabled ancestors included. Both directions are errors, a
            // live field without effect and a dead one that would have had one.
            if (field->isEnabled() != counts)
                wrong << QString("%1 is %2 but changes %3")
                             .arg(f.field, field->isEnabled() ? "enabled" : "disabled",
                                  counts ? "the element" : "nothing");
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
    }

    // Every outline width of a jog's panel follows to its deck-2 twin in
    // Mirror mode, as the user types it: the logo's as the wheel's, the
    // ring's and the sticker's; the twin shows it (its cap, with no logo
    // over it).
    void jogOutlinesFollowTheTwin_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("key");
        QTest::newRow("wheel") << "knob_border_width" << "borderknob";
        QTest::newRow("ring") << "item_ringborder_width" << "borderring";
        QTest::newRow("sticker") << "item_faderborder_width" << "borderfader";
        QTest::newRow("logo") << "item_fd_faderborder_width" << "joglogoborderwd";
    }
    void jogOutlinesFollowTheTwin()
    {
        QFETCH(QString, field);
        QFETCH(QString, key);
        MainWindow w;
        ScriptedDialogs dialogs;
        QVERIFY(pressPalette(w, registry::Type::Jog));
        const int twin = w.get_child(1);
        // The twin must exist and come after element 1, or the checks below would look at the
        // wrong element.
        QVERIFY(twin > 1);
        // The widths follow in Mirror mode, value 0, so the test makes sure that a new pair starts
        // in it.
        QCOMPARE(w.groupmodes.value(w.properties.at(1).value("group").toInt()), 0); // Mirror
        // Every part of the twin shows, in its own colours.
        select(w, {twin});
        // Done with the twin selected, since an edit of a child stays with the child. Without
        // distinct opaque colours a wider outline might not be visible in the preview.
        colourEverySet(w, dialogs);
        select(w, {1});
        w.ui->logonone_radio->click();
        // With a logo over it the cap would not be drawn, and the logo row could not see its
        // outline grow.
        QVERIFY(w.items.at(twin)->jogcap);
        auto *box = w.findChild<QSpinBox *>(field);
        QVERIFY(box);
        // Seven above the present value, so it is a real change. The check that follows compares
        // with this number and not with the box, so a box whose range cut it short would fail.
        const int value = box->value() + 7;
        const QVector<QImage> before = previewPictures(w.items.at(twin));
        box->setValue(value);
        QCOMPARE(w.properties.at(1).value(key), QString::number(value));
        QCOMPARE(w.properties.at(twin).value(key), QString::number(value));
        // The maps may agree while the twin's item was never refreshed, so its picture has to
        // change as well.
        QVERIFY2(previewPictures(w.items.at(twin)) != before, "the twin looks as before");
    }

    // The form's own signals reach the handlers by name.
    void wiring()
    {
        auto w = pair("fader");
        select(*w, {1});
        // One step up from the present value, so that the box really sends its signal.
        w->ui->fader_lines->setValue(w->ui->fader_lines->value() + 1);
        QCOMPARE(w->properties.at(2).value("lines"), QString::number(w->ui->fader_lines->value()));
        w->ui->item_text->setText("typed");
        QCOMPARE(w->properties.at(2).value("texttext"), QString("typed"));
        // The fader's panel may still be disabled: the signals are sent directly.
        w->ui->inverted_check->setChecked(true);
        emit w->ui->inverted_check->clicked(true);
        QCOMPARE(w->properties.at(2).value("inverted"), QString("1"));
        w->ui->radio_text_right->setChecked(true);
        emit w->ui->radio_text_right->clicked(true);
        // Right alignment is stored as "2".
        QCOMPARE(w->properties.at(1).value("textalign"), QString("2"));
        const QString click = w->properties.at(1).value("click");
        w->ui->item_action->setText("play");
        // An action is not written while it is being typed, unlike the text above, whose child
        // followed at once. setText() does not emit editingFinished, so the map still has the old
        // action.
        QCOMPARE(w->properties.at(1).value("click"), click);   // only the end of an edit writes
        emit w->ui->item_action->editingFinished();
        QCOMPARE(w->properties.at(2).value("click"), QString("play"));
    }

    // Turning a fader swaps its cap and inner sizes in the element, its
    // deck-2 child and the panel's boxes; a file's fraction swaps as it
    // stands, and the boxes show what the element takes of it (these sizes
    // are whole numbers: "8.5" draws as 0).
    void orientationSwapsFaderSizes()
    {
        auto w = pair("fader");
        // A reference into the window's own list, good as long as no element is added or removed
        // while it is in use.
        Map &map = w->properties[1];
        map.insert("faderfdwidth", "30");
        map.insert("faderfdheight", "12");
        map.insert("faderinwidth", "8.5");
        map.insert("faderinheight", "90");
        // Selecting comes after the inserts, so the panel and the item take the new sizes from the
        // map.
        select(*w, {1});
        // The box and the item must agree on how they read "8.5", whatever whole number that
        // gives.
        QCOMPARE(w->ui->fader_inner_width->value(), w->items.at(1)->faderinwidth);
        w->ui->orientation->setChecked(!w->ui->orientation->isChecked());
        // The handler is told the new state, so the box is switched first and the signal sent
        // afterwards with the state it now has.
        emit w->ui->orientation->clicked(w->ui->orientation->isChecked());
        for (int i : {1, 2}) {
            QCOMPARE(w->properties.at(i).value("faderfdwidth"), QString("12"));
            QCOMPARE(w->properties.at(i).value("faderfdheight"), QString("30"));
            // The maps swap their texts as they stand. "8.5" moves to the height unrounded, so
            // turning the fader a second time brings back the original values.
            QCOMPARE(w->properties.at(i).value("faderinwidth"), QString("90"));
            QCOMPARE(w->properties.at(i).value("faderinheight"), QString("8.5"));
            // The items hold whole numbers, so they are checked apart from the maps.
            QCOMPARE(w->items.at(i)->faderinwidth, 90);
            QCOMPARE(w->items.at(i)->faderfdheight, 30);
        }
        QCOMPARE(w->ui->fader_inner_width->value(), 90);
        QCOMPARE(w->ui->fader_inner_height->value(), w->items.at(1)->faderinheight);
        // The panel's boxes have to swap along with the element. Otherwise the next edit of one
        // box would be made against a size from before the turn.
        QCOMPARE(w->ui->fader_fader_width->value(), 12);
    }

    void borderCombosOfferNoRadial()
    {
        MainWindow w;
        // Three entries mean the indexes 0 to 2. Radial is index 3 and exists in the fill combos,
        // so a border choice can't reach it.
        for (const char *name : {"border_gradience", "selborder_gradience", "overborder_gradience",
                                 "overselborder_gradience", "fd_border_gradience"})
            QCOMPARE(w.findChild<QComboBox *>(name)->count(), 3);
        QCOMPARE(w.findChild<QComboBox *>("fill_gradience")->itemText(3), QString("Radial"));
    }
};

// The .moc file included after this line holds the meta-object code for the class. It is needed
// because a class with Q_OBJECT is defined in a .cpp file, and without it the program would not
// link.
LUMAFORM_TEST_MAIN(TstEditing)
#include "tst_editing.moc"
