#include "modcolor.h"

#include "numbertext.h"

#include <limits>

namespace {

// Upper-case hex digits of a 32-bit number (two's complement when negative),
// without leading zeros; empty when the value does not fit in 32 bits.
std::string HexDigits(std::int64_t colour)
{
    if (colour < std::numeric_limits<std::int32_t>::min() ||
        colour > std::numeric_limits<std::int32_t>::max())
        return {};
    static constexpr char digits[] = "0123456789ABCDEF";
    char text[8];
    std::size_t first = sizeof text;
    auto bits = static_cast<std::uint32_t>(colour);
    do {
        text[--first] = digits[bits & 0xF];
        bits >>= 4;
    } while (bits != 0);
    return std::string(text + first, sizeof text - first);
}

// BBGGRR becomes RRGGBB; longer forms give the same three pieces, so six characters always.
std::string Arrange(std::string s)
{
    if (s.size() < 6)
        s.insert(0, 6 - s.size(), '0');
    const std::size_t last = s.size() - 2;
    return {s[last], s[last + 1], s[2], s[3], s[0], s[1]};
}

} // namespace

std::string ColorToHex(std::int64_t colour)
{
    return Arrange(HexDigits(colour));
}

std::string ColorToHex(std::string_view decimalText)
{
    const auto number = ReadWholeNumber(decimalText);
    return Arrange(number ? HexDigits(*number) : std::string());
}
