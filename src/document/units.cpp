#include "units.h"

#include "numbertext.h"

double TwipsToSkinPixels(float twips)
{
    return RoundHalfEven(static_cast<double>(twips) / kTwipsPerPixel / kCanvasScale);
}

float SkinPixelsToTwips(double pixels)
{
    return static_cast<float>(RoundHalfEven(pixels * kTwipsPerPixel * kCanvasScale));
}
