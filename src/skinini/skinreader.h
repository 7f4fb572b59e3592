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
// Every Text line is an item, of the kind its caption and alignment give or a
// free text, each of its fields kept as written (SkinItem::Written); X and Y
// are decimal, the colour "0x" and hex or decimal. Positions go back to twips
// that write the same whole pixels again; they are read within +-32767
// pixels, where that holds exactly in single precision. A Text line that the
// console splits otherwise than Tavel (ReadTextLine), or whose fields it reads
// as other values, is kept, with a note of what the console does with it.
//
// Where lines stand, as the dashboard reads them: it ignores every line
// before the SkinName line (the name line) and merges the rest into its configuration, where
// header lines ("[...]") cut the file into sections; the skin's section is the
// first "[Skin_" one. Lines before the name line, when it comes before that
// header, are kept as they are; so is a line of any other section, header
// included. Every other line, whether before the first header or in the
// skin's section, is read as a line of the skin: what Tavel models is taken
// wherever it stands, everything else is kept (a key counts only the first
// time it reads, and a value that cannot be read, or would be written as
// nothing, still cannot).
//
// Kept lines are written back in their part (KeptLine::Part): before the name
// line, in their other section with its header, before or after the skin's,
// or in the skin's section, just before the line Tavel writes that followed
// them there, or after the skin's lines when none did. A line whose key had
// already counted stays behind the line it counted in, so that reading again
// sees the same: every saved file reads back to the same skin and kept lines.

struct SkinFile {
    ProjectSettings settings;
    std::vector<SkinItem> items; // in write order (WritePlace)
};

struct SkinIniNote {
    int line = 0; // 1-based
    std::string text;
};

struct SkinIniReading {
    std::string refusal; // why the file was not read, a sentence; empty when it was
    SkinFile file;
    std::vector<SkinIniNote> notes; // in line order

    bool ok() const { return refusal.empty(); }
};

// Text lines on their own, as a clipboard holds them, each read as
// ReadSkinIni reads a Text line of a skin's section; blank lines are layout.
// Text that holds no Text line at all reads as no items and no refusal.
struct TextLinesReading {
    std::vector<SkinItem> items; // in line order, index aside; none when a line is refused
    int refusedLine = 0;         // the first line that does not read, from 1; 0 when none
    std::string refusal;         // what that line is, to follow "Line n "

    bool ok() const { return refusedLine == 0; }
};

TextLinesReading ReadTextLines(std::string_view text);

// Larger files are refused unread: a skin.ini is a few kilobytes.
inline constexpr std::uintmax_t kLargestSkinIni = 16 * 1024 * 1024;

// Windows-1252 bytes, or UTF-8 after a byte order mark; UTF-16 is refused.
// What the file does not hold takes File > New's values; no LogoType line
// gives -1. The "\skin\<name>\" of a picture's line is matched in any letter
// case; a picture's name that is not one file name (FileNameProblem) is not
// taken, and its line is kept as for a picture not found.
SkinIniReading ReadSkinIni(std::string_view bytes);

// Reads the file and finds its working folder and pictures. WorkDir is the
// file's folder, or that folder's parent when it is named like the skin (the
// folder Save Project writes). A picture is looked for beside the file, then
// in WorkDir/SkinName, by its name in any letter case, as the console's disk
// finds it (ASCII letters; the name as it is first, then the others in byte
// order), and is taken under its name on disk. One that is missing or that
// pictureLoads refuses is not taken, and its line is kept as it is, with a
// note, until that picture is chosen again (KeptLine::Role). pictureLoads is
// asked once for each file, on one thread at a time, which need not be the
// caller's: the pictures are looked for while the Text lines are read. It may
// be asked of a picture the reading does not take.
SkinIniReading OpenSkinIni(const std::filesystem::path& iniFile,
                           const std::function<bool(const std::filesystem::path&)>& pictureLoads);
