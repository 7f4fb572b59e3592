#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// One row per kind of status text. Buttons, templates, the skin text and the
// skin preview all read this table; its order is the order items are written in.
struct ItemKind {
    std::string_view name;          // kind name, compared exactly
    std::string_view labelArray;    // canvas and preview label array
    std::string_view caption;       // template caption, the placeholder the dashboard replaces
    float width;                    // template width in twips
    std::string_view button;        // add button
    std::string_view buttonCaption;
    std::string_view toolTip;
    std::string_view sampleText;    // what the skin preview shows for the kind
    float sampleWidth;              // preview label width in twips
};

inline constexpr float kItemHeight = 300;        // twips, every canvas item
inline constexpr float kSampleHeight = 345;      // twips, every preview sample

inline constexpr std::array<ItemKind, 7> kItemKinds{{
    {"Time", "lblTime", "<Time>", 705, "cmdAddTime", "<Time>",
     "System Time (12:15:32-12/11-2002)", "12:02:18 - 01/01-2003", 2370},
    {"CD", "lblCD", "<CD>", 510, "cmdAddCD", "<CD>", "Disk Status (Game)", "No Disc", 870},
    {"IP", "lblIP", "<IP>", 435, "cmdAddIP", "<IP>", "Xbox IP Address (192.168.0.3)",
     "198.162.0.3", 1260},
    {"Name", "lblName", "<Name>", 765, "cmdAddName", "<Name>", "Name (Remote X)", "Remote X",
     1080},
    {"Version", "lblVer", "v<Version>", 1065, "cmdAddVer", "<Version>",
     "EvoX Version (v1.8.2594)", "v1.8.2594", 1065},
    {"RDName", "lblRDName", "<RDName>", 1035, "cmdAddRDName", "<RDName>",
     "[RDTOOLS] Name Set in \"evox.ini\"", "EvoX", 585},
    {"Space", "lblSpace", "<Space*>", 885, "cmdAddSpace", "<Space*>",
     "Space Left on Drive * (517.652.480)", "41.493.143.488", 1665},
}};

inline const ItemKind& kSpaceKind = kItemKinds[6];

// The kind with exactly this name, or nullptr when none matches.
const ItemKind* FindKind(std::string_view name);

// Position of the kind in the canonical order.
std::size_t KindOrder(const ItemKind& kind);
