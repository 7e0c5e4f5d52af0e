// The <slider> blocks of faders and knobs: one element line shape, different
// pictures and children.
#include "skinxml.h"

#include "spritesheet.h"

namespace skinxml {

namespace {

// action="..." (always) and the optional right-click and double-click scripts.
QString actions(const Element &e)
{
    return "action=\"" + xmlparse(e.value("click")) + "\" " + scriptAttr("rightclick", e.value("rightclick"))
           + scriptAttr("doubleclick", e.value("doubleclick"));
}

} // namespace

void xmlexportslider(const Element &e, Writer &out)
{
    const bool horizontal = e.value("orientation") == "1";
    QString direction;
    if (e.value("inverted") == "1")
        direction = horizontal ? " direction=\"left\"" : " direction=\"down\"";
    out.line(tabs(2) + "<slider" + deckAttr(e.value("deck")) + " orientation=\""
             + (horizontal ? "horizontal" : "vertical") + "\"  " + actions(e) + direction + " " + visibilityAttr(e)
             + ">");
    out.line(posLine(e));
    out.line(sizeLine(sprite::side(e.value("width")), sprite::side(e.value("height"))));
    out.line(spriteLine("off", e, "slideroffposx", "slideroffposy"));
    out.line(spriteLine("on", e, "slideronposx", "slideronposy"));
    out.line(tabs(3) + "<fader>");
    out.line(tabs(4) + "<size width=\"" + size(e, "sliderfaderwidth") + "\" height=\"" + size(e, "sliderfaderheight")
             + "\" />");
    out.line(tabs(1) + spriteLine("pos", e, "sliderfaderposx", "sliderfaderposy"));
    out.line(tabs(3) + "</fader>");
    out.line(tabs(2) + "</slider>");
}

void xmlexportknob(const Element &e, Writer &out)
{
    out.line(tabs(2) + "<slider" + deckAttr(e.value("deck")) + " orientation=\"round\" " + actions(e) + " "
             + visibilityAttr(e) + ">");
    out.line(posLine(e));
    const QString size = sizeLine(sprite::side(e.value("width")), sprite::side(e.value("height")));
    out.line(size);
    // Only the pictures this export drew are named. The body picture serves
    // as off, on and mouse mask alike.
    const bool body = e.value("hasup") == "1", off = e.value("hassel") == "1", on = e.value("hasover") == "1";
    if (body) {
        out.line(spriteLine("off", e, "upposx", "upposy"));
        out.line(spriteLine("on", e, "upposx", "upposy"));
        out.line(spriteLine("mousemask", e, "upposx", "upposy"));
    }
    // The range the ring was drawn with, the signs in front.
    const double angle = sprite::real(e.value("angle"));
    out.line(tabs(3) + "<fader anglemin=\"" + plain(-angle) + "\" anglemax=\"" + (angle >= 0 ? "+" : "") + plain(angle)
             + "\" >");
    out.line(tabs(1) + size);
    if (e.value("hasoversel") == "1")
        out.line(tabs(1) + spriteLine("pos", e, "faderposx", "faderposy"));
    out.line(tabs(3) + "</fader>");
    if (off || on) {
        out.line(tabs(3) + "<fill>");
        if (off)
            out.line(tabs(1) + spriteLine("off", e, "filloffposx", "filloffposy"));
        if (on)
            out.line(tabs(1) + spriteLine("on", e, "fillonposx", "fillonposy"));
        out.line(tabs(3) + "</fill>");
    }
    out.line(tabs(2) + "</slider>");
}

} // namespace skinxml
