#pragma once

// Canvas geometry. Positions are twips, 15 to a logical pixel; the canvas shows
// the dashboard's 640 x 480 skin at 0.85, so one skin pixel is 12.75 twips.
inline constexpr double kTwipsPerPixel = 15.0;
inline constexpr double kCanvasScale = 0.85;
inline constexpr float kCanvasWidth = 8160;   // twips
inline constexpr float kCanvasHeight = 6120;  // twips
inline constexpr int kSkinWidth = 640;        // skin pixels
inline constexpr int kSkinHeight = 480;
inline constexpr double kTwipsPerSkinPixel = 12.75;
static_assert(kTwipsPerSkinPixel == kTwipsPerPixel * kCanvasScale);

// Canvas twips to whole skin pixels, halves to the even one. The division is
// done in double precision: a single-precision quotient would turn the halfway
// 121.125 twips (9.5 pixels) into 9.
double TwipsToSkinPixels(float twips);

// Whole twips for a position in skin pixels, halves to the even one.
float SkinPixelsToTwips(double pixels);

// A position in skin pixels as canvas twips, unrounded: what reading skin.ini
// takes, so that converting back gives the same whole pixels.
float SkinPixelsToCanvasTwips(double pixels);

// Canvas twips as twips on the skin shown at its real 640 x 480 pixels.
float CanvasToSkinTwips(float twips);
