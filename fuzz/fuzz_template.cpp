// The template reader: a template never brings the keys that only mean
// something inside a project or custom element file, and never starts an
// element deleted.
#include "fuzzsupport.h"

#include "elements/registry.h"
#include "elements/templates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::file(QStringLiteral("template.lfd"), data, size);
    templates::Map map;
    if (!templates::readFile(path, &map))
        return 0;
    for (const char *key : {"item", "useritem", "complex", "panel"})
        fuzz::check(!map.contains(key), "no item, useritem, complex or panel key is kept");
    for (const char *key : {"remove", "delete"})
        fuzz::check(!map.contains(key) || map.value(key) == "0", "no element starts deleted");

    // The palette reads templates through lookup: the file wins over the table.
    const templates::Map looked = templates::lookup(fuzz::scratch().path(), QStringLiteral("template.lfd"),
                                                    registry::builtin(registry::Type::Image, templates::Side::Left));
    fuzz::check(looked == map, "lookup gives the file's map");
    return 0;
}
