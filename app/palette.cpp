// The element palette (Elements tool bar) and the library menu.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "elements/registry.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QSignalMapper>
#include <QToolBar>
#include <QToolButton>
#include <optional>

namespace {

// The palette buttons that add no element of a type: they follow the type
// named before them (none: the end of the palette).
struct ExtraEntry
{
    const char *icon;
    const char *tooltip;
    // The text SLOT() makes, which connect looks up by name at run time: a misspelt slot still
    // compiles and leaves its button doing nothing.
    const char *slot;
    bool spacerafter;
    // Two empty optionals compare equal, and an empty one equals no type, so entries without a
    // type match only the last extrasAfter call in initmenu.
    std::optional<registry::Type> after;
};

// Entries with the same `after` get their buttons in the order given here: after Scratch comes the
// rhythm waveform, then the block waveform with its spacer.
const ExtraEntry extraEntries[] = {
    {"://Resources/rhythmwave_icon.png", "Add Classic Rhythm Waveform", SLOT(onnewrhythmaction_triggered()), false,
     registry::Type::Scratch},
    {"://Resources/blockwave_icon.png", "Add Block-style Waveform", SLOT(onnewblockaction_triggered()), true,
     registry::Type::Scratch},
    {"://Resources/user_icon.png", "Load a Custom Skin Element", SLOT(onnewloadcustomaction_triggered()), false,
     std::nullopt},
    {"://Resources/save_icon.png", "Save your Custom Skin Element", SLOT(onnewsavecustomaction_triggered()), true,
     std::nullopt},
};

struct LibraryEntry
{
    const char *text;
    // Serves both as what a menu choice passes to loadsmartelement and as the key libraryentry
    // searches by, compared exactly, case included. Of two entries with the same path,
    // libraryentry would find only the first.
    const char *file;
};

struct LibraryMenu
{
    const char *title;
    QVector<LibraryEntry> entries;
};

// The one table behind both the menu and libraryentry, built at the first call and kept until the
// program ends, so references into it stay good.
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

// Appends to the tool bar in the order the buttons are to appear, so ui->mainToolBar must exist
// already, and a second call would add everything again.
void MainWindow::initmenu()
{
    // The button and the spacer are made without a parent because addWidget hands them to the tool
    // bar, which then deletes them.
    auto add = [this](const char *icon, const char *tooltip, bool spacerafter) {
        auto *button = new QToolButton;
        button->setIcon(QIcon(icon));
        button->setIconSize(paletteIconSize);
        button->setToolTip(tooltip);
        ui->mainToolBar->addWidget(button);
        if (spacerafter) {
            auto *spacer = new QWidget;
            ui->mainToolBar->addWidget(spacer);
            spacer->setMinimumWidth(8);
        }
        return button;
    };
    auto extrasAfter = [this, &add](std::optional<registry::Type> type) {
        for (const ExtraEntry &e : extraEntries)
            if (e.after == type)
                connect(add(e.icon, e.tooltip, e.spacerafter), SIGNAL(clicked()), this, e.slot);
    };
    // The element types in their records' order, each followed by the extras
    // that name it.
    for (const registry::Record &r : registry::all()) {
        // A record without a palette icon gets no button, and extras naming its type are skipped
        // with it.
        if (!r.palette.icon)
            continue;
        QToolButton *button = add(r.palette.icon, r.palette.tooltip, r.palette.spacerAfter);
        if (r.palette.slot) {
            connect(button, SIGNAL(clicked()), this, r.palette.slot);
        } else {
            // The lambda runs long after this loop has moved on, so it holds its own copy of the
            // type.
            const registry::Type type = r.type;
            connect(button, &QToolButton::clicked, this, [this, type] { registry::addFromPalette(*this, type); });
        }
        extrasAfter(r.type);
    }
    extrasAfter(std::nullopt);

    // The library menu and its sub-menus live as long as the window.
    auto *menu = new QMenu(this);
    // Kept in the order of libraryMenus(): the loop below pairs sub-menu i with the entries of
    // menu i.
    QList<QMenu *> submenus;
    for (const LibraryMenu &m : libraryMenus()) {
        auto *submenu = new QMenu(m.title, menu);
        submenus.append(submenu);
        menu->addMenu(submenu);
    }
    QList<QPair<QAction *, QString>> actions;
    for (int i = 0; i < libraryMenus().size(); ++i) {
        for (const LibraryEntry &entry : libraryMenus().at(i).entries) {
            // Adding an action to a menu does not make the menu its owner, so the window is its
            // parent.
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

    // triggered() does not say which file is meant, so the mapper finds the path by the sending
    // action: choosing "Cue button" emits mapped(":/Custom Elements/deck_cue.lfu").
    auto *mapper = new QSignalMapper(this);
    for (const auto &a : qAsConst(actions)) {
        connect(a.first, SIGNAL(triggered()), mapper, SLOT(map()));
        mapper->setMapping(a.first, a.second);
    }
    connect(mapper, SIGNAL(mapped(QString)), this, SLOT(loadsmartelement(QString)));
}

// Turns a library path back into its menu text: ":/Custom Elements/loop_in.lfu" gives "Loop In
// button". A path not in the table gives a null string.
QString MainWindow::libraryentry(const QString &file)
{
    for (const LibraryMenu &m : libraryMenus())
        for (const LibraryEntry &entry : m.entries)
            if (file == QLatin1String(entry.file))
                return QString::fromUtf8(entry.text);
    return QString();
}

// Looks first by type, which saves the registry search, then by path, so that types with the same
// picture share one icon. The caches are static and have no lock: call it from the GUI thread
// only.
QIcon MainWindow::geticon(QString type)
{
    // A QIcon made from a file decodes the picture at once; every element's
    // tree row asks for one, so each picture is decoded once and shared.
    static QHash<QString, QIcon> byPath;
    static QHash<QString, QIcon> byType;
    auto it = byType.constFind(type);
    if (it != byType.constEnd())
        return *it;
    const registry::Record *r = registry::find(type);
    // An unknown type and a known one without a tree icon both fall back to the add button's
    // picture.
    const QString path = QLatin1String(r && r->treeIcon ? r->treeIcon : "://Resources/add_button_icon.png");
    auto made = byPath.constFind(path);
    if (made == byPath.constEnd())
        made = byPath.insert(path, QIcon(path));
    // Only the known types are kept by type: any text may name a type.
    if (r)
        byType.insert(type, *made);
    // Still valid after the insertion above, since `made` points into byPath and only byType has
    // changed.
    return *made;
}
