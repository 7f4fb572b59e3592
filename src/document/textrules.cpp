/*
 * Trims and compares views without copying, so a trimmed result points into the caller's
 * characters and lasts only as long as they do.
 */
#include "textrules.h"

#include <algorithm>

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view TrimFront(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view Trim(std::string_view text)
{
    text = TrimFront(text);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool SameInAnyCase(std::string_view a, std::string_view b)
{
    // Only ASCII letters are folded; other bytes must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}
