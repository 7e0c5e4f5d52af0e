// Elements shown from pictures in skin.png that the DJ application animates:
// level meters, round meters, jog wheels, song positions and scratch waveforms.
#include "skinxml.h"

#include "spritesheet.h"

namespace skinxml {

void xmlexportmeter(const Element &e, Writer &out)
{
    // The background, border and corners are the DJ application's square;
    // the sheet holds only the cells.
    out.line(tabs(2) + "<square radius=\"" + plain(qMax(0, whole(e, "radius"))) + "\"" + borderAndFill(e) + " >");
    out.line(posLine(e));
    out.line(sizeLine(e));
    // Every fill the canvas draws for the back, as a square of the shapes.
    gradientLine(e, out);
    out.line(tabs(2) + "</square>");

    out.line(tabs(2) + "<visual" + deckAttr(e.value("deck")) + " type=\"linear\" source=\"" + xmlparse(e.value("click"))
             + "\" orientation=\"" + (e.value("orientation") == "1" ? "horizontal" : "vertical") + "\" >");
    out.line(spriteLine("pos", e, "meterposx", "meterposy"));
    out.line(tabs(3) + "<size width=\"" + size(e, "meterwidth") + "\" height=\"" + size(e, "meterheight") + "\" />");
    out.line(spriteLine("off", e, "meteroffposx", "meteroffposy"));
    out.line(spriteLine("on", e, "meteronposx", "meteronposy"));
    out.line(tabs(2) + "</visual>");
}

void xmlexportroundmeter(const Element &e, Writer &out)
{
    // The deck is always named here, "master" for an element of no deck.
    const QString deck = e.value("deck");
    const QString word = deck == "1" ? "left" : deck == "2" ? "right" : "master";
    QString head = tabs(2) + "<visual deck=\"" + word + "\" type=\"circle\" source=\"" + xmlparse(e.value("click"))
                   + "\" ";
    if (!e.value("visibility").isEmpty())
        head += "visibility=\"" + xmlparse(e.value("visibility")) + "\" ";
    out.line(head + ">");
    out.line(posLine(e));
    out.line(sizeLine(sprite::side(e.value("width")), sprite::side(e.value("height"))));
    out.line(spriteLine("on", e, "upposx", "upposy"));
    out.line(spriteLine("off", e, "selposx", "selposy"));
    out.line(tabs(2) + "</visual>");
}

void xmlexportjog(const Element &e, Writer &out)
{
    const QString deck = deckAttr(e.value("deck"));
    const QString visibility = visibilityAttr(e);
    // A visibility condition goes on a group around the whole stack.
    if (!visibility.isEmpty())
        out.line(tabs(1) + "<group" + visibility + ">");

    // Every picture of the wheel is a square of its width.
    const QString size = sizeLine(sprite::side(e.value("width")), sprite::side(e.value("height")));
    auto visual = [&](const QString &head, const QStringList &pictures) {
        out.line(tabs(2) + head);
        out.line(posLine(e));
        out.line(size);
        for (const QString &picture : pictures)
            out.line(picture);
        out.line(tabs(2) + "</visual>");
    };
    const int x = whole(e, "posx"), y = whole(e, "posy");
    const int width = sprite::side(e.value("width")), height = sprite::side(e.value("height"));

    visual("<visual>", {spriteLine("off", e, "upposx", "upposy")});
    if (e.value("customjoglogo") == "1") {
        const int w = qMax(0, whole(e, "clipmaskw")), h = qMax(0, whole(e, "clipmaskh"));
        out.line(tabs(2) + "<cover " + deck + (e.value("rotatelogo") == "1" ? " rotate=\"yes\"" : "") + ">");
        out.line(tabs(3) + QString("<pos x=\"%1\" y=\"%2\" />").arg(x + (width - w) / 2).arg(y + (height - h) / 2));
        out.line(sizeLine(w, h));
        out.line(tabs(3) + QString("<clipmask x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" />")
                               .arg(number(e, "clipmaskx"), number(e, "clipmasky"))
                               .arg(w)
                               .arg(h));
        out.line(tabs(2) + "</cover>");
    }
    visual("<visual" + deck + " type=\"circle\" source=\"get position\">",
           {spriteLine("off", e, "filloffposx", "filloffposy"), spriteLine("on", e, "fillonposx", "fillonposy")});
    visual("<visual" + deck + " type=\"rotation\" source=\"get rotation\">",
           {spriteLine("on", e, "faderposx", "faderposy")});
    if (e.value("customlogo") == "1") {
        const int w = qMax(0, whole(e, "logowidth")), h = qMax(0, whole(e, "logoheight"));
        out.line(tabs(2) + "<logo circle=\"true\" >");
        out.line(tabs(3) + QString("<pos x=\"%1\" y=\"%2\" />").arg(x + (width - w) / 2).arg(y + (height - h) / 2));
        out.line(sizeLine(w, h));
        out.line(tabs(2) + "</logo>");
    } else {
        visual("<visual>", {spriteLine("off", e, "uplogoposx", "uplogoposy")});
    }
    out.line(tabs(2) + "<scratch " + deck + ">");
    out.line(posLine(e));
    out.line(size);
    out.line(spriteLine("mousemask", e, "upposx", "upposy"));
    out.line(tabs(2) + "</scratch>");

    if (!visibility.isEmpty())
        out.line(tabs(1) + "</group>");
}

void xmlexportsongpos(const Element &e, Writer &out)
{
    out.line(tabs(2) + "<songpos" + deckAttr(e.value("deck")) + " " + attr("colorPlayed", e.value("overselfill")) + " "
             + attr("colorBass", e.value("overfill")) + " " + attr("colorMed", e.value("selfill")) + " "
             + attr("colorHigh", e.value("fill")) + visibilityAttr(e) + " >");
    out.line(posLine(e));
    out.line(sizeLine(e));
    out.line(tabs(3) + "<cues>");
    // The marker as the sheet drew it.
    out.line(tabs(1) + sizeLine(sprite::side(e.value("cuemarkersize")), sprite::side(e.value("height"))));
    out.line(tabs(1) + spriteLine("clipmask", e, "maskx", "masky"));
    out.line(tabs(3) + "</cues>");
    out.line(tabs(2) + "</songpos>");
}

void xmlexportscratch(const Element &e, Writer &out)
{
    // The height the cue mask and the needle were drawn with.
    const QString height = QString::number(sprite::side(e.value("height")));
    out.line(tabs(2) + "<scratchwave" + deckAttr(e.value("deck")) + " orientation=\""
             + (e.value("orientation") == "1" ? "vertical" : "horizontal") + "\"" + visibilityAttr(e) + " >");
    out.line(posLine(e));
    out.line(sizeLine(e));
    out.line(tabs(3) + "<grid mirrored=\"yes\" pos=\"+" + height
             + "\" background=\"no\" backgroundshaded=\"no\" height=\"5\" size=\"1\" mainsize=\"3\"  />");
    out.line(tabs(3) + "<cue y=\"-3\" height=\"" + height + "+6\">");
    out.line(tabs(4) + "<text dx=\"15\" dy=\"-1\" size=\"15\" />");
    out.line(tabs(4) + "<mask width=\"14\" height=\"" + height + "\" x=\"" + number(e, "maskx") + "\" y=\""
             + number(e, "masky") + "\" />");
    out.line(tabs(3) + "</cue>");
    out.line(tabs(3) + "<overlay>");
    out.line(tabs(4) + "<size width=\"3\" height=\"" + height + "\"/>");
    // The 3-pixel needle centred on the waveform's middle.
    out.line(tabs(4) + QString("<pos x=\"%1\" ").arg(whole(e, "posx") + qMax(0, whole(e, "width")) / 2 - 1)
             + "y=\"" + number(e, "posy") + "\"/>");
    out.line(tabs(4) + "<background x=\"" + number(e, "needlex") + "\" y=\"" + number(e, "needley") + "\"/>");
    out.line(tabs(3) + "</overlay>");
    // Closed under its own name, so the document stays well-formed.
    out.line(tabs(2) + "</scratchwave>");
}

} // namespace skinxml
