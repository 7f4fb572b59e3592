// Random documents made through SkinDocument's own operations (adding,
// editing and removing items of random kinds, with any positions, colours,
// tags and alignments), then written by BuildSkinIni and checked line by line.
//
// The editor strips CR and LF from one-line texts before they reach the
// document, and saving refuses a document whose written values still hold one
// (ValueBreakingLines). Most inputs therefore make texts without line breaks;
// about one in sixteen lets them through, to check that ValueBreakingLines
// finds exactly the documents whose skin text would break.

#include "fuzzcheck.h"

#include "document/captions.h"
#include "document/modcolor.h"
#include "document/numbertext.h"
#include "document/skindocument.h"
#include "document/units.h"
#include "skinini/codepage.h"
#include "skinini/skinini.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kItemKey = "Text         = ";
constexpr int kMaxOperations = 256;

// Counts what the document tells, to check that each change is told once.
struct CountingObserver : DocumentObserver {
    std::size_t added = 0;
    std::size_t changed = 0;
    std::size_t removed = 0;
    void itemsAdded(const std::vector<ItemId>& ids) override { added += ids.size(); }
    void itemsChanged(const std::vector<ItemId>& ids, ItemFields fields) override
    {
        FUZZ_CHECK(!fields.empty());
        changed += ids.size();
    }
    void itemsRemoved(const std::vector<ItemId>& ids) override { removed += ids.size(); }
};

class DocumentMaker {
public:
    explicit DocumentMaker(FuzzedDataProvider& input)
        : m_in(input), m_lineBreaks(input.ConsumeIntegralInRange<int>(0, 15) == 0)
    {
        m_document.addObserver(&m_observer);
    }

    const SkinDocument& make()
    {
        makeSettings();
        bool crowded = false;
        for (int op = 0; op < kMaxOperations && m_in.remaining_bytes() > 0; ++op) {
            switch (m_in.ConsumeIntegralInRange<int>(0, 10)) {
            case 0: case 1: case 2: add(pickKind()); break;
            case 3: case 4: case 5: edit(); break;
            case 6: case 7: remove(); break;
            case 8: pickCurrent(); break;
            case 9: makeSettings(); break;
            default:
                if (!crowded) {
                    crowded = true;
                    checkFullKind();
                }
                break;
            }
            checkKeys();
        }
        FUZZ_CHECK(m_observer.added == m_added && m_observer.changed == m_edited &&
                   m_observer.removed == m_removed);
        return m_document;
    }

private:
    std::string text(std::size_t maxLength = 24)
    {
        std::string s = m_in.ConsumeRandomLengthString(maxLength);
        if (!m_lineBreaks)
            std::erase_if(s, [](char c) { return c == '\r' || c == '\n'; });
        return s;
    }

    // Sometimes a number the readers take, sometimes any text.
    std::string numberText()
    {
        switch (m_in.ConsumeIntegralInRange<int>(0, 3)) {
        case 0: return std::to_string(m_in.ConsumeIntegral<std::int64_t>());
        case 1: return std::to_string(m_in.ConsumeIntegralInRange<int>(-2, 0xFFFFFF));
        case 2: return std::to_string(m_in.ConsumeFloatingPoint<double>());
        default: return text(12);
        }
    }

    float position()
    {
        constexpr auto limits = std::numeric_limits<float>();
        switch (m_in.ConsumeIntegralInRange<int>(0, 11)) {
        case 0: return limits.quiet_NaN();
        case 1: return limits.infinity();
        case 2: return -limits.infinity();
        case 3: return limits.max();
        case 4: return limits.lowest();
        case 5: return limits.denorm_min();
        case 6: return -0.0f;
        case 7: return m_in.ConsumeBool() ? 1.2e20f : -1.2e20f;  // beyond 64 bits once in pixels
        case 8: return m_in.ConsumeFloatingPoint<float>();
        case 9: return m_in.ConsumeFloatingPointInRange<float>(-30000, 30000);
        default: return static_cast<float>(m_in.ConsumeIntegralInRange<int>(-30000, 30000));
        }
    }

    const ItemKind& pickKind()
    {
        return kItemKinds[m_in.ConsumeIntegralInRange<std::size_t>(0, kItemKinds.size() - 1)];
    }

    // Mostly an index in use, sometimes any number, in or beyond 16 bits.
    int pickIndex(const ItemKind& kind)
    {
        const SkinDocument::Items& items = m_document.items(kind);
        if (!items.empty() && m_in.ConsumeIntegralInRange<int>(0, 3) != 0) {
            const auto at = m_in.ConsumeIntegralInRange<std::size_t>(0, items.size() - 1);
            return items[at].Index;
        }
        return m_in.ConsumeBool() ? m_in.ConsumeIntegral<std::int16_t>() : m_in.ConsumeIntegral<int>();
    }

    void makeSettings()
    {
        ProjectSettings s;
        s.SkinName = text();
        s.Author = text();
        s.WorkDir = text();
        s.BackFile = text();
        s.BackTitle = text();
        s.LaunchFile = text();
        s.LaunchTitle = text();
        s.LogoType = m_in.ConsumeBool() ? -1 : m_in.ConsumeIntegral<std::int16_t>();
        s.DefColor = m_in.ConsumeBool() ? std::string() : numberText();
        s.DefTrans = text(8);
        s.DefAlign = numberText();
        s.BarColor1 = text(8);
        s.BarColor2 = text(8);
        s.BarTrans = text(8);
        s.MenuColor1 = text(8);
        s.MenuColor2 = text(8);
        m_document.setSettings(s);
    }

    void add(const ItemKind& kind)
    {
        const std::string caption = &kind == &kSpaceKind && m_in.ConsumeBool() ? text(12) : std::string();
        const ProjectSettings& s = m_document.settings();
        const auto align = ReadWholeNumber(s.DefAlign);
        const auto alignment = static_cast<std::int16_t>(align ? *align : 0);
        const std::string shown = caption.empty() ? std::string(kind.caption) : caption;
        // The kind follows from the caption and the alignment; without one it is a free text.
        const ItemKind* becomes = KindOfText(shown, alignment);
        // A few hundred operations never reach the highest index: checkFullKind does.
        std::int16_t index = 0;
        if (becomes) {
            const std::set<std::int16_t>& keys = m_keys[KindOrder(*becomes)];
            index = m_document.nextIndex(*becomes);
            FUZZ_CHECK(index == (keys.empty() ? 1 : *keys.rbegin() + 1));
        }

        const SkinItem* item = m_document.addItem(kind, caption);
        FUZZ_CHECK(item && item->Kind == becomes && item->Caption == shown);
        FUZZ_CHECK(item->Width == (becomes ? becomes->width : 0) && item->Left == 10 &&
                   item->Top == 10);
        const auto colour = s.DefColor.empty() ? std::nullopt : ReadWholeNumber(s.DefColor);
        FUZZ_CHECK(item->ForeColor == (colour ? static_cast<std::int32_t>(*colour) : kWhite));
        FUZZ_CHECK(item->Alignment == alignment);
        FUZZ_CHECK(item->Tag == s.DefTrans);

        if (becomes) {
            FUZZ_CHECK(item->Index == index && m_document.find(*becomes, index) == item);
            m_keys[KindOrder(*becomes)].insert(index);
        } else {
            ++m_freeTexts;
        }
        ++m_added;
    }

    void edit()
    {
        const ItemKind& kind = pickKind();
        const int index = pickIndex(kind);
        const SkinItem* item = m_document.find(kind, index);
        FUZZ_CHECK((item != nullptr) == (index >= std::numeric_limits<std::int16_t>::min() &&
                                          index <= std::numeric_limits<std::int16_t>::max() &&
                                          m_keys[KindOrder(kind)].contains(static_cast<std::int16_t>(index))));
        if (!item)
            return;
        FUZZ_CHECK(item->Kind == &kind && item->Index == index);
        const int changes = m_in.ConsumeIntegralInRange<int>(1, 4);
        const SkinItem before = *item;
        m_document.editItem(item->Id, [&](SkinItem& it) {
            for (int i = 0; i < changes; ++i) {
                switch (m_in.ConsumeIntegralInRange<int>(0, 6)) {
                case 0:
                    it.Left = position();
                    break;
                case 1:
                    it.Top = position();
                    break;
                case 2:
                    it.Width = position();
                    break;
                case 3:
                    it.ForeColor = m_in.ConsumeIntegral<std::int32_t>();
                    break;
                case 4:
                    it.Tag = text(8);
                    break;
                case 5:
                    it.Alignment = m_in.ConsumeIntegral<std::int16_t>();
                    break;
                default:
                    it.Caption = text();
                    break;
                }
            }
        });
        // Only a change is told. A new caption or alignment may make the item another
        // kind, or a free text, under the same id.
        const SkinItem* after = m_document.find(before.Id);
        FUZZ_CHECK(after && after->Kind == KindOfText(after->Caption, after->Alignment));
        if (*after != before)
            ++m_edited;
        if (after->Kind != before.Kind || after->Index != before.Index) {
            m_keys[KindOrder(*before.Kind)].erase(before.Index);
            if (after->Kind)
                FUZZ_CHECK(m_keys[KindOrder(*after->Kind)].insert(after->Index).second);
            else
                ++m_freeTexts;
        }
    }

    void remove()
    {
        const ItemKind& kind = pickKind();
        const int index = pickIndex(kind);
        const SkinItem* found = m_document.find(kind, index);
        const bool present = found != nullptr;
        if (found)
            m_document.removeItems({found->Id});
        FUZZ_CHECK(m_document.find(kind, index) == nullptr);
        if (present) {
            m_keys[KindOrder(kind)].erase(static_cast<std::int16_t>(index));
            ++m_removed;
        }
    }

    // A document with every index of every kind taken, kept from input to
    // input: each input frees a few indexes of one kind, adding must take them
    // back in the order nextIndex promises and then give nothing, which leaves
    // it full again. (Filling a kind anew for each input would be too slow.)
    void checkFullKind()
    {
        // One document a kind: filling a kind into one holding others would move them all
        // with every item, the cost of adding in the middle of the one sequence.
        static std::array<SkinDocument, kItemKinds.size()> fullOfKind;
        const ItemKind& kind = pickKind();
        SkinDocument& full = fullOfKind[KindOrder(kind)];
        if (full.items(kind).empty())
            while (full.addItem(kind)) {}
        constexpr std::size_t kAll = std::numeric_limits<std::int16_t>::max();
        FUZZ_CHECK(full.items(kind).size() == kAll && full.nextIndex(kind) == 0);

        std::set<std::int16_t> freed;
        for (int i = m_in.ConsumeIntegralInRange<int>(1, 4); i > 0; --i) {
            const auto index = m_in.ConsumeIntegralInRange<std::int16_t>(1, kAll);
            if (const SkinItem* item = full.find(kind, index))
                full.removeItems({item->Id});
            freed.insert(index);
        }
        FUZZ_CHECK(full.items(kind).size() == kAll - freed.size());
        while (!freed.empty()) {
            // One more than the highest index in use while that is free, then the lowest free one.
            auto highestInUse = static_cast<std::int16_t>(kAll);
            while (freed.contains(highestInUse))
                --highestInUse;
            const std::int16_t expected =
                highestInUse < static_cast<std::int16_t>(kAll) ? highestInUse + 1 : *freed.begin();
            const SkinItem* item = full.addItem(kind);
            FUZZ_CHECK(item && item->Index == expected && item->Kind == &kind);
            freed.erase(expected);
        }
        FUZZ_CHECK(full.nextIndex(kind) == 0 && full.addItem(kind) == nullptr);
        FUZZ_CHECK(full.items(kind).size() == kAll);
    }

    // Selects an item by its id, or an id that may name none.
    void pickCurrent()
    {
        const ItemKind& kind = pickKind();
        const int index = pickIndex(kind);
        const SkinItem* picked = m_document.find(kind, index);
        const ItemId id = picked && m_in.ConsumeBool()
                              ? picked->Id
                              : ItemId{m_in.ConsumeIntegral<std::uint32_t>()};
        m_document.setSelection({id});
        const SkinItem* item = m_document.currentItem();
        FUZZ_CHECK(item == m_document.find(id));
        if (item && item->Kind)
            FUZZ_CHECK(m_keys[KindOrder(*item->Kind)].contains(item->Index) && item->Id == id);
    }

    // The document holds exactly the items added and not removed, in order.
    void checkKeys() const
    {
        std::size_t count = 0;
        for (const ItemKind& kind : kItemKinds) {
            const SkinDocument::Items& items = m_document.items(kind);
            const std::set<std::int16_t>& keys = m_keys[KindOrder(kind)];
            FUZZ_CHECK(items.size() == keys.size());
            if (items.size() < 64) {
                auto key = keys.begin();
                for (const SkinItem& item : items) {
                    FUZZ_CHECK(item.Index == *key++ && item.Kind == &kind);
                }
            }
            count += items.size();
        }
        FUZZ_CHECK(m_document.freeTexts().size() == m_freeTexts);
        FUZZ_CHECK(m_document.itemCount() == count + m_freeTexts);
    }

    FuzzedDataProvider& m_in;
    const bool m_lineBreaks;
    SkinDocument m_document;
    CountingObserver m_observer;
    std::array<std::set<std::int16_t>, kItemKinds.size()> m_keys;
    std::size_t m_freeTexts = 0;
    std::size_t m_added = 0;
    std::size_t m_edited = 0;
    std::size_t m_removed = 0;
};

// Splits text into lines ended by CR LF; nothing when it has a CR or LF
// outside such a pair or does not end with one.
std::optional<std::vector<std::string_view>> CrLfLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        if (end == std::string_view::npos || text.substr(end, 2) != "\r\n")
            return std::nullopt;
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 2);
    }
    return lines;
}

// Whole skin pixels as decimal digits with an optional minus, no leading zeros.
bool IsPlainInteger(std::string_view text)
{
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    if (text.empty() || (text.size() > 1 && text.front() == '0'))
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The position field at the start of rest up to its comma, which it takes off.
void CheckPosition(std::string_view& rest, double pixels)
{
    const std::size_t comma = rest.find(',');
    FUZZ_CHECK(comma != std::string_view::npos);
    const std::string_view field = rest.substr(0, comma);
    FUZZ_CHECK(IsPlainInteger(field));
    if (std::isfinite(pixels) && std::fabs(pixels) < 9.2e18)
        FUZZ_CHECK(field == std::to_string(static_cast<long long>(pixels)));
    rest.remove_prefix(comma);
}

void CheckItemLine(std::string_view line, const SkinItem& item)
{
    FUZZ_CHECK(line.starts_with(kItemKey));
    line.remove_prefix(kItemKey.size());
    const double left = TwipsToSkinPixels(item.Left);
    CheckPosition(line, item.rightAligned() ? left + TwipsToSkinPixels(item.Width) : left);
    FUZZ_CHECK(line.starts_with(','));
    line.remove_prefix(1);
    CheckPosition(line, TwipsToSkinPixels(item.Top));
    FUZZ_CHECK(line == "," + item.Tag + ",0x" + ColorToHex(item.ForeColor) + "," +
                           std::to_string(item.Alignment) + ",\"" + item.Caption + "\"");
}

// The lines the skin text has when no value breaks one: one for each item and
// the fixed lines around them.
std::size_t ExpectedLineCount(const SkinDocument& document)
{
    const ProjectSettings& s = document.settings();
    std::size_t count = 4 + document.itemCount();
    count += s.LogoType != -1 ? 2 : 0;
    count += s.BackTitle.empty() ? 0 : 1;
    count += s.LaunchTitle.empty() ? 0 : 2;
    for (const std::string* colour : {&s.BarColor1, &s.BarColor2, &s.BarTrans, &s.MenuColor1, &s.MenuColor2})
        count += colour->empty() ? 0 : 1;
    count += s.BarTrans.empty() ? 0 : 1; // BarAlpha, with BarTrans's value
    return count;
}

void CheckSkinIni(const SkinDocument& document)
{
    const std::string text = BuildSkinIni(document);
    const auto lines = CrLfLines(text);
    const bool whole = lines && lines->size() == ExpectedLineCount(document);
    // The check saving relies on finds exactly the documents whose text would
    // break: a CR or LF outside a CR LF pair, or more lines than it should have.
    const std::string breaking = ValueBreakingLines(document);
    FUZZ_CHECK(breaking.empty() == whole);
    if (!whole) {
        FUZZ_CHECK(breaking.find_first_of("\r\n") != std::string::npos);
        return;
    }

    const ProjectSettings& s = document.settings();
    FUZZ_CHECK((*lines)[0] == "SkinName \"" + s.SkinName + "\",\"" + s.SkinName + "\"");
    FUZZ_CHECK((*lines)[1].empty() && (*lines)[3].empty());
    FUZZ_CHECK((*lines)[2] == "[Skin_" + s.SkinName + "]");

    // Item lines in kind order, then ascending index, the free texts after them, and nowhere else.
    std::size_t at = 4;
    for (const ItemKind& kind : kItemKinds)
        for (const SkinItem& item : document.items(kind))
            CheckItemLine((*lines)[at++], item);
    for (const SkinItem& item : document.freeTexts())
        CheckItemLine((*lines)[at++], item);
    for (; at < lines->size(); ++at)
        FUZZ_CHECK(!(*lines)[at].starts_with(kItemKey));

    // Encoding keeps every line: the code page's bytes for CR and LF are their own.
    const EncodedText encoded = ToWindows1252(text);
    if (encoded.ok())
        FUZZ_CHECK(std::count(encoded.bytes.begin(), encoded.bytes.end(), '\n') ==
                   static_cast<std::ptrdiff_t>(lines->size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    DocumentMaker maker(input);
    CheckSkinIni(maker.make());
    return 0;
}
