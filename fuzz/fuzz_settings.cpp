// The settings.xml reader and writer: a file the reader takes is written back
// with the settings it gave, and reads again to the same settings.
#include "fuzzsupport.h"

#include "app/workfolders.h"

#include <QDomDocument>
#include <QSet>

using Settings = QMap<QString, QString>;

// Settings whose element holds anything but one piece of text are read as the
// text of all their parts; the writer sets only the first part, so only plain
// settings are compared.
static QSet<QString> plainKeys(const QByteArray &xml)
{
    QDomDocument doc;
    doc.setContent(xml);
    QSet<QString> plain;
    const QDomElement root = doc.elementsByTagName(QStringLiteral("settings")).item(0).toElement();
    QSet<QString> mixed;
    for (QDomNode n = root.firstChild(); !n.isNull(); n = n.nextSibling()) {
        const QDomNodeList parts = n.childNodes();
        const bool one = parts.isEmpty() || (parts.size() == 1 && (parts.at(0).isText() || parts.at(0).isCDATASection()));
        (n.isElement() && one ? plain : mixed).insert(n.nodeName());
    }
    return plain - mixed;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::file(QStringLiteral("settings.xml"), data, size);
    Settings read;
    const workfolders::SettingsReading reading = workfolders::readSettingsFile(path, read);
    fuzz::check(reading.status != workfolders::SettingsReading::Missing, "an existing settings file is read");
    if (!workfolders::writeSettings(path, read))
        return 0;

    Settings again;
    fuzz::check(workfolders::readSettingsFile(path, again).status == workfolders::SettingsReading::Read,
                "the written file is read");
    // A file that could not be used is replaced by sound settings.
    if (reading.status != workfolders::SettingsReading::Read)
        return 0;
    fuzz::check(again.keys() == read.keys(), "the same settings read back");
    for (const QString &key : plainKeys(fuzz::bytes(data, size)))
        fuzz::check(again.value(key) == read.value(key), "a plain setting reads back the same");
    return 0;
}
