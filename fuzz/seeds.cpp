// Writes the fuzz targets' seed corpora into the folder given: the files the
// editor ships (library elements, the sample project, settings.xml) and files
// its own writers make from every built-in template.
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

void put(const QString &target, const QString &name, const QByteArray &bytes)
{
    out.mkpath(target);
    QFile f(out.filePath(target + "/" + name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
        std::exit(1);
    }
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

// A project of one element of every template, the second half grouped and
// the first few in a panel, as the editor's writer stores it.
QByteArray everyTemplate()
{
    QList<projectfile::Map> elements = {templates::background(QString(), 1920, 1080, "#ff202020", "#ff404040")};
    for (const bool round : {false, true})
        elements.append(templates::button(QString(), templates::Side::Left, round));
    for (const Template &t : allIds())
        elements.append(registry::builtin(t.type, t.side));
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
    for (const char *target : {"projectfile", "open", "keyvalue"}) {
        put(target, "project_karaoke.lfp", sample);
        put(target, "every_template.lfp", generated);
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
    return 0;
}
