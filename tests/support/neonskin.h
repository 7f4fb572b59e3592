#pragma once

#include <array>
#include <string_view>

// The Neon skin's text as Tavel writes it, line by line without line ends:
// the worked example that the writer, the reader and the window all meet,
// with the BarAlpha line that carries the bar transparency to the console.
inline constexpr std::array<std::string_view, 19> kNeonLines{
    "SkinName \"Neon\",\"Neon\"",
    "",
    "[Skin_Neon]",
    "",
    "Text         = 100,20,0.5,0xFFFFFF,0,\"<Time>\"",
    "Text         = 580,440,1.0,0xFF0000,1,\"<CD>\"",
    "Text         = 1,1,0.5,0xFFFFFF,0,\"<SpaceC>\"",
    "Text         = 369,400,0.5,0x00FF00,1,\"<SpaceE>\"",
    "LogoType     = 2",
    "",
    "Main         = \"\\skin\\Neon\\back.jpg\"",
    "Launch       = \"\\skin\\Neon\\launch.jpg\"",
    "",
    "BarColor1    = 0xFF0000",
    "BarColor2    = 0x0000FF",
    "BarTrans     = 0.6",
    "BarAlpha     = 0.6",
    "MenuColor1   = 0xFFFFFF",
    "MenuColor2   = 0x000000",
};
