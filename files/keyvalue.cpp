#include "keyvalue.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCodec>

namespace keyvalue {

QString decode(const QByteArray &bytes)
{
    QTextCodec::ConverterState state;
    QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
    const QString text = utf8->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars == 0) {
        if (text.startsWith(QChar(0xFEFF)))
            return text.mid(1);
        return text;
    }
    return QTextCodec::codecForName("Windows-1252")->toUnicode(bytes);
}

QList<Line> parse(const QString &text)
{
    QList<Line> lines;
    const QVector<QStringRef> rows = text.splitRef('\n');
    lines.reserve(rows.size());
    for (QStringRef row : rows) {
        if (row.endsWith('\r'))
            row.chop(1);
        const int eq = row.indexOf('=');
        if (eq < 0)
            continue;
        lines.append(Line(row.left(eq).toString(), row.mid(eq + 1).toString()));
    }
    return lines;
}

bool readFile(const QString &path, QList<Line> *lines)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *lines = parse(decode(f.readAll()));
    return true;
}

QMap<QString, QString> readMap(const QString &path, bool *ok)
{
    QList<Line> lines;
    const bool read = readFile(path, &lines);
    if (ok)
        *ok = read;
    QMap<QString, QString> map;
    for (const Line &l : qAsConst(lines))
        map.insert(l.first, l.second);
    return map;
}

bool readBytes(const QString &path, QByteArray *bytes, QString *error, qint64 maxSize)
{
    const QFileInfo info(path);
    // A device or a pipe could block or never end; resources are regular too.
    if (!info.isFile()) {
        if (error)
            *error = info.exists() ? QStringLiteral("Not a regular file") : QStringLiteral("No such file");
        return false;
    }
    if (info.size() > maxSize) {
        if (error)
            *error = QStringLiteral("The file is too large");
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    *bytes = f.read(maxSize + 1);
    if (bytes->size() > maxSize) {
        if (error)
            *error = QStringLiteral("The file is too large");
        return false;
    }
    return true;
}

void appendLine(QByteArray &out, const QString &key, const QString &value)
{
    out += key.toUtf8();
    out += '=';
    if (value.contains('\r') || value.contains('\n')) {
        QString v = value;
        v.replace('\r', ' ').replace('\n', ' ');
        out += v.toUtf8();
    } else {
        out += value.toUtf8();
    }
    out += "\r\n";
}

QByteArray line(const QString &key, const QString &value)
{
    QByteArray out;
    appendLine(out, key, value);
    return out;
}

bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    if (f.write(bytes) != bytes.size() || !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

} // namespace keyvalue
