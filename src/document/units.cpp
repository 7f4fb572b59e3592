/*
 * Converts positions between canvas twips, skin pixels and skin twips.
 */
#include "units.h"

#include "numbertext.h"

double TwipsToSkinPixels(float twips)
{
    return RoundHalfEven(static_cast<double>(twips) / kTwipsPerPixel / kCanvasScale);
}

float SkinPixelsToTwips(double pixels)
{
    // Pixel 1 is 12.75 twips and becomes 13, which TwipsToSkinPixels still turns back into 1.
    return static_cast<float>(RoundHalfEven(pixels * kTwipsPerPixel * kCanvasScale));
}

float SkinPixelsToCanvasTwips(double pixels)
{
    return static_cast<float>(pixels * kTwipsPerSkinPixel);
}

float CanvasToSkinTwips(float twips)
{
    return static_cast<float>(twips / kCanvasScale);
}
