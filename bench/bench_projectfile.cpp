// Times Save, Open and a parse-only read of one generated project of 2,000
// elements and prints how they compare:
//   Open  against reading and parsing the same file (goal: within 3x);
//   Save  against writing the same bytes atomically (goal: within 2x).
#include "testenv.h"
#include "scripteddialogs.h"

#include "app/mainwindow.h"
#include "files/keyvalue.h"
#include "files/savefile.h"
#include "files/projectfile.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using Map = QMap<QString, QString>;

// element() walks this list one entry per deck-1/deck-2 pair, so adding or removing a type changes
// the mix of the generated project and its byte count.
const char *const types[] = {"button", "roundbutton", "knob", "fader", "meter", "text", "square", "circle",
                             "eq", "songpos"};

// A deck-1 element or its deck-2 child, with about as many keys as a button.
Map element(int index)
{
    // Elements come in pairs counted from 1: odd indexes are deck-1 parents, and the even index
    // after each is its deck-2 child. Element 2 gets parent "1", element 1 gets "0".
    const bool child = index % 2 == 0;
    Map m;
    // Both halves of a pair share a type: 1 and 2 give "button", 3 and 4 "roundbutton", and 21
    // wraps round to "button" again.
    m.insert("type", types[((index - 1) / 2) % (sizeof types / sizeof *types)]);
    m.insert("deck", child ? "2" : "1");
    m.insert("parent", child ? QString::number(index - 1) : "0");
    m.insert("locked", child ? "1" : "0");
    m.insert("group", "0");
    m.insert("stack", QString::number((index + 1) / 2));
    // The remainders keep every element inside the 1920 x 1080 background: at most 1799 + 80 =
    // 1879 across and 999 + 40 = 1039 down.
    m.insert("posx", QString::number((index * 37) % 1800));
    m.insert("posy", QString::number((index * 53) % 1000));
    m.insert("width", "80");
    m.insert("height", "40");
    m.insert("radius", "4");
    m.insert("borderwd", "1");
    m.insert("itemname", QString("Element %1").arg(index));
    // The empty prefix yields the plain keys, such as "fill"; the four prefixes together give 16
    // colours and 8 gradient switches.
    for (const char *prefix : {"", "sel", "over", "oversel"}) {
        for (const char *base : {"fill", "fillend", "border", "borderend"})
            m.insert(QString(prefix) + base, "#ff3a3a3a");
        m.insert(QString(prefix) + "fillgrad", "0");
        m.insert(QString(prefix) + "bordergrad", "0");
    }
    for (const char *key : {"text", "seltext", "overtext", "overseltext", "iconcolor", "iconcoloron",
                            "iconcolorover", "iconcoloronover"})
        m.insert(key, "#ffffffff");
    for (const char *key : {"hasup", "hassel", "hasover", "hasoversel", "hasicon", "remove", "delete"})
        m.insert(key, "0");
    m.insert("textfont", "Arial");
    m.insert("textsize", "12");
    m.insert("textweight", "50");
    m.insert("textalign", "0");
    m.insert("texttext", "PLAY");
    m.insert("textaction", "");
    m.insert("click", "deck 1 play_pause");
    m.insert("rightclick", "nothing");
    m.insert("doubleclick", "nothing");
    m.insert("iconsize", "60");
    return m;
}

// Best of several runs, in milliseconds: the least disturbed by whatever
// else the machine is doing.
double best(int runs, const std::function<void()> &step)
{
    // `runs` must be at least 1, because the minimum of an empty vector would dereference end().
    QVector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        step();
        times.append(t.nsecsElapsed() / 1e6);
    }
    return *std::min_element(times.begin(), times.end());
}

} // namespace

int main(int argc, char *argv[])
{
    testenv::isolate();
    QApplication app(argc, argv);
    app.setOrganizationName("TURNIX");
    app.setApplicationName("Lumaform");

    const int count = 2000;
    const int runs = 9;
    QList<Map> elements{Map{{"type", "back"}, {"width", "1920"}, {"height", "1080"}, {"fill", "#464646"},
                            {"selfill", "#646464"}, {"itemname", "Background "}}};
    // The background already holds list position 0, so element(i) lands at position i and the
    // parent numbers match positions in the list.
    for (int i = 1; i <= count; ++i)
        elements.append(element(i));
    const QList<Map> panels{Map{{"name", "Panel 1"}, {"visibility", "true"}, {"hidden", "0"}}};
    const QVector<QStringList> members{{"1", "3", "5"}};
    const QByteArray bytes = projectfile::write(elements, panels, members);

    const QString dir = testenv::home().path();
    const QString file = dir + "/bench.lfp";
    QString error;
    if (!savefile::write(file, bytes, &error)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(file), qPrintable(error));
        return 1;
    }

    MainWindow window;
    ScriptedDialogs dialogs;

    // The list is local to the step, so each run fills an empty one and its freeing is timed too.
    const double parse = best(runs, [&] {
        QList<keyvalue::Line> lines;
        keyvalue::readFile(file, &lines);
    });
    // Each run queues one more file answer, which the loadproject() call after it uses up.
    const double open = best(runs, [&] {
        dialogs.files << file;
        window.loadproject();
    });
    const double write = best(runs, [&] { savefile::write(dir + "/raw.lfp", bytes, &error); });
    // This has to follow the Open runs, since the window saves the project they left in it. Saving
    // to a separate name leaves the input file untouched.
    const double save = best(runs, [&] { window.saveproject(dir + "/saved.lfp"); });

    std::printf("project of %d elements, %lld bytes, best of %d runs\n", count, qint64(bytes.size()), runs);
    std::printf("parse-only read %8.2f ms\n", parse);
    // The goals are only printed: a ratio above them still exits with 0.
    std::printf("open            %8.2f ms   open / parse  = %5.2f  (goal <= 3)\n", open, open / parse);
    std::printf("write bytes     %8.2f ms\n", write);
    std::printf("save            %8.2f ms   save / write  = %5.2f  (goal <= 2)\n", save, save / write);
    return 0;
}
