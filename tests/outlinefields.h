#pragma once
// The outlines a type's panel sets: of the keys its panel's number fields
// write for the type, those a message calls a border width. Read from the
// panel's layout, its controls' ranges and edit records, and the keys'
// records, so that a type whose panel gains an outline field is checked for
// it at once.
#include "elements/keys.h"
#include "elements/registry.h"
#include "properties/editrecords.h"
#include "properties/panellayouts.h"

#include <QStringList>

inline QStringList outlineKeys(const registry::Record &r)
{
    QStringList found;
    if (!r.hasLayout)
        return found;
    for (const QString &widget : panel::boundFields(r.layout) + panel::heldFields(r.layout)) {
        const panel::Held *held = panel::heldRange(widget);
        QString key = held ? held->key : QString();
        if (key.isEmpty()) {
            const edit::Record *record = edit::recordOf(widget);
            const edit::TypeRow *row = record ? edit::rowFor(record->rows, r.name) : nullptr;
            key = row ? row->key : QString();
        }
        if (!key.isEmpty() && keys::messageName(key).endsWith(QLatin1String("border width")) && !found.contains(key))
            found << key;
    }
    return found;
}
