#include "skindocument.h"

#include "numbertext.h"
#include "stacking.h"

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
    m_items = std::move(items);
    std::stable_sort(m_items.begin(), m_items.end(), [](const SkinItem& a, const SkinItem& b) {
        return WritePlace(a) < WritePlace(b);
    });
    m_placeOfId.assign(m_items.size() + 1, 0);
    m_nextId = 1;
    for (SkinItem& item : m_items) {
        item.Id = ItemId{m_nextId++};
        m_placeOfId[item.Id.value] = WritePlace(item);
    }
    m_selection.clear();
    for (DocumentObserver* observer : m_observers)
        observer->documentReplaced();
}

SkinDocument::Sequence::iterator SkinDocument::placeOf(std::uint32_t writePlace)
{
    return std::lower_bound(
        m_items.begin(), m_items.end(), writePlace,
        [](const SkinItem& item, std::uint32_t wanted) { return WritePlace(item) < wanted; });
}

SkinDocument::Items SkinDocument::items(const ItemKind& kind) const
{
    auto* self = const_cast<SkinDocument*>(this);
    const auto first = self->placeOf(WritePlace(kind, 0));
    // The kind's items stand together from first on: their end is found by halving, not a walk.
    const auto last = std::partition_point(
        first, self->m_items.end(), [&kind](const SkinItem& item) { return item.Kind == &kind; });
    return Items(m_items.data() + (first - self->m_items.begin()), std::size_t(last - first));
}

SkinItem* SkinDocument::findStored(ItemId id)
{
    if (id.value >= m_placeOfId.size() || m_placeOfId[id.value] == 0)
        return nullptr;
    return &*placeOf(m_placeOfId[id.value]);
}

const SkinItem* SkinDocument::find(ItemId id) const
{
    return const_cast<SkinDocument*>(this)->findStored(id);
}

const SkinItem* SkinDocument::find(const ItemKind& kind, int index) const
{
    if (index <= 0 || index > std::numeric_limits<std::int16_t>::max())
        return nullptr;
    const std::uint32_t wanted = WritePlace(kind, index);
    const auto it = const_cast<SkinDocument*>(this)->placeOf(wanted);
    return it == m_items.end() || WritePlace(*it) != wanted ? nullptr : &*it;
}

const SkinItem* SkinDocument::find(std::string_view kindName, int index) const
{
    const ItemKind* kind = FindKind(kindName);
    return kind ? find(*kind, index) : nullptr;
}

void SkinDocument::setSelection(std::vector<ItemId> ids)
{
    if (ids == m_selection)
        return;
    m_selection = std::move(ids);
    for (DocumentObserver* observer : m_observers)
        observer->selectionChanged();
}

const SkinItem* SkinDocument::currentItem() const
{
    for (ItemId id : m_selection)
        if (const SkinItem* item = find(id))
            return item;
    return nullptr;
}

std::int16_t SkinDocument::nextIndex(const ItemKind& kind) const
{
    const Items placed = items(kind);
    constexpr int highestPossible = std::numeric_limits<std::int16_t>::max();
    if (placed.empty())
        return 1;
    if (placed.back().Index < highestPossible)
        return static_cast<std::int16_t>(placed.back().Index + 1);
    int expected = 1;
    for (const SkinItem& item : placed) {
        if (item.Index != expected)
            return static_cast<std::int16_t>(expected);
        ++expected;
    }
    return 0;
}

SkinItem SkinDocument::newItem(const ItemKind& kind, std::string_view captionOverride) const
{
    SkinItem item;
    item.Id = ItemId{m_nextId};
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
    return item;
}

void SkinDocument::insertItems(std::vector<SkinItem> items)
{
    std::vector<ItemId> added;
    for (SkinItem& item : items) {
        if (!item.Id || item.Index <= 0 || find(item.Id) || find(*item.Kind, item.Index))
            continue;
        const std::uint32_t place = WritePlace(item);
        if (item.Id.value >= m_placeOfId.size())
            m_placeOfId.resize(item.Id.value + 1, 0);
        m_placeOfId[item.Id.value] = place;
        m_nextId = std::max(m_nextId, item.Id.value + 1);
        added.push_back(item.Id);
        m_items.insert(placeOf(place), std::move(item));
    }
    if (added.empty())
        return;
    for (DocumentObserver* observer : m_observers)
        observer->itemsAdded(added);
}

const SkinItem* SkinDocument::addItem(const ItemKind& kind, std::string_view captionOverride)
{
    SkinItem item = newItem(kind, captionOverride);
    const ItemId id = item.Id;
    insertItems({std::move(item)});
    return find(id);
}

void SkinDocument::editItems(const std::vector<ItemId>& ids,
                             const std::function<void(SkinItem&)>& edit)
{
    std::vector<ItemId> changed;
    ItemFields fields;
    for (ItemId id : ids) {
        SkinItem* stored = findStored(id);
        if (!stored)
            continue;
        const SkinItem before = *stored;
        edit(*stored);
        stored->Id = before.Id;
        stored->Kind = before.Kind;
        stored->Index = before.Index;
        const ItemFields itemFields = ItemFields::between(before, *stored);
        if (itemFields.empty())
            continue;
        fields |= itemFields;
        changed.push_back(id);
    }
    if (changed.empty())
        return;
    for (DocumentObserver* observer : m_observers)
        observer->itemsChanged(changed, fields);
}

void SkinDocument::removeItems(const std::vector<ItemId>& ids)
{
    std::vector<ItemId> removed;
    for (ItemId id : ids) {
        SkinItem* stored = findStored(id);
        if (!stored)
            continue;
        m_placeOfId[id.value] = 0;
        m_items.erase(m_items.begin() + (stored - m_items.data()));
        removed.push_back(id);
    }
    if (removed.empty())
        return;
    for (DocumentObserver* observer : m_observers)
        observer->itemsRemoved(removed);
}
