#include "templates.h"

#include "files/keyvalue.h"
#include "files/projectfile.h"
#include "elements/skinsize.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace templates {

namespace {

void apply(Map &map, const QVector<Row> &rows)
{
    for (const Row &r : rows) {
        if (r.value)
            map.insert(r.key, r.value);
        else
            map.remove(r.key);
    }
}

} // namespace

Map build(const Family &family, Side side)
{
    Map map;
    for (const Row &r : family.base) {
        if (r.value)
            map.insert(r.key, r.value);
    }
    if (side == Side::Right)
        apply(map, family.deck2);
    else if (side == Side::Master)
        apply(map, family.master);
    return map;
}

const QStringList &sides()
{
    static const QStringList keys = {QStringLiteral("width"), QStringLiteral("height")};
    return keys;
}

bool readFile(const QString &path, Map *map, QString *error, const QStringList &asWritten)
{
    map->clear();
    // Only regular files, read whole: a folder or a pipe under a template's
    // name must not fail strangely or block the palette, and a template cut
    // short by a read error is not the template.
    QByteArray bytes;
    if (!keyvalue::readBytes(path, &bytes, error, maxFileSize))
        return false;
    // Numbers no skin can hold read "0", as in a project file.
    for (const keyvalue::Line &line : keyvalue::parse(keyvalue::decode(bytes)))
        map->insert(line.first, projectfile::absurdValue(line.first, line.second) && !asWritten.contains(line.first)
                                    ? QStringLiteral("0")
                                    : line.second);
    // A block copied from a project file ends with its "item" line; a custom
    // element's "useritem" would switch the constructor to loading a custom
    // element; group and panel indices point into some other project.
    for (const char *key : {"item", "useritem", "complex", "panel"})
        map->remove(key);
    // A block copied from a deleted or hidden element would otherwise give
    // elements that show on the canvas and vanish at the next Open.
    for (const char *key : {"remove", "delete"}) {
        if (map->contains(key))
            map->insert(key, "0");
    }
    return true;
}

QString describe(const Problems &problems)
{
    QStringList told, paths;
    for (const Problem &p : problems) {
        if (paths.contains(p.path))
            continue;
        paths.append(p.path);
        told.append(QStringLiteral("The template file \"%1\" could not be read:\n%2")
                        .arg(skinsize::quotedPath(p.path), p.reason));
    }
    if (told.isEmpty())
        return {};
    return told.join("\n\n") + QStringLiteral("\n\nThe built-in template was used instead.");
}

Map lookup(const QString &folder, const QString &name, const Map &builtin, Problems *problems,
           const QStringList &asWritten)
{
    const QString path = folder + "/" + name;
    if (!QFileInfo::exists(path))
        return builtin;
    Map map;
    QString error;
    if (!readFile(path, &map, &error, asWritten)) {
        // Not the user's template, and not silently: they put it there.
        if (problems)
            problems->append({path, error});
        return builtin;
    }
    return map;
}

const Family &buttonFamily()
{
    static const Family family = {
        {
            {"type", "button"},
            {"width", "70"},
            {"height", "35"},
            {"parent", "0"},
            {"locked", "0"},
            {"group", "0"},
            {"deck", "1"},
            {"delete", "0"},
            {"remove", "0"},
            {"posx", "0"},
            {"posy", "0"},
            {"borderwd", "1"},
            {"radius", "0"},
            {"fillgrad", "1"},
            {"bordergrad", "0"},
            {"hasup", "1"},
            {"hassel", "1"},
            {"hasover", "1"},
            {"hasoversel", "0"},
            {"fill", "#ff464646"},
            {"fillend", "#ff141414"},
            {"border", "#ff000000"},
            {"borderend", "#ff000000"},
            {"selfill", "#ff3eabf3"},
            {"selfillend", "#ff18324a"},
            {"selborder", "#ff000000"},
            {"selborderend", "#ff000000"},
            {"overfill", "#ff8ba0ad"},
            {"overfillend", "#ff0c2332"},
            {"overborder", "#ff000000"},
            {"overborderend", "#ff000000"},
            {"overselfill", "#ff3eabf3"},
            {"overselfillend", "#ff18324a"},
            {"overselborder", "#ff000000"},
            {"overselborderend", "#ff000000"},
            {"text", "#ffc8c8c8"},
            {"seltext", "#ffffffff"},
            {"overtext", "#ffc8c8c8"},
            {"overseltext", "#ffffffff"},
            {"iconcolor", "#ffc8c8c8"},
            {"iconcoloron", "#ffffffff"},
            {"iconcolorover", "#ffc8c8c8"},
            {"iconcoloronover", "#ffffffff"},
            {"iconsize", "40"},
            {"hasicon", "0"},
            {"textfont", "Arial"},
            {"textsize", "14"},
            {"textweight", "75"},
            {"texttext", ""},
            {"textalign", "0"},
            {"textaction", ""},
            {"click", "nothing"},
            {"rightclick", ""},
            {"doubleclick", ""},
        },
        // Deck 2 wears the red accent.
        {
            {"deck", "2"},
            {"selfill", "#ffff0000"},
            {"overfill", "#ffeb647b"},
            {"overselfill", "#ffff0000"},
        },
        // The master button has no deletion marks and no icon, but explicit
        // gradient modes for its On, Over and On+Over states.
        {
            {"deck", "0"},
            {"delete", nullptr},
            {"remove", nullptr},
            {"iconcolor", nullptr},
            {"iconcoloron", nullptr},
            {"iconcolorover", nullptr},
            {"iconcoloronover", nullptr},
            {"iconsize", nullptr},
            {"hasicon", nullptr},
            {"selfillgrad", "1"},
            {"selbordergrad", "0"},
            {"overfillgrad", "1"},
            {"overbordergrad", "0"},
            {"overselfillgrad", "1"},
            {"overselbordergrad", "0"},
        },
    };
    return family;
}

QString buttonFileName(Side side)
{
    switch (side) {
    case Side::Left:
        return "tleftbuttondefault.lfd";
    case Side::Right:
        return "trightbuttondefault.lfd";
    case Side::Master:
        break;
    }
    return "masterbuttondefault.lfd";
}

Map buttonBuiltin(Side side, bool round)
{
    Map builtin = build(buttonFamily(), side);
    if (round) {
        builtin.insert("type", "roundbutton");
        builtin.insert("width", "50");
        builtin.insert("height", "50");
    }
    return builtin;
}

Map button(const QString &folder, Side side, bool round, Problems *problems, const QStringList &asWritten)
{
    Map map = lookup(folder, buttonFileName(side), buttonBuiltin(side, round), problems, asWritten);
    // Whatever a file says, a round button is a round button and square.
    if (round) {
        map.insert("type", "roundbutton");
        map.insert("height", map.value("width"));
    }
    return map;
}

Map background(const QString &folder, int skinwidth, int skinheight, const QString &skincolor,
               const QString &gridcolor, Problems *problems)
{
    const Map builtin = {
        {"type", "back"},
        {"posx", "0"},
        {"posy", "0"},
        {"width", QString::number(skinwidth)},
        {"height", QString::number(skinheight)},
        {"fill", skincolor},
        {"selfill", gridcolor},
        {"hasimage", "0"},
        {"imagepath", QString()},
        {"imagename", QString()},
        {"imagezoom", "0"},
    };
    return lookup(folder, "tbackgrounddefault.lfd", builtin, problems, sides());
}

Map complex()
{
    return {
        {"type", "complex"},
        {"borderwd", "1"},
        {"fill", QColor(Qt::transparent).name(QColor::HexArgb)},
        {"border", QColor(Qt::white).name(QColor::HexArgb)},
        {"textfont", "Arial"},
        {"textsize", "14"},
        {"textweight", "75"},
    };
}

} // namespace templates
