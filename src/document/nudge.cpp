#include "nudge.h"

#include "units.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

constexpr double kNoEdge = std::numeric_limits<double>::infinity();

// pixel + step, kept within first..last unless it already lay beyond in that direction.
double Step(double pixel, int step, double first, double last)
{
    const double moved = pixel + step;
    if (step > 0)
        return std::min(moved, std::max(pixel, last));
    return std::max(moved, std::min(pixel, first));
}

// The item moved by whole pixels with its top-left corner kept within first to lastX
// and lastY: the pixels converted back by the X and Y commands' rule, never twips
// added up, so no rounding drifts however often it is moved.
SkinItem Moved(const SkinItem& item, int dx, int dy, double first, double lastX, double lastY)
{
    SkinItem moved = item;
    if (dx != 0)
        moved.Left = SkinPixelsToTwips(Step(TwipsToSkinPixels(item.Left), dx, first, lastX));
    if (dy != 0)
        moved.Top = SkinPixelsToTwips(Step(TwipsToSkinPixels(item.Top), dy, first, lastY));
    return moved;
}

// The part of step that moves from pixel, within 0..last as Step keeps it.
int Allowed(float twips, int step, int last)
{
    const double pixel = TwipsToSkinPixels(twips);
    return int(Step(pixel, step, 0, last) - pixel);
}

// Whichever of two parts of a step, of the same sign, goes less far.
int Shorter(int a, int b)
{
    return std::abs(a) < std::abs(b) ? a : b;
}

} // namespace

SkinItem NudgedItem(const SkinItem& item, int dx, int dy)
{
    return Moved(item, dx, dy, 0, kSkinWidth - 1, kSkinHeight - 1);
}

SkinItem ShiftedItem(const SkinItem& item, int dx, int dy)
{
    return Moved(item, dx, dy, -kNoEdge, kNoEdge, kNoEdge);
}

void AppendNudged(std::vector<SkinItem>& items, int dx, int dy)
{
    const std::size_t count = items.size();
    for (const SkinItem& item : items) {
        dx = Shorter(dx, Allowed(item.Left, dx, kSkinWidth - 1));
        dy = Shorter(dy, Allowed(item.Top, dy, kSkinHeight - 1));
    }
    items.reserve(count * 2); // so that no item moves while its copy is made
    for (std::size_t i = 0; i < count; ++i)
        items.push_back(NudgedItem(items[i], dx, dy));
}
