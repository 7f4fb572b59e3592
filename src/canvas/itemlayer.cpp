#include "itemlayer.h"

#include "bandedfill.h"
#include "bandedstamps.h"
#include "document/inparts.h"
#include "document/stacking.h"
#include "document/textbox.h"
#include "document/units.h"
#include "qtforms/qtforms.h"
#include "settleddraws.h"

#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <deque>

namespace {

// About two items' boxes a cell at 85 %: few items to test per point, few cells per item.
constexpr int kCellWidth = 48;
constexpr int kCellHeight = 24;

// A caption's box across: every pixel its layout reaches, one at least.
int CaptionWidth(const QStaticText& text)
{
    return std::max(1, int(std::ceil(text.size().width())));
}

// QRect::intersects, inline: a crowd's cells hold thousands of boxes to test against a part.
bool Meets(const QRect& box, const QRect& part)
{
    return !box.isEmpty() && !part.isEmpty() && box.left() <= part.right() &&
           part.left() <= box.right() && box.top() <= part.bottom() && part.top() <= box.bottom();
}

// Asks for the memory at address ahead of its use: the entries a crowd's cells
// list lie far apart, each on a page of its own, and waiting for each in turn
// costs more than the test that follows.
void Prefetch(const void* address)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}
// How many entries of a cell ahead their memory is asked for.
constexpr std::size_t kLookAhead = 12;

// From so many new captions on, they are laid out side by side, so many to a part.
constexpr std::size_t kCaptionsSideBySideFrom = 256;
constexpr std::size_t kCaptionsPerPart = 64;

// A caption laid out for the painter's scale, in the lettering's font.
void Prepare(QStaticText& text, const std::string& caption, int scale, const QFont& font)
{
    text.setText(FromUtf8(caption));
    text.setTextFormat(Qt::PlainText);
    text.prepare(QTransform::fromScale(scale, scale), font);
}

// A laid-out text keeps the font engines of the thread that laid it out, and the canvas
// draws it on its own: threads that lay out captions and do nothing else, so that no
// other work on them uses those engines while the canvas draws.
const PartThreads& CaptionThreads()
{
    static const PartThreads threads;
    return threads;
}

// From so many new items on, their boxes are found side by side, so many to a part.
constexpr std::size_t kItemsSideBySideFrom = 4096;
constexpr std::size_t kItemsPerPart = 2048;

// A selected item's ring: a band of the highlight colour just outside its box.
constexpr int kRingWidth = 2;

QRect Ringed(const QRect& box)
{
    return box.adjusted(-kRingWidth, -kRingWidth, kRingWidth, kRingWidth);
}

// Areas to repaint before a paint, past which everything is repainted instead.
constexpr int kSeparateAreas = 256;
// Up to so many rectangles, a paint of most of the layer tests each item against them.
constexpr int kPickedFromRects = 4;
// Up to so many selected items, a paint looks each up rather than walking the cells.
constexpr std::size_t kFewSelected = 64;
// From so many items on, the cells are filled afresh in parts side by side.
constexpr std::size_t kRegridInPartsFrom = 4096;
// Bands of rows for those parts; more would have each walk the items for a few cells.
constexpr std::size_t kRegridParts = 8;

// One item for assistive tools: its caption, its box on the screen, whether
// it is selected, and the focus, press and toggle actions.
class ItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ItemAccessible(ItemLayer* layer, ItemId id) : m_layer(layer), m_id(id) {}

    bool isValid() const override { return shown() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return m_layer ? m_layer->window()->windowHandle() : nullptr;
    }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return m_layer ? QAccessible::queryAccessibleInterface(m_layer) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        const ShownItem* item = shown();
        return item && t == QAccessible::Name ? item->caption() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const ShownItem* item = shown();
        return item ? QRect(m_layer->mapToGlobal(item->rect.topLeft()), item->rect.size())
                    : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        const ShownItem* item = shown();
        if (!item)
            return state;
        state.focusable = true;
        state.selectable = true;
        state.selected = item->selected;
        state.focused = m_layer->hasFocus() && m_layer->focusedItem() == item;
        state.invisible = !m_layer->isVisible();
        state.disabled = !m_layer->isEnabled();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override
    {
        return {setFocusAction(), pressAction(), toggleAction()};
    }
    void doAction(const QString& name) override
    {
        if (!isValid() || !m_layer->isEnabled())
            return;
        if (name == setFocusAction())
            m_layer->focusItem(m_id);
        else if (name == pressAction())
            m_layer->pressItem(m_id);
        else if (name == toggleAction())
            m_layer->toggleItem(m_id);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    ItemId id() const { return m_id; }

private:
    const ShownItem* shown() const { return m_layer ? m_layer->item(m_id) : nullptr; }

    QPointer<ItemLayer> m_layer;
    const ItemId m_id;
};

// The layer for assistive tools: its children are the items, in Tab order.
class ItemLayerAccessible final : public QAccessibleWidget {
public:
    explicit ItemLayerAccessible(ItemLayer* layer) : QAccessibleWidget(layer, QAccessible::Canvas)
    {
    }

    int childCount() const override { return layer()->itemCount(); }
    QAccessibleInterface* child(int index) const override { return layer()->accessibleItem(index); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* item = dynamic_cast<const ItemAccessible*>(child);
        return item && child->parent() == this ? layer()->tabPosition(item->id()) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const ShownItem* item = layer()->itemAt(layer()->mapFromGlobal(QPoint(x, y)));
        return item ? layer()->accessibleItem(layer()->tabPosition(item->id)) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const ShownItem* item = layer()->focusedItem();
        if (!layer()->hasFocus() || !item)
            return nullptr;
        return layer()->accessibleItem(layer()->tabPosition(item->id));
    }

private:
    ItemLayer* layer() const { return static_cast<ItemLayer*>(widget()); }
};

QAccessibleInterface* ItemLayerFactory(const QString&, QObject* object)
{
    auto* layer = qobject_cast<ItemLayer*>(object);
    return layer ? new ItemLayerAccessible(layer) : nullptr;
}

} // namespace

ItemLayer::ItemLayer(QWidget* page, QWidget* below) : QWidget(page), m_below(below)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(ItemLayerFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setGeometry(below->geometry());
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    layOut();
}

void ItemLayer::layOut()
{
    m_font = m_zoom.lettering();
    m_texts.clear();
    m_lastText = nullptr;
    m_stamps.emplace(m_font);
    // As large in units at every zoom, so that an item covers as many cells.
    m_cell = QSize(kCellWidth, kCellHeight) * m_zoom.scale();
    m_columns = (width() + m_cell.width() - 1) / m_cell.width();
    m_rows = (height() + m_cell.height() - 1) / m_cell.height();
    m_cells.assign(std::size_t(m_columns * m_rows), {});
}

void ItemLayer::setZoom(const CanvasZoom& zoom, const std::function<const SkinItem&(ItemId)>& items)
{
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    resize(zoom.pageSize());
    layOut();
    std::vector<const std::string*> captions;
    captions.reserve(m_tabOrder.size());
    for (const Entry* entry : m_tabOrder)
        captions.push_back(&items(entry->id).Caption);
    layOutCaptions(captions);
    // Front to back, as a skin opens: each cell's list is built by appending.
    for (Entry* entry : m_tabOrder) {
        look(*entry, items(entry->id));
        enterCells(entry);
    }
    m_cache.invalidateAll();
    update();
}

ItemLayer::~ItemLayer()
{
    for (const auto& [key, id] : m_accessible)
        QAccessible::deleteAccessibleInterface(id);
}

// --- The items ----------------------------------------------------------------

bool ItemLayer::inFront(const Entry* entry, std::uint32_t rank)
{
    return entry->rank > rank;
}

ItemLayer::Entry* ItemLayer::find(ItemId id)
{
    return m_items.find(id);
}

ItemLayer::Entry* const* ItemLayer::tabPlace(const Entry* entry) const
{
    return std::lower_bound(m_tabOrder.begin(), m_tabOrder.end(), entry->rank, inFront);
}

const ShownItem* ItemLayer::item(ItemId id) const
{
    return m_items.find(id);
}

double ItemLayer::specifiedCaptionWidth(ItemId id) const
{
    const Entry* found = m_items.find(id);
    if (!found)
        return 0;
    const Entry& entry = *found;
    const CanvasZoom specified;
    int width = entry.rect.width();
    if (!(m_zoom == specified)) {
        QStaticText text(entry.caption());
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), specified.lettering());
        width = CaptionWidth(text);
    }
    return width * kTwipsPerPixel / kTwipsPerSkinPixel;
}

// By the item's own caption: thousands of items share a few, each made a QString once.
const QStaticText* ItemLayer::staticText(const std::string& caption)
{
    // Items of a kind come one after another as a skin opens: the last caption first.
    if (m_lastText && m_lastText->first == caption)
        return &m_lastText->second;
    auto [it, added] = m_texts.try_emplace(caption);
    if (added)
        Prepare(it->second, caption, m_zoom.scale(), m_font);
    m_lastText = &*it;
    return &it->second;
}

void ItemLayer::layOutCaptions(const std::vector<const std::string*>& captions)
{
    std::vector<std::pair<const std::string, QStaticText>*> fresh;
    const std::string* last = nullptr;
    for (const std::string* caption : captions) {
        // Items of a kind come one after another: the last caption is passed over at once.
        if (last && *last == *caption)
            continue;
        last = caption;
        if (auto [it, added] = m_texts.try_emplace(*caption); added)
            fresh.push_back(&*it);
    }
    if (fresh.size() < kCaptionsSideBySideFrom) {
        for (auto* text : fresh)
            Prepare(text->second, text->first, m_zoom.scale(), m_font);
        return;
    }
    CaptionThreads().run(
        (fresh.size() + kCaptionsPerPart - 1) / kCaptionsPerPart, [&](std::size_t part) {
            // A font of the part's own, equal to m_font: one font shared between threads
            // would have its engine looked up again by each in turn.
            const QFont font = m_zoom.lettering();
            const std::size_t end = std::min(fresh.size(), (part + 1) * kCaptionsPerPart);
            for (std::size_t i = part * kCaptionsPerPart; i < end; ++i)
                Prepare(fresh[i]->second, fresh[i]->first, m_zoom.scale(), font);
        });
}

void ItemLayer::look(Entry& entry, const SkinItem& item)
{
    look(entry, item, staticText(item.Caption));
}

void ItemLayer::look(Entry& entry, const SkinItem& item, const QStaticText* text) const
{
    entry.text = text;
    entry.colour = ColorFromNumber(item.ForeColor).rgb();
    place(entry, item);
}

void ItemLayer::place(Entry& entry, const SkinItem& item) const
{
    if (item.Kind) {
        entry.rightAligned = item.rightAligned();
        entry.rect = m_zoom.pixels(item.Left, item.Top, item.Kind->width, kItemHeight);
        return;
    }
    // A free text's box is its caption, placed by its flags about its anchor, in units.
    entry.rightAligned = false;
    const int height = m_zoom.units(kItemHeight);
    const int width = CaptionWidth(*entry.text);
    const TextBox box = PlaceByFlags(m_zoom.units(item.Left), m_zoom.units(item.Top),
                                     static_cast<unsigned>(item.Alignment), width, height);
    const int scale = m_zoom.scale();
    entry.rect = QRect(int(std::floor(box.left)) * scale, int(std::floor(box.top)) * scale,
                       width * scale, height * scale);
}

ItemLayer::Entry& ItemLayer::enter(const SkinItem& item)
{
    Entry& entry = m_items[item.Id];
    entry.id = item.Id;
    entry.rank = StackRank(item);
    // Selected still while its delete is undone.
    entry.selected = std::binary_search(m_selected.begin(), m_selected.end(), item.Id);
    return entry;
}

void ItemLayer::addItems(const std::vector<const SkinItem*>& items)
{
    if (items.empty())
        return;
    std::vector<const std::string*> captions;
    captions.reserve(items.size());
    for (const SkinItem* item : items)
        captions.push_back(&item->Caption);
    layOutCaptions(captions);
    std::vector<Entry*> entries;
    entries.reserve(items.size());
    for (const SkinItem* item : items)
        entries.push_back(&enter(*item));
    // Every caption is laid out by now: the parts only look texts up, each entry its own.
    const auto lookAt = [&](std::size_t begin, std::size_t end) {
        const std::string* caption = nullptr;
        const QStaticText* text = nullptr;
        for (std::size_t i = begin; i < end; ++i) {
            const SkinItem& item = *items[i];
            // Items of a kind come one after another as a skin opens: the last caption first.
            if (!caption || *caption != item.Caption) {
                caption = &item.Caption;
                text = &m_texts.find(item.Caption)->second;
            }
            look(*entries[i], item, text);
        }
    };
    if (items.size() < kItemsSideBySideFrom)
        lookAt(0, items.size());
    else
        RunInParts((items.size() + kItemsPerPart - 1) / kItemsPerPart, [&](std::size_t part) {
            lookAt(part * kItemsPerPart, std::min(items.size(), (part + 1) * kItemsPerPart));
        });
    placeInTabOrder(entries);
    // Many at once are entered into the cells afresh, as when many move.
    if (entries.size() * 4 > m_items.size())
        regridAll();
    else
        for (Entry* entry : entries)
            enterCells(entry);
    updateFocusPolicy();
    redrawEntries(entries);
}

void ItemLayer::placeInTabOrder(const std::vector<Entry*>& entries)
{
    // Items come in write order as a skin opens: they go to the end, found without a search.
    const bool behind =
        (m_tabOrder.empty() || inFront(m_tabOrder.back(), entries.front()->rank)) &&
        std::adjacent_find(entries.begin(), entries.end(), [](const Entry* a, const Entry* b) {
            return !inFront(a, b->rank);
        }) == entries.end();
    for (Entry* entry : entries)
        m_tabOrder.insert(behind ? m_tabOrder.end() : tabPlace(entry), entry);
}

void ItemLayer::redrawEntries(const std::vector<Entry*>& entries)
{
    if (repaintedWhole(entries.size())) {
        for (const Entry* entry : entries)
            m_cache.invalidate(entry->rect);
        return;
    }
    for (const Entry* entry : entries)
        redraw(entry->rect, paintedRect(*entry));
}

void ItemLayer::showItems(const std::vector<const SkinItem*>& items, ItemFields fields)
{
    // A free text's box follows its caption and alignment too.
    const bool reshaped = fields.has(ItemFields::Position | ItemFields::Caption |
                                     ItemFields::Alignment | ItemFields::Place);
    // Many items at once, as when the selection moves, are entered into the
    // cells afresh: in Tab order each goes to the end of its cells, where
    // moving each in turn shifts the crowded cells' lists again and again.
    const bool regrid = reshaped && items.size() * 4 > m_items.size();
    // So many areas repaint the whole layer anyway; one rectangle around them
    // spares the cache a region of thousands of parts.
    const bool bounded = items.size() * 2 >= std::size_t(kSeparateAreas);
    QRect changedBoxes, changed;
    for (const SkinItem* item : items)
        if (Entry* entry = find(item->Id)) {
            const QRect box = entry->rect, before = paintedRect(*entry);
            showItem(*entry, *item, fields, reshaped && !regrid);
            if (bounded) {
                changedBoxes |= box | entry->rect;
                changed |= before | paintedRect(*entry);
                continue;
            }
            redraw(box, before);
            redraw(entry->rect, paintedRect(*entry));
        }
    if (bounded)
        redraw(changedBoxes, changed);
    if (regrid)
        regridAll();
}

void ItemLayer::regridAll()
{
    // Bands of rows, many items side by side: each walks every entry and fills its own
    // rows' cells. In Tab order each entry goes to the end of its cells, as enterCells puts it.
    const std::size_t parts = m_tabOrder.size() < kRegridInPartsFrom
                                  ? 1
                                  : std::min<std::size_t>(std::size_t(m_rows), kRegridParts);
    RunInParts(parts, [this, parts](std::size_t part) {
        const int first = int(std::size_t(m_rows) * part / parts);
        const int last = int(std::size_t(m_rows) * (part + 1) / parts) - 1;
        for (int row = first; row <= last; ++row)
            for (int column = 0; column < m_columns; ++column)
                m_cells[std::size_t(row * m_columns + column)].clear();
        for (Entry* entry : m_tabOrder) {
            const QRect cells = cellsOf(entry->rect);
            for (int row = std::max(cells.top(), first); row <= std::min(cells.bottom(), last);
                 ++row)
                for (int column = cells.left(); column <= cells.right(); ++column)
                    m_cells[std::size_t(row * m_columns + column)].push_back(entry);
        }
    });
}

void ItemLayer::showItem(Entry& entry, const SkinItem& item, ItemFields fields, bool recell)
{
    if (recell)
        leaveCells(&entry);
    if (fields.has(ItemFields::Place)) {
        m_tabOrder.erase(tabPlace(&entry));
        entry.rank = StackRank(item);
        m_tabOrder.insert(tabPlace(&entry), &entry);
    }
    // A move, the commonest change and often of many items at once, keeps the look.
    if (fields == ItemFields(ItemFields::Position))
        place(entry, item);
    else
        look(entry, item);
    if (recell)
        enterCells(&entry);
}

void ItemLayer::removeItem(ItemId id)
{
    Entry* entry = m_items.find(id);
    if (!entry)
        return;
    focusAwayFrom(entry);
    leaveCells(entry);
    m_tabOrder.erase(tabPlace(entry));
    redraw(entry->rect, paintedRect(*entry));
    forgetAccessible(id);
    m_items.erase(id);
    updateFocusPolicy();
}

void ItemLayer::clear()
{
    // All at once: removing the items one by one would cost each a search of its cells.
    if (m_focused)
        dropFocus();
    for (const auto& [key, id] : m_accessible)
        QAccessible::deleteAccessibleInterface(id);
    m_accessible.clear();
    for (auto& cell : m_cells)
        cell.clear();
    m_tabOrder.clear();
    m_items.clear();
    m_selected.clear();
    m_texts.clear();
    m_lastText = nullptr;
    m_stamps->clear();
    m_cache.drop(); // its pictures go with the items
    update();
    updateFocusPolicy();
}

void ItemLayer::reserve(std::size_t count)
{
    m_items.reserve(count);
    m_tabOrder.reserve(count);
}

// --- The grid of cells ----------------------------------------------------------

QRect ItemLayer::cellsOf(const QRect& rect) const
{
    const QRect inside = rect & QRect(0, 0, m_columns * m_cell.width(), m_rows * m_cell.height());
    if (inside.isEmpty())
        return {};
    return QRect(QPoint(inside.left() / m_cell.width(), inside.top() / m_cell.height()),
                 QPoint(inside.right() / m_cell.width(), inside.bottom() / m_cell.height()));
}

void ItemLayer::enterCells(Entry* entry)
{
    const QRect cells = cellsOf(entry->rect);
    for (int row = cells.top(); row <= cells.bottom(); ++row)
        for (int column = cells.left(); column <= cells.right(); ++column) {
            auto& cell = m_cells[std::size_t(row * m_columns + column)];
            // Items come in write order as a skin opens: the search ends at once.
            auto at = cell.end();
            if (at != cell.begin() && !inFront(*(at - 1), entry->rank))
                at = std::lower_bound(cell.begin(), cell.end(), entry->rank, inFront);
            cell.insert(at, entry);
        }
}

void ItemLayer::leaveCells(const Entry* entry)
{
    const QRect cells = cellsOf(entry->rect);
    for (int row = cells.top(); row <= cells.bottom(); ++row)
        for (int column = cells.left(); column <= cells.right(); ++column) {
            auto& cell = m_cells[std::size_t(row * m_columns + column)];
            const auto at = std::lower_bound(cell.begin(), cell.end(), entry->rank, inFront);
            if (at != cell.end() && *at == entry)
                cell.erase(at);
        }
}

const ItemLayer::Entry* ItemLayer::topmostAt(QPoint point) const
{
    const QRect cells = cellsOf(QRect(point, QSize(1, 1)));
    if (cells.isEmpty())
        return nullptr;
    const auto& cell = m_cells[std::size_t(cells.top() * m_columns + cells.left())];
    for (const Entry* entry : cell)
        if (entry->rect.contains(point))
            return entry;
    return nullptr;
}

const ShownItem* ItemLayer::itemAt(QPoint point) const
{
    return topmostAt(point);
}

template <typename Take> void ItemLayer::forEntriesIn(const QRegion& area, Take&& take) const
{
    const std::uint64_t search = ++m_searches;
    for (const QRect& part : area) {
        const QRect cells = cellsOf(part);
        for (int row = cells.top(); row <= cells.bottom(); ++row)
            for (int column = cells.left(); column <= cells.right(); ++column) {
                const auto& cell = m_cells[std::size_t(row * m_columns + column)];
                for (std::size_t i = 0; i < cell.size(); ++i) {
                    if (i + kLookAhead < cell.size())
                        Prefetch(cell[i + kLookAhead]);
                    const Entry* entry = cell[i];
                    if (entry->mark != search && Meets(entry->rect, part)) {
                        entry->mark = search;
                        take(entry);
                    }
                }
            }
    }
}

std::vector<const ItemLayer::Entry*> ItemLayer::entriesIn(const QRegion& area) const
{
    std::vector<const Entry*> found;
    forEntriesIn(area, [&found](const Entry* entry) { found.push_back(entry); });
    return found;
}

bool ItemLayer::coversMost(const QRegion& area) const
{
    const QRect bounds = area.boundingRect();
    return area.rectCount() <= kPickedFromRects &&
           qint64(bounds.width()) * bounds.height() * 2 >= qint64(width()) * height();
}

std::vector<const ItemLayer::Entry*> ItemLayer::stackedIn(const QRegion& area) const
{
    // Most of the layer: its items are picked out of the stacking order, which costs
    // less than finding them in the cells and sorting them.
    if (coversMost(area)) {
        std::vector<const Entry*> found;
        for (auto entry = m_tabOrder.rbegin(); entry != m_tabOrder.rend(); ++entry)
            if (area.intersects((*entry)->rect))
                found.push_back(*entry);
        return found;
    }
    // Sorted by ranks taken as they are found: a crowd's entries lie each on a page
    // of memory of its own, and comparing the entries would reach into them again and again.
    std::vector<std::pair<std::uint32_t, const Entry*>> ranked;
    forEntriesIn(area, [&ranked](const Entry* entry) { ranked.emplace_back(entry->rank, entry); });
    std::sort(ranked.begin(), ranked.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const Entry*> found;
    found.reserve(ranked.size());
    for (const auto& [rank, entry] : ranked)
        found.push_back(entry);
    return found;
}

std::vector<ItemId> ItemLayer::itemsIn(const QRect& area) const
{
    std::vector<const Entry*> found = entriesIn(area);
    std::sort(found.begin(), found.end(),
              [](const Entry* a, const Entry* b) { return inFront(a, b->rank); });
    std::vector<ItemId> ids;
    ids.reserve(found.size());
    for (const Entry* entry : found)
        ids.push_back(entry->id);
    return ids;
}

// --- The selection --------------------------------------------------------------

void ItemLayer::showSelection(const std::vector<ItemId>& ids)
{
    // In order, walked beside the ids ringed so far: thousands at once need no table.
    std::vector<ItemId> selected = ids;
    if (!std::is_sorted(selected.begin(), selected.end()))
        std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    std::vector<const Entry*> changed;
    const auto ring = [&](ItemId id, bool on) {
        Entry* entry = find(id);
        if (!entry || entry->selected == on)
            return;
        entry->selected = on;
        changed.push_back(entry);
    };
    auto was = m_selected.cbegin();
    auto now = selected.cbegin();
    while (was != m_selected.cend() || now != selected.cend()) {
        if (now == selected.cend() || (was != m_selected.cend() && *was < *now)) {
            ring(*was++, false);
        } else if (was == m_selected.cend() || *now < *was) {
            ring(*now++, true);
        } else {
            ++was;
            ++now;
        }
    }
    m_selected = std::move(selected);
    repaintRings(changed);
    announceSelection(changed);
}

bool ItemLayer::repaintedWhole(std::size_t areas)
{
    // So many that repaintArea would come to everything: asked for at once.
    if (std::size_t(m_areasSincePaint) + areas < std::size_t(kSeparateAreas))
        return false;
    if (m_areasSincePaint < kSeparateAreas)
        update();
    m_areasSincePaint += int(areas);
    return true;
}

void ItemLayer::repaintRings(const std::vector<const Entry*>& entries)
{
    if (repaintedWhole(entries.size()))
        return;
    for (const Entry* entry : entries)
        repaintArea(Ringed(entry->rect));
}

void ItemLayer::announceSelection(const std::vector<const Entry*>& changed)
{
    if (changed.empty() || !QAccessible::isActive())
        return;
    if (changed.size() > 1) {
        QAccessibleEvent within(this, QAccessible::SelectionWithin);
        QAccessible::updateAccessibility(&within);
        return;
    }
    const Entry* entry = changed.front();
    QAccessibleEvent one(accessibleItem(tabPosition(entry->id)),
                         entry->selected ? QAccessible::SelectionAdd
                                         : QAccessible::SelectionRemove);
    QAccessible::updateAccessibility(&one);
}

QRect ItemLayer::paintedRect(const Entry& entry)
{
    return entry.selected ? Ringed(entry.rect) : entry.rect;
}

void ItemLayer::repaintArea(const QRect& area)
{
    ++m_areasSincePaint;
    if (m_areasSincePaint < kSeparateAreas)
        update(area);
    else if (m_areasSincePaint == kSeparateAreas)
        update();
}

// --- Painting -------------------------------------------------------------------

void ItemLayer::paintEvent(QPaintEvent* event)
{
    m_areasSincePaint = 0;
    QPainter painter(this);
    // Part by part, so that one whose items did not change is a copy of what was
    // painted there last, however many items lie in it. The other parts are drawn
    // together, so that a crowd under a changed box, across several parts of the
    // region, is looked up and stacked once. A canvas of few items draws them and
    // holds no pictures of itself.
    if (m_items.size() < kKeptFrom) {
        m_cache.drop();
        paintItems(painter, event->region());
    } else {
        std::deque<LayerCache::Paint> drawn;
        QRegion fresh;
        for (const QRect& part : event->region()) {
            LayerCache::Paint& paint = drawn.emplace_back(m_cache, painter, part);
            if (paint.restored())
                drawn.pop_back();
            else
                fresh += part;
        }
        paintItems(painter, fresh);
        for (LayerCache::Paint& paint : drawn)
            paint.record();
    }
    // The strips of a band's outline would have a large box.
    QRegion area;
    for (const QRect& part : event->region())
        area += Ringed(part); // a ring reaches out of its box into the part
    paintSelectionRings(painter, selectedIn(area));
    // Above every item, so that the focused one shows wherever it lies.
    if (m_focused && hasFocus() && area.intersects(m_focused->rect))
        paintFocusFrame(painter, m_focused->rect);
}

void ItemLayer::paintItems(QPainter& painter, const QRegion& area) const
{
    if (area.isEmpty())
        return;
    // Looked up and stacked once for all the area's rectangles.
    std::vector<const Entry*> shown = stackedIn(area);
    painter.save();
    // Once for every caption drawn directly.
    painter.setFont(m_font);
    const QTransform pixels = painter.worldTransform();
    const int scale = m_zoom.scale();
    // A small area over a crowd, as a changed box there, is watched for captions that no
    // longer change it, drawn as they come; a large one, as a first paint, is banded.
    const bool watched = SettledDraws::watches(area.boundingRect(), shown.size());
    BandedStamps stamps(painter, *m_stamps, watched ? 0 : shown.size());
    // Cut to each rectangle of the area in turn: what lies beyond the area is a copy
    // of what was painted there, and a clip of one rectangle copies a caption several
    // times faster than a clip of many.
    for (const QRect& part : area) {
        painter.setWorldTransform(pixels);
        painter.setClipRect(part);
        stamps.cut(part);
        // The captions are laid out in units; every box is whole units.
        if (scale != 1)
            painter.scale(scale, scale);
        const auto drawPart = [&](auto& drawer) {
            for (const Entry* entry : shown) {
                const QRect& r = entry->rect;
                if (!Meets(r, part))
                    continue;
                const QRect box(r.x() / scale, r.y() / scale, r.width() / scale,
                                r.height() / scale);
                // A caption wider than its box starts at the left edge, whatever its alignment.
                const double slack = std::max(0.0, box.width() - entry->text->size().width());
                const double left = box.left() + (entry->rightAligned ? slack : 0.0);
                drawer.draw(*entry->text, QPointF(left, box.top()), QColor(entry->colour), box);
            }
        };
        if (watched) {
            SettledDraws draws(painter, *m_stamps);
            drawPart(draws);
        } else {
            drawPart(stamps);
        }
    }
    stamps.finish();
    painter.restore();
}

std::vector<const ItemLayer::Entry*> ItemLayer::selectedIn(const QRegion& area) const
{
    // A few selected items are looked up, rather than every item of a crowd.
    if (m_selected.size() > kFewSelected) {
        // Over most of the layer, the Tab order walks the entries as they lie in memory.
        if (coversMost(area)) {
            std::vector<const Entry*> found;
            for (const Entry* entry : m_tabOrder)
                if (entry->selected && area.intersects(entry->rect))
                    found.push_back(entry);
            return found;
        }
        std::vector<const Entry*> found = entriesIn(area);
        std::erase_if(found, [](const Entry* entry) { return !entry->selected; });
        return found;
    }
    std::vector<const Entry*> found;
    for (ItemId id : m_selected) {
        const Entry* entry = m_items.find(id);
        if (entry && area.intersects(entry->rect))
            found.push_back(entry);
    }
    return found;
}

void ItemLayer::redraw(const QRect& box, const QRect& painted)
{
    m_cache.invalidate(box);
    repaintArea(painted);
}

void ItemLayer::resizeEvent(QResizeEvent*)
{
    m_cache.resize(size());
}

void ItemLayer::paintSelectionRings(QPainter& painter, const std::vector<const Entry*>& shown) const
{
    // Above the items, so that none hides the ring of another. Each side of a
    // ring is a filled strip and all strips are one call: outlines drawn with
    // a pen, in two colours or in a pattern cost several times more.
    std::vector<QRect> strips;
    strips.reserve(shown.size() * 4);
    for (const Entry* entry : shown)
        if (entry->selected) {
            const QRect ring = Ringed(entry->rect);
            strips.push_back(QRect(ring.left(), ring.top(), ring.width(), kRingWidth));
            strips.push_back(
                QRect(ring.left(), entry->rect.bottom() + 1, ring.width(), kRingWidth));
            strips.push_back(
                QRect(ring.left(), entry->rect.top(), kRingWidth, entry->rect.height()));
            strips.push_back(QRect(entry->rect.right() + 1, entry->rect.top(), kRingWidth,
                                   entry->rect.height()));
        }
    if (!strips.empty())
        FillRects(painter, strips, palette().color(QPalette::Highlight));
}

void ItemLayer::paintFocusFrame(QPainter& painter, const QRect& box) const
{
    // White dashes over a black line: one of the two stands out on any background.
    const QRect frame = box.adjusted(0, 0, -1, -1);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(frame);
    painter.setPen(QPen(Qt::white, 0, Qt::DashLine));
    painter.drawRect(frame);
}

// --- The mouse ------------------------------------------------------------------

void ItemLayer::forward(QMouseEvent* event)
{
    // The picture and its parents see the event as if the items were not there.
    QCoreApplication::sendEvent(m_below, event);
    event->accept();
}

void ItemLayer::aimAt(QPoint point)
{
    // Further buttons go where the first one went down, as with a grabbing widget.
    if (m_target != Target::None)
        return;
    const Entry* entry = topmostAt(point);
    m_target = entry ? Target::Item : Target::Background;
    if (entry)
        m_pressedItem = entry->id;
}

void ItemLayer::mousePressEvent(QMouseEvent* event)
{
    aimAt(event->position().toPoint());
    if (m_target == Target::Background)
        return forward(event);
    event->accept();
    m_pressedButton = event->button();
    if (const Entry* entry = m_pressedItem ? find(*m_pressedItem) : nullptr)
        emit pressed(entry->id, event->button(), event->modifiers());
}

void ItemLayer::mouseDoubleClickEvent(QMouseEvent* event)
{
    aimAt(event->position().toPoint());
    if (m_target == Target::Background)
        return forward(event);
    // Not a press: the click before it has switched carrying already.
    event->accept();
    m_pressedButton = Qt::NoButton;
}

void ItemLayer::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const Target target = m_target;
    std::optional<ItemId> pressedItem = m_pressedItem;
    if (event->buttons() == Qt::NoButton) {
        m_target = Target::None;
        m_pressedItem.reset();
    }
    if (target == Target::None) {
        // Released without a press of its own, as after a popup took the press.
        if (const Entry* entry = topmostAt(at))
            pressedItem = entry->id;
        else
            return forward(event);
    } else if (target == Target::Background) {
        return forward(event);
    }
    event->accept();
    const Entry* entry = pressedItem ? find(*pressedItem) : nullptr;
    const Qt::MouseButton button = event->button();
    const bool click = entry && button == m_pressedButton &&
                       (button == Qt::LeftButton || button == Qt::RightButton) &&
                       entry->rect.contains(at);
    m_pressedButton = Qt::NoButton;
    if (!entry)
        return;
    // A handler may delete the item: what the signals carry is copied first.
    const ItemId id = entry->id;
    emit released(id, button, event->modifiers());
    if (click)
        clickItem(id);
}

void ItemLayer::clickItem(ItemId id)
{
    emit clicked(id);
    // After the handlers, which may have deleted it; the arrow keys move it next.
    focusItem(id);
}

void ItemLayer::mouseMoveEvent(QMouseEvent* event)
{
    if (m_target == Target::Background ||
        (m_target == Target::None && !topmostAt(event->position().toPoint())))
        forward(event);
}

// --- The keyboard ---------------------------------------------------------------

void ItemLayer::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Keyboard && m_focused) {
        event->accept();
        emit menuKeyPressed(m_focused->id, mapToGlobal(m_focused->rect.center()));
    } else if (event->reason() != QContextMenuEvent::Keyboard && topmostAt(event->pos())) {
        event->accept(); // a right click has popped the menu up at its release already
    } else {
        event->ignore();
    }
}

void ItemLayer::keyPressEvent(QKeyEvent* event)
{
    const int step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    int dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -step;
        break;
    case Qt::Key_Right:
        dx = step;
        break;
    case Qt::Key_Up:
        dy = -step;
        break;
    case Qt::Key_Down:
        dy = step;
        break;
    default:
        break;
    }
    if (m_focused && event->key() == Qt::Key_Space) {
        event->accept();
        emit spaceKeyPressed(m_focused->id);
        return;
    }
    if (!m_focused || (dx == 0 && dy == 0))
        return QWidget::keyPressEvent(event);
    event->accept();
    emit arrowKeyPressed(m_focused->id, dx, dy);
}

void ItemLayer::focusInEvent(QFocusEvent* event)
{
    // Tab comes in at the first item, Shift+Tab at the last; anything else where it was.
    if (event->reason() == Qt::BacktabFocusReason)
        setFocused(tabNeighbour(nullptr, false));
    else if (event->reason() == Qt::TabFocusReason || !m_focused)
        setFocused(tabNeighbour(nullptr, true));
    else
        setFocused(m_focused);
}

void ItemLayer::focusOutEvent(QFocusEvent*)
{
    if (m_focused)
        update(m_focused->rect);
}

bool ItemLayer::focusNextPrevChild(bool next)
{
    if (hasFocus() && m_focused)
        if (Entry* neighbour = tabNeighbour(m_focused, next)) {
            setFocused(neighbour);
            return true;
        }
    return QWidget::focusNextPrevChild(next);
}

ItemLayer::Entry* ItemLayer::tabNeighbour(const Entry* from, bool next) const
{
    const auto count = std::ptrdiff_t(m_tabOrder.size());
    const std::ptrdiff_t start = from ? tabPlace(from) - m_tabOrder.begin() : (next ? -1 : count);
    const std::ptrdiff_t at = start + (next ? 1 : -1);
    return at >= 0 && at < count ? m_tabOrder[std::size_t(at)] : nullptr;
}

void ItemLayer::setFocused(Entry* entry)
{
    if (m_focused)
        update(m_focused->rect);
    m_focused = entry;
    if (!entry || !hasFocus())
        return;
    update(entry->rect);
    emit focusMoved(entry->rect);
    if (QAccessible::isActive()) {
        QAccessibleEvent focus(accessibleItem(tabPosition(entry->id)), QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void ItemLayer::focusAwayFrom(const Entry* entry)
{
    if (entry != m_focused)
        return;
    Entry* next = tabNeighbour(entry, true);
    if (!next)
        next = tabNeighbour(entry, false);
    if (!next || !hasFocus())
        dropFocus();
    else
        setFocused(next);
}

void ItemLayer::dropFocus()
{
    m_focused = nullptr;
    if (hasFocus() && !QWidget::focusNextPrevChild(true))
        clearFocus();
}

void ItemLayer::focusItem(ItemId id)
{
    Entry* entry = find(id);
    if (!entry)
        return;
    // With the focus here already, the frame leaves the item that had it.
    if (hasFocus())
        return setFocused(entry);
    m_focused = entry;
    setFocus(Qt::OtherFocusReason);
}

void ItemLayer::pressItem(ItemId id)
{
    emit released(id, Qt::LeftButton, Qt::NoModifier);
    clickItem(id);
}

void ItemLayer::toggleItem(ItemId id)
{
    emit spaceKeyPressed(id);
}

void ItemLayer::updateFocusPolicy()
{
    // No stop for Tab when there is nothing to reach.
    setFocusPolicy(m_tabOrder.empty() ? Qt::NoFocus : Qt::TabFocus);
}

// --- Assistive tools ------------------------------------------------------------

int ItemLayer::tabPosition(ItemId id) const
{
    const Entry* entry = m_items.find(id);
    return entry ? int(tabPlace(entry) - m_tabOrder.begin()) : -1;
}

QAccessibleInterface* ItemLayer::accessibleItem(int position)
{
    if (position < 0 || position >= itemCount())
        return nullptr;
    const Entry* entry = m_tabOrder[std::size_t(position)];
    auto [it, added] = m_accessible.try_emplace(entry->id);
    if (added)
        it->second = QAccessible::registerAccessibleInterface(new ItemAccessible(this, entry->id));
    return QAccessible::accessibleInterface(it->second);
}

void ItemLayer::forgetAccessible(ItemId id)
{
    const auto it = m_accessible.find(id);
    if (it == m_accessible.end())
        return;
    QAccessible::deleteAccessibleInterface(it->second);
    m_accessible.erase(it);
}
