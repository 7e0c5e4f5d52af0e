// The built-in templates of knobs, faders, visuals, texts, jog wheels,
// pictures, shapes, equalizers and drop zones: one family table per type and
// one row per template naming its family, side and file.
#include "templates.h"

namespace templates {

namespace {

// The master list uses both kinds of difference a row can state. Its "deck" row replaces a value,
// while its nullptr rows take "delete", "remove" and "frommiddle" out, so the 56 keys of deck 1
// become 53 for the master knob. A key added to the first list therefore reaches all three knobs
// unless the other lists change it. Row order carries no meaning, since the result is a QMap
// sorted by key.
const Family knob = {
    {
        {"type", "knob"},
        {"width", "50"},
        {"height", "50"},
        {"parent", "0"},
        {"locked", "0"},
        {"group", "0"},
        {"deck", "1"},
        {"delete", "0"},
        {"remove", "0"},
        {"posx", "0"},
        {"posy", "0"},
        {"borderwd", "1"},
        {"radius", "0"},
        {"frommiddle", "0"},
        {"angle", "145"},
        {"knobsize", "70"},
        {"ringsize", "20"},
        {"faderwidth", "7"},
        {"faderheight", "70"},
        {"borderring", "1"},
        {"borderknob", "1"},
        {"borderfader", "0"},
        {"fillgrad", "1"},
        {"bordergrad", "0"},
        {"hasup", "1"},
        {"selfillgrad", "0"},
        {"hassel", "1"},
        {"overfillgrad", "0"},
        {"hasover", "1"},
        {"overselfillgrad", "0"},
        {"hasoversel", "1"},
        {"fill", "#ff464646"},
        {"fillend", "#ff141414"},
        {"border", "#ff000000"},
        {"borderend", "#ff000000"},
        {"selfill", "#ff282828"},
        {"selfillend", "#ff282828"},
        {"selborder", "#ff000000"},
        {"selborderend", "#ff000000"},
        {"overfill", "#ff3eabf3"},
        {"overfillend", "#ff3eabf3"},
        {"overborder", "#ff000000"},
        {"overborderend", "#ff000000"},
        {"overselfill", "#ff3eabf3"},
        {"overselfillend", "#ff3eabf3"},
        {"overselborder", "#ff000000"},
        {"overselborderend", "#ff000000"},
        {"textfont", "Arial"},
        {"textsize", "14"},
        {"textweight", "75"},
        {"texttext", ""},
        {"textalign", "0"},
        {"textaction", ""},
        {"click", "nothing"},
        {"rightclick", ""},
        {"doubleclick", ""},
    },
    // The lit ring of deck 2 is red.
    {
        {"deck", "2"},
        {"overfill", "#ffff0000"},
        {"overfillend", "#ffff0000"},
        {"overselfill", "#ffff0000"},
        {"overselfillend", "#ffff0000"},
    },
    {
        {"deck", "0"},
        {"delete", nullptr},
        {"remove", nullptr},
        {"frommiddle", nullptr},
    },
};

// The "type" value is "meter", not the name of the family, so code that goes by the type must
// compare with that word. The over colour is flat ("overfillgrad" is 0) and held in two keys, so
// deck 2 has to replace both "overfill" and "overfillend". The master list changes only the deck,
// which leaves the master meter with deck 1's blue.
const Family vumeter = {
    {
        {"group", "0"},
        {"deck", "1"},
        {"type", "meter"},
        {"orientation", "0"},
        {"parent", "0"},
        {"locked", "0"},
        {"posx", "0"},
        {"posy", "0"},
        {"width", "20"},
        {"height", "100"},
        {"borderwd", "1"},
        {"radius", "0"},
        {"cellsnb", "6"},
        {"margin", "80"},
        {"cellheight", "90"},
        {"cellradius", "1"},
        {"cellborderwd", "1"},
        {"fill", "#ff323232"},
        {"fillend", "#ff323232"},
        {"fillgrad", "0"},
        {"border", "#ff000000"},
        {"borderend", "#ff000000"},
        {"bordergrad", "0"},
        {"hasup", "1"},
        {"selfill", "#ff0a0a0a"},
        {"selfillend", "#ff0a0a0a"},
        {"selfillgrad", "0"},
        {"selborder", "#ff000000"},
        {"selborderend", "#ff000000"},
        {"selbordergrad", "0"},
        {"hassel", "1"},
        {"overfill", "#ff3eabf3"},
        {"overfillend", "#ff3eabf3"},
        {"overfillgrad", "0"},
        {"overborder", "#ff000000"},
        {"overborderend", "#ff000000"},
        {"overbordergrad", "0"},
        {"hasover", "1"},
        {"text", "#ffc8c8c8"},
        {"textfont", "Arial"},
        {"textsize", "12"},
        {"textweight", "75"},
        {"texttext", ""},
        {"textalign", "0"},
        {"click", "nothing"},
        {"rightclick", ""},
        {"doubleclick", ""},
    },
    {
        {"deck", "2"},
        {"overfill", "#ffff0000"},
        {"overfillend", "#ffff0000"},
    },
    {
        {"deck", "0"},
    },
};

// In the base list the two ends of a colour pair are equal wherever the matching "grad" key is 0,
// and they differ where it is 1, as in "overselfill" and "faderfill". Keep the three keys in step
// when changing a colour. Deck 2 follows this by replacing both ends of the "overselfill"
// gradient: #ff3eabf3 to #ff18324a becomes #ffff0000 to #ff543218.
const Family fader = {
    {
        {"group", "0"},
        {"deck", "1"},
        {"type", "fader"},
        {"orientation", "0"},
        {"parent", "0"},
        {"locked", "0"},
        {"posx", "0"},
        {"posy", "0"},
        {"width", "30"},
        {"height", "100"},
        {"faderfdwidth", "90"},
        {"faderfdheight", "10"},
        {"faderinwidth", "15"},
        {"faderinheight", "90"},
        {"faderlinewidth", "85"},
        {"faderlineheight", "10"},
        {"borderwd", "1"},
        {"radius", "0"},
        {"innerborderwd", "1"},
        {"faderborderwd", "1"},
        {"lines", "7"},
        {"faderlinradius", "0"},
        {"faderinradius", "2"},
        {"faderfdradius", "2"},
        {"fill", "#ff323232"},
        {"fillend", "#ff323232"},
        {"fillgrad", "0"},
        {"border", "#ff000000"},
        {"borderend", "#ff000000"},
        {"bordergrad", "0"},
        {"hasup", "1"},
        {"selfill", "#ffb4b4b4"},
        {"selfillend", "#ffb4b4b4"},
        {"selfillgrad", "0"},
        {"selborder", "#ff000000"},
        {"selborderend", "#ff000000"},
        {"selbordergrad", "0"},
        {"hassel", "1"},
        {"overfill", "#ff000000"},
        {"overfillend", "#ff000000"},
        {"overfillgrad", "0"},
        {"overborder", "#ff787878"},
        {"overborderend", "#ff787878"},
        {"overbordergrad", "0"},
        {"hasover", "1"},
        {"overselfill", "#ff3eabf3"},
        {"overselfillend", "#ff18324a"},
        {"overselfillgrad", "1"},
        {"overselborder", "#ff000000"},
        {"overselborderend", "#ff000000"},
        {"overselbordergrad", "0"},
        {"hasoversel", "1"},
        {"faderfill", "#ff6e6e6e"},
        {"faderfillend", "#ff0a0a0a"},
        {"faderfillgrad", "1"},
        {"faderborder", "#ff000000"},
        {"faderborderend", "#ff000000"},
        {"faderbordergrad", "0"},
        {"hasfader", "1"},
        {"text", "#ffc8c8c8"},
        {"textfont", "Arial"},
        {"textsize", "12"},
        {"textweight", "75"},
        {"texttext", ""},
        {"textalign", "0"},
        {"click", "nothing"},
        {"rightclick", ""},
        {"doubleclick", ""},
    },
    {
        {"deck", "2"},
        {"locked", "1"},
        {"overselfill", "#ffff0000"},
        {"overselfillend", "#ff543218"},
    },
    {
        {"deck", "0"},
    },
};

// A variant list can also add keys the base lacks. The base has 20 keys; the master list replaces
// "deck" and brings in seven new ones, so the master text has 27. Code that reads "fill", "border"
// or "hasup" from a text element must cope with their absence on the deck 1 and deck 2 maps.
const Family text = {
    {
        {"type", "text"},
        {"deck", "1"},
        {"parent", "0"},
        {"group", "0"},
        {"posx", "0"},
        {"posy", "0"},
        {"width", "80"},
        {"height", "20"},
        {"borderwd", "0"},
        {"radius", "0"},
        {"text", "#ffffffff"},
        {"textfont", "Arial"},
        {"textsize", "14"},
        {"textweight", "50"},
        {"texttext", "TEXT"},
        {"textalign", "0"},
        {"textaction", ""},
        {"click", ""},
        {"rightclick", ""},
        {"doubleclick", ""},
    },
    {
        {"deck", "2"},
    },
    // Only the master text carries a (transparent) fill and border.
    {
        {"deck", "0"},
        {"fill", "#00000000"},
        {"fillend", "#00000000"},
        {"fillgrad", "0"},
        {"border", "#00000000"},
        {"borderend", "#00000000"},
        {"bordergrad", "0"},
        {"hasup", "0"},
    },
};

// The numbered keys come in pairs: "textgroup1" to "textgroup4" hold the strings and
// "textgroupcolor1" to "textgroupcolor4" their colours. The plain "text" and "texttext" keys of
// the text family are present beside them. The master list is empty and no entry asks for that
// side; a master text group would first need a "deck" row here, or it would carry deck 1's value.
const Family textgroup = {
    {
        {"type", "textgroup"},
        {"deck", "1"},
        {"parent", "0"},
        {"group", "0"},
        {"posx", "0"},
        {"posy", "0"},
        {"grouptext", "1"},
        {"width", "80"},
        {"height", "20"},
        {"borderwd", "0"},
        {"radius", "0"},
        {"textgroupcolor1", "#ffffffff"},
        {"textgroupcolor2", "#ffbebebe"},
        {"textgroupcolor3", "#ffffffff"},
        {"textgroupcolor4", "#ffbebebe"},
        {"textgroup1", "TEXT 1"},
        {"textgroup2", "TEXT 2"},
        {"textgroup3", ""},
        {"textgroup4", ""},
        {"text", "#ffffffff"},
        {"textfont", "Arial"},
        {"textsize", "14"},
        {"textweight", "50"},
        {"texttext", "TEXT"},
        {"textalign", "0"},
        {"textaction", ""},
        {"click", ""},
        {"rightclick", ""},
        {"doubleclick", ""},
    },
    {
        {"deck", "2"},
    },
    {},
};

// In this family "texttext" holds the resource path of a picture, not words to show. The base has
// no "textalign" row, so the one in the deck 2 list adds a key, and the left jog's map goes
// without it. The last list is empty because the entries below ask only for the left and right
// jog.
const Family jog = {
    {
        {"customjoglogo", "0"},
        {"textaction", ""},
        {"joglogoname", ""},
        {"texttext", "://Resources/tnx_logo_rect.png"},
        {"logoname", ""},
        {"customlogo", "1"},
        {"type", "jog"},
        {"width", "100"},
        {"height", "100"},
        {"parent", "0"},
        {"locked", "0"},
        {"group", "0"},
        {"deck", "1"},
        {"posx", "0"},
        {"posy", "0"},
        {"borderwd", "1"},
        {"radius", "0"},
        {"knobsize", "25"},
        {"ringsize", "20"},
        {"faderwidth", "5"},
        {"faderheight", "90"},
        {"borderring", "1"},
        {"borderknob", "1"},
        {"borderfader", "0"},
        {"fillgrad", "0"},
        {"bordergrad", "0"},
        {"hasup", "1"},
        {"selfillgrad", "0"},
        {"hassel", "1"},
        {"overfillgrad", "0"},
        {"hasover", "1"},
        {"overselfillgrad", "0"},
        {"hasoversel", "1"},
        {"haslogo", "1"},
        {"fill", "#ff2c2c2c"},
        {"fillend", "#ff000000"},
        {"border", "#ff000000"},
        {"borderend", "#ff000000"},
        {"selfill", "#ff1e1e1e"},
        {"selfillend", "#ff1e1e1e"},
        {"selborder", "#ff000000"},
        {"selborderend", "#ff000000"},
        {"overfill", "#ff3eabf3"},
        {"overfillend", "#ff3eabf3"},
        {"overborder", "#ff000000"},
        {"overborderend", "#ff000000"},
        {"overselfill", "#ff3eabf3"},
        {"overselfillend", "#ff3eabf3"},
        {"overselborder", "#ff000000"},
        {"overselborderend", "#ff000000"},
        {"textfont", "Arial"},
        {"textsize", "14"},
        {"textweight", "75"},
        {"click", "nothing"},
        {"rightclick", ""},
        {"doubleclick", ""},
    },
    // Deck 2: red ring, a wider sticker, and a text alignment of its own.
    {
        {"deck", "2"},
        {"faderwidth", "7"},
        {"textalign", "0"},
        {"overfill", "#ffff0000"},
        {"overfillend", "#ffff0000"},
        {"overselfill", "#ffff0000"},
        {"overselfillend", "#ffff0000"},
    },
    {},
};

// Like the knob, this family writes out "delete" and "remove", which most families here leave out.
// It has no "over" colours: the lit colour sits in the "selfill" pair, so that is where deck 2
// differs, unlike the knob and the meter, whose red goes into "overfill".
const Family roundmeter = {
    {
        {"type", "roundmeter"},
        {"deck", "1"},
        {"parent", "0"},
        {"locked", "0"},
        {"group", "0"},
        {"delete", "0"},
        {"remove", "0"},
        {"posx", "0"},
        {"posy", "0"},
        {"width", "70"},
        {"height", "70"},
        {"borderwd", "1"},
        {"knobsize", "60"},
        {"hasup", "1"},
        {"hassel", "1"},
        {"fillgrad", "1"},
        {"bordergrad", "0"},
        {"selfillgrad", "1"},
        {"selbordergrad", "0"},
        {"fill", "#ff464646"},
        {"fillend", "#ff141414"},
        {"border", "#ff000000"},
        {"borderend", "#ff000000"},
        {"selfill", "#ff3eabf3"},
        {"selfillend", "#ff18324a"},
        {"selborder", "#ff000000"},
        {"selborderend", "#ff000000"},
        {"textfont", "Arial"},
        {"textsize", "14"},
        {"textweight", "75"},
        {"texttext", ""},
        {"textalign", "0"},
        {"textaction", ""},
        {"click", "nothing"},
        {"rightclick", ""},
        {"doubleclick", ""},
    },
    {
        {"deck", "2"},
        {"selfill", "#ffff0000"},
    },
    {},
};

// The rows every picture, media and shape template starts with.
QVector<Row> placed(const char *type, const char *deck, const char *width, const char *height,
                    const QVector<Row> &rest)
{
    // These eight rows carry no "locked" key, so a family built here lacks it, unlike the
    // equalizers below, which write their rows out in full. A Row keeps bare pointers, so the
    // arguments must be strings that live as long as the program; each call passes literals.
    QVector<Row> rows = {{"type", type},   {"deck", deck},     {"parent", "0"},      {"group", "0"},
                         {"posx", "0"},    {"posy", "0"},      {"width", width},     {"height", height}};
    // The sum is a new vector with the common rows first and leaves `rest` as it was. Nothing here
    // looks for repeats, so `rest` must not name one of the eight keys again, or the list would
    // hold two rows for one key. The calls below keep to this.
    return rows + rest;
}

// The picture belongs to neither deck, so its base map already says deck "0". Its entry still uses
// Side::Left, because that side stands for the base list without changes, not for the left deck.
// The two empty lists are enough for a type with a single template.
const Family image = {placed("image", "0", "50", "50",
                             {
                                 {"texttext", "://Resources/pic_icon.png"},
                                 {"aspect", "1"},
                             }),
                      {},
                      {}};

// This one is a single template too, but its base says deck "1", so a new element starts on deck
// 1. "texttext" again names a picture resource.
const Family scratch = {placed("scratch", "1", "500", "40",
                               {
                                   {"texttext", "://Resources/rizazizazuv_pic.png"},
                                   {"fill", "#ffffffff"},
                               }),
                        {},
                        {}};

// The logo has the same keys as the image family and differs in its type, size and picture. A key
// added to one of the two is not shared with the other, since only the eight common rows come from
// one place.
const Family logo = {placed("logo", "0", "135", "33",
                            {
                                {"texttext", "://Resources/tnxlogo.png"},
                                {"aspect", "1"},
                            }),
                     {},
                     {}};

// Unlike the image, a cover starts on deck "1" and brings a border and fill of its own. It has no
// "aspect" row, so a reader of that key must allow for its absence here.
const Family cover = {placed("cover", "1", "80", "80",
                             {
                                 {"texttext", "://Resources/cover_image.png"},
                                 {"borderwd", "2"},
                                 {"radius", "0"},
                                 {"fillgrad", "0"},
                                 {"bordergrad", "0"},
                                 {"fill", "#ff000000"},
                                 {"fillend", "#ff141414"},
                                 {"border", "#ff969696"},
                                 {"borderend", "#ff000000"},
                             }),
                      {},
                      {}};

// Among the picture and media families built with placed(), this is the one with the "click",
// "rightclick" and "doubleclick" keys. It also has "ratio", which no other table here contains,
// next to the "aspect" it shares with the image and the logo.
const Family video = {placed("video", "1", "160", "90",
                             {
                                 {"texttext", "://Resources/video_image.png"},
                                 {"borderwd", "2"},
                                 {"radius", "0"},
                                 {"aspect", "1"},
                                 {"ratio", "1"},
                                 {"fillgrad", "0"},
                                 {"bordergrad", "0"},
                                 {"fill", "#ff141414"},
                                 {"fillend", "#ff141414"},
                                 {"border", "#ff646464"},
                                 {"borderend", "#ff000000"},
                                 {"click", "nothing"},
                                 {"rightclick", ""},
                                 {"doubleclick", ""},
                             }),
                      {},
                      {}};

// The browser is tied to no deck, hence "0". Its rows resemble the video's, but "radius" and
// "bordergrad" are not among them, so they are absent from its map rather than zero.
const Family browser = {placed("browser", "0", "300", "200",
                               {
                                   {"texttext", "://Resources/browser_icon_large.png"},
                                   {"borderwd", "2"},
                                   {"fillgrad", "0"},
                                   {"fill", "#ff141414"},
                                   {"fillend", "#ff141414"},
                                   {"border", "#ff646464"},
                                   {"borderend", "#ff000000"},
                               }),
                        {},
                        {}};

// Blue bands for deck 1, red for deck 2; the played part repeats the middle band.
const Family songpos = {placed("songpos", "1", "300", "30",
                               {
                                   {"borderwd", "0"},
                                   {"radius", "0"},
                                   {"cuehascue", "1"},
                                   {"cuehascuedown", "0"},
                                   {"cuehasline", "0"},
                                   {"cuemarkersize", "10"},
                                   {"cuemarkerline", "2"},
                                   {"fill", "#ff7fc8e9"},
                                   {"selfill", "#ff00a5e4"},
                                   {"overfill", "#ff00567a"},
                                   {"overselfill", "#ff00a5e4"},
                               }),
                        {
                            {"deck", "2"},
                            {"fill", "#ffe97f81"},
                            {"selfill", "#ffe4000d"},
                            {"overfill", "#ff7a0005"},
                            {"overselfill", "#ffe4000d"},
                        },
                        {}};

// One template serves both decks: the map starts on deck "1" and no right-hand variant exists. The
// square has no picture and no click keys, just the common rows and its border and fill.
const Family square = {placed("square", "1", "70", "70",
                              {
                                  {"borderwd", "1"},
                                  {"radius", "0"},
                                  {"fillgrad", "0"},
                                  {"bordergrad", "0"},
                                  {"fill", "#ff282828"},
                                  {"fillend", "#ff464646"},
                                  {"border", "#ff000000"},
                                  {"borderend", "#ff000000"},
                              }),
                       {},
                       {}};

// Beyond the eight common rows there are just a fill and a click action, which makes ten keys.
// There is no border, radius or gradient key to read.
const Family colorround = {placed("colorround", "1", "50", "50", {{"fill", "#ffffffff"}, {"click", "nothing"}}),
                           {},
                           {}};

// It has the same ten keys as the round one; the values that differ are the type and the height,
// 20 instead of 50.
const Family colorrect = {placed("colorrect", "1", "50", "20", {{"fill", "#ffffffff"}, {"click", "nothing"}}),
                          {},
                          {}};

// The rows are written out instead of coming from placed(), and they include "locked", which
// placed() does not supply. A single flat "fill" colours the bars, with no end colour or gradient
// key, so deck 2 needs just one colour row.
const Family eq = {
    {
        {"type", "eq"},
        {"deck", "1"},
        {"parent", "0"},
        {"locked", "0"},
        {"group", "0"},
        {"posx", "0"},
        {"posy", "0"},
        {"width", "300"},
        {"height", "60"},
        {"orientation", "0"},
        {"barsnumber", "32"},
        {"barswidth", "60"},
        {"eqbass", "2"},
        {"eqmirror", "0"},
        {"fill", "#ff3eabf3"},
    },
    {
        {"deck", "2"},
        {"fill", "#ffff0000"},
    },
    {},
};

// This is not the straight equalizer with other numbers: it has a "margin" key, and "orientation"
// and "eqmirror" are missing. Code shared by the two types cannot count on those three keys.
const Family eqround = {
    {
        {"type", "eqround"},
        {"deck", "1"},
        {"parent", "0"},
        {"locked", "0"},
        {"group", "0"},
        {"posx", "0"},
        {"posy", "0"},
        {"width", "200"},
        {"height", "200"},
        {"margin", "30"},
        {"barsnumber", "64"},
        {"barswidth", "30"},
        {"eqbass", "1"},
        {"fill", "#ff3eabf3"},
    },
    {
        {"deck", "2"},
        {"fill", "#ffff0000"},
    },
    {},
};

// The label names the side, so deck 2 must replace "texttext" together with "deck" and "fill";
// otherwise a right drop zone would still read as the left one. Both fills start with the same
// alpha, 5a in hex or 90 of 255, so the zone is see-through to the same degree on either deck.
const Family dropzone = {placed("dropzone", "1", "300", "200",
                                {
                                    {"borderwd", "2"},
                                    {"fillgrad", "0"},
                                    {"bordergrad", "0"},
                                    {"fill", "#5a285078"},
                                    {"border", "#ff646464"},
                                    {"text", "#ffc8c8c8"},
                                    {"textalign", "0"},
                                    {"textfont", "Arial"},
                                    {"textsize", "20"},
                                    {"texttext", "DECK LEFT DROPZONE"},
                                    {"textweight", "75"},
                                }),
                         {
                             {"deck", "2"},
                             {"fill", "#5a782942"},
                             {"texttext", "DECK RIGHT DROPZONE"},
                         },
                         {}};

// One template: which table to build from, which variant of it, and which user file may take its
// place. It owns nothing and only points at data that lasts for the whole run.
struct Entry
{
    // The search key; it must be unique, because entry() stops at the first match and a second row
    // with the same id would never be reached.
    Id id;
    // Points at one of the tables above and must not be null, since builtin() dereferences it
    // without a check.
    const Family *family;
    // For a type with one template this is Left, whatever deck its map names: the image is Left
    // with deck "0".
    Side side;
    // A bare file name without a folder; the caller of get() supplies the folder.
    const char *file;
};

// File names are spelled out because they follow no single pattern: the left and right knob files
// start with "t" while the master knob's does not. They are also the names under which users' own
// files are found, so renaming one here makes an existing file go unnoticed. The order of the rows
// is free, since they are found by id. A new template needs a row here, and a new variant a list
// in its family as well.
const Entry entries[] = {
    {Id::LeftKnob, &knob, Side::Left, "tleftknobdefault.lfd"},
    {Id::RightKnob, &knob, Side::Right, "trightknobdefault.lfd"},
    {Id::MasterKnob, &knob, Side::Master, "masterknobdefault.lfd"},
    {Id::LeftVumeter, &vumeter, Side::Left, "leftvumeterdefault.lfd"},
    {Id::RightVumeter, &vumeter, Side::Right, "rightvumeterdefault.lfd"},
    {Id::MasterVumeter, &vumeter, Side::Master, "mastervumeterdefault.lfd"},
    {Id::LeftFader, &fader, Side::Left, "leftfaderdefault.lfd"},
    {Id::RightFader, &fader, Side::Right, "rightfaderdefault.lfd"},
    {Id::MasterFader, &fader, Side::Master, "masterfaderdefault.lfd"},
    {Id::LeftText, &text, Side::Left, "lefttextdefault.lfd"},
    {Id::RightText, &text, Side::Right, "righttextdefault.lfd"},
    {Id::MasterText, &text, Side::Master, "mastertextdefault.lfd"},
    {Id::LeftTextGroup, &textgroup, Side::Left, "lefttextgroupdefault.lfd"},
    {Id::RightTextGroup, &textgroup, Side::Right, "righttextgroupdefault.lfd"},
    {Id::LeftJog, &jog, Side::Left, "leftjogdefault.lfd"},
    {Id::RightJog, &jog, Side::Right, "rightjogdefault.lfd"},
    {Id::LeftRoundMeter, &roundmeter, Side::Left, "leftroundmeterdefault.lfd"},
    {Id::RightRoundMeter, &roundmeter, Side::Right, "rightroundmeterdefault.lfd"},
    {Id::Image, &image, Side::Left, "imagedefault.lfd"},
    {Id::Cover, &cover, Side::Left, "coverdefault.lfd"},
    {Id::Video, &video, Side::Left, "videodefault.lfd"},
    {Id::Scratch, &scratch, Side::Left, "scratchdefault.lfd"},
    {Id::Browser, &browser, Side::Left, "browserdefault.lfd"},
    {Id::Logo, &logo, Side::Left, "logodefault.lfd"},
    {Id::LeftSongpos, &songpos, Side::Left, "leftsongposdefault.lfd"},
    {Id::RightSongpos, &songpos, Side::Right, "rightsongposdefault.lfd"},
    {Id::Square, &square, Side::Left, "squaredefault.lfd"},
    {Id::ColorVisualRound, &colorround, Side::Left, "colorvisualrounddefault.lfd"},
    {Id::ColorVisualRect, &colorrect, Side::Left, "colorvisualrectdefault.lfd"},
    {Id::LeftEq, &eq, Side::Left, "tlefteqdefault.lfd"},
    {Id::RightEq, &eq, Side::Right, "trighteqdefault.lfd"},
    {Id::LeftEqRound, &eqround, Side::Left, "lefteqrounddefault.lfd"},
    {Id::RightEqRound, &eqround, Side::Right, "righteqrounddefault.lfd"},
    {Id::LeftDropzone, &dropzone, Side::Left, "leftdropzonedefault.lfd"},
    {Id::RightDropzone, &dropzone, Side::Right, "rightdropzonedefault.lfd"},
};

// Finds the row of a template by walking the table. The reference it returns stays valid for the
// whole run, because it points into the static table.
const Entry &entry(Id id)
{
    // The loop variable has to be a reference: with a copy, the function would return a reference
    // to a local that is gone on return.
    for (const Entry &e : entries) {
        if (e.id == id)
            return e;
    }
    // Reaching this point is undefined behaviour, not an error a caller could handle. Every Id
    // passed in must therefore have a row in `entries`, so add the row together with the new Id
    // value.
    Q_UNREACHABLE();
}

} // namespace

// The name alone, with no test of whether such a file exists. Its precondition is that of entry():
// the id must be in the table.
QString fileName(Id id)
{
    // The stored literal becomes a QString here, so the caller gets a string of its own.
    return entry(id).file;
}

// The template as compiled in, whatever files the user has. The family tables are filled during
// static initialisation, whose order between source files is not fixed, so do not call this from
// another file's static initialiser: the table might not be filled yet.
Map builtin(Id id)
{
    const Entry &e = entry(id);
    // For Id::RightSongpos this builds the song position family for Side::Right: the width of 300
    // and height of 30 come from the base, while the deck and the four colours come from the deck
    // 2 rows. The map is returned by value, so a caller can change it without touching the table.
    return build(*e.family, e.side);
}

// The map a new element starts from, with the user's file taking precedence over the built-in one.
// The two are not merged: a key missing from a file that was read is not filled in from the table.
Map get(const QString &folder, Id id)
{
    // The built-in map is made on each call, even when a file then replaces it, because lookup()
    // takes it as the ready fallback. No Problems list is passed, so a file that cannot be read
    // yields the built-in map and the caller gets no reason.
    return lookup(folder, fileName(id), builtin(id));
}

} // namespace templates
