// The settings.xml reader and writer: a file the reader takes is written back
// with the settings it gave, and reads again to the same settings; one it
// cannot use (a file above the size limit among them) is replaced by sound
// settings. A value the file cannot hold is mended at read to its factory
// value, so the settings are always written back; a file refused for a
// character names one that stands in it. Then the settings are
// changed as the settings dialog changes them, twice (so that a value
// follows an empty one), and each change reads back; a value with a
// character XML cannot hold is refused.
#include "fuzzsupport.h"

#include "app/workfolders.h"
#include "files/xmltext.h"

#include <QDomDocument>
#include <QRegularExpression>
#include <QSet>

using Settings = QMap<QString, QString>;

namespace {

// The settings the writer sets: every element of the settings, whatever it
// holds (comments, CDATA, text in pieces, elements), since it sets the
// element's text as the reader reads it. A name that other nodes share (a
// processing instruction's target) is read from them too, and left out.
QSet<QString> plainKeys(const QByteArray &xml)
{
    QDomDocument doc;
    doc.setContent(xml);
    QSet<QString> plain;
    const QDomElement root = doc.elementsByTagName(QStringLiteral("settings")).item(0).toElement();
    QSet<QString> others;
    for (QDomNode n = root.firstChild(); !n.isNull(); n = n.nextSibling())
        (n.isElement() ? plain : others).insert(n.nodeName());
    return plain - others;
}

// Writes the settings, as mended at read; false only when they would make
// the file larger than a settings file may be, the refusal a scratch file
// can meet, which must leave the file as it was.
bool written(const QString &path, const Settings &settings)
{
    const QByteArray before = fuzz::contents(path, "a written settings file can be read");
    QString error;
    if (workfolders::writeSettings(path, settings, &error))
        return true;
    fuzz::check(error.contains(QLatin1String("larger than"))
                    && fuzz::contents(path, "a written settings file can be read") == before,
                "settings are written unless the file would grow too large, and then it stays as it was");
    return false;
}

// The factory settings, which stand in for values the file cannot hold.
const Settings &factory()
{
    static const Settings values = [] {
        Settings s;
        workfolders::readSettings(workfolders::factoryFile, s);
        return s;
    }();
    return values;
}

// Mends what the reader took that the file cannot hold (from a character
// reference, or a control character as it stands), as the editor does
// before anything is written back: each such value takes its factory value,
// every other value is kept.
void mend(Settings &read)
{
    const Settings before = read;
    const QVector<workfolders::CharacterRepair> repairs = workfolders::mendCharacters(read, factory());
    fuzz::check(read.keys() == before.keys(), "mending keeps every setting");
    for (auto it = read.constBegin(); it != read.constEnd(); ++it) {
        const bool mended = xmltext::unholdable(before.value(it.key())) >= 0;
        fuzz::check(xmltext::unholdable(it.value()) < 0, "no value the file cannot hold is kept");
        fuzz::check(mended ? it.value() == factory().value(it.key()) : it.value() == before.value(it.key()),
                    "a value the file cannot hold takes its factory value, and only such a value changes");
    }
    fuzz::check(workfolders::describe(repairs).isEmpty() == repairs.isEmpty(), "every mend is told");
}

// What the dialog may set: one line of text, as a line edit gives it.
const QString values[] = {QString(), QStringLiteral("x"), QStringLiteral("1920"), QStringLiteral("#ff102030"),
                          QStringLiteral("a & b <c> \"d\" 'e' ]]>"), QStringLiteral("caf\u00e9 \u20ac \U0001F600"),
                          QStringLiteral(" padded "), QStringLiteral(" \u00a0 ")};
constexpr int valueCount = int(sizeof values / sizeof *values);

// Gives every plain setting a new value, writes and reads back.
void change(const QString &path, Settings settings, uint pick)
{
    // In a fixed order, so that an input always makes the same changes.
    QStringList plain = plainKeys(fuzz::contents(path, "a written settings file can be read")).values();
    plain.sort();
    int n = 0;
    for (const QString &key : qAsConst(plain)) {
        QString &value = settings[key];
        const QString &next = values[(pick + uint(n++)) % valueCount];
        // Always a change, so that an unchanged value cannot hide a lost one.
        value = next == value ? values[(pick + uint(n)) % valueCount] : next;
    }
    if (!written(path, settings))
        return;
    Settings again;
    fuzz::check(workfolders::readSettings(path, again), "the changed file is read");
    for (const QString &key : qAsConst(plain))
        fuzz::check(again.value(key) == settings.value(key), "a changed setting reads back as set");
}

// A value with a character XML cannot hold, given to one plain setting, is
// refused and leaves the file as it was: written, it would leave a file that
// no longer reads.
void refuseUnholdable(const QString &path, Settings settings, uint pick)
{
    QStringList plain = plainKeys(fuzz::contents(path, "a written settings file can be read")).values();
    if (plain.isEmpty())
        return;
    plain.sort();
    const QString unholdable[] = {QStringLiteral("a\ufffeb"), QString(QChar(0xdc00)), QStringLiteral("\x01")};
    settings[plain.at(int(pick % uint(plain.size())))] = unholdable[pick % 3];
    const QByteArray before = fuzz::contents(path, "a written settings file can be read");
    QString error;
    fuzz::check(!workfolders::writeSettings(path, settings, &error) && error.contains(QLatin1String("cannot hold"))
                    && fuzz::contents(path, "a written settings file can be read") == before,
                "a value XML cannot hold is refused, the file left as it was");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using Reading = workfolders::SettingsReading;
    const QString path = fuzz::file(QStringLiteral("settings.xml"), data, size);
    Settings read;
    const Reading reading = workfolders::readSettingsFile(path, read);
    fuzz::check(reading.status == Reading::Read || reading.status == Reading::Unusable,
                "an existing settings file is read or found unusable");
    fuzz::check(reading.status == Reading::Read || !reading.problem.isEmpty(), "an unusable file comes with a reason");
    fuzz::check(qint64(size) <= workfolders::maxSettingsSize || reading.status == Reading::Unusable,
                "a file above the size limit is not used");
    // A file refused for a character names one that stands in it.
    const QRegularExpression named(QStringLiteral("the character U\\+([0-9A-F]{4,6})"));
    const QRegularExpressionMatch character = named.match(reading.problem);
    if (character.hasMatch()) {
        const uint code = character.captured(1).toUInt(nullptr, 16);
        fuzz::check(fuzz::bytes(data, size).contains(QString::fromUcs4(&code, 1).toUtf8()),
                    "a character a file is refused for stands in it");
    }
    // An unusable file is replaced by sound settings, its bytes kept beside
    // it under a name no earlier copy has: here always the first, as each
    // input's copy goes before the next input.
    const QString kept = path + QStringLiteral(".bad");
    mend(read);
    const bool replaced = written(path, read);
    if (reading.status == Reading::Unusable && replaced && size > 0)
        fuzz::check(fuzz::contents(kept, "a kept copy can be read") == fuzz::bytes(data, size),
                    "an unusable file's bytes are kept beside it");
    QFile::remove(kept);
    if (!replaced)
        return 0;

    Settings again;
    fuzz::check(workfolders::readSettingsFile(path, again).status == Reading::Read, "the written file is read");
    if (reading.status == Reading::Read) {
        fuzz::check(again.keys() == read.keys(), "the same settings read back");
        for (const QString &key : plainKeys(fuzz::bytes(data, size)))
            fuzz::check(again.value(key) == read.value(key), "a plain setting reads back the same");
    }

    const uint pick = qHash(fuzz::bytes(data, size));
    change(path, again, pick);
    Settings changed;
    workfolders::readSettings(path, changed);
    change(path, changed, pick + 1);
    Settings last;
    workfolders::readSettings(path, last);
    refuseUnholdable(path, last, pick);
    return 0;
}
