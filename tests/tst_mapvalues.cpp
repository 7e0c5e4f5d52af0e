// Finding many keys of a map in one walk, against the plain code it stands
// in for: the same values as a search for each key.
#include "plainversions.h"

#include "model/mapvalues.h"

#include <QtTest>

namespace {

// Keys that differ at every place up to past two blocks of four characters,
// by characters below, inside and above the surrogates, and their prefixes.
QStringList keyVariety()
{
    const QString base = QStringLiteral("overselbordergrad");
    // The surrogates stand alone here, not in pairs. QString orders by UTF-16 unit, so they sort
    // above 0xe9 and below 0xfffd.
    const QChar marks[] = {QChar(u'\0'), QChar(u'a'), QChar(u'z'), QChar(0xe9), QChar(0xd800), QChar(0xdfff),
                           QChar(0xfffd), QChar(0xffff)};
    QStringList keys = {QString(), QStringLiteral("overselborderend"), QStringLiteral("textsize"),
                        QStringLiteral("text")};
    // A length of n adds its prefix and 8n variants: 455 keys with the four above. The empty
    // prefix equals the null string, so a map holds 454.
    for (int length = 0; length <= 10; ++length) {
        keys << base.left(length);
        for (int at = 0; at < length; ++at) {
            for (QChar mark : marks) {
                QString key = base.left(length);
                key[at] = mark;
                keys << key;
            }
        }
    }
    return keys;
}

} // namespace

class TstMapValues : public QObject
{
    Q_OBJECT

private slots:
    void oneWalkFindsWhatASearchPerKeyFinds_data()
    {
        QTest::addColumn<QStringList>("mapKeys");
        QTest::addColumn<QStringList>("wanted");
        const QStringList some = {"angle", "border", "fill", "posx", "posy", "type", "width"};
        QTest::newRow("all of them") << some << some;
        QTest::newRow("none of them") << some << QStringList{"a", "bordex", "zzz"};
        QTest::newRow("missing before, between and after")
            << some << QStringList{"aaa", "angle", "borderwd", "fill", "q", "width", "x"};
        QTest::newRow("a key wanted twice") << some << QStringList{"border", "border", "posy", "posy"};
        QTest::newRow("empty map") << QStringList{} << QStringList{"a", "b"};
        QTest::newRow("nothing wanted") << some << QStringList{};
        // Entries 40 to 99: the last 16 variants of length 3, all 33 keys of length 4 and the
        // first 11 of length 5.
        QTest::newRow("keys sharing long beginnings") << keyVariety() << QStringList(keyVariety().mid(40, 60));
        QTest::newRow("every other key") << keyVariety() << keyVariety();
    }
    void oneWalkFindsWhatASearchPerKeyFinds()
    {
        QFETCH(QStringList, mapKeys);
        QFETCH(QStringList, wanted);
        QMap<QString, QString> map;
        for (int i = 0; i < mapKeys.size(); ++i)
            map.insert(mapKeys.at(i), QString::number(i));
        // The row's name is the switch: renamed only there, the row would leave every key in the
        // map and miss none.
        if (QTest::currentDataTag() == QLatin1String("every other key")) {
            for (int i = 0; i < mapKeys.size(); i += 2)
                map.remove(mapKeys.at(i));
        }
        QVector<QString> keys = wanted.toVector();
        // Puts the wanted keys in the order QMap keeps its own, so that one forward walk can meet
        // them; equal keys end up side by side.
        std::sort(keys.begin(), keys.end());
        const QString untouched;
        // Pointers are compared, not text: both searches must give the same address for each key,
        // and a slot neither writes still holds that of `untouched`.
        QVector<const QString *> walked(keys.size(), &untouched), searched(keys.size(), &untouched);
        mapvalues::findAll(map, keys.constData(), keys.size(), walked.data());
        plain::findAll(map, keys.constData(), keys.size(), searched.data());
        QCOMPARE(walked, searched);
    }
};

// No application object is made; strings and containers need none.
QTEST_APPLESS_MAIN(TstMapValues)
#include "tst_mapvalues.moc"
