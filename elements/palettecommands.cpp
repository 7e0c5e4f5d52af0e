// Palette commands: each builds its element type's templates and hands them
// to the type's constructor, the deck-1 element first and its deck-2 child
// after it, then puts the new items on the canvas. Creating an element
// changes no selection and shows no message.
#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"

#include <functional>

namespace {

using Map = QMap<QString, QString>;
using Build = std::function<int(Map map, int deck, int parent)>;

// Deck-1 element from `left`, its deck-2 child from `right`, both onto the canvas.
void addPair(MainWindow &w, const std::function<Map()> &left, const std::function<Map()> &right,
             const Build &build)
{
    const int deck1 = build(left(), 1, 0);
    const int deck2 = build(right(), 2, deck1);
    w.scene->addItem(w.items.at(deck1));
    w.scene->addItem(w.items.at(deck2));
}

void addButtonPair(MainWindow &w, bool round)
{
    addPair(
        w, [&] { return w.defaultleftbutton(round); }, [&] { return w.defaultrightbutton(round); },
        [&](Map map, int deck, int parent) { return w.add_button(false, map, round, deck, parent); });
}

} // namespace

void MainWindow::onnewbuttonaction_triggered()
{
    addButtonPair(*this, false);
}

void MainWindow::onnewroundbuttonaction_triggered()
{
    addButtonPair(*this, true);
}

// The commands below build element types whose constructors are not in yet.
void MainWindow::onnewknobaction_triggered() {}
void MainWindow::onnewfaderaction_triggered() {}
void MainWindow::onnewtextaction_triggered() {}
void MainWindow::onnewtextgroupaction_triggered() {}
void MainWindow::onnewvumeteraction_triggered() {}
void MainWindow::onnewroundmeteraction_triggered() {}
void MainWindow::onnewcolorroundraction_triggered() {}
void MainWindow::onnewcolorrectraction_triggered() {}
void MainWindow::onneweqaction_triggered() {}
void MainWindow::onneweqroundaction_triggered() {}
void MainWindow::onnewsquareaction_triggered() {}
void MainWindow::onnewcircleaction_triggered() {}
void MainWindow::onnewimageaction_triggered() {}
void MainWindow::onnewcoveraction_triggered() {}
void MainWindow::onnewvideoaction_triggered() {}
void MainWindow::onnewjogaction_triggered() {}
void MainWindow::onnewsongposaction_triggered() {}
void MainWindow::onnewscratchaction_triggered() {}
void MainWindow::onnewbrowseraction_triggered() {}
void MainWindow::onnewdropzoneaction_triggered() {}
void MainWindow::onnewlogoaction_triggered() {}

// The classic rhythm and block-style waveforms have no element behind them.
void MainWindow::onnewrhythmaction_triggered() {}
void MainWindow::onnewblockaction_triggered() {}
