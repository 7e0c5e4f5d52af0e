// The <slider> blocks of faders and knobs: one element line shape, different
// pictures and children.
#include "skinxml.h"

#include "spritesheet.h"

namespace skinxml {

namespace {

// action="..." (always) and the optional right-click and double-click scripts.
QString actions(const Element &e)
{
    // An empty click script still yields action="", and the text ends in a blank whichever
    // optional scripts follow, so the caller's next attribute stays apart.
    return "action=\"" + xmlparse(e.value("click")) + "\" " + scriptAttr("rightclick", e.value("rightclick"))
           + scriptAttr("doubleclick", e.value("doubleclick"));
}

} // namespace

// Reads the picture places and handle size that sprite::drawslider stores in the element, so the
// sheet has to be laid out first.
void xmlexportslider(const Element &e, Writer &out)
{
    const bool horizontal = e.value("orientation") == "1";
    // Stays empty unless the fader is inverted, and then no direction attribute is written.
    QString direction;
    if (e.value("inverted") == "1")
        direction = horizontal ? " direction=\"left\"" : " direction=\"down\"";
    out.line(tabs(2) + "<slider" + deckAttr(e.value("deck")) + " orientation=\""
             + (horizontal ? "horizontal" : "vertical") + "\"  " + actions(e) + direction + " " + visibilityAttr(e)
             + ">");
    out.line(posLine(e));
    // The sheet takes its sides through sprite::side too: a negative side, or one past maxSide, is
    // 0 in both.
    out.line(sizeLine(sprite::side(e.value("width")), sprite::side(e.value("height"))));
    out.line(spriteLine("off", e, "slideroffposx", "slideroffposy"));
    out.line(spriteLine("on", e, "slideronposx", "slideronposy"));
    out.line(tabs(3) + "<fader>");
    // The size of the handle's picture with its outline, in whole pixels, not the faderfdwidth and
    // faderfdheight shares.
    out.line(tabs(4) + "<size width=\"" + size(e, "sliderfaderwidth") + "\" height=\"" + size(e, "sliderfaderheight")
             + "\" />");
    // spriteLine indents for a direct child of the slider; one more tab puts it inside the fader
    // element.
    out.line(tabs(1) + spriteLine("pos", e, "sliderfaderposx", "sliderfaderposy"));
    out.line(tabs(3) + "</fader>");
    out.line(tabs(2) + "</slider>");
}

void xmlexportknob(const Element &e, Writer &out)
{
    out.line(tabs(2) + "<slider" + deckAttr(e.value("deck")) + " orientation=\"round\" " + actions(e) + " "
             + visibilityAttr(e) + ">");
    out.line(posLine(e));
    // Written twice, for the knob and for its fader, as the pointer is drawn in a cell of the
    // knob's width, not one cut to its own size.
    const QString size = sizeLine(sprite::side(e.value("width")), sprite::side(e.value("height")));
    out.line(size);
    // Only the pictures this export drew are named. The body picture serves
    // as off, on and mouse mask alike.
    using sprite::knobPictures;
    // The same flag test as in drawknob, which stores coordinates only for the pictures it draws.
    auto drawn = [&e](sprite::KnobPicture k) { return e.value(knobPictures[k].flag) == "1"; };
    auto place = [&e](const char *tag, sprite::KnobPicture k) {
        return spriteLine(tag, e, knobPictures[k].xkey, knobPictures[k].ykey);
    };
    const bool body = drawn(sprite::KnobBody), off = drawn(sprite::KnobOff), on = drawn(sprite::KnobOn);
    if (body) {
        out.line(place("off", sprite::KnobBody));
        out.line(place("on", sprite::KnobBody));
        out.line(place("mousemask", sprite::KnobBody));
    }
    // The range the ring was drawn with, the signs in front.
    const double angle = whole(e, "angle");
    // An angle of 135 gives "-135" and "+135"; 0 gives "0" and "+0", since plain never writes
    // "-0".
    out.line(tabs(3) + "<fader anglemin=\"" + plain(-angle) + "\" anglemax=\"" + (angle >= 0 ? "+" : "") + plain(angle)
             + "\" >");
    out.line(tabs(1) + size);
    if (drawn(sprite::KnobPointer))
        out.line(tabs(1) + place("pos", sprite::KnobPointer));
    out.line(tabs(3) + "</fader>");
    // Without either ring the fill element is left out, whereas the fader element is written even
    // without a pointer.
    if (off || on) {
        out.line(tabs(3) + "<fill>");
        if (off)
            out.line(tabs(1) + place("off", sprite::KnobOff));
        if (on)
            out.line(tabs(1) + place("on", sprite::KnobOn));
        out.line(tabs(3) + "</fill>");
    }
    out.line(tabs(2) + "</slider>");
}

} // namespace skinxml
