/*
 * Converts twips to logical pixels and back for both kinds of zoom. Lengths become whole units
 * first and are then multiplied by scale().
 */
#include "canvaszoom.h"

#include "document/units.h"
#include "qtforms/qtforms.h"

#include <algorithm>
#include <cmath>

namespace {

// The items' lettering on the 85 % canvas.
constexpr double kLetteringPoints = 12;

} // namespace

CanvasZoom CanvasZoom::wholePixels(int pixelsPerSkinPixel)
{
    CanvasZoom zoom;
    // At least 1, because 0 marks the 85 % size.
    zoom.m_pixels = std::max(1, pixelsPerSkinPixel);
    return zoom;
}

int CanvasZoom::percent() const
{
    return specifiedSize() ? int(std::lround(kCanvasScale * 100)) : m_pixels * 100;
}

int CanvasZoom::units(double twips) const
{
    return specifiedSize() ? TwipsToPixels(twips) : int(TwipsToSkinPixels(float(twips)));
}

QRect CanvasZoom::pixels(double left, double top, double width, double height) const
{
    const int s = scale();
    return {units(left) * s, units(top) * s, units(width) * s, units(height) * s};
}

QSize CanvasZoom::pageSize() const
{
    return pixels(0, 0, kCanvasWidth, kCanvasHeight).size();
}

QPoint CanvasZoom::twipsAt(QPoint pixel) const
{
    if (specifiedSize())
        return pixel * int(kTwipsPerPixel);
    const auto twips = [this](int at) {
        // Floor, not integer division, which rounds towards zero: at 200 %, pixel -1 belongs to
        // skin pixel -1, not 0.
        const int skinPixel = int(std::floor(double(at) / m_pixels));
        return int(SkinPixelsToTwips(skinPixel));
    };
    return {twips(pixel.x()), twips(pixel.y())};
}

QFont CanvasZoom::lettering() const
{
    // Units are skin pixels when zoomed, so 12 points at 85 % become about 14.1.
    return NarrowBoldFont(specifiedSize() ? kLetteringPoints : kLetteringPoints / kCanvasScale);
}
