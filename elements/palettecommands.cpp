// Palette commands: each builds its element type's templates and hands them
// to the type's constructor, the deck-1 element first and its deck-2 child
// after it (the browser and the logo: one master element), then puts the new
// items on the canvas. Creating an element changes no selection and shows no
// message, unless a template file of the user's could not be read, or its
// templates gave sizes that had to be mended (a single one, short enough, is
// told in the status bar); only the circular equalizer selects its new deck-1
// element.
#include "app/dialogs.h"
#include "app/mainwindow.h"
#include "app/repairs.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "elements/elementsides.h"
#include "elements/registry.h"
#include "elements/skinsize.h"

using registry::Type;
using templates::Side;

namespace {

using Map = QMap<QString, QString>;

// The template files that could not be read while a palette command runs:
// told once, when it is done, rather than once for each side.
templates::Problems *collected = nullptr;

// Runs the type's template slots and hands their maps to its constructor,
// as the record names them. The type is written into every template map
// handed over: a hand-made template file without the right "type" would
// otherwise give an element drawn as one type and saved as another (or as
// none at all). A type without a deck-2 template gives its deck-2 child the
// deck-1 template. A template file that cannot be read gives the built-in
// template, and the user is told.
void run(MainWindow &w, Type type)
{
    const registry::Record &r = registry::record(type);
    // A type that gives no template has nothing to build an element from:
    // refused with a word, rather than an element of no size, or none.
    const auto refuse = [&] {
        dialogs::warning(&w, "Lumaform",
                         QStringLiteral("No element of the type \"%1\" can be added: the type has no template.")
                             .arg(r.name));
    };
    if (!r.templates.bySide[int(Side::Left)]) {
        refuse();
        return;
    }
    templates::Problems problems;
    collected = &problems;
    // A template file's side that no skin has, or a height that differs from
    // the width of a type as high as wide, would give an element drawn
    // otherwise than its map says, or not at all: it takes the built-in
    // template's, told once the command is done (tellrepairs).
    Repairs mended;
    auto map = [&](Side side) {
        Map m = r.templates.bySide[int(side)](w);
        m.insert("type", r.name);
        const QVector<elementsides::Repair> repairs = elementsides::mendTemplate(&m, registry::builtin(type, side));
        if (!repairs.isEmpty())
            mended.add(elementsides::brief(repairs, registry::fileName(type, side)), repairs.size());
        return m;
    };
    // A template's name that shows nothing gives way to a new element's
    // name, as the element's row shows it: told with the names taken, a
    // sentence a template.
    QMap<Side, QStringList> renamed;
    auto named = [&](const Map &m, Side side, int element) {
        const QString given = m.value(QStringLiteral("itemname"));
        if (!given.isEmpty() && skinsize::showsNothing(given))
            renamed[side] << w.properties.at(element).value(QStringLiteral("itemname"));
    };
    const Map left = map(Side::Left);
    if (left.size() < 2) {
        collected = nullptr;
        refuse();
        return;
    }
    if (r.palette.master) {
        const int master = r.construct(w, false, left, 0, 0);
        named(left, Side::Left, master);
        w.scene->addItem(w.items.at(master));
    } else {
        const int deck1 = r.construct(w, false, left, 1, 0);
        named(left, Side::Left, deck1);
        const bool ownRight = registry::hasTemplate(type, Side::Right);
        const Map right = ownRight ? map(Side::Right) : left;
        const int deck2 = r.construct(w, false, right, 2, deck1);
        named(right, ownRight ? Side::Right : Side::Left, deck2);
        w.scene->addItem(w.items.at(deck1));
        w.scene->addItem(w.items.at(deck2));
    }
    for (auto it = renamed.cbegin(); it != renamed.cend(); ++it) {
        const QString whose = QStringLiteral("from the template %1").arg(registry::fileName(type, it.key()));
        mended.add(skinsize::namedAnew(*it, whose), it->size());
    }
    collected = nullptr;
    if (!problems.isEmpty())
        dialogs::warning(&w, "Lumaform", templates::describe(problems));
    tellrepairs(w, mended);
}

} // namespace

templates::Map registry::defaults(MainWindow &w, Type type, Side side)
{
    templates::Problems problems;
    templates::Map map = defaults(w.elementspath, type, side, &problems);
    if (collected)
        *collected += problems;
    else if (!problems.isEmpty())
        dialogs::warning(&w, "Lumaform", templates::describe(problems));
    return map;
}

void registry::addFromPalette(MainWindow &w, Type type)
{
    run(w, type);
}

void MainWindow::onnewbuttonaction_triggered()
{
    run(*this, Type::Button);
}

void MainWindow::onnewroundbuttonaction_triggered()
{
    run(*this, Type::RoundButton);
}

void MainWindow::onnewknobaction_triggered()
{
    run(*this, Type::Knob);
}

void MainWindow::onnewfaderaction_triggered()
{
    run(*this, Type::Fader);
}

void MainWindow::onnewtextaction_triggered()
{
    run(*this, Type::Text);
}

void MainWindow::onnewtextgroupaction_triggered()
{
    run(*this, Type::TextGroup);
}

void MainWindow::onnewvumeteraction_triggered()
{
    run(*this, Type::Meter);
}

void MainWindow::onnewroundmeteraction_triggered()
{
    run(*this, Type::RoundMeter);
}

void MainWindow::onnewcolorroundraction_triggered()
{
    run(*this, Type::ColorRound);
}

void MainWindow::onnewcolorrectraction_triggered()
{
    run(*this, Type::ColorRect);
}

void MainWindow::onneweqaction_triggered()
{
    run(*this, Type::Eq);
}

void MainWindow::onneweqroundaction_triggered()
{
    unselectall();
    const int deck1 = items.size();
    run(*this, Type::EqRound);
    items.at(deck1)->setSelected(true);
}

void MainWindow::onnewsquareaction_triggered()
{
    run(*this, Type::Square);
}

void MainWindow::onnewcircleaction_triggered()
{
    run(*this, Type::Circle);
}

void MainWindow::onnewimageaction_triggered()
{
    run(*this, Type::Image);
}

void MainWindow::onnewcoveraction_triggered()
{
    run(*this, Type::Cover);
}

void MainWindow::onnewvideoaction_triggered()
{
    run(*this, Type::Video);
}

void MainWindow::onnewjogaction_triggered()
{
    run(*this, Type::Jog);
}

void MainWindow::onnewsongposaction_triggered()
{
    run(*this, Type::Songpos);
}

void MainWindow::onnewscratchaction_triggered()
{
    run(*this, Type::Scratch);
}

void MainWindow::onnewbrowseraction_triggered()
{
    run(*this, Type::Browser);
}

void MainWindow::onnewdropzoneaction_triggered()
{
    run(*this, Type::Dropzone);
}

void MainWindow::onnewlogoaction_triggered()
{
    run(*this, Type::Logo);
}

// The classic rhythm and block-style waveforms have no element behind them.
void MainWindow::onnewrhythmaction_triggered() {}
void MainWindow::onnewblockaction_triggered() {}
