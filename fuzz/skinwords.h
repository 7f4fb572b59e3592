#pragma once

// Shared by the fuzz targets that read skin text: most arbitrary bytes read as
// nothing, so control bytes stand for the file's words, and most inputs reach
// the rules for its lines.

#include <iterator>
#include <string>
#include <string_view>

namespace skinwords {

// Words of skin.ini for the control bytes other than tab, LF and CR, which keep their own meaning.
constexpr std::string_view kWords[] = {"[Skin_F]",
                                       "Text",
                                       " = ",
                                       "\"<Time>\"",
                                       "\"<CD>\"",
                                       "\"<IP>\"",
                                       "\"<Name>\"",
                                       "\"v<Version>\"",
                                       "\"<RDName>\"",
                                       "\"<Space",
                                       "0x",
                                       "SkinName \"F\",\"F\"",
                                       "LogoType",
                                       "Main",
                                       "Launch",
                                       "\"\\skin\\F\\",
                                       "BarColor1",
                                       "BarColor2",
                                       "BarTrans",
                                       "MenuColor1",
                                       "MenuColor2",
                                       "[Other]",
                                       ",0.5,0xFFFFFF,0,",
                                       "\xEF\xBB\xBF",
                                       "32767",
                                       "-1",
                                       "\"",
                                       ","};
static_assert(std::size(kWords) == 32 - 4); // bytes 1 to 31 but tab, LF and CR

inline std::string WithWords(std::string_view bytes)
{
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const int slot = byte < 9 ? byte - 1 : byte < 13 ? byte - 3 : byte - 4;
        if (byte == 0 || c == '\t' || c == '\n' || c == '\r' || byte >= 0x20)
            text += c;
        else
            text += kWords[slot];
    }
    return text;
}

} // namespace skinwords
