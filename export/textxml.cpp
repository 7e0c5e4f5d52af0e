// The <textzone> blocks of text zones and text groups.
#include "skinxml.h"

namespace skinxml {

namespace {

QString weightAttr(const Element &e)
{
    return e.value("textweight") == "75" ? QStringLiteral("weight=\"bold\" ") : QString();
}

QString alignAttr(const Element &e)
{
    // No alignment is the first, centred, as on the canvas and the panel.
    const QString align = e.value("textalign", "0");
    if (align == "0")
        return QStringLiteral("align=\"center\" ");
    if (align == "1")
        return QStringLiteral("align=\"left\" ");
    if (align == "2")
        return QStringLiteral("align=\"right\" ");
    return QString();
}

// The shown text, or the action whose result is shown instead: the action wins.
QString content(const QString &text, const QString &action)
{
    if (!action.isEmpty())
        return "action=\"" + xmlparse(action) + "\"";
    return "text=\"" + xmlparse(text) + "\"";
}

} // namespace

void xmlexporttextzone(const Element &e, Writer &out)
{
    // The size the canvas shows; it follows "textsize" read as a whole number.
    const int size = qMax(0, out.itemTextSize >= 0 ? out.itemTextSize : whole(e, "textsize"));
    out.line(tabs(2) + "<textzone" + deckAttr(e.value("deck")) + " " + scriptAttr("action", e.value("click")) + " "
             + visibilityAttr(e) + ">");
    out.line(posLine(e));
    out.line(sizeLine(e));
    out.line(tabs(3) + "<text size=\"" + QString::number(size) + "\" " + attr("font", e.value("textfont")) + " "
             + weightAttr(e) + alignAttr(e) + attr("color", e.value("text")) + " "
             + content(e.value("texttext"), e.value("textaction")) + " />");
    out.line(tabs(2) + "</textzone>");
}

void xmlexporttextgroup(const Element &e, Writer &out)
{
    const QString size = roundedSize(e.value("textsize"));
    // The group's alignment stands on the group line, not on its texts.
    out.line(tabs(2) + "<textzone group=\"horizontal\" scroll=\"yes\"" + deckAttr(e.value("deck")) + " "
             + scriptAttr("action", e.value("click")) + alignAttr(e) + " " + visibilityAttr(e) + ">");
    out.line(posLine(e));
    out.line(sizeLine(e));
    for (int n = 1; n <= 4; ++n) {
        const QString text = e.value(QString("textgroup%1").arg(n));
        const QString action = e.value(QString("textgroupaction%1").arg(n));
        // The first line always stands; the others only with something to show.
        if (n > 1 && text.isEmpty() && action.isEmpty())
            continue;
        out.line(tabs(3) + "<text size=\"" + size + "\" " + attr("font", e.value("textfont")) + " " + weightAttr(e)
                 + attr("color", e.value(QString("textgroupcolor%1").arg(n))) + " " + content(text, action) + " />");
    }
    out.line(tabs(2) + "</textzone>");
}

} // namespace skinxml
