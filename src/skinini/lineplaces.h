#pragma once

#include "document/stacking.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Places in the order BuildSkinIni writes the skin's lines in, the items' by
// WritePlace. A kept line of the skin's section records the place of the line
// it goes before (KeptLine::before). Every line Tavel writes has an even
// place; the odd place after it lies just behind that line.

// The lines after the items, in the order they are written.
enum class SkinKey : std::uint8_t {
    LogoType,
    Main,
    Launch,
    BarColor1,
    BarColor2,
    BarTrans,
    BarAlpha, // the console reads the bar's transparency here; BarTrans only keeps it for others
    MenuColor1,
    MenuColor2,
};

inline constexpr std::array<std::string_view, 9> kSkinKeyNames = {
    "LogoType", "Main",     "Launch",     "BarColor1", "BarColor2",
    "BarTrans", "BarAlpha", "MenuColor1", "MenuColor2"};

// The name line and the section header: kept lines there go between the two.
inline constexpr std::uint32_t kHeadPlace = 0;

// The first place inside the section, before every item.
inline constexpr std::uint32_t kBodyPlace = WritePlace(0, 0);

constexpr std::uint32_t PlaceOfKey(SkinKey key)
{
    return WritePlace(kItemGroups, 0) + 2 * static_cast<std::uint32_t>(key);
}

// After every line Tavel writes.
inline constexpr std::uint32_t kEndPlace = PlaceOfKey(SkinKey::MenuColor2) + 2;

constexpr std::uint32_t PlaceBehind(std::uint32_t place)
{
    return place + 1;
}
