#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "canvas/graphics_view_zoom.h"
#include "canvas/itemgeometry.h"
#include "canvas/lookpictures.h"
#include "compacttabs.h"
#include "elements/skinsize.h"
#include "formfit.h"
#include "formscale.h"
#include "memoryreserve.h"
#include "platform.h"
#include "repairs.h"
#include "properties/editrecords.h"
#include "properties/panellayouts.h"
#include "wheelguard.h"
#include "workfolders.h"

#include <QApplication>
#include <QCloseEvent>
#include <QSettings>
#include <QStatusBar>

namespace {

// The texts the property panel shows for some element type only: its
// titles and the captions its layouts give labels and tabs.
QStringList typeCaptions()
{
    QStringList captions;
    for (const QString &type : panel::types()) {
        const panel::Layout *layout = panel::layout(type);
        captions << layout->title << layout->colourCaptions << layout->actionCaptions;
        for (const panel::Caption &caption : layout->captions)
            captions << caption.text;
    }
    return captions;
}

// The property and skin panels follow the desktop's font: their text keeps
// its size beside the desktop's, and their rectangles grow as much as their
// texts did. `scale` keeps the factor for the places the panel's layouts give.
void fitpanels(Ui::MainWindow &ui, qreal &scale)
{
    const QFont font = formfit::panelFont(QApplication::font());
    ui.groupBox->setFont(font);
    ui.groupBox_5->setFont(font);
    // The skin's W and H and an element's X and Y were drawn to show the
    // largest value each takes whole (the widest skin, a place on it), so
    // they grow as that value's digits do.
    const QString widest = QString::number(skinsize::largest);
    scale = qMax(formfit::factor(ui.groupBox, typeCaptions() << widest), formfit::factor(ui.groupBox_5, {widest}));
    formfit::scale(ui.scrollArea, scale);
    formfit::scale(ui.groupBox_5, scale);
    // The skin panel's boxes wrap where the room beside the dock is narrower
    // than drawn; its two rows are drawn two pixels apart.
    formfit::wrapRows(ui.groupBox_5,
                      {{ui.groupBox_skin3}, {ui.groupBox_skin1}, {ui.groupBox_select}, {ui.groupBox_grid},
                       {ui.groupBox_2}, {ui.plainTextEdit, ui.pushButton}},
                      formscale::length(2, scale));
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent),
      appname("Lumaform"),
      documentspath(platform::documentsPath()),
      groupcolors({QColor(Qt::transparent), QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue),
                   QColor(Qt::yellow), QColor(Qt::magenta), QColor(Qt::cyan)}),
      groupmodes({0, 1, 1, 1, 1, 1, 1})
{
    const workfolders::Paths paths = workfolders::pathsFor(documentspath);
    workpath = paths.work;
    projectspath = paths.projects;
    profilespath = paths.profiles;
    elementspath = paths.elements;
    iconspath = paths.icons;

    // Held from the start, while memory is plentiful.
    memoryreserve::keep();
    ui = new Ui::MainWindow;
    ui->setupUi(this);
    // Labels that show a picture's file name or a font's family show it as
    // written, never as markup.
    for (QLabel *label : {ui->ImageName_label, ui->logoName_label, ui->jogfill_image_label, ui->icon_name,
                          ui->skinimage_label, ui->item_textfont, ui->textgroup_fontname})
        label->setTextFormat(Qt::PlainText);
    compacttabs::apply(ui->groupBox);
    fitpanels(*ui, panelscale);
    edit::attachNumberFields(*this);
    edit::holdRanges(*this);
    wheelguard::install(this);
    setWindowTitle(appname + " - New Project");
    initdock();
    createfolders();
    loadsettings();
    // The handle size the items take, as the per-user store holds it.
    itemgeometry::readHandleSize(QSettings());

    const QSize screen = platform::primaryScreenSize();
    screenheight = screen.height();
    screenwidth = screen.width();

    gridshow = settings.value("gridshow").toInt() != 0;
    gridsnap = settings.value("gridsnap").toInt() != 0;
    gridstep = settings.value("gridstep").toInt();
    gridsize = settings.value("gridsize").toInt();
    ui->gridsizebox->setSingleStep(gridstep);
    skintype = settings.value("skintype").toInt();
    // The default skin size, by the rule of every skin side; one settings.xml
    // gives that no skin can have is told once the window stands.
    struct DefaultSide
    {
        const char *key, *name;
        int *size;
        int screen, fallback;
    };
    const DefaultSide sides[] = {{"skinwidth", "width", &skinwidth, screenwidth, 1920},
                                 {"skinheight", "height", &skinheight, screenheight, 1080}};
    // The settings the reader mended are told with them.
    Repairs unusable;
    unusable.add(settingsrepairs);
    for (const DefaultSide &side : sides) {
        const QString given = settings.value(side.key);
        bool replaced = false, told = false;
        *side.size = workfolders::skinDimension(given, side.screen, side.fallback, &replaced, &told);
        if (replaced)
            settings.insert(side.key, QString::number(*side.size));
        if (told)
            unusable.add(QStringLiteral("The default skin %1 \"%2\" in settings.xml is not a size from 1 to %3: "
                                       "it takes %4 pixels.")
                            .arg(side.name, skinsize::quoted(given), QString::number(skinsize::largest),
                                 QString::number(*side.size)));
    }

    for (const char *key : {"skinname", "skinauthor", "skincomment", "skinpreviewname", "skinpreviewpath"})
        skininfo.insert(key, settings.value(key));

    ui->showgrid_check->setChecked(settings.value("gridshow").toInt() > 0);
    ui->snaptogrid_check->setChecked(settings.value("gridsnap").toInt() > 0);
    ui->gridsizebox->setValue(gridsize);
    ui->skinwidth_edit->setText(QString::number(skinwidth));
    ui->skinheight_edit->setText(QString::number(skinheight));
    statusBar()->showMessage("Status :");
    ui->mainToolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    ui->toolBar->setContextMenuPolicy(Qt::PreventContextMenu);

    ui->graphicsView->setDragMode(QGraphicsView::RubberBandDrag);
    ui->graphicsView->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    scene = new EditorScene(skinwidth, skinheight, this);
    ui->graphicsView->setScene(scene);
    connect(scene, SIGNAL(sendscenepress(bool)), this, SLOT(sceneispressed(bool)));
    // The canvas holds the items' reports during a mouse event through the
    // view, an event that moves the view, and a selection area set or
    // cleared (see EditorScene::Hold). The view's hold is the editor's first
    // filter on its viewport.
    connect(scene, &EditorScene::holdreports, this, &MainWindow::holdreports);
    connect(scene, &EditorScene::releasereports, this, &MainWindow::releasereports);
    new ViewMouseHold(ui->graphicsView);
    zoom = new Graphics_view_zoom(ui->graphicsView);
    zoom->setzoommodifiers(Qt::NoModifier);
    ui->graphicsView->centerOn(0, 0);
    ui->graphicsView->setCursor(Qt::ArrowCursor);
    ui->actionSave->setEnabled(false);

    // Beside the background template's repair, if it made one.
    addbackground(defaultbackground(&unusable));
    tellrepairs(*this, unusable);

    const QList<QWidget *> hidden = {
        ui->frommiddle_check_2, ui->groupbox_bassround, ui->groupbox_cuemarker, ui->groupBox_type,
        ui->groupBox_image,     ui->groupBox_text,      ui->groupBox_action,    ui->groupBox_3,
        ui->boxcolors,          ui->orientation,        ui->groupbox_logo,      ui->groupbox_jog,
        ui->groupbox_eqbass,    ui->groupbox_eqmirror,  ui->groupbox_video,     ui->groupbox_icon,
        ui->groupbox_textgroup, ui->group_combo,        ui->inverted_check,     ui->frommiddle_check};
    for (QWidget *w : hidden)
        w->hide();

    selectedgroup = 0;
    initmenu();
    initgui();
    markunchanged();
}

MainWindow::~MainWindow()
{
    // The widgets go after this body, when the window's members are gone
    // already: a field that held the focus loses it then, checks what it
    // holds and reports that it was edited. Nothing of that may reach the
    // window any more: its number fields lose their validators, and no
    // signal of anything it holds reaches one of its slots.
    edit::detachNumberFields(*this);
    for (QObject *child : findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
    // The scene deletes the items on the canvas after this body, and they must
    // not report to the window's bookkeeping then; deleted elements, dissolved
    // groups and elements never placed are in no scene and are ours to delete.
    for (BasicShapesItem *item : qAsConst(items)) {
        item->reportto(nullptr, -1);
        if (!item->scene()) {
            disconnect(item, nullptr, this, nullptr);
            delete item;
        }
    }
    delete ui;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!mayclose()) {
        event->ignore();
        return;
    }
    savesettings();
    event->accept();
}

void MainWindow::initgui()
{
    // While reports are held the panel goes blank at their end, and only if
    // no report filled it since (see HeldReportsLog::panelreset).
    if (heldlog.held()) {
        heldlog.panelreset();
        ui->tabWidget->setCurrentIndex(0);
        return;
    }
    blankpanel();
    ui->tabWidget->setCurrentIndex(0);
}

void MainWindow::blankpanel()
{
    ui->groupBox->setTitle("Element Properties");
    ui->groupBox->setEnabled(false);
}

BasicShapesItem *MainWindow::shapeitem(int index) const
{
    if (index < 0 || index >= items.size())
        return nullptr;
    return items.at(index);
}

void writeStartupSettings(QSettings &store, const MainWindow &window)
{
    store.setValue("drawing/gridSize", 10);
    store.setValue("drawing/hanleSize", 15);
    itemgeometry::setHandleSize(15);
    store.setValue("drawing/gridEnabled", false);
    store.setValue("mainwindow/size", window.size());
    store.setValue("mainwindow/fullScreen", window.isFullScreen());
}
