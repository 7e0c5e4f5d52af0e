// The key=value reader and writer: whatever the reader takes from a file, the
// writer puts back so that the reader finds every line again, in order, with
// the same key and the same value.
#include "fuzzsupport.h"

static void sameLines(const QList<keyvalue::Line> &read, const QList<keyvalue::Line> &again)
{
    fuzz::check(again.size() == read.size(), "the written file holds as many lines as were read");
    for (int i = 0; i < read.size(); ++i) {
        fuzz::check(again.at(i).first == read.at(i).first, "a written key reads back the same");
        fuzz::check(again.at(i).second == fuzz::written(read.at(i).second), "a written value reads back the same");
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<keyvalue::Line> lines = keyvalue::parse(fuzz::text(data, size));

    keyvalue::LineWriter writer(int(size / 2));
    QByteArray single;
    for (const keyvalue::Line &l : lines) {
        writer.add(l.first, l.second);
        keyvalue::appendLine(single, l.first, l.second);
    }
    const QByteArray whole = writer.take();
    fuzz::check(whole == single, "both writers write the same bytes");
    sameLines(lines, keyvalue::parse(keyvalue::decode(whole)));
    return 0;
}
