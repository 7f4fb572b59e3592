#pragma once

#include "projectsettings.h"
#include "skinitem.h"

#include <array>
#include <functional>
#include <string_view>
#include <vector>

// Told of every change to the placed items, so views can mirror them.
class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;
    virtual void itemAdded(const SkinItem& item) = 0;
    virtual void itemChanged(const SkinItem& item) = 0;
    virtual void itemRemoved(const ItemKind& kind, std::int16_t index) = 0;
};

// The skin being made: the placed items of every kind, the project settings
// and the current item. Items change only through this class, which tells
// its observers; the settings and the current item are plain values.
class SkinDocument {
public:
    // One kind's items in ascending index order, side by side in memory so that
    // walking thousands of them stays as cheap per item as walking a few.
    using Items = std::vector<SkinItem>;

    ProjectSettings settings;
    CurrentItem current;

    void addObserver(DocumentObserver* observer);
    void removeObserver(DocumentObserver* observer);

    // The placed items of one kind in ascending index order.
    const Items& items(const ItemKind& kind) const;

    // Every placed item in kind order, then ascending index.
    void forEachItem(const std::function<void(const SkinItem&)>& visit) const;
    std::size_t itemCount() const;

    const SkinItem* find(const ItemKind& kind, int index) const;
    // Finds by kind name; a name that matches no kind finds nothing.
    const SkinItem* find(std::string_view kindName, int index) const;
    // The item CurrentItem names, if it still exists.
    const SkinItem* currentItem() const;

    // Places a new item of the kind from its template and the project defaults.
    // captionOverride replaces the template caption (Space items). Gives
    // nullptr only when every index of the kind is taken.
    const SkinItem* addItem(const ItemKind& kind, std::string_view captionOverride = {});

    // Applies edit to the item and tells the observers. Pointers to items stay
    // valid until the next item is added or removed.
    void editItem(const SkinItem& item, const std::function<void(SkinItem&)>& edit);

    void removeItem(const ItemKind& kind, int index);

    // The index a new item of the kind takes: one more than the highest in use,
    // or the lowest free one once the highest possible index is taken; 0 when full.
    std::int16_t nextIndex(const ItemKind& kind) const;

private:
    SkinItem* findStored(const ItemKind& kind, int index);

    std::array<Items, kItemKinds.size()> m_items;
    std::vector<DocumentObserver*> m_observers;
};
