#include "keyvalue.h"

#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

#include <limits>

namespace keyvalue {

QString decode(const QByteArray &bytes)
{
    QTextCodec::ConverterState state;
    QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
    QString text = utf8->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars != 0) {
        // A file saved by the editor over an older one may hold a few lines
        // of that older encoding: each line is taken in the encoding it is
        // valid in, so one stray byte garbles no other line.
        QTextCodec *legacy = QTextCodec::codecForName("Windows-1252");
        text.clear();
        text.reserve(bytes.size());
        for (int start = 0; start < bytes.size();) {
            int end = bytes.indexOf('\n', start);
            end = end < 0 ? bytes.size() : end + 1;
            QTextCodec::ConverterState lineState;
            const QString line = utf8->toUnicode(bytes.constData() + start, end - start, &lineState);
            text += lineState.invalidChars == 0 ? line : legacy->toUnicode(bytes.constData() + start, end - start);
            start = end;
        }
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QList<Line> parse(const QString &text)
{
    QList<Line> lines;
    scan(text, [&lines](const QStringRef &key, const QStringRef &value) {
        lines.append(Line(key.toString(), value.toString()));
    });
    return lines;
}

bool readFile(const QString &path, QList<Line> *lines)
{
    QByteArray bytes;
    if (!readBytes(path, &bytes, nullptr, std::numeric_limits<int>::max() - 1))
        return false;
    *lines = parse(decode(bytes));
    return true;
}

QString shortRead(qint64 read, qint64 size)
{
    return QStringLiteral("Only %1 of its %2 bytes could be read").arg(read).arg(size);
}

bool readBytes(const QString &path, QByteArray *bytes, QString *error, qint64 maxSize)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo info(path);
    // A device or a pipe could block or never end; resources are regular too.
    if (!info.isFile())
        return fail(info.exists() ? QStringLiteral("Not a regular file") : QStringLiteral("No such file"));
    if (info.size() > maxSize)
        return fail(QStringLiteral("The file is too large"));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(f.errorString());
    // The size of the file as opened, whatever happened to the name since.
    const qint64 size = f.size();
    if (size > maxSize)
        return fail(QStringLiteral("The file is too large"));
    // A file that reports no size is taken as empty without reading it: the
    // kernel's /proc files report 0, and some of them never end.
    if (size == 0) {
        *bytes = QByteArray();
        return true;
    }
    // Room for what the file holds rather than for the limit: read(n) takes
    // n bytes first, and a project of a few kilobytes must not take hundreds
    // of megabytes. One byte more tells a file that grew since; its rest is
    // read up to the limit.
    QByteArray read = f.read(size + 1);
    // A read error part-way (a bad sector, a dropped network mount) ends the
    // reading as if the file ended there, and Qt tells it only when no byte
    // came before it: reading on from there gives the system's reason.
    while (read.size() <= size && f.error() == QFileDevice::NoError) {
        const QByteArray more = f.read(size + 1 - read.size());
        if (more.isEmpty())
            break;
        read += more;
    }
    if (read.size() > size && read.size() <= maxSize && f.error() == QFileDevice::NoError)
        read += f.read(maxSize + 1 - read.size());
    if (f.error() != QFileDevice::NoError)
        return fail(f.errorString());
    if (read.size() < size)
        return fail(shortRead(read.size(), size));
    if (read.size() > maxSize)
        return fail(QStringLiteral("The file is too large"));
    *bytes = std::move(read);
    return true;
}

// Writes text as UTF-8 at p and returns the end; in a value CR and LF become
// spaces. Needs room for three bytes per UTF-16 unit.
static char *put(char *p, const QString &text, bool value)
{
    const int n = text.size();
    const ushort *src = reinterpret_cast<const ushort *>(text.constData());
    // Plain ASCII, nearly all of a project, is narrowed in one simple pass.
    ushort bits = 0;
    for (int i = 0; i < n; ++i) {
        bits |= src[i];
        p[i] = char(src[i]);
    }
    if (bits < 0x80) {
        if (value) {
            for (int i = 0; i < n; ++i) {
                if (p[i] == '\r' || p[i] == '\n')
                    p[i] = ' ';
            }
        }
        return p + n;
    }
    const QByteArray utf8 = text.toUtf8();
    for (char c : utf8)
        *p++ = value && (c == '\r' || c == '\n') ? ' ' : c;
    return p;
}

// Writes one whole line at p; needs room for (key + value) * 3 + 3 bytes.
static char *putLine(char *p, const QString &key, const QString &value)
{
    p = put(p, key, false);
    *p++ = '=';
    p = put(p, value, true);
    *p++ = '\r';
    *p++ = '\n';
    return p;
}

static int room(const QString &key, const QString &value)
{
    return (key.size() + value.size()) * 3 + 3;
}

void appendLine(QByteArray &out, const QString &key, const QString &value)
{
    const int start = out.size();
    out.resize(start + room(key, value));
    char *end = putLine(out.data() + start, key, value);
    out.resize(int(end - out.constData()));
}

LineWriter::LineWriter(int expectedSize)
    : buffer(qMax(expectedSize, 256), Qt::Uninitialized)
{
}

void LineWriter::add(const QString &key, const QString &value)
{
    const int needed = used + room(key, value);
    if (needed > buffer.size())
        buffer.resize(qMax(needed, buffer.size() * 2));
    used = int(putLine(buffer.data() + used, key, value) - buffer.constData());
}

QByteArray LineWriter::take()
{
    buffer.resize(used);
    used = 0;
    return std::move(buffer);
}

QByteArray line(const QString &key, const QString &value)
{
    QByteArray out;
    appendLine(out, key, value);
    return out;
}

} // namespace keyvalue
