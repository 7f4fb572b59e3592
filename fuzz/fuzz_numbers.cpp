// The readers of typed numbers over arbitrary bytes: the lenient X reader,
// the Y reader, the transparency reader and whole numbers.

#include "fuzzcheck.h"

#include "document/itemanswers.h"
#include "document/numbertext.h"
#include "document/units.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// kLargestX skin pixels of 12.75 twips each, and the skin's height in twips.
constexpr float kLargestLeft = 27846;
static_assert(kLargestX * kTwipsPerPixel * kCanvasScale == kLargestLeft);
static_assert(kSkinHeight * kTwipsPerPixel * kCanvasScale == kCanvasHeight);

bool IsWhole(double value)
{
    return std::isfinite(value) && value == std::nearbyint(value);
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The text a plain decimal number leaves once its blanks are trimmed, judged
// here on its own: an optional sign, digits with at most one ".", and at
// least one digit. Nothing for any other text.
std::optional<std::string> PlainDecimal(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    std::size_t i = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    bool digit = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            digit = true;
        else if (text[i] == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    return digit ? std::optional<std::string>(text) : std::nullopt;
}

void CheckDecimal(std::string_view text, const std::optional<double>& value)
{
    const auto plain = PlainDecimal(text);
    FUZZ_CHECK(value.has_value() == plain.has_value());
    if (!value)
        return;
    FUZZ_CHECK(!std::isnan(*value));
    // strtod reads the same shape in the C locale. Below the normal range the
    // core may give 0 where strtod gives a subnormal number.
    const double expected = std::strtod(plain->c_str(), nullptr);
    FUZZ_CHECK(*value == expected || (std::fabs(*value) < DBL_MIN && std::fabs(expected) < DBL_MIN));
}

void CheckWholeNumber(std::string_view text, const std::optional<double>& value)
{
    const auto whole = ReadWholeNumber(text);
    if (!value || !(std::fabs(*value) < 9.2e18)) {
        FUZZ_CHECK(!whole);
        return;
    }
    FUZZ_CHECK(whole && *whole == static_cast<std::int64_t>(std::nearbyint(*value)));
}

void CheckX(std::string_view text, const std::optional<double>& value)
{
    const double leading = ReadLeadingNumber(text);
    FUZZ_CHECK(!std::isnan(leading));
    if (text.find_first_of("0123456789") == std::string_view::npos)
        FUZZ_CHECK(leading == 0);
    // A plain decimal number reads the same whichever reader reads it.
    if (value)
        FUZZ_CHECK(leading == *value);

    const auto left = LeftForXAnswer(text);
    const double x = std::nearbyint(leading);
    FUZZ_CHECK(left.has_value() == (std::fabs(x) <= kLargestX));
    if (!left)
        return;
    FUZZ_CHECK(IsWhole(*left));
    FUZZ_CHECK(std::fabs(*left) <= kLargestLeft);
    // skin.ini gets back the X that was typed, rounded.
    FUZZ_CHECK(TwipsToSkinPixels(*left) == x);
}

void CheckY(std::string_view text, const std::optional<double>& value)
{
    const auto top = TopForYAnswer(text);
    FUZZ_CHECK(top.has_value() == (value && *value >= 0 && *value <= kSkinHeight));
    if (!top)
        return;
    FUZZ_CHECK(IsWhole(*top));
    FUZZ_CHECK(*top >= 0 && *top <= kCanvasHeight);
    FUZZ_CHECK(TwipsToSkinPixels(*top) == std::nearbyint(*value));
}

void CheckTransparency(std::string_view text, const std::optional<double>& value)
{
    const bool valid = IsValidTransparency(text);
    FUZZ_CHECK(valid == (value && *value >= 0 && *value <= 1));
    if (valid)
        FUZZ_CHECK(*value >= 0 && *value <= 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view text = fuzzcheck::Text(data, size);
    const std::optional<double> value = ReadDecimal(text);
    CheckDecimal(text, value);
    CheckWholeNumber(text, value);
    CheckX(text, value);
    CheckY(text, value);
    CheckTransparency(text, value);
    return 0;
}
