// The fast paths the editor keeps, each against the plain code it stands in
// for (tests/plainversions.h), on the mixed project of 2,000 elements: what
// each saves, and what the whole step it serves costs, so that a fast path
// is kept only where the saving counts. Each case in a process of its own.
#include "benchproject.h"
#include "plainversions.h"

#include "model/mapvalues.h"

#include <QHash>

namespace {

QString mixedText()
{
    QByteArray bytes;
    QString error;
    const QString path = bench::mixedProject(2000);
    if (!keyvalue::readBytes(path, &bytes, &error, projectfile::maxFileSize)) {
        std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(path), qPrintable(error));
        std::exit(1);
    }
    return keyvalue::decode(bytes);
}

// The Open reader's element maps: built and freed, as each Open frees the
// project before.
QVector<bench::Figure> elementMaps(bench::Start &start)
{
    const QString text = mixedText();
    MainWindow w;
    bench::open(w, start.answers, bench::mixedProject(2000));
    return bench::alternate({
        [&] { return bench::millis([&] { plain::builtBlocks(text); }); },
        [&] { return bench::millis([&] { plain::plainBlocks(text); }); },
        [&] { return bench::millis([&] { bench::open(w, start.answers, bench::mixedProject(2000)); }); },
    }, bench::quickRepetitions);
}

// The memory the maps of one reading take, in a fresh process.
QVector<bench::Figure> elementMapsMemory(bool fast)
{
    const QString text = mixedText();
    const qint64 before = bench::residentBytes();
    const plain::Blocks blocks = fast ? plain::builtBlocks(text) : plain::plainBlocks(text);
    const double kb = double(bench::residentBytes() - before) / 1024;
    return {{kb, kb, kb}};
}

// The values of many keys of every element, as construction finds them: the
// keys its type's elements have, sorted, found in one walk or by a search
// for each.
QVector<bench::Figure> keyLookups()
{
    projectfile::Project project;
    QString error;
    projectfile::read(mixedText(), &project, &error);
    QHash<QString, QVector<QString>> keysOf;
    for (const QMap<QString, QString> &map : qAsConst(project.elements)) {
        QVector<QString> &keys = keysOf[map.value("type")];
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            if (!keys.contains(it.key()))
                keys.append(it.key());
        }
    }
    for (QVector<QString> &keys : keysOf)
        std::sort(keys.begin(), keys.end());
    static const QString missing;
    QVector<const QString *> values(200, &missing);
    quintptr sink = 0;
    auto each = [&](auto find) {
        return bench::millis([&] {
            for (int round = 0; round < 10; ++round) {
                for (const QMap<QString, QString> &map : qAsConst(project.elements)) {
                    const QVector<QString> &keys = keysOf[map.value("type")];
                    find(map, keys.constData(), keys.size(), values.data());
                    sink += quintptr(values.at(keys.size() / 2));
                }
            }
        });
    };
    const QVector<bench::Figure> f = bench::alternate({
        [&] { return each([](auto &m, auto k, int n, auto v) { mapvalues::findAll(m, k, n, v); }); },
        [&] { return each([](auto &m, auto k, int n, auto v) { plain::findAll(m, k, n, v); }); },
    }, bench::quickRepetitions);
    if (sink == 1)
        std::printf(" ");
    return f;
}

} // namespace

int main(int argc, char *argv[])
{
    bench::Start start(argc, argv);
    const QStringList cases = {"maps", "maps memory fast", "maps memory plain", "keys"};
    const QVector<QVector<bench::Figure>> f = bench::eachInItsOwnProcess(start, cases, [&](const QString &which) {
        if (which == "maps")
            return elementMaps(start);
        if (which == "keys")
            return keyLookups();
        return elementMapsMemory(which.endsWith("fast"));
    });
    bench::title("Fast paths against plain code, 2,000 mixed elements", bench::quickRepetitions);
    std::printf("(ours: the fast path; floor: the plain code it stands in for)\n");
    const bench::Figure open = f.at(0).at(2);
    bench::row("Open reader's element maps, built and freed", f.at(0).at(0), f.at(0).at(1),
               QString("keep where it saves 10 % of Open (%1 ms)").arg(open.median, 0, 'f', 1));
    bench::row("Open reader's element maps, memory", f.at(1).at(0), f.at(2).at(0), "-", "KB");
    bench::row("the keys of every element found in one walk, 10 times (floor: a search per key)", f.at(3).at(0),
               f.at(3).at(1), "-");
    return 0;
}
