/*
 * Reads typed numbers in two steps: a reader checks or filters the characters, then ParsePlain
 * converts what is left. ReadDecimal demands that the whole text be a number, while
 * ReadLeadingNumber keeps what it can and falls back to 0.
 */
#include "numbertext.h"

#include "textrules.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads "[sign]digits[.digits]" whose shape the caller has checked. Too many
// digits to hold overflow to infinity and underflow to zero.
double ParsePlain(std::string_view plain)
{
    const bool negative = plain.front() == '-';
    // from_chars takes no plus sign, so the sign is removed here and applied at the end.
    if (plain.front() == '-' || plain.front() == '+')
        plain.remove_prefix(1);
    double value = 0;
    const auto result =
        std::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::fixed);
    // from_chars leaves value untouched here, so the whole part decides: only zeros before the
    // point means too small, anything else too large.
    if (result.ec == std::errc::result_out_of_range) {
        const auto whole = plain.substr(0, plain.find('.'));
        value = whole.find_first_not_of('0') == std::string_view::npos ? 0.0 : HUGE_VAL;
    }
    return negative ? -value : value;
}

} // namespace

double RoundHalfEven(double value)
{
    // Follows the current rounding mode; under the default one 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(value);
}

std::optional<double> ReadDecimal(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);

    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i]))
            ++digits;
        else if (text[i] == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    // Refuses a lone sign or point, which the loop lets through.
    if (digits == 0)
        return std::nullopt;
    return ParsePlain(text);
}

std::optional<std::int64_t> ReadWholeNumber(std::string_view text)
{
    const auto value = ReadDecimal(text);
    // 9.2e18 lies just below 2^63, so the cast cannot overflow; infinity fails here too.
    if (!value || !(std::fabs(*value) < 9.2e18))
        return std::nullopt;
    return static_cast<std::int64_t>(RoundHalfEven(*value));
}

double ReadLeadingNumber(std::string_view text)
{
    std::string plain;
    bool digits = false;
    bool point = false;
    for (const char c : text) {
        if (IsBlank(c) || c == '\n' || c == '\r')
            continue;
        if (IsDigit(c))
            digits = true;
        else if ((c == '+' || c == '-') && plain.empty())
            ;
        else if (c == '.' && !point)
            point = true;
        else
            break;
        // Skipped blanks never reach plain, so "- 1 2.5x" is read as -12.5.
        plain += c;
    }
    return digits ? ParsePlain(plain) : 0.0;
}
