#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// One row per kind of status text. Templates, the skin text and the skin
// preview read this table, and the widgets' own tables follow its order, the
// order items are written in.
struct ItemKind {
    std::string_view name;          // kind name, compared exactly
    std::string_view caption;       // template caption, the placeholder the dashboard replaces
    float width;                    // template width in twips
    std::string_view sampleText;    // what the skin preview shows for the kind
    float sampleWidth;              // preview label width in twips
};

inline constexpr float kItemHeight = 300;        // twips, every canvas item
inline constexpr float kSampleHeight = 345;      // twips, every preview sample

inline constexpr std::array<ItemKind, 7> kItemKinds{{
    {"Time", "<Time>", 705, "12:02:18 - 01/01-2003", 2370},
    {"CD", "<CD>", 510, "No Disc", 870},
    {"IP", "<IP>", 435, "198.162.0.3", 1260},
    {"Name", "<Name>", 765, "Remote X", 1080},
    {"Version", "v<Version>", 1065, "v1.8.2594", 1065},
    {"RDName", "<RDName>", 1035, "EvoX", 585},
    {"Space", "<Space*>", 885, "41.493.143.488", 1665},
}};

inline const ItemKind& kSpaceKind = kItemKinds.back();

// The kind with exactly this name, or nullptr when none matches.
const ItemKind* FindKind(std::string_view name);

// Position of the kind in the canonical order.
std::size_t KindOrder(const ItemKind& kind);
