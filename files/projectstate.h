#pragma once
// What a project held when it was last written or read, to tell whether Save
// would now write anything else (and closing would lose it).
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace projectfile {

// Save writes the element maps, panels and member lists and nothing else, so
// the same three give the same bytes. The copies are implicitly shared with
// the store: taking them costs next to nothing, and an unchanged map compares
// by its pointer alone, however large the project.
class State
{
public:
    void take(const QList<QMap<QString, QString>> &elements, const QList<QMap<QString, QString>> &panels,
              const QVector<QStringList> &panelitems);
    // Whether these differ from what was taken (anything, before the first take).
    bool differs(const QList<QMap<QString, QString>> &elements, const QList<QMap<QString, QString>> &panels,
                 const QVector<QStringList> &panelitems) const;
    void clear();

private:
    bool taken = false;
    QList<QMap<QString, QString>> elements;
    QList<QMap<QString, QString>> panels;
    QVector<QStringList> panelitems;
};

} // namespace projectfile
