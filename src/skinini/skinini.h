#pragma once

#include "document/skindocument.h"

#include <string>

// Canvas twips to whole skin pixels, as written to skin.ini and shown in the status bar.
double ToSkinX(float twips);
double ToSkinY(float twips);

// The skin X written for an item: its left edge, or for a right-aligned item
// its left edge plus its width, each converted on its own.
double SkinX(const SkinItem& item);

// A whole number of pixels as plain decimal text.
std::string PixelText(double pixels);

// The first value written into the skin text that holds a CR or LF and so
// would split its line; empty when every value keeps to its line. Kept lines
// are not looked at: reading splits them at every line end.
std::string ValueBreakingLines(const SkinDocument& document);

// The skin's section of the dashboard's configuration, lines ended by CR LF;
// the settings' kept lines come last, in their order.
std::string BuildSkinIni(const SkinDocument& document);
