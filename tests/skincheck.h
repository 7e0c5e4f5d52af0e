#pragma once
// The one checker of an exported skin: skin.xml must parse, every numeric
// attribute must hold a number, a percentage or a sum (sizes never negative),
// every <size> must be at least a pixel on each side, and every sprite reference must name a picture of at least a pixel on
// each side that lies inside skin.png.
#include <QDomDocument>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QVector>

namespace skincheck {

// Attributes that hold numbers wherever they stand.
inline const QSet<QString> &numericAttributes()
{
    static const QSet<QString> names = {"x",      "y",    "width",    "height",   "size",       "radius",
                                        "border", "nb",   "offset",   "anglemin", "anglemax",   "breaklineV",
                                        "breaklineV2", "version", "nbdecks", "dx", "dy", "mainsize", "pos"};
    return names;
}

// Of those, the measures: never below 0.
inline const QSet<QString> &sizeAttributes()
{
    static const QSet<QString> names = {"width", "height", "size", "radius", "border", "nb"};
    return names;
}

// Elements whose x and y name a picture in skin.png. The <pos> of a slider's
// <fader> does too.
inline const QSet<QString> &spriteTags()
{
    static const QSet<QString> tags = {"up",        "selected", "over", "overselected", "off",
                                       "on",        "mousemask", "clipmask", "mask", "background"};
    return tags;
}

// The value of a number ("-12.5"), a percentage ("80%") or a sum
// ("1920-32-172"); false when the text is none of them.
inline bool value(const QString &text, double *result)
{
    static const QRegularExpression form(QStringLiteral("^[+-]?\\d+(\\.\\d+)?(%|([+-]\\d+(\\.\\d+)?)*)$"));
    if (!form.match(text).hasMatch())
        return false;
    static const QRegularExpression term(QStringLiteral("[+-]?\\d+(\\.\\d+)?"));
    double sum = 0;
    for (auto it = term.globalMatch(text); it.hasNext();)
        sum += it.next().captured(0).toDouble();
    *result = sum;
    return true;
}

inline QString describe(const QDomElement &e)
{
    QString text = "<" + e.tagName();
    const QDomNamedNodeMap attributes = e.attributes();
    for (int i = 0; i < attributes.size(); ++i) {
        const QDomAttr a = attributes.item(i).toAttr();
        text += " " + a.name() + "=\"" + a.value() + "\"";
    }
    QString where;
    for (QDomNode up = e.parentNode(); up.isElement() && up.toElement().tagName() != "skin"; up = up.parentNode())
        where.prepend(up.toElement().tagName() + "/");
    return where + text + ">";
}

// The size of the picture a sprite reference names: its own width and
// height, or those of the nearest enclosing element's <size>.
inline bool referenceSize(const QDomElement &e, double *w, double *h)
{
    if (e.hasAttribute("width") && e.hasAttribute("height"))
        return value(e.attribute("width"), w) && value(e.attribute("height"), h);
    for (QDomNode up = e.parentNode(); up.isElement(); up = up.parentNode()) {
        const QDomElement size = up.firstChildElement("size");
        if (!size.isNull())
            return value(size.attribute("width"), w) && value(size.attribute("height"), h);
    }
    return false;
}

// Where an element stands in the document, as "slider/fader/pos": the tags
// from the skin down, a visual's type in brackets ("visual[linear]/off").
inline QString path(const QDomElement &e)
{
    QStringList tags;
    for (QDomElement up = e; !up.isNull() && up.tagName() != "skin"; up = up.parentNode().toElement())
        tags.prepend(up.tagName() + (up.tagName() == "visual" && up.hasAttribute("type")
                                         ? "[" + up.attribute("type") + "]"
                                         : QString()));
    return tags.join('/');
}

// Whether `e` is a sprite reference: it names a picture of skin.png.
inline bool isReference(const QDomElement &e)
{
    return spriteTags().contains(e.tagName())
           || (e.tagName() == "pos" && e.parentNode().toElement().tagName() == "fader");
}

// A picture a sprite reference names: its rectangle in skin.png, and where
// it stands on the skin, the <pos> of the element it belongs to (none for a
// fader's handle, which the player moves).
struct Reference
{
    QRect sheet;
    QPoint place;
};

// Every picture `xml` names, in document order; `xml` may be the elements
// of a skin without the <skin> around them.
inline QVector<Reference> references(const QString &xml)
{
    QVector<Reference> out;
    QDomDocument dom;
    if (!dom.setContent("<skin>" + xml + "</skin>") && !dom.setContent(xml))
        return out;
    QList<QDomElement> pending = {dom.documentElement()};
    while (!pending.isEmpty()) {
        const QDomElement e = pending.takeFirst();
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            pending << c;
        double x = 0, y = 0, w = 0, h = 0;
        if (!isReference(e) || !value(e.attribute("x"), &x) || !value(e.attribute("y"), &y)
            || !referenceSize(e, &w, &h))
            continue;
        const QDomElement pos = e.parentNode().firstChildElement("pos");
        const bool handle = e.tagName() == "pos";
        out << Reference{QRect(int(x), int(y), int(w), int(h)),
                         handle ? QPoint() : QPoint(pos.attribute("x").toInt(), pos.attribute("y").toInt())};
    }
    return out;
}

// What is wrong with the skin; empty when nothing is. The sprite references
// at the paths of `mayBeEmpty` may name a picture of no pixels.
inline QStringList problems(const QByteArray &xml, const QImage &png, const QSet<QString> &mayBeEmpty = {})
{
    QStringList found;
    QDomDocument dom;
    QString error;
    int line = 0;
    if (!dom.setContent(xml, &error, &line))
        return {QString("skin.xml does not parse: %1 (line %2)").arg(error).arg(line)};
    if (png.isNull())
        return {"skin.png is no picture"};
    if (dom.documentElement().tagName() != "skin")
        found << "the root element is not <skin>";
    // The sheet is as wide as the skin it was drawn for.
    if (dom.documentElement().attribute("width") != QString::number(png.width()))
        found << QString("the skin is %1 wide, skin.png %2").arg(dom.documentElement().attribute("width")).arg(png.width());

    QList<QDomElement> pending = {dom.documentElement()};
    while (!pending.isEmpty()) {
        const QDomElement e = pending.takeFirst();
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            pending << c;

        const QDomNamedNodeMap attributes = e.attributes();
        for (int i = 0; i < attributes.size(); ++i) {
            const QDomAttr a = attributes.item(i).toAttr();
            if (!numericAttributes().contains(a.name()))
                continue;
            double v = 0;
            if (!value(a.value(), &v))
                found << QString("%1: %2 is no number").arg(describe(e), a.name());
            else if (sizeAttributes().contains(a.name()) && v < 0)
                found << QString("%1: %2 is negative").arg(describe(e), a.name());
            // The DJ application draws nothing of an element of no pixels.
            else if (e.tagName() == "size" && (a.name() == "width" || a.name() == "height") && v < 1)
                found << QString("%1: %2 is below a pixel").arg(describe(e), a.name());
        }

        if (!isReference(e))
            continue;
        double x = 0, y = 0, w = 0, h = 0;
        if (!value(e.attribute("x"), &x) || !value(e.attribute("y"), &y) || !referenceSize(e, &w, &h)) {
            found << describe(e) + ": no picture place and size";
            continue;
        }
        // A picture of no pixels is one the sheet could not draw.
        if ((w <= 0 || h <= 0) && !mayBeEmpty.contains(path(e)))
            found << QString("%1: names a picture of %2 x %3 pixels").arg(describe(e)).arg(w).arg(h);
        else if (x < 0 || y < 0 || x + w > png.width() || y + h > png.height())
            found << QString("%1: the %2 x %3 picture lies outside the %4 x %5 skin.png")
                         .arg(describe(e))
                         .arg(w)
                         .arg(h)
                         .arg(png.width())
                         .arg(png.height());
    }
    return found;
}

// The element of the editor that a <square> or <circle> of skin.xml
// describes, which the player draws from its attributes alone: its place,
// size, corners, border and fill, the gradient types by the panel's codes.
// A shape with neither colour nor gradient has no fill.
inline QMap<QString, QString> drawnShape(const QDomElement &shape)
{
    static const QMap<QString, QString> codes = {{"vertical", "1"}, {"horizontal", "2"}, {"circular", "3"}};
    const QDomElement pos = shape.firstChildElement("pos"), size = shape.firstChildElement("size");
    const QDomElement gradient = shape.firstChildElement("gradient");
    QMap<QString, QString> m = {{"type", shape.tagName()},
                                {"posx", pos.attribute("x")},
                                {"posy", pos.attribute("y")},
                                {"width", size.attribute("width")},
                                {"height", size.attribute("height")},
                                {"radius", shape.attribute("radius", "0")},
                                {"borderwd", shape.attribute("border", "0")},
                                {"border", shape.attribute("border_color", "#00000000")},
                                {"bordergrad", "0"},
                                {"fillgrad", "0"},
                                {"fill", shape.attribute("color", "#00000000")},
                                {"fillend", "#00000000"},
                                {"deck", "1"},
                                {"parent", "0"}};
    if (!gradient.isNull()) {
        m.insert("fillgrad", codes.value(gradient.attribute("type"), "0"));
        m.insert("fill", gradient.attribute("color1"));
        m.insert("fillend", gradient.attribute("color2"));
    }
    return m;
}

} // namespace skincheck
