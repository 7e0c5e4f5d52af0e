#pragma once
// The editor tests work on a 1280 x 720 skin: the settings a first start
// writes are given that size before any window under test opens.
#include "testenv.h"

#include "app/mainwindow.h"

#include <QFile>

inline void seedSkinSize()
{
    { MainWindow seed; }
    QFile f(testenv::home().path() + "/Documents/Lumaform/settings.xml");
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray xml = f.readAll();
    f.close();
    xml.replace("<skinwidth>0</skinwidth>", "<skinwidth>1280</skinwidth>");
    xml.replace("<skinheight>0</skinheight>", "<skinheight>720</skinheight>");
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(xml);
}
