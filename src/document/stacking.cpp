/*
 * Subtracting from the largest value reverses the write order without going negative.
 */
#include "stacking.h"

#include <limits>

std::uint32_t StackRank(const SkinItem& item)
{
    return std::numeric_limits<std::uint32_t>::max() - WritePlace(item);
}
