#include "unusablenote.h"

#include "elements/skinsize.h"

#include <QDir>
#include <QStringList>

namespace unusablenote {

namespace {

QString usedBy(const Picture &picture, QString (*quote)(const QString &))
{
    return picture.element.isEmpty() ? QStringLiteral("preview picture") : quote(picture.element);
}

} // namespace

QString line(const Picture &picture)
{
    return skinsize::quotedPath(picture.path) + QStringLiteral(" (") + usedBy(picture, skinsize::quotedName)
           + QLatin1Char(')');
}

QString wholeLine(const Picture &picture)
{
    return skinsize::quotedWhole(QDir::toNativeSeparators(picture.path)) + QStringLiteral(" (")
           + usedBy(picture, skinsize::quotedWhole) + QLatin1Char(')');
}

Note compose(const QVector<Picture> &pictures)
{
    Note note;
    QStringList lines;
    bool whole = pictures.size() <= named;
    for (int k = 0; k < qMin(int(pictures.size()), named); ++k) {
        lines << line(pictures.at(k));
        whole = whole && lines.last() == wholeLine(pictures.at(k));
    }
    note.text = QStringLiteral("Skin is created, but without these pictures, which could not be read:\n")
                + lines.join('\n');
    const int rest = pictures.size() - lines.size();
    if (rest > 0)
        note.text += QStringLiteral("\n%1 and %2 more (see the details for all %3).")
                         .arg(QChar(0x2026))
                         .arg(rest)
                         .arg(pictures.size());
    else if (!whole)
        note.text += QStringLiteral("\nThe details give each name in full.");
    if (!whole) {
        QStringList all;
        all.reserve(pictures.size());
        for (const Picture &picture : pictures)
            all << wholeLine(picture);
        note.details = all.join('\n');
    }
    return note;
}

} // namespace unusablenote
