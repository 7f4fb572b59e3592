/*
 * Counts code points by skipping UTF-8 continuation bytes (10xxxxxx), so a cut falls just before a
 * character's first byte: with most at 2, "abc" becomes "ab…".
 */
#include "excerpt.h"

std::size_t CodePointCount(std::string_view utf8)
{
    std::size_t count = 0;
    for (const char c : utf8)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

std::string Excerpt(std::string_view utf8, std::size_t most)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const bool starts = (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
        if (starts && characters++ == most)
            return std::string(utf8.substr(0, i)) + "\xE2\x80\xA6";
    }
    return std::string(utf8);
}
