// Elements the DJ application draws itself from attributes: squares, circles,
// equalizers, and the video, cover, browser, logo and drop zone that sit on a
// background square or stand alone.
#include "skinxml.h"

#include <QHash>

namespace skinxml {

QString borderAndFill(const Element &e)
{
    QString pieces;
    if (whole(e, "borderwd") > 0)
        pieces += " border=\"" + plain(whole(e, "borderwd")) + "\" " + attr("border_color", e.value("border"));
    // No fill gradient is none, as on the canvas and the panel.
    if (e.value("fillgrad", "0") == "0")
        pieces += " " + attr("color", e.value("fill"));
    return pieces;
}

namespace {

void shape(const Element &e, const QString &tag, const QString &radius, Writer &out)
{
    out.line(tabs(2) + "<" + tag + radius + borderAndFill(e) + " " + visibilityAttr(e) + ">");
    out.line(posLine(e));
    out.line(sizeLine(e));
    gradientLine(e, out);
    out.line(tabs(2) + "</" + tag + ">");
}

// The element's rectangle shrunk by its border width on every side.
struct Inset
{
    int x, y, width, height;
};

Inset inset(const Element &e)
{
    // A border below 0 is none; a border wider than half the element leaves
    // nothing inside it.
    const int b = qMax(0, whole(e, "borderwd"));
    return {whole(e, "posx") + b, whole(e, "posy") + b, qMax(0, whole(e, "width") - 2 * b),
            qMax(0, whole(e, "height") - 2 * b)};
}

QString posLine(const Inset &r)
{
    return tabs(3) + QString("<pos x=\"%1\" y=\"%2\" />").arg(r.x).arg(r.y);
}

QString sizeLine(const Inset &r)
{
    return tabs(3) + QString("<size width=\"%1\" height=\"%2\" />").arg(r.width).arg(r.height);
}

// Element line, place, size and end of a block that has no children.
void plainBlock(const Element &e, const QString &head, const QString &tag, Writer &out)
{
    out.line(tabs(2) + head);
    out.line(skinxml::posLine(e));
    out.line(skinxml::sizeLine(e));
    out.line(tabs(2) + "</" + tag + ">");
}

} // namespace

QString insetProblem(const Element &e, const QString &name)
{
    // What the DJ application shows inside the square: a border half as wide
    // as the element leaves it nothing, and skin.xml would name it 0 wide.
    static const QHash<QString, QString> parts = {{QStringLiteral("cover"), QStringLiteral("artwork")},
                                                  {QStringLiteral("video"), QStringLiteral("video")},
                                                  {QStringLiteral("browser"), QStringLiteral("track list")}};
    const Inset in = inset(e);
    if (in.width >= 1 && in.height >= 1)
        return QString();
    // One arg() call for the name and the part: a name may hold "%1".
    return QString("the %1 of %2 is less than a pixel %3 inside its border of %4 pixels: make the border narrower or the element larger")
        .arg(parts.value(e.value("type"), QStringLiteral("inside")), name,
             QLatin1String(in.width < 1 ? "wide" : "high"), QString::number(qMax(0, whole(e, "borderwd"))));
}

void gradientLine(const Element &e, Writer &out)
{
    const QString fillgrad = e.value("fillgrad");
    QString type;
    if (fillgrad == "1")
        type = "vertical";
    else if (fillgrad == "2")
        type = "horizontal";
    else if (fillgrad == "3")
        type = "circular";
    else
        return;
    out.line(tabs(3) + "<gradient type=\"" + type + "\" " + attr("color1", e.value("fill")) + " "
             + attr("color2", e.value("fillend")) + " />");
}

void backgroundSquare(const Element &e, const QString &visibility, Writer &out)
{
    out.line(tabs(2) + "<square" + borderAndFill(e) + visibility + " >");
    out.line(skinxml::posLine(e));
    out.line(skinxml::sizeLine(e));
    gradientLine(e, out);
    out.line(tabs(2) + "</square>");
}

void xmlexportsquare(const Element &e, Writer &out)
{
    shape(e, "square", " radius=\"" + plain(qMax(0, whole(e, "radius"))) + "\"", out);
}

void xmlexportcircle(const Element &e, Writer &out)
{
    shape(e, "circle", QString(), out);
}

void xmlexportvideo(const Element &e, Writer &out)
{
    struct DeckPieces
    {
        const char *deck, *source, *chan, *action, *dblclick, *rightclick;
    };
    static const DeckPieces decks[] = {
        {"1", " source=\"channel\"", " chan=\"leftvideo\"", " action=\"deck leftvideo video_transition\"",
         " dblclick=\"video_crossfader 0%\"", " rightclick=\"video_crossfader 0% while_pressed\""},
        {"2", " source=\"channel\"", " chan=\"rightvideo\"", " action=\"deck rightvideo video_transition\"",
         " dblclick=\"video_crossfader 100%\"", " rightclick=\"video_crossfader 100% while_pressed\""},
        {"0", " source=\"master\"", "", " action=\"video\"", "", " rightclick=\"video_output\""},
    };
    static const DeckPieces none = {"", "", "", "", "", ""};
    const DeckPieces *d = &none;
    for (const DeckPieces &candidate : decks) {
        if (e.value("deck") == candidate.deck)
            d = &candidate;
    }

    const QString visibility = visibilityAttr(e);
    backgroundSquare(e, visibility, out);

    // The video inside the border, whether or not the square draws one.
    const Inset video = inset(e);
    out.line(tabs(2) + "<video " + d->source + d->chan + visibility + " >");
    out.line(posLine(video));
    out.line(sizeLine(video));
    out.line(tabs(2) + "</video>");

    out.line(tabs(2) + "<button " + d->action + d->dblclick + d->rightclick + " >");
    out.line(tabs(3) + "<pos x=\"" + number(e, "posx") + QString("\" y=\"%1\" />").arg(whole(e, "posy")));
    out.line(skinxml::sizeLine(e));
    out.line(tabs(2) + "</button>");
}

void xmlexportcover(const Element &e, Writer &out)
{
    const QString visibility = visibilityAttr(e);
    backgroundSquare(e, visibility.isEmpty() ? QString() : visibility + " ", out);
    QString head = "<cover" + deckAttr(e.value("deck"));
    if (!visibility.isEmpty())
        head += visibility + " ";
    if (!e.value("click").trimmed().isEmpty())
        head += " source=\"" + xmlparse(e.value("click")) + "\" ";
    const Inset cover = inset(e);
    out.line(tabs(2) + head + " >");
    out.line(posLine(cover));
    out.line(sizeLine(cover));
    out.line(tabs(2) + "</cover>");
}

void xmlexportbrowser(const Element &e, Writer &out)
{
    const QString visibility = visibilityAttr(e);
    backgroundSquare(e, visibility, out);
    const Inset browser = inset(e);
    out.line(tabs(2) + "<browser" + visibility + ">");
    out.line(posLine(browser));
    out.line(sizeLine(browser));
    // Transparent over the square behind it.
    out.line(tabs(4) + "<colors background=\"transparent\"/>");
    out.line(tabs(2) + "</browser>");
}

void xmlexportlogo(const Element &e, Writer &out)
{
    plainBlock(e, "<logo>", "logo", out);
}

void xmlexportdropzone(const Element &e, Writer &out)
{
    plainBlock(e, "<dropzone" + deckAttr(e.value("deck")) + ">", "dropzone", out);
}

namespace {

// The attributes both equalizers share, up to the colour.
QString eqHead(const Element &e, const QString &type, const QString &offset)
{
    return "<equalizer type=\"" + type + "\"" + deckAttr(e.value("deck")) + " nb=\""
           + plain(qMax(0, whole(e, "barsnumber"))) + "\"" + offset + " " + attr("color", e.value("fill"))
           + " width=\"" + size(e, "barswidth") + "%\"";
}

} // namespace

void xmlexporteq(const Element &e, Writer &out)
{
    QString head = eqHead(e, "horizontal", QString());
    head += e.value("eqmirror") == "1" ? " mirror=\"true\"" : " mirror=\"false\"";
    // No bass place is the first, as on the canvas and the panel.
    const QString bass = e.value("eqbass", "0");
    if (bass == "0")
        head += " bass=\"left\"";
    else if (bass == "1")
        head += " bass=\"outside\"";
    else if (bass == "2")
        head += " bass=\"middle\"";
    plainBlock(e, head + visibilityAttr(e) + " canstretch=\"true\">", "equalizer", out);
}

void xmlexporteqround(const Element &e, Writer &out)
{
    QString head = eqHead(e, "circle", " offset=\"" + number(e, "margin") + "%\"");
    // No bass place is the first, as on the canvas and the panel.
    const QString bass = e.value("eqbass", "0");
    if (bass == "0")
        head += " bass=\"top\"";
    else if (bass == "1")
        head += " bass=\"bottom\"";
    plainBlock(e, head + visibilityAttr(e) + " >", "equalizer", out);
}

} // namespace skinxml
