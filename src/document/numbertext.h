#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Readers for the numbers users type. "." is the decimal point whatever the
// locale: the texts end up in skin.ini, where a comma would split a field.

// Round to the nearest whole number, halves to the even one.
double RoundHalfEven(double value);

// A plain decimal number: blanks around it, an optional sign, digits with an
// optional "." fraction and nothing else. Anything else gives nothing.
std::optional<double> ReadDecimal(std::string_view text);

// ReadDecimal rounded halves-to-even; nothing when not a number or beyond 64 bits.
std::optional<std::int64_t> ReadWholeNumber(std::string_view text);

// The number at the start of the text, read leniently: blanks anywhere are
// skipped, reading stops at the first character that cannot continue the
// number, and text that does not begin with a number gives 0.
double ReadLeadingNumber(std::string_view text);
