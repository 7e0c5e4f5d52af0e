// The custom element reader: a file above the size limit is refused, any
// other file reads as its text does; what it accepts never names parts of
// another project, a deck-2 child of another type than its element is set
// apart, any other is in its element's group, and each element
// with its deck-2 child is written and read back the same.
#include "fuzzsupport.h"

#include "files/customelementfile.h"
#include "files/projectfile.h"
#include "model/groups.h"

using customelementfile::Block;
using customelementfile::Map;

// Judges one accepted block by itself; what ties a child to its element needs the whole list and
// is checked by the caller.
static void checkBlock(const Block &block)
{
    const Map &map = block.map;
    fuzz::check(!map.contains("item") && !map.contains("useritem"), "no item or useritem key is kept");
    // A child may carry another parent value, so only elements are held to this; a missing key
    // passes as "0" does.
    if (!block.isChild())
        fuzz::check(!map.contains("parent") || map.value("parent") == "0", "an element's parent is the skin");
    fuzz::check(map.value("panel", "0") == "0" || map.value("panel").isEmpty(), "no panel of another project");
    fuzz::check(map.value("complex").isEmpty(), "no group element of another project");
    // A missing group counts as 0 and an empty one passes; other text must be a whole number below
    // groupCount, so "1.5" fails through ok.
    const QString group = map.value("group", "0");
    bool ok = false;
    const int g = group.toInt(&ok);
    fuzz::check(group.isEmpty() || (ok && g >= 0 && g < projectfile::groupCount), "a group in range");
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        fuzz::check(!projectfile::absurdValue(it.key(), it.value()), "no absurd number is kept");
    // Each reset entry pairs a key with the text the file gave, while the map holds 0 under that
    // key.
    for (auto it = block.reset.constBegin(); it != block.reset.constEnd(); ++it)
        fuzz::check(map.value(it.key()) == QLatin1String("0") && it->size() <= 64,
                    "a number reset is 0, its text's beginning kept to be told");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QList<Block> blocks;
    QString error;
    const QString path = fuzz::file(QStringLiteral("element.lfu"), data, size);
    const bool accepted = customelementfile::readFile(path, &blocks, &error);
    // Oversized input ends here, since the comparison with the text reader below holds only within
    // the limit.
    if (qint64(size) > customelementfile::maxFileSize) {
        fuzz::check(!accepted && !error.isEmpty(), "a file above the size limit is refused with a reason");
        return 0;
    }
    QList<Block> fromText;
    QString textError;
    // The same bytes go through the text reader: both must agree on acceptance, then on the reason
    // or on each block's map, marker and reset.
    fuzz::check(customelementfile::read(fuzz::text(data, size), &fromText, &textError) == accepted,
                "a file within the size limit is taken as its text is");
    if (!accepted) {
        fuzz::check(!error.isEmpty() && error == textError, "a refused element comes with the text's reason");
        return 0;
    }
    fuzz::check(fromText.size() == blocks.size(), "a file gives the blocks its text gives");
    for (int i = 0; i < blocks.size(); ++i)
        fuzz::check(fromText.at(i).map == blocks.at(i).map && fromText.at(i).marker == blocks.at(i).marker
                        && fromText.at(i).reset == blocks.at(i).reset,
                    "a file gives the blocks its text gives");
    // The loops below rest on this: with a child first, element would stay 0 and that child be
    // judged against itself.
    fuzz::check(!blocks.isEmpty() && !blocks.first().isChild(), "the file starts with an element");
    fuzz::check(blocks.size() <= customelementfile::maxBlocks, "no more blocks than allowed");
    for (const Block &block : qAsConst(blocks))
        checkBlock(block);
    // Index of the latest block that is not a child, the element that children after it belong to.
    int element = 0;
    for (int i = 0; i < blocks.size(); ++i) {
        if (!blocks.at(i).isChild())
            element = i;
        // The equality works both ways: an element is never apart, and a child is apart exactly
        // when twinFits refuses the pair.
        fuzz::check(blocks.at(i).apart == (blocks.at(i).isChild()
                                           && !projectfile::twinFits(blocks.at(element).map, blocks.at(i).map)),
                    "a deck-2 child of another type than its element is set apart");
        fuzz::check(!blocks.at(i).isTwin() || groupOf(blocks.at(i).map) == groupOf(blocks.at(element).map),
                    "a deck-2 twin is in its element's group");
    }

    for (int i = 0; i < blocks.size(); ++i) {
        if (blocks.at(i).isChild())
            continue;
        // Only the block right after an element is written with it. For element, child, element,
        // block 0 is written with 1, then 2 alone with a null child.
        const Block *child = i + 1 < blocks.size() && blocks.at(i + 1).isChild() ? &blocks.at(i + 1) : nullptr;
        const QByteArray bytes = customelementfile::write(blocks.at(i).map, child ? &child->map : nullptr);
        QList<Block> again;
        fuzz::check(customelementfile::read(keyvalue::decode(bytes), &again, &error), "a written element reads back");
        // Checked before the contents: first() and last() need a non-empty list, and last() is the
        // child only when there are two blocks.
        fuzz::check(again.size() == (child ? 2 : 1), "the element and its child read back");
        fuzz::check(again.first().map == fuzz::written(blocks.at(i).map) && !again.first().isChild(),
                    "the element reads back the same");
        if (child)
            fuzz::check(again.last().map == fuzz::written(child->map) && again.last().isChild(),
                        "the child reads back the same");
    }
    return 0;
}
