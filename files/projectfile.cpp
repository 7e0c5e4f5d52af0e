#include "projectfile.h"

#include "blockmaps.h"
#include "keyvalue.h"

#include "elements/keys.h"
#include "elements/skinsize.h"
#include "model/grouping.h"
#include "model/groups.h"
#include "model/placement.h"

#include <QHash>
#include <QSet>
#include <QtMath>

#include <array>
#include <cstring>

namespace projectfile {

// Keys that close a block or start a panel line: a map holding one would
// break the file's structure, so the writer never writes them.
static bool structural(const QString &key)
{
    // Cheap first test: the three keys start with "i" or "p".
    if (key.isEmpty() || (key.at(0) != QLatin1Char('i') && key.at(0) != QLatin1Char('p')))
        return false;
    return key == QLatin1String("item") || key == QLatin1String("paneldata") || key == QLatin1String("panelitems");
}

// An element's lines, without the "item" line that closes its block. They
// are made in `scratch`, whose room serves every element, and copied out at
// their size: one allocation per element, none for one without keys.
static QByteArray elementLines(const Map &map, QByteArray &scratch)
{
    scratch.resize(0); // its capacity is reserved: the room stays
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (!structural(it.key()))
            keyvalue::appendLine(scratch, it.key(), it.value());
    }
    // Not null even when empty: a null block is one still to be made.
    return QByteArray(scratch.constData(), scratch.size());
}

// Appends an element's index in decimal, as QByteArray::number writes it,
// without a text of its own.
static void appendIndex(QByteArray &out, int index)
{
    char digits[10];
    char *const end = digits + sizeof digits;
    char *p = end;
    uint rest = uint(index);
    do {
        *--p = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    out.append(p, int(end - p));
}

namespace {

// Copies plain ASCII text to bytes, counting its carriage returns; false
// when it is not plain ASCII. Kept apart so that it stays one simple loop.
Q_NEVER_INLINE bool narrow(const ushort *__restrict from, char *__restrict to, int size, int *returns)
{
    ushort all = 0;
    int n = 0;
    for (int i = 0; i < size; ++i) {
        all |= from[i];
        n += from[i] == '\r';
        to[i] = char(from[i]);
    }
    *returns = n;
    return all < 0x80;
}

} // namespace

// Lines as read, as UTF-8; null when they hold a carriage return other than
// those ending the lines, which the writer would have made a space.
static QByteArray seededLines(const QString &text, const Project::Span &span)
{
    const QStringRef slice(&text, span.from, span.size);
    QByteArray bytes(slice.size(), Qt::Uninitialized);
    int returns = 0;
    if (!narrow(reinterpret_cast<const ushort *>(slice.unicode()), bytes.data(), slice.size(), &returns))
        bytes = slice.toUtf8();
    return returns == span.lines ? bytes : QByteArray();
}

QByteArray write(const QList<Map> &elements, const QList<Map> &panels, const QVector<QStringList> &panelitems)
{
    return Writer().write(elements, panels, panelitems);
}

QByteArray Writer::write(const QList<Map> &elements, const QList<Map> &panels,
                         const QVector<QStringList> &panelitems)
{
    blocks.resize(elements.size());
    int size = 0;
    QByteArray scratch;
    scratch.reserve(256);
    for (int index = 0; index < elements.size(); ++index) {
        const Map &map = elements.at(index);
        Block &block = blocks[index];
        const bool kept = block.map.isSharedWith(map);
        if (kept && block.seeded.from >= 0)
            block.lines = seededLines(source, block.seeded);
        if (!kept || block.lines.isNull()) {
            // The lines first: a block whose writing fails keeps the map its
            // lines were written for.
            QByteArray lines = elementLines(map, scratch);
            block.map = map;
            block.lines = std::move(lines);
        }
        block.seeded = Project::Span();
        size += block.lines.size() + 16;
    }
    source.clear(); // every kept block holds its own lines now
    keyvalue::LineWriter tail;
    // One text for every panel line: no allocation per panel.
    QString fields;
    fields.reserve(64); // a reserved capacity outlives resize(0)
    for (const Map &panel : panels) {
        fields.resize(0);
        fields += panel.value(QStringLiteral("name"));
        fields += QLatin1Char(',');
        fields += panel.value(QStringLiteral("visibility"));
        fields += QLatin1Char(',');
        fields += panel.value(QStringLiteral("hidden"));
        tail.add(QStringLiteral("paneldata"), fields);
    }
    for (const QStringList &members : panelitems)
        tail.add(QStringLiteral("panelitems"), members.join(','));
    const QByteArray panelLines = tail.take();

    QByteArray out;
    out.reserve(size + panelLines.size());
    for (int index = 0; index < elements.size(); ++index) {
        out += blocks.at(index).lines;
        out += "item=";
        appendIndex(out, index);
        out += "\r\n";
    }
    out += panelLines;
    return out;
}

namespace {

// What the writer adds to the bytes of the lines each element's block holds
// as it makes them anew: the block's header and the allocator's own.
constexpr qint64 blockOverhead = 64;
// What one element adds to the file beyond its lines: its "item" line.
constexpr qint64 itemLine = 16;
// What a write takes whatever the project: its scratch room, the file's
// and its temporary's bookkeeping, and the heap growing by a megabyte where
// it cannot grow in place.
constexpr qint64 writeOverhead = qint64(1) << 20;

// The bytes of `size` UTF-16 units at `text` as UTF-8.
qint64 utf8Size(const QChar *text, int size)
{
    const ushort *u = reinterpret_cast<const ushort *>(text);
    qint64 bytes = size;
    for (int i = 0; i < size; ++i) {
        // A surrogate pair's two units make four bytes, two each.
        if (u[i] >= 0x80)
            bytes += u[i] < 0x800 || QChar::isSurrogate(u[i]) ? 1 : 2;
    }
    return bytes;
}

qint64 utf8Size(const QString &text)
{
    return utf8Size(text.constData(), text.size());
}

// The bytes of the lines the writer writes for `map`.
qint64 linesSize(const Map &map)
{
    qint64 bytes = 0;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (!structural(it.key()))
            bytes += utf8Size(it.key()) + utf8Size(it.value()) + 3;
    }
    return bytes;
}

// The bytes of the panel lines, and what the buffer they are made in takes
// on the way (room for three bytes a unit, doubled as it grows).
qint64 panelLinesSize(const QList<Map> &panels, const QVector<QStringList> &panelitems)
{
    qint64 units = 0;
    for (const Map &panel : panels)
        units += QStringLiteral("paneldata").size() + panel.value(QStringLiteral("name")).size()
                 + panel.value(QStringLiteral("visibility")).size() + panel.value(QStringLiteral("hidden")).size()
                 + 5;
    for (const QStringList &members : panelitems) {
        units += QStringLiteral("panelitems").size() + members.size() + 3;
        for (const QString &id : members)
            units += id.size();
    }
    return units * 3 * 2 + units * 3;
}

// What a write takes at most: `made` bytes of lines made anew in `blocks`
// blocks; then, once the text the writer took lines from is let go
// (`freed` bytes), the file's bytes: the elements' `lines`, an "item" line
// for each of `elements`, and panel lines that take `panelLines` on the
// way.
qint64 writeTotal(qint64 made, qint64 blocks, qint64 lines, int elements, qint64 panelLines, qint64 freed)
{
    const qint64 file = lines + qint64(elements) * itemLine + panelLines;
    return made + blocks * blockOverhead + qMax<qint64>(0, file - freed) + writeOverhead;
}

} // namespace

qint64 Writer::writeSize(const QList<Map> &elements, const QList<Map> &panels,
                         const QVector<QStringList> &panelitems) const
{
    qint64 made = 0, blocksMade = 0, lines = 0;
    for (int index = 0; index < elements.size(); ++index) {
        const Map &map = elements.at(index);
        const Block *kept =
            index < blocks.size() && blocks.at(index).map.isSharedWith(map) ? &blocks.at(index) : nullptr;
        qint64 size = 0;
        if (kept && kept->seeded.from >= 0) {
            size = utf8Size(source.constData() + kept->seeded.from, kept->seeded.size);
        } else if (kept && !kept->lines.isNull()) {
            lines += kept->lines.size(); // written again as kept
            continue;
        } else {
            size = linesSize(map);
        }
        made += size;
        ++blocksMade;
        lines += size;
    }
    // The blocks grow to the elements' count, the old beside the new.
    const qint64 grown =
        elements.size() > blocks.size() ? qint64(elements.size() + blocks.size()) * qint64(sizeof(Block)) : 0;
    // The text seeded is let go before the file's bytes are made, unless
    // another holds it too.
    const qint64 freed = source.isDetached() ? qint64(source.size()) * 2 : 0;
    return writeTotal(made, blocksMade, lines, elements.size(), panelLinesSize(panels, panelitems), freed) + grown;
}

void Writer::seed(const QList<Map> &elements, const QString &text, const QVector<Project::Span> &written)
{
    blocks.clear();
    blocks.resize(elements.size());
    source = text;
    for (int index = 0; index < elements.size() && index < written.size(); ++index) {
        if (written.at(index).from >= 0)
            blocks[index] = {elements.at(index), QByteArray(), written.at(index)};
    }
}

Map panelFields(const QString &value)
{
    // The fields are found from both ends: a value with many commas is never
    // cut into pieces.
    const int first = value.indexOf(',');
    const int last = value.lastIndexOf(',');
    Map panel;
    panel.insert(QStringLiteral("name"), first < 0 ? value : value.left(first));
    panel.insert(QStringLiteral("visibility"), first < last ? value.mid(first + 1, last - first - 1) : QString());
    panel.insert(QStringLiteral("hidden"), last < 0 ? QString() : value.mid(last + 1));
    return panel;
}

// Keys read as numbers by the constructors and the painting (their records
// say so). A value that is not finite or absurdly large would end in a huge
// item or an endless loop.
static const QSet<QString> &numericKeys()
{
    static const QSet<QString> names = [] {
        QSet<QString> set;
        for (const keys::Key &k : keys::all())
            if (k.numeric)
                set.insert(k.name);
        return set;
    }();
    return names;
}

static bool absurd(const QStringRef &value)
{
    // Short whole numbers, nearly every stored number, need no conversion.
    const QChar *c = value.unicode();
    const int sign = !value.isEmpty() && c[0] == QLatin1Char('-') ? 1 : 0;
    const int digits = value.size() - sign;
    if (digits > 0 && digits <= 6) {
        bool plain = true;
        for (int i = sign; i < value.size() && plain; ++i)
            plain = ushort(c[i].unicode() - '0') <= 9;
        if (plain)
            return false;
    }
    // The result is checked even when the text is not a clean number: an
    // overflowing text still yields infinity.
    const double number = value.toDouble();
    return !qIsFinite(number) || qAbs(number) > numberLimit;
}

bool absurdValue(const QString &key, const QString &value)
{
    return numericKeys().contains(key) && absurd(QStringRef(&value));
}

// Whether the element is a group element (type "complex").
static bool isGroup(const Map &element)
{
    return element.value(QStringLiteral("type")) == QLatin1String("complex");
}

// True when text names an index in [low, high] as the program writes it;
// the index in *value.
template <typename Text>
static bool namesIndex(const Text &text, int low, int high, int *value = nullptr)
{
    // Written as QString::number writes it: an optional minus, then digits
    // without a leading zero.
    const int sign = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    const int digits = text.size() - sign;
    if (digits < 1 || digits > 10 || (digits > 1 && text.at(sign) == QLatin1Char('0')) || text == QLatin1String("-0"))
        return false;
    qint64 n = 0;
    for (int i = sign; i < text.size(); ++i) {
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return false;
        n = n * 10 + (text.at(i).unicode() - '0');
    }
    if (sign)
        n = -n;
    if (value)
        *value = int(n);
    return n >= low && n <= high;
}

// Whether element `index` may be a member of the group element its "complex"
// names: a live group element built after it, as grouping makes them. A
// group element is never a member itself.
static bool namesItsGroup(const QList<Map> &elements, int index)
{
    const QString complex = elements.at(index).value("complex");
    if (!namesIndex(complex, index + 1, elements.size() - 1) || isGroup(elements.at(index)))
        return false;
    const Map &group = elements.at(complex.toInt());
    return isGroup(group) && group.value("delete") != QLatin1String("1")
           && group.value("remove") != QLatin1String("1");
}

const QString &referenceKey(int r)
{
    static const QString keys[ReferenceCount] = {QStringLiteral("parent"), QStringLiteral("complex"),
                                                 QStringLiteral("group"), QStringLiteral("panel")};
    return keys[r];
}

// The values noted by the reader are checked; only a value to reset is
// looked up in its map.
static void check(Project *project, const QVector<References> &references)
{
    const int count = project->elements.size();
    const int panelCount = project->panels.size();
    const QString zero = QStringLiteral("0");
    // A group element without a place or size would come back as a frame
    // of nothing that no click reaches, its members unselectable for good.
    // It is taken as dissolved, as ungrouping leaves one, so its members
    // below let go of it and stay where they are.
    for (int index = 1; index < count; ++index) {
        Map &element = project->elements[index];
        if (isGroup(element) && element.value(QStringLiteral("delete")) != QLatin1String("1")
            && element.value(QStringLiteral("remove")) != QLatin1String("1") && !grouping::savedFrame(element)) {
            element.insert(QStringLiteral("delete"), QStringLiteral("1"));
            project->written[index] = Project::Span();
            ++project->unframedGroups;
        }
    }
    for (int index = 0; index < count; ++index) {
        const References &refs = references.at(index);
        auto resetIf = [&](int r, bool valid, const QString &reset) {
            if (!refs[r].isEmpty() && !valid) {
                project->elements[index].insert(referenceKey(r), reset);
                project->written[index] = Project::Span();
            }
        };
        int parent = 0;
        const bool ownParent = namesIndex(refs[ParentKey], 0, count - 1, &parent) && parent != index;
        // A twin of nothing stands on its own; the skin's own "parent" is
        // no twin's.
        if (index > 0 && !refs[ParentKey].isEmpty() && !ownParent && refs[ParentKey] != zero)
            ++project->danglingTwins;
        resetIf(ParentKey, refs[ParentKey].isEmpty() || ownParent, zero);
        resetIf(ComplexKey, refs[ComplexKey].isEmpty() || namesItsGroup(project->elements, index), QString());
        resetIf(GroupKey, refs[GroupKey].isEmpty() || namesIndex(refs[GroupKey], 0, groupCount - 1), zero);
        resetIf(PanelKey, refs[PanelKey].isEmpty() || namesIndex(refs[PanelKey], 0, panelCount), zero);
    }
    for (int index = 1; index < count; ++index) {
        const int parent = placement::parentOf(project->elements, index);
        if (parent < 1 || twinFits(project->elements.at(parent), project->elements.at(index)))
            continue;
        project->elements[index].insert(referenceKey(ParentKey), zero);
        project->written[index] = Project::Span();
        ++project->unparentedTwins;
    }
    // A deck-2 twin stands by its deck-1 element's group: that group's mode
    // and block place it, and every change of them moves it. Older files
    // wrote no group for the twin, and one edited by hand may name another;
    // such a twin takes its element's group.
    for (int index = 1; index < count; ++index) {
        const int parent = placement::parentOf(project->elements, index);
        if (parent < 1)
            continue;
        const int group = groupOf(project->elements.at(parent));
        if (groupOf(project->elements.at(index)) == group)
            continue;
        project->elements[index].insert(referenceKey(GroupKey), QString::number(group));
        project->written[index] = Project::Span();
        ++project->regroupedTwins;
    }
    // A member list without its panel is dropped.
    project->panelitems.resize(panelCount);
}

bool twinFits(const Map &element, const Map &twin)
{
    static const QString typeKey = QStringLiteral("type");
    return element.value(typeKey) == twin.value(typeKey);
}

QStringList describeApartTwins(int ofAnotherType, int dangling, const QString &source)
{
    QStringList said;
    // One arg() call each: a path may hold "%1".
    if (ofAnotherType == 1)
        said << QStringLiteral("A deck-2 element of %1 was saved as the twin of an element of another type: it now "
                               "stands on its own.")
                    .arg(source);
    else if (ofAnotherType > 1)
        said << QStringLiteral("%1 deck-2 elements of %2 were saved as twins of elements of another type: each now "
                               "stands on its own.")
                    .arg(QString::number(ofAnotherType), source);
    if (dangling == 1)
        said << QStringLiteral("An element of %1 was saved as the twin of an element that is not there (a number no "
                               "element has, or its own): it now stands on its own.")
                    .arg(source);
    else if (dangling > 1)
        said << QStringLiteral("%1 elements of %2 were saved as twins of elements that are not there (numbers no "
                               "element has, or their own): each now stands on its own.")
                    .arg(QString::number(dangling), source);
    return said;
}

// The members of a "panelitems" value that name elements read so far and
// are in no panel yet, as the panel tree keeps them. Walked id by id, so a
// line of millions of commas costs no more than its ids that count.
static QStringList members(const QStringRef &value, int count, QSet<int> *taken)
{
    QStringList kept;
    for (int start = 0; start < value.size();) {
        int comma = value.indexOf(QLatin1Char(','), start);
        if (comma < 0)
            comma = value.size();
        const QStringRef id = value.mid(start, comma - start);
        if (namesIndex(id, 1, count - 1) && !taken->contains(id.toInt())) {
            taken->insert(id.toInt());
            kept.append(id.toString());
        }
        start = comma + 1;
    }
    return kept;
}

static bool sameText(const QString &a, const QStringRef &b)
{
    return a.size() == b.size() && std::memcmp(a.constData(), b.constData(), size_t(a.size()) * sizeof(QChar)) == 0;
}

BlockMaps::BlockMaps()
{
    keys.emplace_back(); // number 0: before a block's first key
}

void BlockMaps::add(const QStringRef &key, const QStringRef &value)
{
    // Mostly the key that followed the last one last time.
    int k = keys[std::size_t(last)].next;
    if (k > 0 && sameText(keys[std::size_t(k)].text, key)) {
        ordered = ordered && keys[std::size_t(last)].nextAfter;
    } else {
        auto it = numbers.constFind(key);
        if (it == numbers.constEnd()) {
            Key made;
            made.text = key.toString();
            made.numeric = numericKeys().contains(made.text);
            for (int r = 0; r < ReferenceCount; ++r) {
                if (made.text == referenceKey(r))
                    made.reference = r;
            }
            keys.push_back(made);
            it = numbers.insert(QStringRef(&keys.back().text), int(keys.size()) - 1);
        }
        k = *it;
        Key &before = keys[std::size_t(last)];
        before.next = k;
        before.nextAfter = last == 0 || before.text < keys[std::size_t(k)].text;
        ordered = ordered && before.nextAfter;
    }
    last = k;
    Key &read = keys[std::size_t(k)];
    const bool reset = read.numeric && absurd(value);
    exact = exact && !reset;
    blockKeys.append(k);
    blockValues.append(reset ? zero : shared(read, value));
    if (reset)
        resets.insert(read.text, value.left(64).toString());
    else if (!resets.isEmpty())
        resets.remove(read.text);
    if (read.reference >= 0)
        references[std::size_t(read.reference)] = blockValues.last();
}

QString BlockMaps::shared(Key &key, const QStringRef &value)
{
    if (value.size() > 16)
        return value.toString();
    if (!key.lastValue.isNull() && sameText(key.lastValue, value))
        return key.lastValue;
    auto it = values.constFind(value);
    if (it == values.constEnd())
        it = values.insert(value, value.toString());
    key.lastValue = *it;
    return *it;
}

Map BlockMaps::take(References *refs, Map *reset)
{
    *refs = std::move(references);
    references = References();
    if (reset)
        *reset = resets;
    resets.clear();
    Map map;
    const auto shape = ordered ? shapes.constFind(blockKeys) : shapes.constEnd();
    if (shape != shapes.constEnd()) {
        map = *shape;
        map.detach();
        auto it = map.begin();
        for (QString &value : blockValues) {
            it.value() = std::move(value);
            ++it;
        }
    } else {
        // A repeated key replaces the value; sorted keys go to the end.
        for (int i = 0; i < blockKeys.size(); ++i)
            map.insert(map.constEnd(), keys[std::size_t(blockKeys.at(i))].text, blockValues.at(i));
        if (ordered && !blockKeys.isEmpty() && shapes.size() < maxShapes) {
            Map tree;
            for (int k : qAsConst(blockKeys))
                tree.insert(tree.constEnd(), keys[std::size_t(k)].text, QString());
            shapes.insert(blockKeys, tree);
        }
    }
    blockKeys.clear();
    blockValues.clear();
    last = 0;
    ordered = true;
    exact = true;
    return map;
}

bool read(const QString &text, Project *project, QString *error)
{
    Project result;
    QVector<QStringList> memberLines;
    BlockMaps block;
    QVector<References> references;
    QString failure;
    // Where the current block's text starts, where its next line must start
    // for the block to hold exactly the writer's lines ("key=value" and CR
    // LF, nothing between), and whether it does so far.
    int blockStart = 0, nextLine = 0;
    bool exactLines = true;
    auto lineEnd = [&text](const QStringRef &value) {
        const int end = value.position() + value.size();
        return end < text.size() && text.at(end) == QLatin1Char('\r') ? end + 2 : end + 1;
    };
    int blockLines = 0;

    QSet<int> taken; // elements that are members of a panel
    int lines = 0;
    QStringRef lastPanel; // the value of the last "paneldata" line

    keyvalue::scan(text, [&](const QStringRef &key, const QStringRef &value) {
        if (!failure.isEmpty())
            return;
        if (++lines > maxLines) {
            failure = QStringLiteral("The file holds more than %1 lines.").arg(maxLines);
            return;
        }
        // The three structural keys start with "i" or "p".
        const QChar first = key.isEmpty() ? QChar() : key.at(0);
        if (first == QLatin1Char('p') && key == QLatin1String("paneldata")) {
            if (result.panels.size() == maxPanels) {
                failure = QStringLiteral("The file holds more than %1 panels.").arg(maxPanels);
                return;
            }
            // A panel saved as the one before it (new panels keep the
            // name they are given) shares its map until either changes.
            if (!result.panels.isEmpty() && value == lastPanel)
                result.panels.append(result.panels.last());
            else
                result.panels.append(panelFields(value.toString()));
            lastPanel = value;
        } else if (first == QLatin1Char('p') && key == QLatin1String("panelitems")) {
            // A line beyond the last possible panel has no panel to join.
            if (memberLines.size() < maxPanels)
                memberLines.append(members(value, result.elements.size(), &taken));
        } else if (first == QLatin1Char('i') && key == QLatin1String("item")) {
            const int index = result.elements.size();
            if (index == maxElements) {
                failure = QStringLiteral("The file holds more than %1 elements.").arg(maxElements);
                return;
            }
            if (!namesIndex(value, index, index)) {
                // A message shows a few characters of whatever stands there.
                failure = QStringLiteral("Element %1 is numbered \"%2\".")
                              .arg(QString::number(index), skinsize::quoted(value.left(64).toString(), 12));
                return;
            }
            const bool exact = exactLines && block.asRead() && key.position() == nextLine;
            result.written.append(exact ? Project::Span{blockStart, nextLine - blockStart, blockLines} : Project::Span());
            blockStart = nextLine = lineEnd(value);
            exactLines = true;
            blockLines = 0;
            References refs;
            Map reset;
            const Map element = block.take(&refs, &reset);
            if (!reset.isEmpty())
                result.reset.insert(index, reset);
            const bool background = element.value(QStringLiteral("type")) == QLatin1String("back");
            if (index == 0 && !background) {
                failure = QStringLiteral("The first element is not the background.");
                return;
            }
            if (index > 0 && background) {
                failure = QStringLiteral("Element %1 is a second background.").arg(index);
                return;
            }
            result.elements.append(element);
            references.append(std::move(refs));
        } else {
            const int end = value.position() + value.size();
            exactLines = exactLines && key.position() == nextLine && end + 1 < text.size()
                         && text.at(end) == QLatin1Char('\r') && text.at(end + 1) == QLatin1Char('\n');
            nextLine = end + 2;
            ++blockLines;
            block.add(key, value);
        }
    });
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return false;
    }
    // Lines after the last "item" belong to no element and are dropped.
    if (result.elements.isEmpty()) {
        if (error)
            *error = QStringLiteral("The file holds no project.");
        return false;
    }
    // The editor closes every element with its "item" line and writes one
    // member line per panel, after all the panel lines: a file that stops
    // short of that was cut (a full disk, an interrupted copy).
    if (blockLines > 0)
        result.cut = QStringLiteral("Its last element is not closed by an \"item\" line, as if the file had been "
                                    "cut short.");
    else if (!text.endsWith(QLatin1Char('\n')))
        // Every line the editor writes ends with CR LF: one without is the
        // rest of a line that was cut, even where what is left still reads
        // as a whole line ("item=2" of "item=20", a panel member list).
        result.cut = QStringLiteral("Its last line is not ended, as if the file had been cut short.");
    else if (memberLines.size() < result.panels.size())
        result.cut = QStringLiteral("It holds fewer panel member lines than panels, as if the file had been cut "
                                    "short.");

    result.panelitems = memberLines;
    result.text = text;
    check(&result, references);
    *project = result;
    return true;
}

bool readFile(const QString &path, Project *project, QString *error)
{
    QByteArray bytes;
    if (!keyvalue::readBytes(path, &bytes, error, maxFileSize))
        return false;
    return read(keyvalue::decode(bytes), project, error);
}

qint64 firstWriteSize(const Project &project)
{
    qint64 lines = 0;
    for (int index = 0; index < project.elements.size(); ++index) {
        const Project::Span span = index < project.written.size() ? project.written.at(index) : Project::Span();
        lines += span.from >= 0 ? utf8Size(project.text.constData() + span.from, span.size)
                                : linesSize(project.elements.at(index));
    }
    // Every block is made anew once, from the text or from its map; the
    // text is the writer's alone by then.
    return writeTotal(lines, project.elements.size(), lines, project.elements.size(),
                      panelLinesSize(project.panels, project.panelitems), qint64(project.text.size()) * 2);
}

qint64 builtSize(const Project &project)
{
    qint64 members = 0;
    for (const QStringList &list : project.panelitems)
        members += list.size();
    return builtBase + qint64(project.elements.size() + project.panels.size()) * builtPerElement + members * 256;
}

} // namespace projectfile
