// Palette commands: each builds its element type's templates and hands them
// to the type's constructor, the deck-1 element first and its deck-2 child
// after it (the browser and the logo: one master element), then puts the new
// items on the canvas. Creating an element changes no selection and shows no
// message; only the circular equalizer selects its new deck-1 element.
#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"

namespace {

using Map = QMap<QString, QString>;
using Template = Map (MainWindow::*)();
using Constructor = int (MainWindow::*)(bool, Map, int, int);

struct Command
{
    // Written into every template map handed over: a hand-made template file
    // without the right "type" would otherwise give an element drawn as one
    // type and saved as another (or as none at all).
    const char *type;
    Template left;
    Template right; // nullptr: a single master element
    Constructor build;
};

void run(MainWindow &w, const Command &c)
{
    auto map = [&](Template t) {
        Map m = (w.*t)();
        m.insert("type", c.type);
        return m;
    };
    if (!c.right) {
        const int master = (w.*c.build)(false, map(c.left), 0, 0);
        w.scene->addItem(w.items.at(master));
        return;
    }
    const int deck1 = (w.*c.build)(false, map(c.left), 1, 0);
    const int deck2 = (w.*c.build)(false, map(c.right), 2, deck1);
    w.scene->addItem(w.items.at(deck1));
    w.scene->addItem(w.items.at(deck2));
}

// Buttons and shapes: the constructor writes the type its round flag chooses.
void addButtonPair(MainWindow &w, bool round)
{
    const int deck1 = w.add_button(false, w.defaultleftbutton(round), round, 1, 0);
    const int deck2 = w.add_button(false, w.defaultrightbutton(round), round, 2, deck1);
    w.scene->addItem(w.items.at(deck1));
    w.scene->addItem(w.items.at(deck2));
}

void addShapePair(MainWindow &w, bool round)
{
    const int deck1 = w.add_square(false, w.defaultsquare(), round, 1, 0);
    const int deck2 = w.add_square(false, w.defaultsquare(), round, 2, deck1);
    w.scene->addItem(w.items.at(deck1));
    w.scene->addItem(w.items.at(deck2));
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

void MainWindow::onnewknobaction_triggered()
{
    run(*this, {"knob", &MainWindow::defaultleftknob, &MainWindow::defaultrightknob, &MainWindow::add_knob});
}

void MainWindow::onnewfaderaction_triggered()
{
    run(*this, {"fader", &MainWindow::defaultleftfader, &MainWindow::defaultrightfader, &MainWindow::addfader});
}

void MainWindow::onnewtextaction_triggered()
{
    run(*this, {"text", &MainWindow::defaultlefttext, &MainWindow::defaultrighttext, &MainWindow::add_textzone});
}

void MainWindow::onnewtextgroupaction_triggered()
{
    run(*this, {"textgroup", &MainWindow::defaultlefttextgroup, &MainWindow::defaultrighttextgroup,
                &MainWindow::add_textgroup});
}

void MainWindow::onnewvumeteraction_triggered()
{
    run(*this,
        {"meter", &MainWindow::defaultleftvumeter, &MainWindow::defaultrightvumeter, &MainWindow::addmeter});
}

void MainWindow::onnewroundmeteraction_triggered()
{
    run(*this, {"roundmeter", &MainWindow::defaultleftroundmeter, &MainWindow::defaultrightroundmeter,
                &MainWindow::add_roundvisual});
}

void MainWindow::onnewcolorroundraction_triggered()
{
    run(*this, {"colorround", &MainWindow::defaultcolorvisualround, &MainWindow::defaultcolorvisualround,
                &MainWindow::add_colorroundvisual});
}

void MainWindow::onnewcolorrectraction_triggered()
{
    run(*this, {"colorrect", &MainWindow::defaultcolorvisualrect, &MainWindow::defaultcolorvisualrect,
                &MainWindow::add_colorrectvisual});
}

void MainWindow::onneweqaction_triggered()
{
    run(*this, {"eq", &MainWindow::defaultlefteq, &MainWindow::defaultrighteq, &MainWindow::add_eq});
}

void MainWindow::onneweqroundaction_triggered()
{
    unselectall();
    const int deck1 = items.size();
    run(*this,
        {"eqround", &MainWindow::defaultlefteqround, &MainWindow::defaultrighteqround, &MainWindow::add_eqround});
    items.at(deck1)->setSelected(true);
}

void MainWindow::onnewsquareaction_triggered()
{
    addShapePair(*this, false);
}

void MainWindow::onnewcircleaction_triggered()
{
    addShapePair(*this, true);
}

void MainWindow::onnewimageaction_triggered()
{
    run(*this, {"image", &MainWindow::defaultimage, &MainWindow::defaultimage, &MainWindow::add_image});
}

void MainWindow::onnewcoveraction_triggered()
{
    run(*this, {"cover", &MainWindow::defaultcover, &MainWindow::defaultcover, &MainWindow::add_cover});
}

void MainWindow::onnewvideoaction_triggered()
{
    run(*this, {"video", &MainWindow::defaultvideo, &MainWindow::defaultvideo, &MainWindow::add_video});
}

void MainWindow::onnewjogaction_triggered()
{
    run(*this, {"jog", &MainWindow::defaultleftjog, &MainWindow::defaultrightjog, &MainWindow::add_jog});
}

void MainWindow::onnewsongposaction_triggered()
{
    run(*this,
        {"songpos", &MainWindow::defaultleftsongpos, &MainWindow::defaultrightsongpos, &MainWindow::add_songpos});
}

void MainWindow::onnewscratchaction_triggered()
{
    run(*this, {"scratch", &MainWindow::defaultscratch, &MainWindow::defaultscratch, &MainWindow::add_scratch});
}

void MainWindow::onnewbrowseraction_triggered()
{
    run(*this, {"browser", &MainWindow::defaultbrowser, nullptr, &MainWindow::add_browser});
}

void MainWindow::onnewdropzoneaction_triggered()
{
    run(*this, {"dropzone", &MainWindow::defaultleftdropzone, &MainWindow::defaultrightdropzone,
                &MainWindow::add_dropzone});
}

void MainWindow::onnewlogoaction_triggered()
{
    run(*this, {"logo", &MainWindow::defaultlogo, nullptr, &MainWindow::add_logo});
}

// The classic rhythm and block-style waveforms have no element behind them.
void MainWindow::onnewrhythmaction_triggered() {}
void MainWindow::onnewblockaction_triggered() {}
