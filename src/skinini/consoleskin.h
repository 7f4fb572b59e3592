#pragma once

#include "document/skinitem.h"
#include "document/textbox.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A skin text as the console's dashboard reads it: what it finds, draws and
// ignores, with the dashboard's own quirks (fields split at every comma, hex
// only after "0x", the first text drawn on top). The skin preview draws from
// this, and the skin check reports where it differs from what the user made.

// Where the dashboard puts its turning logo.
enum class ConsoleLogo { Centre, TopLeft, TopRight, BottomLeft, BottomRight, None };

struct ConsoleText {
    int line = 0;             // 1-based line of the skin text
    double x = 0;             // pixels of the 640 x 480 picture; fractions allowed
    double y = 0;             // the top of the text
    std::uint8_t alpha = 255; // the alpha field times 255, wrapped as the console does
    std::uint32_t rgb = 0;    // 0xRRGGBB
    unsigned flags = 0;       // kConsoleRight | kConsoleCentred | kConsoleMiddle
    std::string caption;      // as the console cut it from the line, UTF-8
    std::string shown;        // what the console shows: tokens replaced by their samples

    // How the line was written, where the console reads it otherwise.
    std::string written;      // the caption between the line's first " and its last one
    bool closed = true;       // the line has a " after the caption's opening one
    bool split = false;       // longer than kConsoleLineLength: the console read only its start
    int fields = 0;           // how many the commas make; the console reads six
    unsigned blankFields = 0; // bit i: field i (0 is x) starts with a blank
};

// The console reads a line in pieces of at most this many characters.
inline constexpr std::size_t kConsoleLineLength = 511;

inline constexpr unsigned kConsoleRight = kAlignRight;
inline constexpr unsigned kConsoleCentred = kAlignCentre;
inline constexpr unsigned kConsoleMiddle = kAlignMiddle;

struct ConsoleSkin {
    // A name line names a section the text has. The console ignores the lines before the name
    // line, so it need not be the first.
    bool found = false;
    int nameLine = 0;            // 0: the text has none
    bool textBeforeName = false; // a line that is not blank comes before it
    std::string skinName;        // its second name, the section's; empty when not quoted
    int sectionLine = 0;         // [Skin_<skinName>]; 0: the text has none
    int logoLine = 0;            // of the section's LogoType line; 0: none
    int mainLine = 0;
    int launchLine = 0;
    // Without a LogoType line the console ignores the section and shows its built-in skin.
    std::optional<ConsoleLogo> logo;
    std::string mainPicture; // the Main line's path as written ("\skin\Neon\back.jpg"); empty: none
    std::string launchPicture;
    std::uint32_t barColor1 = 0x000080;  // the selection bar's fill, 0xRRGGBB
    std::uint32_t barColor2 = 0x808080;  // its outline
    double barAlpha = 0.5;               // both, 0 to 1
    std::uint32_t menuColor1 = 0xC0C0C0; // menu entries
    std::uint32_t menuColor2 = 0xC00000;
    // In the order of the file; the console draws them in reverse, so the first lies on top.
    std::vector<ConsoleText> texts;
};

// Where the console draws a text of this size, in pixels of the picture.
using ConsoleBox = TextBox;
ConsoleBox PlaceText(const ConsoleText& text, double width, double height);

// A Text line of the skin's section as the console splits and reads its
// fields, a line longer than kConsoleLineLength from its first piece; what it
// shows is left empty.
ConsoleText ReadTextLine(std::string_view line, int number);

// Reads UTF-8 skin text (lines ended by CR LF, LF or CR) as the console does.
ConsoleSkin ReadAsConsole(std::string_view skinText);
