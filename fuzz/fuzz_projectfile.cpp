// The project file reader: a file it accepts is written and read again, and
// the second reading must succeed with the same elements, panels and members.
#include "fuzzsupport.h"

#include "files/projectfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    projectfile::Project project;
    QString error;
    if (!projectfile::read(fuzz::text(data, size), &project, &error)) {
        fuzz::check(!error.isEmpty(), "a refused project comes with a reason");
        return 0;
    }
    fuzz::check(!project.elements.isEmpty(), "an accepted project holds the background");
    fuzz::check(project.panelitems.size() == project.panels.size(), "one member list per panel");

    const QByteArray bytes = projectfile::write(project.elements, project.panels, project.panelitems);
    projectfile::Project again;
    fuzz::check(projectfile::read(keyvalue::decode(bytes), &again, &error), "a written project reads back");
    fuzz::check(again.elements.size() == project.elements.size(), "as many elements read back");
    for (int i = 0; i < project.elements.size(); ++i)
        fuzz::check(again.elements.at(i) == fuzz::written(project.elements.at(i)), "every element reads back the same");
    fuzz::check(again.panels.size() == project.panels.size(), "as many panels read back");
    for (int i = 0; i < project.panels.size(); ++i)
        fuzz::check(again.panels.at(i) == fuzz::written(project.panels.at(i)), "every panel reads back the same");
    fuzz::check(again.panelitems == project.panelitems, "every panel keeps its members");
    return 0;
}
