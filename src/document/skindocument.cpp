#include "skindocument.h"

#include "numbertext.h"

#include <algorithm>
#include <limits>
#include <utility>

void SkinDocument::addObserver(DocumentObserver* observer)
{
    m_observers.push_back(observer);
    observer->documentReplaced();
}

void SkinDocument::removeObserver(DocumentObserver* observer)
{
    std::erase(m_observers, observer);
}

void SkinDocument::setSettings(ProjectSettings settings)
{
    const ProjectSettings before = std::exchange(m_settings, std::move(settings));
    for (DocumentObserver* observer : m_observers)
        observer->settingsChanged(before);
}

void SkinDocument::replace(ProjectSettings settings, std::vector<SkinItem> items)
{
    m_settings = std::move(settings);
    for (Items& kindItems : m_items)
        kindItems.clear();
    m_nextStackOrder = 1;
    for (SkinItem& item : items) {
        item.StackOrder = m_nextStackOrder++;
        Items& kindItems = m_items[KindOrder(*item.Kind)];
        kindItems.push_back(std::move(item));
    }
    for (Items& kindItems : m_items)
        std::stable_sort(kindItems.begin(), kindItems.end(),
                         [](const SkinItem& a, const SkinItem& b) { return a.Index < b.Index; });
    for (DocumentObserver* observer : m_observers)
        observer->documentReplaced();
}

const SkinDocument::Items& SkinDocument::items(const ItemKind& kind) const
{
    return m_items[KindOrder(kind)];
}

std::size_t SkinDocument::itemCount() const
{
    std::size_t count = 0;
    for (const Items& items : m_items)
        count += items.size();
    return count;
}

namespace {

auto Position(SkinDocument::Items& items, int index)
{
    return std::lower_bound(items.begin(), items.end(), index,
                            [](const SkinItem& item, int wanted) { return item.Index < wanted; });
}

} // namespace

SkinItem* SkinDocument::findStored(const ItemKind& kind, int index)
{
    Items& items = m_items[KindOrder(kind)];
    const auto it = Position(items, index);
    return it == items.end() || it->Index != index ? nullptr : &*it;
}

const SkinItem* SkinDocument::find(const ItemKind& kind, int index) const
{
    return const_cast<SkinDocument*>(this)->findStored(kind, index);
}

const SkinItem* SkinDocument::find(std::string_view kindName, int index) const
{
    const ItemKind* kind = FindKind(kindName);
    return kind ? find(*kind, index) : nullptr;
}

const SkinItem* SkinDocument::currentItem() const
{
    return find(current.Kind, current.Index);
}

std::int16_t SkinDocument::nextIndex(const ItemKind& kind) const
{
    const Items& items = m_items[KindOrder(kind)];
    constexpr int highestPossible = std::numeric_limits<std::int16_t>::max();
    if (items.empty())
        return 1;
    if (items.back().Index < highestPossible)
        return static_cast<std::int16_t>(items.back().Index + 1);
    int expected = 1;
    for (const SkinItem& item : items) {
        if (item.Index != expected)
            return static_cast<std::int16_t>(expected);
        ++expected;
    }
    return 0;
}

SkinItem SkinDocument::newItem(const ItemKind& kind, std::string_view captionOverride) const
{
    SkinItem item;
    item.Kind = &kind;
    item.Index = nextIndex(kind);
    item.Caption = captionOverride.empty() ? kind.caption : captionOverride;
    item.Width = kind.width;
    if (!m_settings.DefColor.empty()) {
        if (const auto colour = ReadWholeNumber(m_settings.DefColor))
            item.ForeColor = static_cast<std::int32_t>(*colour);
    }
    if (const auto align = ReadWholeNumber(m_settings.DefAlign))
        item.Alignment = static_cast<std::int16_t>(*align);
    item.Tag = m_settings.DefTrans;
    item.StackOrder = m_nextStackOrder;
    return item;
}

const SkinItem* SkinDocument::insertItem(SkinItem item)
{
    if (item.Index <= 0 || findStored(*item.Kind, item.Index))
        return nullptr;
    m_nextStackOrder = std::max(m_nextStackOrder, item.StackOrder + 1);
    Items& items = m_items[KindOrder(*item.Kind)];
    const SkinItem& placed = *items.insert(Position(items, item.Index), std::move(item));
    for (DocumentObserver* observer : m_observers)
        observer->itemAdded(placed);
    return &placed;
}

const SkinItem* SkinDocument::addItem(const ItemKind& kind, std::string_view captionOverride)
{
    return insertItem(newItem(kind, captionOverride));
}

void SkinDocument::editItem(const SkinItem& item, const std::function<void(SkinItem&)>& edit)
{
    SkinItem* stored = findStored(*item.Kind, item.Index);
    if (!stored)
        return;
    const ItemKind* kind = stored->Kind;
    const std::int16_t index = stored->Index;
    const std::uint64_t stackOrder = stored->StackOrder;
    edit(*stored);
    stored->Kind = kind;
    stored->Index = index;
    stored->StackOrder = stackOrder;
    for (DocumentObserver* observer : m_observers)
        observer->itemChanged(*stored);
}

void SkinDocument::removeItem(const ItemKind& kind, int index)
{
    Items& items = m_items[KindOrder(kind)];
    const auto it = Position(items, index);
    if (it == items.end() || it->Index != index)
        return;
    items.erase(it);
    for (DocumentObserver* observer : m_observers)
        observer->itemRemoved(kind, static_cast<std::int16_t>(index));
}
