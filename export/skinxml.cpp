/*
 * Turns a skin's element maps into the text of skin.xml. document walks the stacking order, groups
 * panel members into blocks and hands each element to the writer that the registry holds for its
 * type; the writers append lines to one shared Writer. The small helpers build single attributes
 * and lines, reading numbers leniently and escaping text, so that odd values in a map still give
 * well-formed attributes.
 */
#include "skinxml.h"

#include "elements/keys.h"
#include "elements/registry.h"
#include "files/xmltext.h"
#include "model/mapvalues.h"
#include "spritesheet.h"


#include <cmath>

namespace skinxml {

// Works on UTF-16 units but judges whole code points, so a surrogate pair is kept or dropped as
// one. The result suits a double-quoted attribute: a<b becomes a&lt;b.
QString escape(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        const ushort u = c.unicode();
        switch (u) {
        case '&': out += QLatin1String("&amp;"); continue;
        case '<': out += QLatin1String("&lt;"); continue;
        case '>': out += QLatin1String("&gt;"); continue;
        case '"': out += QLatin1String("&quot;"); continue;
        // Written literally, these would turn into blanks when Turnix reads the attribute.
        case '\t': out += QLatin1String("&#9;"); continue;
        case '\n': out += QLatin1String("&#10;"); continue;
        case '\r': out += QLatin1String("&#13;"); continue;
        default: break;
        }
        // Half of a pair standing alone is not combined and is tested by its own value.
        const bool pair = c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate();
        const uint code = pair ? QChar::surrogateToUcs4(c, value.at(i + 1)) : u;
        if (!xmltext::holdable(code))
            continue; // not even a reference can name it
        // DEL and the C1 controls go out as decimal references: U+0085 becomes &#133;.
        if (u >= 0x7F && u <= 0x9F) {
            out += QString("&#%1;").arg(u);
            continue;
        }
        out += c;
        // The low half is consumed here, so the loop does not meet it again as a lone surrogate.
        if (pair)
            out += value.at(++i);
    }
    return out;
}

QString xmlparse(const QString &text)
{
    return escape(text.trimmed());
}

QString tabs(int count)
{
    return QString(count, QLatin1Char('\t'));
}

// Escapes without trimming, unlike xmlparse, so blanks at the ends of a name or comment survive.
QString attr(const QString &name, const QString &value)
{
    return name + QLatin1String("=\"") + escape(value) + QLatin1Char('"');
}

// Only "-1" leaves the attribute out; an empty or unknown deck counts as master. The leading space
// lets callers append the result directly to a tag.
QString deckAttr(const QString &deck)
{
    if (deck == "1")
        return QStringLiteral(" deck=\"left\"");
    if (deck == "2")
        return QStringLiteral(" deck=\"right\"");
    if (deck == "-1")
        return QString();
    return QStringLiteral(" deck=\"master\"");
}

// Fixed notation keeps exponents out of the file. Trailing zeros go first, then a bare point:
// 2.500000 gives 2.5, and 100.000000 gives 100, because the point stops the loop before the whole
// part's zeros.
QString plain(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A tiny negative such as -0.0000001 rounds to -0.000000 and is stripped to -0.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString number(const Element &e, const QString &key)
{
    return plain(keys::number(e, key));
}

// Unlike number, holds the value at 0 or above, since a position may be negative but a size may
// not.
QString size(const Element &e, const QString &key)
{
    return plain(qMax(0.0, mapvalues::number(e.value(key))));
}

QString posLine(const Element &e)
{
    return tabs(3) + "<pos x=\"" + number(e, "posx") + "\" y=\"" + number(e, "posy") + "\" />";
}

QString sizeLine(const Element &e)
{
    return tabs(3) + "<size width=\"" + size(e, "width") + "\" height=\"" + size(e, "height") + "\" />";
}

QString sizeLine(int width, int height)
{
    return tabs(3) + QString("<size width=\"%1\" height=\"%2\" />").arg(width).arg(height);
}

QString spriteLine(const QString &tag, const Element &e, const QString &xkey, const QString &ykey)
{
    return tabs(3) + "<" + tag + " x=\"" + number(e, xkey) + "\" y=\"" + number(e, ykey) + "\" />";
}

QString visibilityAttr(const Element &e)
{
    const QString visibility = e.value("visibility");
    if (visibility.isEmpty())
        return QString();
    return " visibility=\"" + xmlparse(visibility) + "\"";
}

// Puts its space after the attribute, not before it as visibilityAttr does; a blank script gives
// no attribute at all.
QString scriptAttr(const QString &name, const QString &value)
{
    if (value.trimmed().isEmpty())
        return QString();
    return name + "=\"" + xmlparse(value) + "\" ";
}

QString roundedSize(const QString &value)
{
    const double size = mapvalues::number(value);
    // Halves round up and negatives become 0: 2.5 gives 3, -4 gives 0.
    return QString::number(qMax(qint64(0), qint64(std::floor(size + 0.5))));
}

// Cuts the fraction towards zero, so -3.7 gives -3. The range is tested before the conversion to
// int, which would be undefined for a value that does not fit.
int whole(const Element &e, const QString &key)
{
    const double number = std::trunc(keys::number(e, key));
    // Anything beyond a million pixels is no skin geometry; the sums stay in range.
    return std::abs(number) <= 1000000 ? int(number) : 0;
}

// Null for a type the registry does not know; document then writes nothing for that element.
ElementWriter writerFor(const QString &type)
{
    const registry::Record *r = registry::find(type);
    return r ? r->writer : nullptr;
}

void xmlexportimage(const Element &e, Writer &out)
{
    QString head = tabs(2) + "<visual ";
    if (!e.value("visibility").isEmpty())
        head += " visibility=\"" + xmlparse(e.value("visibility")) + "\"";
    out.line(head + ">");
    out.line(posLine(e));
    // The sides pass through the sheet's own heldSide rather than size, tying the size written
    // here to the sheet's rule for a picture's side.
    out.line(sizeLine(sprite::heldSide(e.value("width")), sprite::heldSide(e.value("height"))));
    out.line(spriteLine("off", e, "upposx", "upposy"));
    out.line(tabs(2) + "</visual>");
}

QString rootLine(const Skin &skin)
{
    QString line = "<skin " + attr("name", skin.info.value("skinname")) + " "
                   + attr("comment", skin.info.value("skincomment"));
    line += " " + attr("author", skin.info.value("skinauthor")) + " ";
    if (skin.hasPreview)
        line += attr("preview", skin.info.value("skinpreviewname"));
    // The skin's size as the sheet and the canvas took it from the skin panel.
    const int width = qMax(0, mapvalues::truncated(skin.width));
    const int height = qMax(0, mapvalues::truncated(skin.height));
    line += QString(" version=\"8\" nbdecks=\"2\" width=\"%1\" height=\"%2\"").arg(width).arg(height);
    // Integer division: a width of 1281 gives 640. For a width of 1280, type 1 gets two lines at
    // 630 and 650, and type 2 one at 640.
    const int half = width / 2;
    if (skin.type == 1)
        line += QString(" breaklineV=\"%1\" breaklineV2=\"%2\"").arg(half - 10).arg(half + 10);
    else if (skin.type == 2)
        line += QString(" breaklineV=\"%1\" ").arg(half);
    if (skin.type == 2)
        line += " karaoke=\"true\"";
    line += "> ";
    return line;
}

QByteArray document(const Skin &skin, const QList<Element> &properties, const QList<Element> &panels,
                    const QList<int> &stack, const std::function<QStringList(int)> &panelMembers,
                    const std::function<int(int)> &itemTextSize)
{
    Writer out;
    auto writeElement = [&](const QList<Element> &properties, int index, Writer &out) {
        const Element &e = properties.at(index);
        if (e.value("delete") == "1")
            return;
        if (ElementWriter write = writerFor(e.value("type"))) {
            // Set anew before each writer runs, so no element sees the text size of the one
            // before; -1 stands for no size given.
            out.itemTextSize = itemTextSize ? itemTextSize(index) : -1;
            write(e, out);
        }
    };
    out.headLine(rootLine(skin));
    // Wraps all the elements of a type 2 skin; the matching end tag comes after the walk, which
    // leaves the logo outside this panel.
    if (skin.type == 2)
        out.headLine("<panel visibility=\"karaoke ? is_karaoke_idle ? automix_skip 'pos' : false : false\">");

    // Indexes outside properties are dropped here, so the walk can use at() without checking
    // again.
    QList<int> work;
    for (int index : stack) {
        if (index >= 0 && index < properties.size())
            work.append(index);
    }
    while (!work.isEmpty()) {
        // Every pass consumes the entry it looked at, so the walk always ends.
        const int e = work.takeFirst();
        // Panel numbers count from 1, so panel 1 is panels.at(0); a missing or unreadable number
        // reads as 0, meaning no panel.
        const int p = properties.at(e).value("panel").toInt();
        if (p <= 0 || p > panels.size()) {
            // No panel, or a number that names none: the element stands on its own.
            writeElement(properties, e, out);
            continue;
        }
        const QStringList members = panelMembers ? panelMembers(p) : QStringList();
        if (!members.contains(QString::number(e))) {
            // Not a member after all (the background is never one): no block here.
            writeElement(properties, e, out);
            continue;
        }
        // The block stands where its first member comes up in the stack, and its members follow in
        // panelMembers' order. With stack 4, 7, 2 and panel members 2, 7, the output is 4, then a
        // panel holding 2 and 7.
        const Element &panel = panels.at(p - 1);
        out.line(tabs(1) + "<panel " + attr("name", panel.value("name")) + " "
                 + attr("visibility", panel.value("visibility")) + ">");
        for (const QString &member : members) {
            bool ok = false;
            const int m = member.toInt(&ok);
            if (!ok || m < 0 || m >= properties.size())
                continue;
            writeElement(properties, m, out);
            // Takes the member out of the remaining walk, or it would come up again and open the
            // same panel twice.
            work.removeAll(m);
        }
        out.line(tabs(1) + "</panel>");
    }

    if (skin.type == 2) {
        out.line("</panel>");
        out.line("<logo visibility=\"not has_logo 'videoskin'\">");
        // The x is written as an unevaluated expression: a backwidth of 1920 gives 1920-32-172,
        // that is 1716, which leaves 32 pixels to the right of the 172 wide logo.
        out.line(tabs(1) + "<pos x=\"" + QString::number(skin.backwidth) + "-32-172\" y=\"32\"/>");
        out.line(tabs(1) + "<size width=\"172\" height=\"43\" />");
        out.line("</logo>");
    }
    out.line("</skin>");
    return out.bytes();
}

} // namespace skinxml
