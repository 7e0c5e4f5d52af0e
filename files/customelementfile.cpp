/*
 * Turns elements into the key=value text of a custom element file and back, and fits the blocks
 * read from one to the project that takes them. A marker line follows the lines of each element,
 * so reading gathers lines into one block until the marker closes it, then resets what belonged to
 * another project and ties a twin to the element before it. Names are set apart in a later step,
 * on the finished blocks but before they join the project, because an unnamed element's label
 * depends on the index it will get.
 */
#include "customelementfile.h"

#include "keyvalue.h"
#include "projectfile.h"

#include "elements/construction.h"
#include "elements/registry.h"
#include "elements/skinsize.h"
#include "model/groups.h"

namespace customelementfile {

namespace {

const QString markerKey = QStringLiteral("useritem");

void addMap(keyvalue::LineWriter &out, const Map &map)
{
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        // A stored marker would end the block early.
        if (it.key() != markerKey)
            out.add(it.key(), it.value());
    }
}

// Comparing with the number written back admits one spelling only: "7" passes, while "07" and "+7"
// fail although toInt reads both as 7.
bool isWhole(const QString &text, int low, int high)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n >= low && n <= high && text == QString::number(n);
}

// Resets the values that only meant something in the project the element was
// saved from.
void check(Block &block)
{
    Map &map = block.map;
    map.remove("item");
    // Depends on the marker, so the block's marker must be set before this runs. A child keeps its
    // parent value.
    if (!block.isChild() && map.contains("parent"))
        map.insert("parent", "0");
    if (!map.value("panel").isEmpty())
        map.insert("panel", "0");
    if (!map.value("complex").isEmpty())
        map.insert("complex", QString());
    // A whole number in range is kept, so the element joins the group of that number in the new
    // project.
    const QString group = map.value("group");
    if (!group.isEmpty() && !isWhole(group, 0, projectfile::groupCount - 1))
        map.insert("group", "0");
    // The old text is noted before it is overwritten, cut to 64 characters since a value may be of
    // any length. Only values change here, never keys, so the iterator stays valid.
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (projectfile::absurdValue(it.key(), it.value())) {
            block.reset.insert(it.key(), it.value().left(64));
            it.value() = QStringLiteral("0");
        }
    }
}

} // namespace

// Any marker but "0" and "1" makes a child, even an empty or unfamiliar one, so such a block needs
// an element before it.
bool Block::isChild() const
{
    return marker != QLatin1String("0") && marker != QLatin1String("1");
}

QByteArray write(const Map &element, const Map *child)
{
    keyvalue::LineWriter out(4096);
    addMap(out, element);
    // The marker comes after the element's lines because reading closes a block on it. "1"
    // announces a child block, which lets a reader notice when that block is missing.
    out.add(markerKey, child ? QStringLiteral("1") : QStringLiteral("0"));
    if (child) {
        addMap(out, *child);
        out.add(markerKey, QStringLiteral("2"));
    }
    return out.take();
}

// On failure `blocks` is left untouched. Lines after the last marker are no failure: they are
// dropped and told through `cut`, and the closed blocks are still returned.
bool read(const QString &text, QList<Block> *blocks, QString *error, QString *cut)
{
    QList<Block> result;
    Block block;
    int element = 0; // the latest element's block
    QString failure;
    keyvalue::scan(text, [&](const QStringRef &key, const QStringRef &value) {
        // The scan runs on after a failure, so the remaining lines are skipped and the first
        // message stands.
        if (!failure.isEmpty())
            return;
        if (key != markerKey) {
            block.map.insert(key.toString(), value.toString());
            return;
        }
        block.marker = value.toString();
        if (block.isChild() && result.isEmpty()) {
            failure = QStringLiteral("A deck-2 element comes before its deck-1 element.");
            return;
        }
        if (result.size() == maxBlocks) {
            failure = QStringLiteral("The file holds too many elements.");
            return;
        }
        // Comes before the twin is compared with its element, so both sides are compared with
        // their values already reset.
        check(block);
        if (!block.isChild())
            element = result.size();
        else if (!projectfile::twinFits(result.at(element).map, block.map))
            block.apart = true;
        // A deck-2 twin stands by its element's group, whatever group its
        // lines name (older files wrote none).
        if (block.isTwin()) {
            const int group = groupOf(result.at(element).map);
            if (groupOf(block.map) != group)
                block.map.insert(QStringLiteral("group"), QString::number(group));
        }
        result.append(block);
        // Starting afresh keeps one element's keys out of the next, and means that anything left
        // in the map after the scan belongs to an unclosed block.
        block = Block();
    });
    if (failure.isEmpty() && result.isEmpty())
        failure = QStringLiteral("The file holds no element.");
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return false;
    }
    if (cut) {
        if (!block.map.isEmpty())
            *cut = QStringLiteral("Its last element is not closed by a \"useritem\" line, as if the file had been "
                                  "cut short.");
        else if (result.last().marker == QLatin1String("1")
                 && result.last().map.value(QStringLiteral("deck")) == QLatin1String("1"))
            *cut = QStringLiteral("The deck-2 element that should follow its element is missing, as if the file had "
                                  "been cut short.");
        else
            cut->clear();
    }
    *blocks = result;
    return true;
}

bool readFile(const QString &path, QList<Block> *blocks, QString *error, QString *cut)
{
    QByteArray bytes;
    if (!keyvalue::readBytes(path, &bytes, error, maxFileSize))
        return false;
    return read(keyvalue::decode(bytes), blocks, error, cut);
}

QSet<QString> treeNames(const QList<Map> &properties)
{
    QSet<QString> names;
    // Entry 0 is passed over, and removed elements leave their names free.
    for (int k = 1; k < properties.size(); ++k) {
        const Map &map = properties.at(k);
        const registry::Record *record = registry::find(map.value(QStringLiteral("type")));
        if (record && map.value(QStringLiteral("remove")) != QLatin1String("1"))
            names.insert(construction::treeName(map, record->kind, k));
    }
    return names;
}

// `first` is the index the first block will get in the project: with 40 entries there, the block
// at k = 2 is named as element 42.
QVector<Renamed> nameApart(QList<Block> *blocks, const QSet<QString> &taken, int first)
{
    static const QString nameKey = QStringLiteral("itemname");
    auto nameOf = [&](int k, const registry::Record **record) {
        const Map &map = blocks->at(k).map;
        *record = registry::find(map.value(QStringLiteral("type")));
        return *record ? construction::treeName(map, (*record)->kind, first + k) : QString();
    };
    // A new name is none of the project's and none the file gives.
    QSet<QString> used, given;
    // All blocks are gone through before any is renamed, so a new name also avoids those of later
    // blocks.
    for (int k = 0; k < blocks->size(); ++k) {
        const registry::Record *record = nullptr;
        used.insert(nameOf(k, &record));
        if (!blocks->at(k).map.value(nameKey).isEmpty())
            given.insert(blocks->at(k).map.value(nameKey));
    }
    // Looks at `used` by reference, so each new name added below is refused to the blocks after
    // it.
    const auto inUse = [&](const QString &name) { return used.contains(name) || taken.contains(name); };
    QVector<Renamed> renamed;
    for (int k = 0; k < blocks->size(); ++k) {
        const registry::Record *record = nullptr;
        const QString name = nameOf(k, &record);
        if (!record)
            continue;
        // An element without a name would show its label and index, which
        // another element of the file may be named: it is given a name, as
        // a new element is, with no word (the user chose none).
        const bool unnamed = blocks->at(k).map.value(nameKey).isEmpty();
        if (!taken.contains(name) && !(unnamed && given.contains(name)))
            continue;
        const QString now = construction::givenName(record->kind, first + k, inUse);
        used.insert(now);
        (*blocks)[k].map.insert(nameKey, now);
        if (taken.contains(name))
            renamed.append({name, now});
    }
    return renamed;
}

// Expects at least one renamed element. Two elements that were both "Knob" give two new names but
// list "Knob" once, so each half of the sentence picks singular or plural by its own count.
QString describe(const QVector<Renamed> &renamed, const QString &file)
{
    // A name from a file may be of any length: quoted by the one rule for names.
    QStringList now, was;
    for (const Renamed &r : renamed) {
        now << skinsize::quotedName(r.now);
        if (!was.contains(skinsize::quotedName(r.was)))
            was << skinsize::quotedName(r.was);
    }
    // Three names become "A, B and C"; a single one stands alone.
    auto listed = [](const QStringList &names) {
        return names.size() < 2 ? names.value(0)
                                : QStringList(names.mid(0, names.size() - 1)).join(QStringLiteral(", "))
                                      + QStringLiteral(" and ") + names.last();
    };
    // One arg() call each: a name may hold "%1".
    return (now.size() == 1 ? QStringLiteral("The element added from %1 is named %2")
                            : QStringLiteral("The elements added from %1 are named %2"))
               .arg(file, listed(now))
           + (was.size() == 1 ? QStringLiteral(": the project already has an element named %1.")
                              : QStringLiteral(": the project already has elements named %1."))
                 .arg(listed(was));
}

} // namespace customelementfile
