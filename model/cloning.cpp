// The Clone command: each selected deck-1 element is built again by its
// type's constructor from a copy of its map, with its deck-2 child.
#include "app/mainwindow.h"

#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "model/mapvalues.h"
#include "model/placement.h"

#include <QHash>

namespace {

using Map = QMap<QString, QString>;
using Constructor = int (*)(MainWindow *w, const Map &map, int deck, int parent);

// One row per element type; the child of a clone is built by its deck-1
// element's row. Group elements and inert blocks have no row and are not cloned.
const QHash<QString, Constructor> &cloneTypes()
{
    static const QHash<QString, Constructor> table = {
        {"button", +[](MainWindow *w, const Map &m, int deck, int parent) { return w->add_button(false, m, false, deck, parent); }},
        {"roundbutton", +[](MainWindow *w, const Map &m, int deck, int parent) { return w->add_button(false, m, true, deck, parent); }},
        {"knob", +[](MainWindow *w, const Map &m, int deck, int parent) { return w->add_knob(false, m, deck, parent); }},
        {"fader", +[](MainWindow *w, const Map &m, int deck, int parent) { return w->addfader(false, m, deck, parent); }},
        {"meter", +[](MainWindow *w, const Map &m, int deck, int parent) { return w->addmeter(false, m, deck, parent); }},
        {"image", +[](MainWindow *w, const Map &m, int deck, int parent) { return w->add_image(false, m, deck, parent); }},
        {"square", +[](MainWindow *w, const Map &m, int deck, int parent) { return w->add_square(false, m, false, deck, parent); }},
        {"circle", +[](MainWindow *w, const Map &m, int deck, int parent) { return w->add_square(false, m, true, deck, parent); }},
        {"text", +[](MainWindow *w, const Map &m, int deck, int parent) { return w->add_textzone(false, m, deck, parent); }},
        {"textgroup", +[](MainWindow *w, const Map &m, int deck, int parent) { return w->add_textgroup(false, m, deck, parent); }},
        {"video", +[](MainWindow *w, const Map &m, int deck, int parent) { return w->add_video(false, m, deck, parent); }},
        {"jog", +[](MainWindow *w, const Map &m, int deck, int parent) { return w->add_jog(false, m, deck, parent); }},
        {"eq", +[](MainWindow *w, const Map &m, int deck, int parent) { return w->add_eq(false, m, deck, parent); }},
        {"eqround", +[](MainWindow *w, const Map &m, int deck, int parent) { return w->add_eqround(false, m, deck, parent); }},
        {"songpos", +[](MainWindow *w, const Map &m, int deck, int parent) { return w->add_songpos(false, m, deck, parent); }},
        {"scratch", +[](MainWindow *w, const Map &m, int deck, int parent) { return w->add_scratch(false, m, deck, parent); }},
        {"browser", +[](MainWindow *w, const Map &m, int deck, int parent) { return w->add_browser(false, m, deck, parent); }},
        {"logo", +[](MainWindow *w, const Map &m, int deck, int parent) { return w->add_logo(false, m, deck, parent); }},
        {"dropzone", +[](MainWindow *w, const Map &m, int deck, int parent) { return w->add_dropzone(false, m, deck, parent); }},
        {"roundmeter", +[](MainWindow *w, const Map &m, int deck, int parent) { return w->add_roundvisual(false, m, deck, parent); }},
        {"colorround", +[](MainWindow *w, const Map &m, int deck, int parent) { return w->add_colorroundvisual(false, m, deck, parent); }},
        {"colorrect", +[](MainWindow *w, const Map &m, int deck, int parent) { return w->add_colorrectvisual(false, m, deck, parent); }},
        {"cover", +[](MainWindow *w, const Map &m, int deck, int parent) { return w->add_cover(false, m, deck, parent); }},
    };
    return table;
}

constexpr float Offset = 30.0f;

} // namespace

int MainWindow::clone_element()
{
    const QList<int> list = get_selected_list();
    if (list.isEmpty())
        return 1;

    int last = 0;
    for (int e : list) {
        if (e < 1 || e >= properties.size() || isplaceholder(e) || !mapvalues::isLive(properties.at(e)))
            continue;
        const Constructor make = cloneTypes().value(properties.at(e).value("type"));
        if (!make)
            continue;
        const Map source = properties.at(e);
        const int q = make(this, source, source.value("deck").toInt(), 0);
        BasicShapesItem *clone = shapeitem(q);
        if (!clone)
            continue;
        last = q;

        // Placed before it joins the scene: no snapping, clamping or report.
        const float x = mapvalues::real(source, "posx") + Offset;
        const float y = mapvalues::real(source, "posy") + Offset;
        clone->setX(placement::pixel(x));
        clone->setY(placement::pixel(y));
        // The map says where the item is, even before the clone next reports.
        properties[q].insert("posx", placement::numberText(x));
        properties[q].insert("posy", placement::numberText(y));
        scene->addItem(clone);

        const int c = get_child(e);
        // A child deleted on its own stays deleted: the clone gets none. A
        // child hidden because its element is master or deck-less is built
        // hidden, ready for the clone to become deck 1 again.
        if (c < 1 || isplaceholder(c) || mapvalues::whole(properties.at(c), "remove") != 0)
            continue;
        const Map childmap = properties.at(c);
        const int wc = make(this, childmap, 2, q);
        BasicShapesItem *child = shapeitem(wc);
        if (!child)
            continue;
        updatepos(wc);
        scene->addItem(child);
        if (mapvalues::whole(childmap, "delete") != 0)
            child->setVisible(false);
        clone->setSelected(true);
        clone->setSelected(false);
    }

    unselectall();
    if (BasicShapesItem *item = last > 0 ? shapeitem(last) : nullptr)
        item->setSelected(true);
    return 1;
}

void MainWindow::on_action_cloneitem_triggered()
{
    clone_element();
}
