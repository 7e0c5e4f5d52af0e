#include "itemlook.h"

#include <QFont>
#include <QHash>
#include <type_traits>

namespace {

// Folds each field into one hash; equal fields give equal hashes.
struct Hasher
{
    uint h;
    template <typename T>
    void operator()(const T &v)
    {
        if constexpr (std::is_enum_v<T>)
            h = ::qHash(std::underlying_type_t<T>(v), h);
        else
            h = ::qHash(v, h);
    }
    void operator()(bool v) { h = ::qHash(int(v), h); }
    void operator()(const QColor &v)
    {
        // Equal colours have equal components.
        h = ::qHash(quint64(v.rgba64()), h);
    }
};

} // namespace

bool operator==(const ItemLook &a, const ItemLook &b)
{
    return a.rect == b.rect && a.radius == b.radius && a.borderwd == b.borderwd && a.selected == b.selected
           && a.gridvisible == b.gridvisible && a.gridsize == b.gridsize && a.pictures == b.pictures
           && previewFields(a.values) == previewFields(b.values);
}

uint qHash(const ItemLook &look, uint seed)
{
    Hasher hash{seed};
    std::apply([&hash](const auto &...field) { (hash(field), ...); }, previewFields(look.values));
    for (qreal r : {look.rect.x(), look.rect.y(), look.rect.width(), look.rect.height()})
        hash(r);
    hash(look.radius);
    hash(look.borderwd);
    hash(look.selected);
    hash(look.gridvisible);
    hash(look.gridsize);
    for (qint64 picture : look.pictures)
        hash(picture);
    return hash.h;
}
