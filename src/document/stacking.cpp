#include "stacking.h"

#include <limits>

std::uint32_t WritePlace(const ItemKind& kind, int index)
{
    return static_cast<std::uint32_t>(KindOrder(kind)) << 16 | static_cast<std::uint16_t>(index);
}

std::uint32_t WritePlace(const SkinItem& item)
{
    return WritePlace(*item.Kind, item.Index);
}

std::uint32_t StackRank(const SkinItem& item)
{
    return std::numeric_limits<std::uint32_t>::max() - WritePlace(item);
}
