#include "model/links.h"

#include "app/mainwindow.h"
#include "canvas/baseitem.h"

// Connections by signature, so that any code (and a test) can cut or check
// one link by its signature.
namespace links {

void connect(MainWindow &w, BaseItem *item, bool selection)
{
    QObject::connect(item, SIGNAL(sendpos(QString,float,float,float,float)), &w,
                     SLOT(showtext(QString,float,float,float,float)));
    QObject::connect(item, SIGNAL(delitem(QString)), &w, SLOT(deleteitem(QString)));
    QObject::connect(item, SIGNAL(lockitem(QString)), &w, SLOT(itemlock(QString)));
    QObject::connect(item, SIGNAL(groupitems(QString)), &w, SLOT(itemgroup(QString)));
    if (selection)
        QObject::connect(item, SIGNAL(sendsel(QString,bool)), &w, SLOT(itemissel(QString,bool)));
}

void disconnect(MainWindow &w, BaseItem *item)
{
    QObject::disconnect(item, SIGNAL(sendpos(QString,float,float,float,float)), &w,
                        SLOT(showtext(QString,float,float,float,float)));
    QObject::disconnect(item, SIGNAL(delitem(QString)), &w, SLOT(deleteitem(QString)));
    QObject::disconnect(item, SIGNAL(lockitem(QString)), &w, SLOT(itemlock(QString)));
    QObject::disconnect(item, SIGNAL(groupitems(QString)), &w, SLOT(itemgroup(QString)));
    QObject::disconnect(item, SIGNAL(sendsel(QString,bool)), &w, SLOT(itemissel(QString,bool)));
}

} // namespace links
