// The background element: the skin itself, always element 0, and the
// templates of the background and of group elements.
#include "app/dialogs.h"
#include "app/mainwindow.h"
#include "app/repairs.h"
#include "ui_mainwindow.h"

#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "elements/construction.h"
#include "elements/skinsize.h"
#include "elements/templates.h"
#include "properties/editrecords.h"

#include <QPalette>

QMap<QString, QString> MainWindow::defaultbackground(Repairs *repairs)
{
    templates::Problems problems;
    QMap<QString, QString> map = templates::background(
        elementspath, skinwidth, skinheight, settings.value("skincolor"), settings.value("gridcolor"), &problems);
    if (!problems.isEmpty())
        dialogs::warning(this, "Lumaform", templates::describe(problems));
    // A template without a size a skin can have would leave no canvas to
    // work on: such a side takes the default skin size's.
    const QVector<skinsize::Repair> resized = skinsize::repair(&map, QSize(skinwidth, skinheight));
    if (!resized.isEmpty()) {
        Repairs told;
        told.add(skinsize::brief(resized, "The template tbackgrounddefault.lfd"), resized.size());
        if (repairs)
            repairs->add(told);
        else
            tellrepairs(*this, told);
    }
    return map;
}

bool MainWindow::setskinsize(const QString &width, const QString &height)
{
    const std::optional<double> wide = skinsize::side(width);
    const std::optional<double> high = skinsize::side(height);
    BasicShapesItem *back = shapeitem(0);
    if (!wide || !high || !back || properties.isEmpty())
        return false;
    const QSize before(backwidth, backheight);
    backwidth = skinsize::pixels(*wide);
    backheight = skinsize::pixels(*high);
    scene->setskin(backwidth, backheight);

    // The item keeps the size as given (a width of 640.7 draws 640.7 wide),
    // the map and the panel the text.
    if (back->rect.size() != QSizeF(*wide, *high)) {
        back->resizerect(*wide, *high);
        back->updatelook();
        back->updatehandles();
    }
    QMap<QString, QString> &map = properties[0];
    for (const auto &side : {std::make_pair(QStringLiteral("width"), width),
                             std::make_pair(QStringLiteral("height"), height)}) {
        // Written only when it differs: an unchanged map is saved as it was.
        if (map.value(side.first) != side.second)
            map.insert(side.first, side.second);
    }
    // A side the fields would not take as typed shows as its number.
    const typednumbers::Rule rule = skinsize::rule();
    for (const auto &side : {std::make_pair(ui->skinwidth_edit, width), std::make_pair(ui->skinheight_edit, height)}) {
        const QString shown = edit::fieldText(rule, side.second);
        if (side.first->text() != shown)
            side.first->setText(shown);
    }

    // Each twin stands where its rule puts it on this skin, right away: a
    // later click or selection then finds it in place and changes nothing.
    if (before != QSize(backwidth, backheight))
        placealltwins();
    scene->update();
    return true;
}

bool MainWindow::setskinsize(int width, int height)
{
    return setskinsize(QString::number(width), QString::number(height));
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

    // Callers give a size a skin can have (see defaultbackground and Open,
    // which tell what they repair); this keeps the canvas whatever they give.
    skinsize::repair(&DBack, QSize(skinwidth, skinheight));
    // Read by the rule of every skin side, as setskinsize reads it.
    const double width = skinsize::side(DBack.value("width")).value_or(skinwidth);
    const double height = skinsize::side(DBack.value("height")).value_or(skinheight);
    auto *item = new BasicShapesItem(QRectF(0, 0, width, height), 0, 0, true, backgroundValues(DBack));
    item->setZValue(-9999);
    appendelement(DBack, item);

    QPalette swatch;
    swatch.setBrush(QPalette::Base, QBrush(construction::colour(DBack.value("fill"))));
    ui->back_color->setPalette(swatch);
    ui->back_color->setEnabled(false);
    // The skin's picture boxes show what the canvas draws, not what the
    // project before left them at.
    ui->skinimage_check->setChecked(construction::flag(DBack.value("hasimage")));
    ui->checkBox->setChecked(construction::flag(DBack.value("imagezoom")));
    const QString picture = DBack.value("imagepath");
    ui->skinimage_label->setText(picture.isEmpty() ? QStringLiteral("File ...") : edit::fileName(picture));

    item->active = false;
    item->setFlag(QGraphicsItem::ItemIsMovable, false);
    item->setFlag(QGraphicsItem::ItemIsSelectable, false);
    item->setid(QString());
    item->setgridsize(gridsize);
    item->setgridvisible(gridshow);
    scene->addItem(item);
    connect(item, SIGNAL(sendpos(QString,float,float,float,float)), this,
            SLOT(showtext(QString,float,float,float,float)));

    setskinsize(DBack.value("width"), DBack.value("height"));
    addtreeroot("Background ", QString(), QIcon(QString()), QString());
}
