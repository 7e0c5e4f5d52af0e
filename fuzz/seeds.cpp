// Writes the fuzz targets' seed corpora into the folder given: the files the
// editor ships (library elements, the sample project, settings.xml), files
// its own writers make from every built-in template, and files at the
// readers' limits. Beside each corpus, <target>.max_len holds the largest
// input libFuzzer may make for the target: one byte over the reader's size
// limit, the largest seed past a count limit, or for the targets that open
// projects in the window a large skin.
#include "app/workfolders.h"
#include "elements/registry.h"
#include "elements/templates.h"
#include "files/customelementfile.h"
#include "files/profilefile.h"
#include "files/projectfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

QDir out;

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
        std::exit(1);
    }
}

void put(const QString &target, const QString &name, const QByteArray &bytes)
{
    out.mkpath(target);
    write(out.filePath(target + "/" + name), bytes);
}

QByteArray resource(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "missing resource %s\n", qPrintable(path));
        std::exit(1);
    }
    return f.readAll();
}

QByteArray keyValues(const templates::Map &map)
{
    keyvalue::LineWriter writer;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        writer.add(it.key(), it.value());
    return writer.take();
}

using registry::Template;
using registry::Type;
using templates::Side;

// Every template but the buttons', which are written apart.
const QVector<Template> &allIds()
{
    static const QVector<Template> ids = [] {
        QVector<Template> list;
        for (const Template &t : registry::allTemplates())
            if (!registry::record(t.type).templates.special)
                list.append(t);
        return list;
    }();
    return ids;
}

// One element of every template: the two buttons, then the rest.
QList<projectfile::Map> templateElements()
{
    QList<projectfile::Map> list;
    for (const bool round : {false, true})
        list.append(templates::button(QString(), templates::Side::Left, round));
    for (const Template &t : allIds())
        list.append(registry::builtin(t.type, t.side));
    return list;
}

// A project of one element of every template, the second half grouped and
// the first few in a panel, as the editor's writer stores it.
QByteArray everyTemplate()
{
    QList<projectfile::Map> elements = {templates::background(QString(), 1920, 1080, "#ff202020", "#ff404040")};
    elements += templateElements();
    const int group = elements.size();
    projectfile::Map complex = templates::complex();
    complex.insert("width", "200");
    complex.insert("height", "100");
    elements.append(complex);
    for (int i = group / 2; i < group; ++i)
        elements[i].insert("complex", QString::number(group));
    for (int i = 1; i < elements.size(); ++i) {
        elements[i].insert("posx", QString::number(i * 37 % 1800));
        elements[i].insert("posy", QString::number(i * 53 % 1000));
    }
    elements[2].insert("parent", "1");
    const QList<projectfile::Map> panels = {{{"name", "Panel 1"}, {"visibility", "has_karaoke_next"}, {"hidden", "0"}}};
    return projectfile::write(elements, panels, {{"1", "2", "3"}});
}

// A project of `count` elements, the templates of everyTemplate again and
// again, each deck-1 element followed by its deck-2 child, in panels of ten:
// a large skin as the editor writes it.
QByteArray manyElements(int count)
{
    const QList<projectfile::Map> kinds = templateElements();
    QList<projectfile::Map> elements = {templates::background(QString(), 1920, 1080, "#ff202020", "#ff404040")};
    QList<projectfile::Map> panels;
    QVector<QStringList> members;
    for (int i = 1; i < count; ++i) {
        projectfile::Map element = kinds.at((i - 1) / 2 % kinds.size());
        const bool child = i % 2 == 0;
        element.insert("deck", child ? "2" : "1");
        element.insert("parent", child ? QString::number(i - 1) : "0");
        element.insert("posx", QString::number((i * 37) % 1800));
        element.insert("posy", QString::number((i * 53) % 1000));
        element.insert("itemname", QStringLiteral("Element %1").arg(i));
        elements.append(element);
        if (i % 10 == 1) {
            panels.append({{"name", QStringLiteral("Panel %1").arg(panels.size() + 1)}, {"visibility", "true"},
                           {"hidden", "0"}});
            members.append(QStringList());
        }
        members.last().append(QString::number(i));
    }
    return projectfile::write(elements, panels, members);
}

// Elements of the largest seed of the targets that open projects in the
// window: far more than a skin needs, few enough that one input takes a
// few seconds under the sanitizers.
constexpr int windowElements = 400;

// The largest input the target may be given; the largest one asked for wins.
void maxLen(const QString &target, qint64 size)
{
    static QMap<QString, qint64> sizes;
    if (size <= sizes.value(target))
        return;
    sizes.insert(target, size);
    write(out.filePath(target + ".max_len"), QByteArray::number(size));
}

// `content` grown to `size` bytes where its reader skips what was added.
using Padding = QByteArray (*)(const QByteArray &content, qint64 size);

// After a first line without "=", which every key=value reader skips.
QByteArray keyValuePadded(const QByteArray &content, qint64 size)
{
    return QByteArray(int(size - content.size() - 2), '#') + "\r\n" + content;
}

// Followed by a comment.
QByteArray xmlPadded(const QByteArray &content, qint64 size)
{
    return content + "<!--" + QByteArray(int(size - content.size() - 8), '#') + "-->\n";
}

// A file at the reader's size limit, which it reads, and one a byte over it,
// which it refuses.
void sizeLimit(const QString &target, const QString &name, const QByteArray &content, qint64 limit,
               Padding pad = keyValuePadded)
{
    put(target, "at-size-limit-" + name, pad(content, limit));
    put(target, "over-size-limit-" + name, pad(content, limit + 1));
    maxLen(target, limit + 1);
}

// Projects one element and one panel over the reader's count limits: what
// is read is counted, so these are the smallest files that reach them. And
// one at each limit, which is read whole: every input must be read and
// checked within the time allowed for one, and these are the slowest known.
void countLimits(const QString &target)
{
    QByteArray elements = "type=back\r\nitem=0\r\n";
    for (int i = 1; i <= projectfile::maxElements; ++i)
        elements += "item=" + QByteArray::number(i) + "\r\n";
    const QByteArray panels =
        "type=back\r\nitem=0\r\n" + QByteArray("paneldata=\r\n").repeated(projectfile::maxPanels + 1);
    put(target, "over-element-limit.lfp", elements);
    put(target, "over-panel-limit.lfp", panels);
    put(target, "at-element-limit.lfp", elements.left(elements.lastIndexOf("item=")));
    put(target, "at-panel-limit.lfp", panels.left(panels.size() - int(qstrlen("paneldata=\r\n"))));
    maxLen(target, qMax(elements.size(), panels.size()));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    out = QDir(QString::fromLocal8Bit(argv[1]));
    out.mkpath(".");

    const QByteArray sample = resource(":/Resources/project_karaoke.lfp");
    const QByteArray generated = everyTemplate();
    for (const char *target : {"projectfile", "open", "export", "keyvalue"}) {
        put(target, "project_karaoke.lfp", sample);
        put(target, "every_template.lfp", generated);
    }
    // The window targets build, paint and save or export every input: a
    // large skin is their largest input, and without it libFuzzer would make
    // none larger than the seeds above.
    const QByteArray large = manyElements(windowElements);
    for (const char *target : {"open", "export"}) {
        put(target, "many_elements.lfp", large);
        maxLen(target, large.size());
    }

    const QString libraryFolder = QStringLiteral(":/Custom Elements/");
    const QStringList library = QDir(libraryFolder).entryList({"*.lfu"}, QDir::Files);
    if (library.isEmpty()) {
        std::fprintf(stderr, "the library elements are missing from the resources\n");
        return 1;
    }
    for (const QString &name : library) {
        put("customelement", name, resource(libraryFolder + name));
        put("keyvalue", name, resource(libraryFolder + name));
    }
    const QList<QPair<Template, Template>> pairs = {
        {Template{Type::Knob, Side::Left}, Template{Type::Knob, Side::Right}},
        {Template{Type::Fader, Side::Left}, Template{Type::Fader, Side::Right}},
        {Template{Type::Jog, Side::Left}, Template{Type::Jog, Side::Right}},
        {Template{Type::Text, Side::Left}, Template{Type::Text, Side::Right}},
    };
    for (const auto &pair : pairs) {
        const templates::Map left = registry::builtin(pair.first.type, pair.first.side);
        const templates::Map right = registry::builtin(pair.second.type, pair.second.side);
        put("customelement", left.value("type") + "_pair.lfu", customelementfile::write(left, &right));
        // A custom element file taken for a profile.
        put("profile", left.value("type") + "_pair.lfu.clr", customelementfile::write(left, &right));
    }

    for (const Template &t : allIds()) {
        const templates::Map map = registry::builtin(t.type, t.side);
        const QString name = registry::fileName(t.type, t.side);
        put("template", name, keyValues(map));
        put("profile", QFileInfo(name).completeBaseName() + ".clr", profilefile::write(map));
    }
    put("template", templates::buttonFileName(templates::Side::Left), keyValues(templates::button(QString(), templates::Side::Left, false)));
    put("keyvalue", "profile.clr", profilefile::write(registry::builtin(Type::Knob, Side::Left)));

    put("settings", "settings.xml", resource(":/Resources/settings.xml"));

    const templates::Map knob = registry::builtin(Type::Knob, Side::Left);
    sizeLimit("customelement", "knob.lfu", customelementfile::write(knob, nullptr), customelementfile::maxFileSize);
    sizeLimit("profile", "knob.clr", profilefile::write(knob), profilefile::maxFileSize);
    sizeLimit("template", "knob.lfd", keyValues(knob), templates::maxFileSize);
    sizeLimit("settings", "settings.xml", resource(":/Resources/settings.xml"), workfolders::maxSettingsSize,
              xmlPadded);
    // The project file's own size limit is far beyond what a fuzzing run can
    // write for every input; its count limits are reached instead. Not
    // through Open: a project near them takes the window minutes to build
    // under the sanitizers.
    countLimits("projectfile");
    return 0;
}
