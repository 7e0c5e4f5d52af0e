/*
 * Flattens a BasicShapesItem into a list of text lines that can be set against a list taken at
 * another moment. itemFields only reads the item, turns colours, numbers and the pixmap into text
 * through small helpers, and appends them group by group in a fixed order. The gradient, number
 * and text tables are kept by hand, so a new member is compared only once it has a row here.
 */
#pragma once
// Every typed value a canvas item keeps, as "name=value" lines, so two
// moments of one item compare field by field and a difference names itself.
#include "canvas/basicshapesitem.h"
#include "properties/panelvalues.h"

#include <QStringList>

// A picture as its size and a hash of its pixels.
inline QString picture(const QPixmap &pixmap)
{
    // A null pixmap gives a null image of size 0x0 with no bytes, so it still yields a line.
    const QImage image = pixmap.toImage();
    const QByteArray bytes(reinterpret_cast<const char *>(image.constBits()), int(image.sizeInBytes()));
    // The size tells apart pictures whose bytes agree: a 4x2 and a 2x4 image of one colour can
    // hold identical bytes. Hashes can collide, so equal lines are strong evidence, not proof.
    return QString("%1x%2 %3").arg(image.width()).arg(image.height()).arg(qHash(bytes));
}

// A named field taken as a number, whatever its own type.
struct FieldNumber
{
    // Left implicit so that a braced row converts by itself; the explicit cast to double lets int
    // and bool members share one table without a narrowing error.
    template <class T>
    FieldNumber(const char *name, T value) : name(name), value(double(value))
    {
    }
    // Only the pointer is kept, so the name must outlive the entry, as a string literal does.
    const char *name;
    double value;
};

inline QStringList itemFields(const BasicShapesItem &item)
{
    // HexArgb keeps the alpha, so half-transparent red gives #80ff0000. An invalid colour needs
    // its own word, since its name would read as a real colour.
    auto colour = [](const QColor &c) { return c.isValid() ? c.name(QColor::HexArgb) : QString("none"); };
    // 17 significant digits tell any two different doubles apart; 0.1 becomes 0.10000000000000001.
    auto number = [](double v) { return QString::number(v, 'g', 17); };
    QStringList out;
    for (const QString &key : panelvalues::colourKeys())
        out << key + "=" + colour(item.*panelvalues::colourCopy(key));
    for (const char *key : {"fillgrad", "bordergrad", "selfillgrad", "selbordergrad", "overfillgrad",
                            "overbordergrad", "overselfillgrad", "overselbordergrad", "faderfillgrad",
                            "faderbordergrad"})
        out << QString(key) + "=" + number(item.*panelvalues::gradientCopy(key));
    // Position, stacking, flags and visibility are read through the item's accessors, so a move or
    // a raise shows up too.
    const QList<FieldNumber> numbers = {
        {"shapetype", int(item.shapetype)},         {"textalign", item.textalign},
        {"textsize", item.textsize},           {"textweight", item.textweight},
        {"previewstate", item.previewstate},   {"borderring", item.borderring},
        {"borderfader", item.borderfader},     {"angle", item.angle},
        {"faderwidth", item.faderwidth},       {"faderheight", item.faderheight},
        {"knobsize", item.knobsize},           {"ringsize", item.ringsize},
        {"faderlinradius", item.faderlinradius}, {"faderinradius", item.faderinradius},
        {"faderfdradius", item.faderfdradius}, {"faderinwidth", item.faderinwidth},
        {"faderinheight", item.faderinheight}, {"faderfdwidth", item.faderfdwidth},
        {"faderfdheight", item.faderfdheight}, {"innerborderwd", item.innerborderwd},
        {"orientation", item.orientation},     {"iconsize", item.iconsize},
        {"hasicon", item.hasicon},             {"frommiddle", item.frommiddle},
        {"imagezoom", item.imagezoom},         {"cuehasline", item.cuehasline},
        {"radius", item.radius},               {"borderwd", item.borderwd},
        {"locked", item.locked},               {"ratiomode", item.ratiomode},
        {"ratio", item.ratio},                 {"z", item.zValue()},
        {"x", item.x()},                       {"y", item.y()},
        {"rectx", item.rect.x()},              {"recty", item.rect.y()},
        {"width", item.rect.width()},          {"height", item.rect.height()},
        {"flags", int(item.flags())},          {"visible", item.isVisible()},
        {"joglogoborderwd", item.joglogoborderwd}, {"jogcap", item.jogcap}, {"lines", item.lines},
        {"faderlinewidth", item.faderlinewidth}, {"faderlineheight", item.faderlineheight},
        {"faderborderwd", item.faderborderwd}, {"cellsnb", item.cellsnb},
        {"cellheight", item.cellheight},       {"margin", item.margin},
        {"cellborderwd", item.cellborderwd},   {"cellradius", item.cellradius},
        {"barsnumber", item.barsnumber},       {"barswidth", item.barswidth},
        {"eqbass", item.eqbass},               {"eqmirror", item.eqmirror},
        {"cuemarkerline", item.cuemarkerline}, {"cuemarkersize", item.cuemarkersize},
        {"cuehascue", item.cuehascue},         {"cuehascuedown", item.cuehascuedown},
        {"hasimage", item.hasimage},
    };
    for (const FieldNumber &entry : numbers)
        out << QString(entry.name) + "=" + number(entry.value);
    // Only the family of textfont is compared here; textsize and textweight have rows of their own
    // above.
    const QList<QPair<const char *, QString>> texts = {
        {"textfont", item.textfont.family()}, {"texttext", item.texttext},   {"textgroup1", item.textgroup1},
        {"textgroup2", item.textgroup2},     {"textgroup3", item.textgroup3}, {"textgroup4", item.textgroup4},
        {"jogplatter", item.jogplatter}, {"iconfile", item.iconfile},
        {"handlecolor", colour(item.handlecolor)},
        {"pixmap", picture(item.pixmap)},
    };
    for (const auto &entry : texts)
        out << QString(entry.first) + "=" + entry.second;
    return out;
}
