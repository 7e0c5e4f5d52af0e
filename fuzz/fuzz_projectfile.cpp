// The project file reader and writer: a deck-2 twin read is in its element's
// group; a file the reader accepts is written and read again, and the second
// reading must succeed with the same elements, panels and members. The writer
// that Open seeds with the text read (so that Save reuses the lines of
// unchanged elements) must write exactly what a fresh write gives, at the
// first Save and after edits. The reader's shared element maps must be those
// of plain inserts.
#include "fuzzsupport.h"
#include "plainversions.h"

#include "files/projectfile.h"
#include "model/groups.h"
#include "model/placement.h"

#include <QHash>

using projectfile::Map;

namespace {

void readsBack(const QByteArray &bytes, const projectfile::Project &project)
{
    projectfile::Project again;
    QString error;
    fuzz::check(projectfile::read(keyvalue::decode(bytes), &again, &error), "a written project reads back");
    fuzz::check(again.elements.size() == project.elements.size(), "as many elements read back");
    for (int i = 0; i < project.elements.size(); ++i)
        fuzz::check(again.elements.at(i) == fuzz::written(project.elements.at(i)), "every element reads back the same");
    fuzz::check(again.panels.size() == project.panels.size(), "as many panels read back");
    for (int i = 0; i < project.panels.size(); ++i)
        fuzz::check(again.panels.at(i) == fuzz::written(project.panels.at(i)), "every panel reads back the same");
    fuzz::check(again.panelitems == project.panelitems, "every panel keeps its members");
}

// Values an edit may write: the ones whose bytes differ from their text's
// (line breaks, non-ASCII) are where reusing lines as read could go wrong.
const QString editValues[] = {QString(), QStringLiteral("0"), QStringLiteral("12.5"), QStringLiteral("a\rb"),
                              QStringLiteral("c\nd"), QStringLiteral("\u00e9\u20ac"), QStringLiteral("x=y")};

// Edits a few elements as the editor does (a value set, a key removed, the
// map replaced by an equal copy), chosen from `seed`; false when it edited
// none.
bool edit(QList<Map> &elements, uint seed)
{
    bool edited = false;
    for (int i = 0; i < elements.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        const uint pick = (seed >> 16) % 8;
        Map &map = elements[i];
        if (pick == 0 || map.isEmpty()) {
            map.insert(QStringLiteral("posx"), editValues[(seed >> 8) % 7]);
        } else if (pick == 1) {
            map.remove((map.constBegin() + int((seed >> 4) % uint(map.size()))).key());
        } else if (pick == 2) {
            Map copy;
            for (auto it = map.constBegin(); it != map.constEnd(); ++it)
                copy.insert(it.key(), it.value());
            map = copy;
        } else {
            continue;
        }
        edited = true;
    }
    return edited;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzz::text(data, size);
    fuzz::check(plain::builtBlocks(text) == plain::plainBlocks(text), "the element maps are those of plain inserts");

    projectfile::Project project;
    QString error;
    if (!projectfile::read(text, &project, &error)) {
        fuzz::check(!error.isEmpty(), "a refused project comes with a reason");
        return 0;
    }
    fuzz::check(!project.elements.isEmpty(), "an accepted project holds the background");
    fuzz::check(project.panelitems.size() == project.panels.size(), "one member list per panel");
    fuzz::check(project.written.size() == project.elements.size(), "one span per element");
    // What a file said for each number held as 0, which Open's repairs quote.
    for (auto it = project.reset.constBegin(); it != project.reset.constEnd(); ++it) {
        fuzz::check(it.key() >= 0 && it.key() < project.elements.size() && !it->isEmpty(),
                    "a number reset belongs to an element read");
        for (auto value = it->constBegin(); value != it->constEnd(); ++value)
            fuzz::check(project.elements.at(it.key()).value(value.key()) == QLatin1String("0")
                            && value->size() <= 64,
                        "a number reset reads 0, and its text is quoted from its beginning");
    }
    for (int i = 1; i < project.elements.size(); ++i) {
        const int parent = placement::parentOf(project.elements, i);
        fuzz::check(parent < 1 || groupOf(project.elements.at(i)) == groupOf(project.elements.at(parent)),
                    "a deck-2 twin is in its element's group");
    }

    const QByteArray fresh = projectfile::write(project.elements, project.panels, project.panelitems);
    readsBack(fresh, project);

    // Save after Open, then Save after edits, then Save of nothing changed.
    projectfile::Writer seeded;
    seeded.seed(project.elements, project.text, project.written);
    fuzz::check(seeded.write(project.elements, project.panels, project.panelitems) == fresh,
                "the first Save after Open writes what a fresh write does");
    QList<Map> elements = project.elements;
    const uint seed = qHash(fuzz::bytes(data, size));
    if (edit(elements, seed)) {
        const QByteArray edited = projectfile::write(elements, project.panels, project.panelitems);
        fuzz::check(seeded.write(elements, project.panels, project.panelitems) == edited,
                    "a Save after edits writes what a fresh write does");
        fuzz::check(seeded.write(elements, project.panels, project.panelitems) == edited,
                    "a Save of nothing changed writes the same again");
    }

    // Edits between Open and the first Save: the edited elements' lines as
    // read must not be reused.
    elements = project.elements;
    if (edit(elements, ~seed)) {
        projectfile::Writer first;
        first.seed(project.elements, project.text, project.written);
        fuzz::check(first.write(elements, project.panels, project.panelitems)
                        == projectfile::write(elements, project.panels, project.panelitems),
                    "a first Save after edits writes what a fresh write does");
    }
    return 0;
}

// Reads and writes a small project before the first input, so that the
// tables made once and kept (the reader's key sets, Qt's codecs) are made
// here: made during an input, they look to libFuzzer like that input's leak,
// and it runs the input a second time to look for one.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static const char project[] = "type=back\r\nposx=1\r\nitem=0\r\ntype=text\r\nitem=1\r\npaneldata=a,1,0\r\n"
                                  "panelitems=1\r\n";
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(project), sizeof project - 1);
    return 0;
}
