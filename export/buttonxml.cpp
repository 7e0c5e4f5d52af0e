// The <button> block of buttons and round buttons: actions, place, the state
// pictures in skin.png and one text line per state.
#include "skinxml.h"

#include <cmath>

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

// "textsize" to the nearest whole point, halves upward.
QString textSize(const QString &value)
{
    const double size = value.toDouble();
    if (!std::isfinite(size) || std::abs(size) > 1e9)
        return QStringLiteral("0");
    return QString::number(qint64(std::floor(size + 0.5)));
}

// An optional script attribute: written with its trailing blank only when the
// text holds more than white space.
QString optionalScript(const QString &name, const QString &value)
{
    if (value.trimmed().isEmpty())
        return QString();
    return name + "=\"" + xmlparse(value) + "\" ";
}

} // namespace

void xmlexportbutton(const Element &e, Writer &out)
{
    QString head = tabs(2) + "<button" + deckAttr(e.value("deck")) + " action=\"" + xmlparse(e.value("click"))
                   + "\" ";
    head += optionalScript("rightclick", e.value("rightclick"));
    head += optionalScript("doubleclick", e.value("doubleclick"));
    if (!e.value("visibility").isEmpty())
        head += "visibility=\"" + xmlparse(e.value("visibility")) + "\" ";
    out.line(head + ">");

    out.line(posLine(e));
    out.line(sizeLine(e));
    for (const StateLine &s : stateLines) {
        if (e.value(s.flag) == "1")
            out.line(spriteLine(s.tag, e, s.xkey, s.ykey));
    }

    const QString texttext = e.value("texttext");
    const QString textaction = e.value("textaction");
    if (!texttext.isEmpty() || !textaction.isEmpty()) {
        QString common = " size=\"" + textSize(e.value("textsize")) + "\" " + attr("font", e.value("textfont")) + " ";
        if (e.value("textweight") == "75")
            common += "weight=\"bold\" ";
        const QString align = e.value("textalign");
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
