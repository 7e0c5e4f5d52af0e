#pragma once
// Knobs a user places on a shown editor, and where the export puts them:
// shared by the tests of the skin's canvas, its size and the commands.
#include "editorfixture.h"
#include "palettecommands.h"
#include "scripteddialogs.h"
#include "skincheck.h"
#include "zipentries.h"

#include <QDomDocument>
#include <QPushButton>

// A knob from the palette (where the view shows the skin), clicked and typed
// to (x, y); its index, -1 when the palette has no knob.
inline int knobAt(ShownEditor &e, int x, int y)
{
    const int i = e.w.properties.size();
    if (!pressPalette(e.w, registry::Type::Knob))
        return -1;
    e.click(i);
    enterNumber(e.w.ui->item_xpos, x);
    enterNumber(e.w.ui->item_ypos, y);
    return i;
}

// A rubber band over the elements, from clear of their handles above and
// left of them.
inline void band(ShownEditor &e, const QList<int> &elements)
{
    QRectF area;
    for (int i : elements)
        area |= QRectF(e.w.items.at(i)->pos(), e.w.items.at(i)->rect.size());
    viewDrag(e.view(), e.onView(area.topLeft() - QPointF(16, 16)), e.onView(area.bottomRight() + QPointF(4, 4)), 4);
}

// The skin package an export under `name` writes.
inline QString packagePath(const QString &name)
{
    return testenv::home().path() + "/Documents/Turnix/skins/" + name + ".zip";
}

// Exports through the export dialog under `name`, the dialog answered by
// `script`; the messages the export showed.
inline QStringList exportAs(ScriptedDialogs &script, MainWindow &w, const QString &name)
{
    script.execs << [name](QDialog *d) {
        d->findChild<QLineEdit *>("skinname")->setText(name);
        d->findChild<QPushButton *>("pushButton")->click();
        return d->result();
    };
    script.asked.clear();
    w.on_actionExport_triggered();
    return script.asked;
}

// The places the package's skin.xml gives its sliders (a knob is one), in
// the order it lists them; a place that is not two numbers is left out.
inline QList<QPointF> sliderPlaces(const QString &package)
{
    QDomDocument xml;
    xml.setContent(unzip(package).value("skin.xml"));
    QList<QPointF> places;
    const QDomNodeList sliders = xml.elementsByTagName("slider");
    for (int k = 0; k < sliders.size(); ++k) {
        const QDomElement pos = sliders.at(k).firstChildElement("pos");
        double x = 0, y = 0;
        if (skincheck::value(pos.attribute("x"), &x) && skincheck::value(pos.attribute("y"), &y))
            places << QPointF(x, y);
    }
    return places;
}
