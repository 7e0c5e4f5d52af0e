#pragma once
// The one reader and writer of the editor's key=value text files (projects,
// custom elements, templates, colour profiles).
//
// Lines end CR LF when written; both CR LF and LF are read. Files are written
// as UTF-8 without BOM; a line that is not valid UTF-8 was made on Windows and
// is read as Windows-1252.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringRef>

namespace keyvalue {

using Line = QPair<QString, QString>;

// Decodes file bytes: UTF-8 when valid (a BOM is dropped); otherwise each line
// on its own, as UTF-8 where it is valid and as Windows-1252 where it is not.
QString decode(const QByteArray &bytes);

// Calls f(from, stop) for every line of text, in file order: the line runs
// from index `from` to `stop` (not included), without its end and without
// the byte order marks at its start.
template <typename F>
void eachLine(const QString &text, F &&f)
{
    // Lines are short: plain loops find their ends sooner than searches
    // made for long texts.
    const QChar *const data = text.constData();
    const int size = text.size();
    int start = 0;
    while (start < size) {
        int end = start;
        while (end < size && data[end] != QLatin1Char('\n'))
            ++end;
        int stop = end;
        if (stop > start && data[stop - 1] == QLatin1Char('\r'))
            --stop;
        // Byte order marks are no part of a key: some editors add one each
        // time they save, and a writer would put a leading one back as the
        // file's own mark, which the next reading drops.
        int from = start;
        while (from < stop && data[from].unicode() == 0xFEFF)
            ++from;
        f(from, stop);
        start = end + 1;
    }
}

// Calls f(key, value) with QStringRefs into text for every key=value line, in
// file order. A line without "=" is skipped; the value keeps everything after
// the first "="; byte order marks at the start of a line are dropped. For
// readers that build their own structures without copying every line first.
template <typename F>
void scan(const QString &text, F &&f)
{
    const QChar *const data = text.constData();
    eachLine(text, [&](int from, int stop) {
        int eq = from;
        while (eq < stop && data[eq] != QLatin1Char('='))
            ++eq;
        if (eq < stop)
            f(QStringRef(&text, from, eq - from), QStringRef(&text, eq + 1, stop - eq - 1));
    });
}

// The key=value lines of a text, in file order (as scan reads them).
QList<Line> parse(const QString &text);

// Reads a whole file (as readBytes). False when it cannot be read whole.
bool readFile(const QString &path, QList<Line> *lines);

// Reads all the raw bytes of a regular file of at most maxSize bytes. On
// failure returns false, leaves *bytes alone and sets *error to a text for
// the user: the system's reason for a read error, even one part-way through
// the file, since a file read in part is never taken for the whole. Anything
// but a regular file is refused unread; one that reports size 0 is read as
// empty without reading.
bool readBytes(const QString &path, QByteArray *bytes, QString *error, qint64 maxSize);

// The reason told for a file that ended early: only `read` of the `size`
// bytes it reports could be read.
QString shortRead(qint64 read, qint64 size);

// One line "key=value\r\n"; CR and LF inside the value become spaces so a
// value can never break the file's line structure.
QByteArray line(const QString &key, const QString &value);

// Appends the same line to out.
void appendLine(QByteArray &out, const QString &key, const QString &value);

// Collects many such lines into one file's bytes; what the writers of whole
// files use.
class LineWriter
{
public:
    explicit LineWriter(int expectedSize = 0);
    void add(const QString &key, const QString &value);
    QByteArray take();

private:
    QByteArray buffer;
    int used = 0;
};

} // namespace keyvalue
