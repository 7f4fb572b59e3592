#pragma once

#include "skinitem.h"

#include <cstddef>
#include <cstdint>

// The items are written in groups: each kind's in kind order, then the free texts.
inline constexpr std::size_t kFreeTextGroup = kItemKinds.size();
inline constexpr std::size_t kItemGroups = kItemKinds.size() + 1;
inline std::size_t WriteGroup(const ItemKind* kind)
{
    return kind ? KindOrder(*kind) : kFreeTextGroup;
}

// Places for each group's indexes, one past the largest.
inline constexpr std::size_t kPlacesPerGroup = 32768;
// Where an item of the group with this index (1 to 32767) stands in skin.ini:
// group, then index. It orders the document's one sequence of items, and the
// lines kept from a file record the place of the line they go before. Every
// line Tavel writes has an even place, so that the odd place after it lies
// just behind that line (skinini/lineplaces.h).
constexpr std::uint32_t WritePlace(std::size_t group, int index)
{
    return 2 * static_cast<std::uint32_t>(1 + group * kPlacesPerGroup +
                                          static_cast<std::size_t>(index));
}
inline std::uint32_t WritePlace(const SkinItem& item)
{
    return WritePlace(WriteGroup(item.Kind), item.Index);
}
// The group of an item's write place.
constexpr std::size_t WriteGroupOf(std::uint32_t writePlace)
{
    return (writePlace / 2 - 1) / kPlacesPerGroup;
}

// The console draws the texts in the reverse of their order in skin.ini, so
// the first one written lies on top of every later one where they overlap.
// The canvas, its hit test and the skin preview all stack by this rank: a
// higher rank lies in front.
std::uint32_t StackRank(const SkinItem& item);
