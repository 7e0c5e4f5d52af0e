#pragma once
// Common base of every canvas item: owns the item rectangle and its resize
// handles, and reports its geometry to the main window after every change.
#include <QColor>
#include <QGraphicsItem>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>

struct ResizeHandle;

class BaseItem : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    explicit BaseItem(QGraphicsItem *parent = nullptr);
    ~BaseItem() override;

    QString id;
    QRectF rect;
    int radius = 0;
    int borderwd = 0;
    bool locked = false;
    bool grouped = false;
    bool snap = false;
    bool gridvisible = false;
    int gridsize = 0;
    int ratiomode = 0;
    float ratio = 0;
    QColor handlecolor;
    QList<ResizeHandle *> handles;
    QPointF scenepos;
    double pressright = 0;
    double pressbottom = 0;
    QPointF presspos;
    int handlemargin = 0;
    ResizeHandle *grabbed = nullptr;
    // False for the background: it never moves and never updates handles.
    bool active = true;

    void setid(const QString &text) { id = text; }
    QString getid() const { return id; }
    void setsnap(bool on) { snap = on; }
    void setgridvisible(bool on) { gridvisible = on; }
    void setgridsize(int size) { gridsize = size; }
    int getgridsize() const { return gridsize; }
    void setratio(float r) { ratio = r; }
    void setratiomode(int mode) { ratiomode = mode; }
    void setcolor(const QColor &c) { handlecolor = c; }
    void updatehandles();

    // The item id read as an element index; 0 (the background) when not a number.
    int index() const { return id.toInt(nullptr, 10); }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void sendpos(QString id, float bx, float by, float bw, float bh);
    void delitem(QString id);
    void lockitem(QString id);
    void groupitems(QString id);
    void sendsel(QString id, bool selected);

public slots:
    void deleteitem(bool) { emit delitem(id); }
    void lockitem(bool) { emit lockitem(id); }
    void groupitem(bool) { emit groupitems(id); }
};
