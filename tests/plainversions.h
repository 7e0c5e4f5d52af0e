#pragma once
// The plain code that each fast path the editor keeps stands in for: the
// oracle its tests and fuzz target compare it with, and the other side of
// its benchmark.
#include "elements/construction.h"
#include "files/blockmaps.h"
#include "files/keyvalue.h"
#include "files/projectfile.h"
#include "model/typednumbers.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

namespace plain {

using Map = QMap<QString, QString>;

// The element blocks of a project text as the reader splits them: each
// closed by an "item" line, panel lines belonging to none.
struct Blocks
{
    QList<Map> maps;
    QVector<projectfile::References> references;
    QVector<bool> asRead;
};

// Calls block.add for every element line of `text` and `close` at every
// "item" line, as the reader walks a project text.
template <typename Add, typename Close>
void walkBlocks(const QString &text, Add add, Close close)
{
    keyvalue::scan(text, [&](const QStringRef &key, const QStringRef &value) {
        if (key == QLatin1String("item"))
            close();
        else if (key != QLatin1String("paneldata") && key != QLatin1String("panelitems"))
            add(key, value);
    });
}

// The blocks as the reader's element maps build them.
inline Blocks builtBlocks(const QString &text)
{
    Blocks blocks;
    projectfile::BlockMaps builder;
    walkBlocks(
        text, [&](const QStringRef &key, const QStringRef &value) { builder.add(key, value); },
        [&] {
            blocks.asRead.append(builder.asRead());
            projectfile::References refs;
            blocks.maps.append(builder.take(&refs));
            blocks.references.append(refs);
        });
    return blocks;
}

// The same by plain inserts: a later line replaces an earlier one, and a
// block is as read when its keys ascend and no value was reset.
inline Blocks plainBlocks(const QString &text)
{
    Blocks blocks;
    Map map;
    projectfile::References refs;
    QString previous;
    bool ascending = true, kept = true;
    walkBlocks(
        text,
        [&](const QStringRef &keyRef, const QStringRef &valueRef) {
            const QString key = keyRef.toString(), value = valueRef.toString();
            const bool reset = projectfile::absurdValue(key, value);
            map.insert(key, reset ? QStringLiteral("0") : value);
            for (int r = 0; r < projectfile::ReferenceCount; ++r) {
                if (key == projectfile::referenceKey(r))
                    refs[std::size_t(r)] = map.value(key);
            }
            ascending = ascending && (previous.isNull() || previous < key);
            kept = kept && !reset;
            previous = key;
        },
        [&] {
            blocks.maps.append(map);
            blocks.references.append(refs);
            blocks.asRead.append(ascending && kept);
            map.clear();
            refs = projectfile::References();
            previous = QString();
            ascending = kept = true;
        });
    return blocks;
}

inline bool operator==(const Blocks &a, const Blocks &b)
{
    return a.maps == b.maps && a.references == b.references && a.asRead == b.asRead;
}

// mapvalues::findAll by a search for each key.
inline void findAll(const Map &map, const QString *keys, int count, const QString **values)
{
    for (int k = 0; k < count; ++k) {
        const auto it = map.constFind(keys[k]);
        if (it != map.constEnd())
            values[k] = &it.value();
    }
}

// construction::readKeys by a search for each key.
inline void readKeys(ItemValues &v, const Map &map, const construction::KeyFields &keys)
{
    using namespace construction;
    for (const Field<int> &f : keys.ints)
        v.*f.member = whole(map.value(f.key));
    for (const Field<double> &f : keys.reals)
        v.*f.member = real(map.value(f.key));
    for (const Field<QColor> &f : keys.colours)
        v.*f.member = colour(map.value(f.key));
    for (const Field<bool> &f : keys.flags)
        v.*f.member = flag(map.value(f.key));
    for (const Field<QString> &f : keys.texts)
        v.*f.member = map.value(f.key);
    for (const Field<double> &f : keys.wholes)
        v.*f.member = whole(map.value(f.key));
    for (const Field<int> &f : keys.switches)
        v.*f.member = flag(map.value(f.key)) ? 1 : 0;
    for (const Field<double> &f : keys.typed)
        v.*f.member = typednumbers::read(map, f.key);
}

} // namespace plain
