/*
 * Works out a text's box from its anchor: at x 100 and width 40, right gives left 60, centring 80.
 */
#include "textbox.h"

#include "skinitem.h"

TextBox PlaceByFlags(double x, double y, unsigned flags, double width, double height)
{
    TextBox box;
    box.left = flags & kAlignRight ? x - width : flags & kAlignCentre ? x - width / 2 : x;
    box.top = flags & kAlignMiddle ? y - height / 2 : y;
    box.right = box.left + width;
    box.bottom = box.top + height;
    return box;
}
