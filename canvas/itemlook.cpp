#include "itemlook.h"

#include <QFont>
#include <QHash>

#include <cstring>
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

void LookDigest::fold(quint64 v)
{
    // The finishing mix of MurmurHash3: every bit of the field moves about
    // half the digest's bits.
    quint64 k = h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdull;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ull;
    k ^= k >> 33;
    h = k;
}

void LookDigest::addReal(double v)
{
    // 0 and -0 compare equal.
    quint64 bits = 0;
    if (v != 0)
        std::memcpy(&bits, &v, sizeof bits);
    fold(bits);
}

void LookDigest::addValue(const QColor &c)
{
    // What a painter draws with: whether the colour is valid, and its
    // 64-bit components. Equal colours fold alike; a colour told in
    // another model but with the same components paints the same pixels.
    fold(quint64(c.isValid()));
    fold(c.rgba64());
}

void LookDigest::addValue(const QString &s)
{
    // FNV-1a over the text's units, 64 bits wide.
    quint64 f = 0xcbf29ce484222325ull;
    for (const QChar c : s)
        f = (f ^ c.unicode()) * 0x100000001b3ull;
    fold(f);
    fold(quint64(s.size()));
}

void LookDigest::addValue(const QFont &f)
{
    // Two hashes of the font, seeded apart, for 64 bits.
    fold((quint64(::qHash(f, 0x9747b28cu)) << 32) | ::qHash(f, 0x5bd1e995u));
}

void LookDigest::addValues(const ItemValues &values)
{
    std::apply([this](const auto &...field) { (add(field), ...); }, previewFields(values));
}
