/*
 * Holds a skin's settings, items and selection, and tells observers once a change is complete.
 * Items lie in groups sorted by write place, each group with a parallel list of those places. An
 * id leads to its write place through m_placeOfId, where 0 means not in the document, and the
 * place leads to the group and, by binary search, to the item. New items and copies are only
 * prepared by the const methods; insertItems takes them in. Edits run on a copy and are stored
 * only if settle accepts them.
 */
#include "skindocument.h"

#include "captions.h"
#include "inparts.h"
#include "numbertext.h"
#include "stacking.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_set>
#include <utility>

namespace {

// Item indices are 16-bit and start at 1, so 32767 is the last one; 0 serves as the answer when no
// index is free.
constexpr int kHighestIndex = std::numeric_limits<std::int16_t>::max();
// From so many items, taken in or let go, on, a replace fills the groups side by
// side; below, starting the threads would cost more than it spares.
constexpr std::size_t kSideBySideFrom = 4096;

} // namespace

void SkinDocument::addObserver(DocumentObserver* observer)
{
    m_observers.push_back(observer);
    // The newcomer is told at once, so that it builds its view from the present state without a
    // separate first call.
    observer->documentReplaced();
}

void SkinDocument::removeObserver(DocumentObserver* observer)
{
    std::erase(m_observers, observer);
}

void SkinDocument::setSettings(ProjectSettings settings)
{
    // Observers get the old settings as the argument and find the new ones already in the
    // document.
    const ProjectSettings before = std::exchange(m_settings, std::move(settings));
    for (DocumentObserver* observer : m_observers)
        observer->settingsChanged(before);
}

void SkinDocument::replace(ProjectSettings settings, std::vector<SkinItem> items)
{
    m_settings = std::move(settings);
    // One look at each item for both: a large skin's items fill more than the caches.
    std::array<std::size_t, kItemGroups> sizes{};
    bool sorted = true;
    std::uint32_t last = 0;
    for (const SkinItem& item : items) {
        const std::uint32_t writePlace = WritePlace(item);
        sorted = sorted && last <= writePlace;
        last = writePlace;
        ++sizes[WriteGroupOf(writePlace)];
    }
    // A skin read from its file comes in write order already. Other items are taken in the
    // order of their write places and, within one, of their places in items: sorting those
    // numbers moves no item and leaves no buffer the size of half the items behind.
    std::vector<std::uint64_t> order;
    if (!sorted) {
        order.reserve(items.size());
        // The write place fills the upper 32 bits and the position the lower, so equal write
        // places keep their order in items, and casting a key to 32 bits gives the position back.
        for (std::size_t i = 0; i < items.size(); ++i)
            order.push_back(std::uint64_t(WritePlace(items[i])) << 32 | i);
        std::sort(order.begin(), order.end());
    }
    // Has to come before m_itemCount is overwritten: letting go of the old items counts as work as
    // well as taking in the new.
    const bool many = items.size() + m_itemCount >= kSideBySideFrom;
    m_itemCount = items.size();
    // One entry more than there are items, because ids start at 1 and entry 0 belongs to the null
    // id.
    m_placeOfId.assign(items.size() + 1, 0);
    // Each group's items are a run of the sequence, and each item's id is its place
    // in it, so the groups can be filled side by side.
    std::array<std::size_t, kItemGroups + 1> starts{};
    // Sizes 2, 0, 3 give starts 0, 2, 2, 5, so the third group takes positions 2 to 4, whose ids
    // are 3 to 5.
    for (std::size_t g = 0; g < kItemGroups; ++g)
        starts[g + 1] = starts[g] + sizes[g];
    // May run on several threads at once: each call writes only its own group, its own run of
    // items and the m_placeOfId entries of its own ids, so no lock is needed.
    const auto fill = [&](std::size_t g) {
        Group& group = m_groups[g];
        // Afresh, so that a smaller skin holds no room the last one needed.
        group = Group();
        group.items.reserve(sizes[g]);
        group.places.reserve(sizes[g]);
        for (std::size_t i = starts[g]; i < starts[g + 1]; ++i) {
            SkinItem& item = items[order.empty() ? i : std::uint32_t(order[i])];
            item.Id = ItemId{static_cast<std::uint32_t>(i + 1)};
            const std::uint32_t writePlace = WritePlace(item);
            m_placeOfId[item.Id.value] = writePlace;
            group.places.push_back(writePlace);
            group.items.push_back(std::move(item));
        }
    };
    if (many)
        RunInParts(kItemGroups, fill);
    else
        for (std::size_t g = 0; g < kItemGroups; ++g)
            fill(g);
    order = {}; // its room goes to what the observers build
    m_nextId = static_cast<std::uint32_t>(items.size() + 1);
    // Ids have just been dealt out anew, so an old selection would point at unrelated items.
    m_selection.clear();
    m_current = ItemId();
    for (DocumentObserver* observer : m_observers)
        observer->documentReplaced();
}

std::size_t SkinDocument::placeOf(const Group& group, std::uint32_t writePlace)
{
    return std::size_t(std::lower_bound(group.places.begin(), group.places.end(), writePlace) -
                       group.places.begin());
}

// m_placeOfId must already have an entry for the item's id. Both lists get their insertion at the
// same position, since lookups find a position in places and use it in items.
void SkinDocument::place(SkinItem item)
{
    const std::uint32_t written = WritePlace(item);
    m_placeOfId[item.Id.value] = written;
    Group& group = m_groups[WriteGroupOf(written)];
    const auto at = std::ptrdiff_t(placeOf(group, written));
    group.places.insert(group.places.begin() + at, written);
    group.items.insert(group.items.begin() + at, std::move(item));
    ++m_itemCount;
}

void SkinDocument::unplace(const SkinItem* stored)
{
    std::uint32_t& written = m_placeOfId[stored->Id.value];
    Group& group = m_groups[WriteGroupOf(written)];
    // Group and position are worked out before anything is cleared or erased, as both depend on
    // what follows. Afterwards stored no longer points at this item.
    const std::ptrdiff_t at = stored - group.items.begin();
    written = 0;
    group.places.erase(group.places.begin() + at);
    group.items.erase(stored);
    --m_itemCount;
}

SkinDocument::Items SkinDocument::group(std::size_t group) const
{
    return Items(m_groups[group].items);
}

SkinDocument::Items SkinDocument::items(const ItemKind& kind) const
{
    return group(KindOrder(kind));
}

SkinDocument::Items SkinDocument::freeTexts() const
{
    return group(kFreeTextGroup);
}

SkinItem* SkinDocument::findStored(ItemId id)
{
    // A position no group can reach, so the hint fails and the binary search runs.
    std::size_t anywhere = std::numeric_limits<std::size_t>::max();
    return findStored(id, anywhere);
}

// next is a guess at the position and is left one past the item found. Ids that follow the order
// of a group thus cost one comparison each; a wrong guess costs only a binary search. The pointer
// holds until the group's items next move.
SkinItem* SkinDocument::findStored(ItemId id, std::size_t& next)
{
    if (id.value >= m_placeOfId.size() || m_placeOfId[id.value] == 0)
        return nullptr;
    const std::uint32_t written = m_placeOfId[id.value];
    Group& group = m_groups[WriteGroupOf(written)];
    if (next >= group.places.size() || group.places[next] != written)
        next = placeOf(group, written);
    return &group.items[next++];
}

const SkinItem* SkinDocument::find(ItemId id) const
{
    return const_cast<SkinDocument*>(this)->findStored(id);
}

std::vector<const SkinItem*> SkinDocument::find(const std::vector<ItemId>& ids) const
{
    auto* self = const_cast<SkinDocument*>(this);
    std::vector<const SkinItem*> found;
    found.reserve(ids.size());
    std::size_t next = 0;
    // Gives one entry per id in the order asked, null for an id not in the document.
    for (ItemId id : ids)
        found.push_back(self->findStored(id, next));
    return found;
}

const SkinItem* SkinDocument::findPlaced(std::size_t group, int index) const
{
    if (index <= 0 || index > std::numeric_limits<std::int16_t>::max())
        return nullptr;
    const std::uint32_t wanted = WritePlace(group, index);
    const Group& placed = m_groups[group];
    const std::size_t at = placeOf(placed, wanted);
    return at == placed.places.size() || placed.places[at] != wanted ? nullptr : &placed.items[at];
}

const SkinItem* SkinDocument::find(const ItemKind& kind, int index) const
{
    return findPlaced(KindOrder(kind), index);
}

const SkinItem* SkinDocument::find(std::string_view kindName, int index) const
{
    const ItemKind* kind = FindKind(kindName);
    return kind ? find(*kind, index) : nullptr;
}

void SkinDocument::setSelection(std::vector<ItemId> ids, ItemId current)
{
    // Stops repeated calls from notifying observers. The order of ids counts, so the same items in
    // another order are a change.
    if (ids == m_selection && current == m_current)
        return;
    m_selection = std::move(ids);
    m_current = current;
    for (DocumentObserver* observer : m_observers)
        observer->selectionChanged();
}

bool SkinDocument::isSelected(ItemId id) const
{
    return std::find(m_selection.begin(), m_selection.end(), id) != m_selection.end();
}

void SkinDocument::selectClicked(ItemId id)
{
    // Clicking inside the selection keeps all of it and only makes the clicked item current;
    // clicking elsewhere selects that item alone.
    setSelection(isSelected(id) ? m_selection : std::vector<ItemId>{id}, id);
}

void SkinDocument::toggleSelected(ItemId id)
{
    std::vector<ItemId> ids = m_selection;
    if (std::erase(ids, id) == 0) {
        ids.push_back(id);
        setSelection(std::move(ids), id);
    } else {
        // Taking out the current item leaves none current, and currentItem then falls back on the
        // selection.
        setSelection(std::move(ids), m_current == id ? ItemId() : m_current);
    }
}

void SkinDocument::addToSelection(const std::vector<ItemId>& ids)
{
    // The set grows as ids are added, so an id repeated in ids is added once too, and large
    // selections need no scan per id.
    std::unordered_set<ItemId> selected(m_selection.begin(), m_selection.end());
    std::vector<ItemId> after = m_selection;
    for (ItemId id : ids)
        if (selected.insert(id).second)
            after.push_back(id);
    setSelection(std::move(after), m_current);
}

const SkinItem* SkinDocument::currentItem() const
{
    if (const SkinItem* current = m_current ? find(m_current) : nullptr)
        return current;
    // The selection may hold ids no longer in the document, so the first one still found is taken.
    for (ItemId id : m_selection)
        if (const SkinItem* item = find(id))
            return item;
    return nullptr;
}

std::vector<SkinItem> SkinDocument::selectedItems() const
{
    std::vector<SkinItem> items;
    items.reserve(m_selection.size());
    for (ItemId id : m_selection)
        if (const SkinItem* item = find(id))
            items.push_back(*item);
    return items;
}

std::int16_t SkinDocument::nextIndex(const ItemKind& kind) const
{
    return nextIndex(KindOrder(kind));
}

std::int16_t SkinDocument::nextIndex(std::size_t group) const
{
    const Items placed = this->group(group);
    if (placed.empty())
        return 1;
    // The last item of a group has its highest index, so gaps are left alone at first: 1 and 4
    // give 5. Only when 32767 is in use is the lowest gap searched for.
    if (placed.back().Index < kHighestIndex)
        return static_cast<std::int16_t>(placed.back().Index + 1);
    return freeIndex(group, 0, {});
}

std::int16_t SkinDocument::freeIndex(std::size_t group, int above, const std::set<int>& taken) const
{
    const Items placed = this->group(group);
    auto next =
        std::upper_bound(placed.begin(), placed.end(), above,
                         [](int index, const SkinItem& item) { return index < item.Index; });
    // Index and next advance together, so the group is walked once. With above 0, items 1, 2 and 4
    // and 3 in taken, the answer is 5.
    for (int index = above + 1; index <= kHighestIndex; ++index) {
        if (next != placed.end() && next->Index == index)
            ++next;
        else if (!taken.contains(index))
            return static_cast<std::int16_t>(index);
    }
    return 0;
}

std::vector<SkinItem> SkinDocument::newCopies(const std::vector<SkinItem>& items,
                                              CopyPlace place) const
{
    // None of the copies is in the document yet, so the indices and ids they use up are counted
    // here, not asked of nextIndex, which would give the same one each time.
    std::array<int, kItemGroups> highest{};
    for (std::size_t g = 0; g < kItemGroups; ++g) {
        const Items placed = group(g);
        highest[g] = placed.empty() ? 0 : placed.back().Index;
    }
    // Only once a group's highest index is taken do copies fill the gaps below it.
    std::array<std::set<int>, kItemGroups> filled;
    std::vector<SkinItem> copies;
    copies.reserve(items.size());
    std::uint32_t id = m_nextId;
    for (const SkinItem& item : items) {
        const std::size_t g = WriteGroup(item.Kind);
        int index = 0;
        if (highest[g] < kHighestIndex) {
            index = ++highest[g];
        } else {
            // Behind looks only for gaps above the original's own index, otherwise the search
            // starts at 1. A copy that finds none is dropped, so the result can be shorter than
            // items.
            index = freeIndex(g, place == CopyPlace::Behind ? item.Index : 0, filled[g]);
            if (index == 0)
                continue;
            filled[g].insert(index);
        }
        SkinItem& copy = copies.emplace_back(item);
        copy.Id = ItemId{id++};
        copy.Index = static_cast<std::int16_t>(index);
    }
    return copies;
}

SkinItem SkinDocument::newItem(const ItemKind& kind, std::string_view captionOverride) const
{
    // The kind only supplies the default caption; newText works out the item's kind from the
    // caption itself, so an override can lead to another kind.
    return newText(captionOverride.empty() ? kind.caption : captionOverride);
}

SkinItem SkinDocument::newText(std::string_view caption) const
{
    SkinItem item;
    // The id is not reserved: a second call before insertItems gives the same one.
    item.Id = ItemId{m_nextId};
    item.Caption = caption;
    if (!m_settings.DefColor.empty()) {
        if (const auto colour = ReadWholeNumber(m_settings.DefColor))
            item.ForeColor = static_cast<std::int32_t>(*colour);
    }
    // Must precede KindOfText, which looks at the alignment as well as the caption.
    if (const auto align = ReadWholeNumber(m_settings.DefAlign))
        item.Alignment = static_cast<std::int16_t>(*align);
    item.Tag = m_settings.DefTrans;
    item.Kind = KindOfText(item.Caption, item.Alignment);
    item.Width = item.Kind ? item.Kind->width : 0;
    item.Index = nextIndex(WriteGroup(item.Kind));
    return item;
}

void SkinDocument::insertItems(std::vector<SkinItem> items)
{
    std::vector<ItemId> added;
    for (SkinItem& item : items) {
        // Refuses items without an id or index and those whose id or place is in use. Earlier
        // items of the same call are already placed, so duplicates within it are caught too.
        if (!item.Id || item.Index <= 0 || find(item.Id) ||
            findPlaced(WriteGroup(item.Kind), item.Index))
            continue;
        if (item.Id.value >= m_placeOfId.size())
            m_placeOfId.resize(item.Id.value + 1, 0);
        // Keeps the next id above every id taken in, including those the caller brought along.
        m_nextId = std::max(m_nextId, item.Id.value + 1);
        added.push_back(item.Id);
        place(std::move(item));
    }
    if (added.empty())
        return;
    for (DocumentObserver* observer : m_observers)
        observer->itemsAdded(added);
}

const SkinItem* SkinDocument::addText(std::string_view caption)
{
    SkinItem item = newText(caption);
    const ItemId id = item.Id;
    insertItems({std::move(item)});
    // Null when the group was full: the item then had index 0 and was refused.
    return find(id);
}

const SkinItem* SkinDocument::addItem(const ItemKind& kind, std::string_view captionOverride)
{
    return addText(captionOverride.empty() ? kind.caption : captionOverride);
}

// Brings kind, width and index into line with the edited text. False means the new group has no
// free index, and edited is then to be discarded.
bool SkinDocument::settle(SkinItem& edited, const SkinItem& stored) const
{
    const ItemKind* kind = KindOfText(edited.Caption, edited.Alignment);
    const float width = kind ? kind->width : 0;
    const std::size_t group = WriteGroup(kind);
    // Within its kind an item keeps its index whatever the edit set. On a change of kind, an index
    // set by the edit counts only if the edit also set the matching kind and the index is free;
    // Left then stays as the edit left it.
    if (kind == stored.Kind) {
        edited.Index = stored.Index;
    } else if (edited.Kind != kind || edited.Index <= 0 || findPlaced(group, edited.Index)) {
        edited.Index = nextIndex(group);
        if (edited.Index == 0)
            return false;
        // The console shows it where it did: the X written for it stays.
        if (stored.rightAligned())
            edited.Left += stored.Width;
        // A right-aligned item keeps its right edge: Left 1000 with width 705 ends at 1705, so
        // width 510 gives Left 1195.
        if (edited.rightAligned())
            edited.Left -= width;
    }
    edited.Kind = kind;
    edited.Width = width;
    return true;
}

void SkinDocument::editItems(const std::vector<ItemId>& ids,
                             const std::function<void(SkinItem&)>& edit)
{
    std::vector<ItemId> changed;
    ItemFields fields;
    std::size_t next = 0;
    for (ItemId id : ids) {
        SkinItem* stored = findStored(id, next);
        if (!stored)
            continue;
        // Working on a copy leaves the stored item untouched when settle refuses or nothing
        // differs.
        SkinItem edited = *stored;
        edit(edited);
        // Undoes any change of id by the edit, since m_placeOfId and observers know the item by
        // it.
        edited.Id = id;
        if (!settle(edited, *stored))
            continue;
        const ItemFields itemFields = ItemFields::between(*stored, edited);
        if (itemFields.empty())
            continue;
        fields |= itemFields;
        changed.push_back(id);
        // With its place unchanged the item can be overwritten where it lies; otherwise it must
        // move to keep the group sorted.
        if (!itemFields.has(ItemFields::Place)) {
            *stored = std::move(edited);
            continue;
        }
        // Taking out comes first: unplace clears the id's entry, which place then fills again.
        unplace(stored);
        place(std::move(edited));
    }
    if (changed.empty())
        return;
    for (DocumentObserver* observer : m_observers)
        observer->itemsChanged(changed, fields);
}

void SkinDocument::removeItems(const std::vector<ItemId>& ids)
{
    std::vector<ItemId> removed;
    // An id given twice is removed and reported once, as its entry is 0 by the second look. The
    // selection is not touched here.
    for (ItemId id : ids) {
        SkinItem* stored = findStored(id);
        if (!stored)
            continue;
        unplace(stored);
        removed.push_back(id);
    }
    if (removed.empty())
        return;
    for (DocumentObserver* observer : m_observers)
        observer->itemsRemoved(removed);
}
