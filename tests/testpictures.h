#pragma once
// Pictures the picture tests draw from.
#include <QImage>

// A picture `side` wide and 3 pixels taller, every pixel of its own colour
// and alpha, about half of them fully transparent in colours recolouring
// drops: each pixel of a drawing tells which one of it was drawn.
inline QImage noisyIcon(int side)
{
    QImage icon(side, side + 3, QImage::Format_ARGB32);
    quint32 seed = 12345u + quint32(side);
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            icon.setPixel(x, y, (seed >> 8) & 1 ? seed : seed & 0xffffff);
        }
    return icon;
}
