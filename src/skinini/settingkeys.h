#pragma once

#include "lineplaces.h"

#include "document/projectsettings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// How a settings key's value stands on its line.
enum class KeyForm : std::uint8_t {
    Logo,    // the logo's place as a whole number; -1, none, is not written
    Picture, // a picture's file name, quoted behind the skin's folder
    Color,   // hexadecimal digits behind "0x"
    Plain,   // as it stands
};

// A settings key's line and the setting it writes and reads.
struct KeyField {
    SkinKey key;
    KeyForm form;
    std::string ProjectSettings::*value = nullptr; // nullptr for the logo
    std::string ProjectSettings::*file = nullptr;  // a picture's path, found on reading

    std::string_view name() const { return kSkinKeyNames[static_cast<std::size_t>(key)]; }
};

// Every settings key, in the order of SkinKey, the order the lines are written.
// BarAlpha writes the bar transparency again, the line the console reads.
inline constexpr std::array<KeyField, kSkinKeyNames.size()> kKeyFields = {{
    {SkinKey::LogoType, KeyForm::Logo},
    {SkinKey::Main, KeyForm::Picture, &ProjectSettings::BackTitle, &ProjectSettings::BackFile},
    {SkinKey::Launch, KeyForm::Picture, &ProjectSettings::LaunchTitle,
     &ProjectSettings::LaunchFile},
    {SkinKey::BarColor1, KeyForm::Color, &ProjectSettings::BarColor1},
    {SkinKey::BarColor2, KeyForm::Color, &ProjectSettings::BarColor2},
    {SkinKey::BarTrans, KeyForm::Plain, &ProjectSettings::BarTrans},
    {SkinKey::BarAlpha, KeyForm::Plain, &ProjectSettings::BarTrans},
    {SkinKey::MenuColor1, KeyForm::Color, &ProjectSettings::MenuColor1},
    {SkinKey::MenuColor2, KeyForm::Color, &ProjectSettings::MenuColor2},
}};

constexpr bool InKeyOrder()
{
    for (std::size_t k = 0; k < kKeyFields.size(); ++k)
        if (kKeyFields[k].key != static_cast<SkinKey>(k))
            return false;
    return true;
}
static_assert(InKeyOrder(), "kKeyFields is indexed by SkinKey");

constexpr const KeyField& FieldOf(SkinKey key)
{
    return kKeyFields[static_cast<std::size_t>(key)];
}
