/*
 * Keeps shared copies of the three lists given to take(), against which differs() compares the
 * caller's current ones.
 */
#include "projectstate.h"

namespace projectfile {

void State::take(const QList<QMap<QString, QString>> &elements, const QList<QMap<QString, QString>> &panels,
                 const QVector<QStringList> &panelitems)
{
    // Tells a taken project that is empty from none taken: the lists are empty in both.
    taken = true;
    this->elements = elements;
    this->panels = panels;
    this->panelitems = panelitems;
}

bool State::differs(const QList<QMap<QString, QString>> &elements, const QList<QMap<QString, QString>> &panels,
                    const QVector<QStringList> &panelitems) const
{
    // QList and QMap compare shared data by pointer before any value.
    return !taken || this->elements != elements || this->panels != panels || this->panelitems != panelitems;
}

void State::clear()
{
    // From here differs() is true even for three empty lists.
    taken = false;
    elements.clear();
    panels.clear();
    panelitems.clear();
}

} // namespace projectfile
