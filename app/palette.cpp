// The element palette (Elements tool bar) and the library menu.
#include "mainwindow.h"

#include <QHash>
#include "ui_mainwindow.h"

#include <QAction>
#include <QMenu>
#include <QSignalMapper>
#include <QToolBar>
#include <QToolButton>

namespace {

struct PaletteEntry
{
    const char *icon;
    const char *tooltip;
    const char *slot;
    bool spacerafter;
};

const PaletteEntry paletteEntries[] = {
    {"://Resources/add_button_icon.png", "Add a new Action Button", SLOT(onnewbuttonaction_triggered()), false},
    {"://Resources/add_roundbutton_icon.png", "Add a Circular Action Button",
     SLOT(onnewroundbuttonaction_triggered()), true},
    {"://Resources/add_knob_icon.png", "Add a round Fader/Knob", SLOT(onnewknobaction_triggered()), false},
    {"://Resources/add_fader_icon.png", "Add a Linear Fader", SLOT(onnewfaderaction_triggered()), true},
    {"://Resources/add_textzone_icon.png", "Add a Text", SLOT(onnewtextaction_triggered()), false},
    {"://Resources/add_textgroup_icon.png", "Add a Text-Group", SLOT(onnewtextgroupaction_triggered()), true},
    {"://Resources/vumeter_icon.png", "Add a Linear Visual", SLOT(onnewvumeteraction_triggered()), false},
    {"://Resources/roundvisual_icon.png", "Add a Circular Visual", SLOT(onnewroundmeteraction_triggered()), false},
    {"://Resources/add_visual_color_round.png", "Add Circular Color Visual",
     SLOT(onnewcolorroundraction_triggered()), false},
    {"://Resources/add_visual_color_rect.png", "Add Rectangular Color Visual",
     SLOT(onnewcolorrectraction_triggered()), true},
    {"://Resources/eq_icon.png", "Add Equalizer", SLOT(onneweqaction_triggered()), false},
    {"://Resources/eq_round_icon.png", "Add Circular Equalizer", SLOT(onneweqroundaction_triggered()), true},
    {"://Resources/add_rect_icon.png", "Add a Square shape", SLOT(onnewsquareaction_triggered()), false},
    {"://Resources/add_circle_icon.png", "Add a Circle shape", SLOT(onnewcircleaction_triggered()), false},
    {"://Resources/pic_icon.png", "Add Image", SLOT(onnewimageaction_triggered()), true},
    {"://Resources/cover_icon.png", "Add Track's Artwork", SLOT(onnewcoveraction_triggered()), false},
    {"://Resources/video_icon.png", "Add Video Preview", SLOT(onnewvideoaction_triggered()), false},
    {"://Resources/add_jog_icon.png", "Add Jogwheel", SLOT(onnewjogaction_triggered()), true},
    {"://Resources/songpos_icon.png", "Add Song Position Wave", SLOT(onnewsongposaction_triggered()), false},
    {"://Resources/rizazizazuv_icon.png", "Add Scratch Waveform", SLOT(onnewscratchaction_triggered()), false},
    {"://Resources/rhythmwave_icon.png", "Add Classic Rhythm Waveform", SLOT(onnewrhythmaction_triggered()),
     false},
    {"://Resources/blockwave_icon.png", "Add Block-style Waveform", SLOT(onnewblockaction_triggered()), true},
    {"://Resources/add_browser_icon.png", "Add Browser", SLOT(onnewbrowseraction_triggered()), false},
    {"://Resources/dropzone_icon.png", "Add a Deck DropZone", SLOT(onnewdropzoneaction_triggered()), false},
    {"://Resources/tnxlogo_icon.png", "Add Turnix Logo", SLOT(onnewlogoaction_triggered()), true},
    {"://Resources/user_icon.png", "Load a Custom Skin Element", SLOT(onnewloadcustomaction_triggered()), false},
    {"://Resources/save_icon.png", "Save your Custom Skin Element", SLOT(onnewsavecustomaction_triggered()),
     true},
};

struct LibraryEntry
{
    const char *text;
    const char *file;
};

struct LibraryMenu
{
    const char *title;
    QVector<LibraryEntry> entries;
};

const QVector<LibraryMenu> &libraryMenus()
{
    static const QVector<LibraryMenu> menus = {
        {"Deck Controls",
         {
             {"Play button", ":/Custom Elements/deck_play.lfu"},
             {"Stop button", ":/Custom Elements/deck_stop.lfu"},
             {"Cue button", ":/Custom Elements/deck_cue.lfu"},
         }},
        {"Deck Info",
         {
             {"Track's Artist text", ":/Custom Elements/info_artist.lfu"},
             {"Track's Title text", ":/Custom Elements/info_title.lfu"},
         }},
        {"Loop Controls",
         {
             {"Loop button", ":/Custom Elements/loop_active.lfu"},
             {"Loop Half button", ":/Custom Elements/loop_half.lfu"},
             {"Loop Double button", ":/Custom Elements/loop_double.lfu"},
             {"Loop In button", ":/Custom Elements/loop_in.lfu"},
             {"Loop Out button", ":/Custom Elements/loop_out.lfu"},
         }},
        {"Effect Controls",
         {
             {"FX Active button", ":/Custom Elements/fx_active.lfu"},
             {"FX Select button", ":/Custom Elements/fx_select.lfu"},
             {"FX Parameter knob", ":/Custom Elements/fx_slider_1.lfu"},
         }},
        {"Mixer Controls",
         {
             {"Volume fader", ":/Custom Elements/mixer_volume.lfu"},
             {"PFL button", ":/Custom Elements/mixer_pfl.lfu"},
             {"VU Meter visual", ":/Custom Elements/mixer_vumeter.lfu"},
             {"Crossfader", ":/Custom Elements/mixer_crossfader.lfu"},
             {"Gain knob", ":/Custom Elements/mixer_gain.lfu"},
             {"Equalizer High knob", ":/Custom Elements/mixer_eq_high.lfu"},
             {"Equalizer Mid knob", ":/Custom Elements/mixer_eq_mid.lfu"},
             {"Equalizer Low knob", ":/Custom Elements/mixer_eq_low.lfu"},
             {"Filter knob", ":/Custom Elements/mixer_filter.lfu"},
         }},
    };
    return menus;
}

const QSize paletteIconSize(25, 25);

} // namespace

void MainWindow::initmenu()
{
    for (const PaletteEntry &entry : paletteEntries) {
        auto *button = new QToolButton;
        button->setIcon(QIcon(entry.icon));
        button->setIconSize(paletteIconSize);
        button->setToolTip(entry.tooltip);
        ui->mainToolBar->addWidget(button);
        connect(button, SIGNAL(clicked()), this, entry.slot);
        if (entry.spacerafter) {
            auto *spacer = new QWidget;
            ui->mainToolBar->addWidget(spacer);
            spacer->setMinimumWidth(8);
        }
    }

    // The library menu and its sub-menus live as long as the window.
    auto *menu = new QMenu(this);
    QList<QMenu *> submenus;
    for (const LibraryMenu &m : libraryMenus()) {
        auto *submenu = new QMenu(m.title, menu);
        submenus.append(submenu);
        menu->addMenu(submenu);
    }
    QList<QPair<QAction *, QString>> actions;
    for (int i = 0; i < libraryMenus().size(); ++i) {
        for (const LibraryEntry &entry : libraryMenus().at(i).entries) {
            auto *action = new QAction(entry.text, this);
            submenus.at(i)->addAction(action);
            actions.append({action, entry.file});
        }
    }

    auto *library = new QToolButton;
    library->setMenu(menu);
    library->setPopupMode(QToolButton::MenuButtonPopup);
    ui->mainToolBar->addWidget(library);
    library->setIcon(QIcon("://Resources/smart_icon.png"));
    library->setIconSize(paletteIconSize);
    library->setToolTip("Add a Skin Element from LF Library");

    auto *mapper = new QSignalMapper(this);
    for (const auto &a : qAsConst(actions)) {
        connect(a.first, SIGNAL(triggered()), mapper, SLOT(map()));
        mapper->setMapping(a.first, a.second);
    }
    connect(mapper, SIGNAL(mapped(QString)), this, SLOT(loadsmartelement(QString)));
}

QIcon MainWindow::geticon(QString type)
{
    static const QHash<QString, QString> icons = {
        {"button", "://Resources/add_button_icon.png"},
        {"roundbutton", "://Resources/add_roundbutton_icon.png"},
        {"knob", "://Resources/add_knob_icon.png"},
        {"fader", "://Resources/add_fader_icon.png"},
        {"text", "://Resources/add_textzone_icon.png"},
        {"textgroup", "://Resources/add_textgroup_icon.png"},
        {"jog", "://Resources/add_jog_icon.png"},
        {"meter", "://Resources/vumeter_icon.png"},
        {"square", "://Resources/add_rect_icon.png"},
        {"eq", "://Resources/eq_icon.png"},
        {"eqround", "://Resources/eq_round_icon.png"},
        {"circle", "://Resources/add_circle_icon.png"},
        {"songpos", "://Resources/songpos_icon.png"},
        {"dropzone", "://Resources/dropzone_icon.png"},
        {"image", "://Resources/pic_icon.png"},
        {"scratch", "://Resources/wave_icon.png"},
        {"video", "://Resources/video_icon.png"},
        {"cover", "://Resources/cover_icon.png"},
        {"logo", "://Resources/tnxlogo_icon.png"},
        {"browser", "://Resources/add_browser_icon.png"},
        {"roundmeter", "://Resources/add_fader_icon.png"},
    };
    // A QIcon made from a file decodes the picture at once; every element's
    // tree row asks for one, so each picture is decoded once and shared.
    static QHash<QString, QIcon> made;
    const QString path = icons.value(type, QStringLiteral("://Resources/add_button_icon.png"));
    auto it = made.constFind(path);
    if (it == made.constEnd())
        it = made.insert(path, QIcon(path));
    return *it;
}
