#pragma once

#include "itemkind.h"

#include <cstdint>
#include <string>

inline constexpr std::int32_t kWhite = 0xFFFFFF;

// One placed status text. Positions and sizes are canvas twips.
struct SkinItem {
    const ItemKind* Kind = nullptr;
    std::int16_t Index = 0;
    std::string Caption;
    float Left = 10;
    float Top = 10;
    float Width = 0;
    std::int32_t ForeColor = kWhite;   // colour number 0x00BBGGRR
    std::string Tag;                   // transparency text, as chosen or typed
    std::int16_t Alignment = 0;        // 0 left, anything else right
    bool Visible = true;
    std::uint64_t StackOrder = 0;      // items with a higher one lie in front


    bool rightAligned() const { return Alignment != 0; }
    bool operator==(const SkinItem&) const = default;
};

// The item the mouse was last released over, and whether an item is being carried.
struct CurrentItem {
    std::string Kind;
    std::int16_t Index = 0;
    bool Carrying = false;
};
