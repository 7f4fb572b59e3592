#include "stacking.h"

#include <limits>

std::size_t WriteGroup(const ItemKind* kind)
{
    return kind ? KindOrder(*kind) : kFreeTextGroup;
}

std::uint32_t WritePlace(const SkinItem& item)
{
    return WritePlace(WriteGroup(item.Kind), item.Index);
}

std::uint32_t StackRank(const SkinItem& item)
{
    return std::numeric_limits<std::uint32_t>::max() - WritePlace(item);
}
