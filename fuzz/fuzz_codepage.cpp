// UTF-8 to Windows-1252, the code page skin.ini is written in, over arbitrary bytes.

#include "fuzzcheck.h"

#include "skinini/codepage.h"

#include <array>
#include <cstdint>
#include <optional>

namespace {

// Code points of the bytes 0x80..0x9F, as the code page's published table
// gives them; 0 for the five bytes it leaves undefined.
constexpr std::array<char32_t, 32> kBytes80To9F = {
    U'\u20AC', 0,         U'\u201A', U'\u0192', U'\u201E', U'\u2026', U'\u2020', U'\u2021',
    U'\u02C6', U'\u2030', U'\u0160', U'\u2039', U'\u0152', 0,         U'\u017D', 0,
    0,         U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2013', U'\u2014',
    U'\u02DC', U'\u2122', U'\u0161', U'\u203A', U'\u0153', 0,         U'\u017E', U'\u0178'};

char32_t CodePointOf(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? kBytes80To9F[byte - 0x80] : byte;
}

std::optional<unsigned char> ByteOf(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<unsigned char>(cp);
    for (std::size_t i = 0; i < kBytes80To9F.size(); ++i)
        if (kBytes80To9F[i] != 0 && kBytes80To9F[i] == cp)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

// The UTF-8 sequence at the start of text: its length, or 0 when malformed.
std::size_t SequenceLength(std::string_view text)
{
    for (std::size_t length = 1; length <= 4 && length <= text.size(); ++length) {
        const auto decoded = fuzzcheck::DecodeUtf8(text.substr(0, length));
        if (decoded && decoded->size() == 1)
            return length;
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view text = fuzzcheck::Text(data, size);
    const EncodedText encoded = ToWindows1252(text);

    // What the result should be: the first character that is malformed (as
    // U+FFFD) or missing from the code page, or else one byte per code point.
    std::string expectedBytes;
    std::string expectedUnencodable;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = SequenceLength(text.substr(pos));
        if (length == 0) {
            expectedUnencodable = "\xEF\xBF\xBD";
            break;
        }
        const auto piece = text.substr(pos, length);
        const auto byte = ByteOf((*fuzzcheck::DecodeUtf8(piece))[0]);
        if (!byte) {
            expectedUnencodable = piece;
            break;
        }
        expectedBytes += static_cast<char>(*byte);
        pos += length;
    }

    FUZZ_CHECK(encoded.unencodable == expectedUnencodable);
    if (!encoded.ok()) {
        FUZZ_CHECK(encoded.bytes.empty());
        return 0;
    }
    const auto codePoints = fuzzcheck::DecodeUtf8(text);
    FUZZ_CHECK(codePoints);
    FUZZ_CHECK(encoded.bytes.size() == codePoints->size());
    FUZZ_CHECK(encoded.bytes == expectedBytes);
    for (std::size_t i = 0; i < codePoints->size(); ++i)
        FUZZ_CHECK(CodePointOf(static_cast<unsigned char>(encoded.bytes[i])) == (*codePoints)[i]);
    return 0;
}
