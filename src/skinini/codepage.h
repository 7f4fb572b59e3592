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
