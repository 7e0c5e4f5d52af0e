#pragma once
// The element maps of a project text, built block by block as Open reads it.
//
// The same few dozen keys repeat in every block, mostly in the same order,
// and short values (numbers, colours, flags) repeat too: each key and each
// short value is kept once and shared by every map, and a block whose keys
// are those of an earlier block, in the writer's sorted order, is made as a
// copy of that block's tree of keys with its own values put in, rather than
// by a search and a rebalancing per key. The maps of a mixed project are
// then built and freed in less than half the time plain inserts take, which
// saves a quarter to a third of a whole Open, and take a fifth of their memory
// (bench_fastpaths). They are exactly the maps of plain inserts, a later
// line replacing an earlier one (tst_projectfile and the projectfile fuzz
// target compare the two).
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringRef>
#include <QVector>

#include <array>
#include <deque>

namespace projectfile {

// The keys whose values name other elements, groups or panels, which the
// reader checks once the whole file is read.
enum Reference { ParentKey, ComplexKey, GroupKey, PanelKey, ReferenceCount };
const QString &referenceKey(int r);
// An element's values of those keys, empty where it has none.
using References = std::array<QString, ReferenceCount>;

class BlockMaps
{
public:
    BlockMaps();

    // Takes one key=value line of the block. Every line given to one builder
    // points into the same text, which outlives the builder. A value that
    // is absurd for a numeric key (see absurdValue) is taken as "0".
    void add(const QStringRef &key, const QStringRef &value);

    // Whether the block's map holds its lines as read: in the writer's
    // order, each key once, and no value reset.
    bool asRead() const { return exact && ordered; }

    // The map of the block's lines, and its values of the reference keys
    // (a repeated key: the later value); the next line starts a new block.
    // `reset`, when given, takes the beginning of the text of each value
    // the map holds as "0" for being absurd, by key.
    QMap<QString, QString> take(References *refs, QMap<QString, QString> *reset = nullptr);

private:
    struct Key
    {
        QString text;
        bool numeric = false;
        int reference = -1;     // which reference key it is, if one
        int next = 0;           // the key that followed it last time (0: none)
        bool nextAfter = false; // and whether that one sorts after it
        QString lastValue;      // its last short value
    };

    QString shared(Key &key, const QStringRef &value);

    // Every key by its number, from 1; 0 stands before a block's first key.
    // A deque, so that a key's text stays where the index points.
    std::deque<Key> keys;
    QHash<QStringRef, int> numbers; // into the keys' own texts
    QHash<QStringRef, QString> values; // into the text read
    // The tree of every block met so far whose keys were in the writer's
    // order, by the numbers of those keys; its values are empty.
    QHash<QVector<int>, QMap<QString, QString>> shapes;
    static constexpr int maxShapes = 256;

    int last = 0; // the block's last key so far
    bool ordered = true;
    bool exact = true;
    QVector<int> blockKeys;
    QVector<QString> blockValues;
    References references;
    QMap<QString, QString> resets; // rare: most blocks hold none
    const QString zero = QStringLiteral("0");
};

} // namespace projectfile
