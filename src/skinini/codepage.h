#pragma once

#include <string>
#include <string_view>

// skin.ini is read by the dashboard in Windows-1252, its single-byte code page.
struct EncodedText {
    std::string bytes;
    std::string unencodable;  // first character (UTF-8) the code page lacks; empty on success

    bool ok() const { return unencodable.empty(); }
};

EncodedText ToWindows1252(std::string_view utf8);

// Decodes one UTF-8 sequence at text[pos] into cp; gives its length, or 0 when malformed.
std::size_t DecodeUtf8(std::string_view text, std::size_t pos, char32_t& cp);
