#pragma once

#include "document/skindocument.h"

#include <array>

class QLabel;
class QStatusBar;

// The status bar's five panels: the caption, skin X, skin Y, transparency
// and alignment of the item last shown; or, for several selected items, their
// number and the box of the positions written for them: the least X and Y
// and the greatest. The window says when the user has looked at the items (a
// click, a carry move, an arrow key, an undo); the panels follow the document
// in emptying themselves once what they show is gone, deleted, its adding
// undone or another skin opened.
class StatusPanels final : private DocumentObserver {
public:
    StatusPanels(SkinDocument& document, QStatusBar* bar);
    ~StatusPanels() override;

    // 1 to 5.
    QLabel* panel(int number) const { return m_panels.at(std::size_t(number - 1)); }

    // Holds each panel at the height the bar has given it, so that a new text repaints
    // that panel alone: a panel that may change height has the bar lay out and repaint
    // everything on it, at each text. Called once the bar is laid out.
    void keepHeights();

    // Shows the item as it is now.
    void show(ItemId id);
    // Shows the selected items: the current one when it is the only one
    // that exists, else all of them; nothing when none exists.
    void showCurrent();
    // Shows what was last shown as it is now.
    void showAgain();

private:
    // The number of items and their least and greatest skin X and Y.
    struct Extent {
        std::size_t count = 0;
        double left = 0, top = 0, right = 0, bottom = 0;
        void add(const SkinItem& item);
    };

    void itemsRemoved(const std::vector<ItemId>& ids) override;
    void documentReplaced() override;
    void showSeveral(const Extent& extent);
    // The panels' texts and names as before anything was shown, or for several items.
    void label(bool several);
    void clear();

    SkinDocument& m_document;
    std::array<QLabel*, 5> m_panels{};
    ItemId m_shown;
    bool m_several = false; // showing the selection of several items
};
