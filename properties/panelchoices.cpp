#include "properties/panelchoices.h"

#include "elements/registry.h"
#include "properties/editrecords.h"
#include "properties/panellayouts.h"

#include <QHash>

#include <algorithm>

namespace panel {

namespace {

// A control of a choice and what the panel shows it as: a radio button its
// caption; a check box what checked and unchecked stand for ("Yes", "No"
// where it says nothing else).
struct Field
{
    const char *control;
    const char *caption = nullptr;
    const char *unchecked = nullptr;
};

// A choice as the form lays it out: the box whose showing shows its
// controls (a box of Layout::shown or extrasShown; none: the state check
// boxes, which show with Layout::stateChecks), what a message calls the
// key, and its controls: a check box, or the radio buttons of one key. Each
// control's key and value are its edit record's.
struct Group
{
    const char *box;
    const char *word;
    QVector<Field> fields;
};

const char *const stateChecks = nullptr;

const QVector<Group> &groups()
{
    static const QVector<Group> list = {
        {"groupBox_text", "text alignment",
         {{"radio_text_center", "Center"}, {"radio_text_left", "Left"}, {"radio_text_right", "Right"}}},
        {"groupbox_textgroup", "text alignment",
         {{"textgroup_aligncenter_radio", "Center"},
          {"textgroup_alignleft_radio", "Left"},
          {"textgroup_alignright_radio", "Right"}}},
        {stateChecks, "Off state", {{"showup"}}},
        {stateChecks, "On state", {{"showsel"}}},
        {stateChecks, "Over state", {{"showover"}}},
        {stateChecks, "On+Over state", {{"showoversel"}}},
        {"groupbox_icon", "icon", {{"iconhas_check"}}},
        {"frommiddle_check_2", "fill from the middle", {{"frommiddle_check_2"}}},
        {"frommiddle_check", "fill from the middle", {{"frommiddle_check"}}},
        {"inverted_check", "inversion", {{"inverted_check"}}},
        {"orientation", "orientation", {{"orientation", "Horizontal", "Vertical"}}},
        {"groupbox_cuemarker", "top cue marker", {{"cuemarker_hascue"}}},
        {"groupbox_cuemarker", "bottom cue marker", {{"cuemarker_hascuedown"}}},
        {"groupbox_cuemarker", "cue line", {{"cuemarker_hasline"}}},
        {"groupbox_eqbass", "bass place",
         {{"eqbass_left_radio", "Left"}, {"eqbass_outside_radio", "Outside"}, {"eqbass_middle_radio", "Middle"}}},
        {"groupbox_bassround", "bass place", {{"eq_bass_top_radio", "Top"}, {"eq_bass_bottom_radio", "Bottom"}}},
        {"groupbox_eqmirror", "mirror", {{"eqmirror_no_radio", "No"}, {"eqmirror_yes_radio", "Yes"}}},
        {"groupbox_jog", "platter",
         {{"jogfill_none_radio", "Fill"}, {"jogfill_cover_radio", "Album Art"}, {"jogfill_image_radio", "Image"}}},
        {"groupbox_jog", "platter rotation", {{"jogrotate_check"}}},
        {"groupbox_logo", "logo",
         {{"logonone_radio", "Fill Color"}, {"logodefault_radio", "Turnix"}, {"logocustom_radio", "Custom"}}},
        {"groupbox_video", "aspect ratio",
         {{"aspectother_radio", "Other"}, {"aspect169_radio", "16:9"}, {"aspect43_radio", "4:3"}}},
        {"groupBox_image", "aspect ratio", {{"image_aspectno", "No"}, {"image_aspect_yes", "Yes"}}},
    };
    return list;
}

bool shows(const Layout &l, const char *box)
{
    if (!box)
        return l.stateChecks;
    return l.shown.contains(QLatin1String(box)) || l.extrasShown.contains(QLatin1String(box));
}

// The colour tab of gradient row `i` of gradientRows(), which lists the
// fill states, the border states, then the fader pair.
int tabOf(int i)
{
    return i < 8 ? i % 4 : 4;
}

// Whether the panel of layout `l` shows gradient combo box `row` on tab
// `tab`: on its tab, in its row box (the second tab's is hidden where the
// type says so), on the row of its end colour. Every tab lays its rows out
// alike: a type that hides the first tab's end colour row of a part (the
// colour box too short for it) shows no tab's.
bool showsGradient(const Layout &l, const GradientRow &row, int tab)
{
    const bool border = row.key.endsWith(QLatin1String("bordergrad"));
    const QVector<GradientRow> &rows = gradientRows();
    const auto first = std::find_if(rows.cbegin(), rows.cend(), [border](const GradientRow &r) {
        return r.key == QLatin1String(border ? "bordergrad" : "fillgrad");
    });
    return l.colours && l.shown.contains(QLatin1String("boxcolors")) && l.colourTabs.value(tab)
           && (tab != 1 || l.selRowBox) && first != rows.cend() && l.colourRowsShown.contains(first->endButton);
}

// Whether gradient combo box `row` writes the one gradient of all states of
// an element of `r`, rather than its own state's (the fader pair always
// has its own) or those of a joint choice.
bool sharedGradient(const GradientRow &row, const registry::Record &r)
{
    return !r.jointGradients.contains(row.key) && !r.perStateGradients
           && !row.key.startsWith(QLatin1String("fader"));
}

// The keys gradient combo box `row` writes for an element of `r`.
QStringList gradientKeys(const GradientRow &row, const registry::Record &r)
{
    if (r.jointGradients.contains(row.key))
        return r.jointGradients;
    return {sharedGradient(row, r) ? row.sharedKey : row.key};
}

QVector<Choice> choicesOf(const registry::Record &r)
{
    QVector<Choice> list;
    auto choiceFor = [&list](const QString &key) -> Choice & {
        for (Choice &c : list)
            if (c.key == key)
                return c;
        list.append(Choice{key});
        return list.last();
    };
    const Layout &l = r.layout;
    for (const Group &g : groups()) {
        if (!shows(l, g.box))
            continue;
        for (const Field &f : g.fields) {
            const QString control = QLatin1String(f.control);
            const edit::Record *record = edit::recordOf(control);
            const edit::TypeRow *row = record ? edit::rowFor(record->rows, r.name) : nullptr;
            if (!row || row->key.isEmpty())
                continue;
            Choice &c = choiceFor(row->key);
            c.word = QLatin1String(g.word);
            c.mirrored = record->rule.mirror;
            c.controls << control;
            if (record->read == edit::Read::Checked) {
                const QString on = control == QLatin1String("orientation") ? horizontal(r.name) : QStringLiteral("1");
                const QString off = on == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
                c.options = {{on, QLatin1String(f.caption ? f.caption : "Yes")},
                             {off, QLatin1String(f.unchecked ? f.unchecked : "No")}};
            } else {
                c.options.append({record->fixed, QLatin1String(f.caption)});
            }
        }
    }
    const QVector<GradientRow> &rows = gradientRows();
    for (int i = 0; i < rows.size(); ++i) {
        const int tab = tabOf(i);
        const GradientRow &row = rows.at(i);
        if (!showsGradient(l, row, tab))
            continue;
        const bool shared = sharedGradient(row, r);
        const QString part = row.key.endsWith(QLatin1String("bordergrad")) ? QStringLiteral("border gradient")
                                                                            : QStringLiteral("fill gradient");
        for (const QString &key : gradientKeys(row, r)) {
            Choice &c = choiceFor(key);
            c.options = gradientOptions(row);
            c.mirrored = true;
            // A combo box shows the key it writes, its own state's of a
            // joint choice; named after its tab where it is its state's own
            // ("Ring fill gradient"), else after its part alone.
            if (shared || key == row.key)
                c.controls << row.combo;
            if (shared || key == row.key || c.word.isEmpty())
                c.word = shared ? part : l.colourCaptions.value(tab) + QLatin1Char(' ') + part;
        }
    }
    for (Choice &c : list)
        std::sort(c.options.begin(), c.options.end(),
                  [](const Option &a, const Option &b) { return a.value.toInt() < b.value.toInt(); });
    return list;
}

} // namespace

const QVector<Choice> &choices(registry::Type type)
{
    static const QHash<int, QVector<Choice>> byType = [] {
        QHash<int, QVector<Choice>> table;
        for (const registry::Record &r : registry::all())
            if (r.hasLayout)
                table.insert(int(r.type), choicesOf(r));
        return table;
    }();
    static const QVector<Choice> none;
    const auto it = byType.constFind(int(type));
    return it == byType.constEnd() ? none : *it;
}

const Choice &deck()
{
    static const Choice choice{QStringLiteral("deck"),
                               QStringLiteral("deck"),
                               {{"-1", "None"}, {"0", "Master"}, {"1", "Deck 1"}, {"2", "Deck 2"}},
                               false,
                               {"nodecktype_radio", "globaltype_radio", "typedeck_radio"}};
    return choice;
}

const Choice *choiceOf(registry::Type type, const QString &key)
{
    for (const Choice &c : choices(type))
        if (c.key == key)
            return &c;
    return nullptr;
}

const Option *optionOf(const Choice &choice, const QString &value)
{
    for (const Option &o : choice.options)
        if (o.value == value)
            return &o;
    return nullptr;
}

bool offers(const Choice &choice, const QString &text)
{
    return optionOf(choice, text) != nullptr;
}

const QVector<Option> &gradientOptions(const GradientRow &row)
{
    // A border has no radial gradient.
    static const QVector<Option> fill = {
        {"0", "None"}, {"1", "Linear Vert"}, {"2", "Linear Hor"}, {"3", "Radial"}};
    static const QVector<Option> border = fill.mid(0, 3);
    return row.key.endsWith(QLatin1String("bordergrad")) ? border : fill;
}

bool offersGradient(const QString &key, const QString &text)
{
    for (const GradientRow &row : gradientRows())
        if (row.key == key)
            for (const Option &o : gradientOptions(row))
                if (o.value == text)
                    return true;
    return false;
}

QString horizontal(const QString &type)
{
    return type == QLatin1String("scratch") ? QStringLiteral("0") : QStringLiteral("1");
}

} // namespace panel
