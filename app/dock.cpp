// The "Items & Panels" dock: element tree, panel buttons and panel tree.
#include "mainwindow.h"

#include "elements/construction.h"
#include "formfit.h"
#include "formscale.h"
#include "model/elementtree.h"

#include <QDockWidget>
#include <QFontMetricsF>
#include <QtMath>
#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

void MainWindow::initdock()
{
    dock = new QDockWidget("Items & Panels");
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    addDockWidget(Qt::RightDockWidgetArea, dock);

    auto *content = new QWidget;
    auto *buttonbox = new QWidget;
    auto *box = new QVBoxLayout;
    auto *grid = new QGridLayout;
    auto *splitter = new QSplitter(Qt::Vertical, this);

    itemtree = new ElementTree(this);
    itemtree->setColumnCount(4);
    itemtree->setHeaderLabels({"Element", "", "", "Deck"});
    // The icon column holds the style's small icon and its margins, which
    // grow with the screen's dots per inch; the style's minimum section
    // width would otherwise widen it.
    const int textmargins = 2 * (itemtree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, itemtree) + 1);
    const int iconwidth = itemtree->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, itemtree) + textmargins;
    itemtree->header()->setMinimumSectionSize(iconwidth);
    itemtree->setColumnWidth(2, iconwidth);
    itemtree->hideColumn(1);
    // Names take the width that the icon and deck columns leave.
    itemtree->header()->setStretchLastSection(false);
    itemtree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The deck column fits the widest text it can show, measured once: fitting
    // it to its rows would measure up to a thousand rows at every change.
    const QFontMetricsF metrics(itemtree->font());
    int deckwidth = itemtree->header()->sectionSizeHint(3);
    for (const char *deck : {"1", "2", "0", "-1"})
        deckwidth = qMax(deckwidth, qCeil(metrics.horizontalAdvance(construction::deckDescription({{"deck", deck}})))
                                        + textmargins);
    itemtree->header()->setSectionResizeMode(3, QHeaderView::Fixed);
    itemtree->setColumnWidth(3, deckwidth);
    // Every row is one line; one height for all lets the view find a row
    // without measuring each row above it (selecting a row would otherwise
    // cost the whole tree).
    itemtree->setUniformRowHeights(true);
    itemtree->setItemDelegateForColumn(0, new ElementNameDelegate(itemtree));
    connect(itemtree, SIGNAL(itemClicked(QTreeWidgetItem*,int)), this, SLOT(itemIsClicked(QTreeWidgetItem*,int)));
    // A row reached with the keyboard selects its element as a click does.
    connect(itemtree, SIGNAL(rowKeyed(QTreeWidgetItem*,int)), this, SLOT(itemIsClicked(QTreeWidgetItem*,int)));
    connect(itemtree, SIGNAL(itemChanged(QTreeWidgetItem*,int)), this, SLOT(itemIsToggle(QTreeWidgetItem*,int)));
    connect(itemtree, SIGNAL(itemDoubleClicked(QTreeWidgetItem*,int)), this,
            SLOT(itemIsDoubleClicked(QTreeWidgetItem*,int)));
    connect(itemtree, SIGNAL(itemChanged(QTreeWidgetItem*,int)), this, SLOT(itemIsChanged(QTreeWidgetItem*,int)));

    addpanelbutton = new QPushButton("Add Panel");
    deletepanelbutton = new QPushButton("Delete Panel");
    connect(addpanelbutton, SIGNAL(clicked(bool)), this, SLOT(addnewpanel()));
    connect(deletepanelbutton, SIGNAL(clicked(bool)), this, SLOT(deletepanel()));
    addtopanelbutton = new QPushButton("Add to Panel");
    removefrompanelbutton = new QPushButton("Remove From Panel");
    connect(addtopanelbutton, SIGNAL(clicked(bool)), this, SLOT(addnewpanelitems()));
    connect(removefrompanelbutton, SIGNAL(clicked(bool)), this, SLOT(removepanelitems()));
    grid->addWidget(addtopanelbutton, 0, 0);
    grid->addWidget(removefrompanelbutton, 0, 1);
    grid->addWidget(addpanelbutton, 1, 0);
    grid->addWidget(deletepanelbutton, 1, 1);

    paneltree = new QTreeWidget(this);
    paneltree->setColumnCount(3);
    paneltree->setHeaderLabels({"Panel", "Visibility", ""});
    paneltree->hideColumn(2);
    connect(paneltree, SIGNAL(itemClicked(QTreeWidgetItem*,int)), this, SLOT(panelIsClicked(QTreeWidgetItem*,int)));
    connect(paneltree, SIGNAL(itemChanged(QTreeWidgetItem*,int)), this, SLOT(panelIsToggle(QTreeWidgetItem*,int)));

    buttonbox->setLayout(grid);
    // The trees are as wide as at the default font, grown as much as the
    // dock's texts did, so element names keep their room at larger fonts.
    itemtree->setMinimumWidth(formscale::length(itemtree->sizeHint().width(), formfit::factor(buttonbox)));
    // The buttons use the dock's own margins, so a larger font widens the
    // dock later and leaves the skin panel its room.
    const QMargins margins = grid->contentsMargins();
    grid->setContentsMargins(0, margins.top(), 0, margins.bottom());
    buttonbox->setMinimumHeight(90);
    buttonbox->setMaximumHeight(90);
    splitter->addWidget(itemtree);
    splitter->addWidget(buttonbox);
    splitter->addWidget(paneltree);
    box->addWidget(splitter);
    content->setLayout(box);
    dock->setWidget(content);
}
