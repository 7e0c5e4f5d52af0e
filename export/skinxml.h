#pragma once
// The skin description skin.xml, written line by line rather than through an
// XML library so every blank and line end is exactly the one Turnix expects.
// Every value between quotes goes through escape(), so the document is always
// well-formed whatever the element texts hold.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

namespace skinxml {

using Element = QMap<QString, QString>;

// Escapes an attribute value: & < > ", tab, line feed and carriage return as
// character references; the characters a file cannot hold
// (xmltext::holdable) are dropped, as not even a reference can name them.
QString escape(const QString &value);
// A script text (action, visibility): trimmed, then escaped.
QString xmlparse(const QString &text);

QString tabs(int count);
// name="value", the value escaped as stored.
QString attr(const QString &name, const QString &value);
// ` deck="left"`, ` deck="right"`, nothing for "-1", ` deck="master"` otherwise.
QString deckAttr(const QString &deck);
// Numbers are written as the canvas and the sprite sheet used them: a plain
// decimal (no exponent, at most six decimals, never "-0"), 0 for a value that
// is no number, and a size never below 0.
QString plain(double value);
QString number(const Element &e, const QString &key);
QString size(const Element &e, const QString &key);
// Three-tab child lines: <pos>, <size> and a sprite line such as <up x=".." y=".." />.
QString posLine(const Element &e);
QString sizeLine(const Element &e);
// The size of an element drawn into the sprite sheet: the sides the sheet drew.
QString sizeLine(int width, int height);
QString spriteLine(const QString &tag, const Element &e, const QString &xkey, const QString &ykey);
// ` visibility="..."` (leading blank) when "visibility" is not empty as stored.
QString visibilityAttr(const Element &e);
// name="script" followed by a blank, only when the script holds more than white space.
QString scriptAttr(const QString &name, const QString &value);
// A stored size to the nearest whole number, halves upward; 0 when it is no
// number or below 0.
QString roundedSize(const QString &value);
// A stored number cut to a whole number: 0 when it is none or lies beyond any skin.
int whole(const Element &e, const QString &key);

// The document text; the head lines end in CR LF, all others in LF.
class Writer
{
public:
    // The text size the element's canvas item shows; -1 when not known, and
    // the text zone then reads "textsize" as a whole number.
    int itemTextSize = -1;

    void line(const QString &text) { m_text += text + QLatin1Char('\n'); }
    void headLine(const QString &text) { m_text += text + QLatin1String("\r\n"); }
    const QString &text() const { return m_text; }
    QByteArray bytes() const { return m_text.toUtf8(); }

private:
    QString m_text;
};

// ` border=".." border_color=".."` for a positive border, ` color=".."` for a solid fill.
QString borderAndFill(const Element &e);
// The gradient line of a shape, chosen by "fillgrad" "1", "2" or "3"; nothing otherwise.
void gradientLine(const Element &e, Writer &out);
// The square behind a video, cover or browser: the element's border and fill
// over its whole rectangle, `visibility` written just before the closing " >".
void backgroundSquare(const Element &e, const QString &visibility, Writer &out);
// Why the video, cover or browser inside the border of `element` (named
// `name`) would be written less than a pixel wide or high, with what to do;
// empty when it has room.
QString insetProblem(const Element &element, const QString &name);

// An element writer appends one element's block.
using ElementWriter = void (*)(const Element &element, Writer &out);

// The writer of an element type, or nullptr for a type that writes nothing.
ElementWriter writerFor(const QString &type);

void xmlexportbutton(const Element &element, Writer &out);
void xmlexportimage(const Element &element, Writer &out);
void xmlexporttextzone(const Element &element, Writer &out);
void xmlexporttextgroup(const Element &element, Writer &out);
void xmlexportvideo(const Element &element, Writer &out);
void xmlexportslider(const Element &element, Writer &out);
void xmlexportknob(const Element &element, Writer &out);
void xmlexportmeter(const Element &element, Writer &out);
void xmlexportroundmeter(const Element &element, Writer &out);
void xmlexportjog(const Element &element, Writer &out);
void xmlexportsongpos(const Element &element, Writer &out);
void xmlexportscratch(const Element &element, Writer &out);
void xmlexportsquare(const Element &element, Writer &out);
void xmlexportcircle(const Element &element, Writer &out);
void xmlexportcover(const Element &element, Writer &out);
void xmlexporteq(const Element &element, Writer &out);
void xmlexporteqround(const Element &element, Writer &out);
void xmlexportbrowser(const Element &element, Writer &out);
void xmlexportlogo(const Element &element, Writer &out);
void xmlexportdropzone(const Element &element, Writer &out);

// What the root line and the closing lines need of the skin.
struct Skin
{
    QMap<QString, QString> info; // skinname, skincomment, skinauthor, skinpreviewname
    bool hasPreview = false;     // a preview file exists
    int type = 0;                // 0 skin, 1 video skin, 2 karaoke skin
    QString width, height;       // the skin's size
    int backwidth = 0;
};

QString rootLine(const Skin &skin);

// The whole document. `stack` is the background and the live elements in
// stacking order; `panelMembers(p)` the live members of panel p (1-based), as
// index texts in stacking order; `itemTextSize(i)` the text size element i's
// canvas item shows (optional).
QByteArray document(const Skin &skin, const QList<Element> &properties, const QList<Element> &panels,
                    const QList<int> &stack, const std::function<QStringList(int)> &panelMembers,
                    const std::function<int(int)> &itemTextSize = {});

} // namespace skinxml
