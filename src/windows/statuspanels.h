#pragma once

#include "document/skindocument.h"

#include <array>

class QLabel;
class QStatusBar;

// The status bar's five panels: the caption, skin X, skin Y, transparency
// and alignment of the item last shown. The window says when the user has
// looked at an item (a click, a carry move, an arrow key, an undo); the
// panels follow the document in emptying themselves once that item is gone,
// deleted, its adding undone or another skin opened.
class StatusPanels final : private DocumentObserver {
public:
    StatusPanels(SkinDocument& document, QStatusBar* bar);
    ~StatusPanels() override;

    // 1 to 5.
    QLabel* panel(int number) const { return m_panels.at(std::size_t(number - 1)); }

    // Shows the item as it is now.
    void show(ItemId id);
    // Shows the current item, the first selected one that exists.
    void showCurrent();
    // Shows the item last shown as it is now.
    void showAgain() { show(m_shown); }

private:
    void itemsRemoved(const std::vector<ItemId>& ids) override;
    void documentReplaced() override;
    void clear();

    SkinDocument& m_document;
    std::array<QLabel*, 5> m_panels{};
    ItemId m_shown;
};
