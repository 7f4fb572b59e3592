#pragma once

#include "canvaszoom.h"
#include "document/skinitem.h"
#include "document/twoendedvector.h"
#include "idslots.h"
#include "layercache.h"
#include "textstamps.h"

#include <QAccessible>
#include <QColor>
#include <QFont>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QStaticText>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// One status text as the canvas shows it; small, as there is one for each item.
struct ShownItem {
    ItemId id;
    bool rightAligned = false;
    bool selected = false;
    const QStaticText* text = nullptr; // the caption laid out, shared by the items showing it
    QRect rect; // logical pixels of the layer: the kind's fixed box, which clips the caption, or
                // a free text's caption
    QRgb colour = 0;

    QString caption() const { return text ? text->text() : QString(); }
};

// Every placed item on one widget over the background page, painted in
// stacking order (StackRank: the first written lies on top) above the picture
// and the TV border. A grid of cells over the page lists the items overlapping
// each cell, front to back, so that finding the item under the pointer and
// painting a small area cost the same with a few items as with tens of
// thousands.
//
// A press, release or click reaches the topmost item under the
// pointer; a click is a press and release of the left or right button on the
// same item, and gives that item the keyboard focus. The second press of a
// double-click is not a press, so a double-click switches carrying once.
// Everything off the items goes to the picture beneath, as if the items were
// not there.
//
// Each item is a Tab stop and an accessible child of this widget, in
// the order skin.ini is written in, which is from the top of the stack down;
// the focused item draws a black and white frame above every item and takes
// the arrow keys, Space and the menu key. A selected item is ringed just
// outside its box, so that its caption shows as it is.
//
// Zoomed, each item lies on whole skin pixels and its caption is drawn in skin
// pixels, scaled by the painter: a whole scale keeps the captions copied.
class ItemLayer final : public QWidget {
    Q_OBJECT
public:
    // From so many items on, the layer keeps pictures of what it painted: below,
    // drawing them costs about what copying does, and the two pictures of the page
    // would weigh more than all the items.
    static constexpr std::size_t kKeptFrom = 4096;

    // below receives the mouse events off the items; the layer covers it exactly.
    ItemLayer(QWidget* page, QWidget* below);
    ~ItemLayer() override;

    // Places new items at their stacking and Tab places. Many at once, as when a skin
    // opens, have their captions laid out and their boxes found side by side.
    void addItems(const std::vector<const SkinItem*>& items);
    // Shows the changed fields of items; their stacking and Tab places change with their Place.
    void showItems(const std::vector<const SkinItem*>& items, ItemFields fields);
    void removeItem(ItemId id);
    void clear();
    // Room for so many items, as a skin opens, so that adding them grows nothing again and again.
    void reserve(std::size_t count);
    // Shows the items at another size; items gives each shown item's fields.
    void setZoom(const CanvasZoom& zoom, const std::function<const SkinItem&(ItemId)>& items);

    // Valid until the next change of the items.
    const ShownItem* item(ItemId id) const;
    // A free text's caption's width in skin pixels as the canvas draws it at 85 %,
    // whatever the zoom: texts lined up by it line up alike at every size.
    double specifiedCaptionWidth(ItemId id) const;
    // The topmost item at a page point.
    const ShownItem* itemAt(QPoint point) const;
    // The items a page rectangle touches, in write order.
    std::vector<ItemId> itemsIn(const QRect& area) const;
    // Rings the items and no others.
    void showSelection(const std::vector<ItemId>& ids);
    // The item with the keyboard focus, or that last had it while the focus is elsewhere.
    const ShownItem* focusedItem() const { return m_focused; }
    // Gives the item the keyboard focus.
    void focusItem(ItemId id);
    // What a click on the item does, for tools that act without a pointer.
    void pressItem(ItemId id);
    // What Space on the item does, for tools that act without a keyboard.
    void toggleItem(ItemId id);

    // The items in Tab order, as the accessible children.
    int itemCount() const { return int(m_tabOrder.size()); }
    QAccessibleInterface* accessibleItem(int position);
    int tabPosition(ItemId id) const;

    // The pictures the captions are copied from.
    const TextStamps& stamps() const { return *m_stamps; }

signals:
    void pressed(ItemId id, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void released(ItemId id, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void clicked(ItemId id);
    void menuKeyPressed(ItemId id, QPoint globalPosition);
    void arrowKeyPressed(ItemId id, int dx, int dy); // skin pixels
    // The keyboard focus went to the item with that box.
    void focusMoved(const QRect& box);
    void spaceKeyPressed(ItemId id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Entry : ShownItem {
        std::uint32_t rank = 0;         // StackRank
        mutable std::uint64_t mark = 0; // the last search of the cells that found it
    };
    // Where the buttons went down, until they are all up again.
    enum class Target { None, Background, Item };

    // Front to back: the order of the cells and of Tab.
    static bool inFront(const Entry* entry, std::uint32_t rank);
    Entry* find(ItemId id);
    Entry* const* tabPlace(const Entry* entry) const;
    void aimAt(QPoint point);
    const Entry* topmostAt(QPoint point) const;
    // Whether area is most of the layer in a few rectangles.
    bool coversMost(const QRegion& area) const;
    // Gives take each item whose box meets area once, in no order.
    template <typename Take> void forEntriesIn(const QRegion& area, Take&& take) const;
    // The items whose boxes meet area, in no order.
    std::vector<const Entry*> entriesIn(const QRegion& area) const;
    // The same back to front, as they are painted.
    std::vector<const Entry*> stackedIn(const QRegion& area) const;
    // What painting the entry covers: its box, and its ring when selected.
    static QRect paintedRect(const Entry& entry);
    // Asks for a paint of area, or of everything once so many areas have been
    // asked for before the next paint that their region would cost more.
    void repaintArea(const QRect& area);
    // Asks for a paint of everything when so many areas more would come to it, as
    // repaintArea does; false when they are few enough to be asked for one by one.
    bool repaintedWhole(std::size_t areas);
    // repaintArea of each entry's ring and box.
    void repaintRings(const std::vector<const Entry*>& entries);
    const QStaticText* staticText(const std::string& caption);
    // Lays out at once the captions of items about to be added: many of them side by side.
    void layOutCaptions(const std::vector<const std::string*>& captions);
    // The entry's caption, colour and visibility, and its box.
    void look(Entry& entry, const SkinItem& item);
    // The same with its caption laid out already as text; any thread may.
    void look(Entry& entry, const SkinItem& item, const QStaticText* text) const;
    // The entry's box alone.
    void place(Entry& entry, const SkinItem& item) const;
    // A new entry for the item, not yet in the Tab order or the cells.
    Entry& enter(const SkinItem& item);
    // Puts the entries, in the order given, at their Tab places.
    void placeInTabOrder(const std::vector<Entry*>& entries);
    // Asks for the repaint of the entries' boxes and rings.
    void redrawEntries(const std::vector<Entry*>& entries);
    // Shows the changed fields of the entry's item, moving it in the cells when recell; the
    // caller asks for the repaint.
    void showItem(Entry& entry, const SkinItem& item, ItemFields fields, bool recell);
    // The cells a page rectangle overlaps, as column and row ranges.
    QRect cellsOf(const QRect& rect) const;
    void enterCells(Entry* entry);
    // Every entry entered into the cells afresh, as after moving many.
    void regridAll();
    void leaveCells(const Entry* entry);
    void setFocused(Entry* entry);
    // Moves the focus on from an item that can no longer have it.
    void focusAwayFrom(const Entry* entry);
    // No item focused; the keyboard focus goes on to the next widget.
    void dropFocus();
    // The item next to from in Tab order; the first or last one when from is null.
    Entry* tabNeighbour(const Entry* from, bool next) const;
    void updateFocusPolicy();
    void forward(QMouseEvent* event);
    // A click's signal, then the focus.
    void clickItem(ItemId id);
    void forgetAccessible(ItemId id);
    void paintFocusFrame(QPainter& painter, const QRect& box) const;
    // The items over an area of a paint, cut to it.
    void paintItems(QPainter& painter, const QRegion& area) const;
    // The items changed within box: drawn afresh there, not copied. painted, which
    // holds box, is painted again; a selection ring around box lies above the items
    // and so outside what the cache keeps, which stays good there.
    void redraw(const QRect& box, const QRect& painted);
    // The grid and the lettering for m_zoom; no item in them yet.
    void layOut();
    void paintSelectionRings(QPainter& painter, const std::vector<const Entry*>& shown) const;
    // The selected items whose boxes meet area.
    std::vector<const Entry*> selectedIn(const QRegion& area) const;
    // Tells assistive tools which items the selection took in or let go.
    void announceSelection(const std::vector<const Entry*>& changed);

    QWidget* m_below;
    CanvasZoom m_zoom;
    QFont m_font;
    std::optional<TextStamps> m_stamps; // in m_font
    LayerCache m_cache;
    QSize m_cell;
    int m_columns = 0;
    int m_rows = 0;
    IdSlots<Entry> m_items;
    std::vector<std::vector<Entry*>> m_cells;   // row by row; each front to back
    TwoEndedVector<Entry*> m_tabOrder;          // front to back
    std::map<std::string, QStaticText> m_texts; // the captions' prepared layouts, shared
    const std::pair<const std::string, QStaticText>* m_lastText = nullptr; // of m_texts
    Entry* m_focused = nullptr;
    Target m_target = Target::None;
    std::optional<ItemId> m_pressedItem;
    Qt::MouseButton m_pressedButton = Qt::NoButton;
    mutable std::uint64_t m_searches = 0;
    int m_areasSincePaint = 0;
    std::vector<ItemId> m_selected; // in order
    std::unordered_map<ItemId, QAccessible::Id>
        m_accessible; // made as assistive tools ask for them
};
