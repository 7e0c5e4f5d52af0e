#pragma once
// The numbered placement groups: 0 ("No Group") and 1 to 6.
#include "model/mapvalues.h"

constexpr int GroupCount = 7;

// The group a "group" text names; a missing, non-numeric or out-of-range
// one is group 0.
inline int groupOf(const QString &text)
{
    const int g = mapvalues::truncated(text);
    return g >= 0 && g < GroupCount ? g : 0;
}

// The element's group.
inline int groupOf(const QMap<QString, QString> &map)
{
    return groupOf(map.value(QStringLiteral("group")));
}
