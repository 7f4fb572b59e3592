#pragma once

#include "itemkind.h"

#include <cstdint>
#include <functional>
#include <string>

inline constexpr std::int32_t kWhite = 0xFFFFFF;

// An item's identity, handed out by the document: it stays the item's through
// every change, and an undone delete brings the item back under it. 0 is none.
struct ItemId {
    std::uint32_t value = 0;

    explicit operator bool() const { return value != 0; }
    auto operator<=>(const ItemId&) const = default;
};

template <> struct std::hash<ItemId> {
    std::size_t operator()(ItemId id) const noexcept { return id.value; }
};

// One placed status text. Positions and sizes are canvas twips.
struct SkinItem {
    ItemId Id;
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

    bool rightAligned() const { return Alignment != 0; }
    bool operator==(const SkinItem&) const = default;
};

// Which of an item's attributes a change touched, as a set of bits.
class ItemFields {
public:
    enum Field : std::uint8_t {
        Position = 1 << 0,     // Left, Top
        Colour = 1 << 1,       // ForeColor
        Transparency = 1 << 2, // Tag
        Alignment = 1 << 3,
        Caption = 1 << 4, // Caption, Width
        Visibility = 1 << 5,
    };

    constexpr ItemFields() = default;
    constexpr ItemFields(Field field) : m_bits(field) {}

    // The fields in which before and after differ.
    static ItemFields between(const SkinItem& before, const SkinItem& after);

    constexpr bool has(ItemFields fields) const { return (m_bits & fields.m_bits) != 0; }
    constexpr bool empty() const { return m_bits == 0; }
    constexpr ItemFields operator|(ItemFields other) const
    {
        return ItemFields(m_bits | other.m_bits);
    }
    friend constexpr ItemFields operator|(Field a, Field b) { return ItemFields(a) | b; }
    ItemFields& operator|=(ItemFields other) { return *this = *this | other; }
    bool operator==(const ItemFields&) const = default;

private:
    constexpr explicit ItemFields(unsigned bits) : m_bits(static_cast<std::uint8_t>(bits)) {}

    std::uint8_t m_bits = 0;
};
