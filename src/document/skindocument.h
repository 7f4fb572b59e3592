#pragma once

#include "projectsettings.h"
#include "skinitem.h"

#include <array>
#include <functional>
#include <string_view>
#include <vector>

class SkinDocument;

// Told of every change to the document, so views can mirror it. Every notice
// has an empty default, so an observer overrides only what it shows.
class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;
    virtual void itemAdded(const SkinItem&) {}
    virtual void itemChanged(const SkinItem&) {}
    virtual void itemRemoved(const ItemKind&, std::int16_t /*index*/) {}
    // The settings after a change; before holds what they were.
    virtual void settingsChanged(const ProjectSettings& /*before*/) {}
    // Everything may have changed: items, settings. Also sent to an observer
    // as it is added, to bring it up to date.
    virtual void documentReplaced() {}
};

// The skin being made: the placed items of every kind, the project settings
// and the current item. Items and settings change only through this class,
// which tells its observers; the current item is a plain value.
class SkinDocument {
public:
    // One kind's items in ascending index order, side by side in memory so that
    // walking thousands of them stays as cheap per item as walking a few.
    using Items = std::vector<SkinItem>;

    CurrentItem current;

    void addObserver(DocumentObserver* observer);
    void removeObserver(DocumentObserver* observer);

    const ProjectSettings& settings() const { return m_settings; }
    void setSettings(ProjectSettings settings);
    // The skin text last built; a record of the text, not a change to the skin.
    void setIniText(std::string text) { m_settings.IniText = std::move(text); }

    // Replaces settings and items at once; the items' indexes are kept, their
    // stacking follows the order given.
    void replace(ProjectSettings settings, std::vector<SkinItem> items);

    // The placed items of one kind in ascending index order.
    const Items& items(const ItemKind& kind) const;

    // Every placed item in kind order, then ascending index.
    template <typename Visit>
    void forEachItem(Visit&& visit) const
    {
        for (const Items& kindItems : m_items)
            for (const SkinItem& item : kindItems)
                visit(item);
    }
    std::size_t itemCount() const;

    const SkinItem* find(const ItemKind& kind, int index) const;
    // Finds by kind name; a name that matches no kind finds nothing.
    const SkinItem* find(std::string_view kindName, int index) const;
    // The item CurrentItem names, if it still exists.
    const SkinItem* currentItem() const;

    // A new item of the kind from its template and the project defaults, in
    // front of every other item; not yet placed. captionOverride replaces the
    // template caption (Space items). Index 0 when every index of the kind is taken.
    SkinItem newItem(const ItemKind& kind, std::string_view captionOverride = {}) const;

    // Places an item whose index is free in its kind, at its own stacking place.
    const SkinItem* insertItem(SkinItem item);

    // Places newItem(kind, captionOverride); nullptr when every index is taken.
    const SkinItem* addItem(const ItemKind& kind, std::string_view captionOverride = {});

    // Applies edit to the item and tells the observers. Pointers to items stay
    // valid until the next item is added or removed. Kind, index and stacking
    // place are the item's identity and stay as they were.
    void editItem(const SkinItem& item, const std::function<void(SkinItem&)>& edit);

    void removeItem(const ItemKind& kind, int index);

    // The index a new item of the kind takes: one more than the highest in use,
    // or the lowest free one once the highest possible index is taken; 0 when full.
    std::int16_t nextIndex(const ItemKind& kind) const;

private:
    SkinItem* findStored(const ItemKind& kind, int index);

    ProjectSettings m_settings;
    std::array<Items, kItemKinds.size()> m_items;
    std::uint64_t m_nextStackOrder = 1;
    std::vector<DocumentObserver*> m_observers;
};
