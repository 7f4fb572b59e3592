#pragma once

#include <array>
#include <string_view>

// A skin as skin makers write it by hand: a shadow pair, a right-aligned
// drive text, words around tokens and a centred temperature line.
inline constexpr std::array<std::string_view, 10> kNightDriveLines{
    "SkinName \"Night Drive\",\"Night Drive\"",
    "[Skin_Night Drive]",
    "Text = 41,31,1,0x000000,0,\"<Time>\"",
    "Text = 40,30,1,0xFFFFFF,0,\"<Time>\"",
    "Text = 40,60,.8,0xC0C0C0,0,\"IP <IP>\"",
    "Text = 600,40,1,0xFFFFFF,1,\"<SpaceC>\"",
    "Text = 320,450,0.7,16777215,2,\"CPU <Temp2>  Board <Temp1>\"",
    "LogoType = 3",
    "Main = \"\\skin\\Night Drive\\main.jpg\"",
    "BarAlpha = .4",
};

// Night Drive as Save INI writes it: the seven kinds' lines first, then the
// free texts, each field as it was written.
inline constexpr std::array<std::string_view, 15> kNightDriveSaved{
    "SkinName \"Night Drive\",\"Night Drive\"",
    "",
    "[Skin_Night Drive]",
    "",
    "Text         = 41,31,1,0x000000,0,\"<Time>\"",
    "Text         = 40,30,1,0xFFFFFF,0,\"<Time>\"",
    "Text         = 600,40,1,0xFFFFFF,1,\"<SpaceC>\"",
    "Text         = 40,60,.8,0xC0C0C0,0,\"IP <IP>\"",
    "Text         = 320,450,0.7,16777215,2,\"CPU <Temp2>  Board <Temp1>\"",
    "LogoType     = 3",
    "",
    "Main         = \"\\skin\\Night Drive\\main.jpg\"",
    "BarTrans     = .4",
    "BarAlpha     = .4",
    "",
};
