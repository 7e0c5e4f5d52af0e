#include "settingsxml.h"

#include "xmltext.h"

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
        if (context != Context::Cdata && at(i) == '&' && at(i + 1) == '#' && reference(out, context))
            return;
        if (utf8 && (context == Context::Text || context == Context::Cdata) && settingsDepth >= 0
            && depth > settingsDepth) {
            int length = 0;
            const int code = character(i, &length);
            if (code >= 0 && !xmltext::holdable(uint(code))) {
                const QByteArray named = "&#x" + QByteArray::number(code, 16).toUpper() + ';';
                out.append(context == Context::Cdata ? "]]>" + named + "<![CDATA[" : named);
                i += length;
                return;
            }
        }
        copy(1, out);
    }

    // A character reference at i: true when it was written here, as the
    // references of its surrogate pair, or refused.
    bool reference(QByteArray &out, Context context)
    {
        const bool hex = at(i + 2) == 'x';
        int k = i + (hex ? 3 : 2);
        const int first = k;
        qint64 code = 0;
        for (;; ++k) {
            const uchar c = at(k);
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                break;
            // Beyond Unicode it stays beyond: no need to count further.
            code = qMin<qint64>(code * (hex ? 16 : 10) + digit, 0x110000);
        }
        if (k == first || at(k) != ';')
            return false;
        if (code > 0x10ffff) {
            fail(i, QStringLiteral("a character reference beyond Unicode"));
            return true;
        }
        if (context == Context::Declaration && endsTheReader(uint(code))) {
            fail(i, QStringLiteral("a character reference to %1, which a settings file cannot hold")
                        .arg(xmltext::codePoint(int(code))));
            return true;
        }
        if (code <= 0xffff)
            return false;
        const uint whole = uint(code);
        const QString pair = QString::fromUcs4(&whole, 1);
        for (const QChar half : pair)
            out.append("&#x" + QByteArray::number(half.unicode(), 16).toUpper() + ';');
        i = k + 1;
        return true;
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
        while (i < size && failedAt < 0) {
            const char c = in.at(i);
            if (starts("<!--")) {
                copyThrough("-->", out);
            } else if (c == '"' || c == '\'') {
                copy(1, out);
                while (i < size && in.at(i) != c && failedAt < 0)
                    step(out, Context::Declaration);
                copy(1, out);
            } else {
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
};

} // namespace

bool readable(const QByteArray &bytes, QByteArray *readable, QString *problem)
{
    return Converter(bytes).convert(readable, problem);
}

} // namespace settingsxml
