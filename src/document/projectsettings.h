#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The project-wide settings; texts are UTF-8 and stored exactly as entered.
struct ProjectSettings {
    std::string SkinName;
    std::string Author;
    std::string WorkDir;
    std::string BackFile;
    std::string BackTitle;
    std::string LaunchFile;
    std::string LaunchTitle;
    std::int16_t LogoType = 0;   // index in the logo list, -1 for none
    std::string DefColor;        // decimal text of a colour number
    std::string DefTrans;
    std::string DefAlign;        // "0" left, "1" right
    std::string BarColor1;
    std::string BarColor2;
    std::string BarTrans;
    std::string MenuColor1;
    std::string MenuColor2;
    std::string IniText;         // the skin text last built
    // Lines of an opened skin.ini that Tavel does not model, without line ends;
    // written back unchanged after the skin's own lines.
    std::vector<std::string> KeptLines;

    bool operator==(const ProjectSettings&) const = default;
};
