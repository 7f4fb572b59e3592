#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A line of an opened skin.ini that Tavel does not model, and where it stood,
// so that it is written back in the same part of the file and beside the same
// lines, where the dashboard reads it as it did.
struct KeptLine {
    enum class Part : std::uint8_t {
        BeforeName, // before the SkinName line, where the dashboard reads nothing
        BeforeSkin, // in another section before the skin's header, header lines included
        Skin,       // in the skin's section
        AfterSkin,  // in another section after the skin's
    };
    // A picture line Tavel read but could not use: the picture's own line once
    // the picture is chosen again, written instead of it until then.
    enum class Role : std::uint8_t { None, Background, Launch };

    std::string text; // without its line end
    Part part = Part::Skin;
    // In the skin's section, the place (skinini/lineplaces.h) of the line
    // Tavel writes that it goes before.
    std::uint32_t before = 0;
    Role role = Role::None;

    bool operator==(const KeptLine&) const = default;
};

// The project-wide settings; texts are UTF-8 and stored exactly as entered.
struct ProjectSettings {
    std::string SkinName;
    std::string Author;
    std::string WorkDir;
    std::string BackFile;
    std::string BackTitle;
    std::string LaunchFile;
    std::string LaunchTitle;
    std::int16_t LogoType = 0; // index in the logo list, -1 for none
    std::string DefColor;      // decimal text of a colour number
    std::string DefTrans;
    std::string DefAlign; // "0" left, "1" right
    std::string BarColor1;
    std::string BarColor2;
    std::string BarTrans;
    std::string MenuColor1;
    std::string MenuColor2;
    std::string IniText; // the skin text last built
    // Lines of an opened skin.ini that Tavel does not model, in the order
    // they are written back, unchanged and in their place.
    std::vector<KeptLine> KeptLines;

    bool operator==(const ProjectSettings&) const = default;
};

// The font attributes a skin has until the user sets its own: white, half
// transparent, left aligned.
inline void ResetAttributes(ProjectSettings& s)
{
    s.DefColor = "16777215";
    s.DefTrans = "0.5";
    s.DefAlign = "0";
}
