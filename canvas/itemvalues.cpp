/*
 * Maps an invalid QColor, whose components read as opaque black, to transparent.
 */
#include "itemvalues.h"

QColor paintedColour(const QColor &colour)
{
    return colour.isValid() ? colour : QColor(Qt::transparent);
}
