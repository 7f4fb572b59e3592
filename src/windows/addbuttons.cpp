#include "addbuttons.h"

#include <algorithm>

#include "qtforms/qtforms.h"

QRect AddButtonGeometry(std::size_t row)
{
    // A row below the seven stops short of the lettering, which starts at 4800 twips.
    const double top = 120 + 600 * double(row);
    return TwipsRect(120, top, 1575, std::min(495.0, 4800 - top));
}

QFont AddButtonFont()
{
    return NarrowBoldFont(14.25);
}
