#pragma once
// The numbered placement groups: 0 ("No Group") and 1 to 6. An element's
// "group" value comes from files, so it is read through groupIndex before it
// picks a group colour or mode.
#include <QColor>
#include <QList>
#include <QString>

namespace groups {

constexpr int count = 7;

// The group number of a "group" value; 0 for anything that is not a whole
// number from 0 to 6.
inline int groupIndex(const QString &value)
{
    bool ok = false;
    const int group = value.toInt(&ok, 10);
    return ok && group >= 0 && group < count ? group : 0;
}

// The handle colour of the group named by a "group" value; an invalid colour
// when the table has no entry for it.
inline QColor groupColor(const QList<QColor> &colors, const QString &value)
{
    return colors.value(groupIndex(value));
}

} // namespace groups
