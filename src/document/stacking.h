#pragma once

#include "skinitem.h"

#include <cstdint>

// Where an item stands in skin.ini: kind order, then index. It orders the
// document's one sequence of items and never changes while the item exists.
std::uint32_t WritePlace(const ItemKind& kind, int index);
std::uint32_t WritePlace(const SkinItem& item);

// The console draws the texts in the reverse of their order in skin.ini, so
// the first one written lies on top of every later one where they overlap.
// The canvas, its hit test and the skin preview all stack by this rank: a
// higher rank lies in front.
std::uint32_t StackRank(const SkinItem& item);
