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

    bool showsselection() const override;
    quint64 lookdigest() const noexcept override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // pixmap = the picture at `path` (resources and regular files only).
    void setpixmap(const QString &path);

    // Takes in values written into the item's fields: normalises the
    // rectangle, sizes the text font, decodes the pictures the preview shows
    // (keeping `pixmap`), and asks for a repaint. Whoever writes the fields
    // calls it once they are written, so the canvas shows an edit at once,
    // also after a dialog that let the canvas repaint while it was open;
    // painting only reads.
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
    // the three song position bands. Made at the first use: most elements
    // show no picture.
    struct PictureCaches
    {
        pictures::Cache icon, picture, platter, placeholder, band[3];
        // The disk failed a read of one of them: the next paint reads again.
        bool readFailed() const
        {
            return icon.readFailed() || picture.readFailed() || platter.readFailed() || placeholder.readFailed()
                   || band[0].readFailed() || band[1].readFailed() || band[2].readFailed();
        }
        // The shared picture of one of their paths was read anew.
        bool renewed() const
        {
            return icon.renewed() || picture.renewed() || platter.renewed() || placeholder.renewed()
                   || band[0].renewed() || band[1].renewed() || band[2].renewed();
        }
    };
    PictureCaches &caches();

    // Takes the pictures read anew for the paths it shows (see
    // pictures::renewals) and asks for a repaint; nothing when none was.
    // The canvas calls it on every element (see EditorScene::followpictures).
    void followpictures();

    // Everything the preview shows, as the painting reads it.
    ItemLook look() const;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    std::unique_ptr<PictureCaches> madeCaches;
    // The decoded pictures the painting draws, by identity (see ItemLook):
    // how many, their keys in `keys`. Allocates nothing.
    int shownpictures(qint64 (&keys)[3]) const noexcept;

    void loadPictures();
    void loadPicture(const QString &path);
    void loadIcon(const QPainter *painter);
    const PictureCaches &loaded() const;
    // What one call paints: the whole preview, the part a shared picture
    // holds, or what is drawn over that picture.
    enum class Part { Whole, Body, TextOver };
    void paintLook(QPainter *painter, Part part) const;
    // What a shared picture of the item's look covers, in item coordinates.
    QRectF pictureBounds() const;
    void paintBackground(QPainter *painter) const;
    void paintButton(QPainter *painter) const;
    void paintButtonText(QPainter *painter) const;
    void paintText(QPainter *painter) const;
    void paintIcon(QPainter *painter) const;
    void paintTextGroup(QPainter *painter) const;
    void paintDropZone(QPainter *painter) const;
    void paintDropZoneText(QPainter *painter) const;
    void paintPicture(QPainter *painter) const;
    void paintCover(QPainter *painter) const;
    void paintPlaceholder(QPainter *painter, const QString &path, const QRectF &square) const;
    void paintKnob(QPainter *painter) const;
    void paintJog(QPainter *painter) const;
    void paintJogParts(QPainter *painter) const;
    void paintRingLevel(QPainter *painter) const;
    void paintRoundEqualizer(QPainter *painter) const;
    void paintFader(QPainter *painter) const;
    void paintLevel(QPainter *painter) const;
    void paintEqualizer(QPainter *painter) const;
    void paintSongPosition(QPainter *painter) const;
    void paintScratch(QPainter *painter) const;
    // The ring brush and pen of the knob and jog for set 1 (sel) or 2 (over),
    // their gradients starting `sweep` degrees either side of the top.
    QBrush ringbrush(int set, int sweep) const;
    QPen ringpen(int set, int sweep) const;
    void setpointerlook(QPainter *painter) const;
};
