// The <button> block of buttons and round buttons: actions, place, the state
// pictures in skin.png and one text line per state.
#include "skinxml.h"

#include "spritesheet.h"

namespace skinxml {

namespace {

struct StateLine
{
    const char *flag;
    const char *tag, *xkey, *ykey;
};

const StateLine stateLines[] = {
    {"hasup", "up", "upposx", "upposy"},
    {"hassel", "selected", "selposx", "selposy"},
    {"hasover", "over", "overposx", "overposy"},
    {"hasoversel", "overselected", "overselposx", "overselposy"},
};

struct TextLine
{
    const char *flag; // nullptr: always written
    const char *tag, *colour;
};

const TextLine textLines[] = {
    {nullptr, "text", "text"},
    {"hassel", "textselected", "seltext"},
    {"hasover", "textover", "overtext"},
    {"hasoversel", "textoverselected", "overseltext"},
};

} // namespace

void xmlexportbutton(const Element &e, Writer &out)
{
    QString head = tabs(2) + "<button" + deckAttr(e.value("deck")) + " action=\"" + xmlparse(e.value("click"))
                   + "\" ";
    head += scriptAttr("rightclick", e.value("rightclick"));
    head += scriptAttr("doubleclick", e.value("doubleclick"));
    if (!e.value("visibility").isEmpty())
        head += "visibility=\"" + xmlparse(e.value("visibility")) + "\" ";
    out.line(head + ">");

    out.line(posLine(e));
    out.line(sizeLine(sprite::heldSide(e.value("width")), sprite::heldSide(e.value("height"))));
    for (const StateLine &s : stateLines) {
        if (e.value(s.flag) == "1")
            out.line(spriteLine(s.tag, e, s.xkey, s.ykey));
    }

    const QString texttext = e.value("texttext");
    const QString textaction = e.value("textaction");
    if (!texttext.isEmpty() || !textaction.isEmpty()) {
        QString common = " size=\"" + roundedSize(e.value("textsize")) + "\" " + attr("font", e.value("textfont")) + " ";
        if (e.value("textweight") == "75")
            common += "weight=\"bold\" ";
        // No alignment is the first, centred, as on the canvas and the panel.
        const QString align = e.value("textalign", "0");
        if (align == "0")
            common += "align=\"center\" ";
        else if (align == "1")
            common += "align=\"left\" ";
        else if (align == "2")
            common += "align=\"right\" ";
        // The action's result, when there is one, wins over the fixed text.
        const QString content = textaction.isEmpty() ? "text=\"" + xmlparse(texttext) + "\""
                                                     : "action=\"" + xmlparse(textaction) + "\"";
        for (const TextLine &t : textLines) {
            if (t.flag && e.value(t.flag) != "1")
                continue;
            out.line(tabs(3) + "<" + t.tag + common + attr("color", e.value(t.colour)) + " " + content + " />");
        }
    }

    out.line(tabs(2) + "</button>");
}

} // namespace skinxml
