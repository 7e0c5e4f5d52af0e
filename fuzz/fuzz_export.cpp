// The export: each input the project reader takes is opened in the editor
// window, then skin.png and skin.xml are made as Export makes them, for a
// skin, a video skin or a karaoke skin. The skin must pass the tests' checker
// (skin.xml parses, numeric attributes hold numbers, no negative size, every
// sprite reference inside skin.png); an export that fails says why; and a
// second export of the same project gives the same skin.
#include "fuzzwindow.h"

#include "files/projectfile.h"
#include "skincheck.h"

#include <QImage>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startEditor(argc, argv);
    return 0;
}

namespace {

constexpr int maxSkinWidth = 4096;

struct Skin
{
    QByteArray xml;
    QImage png;
};

// Draws skin.png and writes skin.xml into the staging folder; false when the
// sheet cannot be made, which must come with a reason.
bool exportSkin(Skin *skin)
{
    MainWindow &w = *fuzz::window;
    const QString staging = w.workpath + "/toexport/";
    QFile::remove(staging + "skin.png");
    QFile::remove(staging + "skin.xml");
    QString error;
    if (!w.createpng(&error)) {
        fuzz::check(!error.isEmpty(), "a skin.png that cannot be made comes with a reason");
        return false;
    }
    fuzz::check(w.createxml(&error), "skin.xml is written once skin.png is");
    skin->xml = fuzz::contents(staging + "skin.xml", "an exported file can be read");
    skin->png = QImage::fromData(fuzz::contents(staging + "skin.png", "an exported file can be read"), "PNG");
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    MainWindow &w = *fuzz::window;
    const QString path = fuzz::file(QStringLiteral("input.lfp"), data, size);
    projectfile::Project read;
    QString error;
    // A file cut short opens only when the user says so (fuzz_open checks
    // that); every input has the same name, so the title alone would not
    // tell this project from the last one.
    if (!projectfile::readFile(path, &read, &error) || !read.cut.isEmpty())
        return 0;
    fuzz::open(path);
    fuzz::check(w.windowTitle() == w.appname + " - " + path, "the project opens");
    // The sheet is as wide as the skin and may grow to sprite::maxSide rows:
    // a much wider skin needs more memory than a fuzzing run may take, which
    // tells nothing about the program (it refuses a sheet it cannot make).
    if (w.backwidth > maxSkinWidth)
        return 0;
    w.skintype = int(qHash(fuzz::bytes(data, size)) % 3);

    Skin first;
    if (!exportSkin(&first))
        return 0;
    const QStringList problems = skincheck::problems(first.xml, first.png);
    if (!problems.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problems.join('\n')));
        fuzz::fail("the exported skin passes the checker");
    }

    // The sprite places the first export noted in the maps must not change
    // the second.
    Skin second;
    fuzz::check(exportSkin(&second), "a project exported once exports again");
    fuzz::check(second.xml == first.xml && second.png == first.png, "a second export gives the same skin");
    return 0;
}
