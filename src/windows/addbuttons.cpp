#include "addbuttons.h"

#include "qtforms/qtforms.h"

QRect AddButtonGeometry(std::size_t row)
{
    return TwipsRect(120, 120 + 600 * double(row), 1575, 495);
}

QFont AddButtonFont()
{
    return NarrowBoldFont(14.25);
}
