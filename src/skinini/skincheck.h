#pragma once

#include "consoleskin.h"
#include "picturefacts.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Where the console will not show a skin as its maker sees it in Tavel.
struct SkinFinding {
    int line = 0;         // of the skin text; 0 when it concerns no one line
    std::string what;     // the caption or key it concerns, UTF-8
    std::string sentence; // what the console will do and what to change
};

// A picture of the skin as the project has it.
struct SkinPicture {
    std::string name; // its file name in the skin's folder, UTF-8
    PictureFacts facts;
};

// The files the skin names, which the skin text alone does not show.
struct SkinFiles {
    std::string skinName; // the skin's folder
    SkinPicture background;
    SkinPicture launch; // looked at when the skin has a Launch line
};

// A text's size in pixels as the console draws what it shows.
struct TextExtent {
    double width = 0;
    double height = 0;
};
using MeasureText = std::function<TextExtent(std::string_view shown)>;

// The television shows at least this part of the picture; titles keep inside it.
inline constexpr ConsoleBox kActionSafe{32, 24, 608, 456};

// Every finding, in the order of the lines they concern, those of no line first.
std::vector<SkinFinding> CheckSkin(const ConsoleSkin& skin, const SkinFiles& files,
                                   const MeasureText& measure);
