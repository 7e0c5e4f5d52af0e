#pragma once
// What an item's preview depends on apart from where it stands: its values,
// its rectangle, corner radius and border width, whether it shows as
// selected, the background's grid, and which decoded pictures it shows (the
// values name only their paths). Two items with equal looks paint the same
// pixels at the same place.
#include "itemvalues.h"

#include <QRectF>
#include <QVector>

#include <type_traits>

class QFont;

struct ItemLook
{
    ItemValues values;
    QRectF rect;
    int radius = 0;
    int borderwd = 0;
    bool selected = false;
    bool gridvisible = false;
    int gridsize = 0;
    QVector<qint64> pictures; // QImage::cacheKey of each
};

bool operator==(const ItemLook &a, const ItemLook &b);
inline bool operator!=(const ItemLook &a, const ItemLook &b)
{
    return !(a == b);
}
uint qHash(const ItemLook &look, uint seed = 0);

// Folds what an item shows into 64 bits: equal fields give equal digests,
// and a change of any field changes the digest but by a chance too small to
// meet. An item keeps one of its look where the whole look would take a
// kilobyte.
class LookDigest
{
public:
    template <typename T>
    void add(const T &v)
    {
        if constexpr (std::is_enum_v<T>)
            fold(quint64(std::underlying_type_t<T>(v)));
        else if constexpr (std::is_floating_point_v<T>)
            addReal(double(v));
        else if constexpr (std::is_integral_v<T>)
            fold(quint64(v));
        else
            addValue(v);
    }
    // Every field of `values` the preview depends on.
    void addValues(const ItemValues &values);
    quint64 value() const { return h; }

private:
    quint64 h = 0x6a09e667f3bcc909ull;
    void fold(quint64 v);
    void addReal(double v);
    void addValue(const QColor &c);
    void addValue(const QString &s);
    void addValue(const QFont &f);
};
