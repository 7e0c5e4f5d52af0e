// The background element: the skin itself, always element 0, and the
// templates of the background and of group elements.
#include "app/dialogs.h"
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "elements/construction.h"
#include "elements/templates.h"

#include <QPalette>

QMap<QString, QString> MainWindow::defaultbackground()
{
    templates::Problems problems;
    const QMap<QString, QString> map = templates::background(
        elementspath, skinwidth, skinheight, settings.value("skincolor"), settings.value("gridcolor"), &problems);
    if (!problems.isEmpty())
        dialogs::warning(this, "Lumaform", templates::describe(problems));
    return map;
}

void MainWindow::setskinsize(int width, int height)
{
    backwidth = width;
    backheight = height;
    scene->setskin(width, height);
}

QMap<QString, QString> MainWindow::defaultcomplex()
{
    return templates::complex();
}

namespace {

// The background shows the skin colour, the grid colour and an optional
// picture; every other colour set stays black with the "no preview" gradient.
ItemValues backgroundValues(const QMap<QString, QString> &map)
{
    using namespace construction;
    Kind kind;
    kind.shape = Shape::Background;
    ItemValues v = itemValues(map, kind);
    const QColor black(Qt::black);
    for (QColor *c : {&v.fillend, &v.border, &v.borderend, &v.selfillend, &v.selborder, &v.selborderend,
                      &v.overfill, &v.overfillend, &v.overborder, &v.overborderend, &v.overselfill,
                      &v.overselfillend, &v.overselborder, &v.overselborderend, &v.text, &v.seltext,
                      &v.overtext, &v.overseltext})
        *c = black;
    for (int *g : {&v.fillgrad, &v.bordergrad, &v.selfillgrad, &v.selbordergrad, &v.overfillgrad,
                   &v.overbordergrad, &v.overselfillgrad, &v.overselbordergrad, &v.faderfillgrad,
                   &v.faderbordergrad})
        *g = 9;
    v.textalign = 0;
    v.texttext = map.value("imagepath");
    v.hasimage = flag(map.value("hasimage"));
    v.imagezoom = flag(map.value("imagezoom"));
    return v;
}

} // namespace

void MainWindow::addbackground(QMap<QString, QString> DBack)
{
    // Element 0 exists once per project: a second background block in a
    // hand-made project file would otherwise land at another index.
    if (!properties.isEmpty())
        return;

    const double width = construction::real(DBack.value("width"));
    const double height = construction::real(DBack.value("height"));
    auto *item = new BasicShapesItem(QRectF(0, 0, width, height), 0, 0, true, backgroundValues(DBack));
    item->setZValue(-9999);
    appendelement(DBack, item);

    QPalette swatch;
    swatch.setBrush(QPalette::Base, QBrush(construction::colour(DBack.value("fill"))));
    ui->back_color->setPalette(swatch);
    ui->back_color->setEnabled(false);

    item->active = false;
    item->setFlag(QGraphicsItem::ItemIsMovable, false);
    item->setFlag(QGraphicsItem::ItemIsSelectable, false);
    item->setid(QString());
    item->setgridsize(gridsize);
    item->setgridvisible(gridshow);
    scene->addItem(item);
    connect(item, SIGNAL(sendpos(QString,float,float,float,float)), this,
            SLOT(showtext(QString,float,float,float,float)));

    ui->skinwidth_edit->setText(DBack.value("width"));
    ui->skinheight_edit->setText(DBack.value("height"));
    setskinsize(int(width), int(height));
    addtreeroot("Background ", QString(), QIcon(QString()), QString());
}
