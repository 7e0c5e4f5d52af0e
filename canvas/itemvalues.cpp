#include "itemvalues.h"

#include <QHash>

int shapeCodeForType(const QString &type)
{
    static const QHash<QString, int> codes = {
        {"colorrect", 0}, {"colorround", 1}, {"eqround", 2},   {"text", 3},      {"roundmeter", 4},
        {"dropzone", 5},  {"logo", 6},       {"browser", 7},   {"scratch", 8},   {"songpos", 9},
        {"textgroup", 10}, {"eq", 11},       {"jog", 12},      {"cover", 13},    {"video", 14},
        {"roundbutton", 16}, {"button", 18}, {"complex", 18},  {"knob", 19},     {"image", 20},
        {"back", 21},     {"meter", 22},     {"fader", 23},    {"circle", 24},   {"square", 25},
    };
    return codes.value(type, 17);
}

QColor paintedColour(const QColor &colour)
{
    return colour.isValid() ? colour : QColor(Qt::transparent);
}
