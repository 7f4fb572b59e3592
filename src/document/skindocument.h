#pragma once

#include "projectsettings.h"
#include "skinitem.h"
#include "stacking.h"
#include "twoendedvector.h"

#include <array>
#include <functional>
#include <set>
#include <span>
#include <string_view>
#include <vector>

class SkinDocument;

// Told of every change to the document, so views can mirror it. Every notice
// has an empty default, so an observer overrides only what it shows.
class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;
    virtual void itemsAdded(const std::vector<ItemId>& /*ids*/) {}
    // Only items that did change, and only the fields that did.
    virtual void itemsChanged(const std::vector<ItemId>& /*ids*/, ItemFields /*fields*/) {}
    virtual void itemsRemoved(const std::vector<ItemId>& /*ids*/) {}
    virtual void selectionChanged() {}
    // The settings after a change; before holds what they were.
    virtual void settingsChanged(const ProjectSettings& /*before*/) {}
    // Everything may have changed: items, selection, settings. Also sent to an
    // observer as it is added, to bring it up to date.
    virtual void documentReplaced() {}
};

// The skin being made: the placed items, the selection and the project
// settings. The items are one sequence in the order skin.ini is written in
// (WritePlace): the seven kinds in kind order, then the free texts, each by
// index. They change only through this class, which tells its observers.
// The sequence is kept group by group, so that placing or removing an item
// moves only the later items of its own group.
class SkinDocument {
public:
    // A run of one group of the sequence, side by side in memory so that walking
    // thousands of items stays as cheap per item as walking a few.
    using Items = std::span<const SkinItem>;

    void addObserver(DocumentObserver* observer);
    void removeObserver(DocumentObserver* observer);

    const ProjectSettings& settings() const { return m_settings; }
    void setSettings(ProjectSettings settings);
    // The skin text last built; a record of the text, not a change to the skin.
    void setIniText(std::string text) { m_settings.IniText = std::move(text); }

    // Replaces settings and items at once, the selection emptied; the items'
    // indexes are kept and each gets a new id.
    void replace(ProjectSettings settings, std::vector<SkinItem> items);

    // The placed items of one kind in ascending index order.
    Items items(const ItemKind& kind) const;
    // The free texts in ascending index order.
    Items freeTexts() const;

    // Every placed item in write order.
    template <typename Visit> void forEachItem(Visit&& visit) const
    {
        for (const Group& group : m_groups)
            for (const SkinItem& item : group.items)
                visit(item);
    }
    std::size_t itemCount() const { return m_itemCount; }

    // Pointers to items stay valid until the next item is added or removed.
    const SkinItem* find(ItemId id) const;
    // find of each id, in their order; ids in write order, as Select All gives them, are
    // found one after another without a search.
    std::vector<const SkinItem*> find(const std::vector<ItemId>& ids) const;
    const SkinItem* find(const ItemKind& kind, int index) const;
    // Finds by kind name; a name that matches no kind finds nothing.
    const SkinItem* find(std::string_view kindName, int index) const;

    // The selected items in the order they were selected, which the item
    // commands act on. An id stays selected while its item is deleted, so
    // that undoing the delete selects it again; opening a skin empties the
    // selection.
    const std::vector<ItemId>& selection() const { return m_selection; }
    // current, one of ids, is the item the Item menu names; none names the first.
    void setSelection(std::vector<ItemId> ids, ItemId current = {});
    bool isSelected(ItemId id) const;
    // A click on an item: it alone is selected, unless it is selected already,
    // when the selection stays for it to act on. Either way it becomes current.
    void selectClicked(ItemId id);
    // Takes the item out of the selection, or adds it as the current item.
    void toggleSelected(ItemId id);
    // Adds the items not selected yet, after those that are.
    void addToSelection(const std::vector<ItemId>& ids);
    // The current item when it exists, else the first selected item that
    // exists: the one the Item menu names.
    const SkinItem* currentItem() const;
    // The selected items that exist, in the order of the selection.
    std::vector<SkinItem> selectedItems() const;

    // A new text with the caption and the project defaults, with the next id
    // no item has had; not yet placed. Of the kind its caption and alignment
    // give (KindOfText), with that kind's width, or else a free text. Index 0
    // when every index of its kind, or of the free texts, is taken.
    SkinItem newText(std::string_view caption) const;
    // newText of the kind's template caption, or of captionOverride (Space items).
    SkinItem newItem(const ItemKind& kind, std::string_view captionOverride = {}) const;

    // Where a copy is written: as newText places a text, or after the item it
    // copies, so that the console draws it under that item.
    enum class CopyPlace { Next, Behind };
    // Copies of the items, not yet placed, in their order: each with the next
    // id no item has had and a free index of its group, as newText gives one,
    // or with CopyPlace::Behind one above its item's. A copy for which no
    // index is free is left out.
    std::vector<SkinItem> newCopies(const std::vector<SkinItem>& items, CopyPlace place) const;

    // Places items at their place in the sequence; one whose id or index is
    // taken, or whose index is not positive, is left out.
    void insertItems(std::vector<SkinItem> items);

    // Places newText(caption); nullptr when every index is taken.
    const SkinItem* addText(std::string_view caption);
    // Places newItem(kind, captionOverride); nullptr when every index is taken.
    const SkinItem* addItem(const ItemKind& kind, std::string_view captionOverride = {});

    // Applies edit to each item found, in the order of ids, and tells the
    // observers what changed. The id stays; the kind and width follow from the
    // caption and alignment. An item of the same kind keeps its index; one
    // whose kind changes takes the index the edit gives it when that is free
    // (an undo putting it back), else the next of its new kind, and keeps the
    // X written for it. An item whose new kind has no index free is left as it was.
    void editItems(const std::vector<ItemId>& ids, const std::function<void(SkinItem&)>& edit);
    void editItem(ItemId id, const std::function<void(SkinItem&)>& edit) { editItems({id}, edit); }

    void removeItems(const std::vector<ItemId>& ids);

    // The index a new item of the kind takes: one more than the highest in use,
    // or the lowest free one once the highest possible index is taken; 0 when full.
    std::int16_t nextIndex(const ItemKind& kind) const;

private:
    // One group's items by index, and each one's write place in step with them:
    // searched in place of the items themselves, whose size would take a cache
    // miss at nearly every step. The items, each a move of its strings and more,
    // move on the shorter side of a place or removal.
    struct Group {
        TwoEndedVector<SkinItem> items;
        std::vector<std::uint32_t> places;
    };

    // Where an item of the group at writePlace stands or would stand.
    static std::size_t placeOf(const Group& group, std::uint32_t writePlace);
    // The stored item of the id, looked for first at next in its group, where it stands when
    // it follows the one found last; next then lies just after it.
    SkinItem* findStored(ItemId id, std::size_t& next);
    // Puts the item at its write place, or takes a stored one away.
    void place(SkinItem item);
    void unplace(const SkinItem* stored);
    SkinItem* findStored(ItemId id);
    Items group(std::size_t group) const;
    const SkinItem* findPlaced(std::size_t group, int index) const;
    std::int16_t nextIndex(std::size_t group) const;
    // The lowest index above `above` that no item of the group holds and
    // taken does not hold; 0 when there is none.
    std::int16_t freeIndex(std::size_t group, int above, const std::set<int>& taken) const;
    // Gives edited the kind, width and index its caption and alignment call
    // for, stored being the item as it is; false when its kind has no room.
    bool settle(SkinItem& edited, const SkinItem& stored) const;

    ProjectSettings m_settings;
    std::array<Group, kItemGroups> m_groups;
    std::size_t m_itemCount = 0;
    std::vector<std::uint32_t> m_placeOfId; // by id: its item's write place, 0 when not placed
    std::uint32_t m_nextId = 1;
    std::vector<ItemId> m_selection;
    ItemId m_current;
    std::vector<DocumentObserver*> m_observers;
};
