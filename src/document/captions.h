#pragma once

#include "itemkind.h"
#include "textrules.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The tokens the dashboard replaces in a caption, one row each. The caption
// dialog, the samples the views show and the skin's checks all read this table.
struct CaptionToken {
    std::string_view name;        // between < and >; the console takes it in any letter case
    std::string_view sample;      // what the console shows in its place
    std::string_view description; // one line for the token list
    // The most characters it can show, for the console's buffer of a caption. Where the
    // dashboard's own text sets no bound (a name from its settings or its list of BIOSes),
    // a generous estimate.
    std::size_t longest;
};

inline constexpr std::array<CaptionToken, 19> kCaptionTokens{{
    {"Time", "13:05:09- 23/11-2026", "The time and date, as the console's clock is set", 22},
    {"CD", "No Disc", "What is in the disc drive", 8},
    {"IP", "192.168.0.3", "The console's network address; empty without a network link", 15},
    {"Name", "EvolutionX", "The dashboard's name", 10},
    {"Version", "+3935", "The dashboard's build", 5},
    {"RDName", "EvoX", "The console's name in the dashboard's settings", 32},
    {"BIOSVer", "Unknown", "The BIOS's name, where the dashboard knows it", 40},
    {"KernelVer", "1.00.5838.01", "The kernel's version", 13},
    {"SpaceC", "4.598.104.064", "Free bytes on drive C", 17},
    {"SpaceE", "4.598.104.064", "Free bytes on drive E", 17},
    {"SpaceF", "4.598.104.064", "Free bytes on drive F, where the disk has it", 17},
    {"SpaceG", "4.598.104.064", "Free bytes on drive G, where the disk has it", 17},
    {"SpaceX", "4.598.104.064", "Free bytes on drive X", 17},
    {"SpaceY", "4.598.104.064", "Free bytes on drive Y", 17},
    {"SpaceZ", "4.598.104.064", "Free bytes on drive Z", 17},
    {"Temp1", "45.0 C", "The board's temperature", 7},
    {"Temp2", "45.0 C", "The processor's temperature", 7},
    {"Temp3", "45.0 C", "The hard disk's temperature, or N/A", 7},
    {"CrLf", "\n", "A line break: what follows starts a new line", 2},
}};

// What the console shows for a token it does not know, and for a whole caption
// with a < that no > closes.
inline constexpr std::string_view kUnknownTokenText = "Env error!";
inline constexpr std::string_view kUnclosedTokenText = "Error in string!";

// A name of the Space tokens' form, "Space" and one drive character, whether
// the console has that drive or not.
bool IsDriveToken(std::string_view name);

// The token with this name in any letter case, or nullptr.
const CaptionToken* FindToken(std::string_view name);

// The token as it is written in a caption: "<" + name + ">".
std::string TokenText(const CaptionToken& token);

struct CaptionCheck {
    enum class Verdict {
        Fine,
        Flagged, // allowed, but the console does not show it as written
        Refused, // skin.ini cannot hold it: the dashboard would cut the caption
    };
    Verdict verdict = Verdict::Fine;
    std::string message; // one sentence for the user; empty when fine
    std::size_t at = 0;  // byte where the cut or the flagged token starts
};

// A UTF-8 caption against what the dashboard does with it. A cut comes first,
// then a < that no > closes, then the first unknown token.
CaptionCheck CheckCaption(std::string_view caption);

// The caption as the console shows it, each token replaced by its sample.
std::string ExpandCaption(std::string_view caption);

// The names between the caption's < and >, in order; nothing when a < has no
// closing >, since the console then reads no token at all.
std::optional<std::vector<std::string_view>> TokenNames(std::string_view caption);

// The most characters the console can make of the caption: each token at its
// longest, an unknown one as kUnknownTokenText.
std::size_t LongestShownLength(std::string_view caption);

// The kind whose caption this is exactly, in its letter case: a template
// caption, or "<Space" with any one character as the drive prompt takes it.
// nullptr otherwise.
const ItemKind* KindOfCaption(std::string_view caption);

// The kind of a text with this caption and these alignment flags:
// KindOfCaption's when the flags are 0 or 1, none (a free text) otherwise, so
// that a text the console centres is shown where it shows it.
const ItemKind* KindOfText(std::string_view caption, int alignment);
