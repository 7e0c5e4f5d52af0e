// The background element: the skin itself, always element 0.
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "files/keyvalue.h"

#include <QFile>

QMap<QString, QString> MainWindow::defaultbackground()
{
    const QString user = elementspath + "/tbackgrounddefault.lfd";
    if (QFile::exists(user))
        return keyvalue::readMap(user);
    return {
        {"type", "back"},
        {"posx", "0"},
        {"posy", "0"},
        {"width", QString::number(skinwidth)},
        {"height", QString::number(skinheight)},
        {"fill", settings.value("skincolor")},
        {"selfill", settings.value("gridcolor")},
        {"hasimage", "0"},
        {"imagepath", QString()},
        {"imagename", QString()},
        {"imagezoom", "0"},
    };
}

// The background shows the skin colour, the grid colour and an optional
// picture; every other colour set stays black with the "no preview" gradient.
static ItemValues backgroundValues(const QMap<QString, QString> &map)
{
    ItemValues v;
    v.shapetype = 21;
    const QColor black(Qt::black);
    for (QColor *c : {&v.fill, &v.fillend, &v.border, &v.borderend, &v.selfill, &v.selfillend, &v.selborder,
                      &v.selborderend, &v.overfill, &v.overfillend, &v.overborder, &v.overborderend,
                      &v.overselfill, &v.overselfillend, &v.overselborder, &v.overselborderend, &v.faderfill,
                      &v.faderfillend, &v.faderborder, &v.faderborderend, &v.text, &v.seltext, &v.overtext,
                      &v.overseltext})
        *c = black;
    for (int *g : {&v.fillgrad, &v.bordergrad, &v.selfillgrad, &v.selbordergrad, &v.overfillgrad,
                   &v.overbordergrad, &v.overselfillgrad, &v.overselbordergrad, &v.faderfillgrad,
                   &v.faderbordergrad})
        *g = 9;
    v.fill = QColor(map.value("fill"));
    v.selfill = QColor(map.value("selfill"));
    v.texttext = map.value("imagepath");
    v.frommiddle = map.value("hasimage") == "1";
    v.imagezoom = map.value("imagezoom") == "1";
    return v;
}

void MainWindow::addbackground(QMap<QString, QString> DBack)
{
    properties.append(DBack);
    const QRectF rect(0, 0, DBack.value("width").toFloat(), DBack.value("height").toFloat());
    auto *item = new BasicShapesItem(rect, 0, 0, true, backgroundValues(DBack));
    items.append(item);
    item->active = false;
    item->setFlag(QGraphicsItem::ItemIsMovable, false);
    item->setFlag(QGraphicsItem::ItemIsSelectable, false);
    item->setZValue(-9999);
    item->setgridsize(gridsize);
    item->setgridvisible(gridshow);
    scene->addItem(item);
    connect(item, SIGNAL(sendpos(QString,float,float,float,float)), this,
            SLOT(showtext(QString,float,float,float,float)));

    backwidth = int(DBack.value("width").toDouble());
    backheight = int(DBack.value("height").toDouble());
    ui->skinwidth_edit->setText(DBack.value("width"));
    ui->skinheight_edit->setText(DBack.value("height"));
    ui->back_color->setText(DBack.value("fill"));
    ui->back_color->setEnabled(false);
    addtreeroot("Background ", QString(), QIcon(), QString());
}
