#include "settingsxml.h"

#include "xmltext.h"

#include <QHash>
#include <QPair>
#include <QVector>
#include <cstring>

namespace settingsxml {

namespace {

// The reader's own end markers: read raw, or by reference inside a
// declaration, they end the file there.
bool endsTheReader(uint code)
{
    return code == 0xfffe || code == 0xffff;
}

class Converter
{
public:
    explicit Converter(const QByteArray &in) : in(in), size(in.size()) {}

    bool convert(QByteArray *out, QString *problem)
    {
        // A file in UTF-16 or UTF-32 goes to the reader as it is.
        if (size >= 2 && (in.at(0) == '\0' || in.at(1) == '\0' || uchar(in.at(0)) >= 0xfe)) {
            *out = in;
            return true;
        }
        utf8 = declaredUtf8();
        out->reserve(size + 64);
        while (i < size && failedAt < 0) {
            if (in.at(i) != '<') {
                while (i < size && in.at(i) != '<' && failedAt < 0)
                    step(*out, Context::Text);
            } else if (starts("<!--")) {
                copyThrough("-->", *out);
            } else if (starts("<![CDATA[")) {
                copy(9, *out);
                while (i < size && !starts("]]>") && failedAt < 0)
                    step(*out, Context::Cdata);
                copyThrough("]]>", *out);
            } else if (starts("<?")) {
                copyThrough("?>", *out);
            } else if (starts("<!")) {
                declaration(*out);
            } else if (starts("</")) {
                copyThrough(">", *out);
                if (depth == settingsDepth)
                    settingsDepth = done;
                --depth;
            } else {
                tag(*out);
            }
        }
        if (failedAt < 0)
            return true;
        int line = 1, column = 1;
        for (int k = 0; k < failedAt; ++k) {
            if (in.at(k) == '\n') {
                ++line;
                column = 1;
            } else if ((uchar(in.at(k)) & 0xc0) != 0x80) {
                ++column;
            }
        }
        *problem = QStringLiteral("It is not a settings file (line %1, column %2: %3).")
                       .arg(QString::number(line), QString::number(column), failure);
        return false;
    }

private:
    enum class Context { Text, Cdata, Attribute, Declaration };
    static constexpr int unseen = -1, done = -2;

    bool starts(const char *what) const { return qstrncmp(in.constData() + i, what, qstrlen(what)) == 0; }
    uchar at(int k) const { return k < size ? uchar(in.at(k)) : 0; }

    void fail(int at, const QString &what)
    {
        if (failedAt < 0) {
            failedAt = at;
            failure = what;
        }
    }

    // The character whose UTF-8 bytes begin at k, and their count in *length;
    // -1 where none begins (a continuation byte, a sequence cut short or
    // longer than needed), as the reader then reads U+FFFD.
    int character(int k, int *length) const
    {
        const uchar lead = at(k);
        *length = 1;
        if (lead < 0x80)
            return lead;
        const int count = lead >= 0xf0 && lead < 0xf8 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
        if (count == 0 || lead >= 0xf8)
            return -1;
        int code = lead & (0x7f >> count);
        for (int n = 1; n < count; ++n) {
            if ((at(k + n) & 0xc0) != 0x80)
                return -1;
            code = code << 6 | (at(k + n) & 0x3f);
        }
        // Longer than needed, or beyond Unicode: no character.
        static const int least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[count] || code > 0x10ffff)
            return -1;
        *length = count;
        return code;
    }

    // Copies n bytes; a raw end marker among them stops the reading.
    void copy(int n, QByteArray &out)
    {
        n = qMin(n, size - i);
        for (int k = i; utf8 && k < i + n; ++k) {
            int length = 0;
            const int code = character(k, &length);
            if (code >= 0 && endsTheReader(uint(code)))
                fail(k, QStringLiteral("the character %1, which a settings file cannot hold")
                            .arg(xmltext::codePoint(code)));
        }
        out.append(in.constData() + i, n);
        i += n;
    }

    void copyThrough(const char *end, QByteArray &out)
    {
        const int found = in.indexOf(end, i);
        copy(found < 0 ? size - i : found + int(qstrlen(end)) - i, out);
    }

    // A file with no encoding declared, or UTF-8: only there are raw bytes
    // read here as characters.
    bool declaredUtf8() const
    {
        const int start = in.startsWith("\xef\xbb\xbf") ? 3 : 0;
        if (in.mid(start, 5) != "<?xml")
            return true;
        const int end = in.indexOf("?>", start);
        const QByteArray head = in.mid(start, end < 0 ? -1 : end - start);
        int k = head.indexOf("encoding");
        if (k < 0)
            return true;
        k += 8;
        while (k < head.size() && (head.at(k) == ' ' || head.at(k) == '\t' || head.at(k) == '\r'
                                   || head.at(k) == '\n' || head.at(k) == '='))
            ++k;
        if (k >= head.size() || (head.at(k) != '"' && head.at(k) != '\''))
            return true;
        const int close = head.indexOf(head.at(k), k + 1);
        const QByteArray name = head.mid(k + 1, close < 0 ? -1 : close - k - 1).toLower();
        return name == "utf-8" || name == "utf8";
    }

    // One character of text, CDATA, an attribute value or a declaration's
    // quoted text.
    void step(QByteArray &out, Context context)
    {
        if (context == Context::Declaration) {
            const auto rewrite = rewrites.constFind(i);
            if (rewrite != rewrites.constEnd()) {
                out.append(rewrite->second);
                i = rewrite->first;
                return;
            }
        }
        if (context != Context::Cdata && at(i) == '&' && at(i + 1) == '#' && reference(out, context))
            return;
        if (utf8 && (context == Context::Text || context == Context::Cdata) && settingsDepth >= 0
            && depth > settingsDepth) {
            int length = 0;
            const int code = character(i, &length);
            if (code >= 0 && !xmltext::holdable(uint(code))) {
                out.append(context == Context::Cdata ? "]]>" + named(uint(code)) + "<![CDATA[" : named(uint(code)));
                i += length;
                return;
            }
        }
        copy(1, out);
    }

    // A character reference at i: true when it was written here, as the
    // references of its surrogate pair, or refused.
    // The value of the digit `c` of a reference, hexadecimal or not; -1 for
    // none.
    static int digit(int c, bool hex)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (hex && c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (hex && c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    static constexpr int ended = -2;

    // The character reference "&#...;" whose characters `code(n)` gives
    // from n = k, its ampersand, on: where it ends (past its ";"), and its
    // code in *value (beyond Unicode it stays beyond, counted no further);
    // -1 where none stands there, `ended` where the characters end (code
    // `ended`) before one does.
    template <class Code>
    static int referenceEnd(const Code &code, int k, qint64 *value)
    {
        *value = 0;
        if (code(k) != '&')
            return -1;
        const int hash = code(++k);
        if (hash != '#')
            return hash == ended ? ended : -1;
        const bool hex = code(++k) == 'x';
        if (hex)
            ++k;
        const int first = k;
        for (; digit(code(k), hex) >= 0; ++k)
            *value = qMin<qint64>(*value * (hex ? 16 : 10) + digit(code(k), hex), 0x110000);
        if (code(k) == ended)
            return ended;
        return k > first && code(k) == ';' ? k + 1 : -1;
    }

    int byte(int k) const { return k < size ? int(at(k)) : ended; }

    static QByteArray named(uint code) { return "&#x" + QByteArray::number(code, 16).toUpper() + ';'; }

    // The references of the surrogate pair of `code` (above U+FFFF), which
    // the reader joins, each opened by `amp`.
    static QByteArray pair(uint code, const QByteArray &amp)
    {
        QByteArray out;
        for (const QChar half : QString::fromUcs4(&code, 1))
            out.append(amp + named(half.unicode()).mid(1));
        return out;
    }

    static QString beyondUnicode() { return QStringLiteral("a character reference beyond Unicode"); }

    bool reference(QByteArray &out, Context context)
    {
        qint64 code = 0;
        const int end = referenceEnd([this](int k) { return byte(k); }, i, &code);
        if (end < 0)
            return false;
        if (code > 0x10ffff) {
            fail(i, beyondUnicode());
            return true;
        }
        if (context == Context::Declaration && endsTheReader(uint(code))) {
            fail(i, QStringLiteral("a character reference to %1, which a settings file cannot hold")
                        .arg(xmltext::codePoint(int(code))));
            return true;
        }
        if (code <= 0xffff)
            return false;
        out.append(pair(uint(code), "&"));
        i = end;
        return true;
    }

    // Where the text of the entity declared at k ("<!ENTITY") opens; -1 for
    // an entity with no text of its own (SYSTEM or PUBLIC).
    int entityTextAt(int k) const
    {
        const auto space = [this](int n) { return strchr(" \t\r\n", at(n)) && at(n); };
        k += 8;
        while (space(k))
            ++k;
        if (at(k) == '%') {
            ++k;
            while (space(k))
                ++k;
        }
        while (k < size && !space(k) && at(k) != '"' && at(k) != '\'' && at(k) != '>')
            ++k;
        while (space(k))
            ++k;
        return at(k) == '"' || at(k) == '\'' ? k : -1;
    }

    // An entity's text, quoted at `open`, is read twice: its character
    // references are read with the declaration, and what they give is read
    // again as markup where the entity is used. A reference written there
    // through "&#38;" (in any of its forms, its other characters raw or by
    // reference too) is read when the entity is used, and cut to 16 bits as
    // any other: one above U+FFFF is written as the pair of references the
    // reader joins, one beyond Unicode is refused, as a reference written
    // directly is. One that the text leaves open would be read on with
    // whatever follows where the entity is used: refused too.
    void entityText(int open)
    {
        struct Unit
        {
            int code; // -1: no character a reference is made of
            int start, end;
            bool referenced;
        };
        QVector<Unit> units;
        const char quote = in.at(open);
        for (int k = open + 1; k < size && in.at(k) != quote;) {
            qint64 code = 0;
            const int end = referenceEnd([this](int n) { return byte(n); }, k, &code);
            if (end > 0) {
                units.append({code > 0xffff ? -1 : int(code), k, end, true});
                k = end;
                continue;
            }
            int length = 1;
            const int raw = utf8 ? character(k, &length) : at(k) < 0x80 ? at(k) : -1;
            units.append({raw, k, k + length, false});
            k += length;
        }
        const auto unit = [&units](int u) { return u < units.size() ? units.at(u).code : ended; };
        for (int u = 0; u < units.size(); ++u) {
            if (!units.at(u).referenced || units.at(u).code != '&')
                continue;
            const int start = units.at(u).start;
            qint64 code = 0;
            const int end = referenceEnd(unit, u, &code);
            if (end == ended) {
                fail(start, QStringLiteral("a reference that an entity's text leaves open"));
                return;
            }
            // Not a reference: the reader tells what it is where the entity
            // is used.
            if (end < 0)
                continue;
            if (code > 0x10ffff) {
                fail(start, beyondUnicode());
                return;
            }
            if (code > 0xffff)
                rewrites.insert(start, {units.at(end - 1).end, pair(uint(code), "&#38;")});
            u = end - 1;
        }
    }

    void tag(QByteArray &out)
    {
        const int start = i;
        copy(1, out);
        while (i < size && !strchr(" \t\r\n/>", in.at(i)))
            copy(1, out);
        const QByteArray name = in.mid(start + 1, i - start - 1);
        bool empty = false; // <name/>
        while (i < size && failedAt < 0) {
            const char c = in.at(i);
            if (c == '"' || c == '\'') {
                copy(1, out);
                while (i < size && in.at(i) != c && failedAt < 0)
                    step(out, Context::Attribute);
                copy(1, out);
            } else if (c == '>') {
                copy(1, out);
                break;
            } else {
                empty = c == '/';
                copy(1, out);
            }
        }
        if (!empty)
            ++depth;
        if (name == "settings" && settingsDepth == unseen)
            settingsDepth = empty ? done : depth;
    }

    // <!DOCTYPE ...>, its internal subset with quoted texts and comments.
    void declaration(QByteArray &out)
    {
        int nested = 0;
        int entityOpens = -1; // where the text of the entity declared now opens
        while (i < size && failedAt < 0) {
            const char c = in.at(i);
            if (starts("<!--")) {
                copyThrough("-->", out);
            } else if (c == '"' || c == '\'') {
                if (i == entityOpens)
                    entityText(i);
                if (failedAt >= 0)
                    return;
                copy(1, out);
                while (i < size && in.at(i) != c && failedAt < 0)
                    step(out, Context::Declaration);
                copy(1, out);
            } else {
                if (starts("<!ENTITY"))
                    entityOpens = entityTextAt(i);
                copy(1, out);
                if (c == '[')
                    ++nested;
                else if (c == ']')
                    --nested;
                else if (c == '>' && nested <= 0)
                    return;
            }
        }
    }

    const QByteArray &in;
    const int size;
    int i = 0;
    int depth = 0;
    int settingsDepth = unseen; // the depth of the settings element's own text
    bool utf8 = true;
    int failedAt = -1; // where what makes the file unusable stands
    QString failure;   // and what it is
    // Where an entity's text is written otherwise (see entityText): from
    // there, to the end and what is written instead.
    QHash<int, QPair<int, QByteArray>> rewrites;
};

} // namespace

bool readable(const QByteArray &bytes, QByteArray *readable, QString *problem)
{
    return Converter(bytes).convert(readable, problem);
}

} // namespace settingsxml
