#pragma once

#include "lineplaces.h"

#include "document/skindocument.h"

#include <string>
#include <vector>

// Canvas twips to whole skin pixels, as written to skin.ini and shown in the status bar.
double ToSkinX(float twips);
double ToSkinY(float twips);

// The skin X written for an item: its left edge, or for a right-aligned item
// its left edge plus its width, each converted on its own; a free text's
// anchor, its width being 0.
double SkinX(const SkinItem& item);

// A whole number of pixels as plain decimal text.
std::string PixelText(double pixels);

// The first value written into the skin text that holds a CR or LF and so
// would split its line; empty when every value keeps to its line. Kept lines
// are not looked at: reading splits them at every line end.
std::string ValueBreakingLines(const SkinDocument& document);

// The line of the skin text that holds an item's Text line, counted from 1 as
// the console counts lines.
struct ItemLine {
    int line = 0;
    ItemId item;
    bool operator==(const ItemLine&) const = default;
};

// Whether BuildSkinIni writes the key's line for these settings: LogoType's
// unless it is -1, any other's when its value is not empty.
bool WritesKey(const ProjectSettings& s, SkinKey key);

// The Text lines BuildSkinIni writes for the items, in the order given, each
// ended by CR LF.
std::string BuildTextLines(const std::vector<SkinItem>& items);

// The skin's section of the dashboard's configuration, lines ended by CR LF.
// An item's Text line writes each field as it was read (SkinItem::Written)
// while the field writes the same value, and as Tavel writes it otherwise.
// The settings' kept lines are written in their parts, in their order: those
// before the name line first, then the name line, other sections that came
// before the skin's with their headers, the skin's section, where each kept
// line goes before the first line Tavel writes at its place or later, and
// last the other sections that came after it. A picture's kept line gives
// way once that picture's title is set. itemLines, when given, receives the
// line of each item in the order written.
std::string BuildSkinIni(const SkinDocument& document, std::vector<ItemLine>* itemLines = nullptr);
