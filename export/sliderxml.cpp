// The <slider> blocks of faders and knobs: one element line shape, different
// pictures and children.
#include "skinxml.h"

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
    out.line(sizeLine(e));
    out.line(spriteLine("off", e, "slideroffposx", "slideroffposy"));
    out.line(spriteLine("on", e, "slideronposx", "slideronposy"));
    out.line(tabs(3) + "<fader>");
    out.line(tabs(4) + "<size " + attr("width", e.value("sliderfaderwidth")) + " "
             + attr("height", e.value("sliderfaderheight")) + " />");
    out.line(tabs(4) + "<pos " + attr("x", e.value("sliderfaderposx")) + " " + attr("y", e.value("sliderfaderposy"))
             + " />");
    out.line(tabs(3) + "</fader>");
    out.line(tabs(2) + "</slider>");
}

void xmlexportknob(const Element &e, Writer &out)
{
    out.line(tabs(2) + "<slider" + deckAttr(e.value("deck")) + " orientation=\"round\" " + actions(e) + " "
             + visibilityAttr(e) + ">");
    out.line(posLine(e));
    out.line(sizeLine(e));
    // The body picture serves as off, on and mouse mask alike.
    out.line(spriteLine("off", e, "upposx", "upposy"));
    out.line(spriteLine("on", e, "upposx", "upposy"));
    out.line(spriteLine("mousemask", e, "upposx", "upposy"));
    const QString angle = escape(e.value("angle"));
    out.line(tabs(3) + "<fader anglemin=\"-" + angle + "\" anglemax=\"+" + angle + "\" >");
    out.line(tabs(1) + sizeLine(e));
    out.line(tabs(4) + "<pos " + attr("x", e.value("faderposx")) + " " + attr("y", e.value("faderposy")) + " />");
    out.line(tabs(3) + "</fader>");
    out.line(tabs(3) + "<fill>");
    out.line(tabs(1) + spriteLine("off", e, "filloffposx", "filloffposy"));
    out.line(tabs(1) + spriteLine("on", e, "fillonposx", "fillonposy"));
    out.line(tabs(3) + "</fill>");
    out.line(tabs(2) + "</slider>");
}

} // namespace skinxml
