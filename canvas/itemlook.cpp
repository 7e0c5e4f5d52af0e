#include "itemlook.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFont>

namespace {

// Writes each field exactly: doubles by their bits, colours with their colour model,
// fonts by the key Qt's own font caches use.
struct Writer
{
    QDataStream &out;
    void operator()(int v) const { out << qint32(v); }
    void operator()(Shape v) const { out << qint32(v); }
    void operator()(bool v) const { out << v; }
    void operator()(double v) const { out << v; }
    void operator()(const QColor &v) const { out << v; }
    void operator()(const QString &v) const { out << v; }
    void operator()(const QFont &v) const { out << v.key(); }
};

} // namespace

QByteArray lookDigest(const ItemLook &look, const QByteArray &extra)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_15);
    const Writer write{out};
    std::apply([&write](const auto &...field) { (write(field), ...); }, previewFields(look.values));
    out << look.rect << qint32(look.radius) << qint32(look.borderwd) << look.selected << look.gridvisible
        << qint32(look.gridsize) << extra;
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}
