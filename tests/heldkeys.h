#pragma once
// The numbers an element's panel holds to a range (a spin box, the font
// dialog's sizes), by type, and values at and beyond each range, for the
// tests of the file doors.
#include "elements/elementsides.h"
#include "elements/registry.h"

#include <QString>
#include <QVector>

struct HeldKey
{
    QString key;
    elementsides::Bounds range;
};

// Every key of `type` the doors hold to a range of the panel.
inline QVector<HeldKey> heldKeys(registry::Type type)
{
    QVector<HeldKey> list;
    for (const QString &key : elementsides::mendedKeys(type))
        if (const std::optional<elementsides::Bounds> range = elementsides::heldRange(type, key))
            list.append({key, *range});
    return list;
}

// What a new element holds for `key`, by its built-in template `builtin`:
// the template's value, or 0 for a key the template lacks (a new jog has no
// logo border width).
inline QString newValue(const QMap<QString, QString> &builtin, const QString &key)
{
    return builtin.value(key, QStringLiteral("0"));
}

// The kinds of value beyond a range: one below it, one above it, no number
// at all, and a number no range holds written in exponent form.
constexpr int beyondKinds = 4;

inline QString beyond(const elementsides::Bounds &range, int kind)
{
    switch (kind % beyondKinds) {
    case 0:
        return QString::number(range.least - 1);
    case 1:
        return QString::number(range.most + 1);
    case 2:
        return QStringLiteral("abc");
    default:
        return QStringLiteral("1e9");
    }
}
