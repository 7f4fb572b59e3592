#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// One row per kind of status text. Templates and the skin text read this
// table, and the widgets' own tables follow its order, the order items are
// written in.
struct ItemKind {
    std::string_view name;    // kind name, compared exactly
    std::string_view caption; // template caption, the placeholder the dashboard replaces
    float width;              // template width in twips
};

inline constexpr float kItemHeight = 300; // twips, every canvas item

inline constexpr std::array<ItemKind, 7> kItemKinds{{
    {"Time", "<Time>", 705},
    {"CD", "<CD>", 510},
    {"IP", "<IP>", 435},
    {"Name", "<Name>", 765},
    {"Version", "v<Version>", 1065},
    {"RDName", "<RDName>", 1035},
    {"Space", "<Space*>", 885},
}};

inline const ItemKind& kSpaceKind = kItemKinds.back();

// The kind with exactly this name, or nullptr when none matches.
const ItemKind* FindKind(std::string_view name);

// Position of the kind in the canonical order. Inline: every search of the
// document's sequence asks for it at each step.
inline std::size_t KindOrder(const ItemKind& kind)
{
    return static_cast<std::size_t>(&kind - kItemKinds.data());
}
