// The fast paths the editor keeps, each against the plain code it stands in
// for (tests/plainversions.h), on the mixed project of 2,000 elements: what
// each saves, and what the whole step it serves costs, so that a fast path
// is kept only where the saving counts. Each case in a process of its own.
#include "benchproject.h"
#include "plainversions.h"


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

// Every element's common and own keys read into its item values, as
// construction reads them: in one walk along the map, or by a search for each.
QVector<bench::Figure> keyReads()
{
    projectfile::Project project;
    QString error;
    projectfile::read(mixedText(), &project, &error);
    QVector<const construction::KeyFields *> tables;
    for (const QMap<QString, QString> &map : qAsConst(project.elements)) {
        const construction::Kind *kind = construction::kindOf(map.value("type"));
        tables.append(kind ? &kind->keys : &construction::commonKeys());
    }
    auto each = [&](auto read) {
        return bench::millis([&] {
            for (int i = 0; i < project.elements.size(); ++i) {
                ItemValues v;
                read(v, project.elements.at(i), construction::commonKeys());
                read(v, project.elements.at(i), *tables.at(i));
            }
        });
    };
    return bench::alternate({
        [&] { return each(construction::readKeys); },
        [&] { return each(plain::readKeys); },
    }, bench::quickRepetitions);
}

// The deck-2 children of group 0 placed again, as every drag step with
// several elements selected asks, when nothing has moved since: passing over
// the children already in place, or placing each afresh.
QVector<bench::Figure> groupPlacing(bench::Start &start)
{
    MainWindow w;
    bench::open(w, start.answers, bench::mixedProject(2000));
    const QList<int> children = w.storeindex().groupChildren(0);
    return bench::alternate({
        [&] {
            w.updategroup(0); // what a change since leaves to place
            return bench::millis([&] { w.updategroup(0); });
        },
        [&] {
            return bench::millis([&] {
                for (int i : children) {
                    const int p = w.storeindex().parentOf(i);
                    const QMap<QString, QString> &pmap = w.properties.at(p);
                    w.updatechild(i, p, pmap.value("posx").toFloat(), pmap.value("posy").toFloat(),
                                  pmap.value("width").toFloat(), pmap.value("height").toFloat());
                }
            });
        },
    }, bench::quickRepetitions);
}

// The bytes of a Save after one element was edited: the lines of every
// unchanged element kept from the Save before, or every element written.
QVector<bench::Figure> saveBytes(bench::Start &start)
{
    MainWindow w;
    bench::open(w, start.answers, bench::mixedProject(2000));
    const QList<int> movable = bench::deckOneElements(w, 500);
    int edit = 0;
    auto edited = [&] {
        const int i = movable.at(edit++ % movable.size());
        w.properties[i].insert("posx", QString::number(edit % 2 ? 100 : 101));
    };
    w.projectwriter.write(w.properties, w.panels, w.panelitems);
    return bench::alternate({
        [&] {
            edited();
            return bench::millis([&] { w.projectwriter.write(w.properties, w.panels, w.panelitems); });
        },
        [&] {
            edited();
            return bench::millis([&] { projectfile::write(w.properties, w.panels, w.panelitems); });
        },
    }, bench::quickRepetitions);
}

} // namespace

int main(int argc, char *argv[])
{
    bench::Start start(argc, argv);
    const QStringList cases = {"maps", "maps memory fast", "maps memory plain", "keys", "group", "save"};
    const QVector<QVector<bench::Figure>> f = bench::eachInItsOwnProcess(start, cases, [&](const QString &which) {
        if (which == "maps")
            return elementMaps(start);
        if (which == "keys")
            return keyReads();
        if (which == "group")
            return groupPlacing(start);
        if (which == "save")
            return saveBytes(start);
        return elementMapsMemory(which.endsWith("fast"));
    });
    bench::title("Fast paths against plain code, 2,000 mixed elements", bench::quickRepetitions);
    std::printf("(ours: the fast path; floor: the plain code it stands in for)\n");
    // What a fast path saves, as a share of the Open it serves.
    const double open = f.at(0).at(2).median;
    auto saves = [open](const bench::Figure &fast, const bench::Figure &plain) {
        return QString("saves %1 % of an Open (%2 ms)").arg(100 * (plain.median - fast.median) / open, 0, 'f', 1)
            .arg(open, 0, 'f', 1);
    };
    bench::row("Open reader's element maps, built and freed", f.at(0).at(0), f.at(0).at(1),
               saves(f.at(0).at(0), f.at(0).at(1)));
    bench::row("Open reader's element maps, memory", f.at(1).at(0), f.at(2).at(0), "-", "KB");
    bench::row("every element's keys read into its item values", f.at(3).at(0), f.at(3).at(1),
               saves(f.at(3).at(0), f.at(3).at(1)));
    bench::row("deck-2 children of group 0 placed again, nothing moved since", f.at(4).at(0), f.at(4).at(1),
               "runs at every drag step with several selected");
    bench::row("the bytes of a Save, one element edited (floor: every element written)", f.at(5).at(0),
               f.at(5).at(1), "Save's own goal: <= 1.5 of writing the bytes (bench_save)");
    return 0;
}
