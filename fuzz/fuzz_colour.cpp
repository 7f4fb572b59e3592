// Colour numbers and decimal colour texts to their six-digit RRGGBB form.

#include "fuzzcheck.h"

#include "document/modcolor.h"
#include "document/numbertext.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// Lower-case a to f fail too: both overloads of ColorToHex must write capitals.
void CheckSixHexDigits(const std::string& hex)
{
    FUZZ_CHECK(hex.size() == 6);
    for (const char c : hex)
        FUZZ_CHECK((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    // The first eight bytes as a colour number, the whole input as a text.
    std::int64_t colour = 0;
    // A short input leaves the other bytes 0: the single byte 0x41 gives 65 on a little-endian
    // machine, and "410000" is expected below.
    std::memcpy(&colour, data, std::min(size, sizeof colour));
    const std::string_view text = fuzzcheck::Text(data, size);

    const std::string fromNumber = ColorToHex(colour);
    CheckSixHexDigits(fromNumber);
    // The lowest byte is red and is written first, so 255 becomes "FF0000". The last shift needs
    // no mask because the range ends at 0xFFFFFF.
    if (colour >= 0 && colour <= 0xFFFFFF) {
        char expected[7];
        std::snprintf(expected, sizeof expected, "%02X%02X%02X", static_cast<int>(colour & 0xFF),
                      static_cast<int>((colour >> 8) & 0xFF), static_cast<int>(colour >> 16));
        FUZZ_CHECK(fromNumber == expected);
    }
    // Numbers within 32 bits but outside the range above, such as -1, are held only to the
    // six-digit form.
    if (colour < std::numeric_limits<std::int32_t>::min() ||
        colour > std::numeric_limits<std::int32_t>::max())
        FUZZ_CHECK(fromNumber == "000000");

    const std::string fromText = ColorToHex(text);
    CheckSixHexDigits(fromText);
    const auto number = ReadWholeNumber(text);
    // Text that reads as no whole number must give black, like a number beyond 32 bits.
    FUZZ_CHECK(fromText == (number ? ColorToHex(*number) : "000000"));
    return 0;
}
