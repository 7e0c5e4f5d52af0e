#include "itemvalues.h"

#include <QHash>

Shape shapeCodeForType(const QString &type)
{
    static const QHash<QString, Shape> shapes = {
        {"colorrect", Shape::ColorRect},     {"colorround", Shape::ColorRound}, {"eqround", Shape::EqRound},
        {"text", Shape::Text},               {"roundmeter", Shape::RoundMeter}, {"dropzone", Shape::Dropzone},
        {"logo", Shape::Logo},               {"browser", Shape::Browser},       {"scratch", Shape::Scratch},
        {"songpos", Shape::Songpos},         {"textgroup", Shape::TextGroup},   {"eq", Shape::Eq},
        {"jog", Shape::Jog},                 {"cover", Shape::Cover},           {"video", Shape::Video},
        {"roundbutton", Shape::RoundButton}, {"button", Shape::Button},         {"complex", Shape::Button},
        {"knob", Shape::Knob},               {"image", Shape::Image},           {"back", Shape::Background},
        {"meter", Shape::Meter},             {"fader", Shape::Fader},           {"circle", Shape::Circle},
        {"square", Shape::Square},
    };
    return shapes.value(type, Shape::None);
}

QColor paintedColour(const QColor &colour)
{
    return colour.isValid() ? colour : QColor(Qt::transparent);
}
