#pragma once

#include <string_view>

// Small rules for reading skin.ini's text that several readers share.

// A blank between the fields of a line: a space or a tab.
bool IsBlank(char c);

// text without the blanks at its start, or at both ends.
std::string_view TrimFront(std::string_view text);
std::string_view Trim(std::string_view text);

// Equal but for the letter case of A to Z, as the dashboard compares keys and names.
bool SameInAnyCase(std::string_view a, std::string_view b);
