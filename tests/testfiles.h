#pragma once
// Small file helpers the file-format tests share.
#include "testenv.h"

#include <QByteArray>
#include <QFile>
#include <QString>

inline QString home() { return testenv::home().path(); }

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Files on disk end their lines CR LF; fixtures are written with LF.
inline QByteArray crlf(QByteArray lines)
{
    return lines.replace('\n', "\r\n");
}
