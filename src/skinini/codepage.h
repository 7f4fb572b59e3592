#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// skin.ini is read by the dashboard in Windows-1252, its single-byte code page.
struct EncodedText {
    std::string bytes;
    std::string unencodable; // first character (UTF-8) the code page lacks; empty on success

    bool ok() const { return unencodable.empty(); }
};

EncodedText ToWindows1252(std::string_view utf8);

// utf8 in Windows-1252 with "?" for each character the code page lacks, which
// lacking is told of with its byte offset in utf8 (a malformed byte as U+FFFD).
std::string ToWindows1252Replacing(
    std::string_view utf8,
    const std::function<void(std::size_t offset, std::string_view character)>& lacking);

// Decodes one UTF-8 sequence at text[pos] into cp; gives its length, or 0 when malformed.
std::size_t DecodeUtf8(std::string_view text, std::size_t pos, char32_t& cp);

struct DecodedText {
    std::string utf8;
    std::optional<std::size_t> undefinedAt; // first byte the code page leaves undefined

    bool ok() const { return !undefinedAt; }
};

// Windows-1252 bytes to UTF-8; the text is left empty at a byte the code page lacks.
DecodedText FromWindows1252(std::string_view bytes);

// How many bytes the text starts with that are ASCII, the same in Windows-1252 and UTF-8.
std::size_t AsciiLength(std::string_view text);

// True for well-formed UTF-8: no overlong forms, surrogates or cut-off sequences.
bool IsUtf8(std::string_view text);

// True when bytes start with the byte order mark of UTF-16, little or big endian.
bool StartsAsUtf16(std::string_view bytes);

// True when the Windows-1252 bytes of utf8 start with a byte order mark, of
// UTF-8 or UTF-16, which a reader would take for one: "ï»¿", "ÿþ" or "þÿ".
bool EncodesAsByteOrderMark(std::string_view utf8);
