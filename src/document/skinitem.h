#pragma once

#include "itemkind.h"

#include <cstdint>
#include <functional>
#include <memory>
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

// The dashboard's alignment flags, as bits.
inline constexpr std::int16_t kAlignRight = 1;  // the right edge at x
inline constexpr std::int16_t kAlignCentre = 2; // centred on x
inline constexpr std::int16_t kAlignMiddle = 4; // centred vertically on y

// The fields of a Text line as the file held them ("1" or "01", "16777215" or
// "0xffffff"), each with the value Tavel would write for the item as read.
// A field's text is written back while the item still writes that value.
struct WrittenFields {
    struct Field {
        std::string text;
        double value = 0;

        // The text, when value is the one it was read as.
        const std::string* textFor(double now) const { return now == value ? &text : nullptr; }
    };
    Field x, y, colour, alignment;
};

// One placed text. Positions and sizes are canvas twips. The kind follows from
// the caption and the alignment (KindOfText): a text of none of the seven
// kinds is a free text, whose Left and Top are the point its alignment flags
// place it by, as the console does.
//
// The small fields lie side by side: a skin holds tens of thousands of items.
struct SkinItem {
    ItemId Id;
    std::int16_t Index = 0;         // its place among its kind's items, or among the free texts
    std::int16_t Alignment = 0;     // the kinds 0 left or 1 right; a free text any flags
    const ItemKind* Kind = nullptr; // nullptr: a free text
    std::string Caption;
    float Left = 10;
    float Top = 10;
    float Width = 0;                 // the kind's; 0 for a free text, measured where it is shown
    std::int32_t ForeColor = kWhite; // colour number 0x00BBGGRR
    std::string Tag;                 // transparency text, as chosen or typed
    // Shared by the copies a history holds; nullptr for an item Tavel made.
    std::shared_ptr<const WrittenFields> Written;

    bool freeText() const { return Kind == nullptr; }
    bool rightAligned() const { return (Alignment & kAlignRight) != 0; }
    bool centred() const { return !rightAligned() && (Alignment & kAlignCentre) != 0; }
    bool operator==(const SkinItem&) const = default;
};

// Which of an item's attributes a change touched, as a set of bits.
class ItemFields {
public:
    enum Field : std::uint8_t {
        Position = 1 << 0,     // Left, Top
        Color = 1 << 1,        // ForeColor
        Transparency = 1 << 2, // Tag
        Alignment = 1 << 3,
        Caption = 1 << 4, // Caption, Width
        Place = 1 << 5,   // Kind, Index: where it is written and stacked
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
