/*
 * Turns text typed at an item prompt into a value to store, or into a refusal. A drive letter is
 * upper-cased before it is judged, so the checks see the character that would be stored. X is read
 * leniently and Y strictly, and both end as twips.
 */
#include "itemanswers.h"

#include "excerpt.h"
#include "numbertext.h"
#include "units.h"

#include <cmath>

namespace {

// Upper case for the letters of the dashboard's code page: ASCII and Latin-1.
std::string UpperCase(std::string_view utf8)
{
    std::string out(utf8);
    if (out.size() == 1 && out[0] >= 'a' && out[0] <= 'z') {
        out[0] = static_cast<char>(out[0] - 'a' + 'A');
    } else if (out == "\xC3\xBF") {
        out = "\xC5\xB8"; // y with diaeresis
    } else if (out.size() == 2 && static_cast<unsigned char>(out[0]) == 0xC3) {
        // U+00E0..U+00FE, but not the division sign U+00F7
        const auto second = static_cast<unsigned char>(out[1]);
        // Both ranges lie 0x20 apart in the second byte: C3 A9 (U+00E9) becomes C3 89 (U+00C9).
        if (second >= 0xA0 && second <= 0xBE && second != 0xB7)
            out[1] = static_cast<char>(second - 0x20);
    }
    return out;
}

// C0 controls, DEL and the C1 controls U+0080..U+009F.
bool IsControl(std::string_view utf8)
{
    const auto first = static_cast<unsigned char>(utf8.empty() ? 'x' : utf8[0]);
    return (utf8.size() == 1 && (first < 0x20 || first == 0x7F)) ||
           (utf8.size() == 2 && first == 0xC2 && static_cast<unsigned char>(utf8[1]) < 0xA0);
}

} // namespace

DriveAnswer ReadDriveAnswer(std::string_view answer)
{
    DriveAnswer result;
    const std::string upper = UpperCase(answer);
    const bool digit = upper.size() == 1 && upper[0] >= '0' && upper[0] <= '9';
    if (CodePointCount(upper) > 1 || digit || IsControl(upper)) {
        result.kind = DriveAnswer::Kind::Invalid;
    } else if (!upper.empty()) {
        result.kind = DriveAnswer::Kind::Letter;
        result.letter = upper;
    }
    return result;
}

std::string SpaceCaption(std::string_view letter)
{
    return "<Space" + std::string(letter) + ">";
}

bool IsValidTransparency(std::string_view answer)
{
    const auto value = ReadDecimal(answer);
    return value && *value >= 0 && *value <= 1;
}

std::optional<float> LeftForXAnswer(std::string_view answer)
{
    // Rounding comes before the limit, so 2184.4 passes as 2184, while an overlong number, read as
    // infinity, is refused.
    const double x = RoundHalfEven(ReadLeadingNumber(answer));
    if (!(std::fabs(x) <= kLargestX))
        return std::nullopt;
    return SkinPixelsToTwips(x);
}

std::optional<float> TopForYAnswer(std::string_view answer)
{
    const auto y = ReadDecimal(answer);
    // The range is checked before rounding, so 480.4 is refused although it would round to 480.
    if (!y || *y < 0 || *y > kSkinHeight)
        return std::nullopt;
    return SkinPixelsToTwips(RoundHalfEven(*y));
}
