#include "nudge.h"

#include "units.h"

#include <algorithm>

namespace {

// pixel + step, kept within 0..last unless it already lay beyond in that direction.
double Step(double pixel, int step, int last)
{
    const double moved = pixel + step;
    if (step > 0)
        return std::min(moved, std::max(pixel, double(last)));
    return std::max(moved, std::min(pixel, 0.0));
}

} // namespace

SkinItem NudgedItem(const SkinItem& item, int dx, int dy)
{
    SkinItem moved = item;
    // Whole pixels converted back by the X and Y commands' rule, never twips
    // added up, so no rounding drifts however often the keys are pressed.
    if (dx != 0)
        moved.Left = SkinPixelsToTwips(Step(TwipsToSkinPixels(item.Left), dx, kSkinWidth - 1));
    if (dy != 0)
        moved.Top = SkinPixelsToTwips(Step(TwipsToSkinPixels(item.Top), dy, kSkinHeight - 1));
    return moved;
}
