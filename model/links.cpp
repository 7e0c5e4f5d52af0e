#include "model/links.h"

#include "app/mainwindow.h"
#include "canvas/baseitem.h"

#include <QMetaObject>
#include <QVector>

// Connections by signature, so that any code (and a test) can cut or check
// one link by its signature. The signatures are looked up once: an Open
// makes thousands of these links.
namespace links {

namespace {

struct Link
{
    int signal;
    int slot;
};

// The selection report comes last: links without it are the first four.
const QVector<Link> &table()
{
    static const QVector<Link> links = [] {
        const char *const signatures[][2] = {
            {"sendpos(QString,float,float,float,float)", "showtext(QString,float,float,float,float)"},
            {"delitem(QString)", "deleteitem(QString)"},
            {"lockitem(QString)", "itemlock(QString)"},
            {"groupitems(QString)", "itemgroup(QString)"},
            {"sendsel(QString,bool)", "itemissel(QString,bool)"},
        };
        QVector<Link> list;
        for (const auto &s : signatures) {
            list.append({BaseItem::staticMetaObject.indexOfSignal(s[0]),
                         MainWindow::staticMetaObject.indexOfSlot(s[1])});
            Q_ASSERT(list.last().signal >= 0 && list.last().slot >= 0);
        }
        return list;
    }();
    return links;
}

} // namespace

void connect(MainWindow &w, BaseItem *item, bool selection)
{
    const QVector<Link> &links = table();
    const int count = selection ? links.size() : links.size() - 1;
    for (int i = 0; i < count; ++i)
        QMetaObject::connect(item, links.at(i).signal, &w, links.at(i).slot);
}

void disconnect(MainWindow &w, BaseItem *item)
{
    for (const Link &link : table())
        QMetaObject::disconnect(item, link.signal, &w, link.slot);
}

} // namespace links
