#include "nudge.h"

#include "units.h"

#include <algorithm>
#include <cstdlib>

namespace {

// pixel + step, kept within 0..last unless it already lay beyond in that direction.
double Step(double pixel, int step, int last)
{
    const double moved = pixel + step;
    if (step > 0)
        return std::min(moved, std::max(pixel, double(last)));
    return std::max(moved, std::min(pixel, 0.0));
}

// The part of step that moves from pixel, within 0..last as Step keeps it.
int Allowed(float twips, int step, int last)
{
    const double pixel = TwipsToSkinPixels(twips);
    return int(Step(pixel, step, last) - pixel);
}

// Whichever of two parts of a step, of the same sign, goes less far.
int Shorter(int a, int b)
{
    return std::abs(a) < std::abs(b) ? a : b;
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

std::vector<SkinItem> NudgedItems(const std::vector<SkinItem>& items, int dx, int dy)
{
    for (const SkinItem& item : items) {
        dx = Shorter(dx, Allowed(item.Left, dx, kSkinWidth - 1));
        dy = Shorter(dy, Allowed(item.Top, dy, kSkinHeight - 1));
    }
    std::vector<SkinItem> moved;
    moved.reserve(items.size());
    for (const SkinItem& item : items)
        moved.push_back(NudgedItem(item, dx, dy));
    return moved;
}
