#pragma once
// The numbered placement groups: 0 ("No Group") and 1 to 6.
#include "model/mapvalues.h"

constexpr int GroupCount = 7;

// The element's group; a missing, non-numeric or out-of-range "group" is group 0.
inline int groupOf(const QMap<QString, QString> &map)
{
    const int g = mapvalues::whole(map, QStringLiteral("group"));
    return g >= 0 && g < GroupCount ? g : 0;
}
