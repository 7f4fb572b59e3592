#pragma once

#include <optional>
#include <string>
#include <string_view>

// Rules for the answers typed into the item prompts. Answers are UTF-8.

struct DriveAnswer {
    enum class Kind { Invalid, Empty, Letter };
    Kind kind = Kind::Empty;
    std::string letter;  // upper case, for Kind::Letter
};

// At most one character that is neither a digit nor a control character is
// accepted; an empty answer adds nothing.
DriveAnswer ReadDriveAnswer(std::string_view answer);

// "<Space" + letter + ">".
std::string SpaceCaption(std::string_view letter);

// A transparency answer is a decimal number from 0 to 1; it is stored as typed.
bool IsValidTransparency(std::string_view answer);

// Highest |x| whose twips still fit the 16-bit positions the dashboard's format grew from.
inline constexpr int kLargestX = 2184;

// Left edge in twips for an X answer; a cancel is passed as the empty text and
// gives 0. Nothing when x lies beyond +-kLargestX.
std::optional<float> LeftForXAnswer(std::string_view answer);

// Top edge in twips for a Y answer from 0 to 480; nothing when the answer is
// not a number or out of range.
std::optional<float> TopForYAnswer(std::string_view answer);
