#pragma once

// The lettering pictures the build paints (tools/renderlettering.cpp) and the
// windows show, with their sizes in logical pixels.
struct LetteringPicture {
    const char* name;
    int width;
    int height;
};

inline constexpr LetteringPicture kDashboardLettering{"dashboard", 130,
                                                      100};       // beside the add buttons
inline constexpr LetteringPicture kAboutBanner{"about", 242, 83}; // in the About window
