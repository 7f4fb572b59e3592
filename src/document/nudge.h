#pragma once

#include "skinitem.h"

#include <span>
#include <utility>
#include <vector>

// The item moved by whole skin pixels, as the arrow keys move it: the X and Y
// written for it change by exactly dx and dy. On the canvas its top-left corner
// stays within skin X 0 to 639 and Y 0 to 479; an item already beyond that is
// never taken further off.
SkinItem NudgedItem(const SkinItem& item, int dx, int dy);

// The items moved together, keeping their places to one another: each by the
// part of the step that every one of them can take (NudgedItem).
std::vector<SkinItem> NudgedItems(const std::vector<SkinItem>& items, int dx, int dy);

// The part of the step that every one of the items can take, as NudgedItems moves them by.
std::pair<int, int> SharedStep(std::span<const SkinItem> items, int dx, int dy);

// The item moved by exactly dx and dy whole skin pixels, wherever that takes it.
SkinItem ShiftedItem(const SkinItem& item, int dx, int dy);
