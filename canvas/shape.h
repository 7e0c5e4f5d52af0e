#pragma once
// How an item draws and which resize handles it gets: one shape per element
// type, the group element drawing as a button. The numbers are the shape
// codes items have always carried. Switches over a shape list every one and
// take no default, so the compiler names each switch a new shape must join.
enum class Shape : int {
    ColorRect = 0,
    ColorRound = 1,
    EqRound = 2,
    Text = 3,
    RoundMeter = 4,
    Dropzone = 5,
    Logo = 6,
    Browser = 7,
    Scratch = 8,
    Songpos = 9,
    TextGroup = 10,
    Eq = 11,
    Jog = 12,
    Cover = 13,
    Video = 14,
    MiddlePair = 15, // no element type: the left and right middle handles only
    RoundButton = 16,
    None = 17, // no element type: no handles, nothing of its own drawn
    Button = 18,
    Knob = 19,
    Image = 20,
    Background = 21,
    Meter = 22,
    Fader = 23,
    Circle = 24,
    Square = 25,
};

#include <QMetaType>
Q_DECLARE_METATYPE(Shape)
