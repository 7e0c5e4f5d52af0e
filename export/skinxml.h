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

// Escapes an attribute value: & < > " and control characters (tab, line feed
// and carriage return as character references; the others cannot appear in
// XML at all and are dropped).
QString escape(const QString &value);
// A script text (action, visibility): trimmed, then escaped.
QString xmlparse(const QString &text);

QString tabs(int count);
// name="value", the value escaped as stored.
QString attr(const QString &name, const QString &value);
// ` deck="left"`, ` deck="right"`, nothing for "-1", ` deck="master"` otherwise.
QString deckAttr(const QString &deck);
// Three-tab child lines: <pos>, <size> and a sprite line such as <up x=".." y=".." />.
QString posLine(const Element &e);
QString sizeLine(const Element &e);
QString spriteLine(const QString &tag, const Element &e, const QString &xkey, const QString &ykey);

// The document text; the head lines end in CR LF, all others in LF.
class Writer
{
public:
    void line(const QString &text) { m_text += text + QLatin1Char('\n'); }
    void headLine(const QString &text) { m_text += text + QLatin1String("\r\n"); }
    const QString &text() const { return m_text; }
    QByteArray bytes() const { return m_text.toUtf8(); }

private:
    QString m_text;
};

// An element writer appends one element's block.
using ElementWriter = void (*)(const Element &element, Writer &out);

// The writer of an element type, or nullptr for a type that writes nothing.
ElementWriter writerFor(const QString &type);

void xmlexportbutton(const Element &element, Writer &out);
void xmlexportimage(const Element &element, Writer &out);

// What the root line and the closing lines need of the skin.
struct Skin
{
    QMap<QString, QString> info; // skinname, skincomment, skinauthor, skinpreviewname
    bool hasPreview = false;     // a preview file exists
    int type = 0;                // 0 skin, 1 video skin, 2 karaoke skin
    QString width, height;       // as typed in the skin panel
    int backwidth = 0;
};

QString rootLine(const Skin &skin);

// The whole document. `stack` is the background and the live elements in
// stacking order; `panelMembers(p)` the live members of panel p (1-based), as
// index texts in stacking order.
QByteArray document(const Skin &skin, const QList<Element> &properties, const QList<Element> &panels,
                    const QList<int> &stack, const std::function<QStringList(int)> &panelMembers);

} // namespace skinxml
