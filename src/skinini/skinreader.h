#pragma once

#include "document/projectsettings.h"
#include "document/skinitem.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Reading skin.ini back, the inverse of BuildSkinIni: for any text the writer
// makes, reading and writing again gives the same bytes.
//
// Lines end in CR LF, LF or CR. Empty and blank lines are layout and are
// dropped. Keys are matched in any letter case, with blanks or tabs around
// "=". Values the writer copies unchanged are taken back unchanged: the
// transparency text between its commas, the caption between the quote after
// a Text line's fifth comma and the line's last quote, a colour after "0x".
// Positions go back to twips that write the same whole pixels again; they are
// read within +-32767 pixels, where that holds exactly in single precision.
//
// Where lines stand: header lines ("[...]") cut the file into sections, and
// the skin's section is the first "[Skin_" one. A line in any other section,
// header included, is kept as it is. Every other line, whether before the
// first header or in the skin's section, is read as a line of the skin: what
// Tavel models is taken wherever it stands, everything else is kept. Kept
// lines are written back after the skin's own lines, where reading again sees
// the same: another section's lines still follow their header, and a line
// that was not modelled still is not (a key counts only the first time it
// reads, and a value that cannot be read, or would be written as nothing,
// still cannot). So a saved file reads back to the same skin and kept lines.

struct SkinFile {
    ProjectSettings settings;
    std::vector<SkinItem> items;  // kind order, then index
};

struct SkinIniNote {
    int line = 0;  // 1-based
    std::string text;
};

struct SkinIniReading {
    std::string refusal;  // why the file was not read, a sentence; empty when it was
    SkinFile file;
    std::vector<SkinIniNote> notes;  // in line order

    bool ok() const { return refusal.empty(); }
};

// Larger files are refused unread: a skin.ini is a few kilobytes.
inline constexpr std::uintmax_t kLargestSkinIni = 16 * 1024 * 1024;

// Windows-1252 bytes, or UTF-8 after a byte order mark. What the file does not
// hold takes File > New's values; no LogoType line gives -1.
SkinIniReading ReadSkinIni(std::string_view bytes);

// Reads the file and finds its working folder and pictures. WorkDir is the
// file's folder, or that folder's parent when it is named like the skin (the
// folder Save Project writes). A picture is looked for beside the file, then
// in WorkDir/SkinName; one that is missing or that pictureLoads refuses is
// left out, title and all, with a note.
SkinIniReading OpenSkinIni(const std::filesystem::path& iniFile,
                           const std::function<bool(const std::filesystem::path&)>& pictureLoads);
