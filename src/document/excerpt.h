#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How many characters UTF-8 text holds: its code points.
std::size_t CodePointCount(std::string_view utf8);

// Messages and notes quote what a file or the user gave them, which can be
// megabytes on one line; a reader takes in no more than this many characters.
inline constexpr std::size_t kLongestQuote = 200;

// utf8 as it is when it has at most most code points; otherwise its first most
// code points followed by "…". Never cuts a character in two.
std::string Excerpt(std::string_view utf8, std::size_t most = kLongestQuote);
