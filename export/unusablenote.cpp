#include "unusablenote.h"

namespace unusablenote {

QString shortened(const QString &name)
{
    if (name.size() <= longest)
        return name;
    // The end names the file and its element, so it gets the larger part.
    int head = longest / 4;
    int tail = longest - head - 1;
    // Never half a character that takes two UTF-16 units.
    if (name.at(head - 1).isHighSurrogate())
        --head;
    if (name.at(name.size() - tail).isLowSurrogate())
        --tail;
    return name.left(head) + QChar(0x2026) + name.right(tail);
}

Note compose(const QStringList &pictures)
{
    Note note;
    QStringList lines;
    bool whole = pictures.size() <= named;
    for (int k = 0; k < qMin(int(pictures.size()), named); ++k) {
        lines << shortened(pictures.at(k));
        whole = whole && lines.last() == pictures.at(k);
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
    if (!whole)
        note.details = pictures.join('\n');
    return note;
}

} // namespace unusablenote
