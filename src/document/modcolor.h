#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Colour numbers are 0x00BBGGRR; their six-digit text form is RRGGBB in upper case.
std::string ColorToHex(std::int64_t colour);

// The text is read as a decimal number first; text that is not one gives "000000".
std::string ColorToHex(std::string_view decimalText);
