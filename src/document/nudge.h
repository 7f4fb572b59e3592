#pragma once

#include "skinitem.h"

#include <vector>

// The item moved by whole skin pixels, as the arrow keys move it: the X and Y
// written for it change by exactly dx and dy. On the canvas its top-left corner
// stays within skin X 0 to 639 and Y 0 to 479; an item already beyond that is
// never taken further off.
SkinItem NudgedItem(const SkinItem& item, int dx, int dy);

// Appends to items the same items moved together, keeping their places to one
// another: each by the part of the step that every one of them can take (NudgedItem).
// Before and after in one block, as an undo step keeps them.
void AppendNudged(std::vector<SkinItem>& items, int dx, int dy);

// The item moved by exactly dx and dy whole skin pixels, wherever that takes it.
SkinItem ShiftedItem(const SkinItem& item, int dx, int dy);
