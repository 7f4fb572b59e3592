/*
 * Converts skin text between UTF-8 and Windows-1252 and tests how a text is encoded. Encoding and
 * the UTF-8 check both step through DecodeUtf8, while encoding and decoding share one table for
 * bytes 0x80 to 0x9F, so a change there alters both directions. Both conversions first copy runs
 * of ASCII whole and look at single characters only where a run stops. Nothing is kept between
 * calls.
 */
#include "codepage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndian = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndian = "\xFE\xFF";

// Code points of bytes 0x80..0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr std::array<std::uint16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::optional<char> ByteFor(char32_t cp)
{
    // U+0080 to U+009F are left out here and, not being in the table either, end as nullopt.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] != 0 && kHighControls[i] == cp)
            return static_cast<char>(0x80 + i);
    return std::nullopt;
}

} // namespace

std::size_t DecodeUtf8(std::string_view text, std::size_t pos, char32_t& cp)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    // Bytes 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only start overlong
    // forms, so none of them is a lead.
    std::size_t length = lead < 0x80    ? 1
                         : lead >= 0xF0 ? 4
                         : lead >= 0xE0 ? 3
                         : lead >= 0xC2 ? 2
                                        : 0;
    // The length is checked before the loop reads on, so a sequence cut off by the end of the text
    // is never read past it.
    if (length == 0 || lead > 0xF4 || pos + length > text.size())
        return 0;
    // Keeps the lead's payload: five bits for two bytes, four for three, three for four. E2 82 AC
    // starts as 2, becomes 0x82, then 0x20AC.
    cp = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // E0 80 80 passes the loop but gives 0, below the 0x800 that three bytes must reach. cp is
    // already overwritten when this fails, so callers go by the length alone.
    if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return length;
}

std::string ToWindows1252Replacing(
    std::string_view utf8,
    const std::function<void(std::size_t offset, std::string_view character)>& lacking)
{
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        // ASCII, nearly all of a skin's text, is the same in both: copied a run at a time.
        const std::size_t ascii = AsciiLength(utf8.substr(pos));
        bytes.append(utf8.substr(pos, ascii));
        pos += ascii;
        if (pos == utf8.size())
            break;
        char32_t cp = 0;
        const std::size_t length = DecodeUtf8(utf8, pos, cp);
        // A length of 0 skips ByteFor, since cp then holds no character.
        const std::optional<char> byte = length ? ByteFor(cp) : std::nullopt;
        if (!byte)
            lacking(pos, length ? utf8.substr(pos, length) : "\xEF\xBF\xBD");
        bytes += byte.value_or('?');
        // A malformed sequence moves on by one byte, which keeps the loop going: a cut-off E2 82
        // gives two question marks and two calls of lacking.
        pos += std::max<std::size_t>(length, 1);
    }
    return bytes;
}

EncodedText ToWindows1252(std::string_view utf8)
{
    EncodedText result;
    result.bytes = ToWindows1252Replacing(utf8, [&result](std::size_t, std::string_view character) {
        if (result.unencodable.empty())
            result.unencodable = character;
    });
    // Text with question marks put in is not handed on as a result.
    if (!result.ok())
        result.bytes.clear();
    return result;
}

std::size_t AsciiLength(std::string_view text)
{
    // Eight bytes at a time: megabytes of skin text are nearly all ASCII.
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    std::size_t pos = 0;
    for (std::uint64_t word; pos + sizeof word <= text.size(); pos += sizeof word) {
        // memcpy reads the word at any alignment, and the mask is the same in either byte order.
        std::memcpy(&word, text.data() + pos, sizeof word);
        if (word & kHighBits)
            break;
    }
    // Finds the exact byte within the word that stopped the loop above, and covers the last bytes
    // too few for a word.
    while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80)
        ++pos;
    return pos;
}

DecodedText FromWindows1252(std::string_view bytes)
{
    DecodedText result;
    // ASCII, most of a skin.ini, reads as itself: copied whole up to the first other byte.
    const std::size_t ascii = AsciiLength(bytes);
    result.utf8.reserve(bytes.size());
    result.utf8.assign(bytes.substr(0, ascii));
    for (std::size_t pos = ascii; pos < bytes.size(); ++pos) {
        const auto byte = static_cast<unsigned char>(bytes[pos]);
        const char32_t cp = byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : byte;
        // A real NUL byte also gives 0, so the byte itself tells it from an undefined one.
        if (cp == 0 && byte != 0) {
            result.utf8.clear();
            result.undefinedAt = pos;
            return result;
        }
        if (cp < 0x80) {
            result.utf8 += static_cast<char>(cp);
        } else if (cp < 0x800) {
            result.utf8 += static_cast<char>(0xC0 | (cp >> 6));
            result.utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            // Three bytes are enough, as no table entry exceeds 0xFFFF: byte 0x80 becomes 0x20AC
            // and is written E2 82 AC.
            result.utf8 += static_cast<char>(0xE0 | (cp >> 12));
            result.utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            result.utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return result;
}

bool IsUtf8(std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        const std::size_t length = DecodeUtf8(text, pos, cp);
        if (length == 0)
            return false;
        pos += length;
    }
    return true;
}

bool StartsAsUtf16(std::string_view bytes)
{
    return bytes.starts_with(kUtf16LittleEndian) || bytes.starts_with(kUtf16BigEndian);
}

bool EncodesAsByteOrderMark(std::string_view utf8)
{
    // No mark holds an undefined byte, so none decodes to an empty string, which every text would
    // start with.
    for (const std::string_view mark : {kUtf8Mark, kUtf16LittleEndian, kUtf16BigEndian})
        if (utf8.starts_with(FromWindows1252(mark).utf8))
            return true;
    return false;
}
