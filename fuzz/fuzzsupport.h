#pragma once
// Shared by the fuzz targets: the input as text, a scratch file for readers
// that only take a path, and a check that turns a broken promise into a crash
// libFuzzer records.
#include "files/keyvalue.h"

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), int(size));
}

// The input decoded the way every key=value reader decodes a file.
inline QString text(const uint8_t *data, size_t size)
{
    return keyvalue::decode(bytes(data, size));
}

inline QTemporaryDir &scratch()
{
    static QTemporaryDir dir;
    return dir;
}

// Writes the input to `name` in the scratch folder and returns its path.
inline QString file(const QString &name, const uint8_t *data, size_t size)
{
    const QString path = scratch().filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes(data, size)) != qint64(size)) {
        std::fprintf(stderr, "cannot write the scratch file %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

// A value as it reads back after a write: the writer turns CR and LF inside a
// value into spaces so that no value can break a line.
inline QString written(QString value)
{
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

// A map as it reads back after a write: every value as `written` gives it.
inline QMap<QString, QString> written(QMap<QString, QString> map)
{
    // Only a map that changes is copied: a project of many panels or
    // elements would otherwise be copied whole for every comparison.
    const auto breaksLine = [](const QString &value) {
        return value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'));
    };
    if (std::none_of(map.constBegin(), map.constEnd(), breaksLine))
        return map;
    for (auto it = map.begin(); it != map.end(); ++it)
        it.value() = written(it.value());
    return map;
}

[[noreturn]] inline void fail(const char *what)
{
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

inline void check(bool holds, const char *what)
{
    if (!holds)
        fail(what);
}

// The bytes of a file the target has just had written; `what` names it.
inline QByteArray contents(const QString &path, const char *what)
{
    QFile f(path);
    check(f.open(QIODevice::ReadOnly), what);
    return f.readAll();
}

} // namespace fuzz
