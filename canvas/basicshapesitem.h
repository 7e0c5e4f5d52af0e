#pragma once
// The canvas item of every element: typed copies of the element's values
// (ItemValues) and the live preview drawn from them.
#include "baseitem.h"
#include "itemlook.h"
#include "itemvalues.h"
#include "pictures.h"

#include <memory>

class BasicShapesItem : public BaseItem, public ItemValues
{
public:
    BasicShapesItem(const QRectF &rect, int radius, int borderwd, bool locked, ItemValues values,
                    QGraphicsItem *parent = nullptr);
    ~BasicShapesItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // pixmap = the picture at `path` (resources and regular files only).
    void setpixmap(const QString &path);

    // Takes in values written into the item's fields and asks for a
    // repaint. Whoever writes the fields calls it once they are written, so
    // the canvas shows an edit at once, also after a dialog that let the
    // canvas repaint while it was open.
    void updatelook();

    // The four colours of a set (0 normal, 1 sel, 2 over, 3 oversel, 4 fader)
    // and its gradient types.
    struct StateColours
    {
        QColor fill, fillend, border, borderend;
    };
    StateColours statecolours(int state) const;
    int fillgradof(int state) const;
    int bordergradof(int state) const;
    QColor textcolour(int state) const;
    QColor iconcolour(int state) const;

    // Decoded pictures, each kept per path: the icon; the element's own
    // picture (image, logo, cover, background, jog logo, scratch wave), which
    // `pixmap` mirrors; the jog platter; the video and browser placeholders;
    // the three song position bands. Made at the first use: most items of a
    // large project never show a picture.
    struct PictureCaches
    {
        pictures::Cache icon, picture, platter, placeholder, band[3];
    };
    PictureCaches &caches();

    // Whether the costly previews are drawn once per look and zoom into a
    // picture shared by every item of that look (on unless turned off).
    static void setPixelCacheEnabled(bool on);

private:
    // The look last painted and what was derived from it (see the source);
    // made at the first paint, so that items never shown carry none of it.
    struct Painted;
    std::unique_ptr<Painted> painted;
    std::unique_ptr<PictureCaches> madeCaches;

    bool lookChanged() const;
    void refreshLook();
    QByteArray loadPictures();
    void paintLook(QPainter *painter);
    bool paintCached(QPainter *painter);
    const QImage &picture(const QString &path);
    void paintBackground(QPainter *painter);
    void paintButton(QPainter *painter);
    void paintText(QPainter *painter);
    void paintIcon(QPainter *painter);
    void paintTextGroup(QPainter *painter);
    void paintDropZone(QPainter *painter);
    void paintPicture(QPainter *painter);
    void paintCover(QPainter *painter);
    void paintPlaceholder(QPainter *painter, const QString &path, const QRectF &square);
    void paintKnob(QPainter *painter);
    void paintJog(QPainter *painter);
    void paintRingLevel(QPainter *painter);
    void paintRoundEqualizer(QPainter *painter);
    void paintFader(QPainter *painter);
    void paintLevel(QPainter *painter);
    void paintEqualizer(QPainter *painter);
    void paintSongPosition(QPainter *painter);
    void paintScratch(QPainter *painter);
    // The ring brush and pen of the knob and jog for set 1 (sel) or 2 (over),
    // their gradients starting `sweep` degrees either side of the top.
    QBrush ringbrush(int set, int sweep) const;
    QPen ringpen(int set, int sweep) const;
    void setpointerlook(QPainter *painter) const;
};
