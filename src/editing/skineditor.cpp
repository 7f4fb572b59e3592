/*
 * Turns edits of the document into steps on an undo history. Pushing a step runs its redo at once,
 * so most methods only build the values and let the push change the document. Carrying works the
 * other way: carryTo moves the items directly, m_pickedUp keeps them as they were at the start,
 * and endMove records the whole way as one step. Starting or replacing a project drops both the
 * carry and the history.
 */
#include "skineditor.h"

#include "commands.h"
#include "document/nudge.h"

#include <algorithm>
#include <utility>

namespace {

// Of the given items, those the document holds, each as given and as the document holds
// it, in one block as a step keeps them: the given ones first when they are as the
// items were before the change, else after the document's.
std::vector<SkinItem> PairedBlock(const SkinDocument& document, const std::vector<SkinItem>& given,
                                  bool givenBefore)
{
    std::vector<const SkinItem*> givenFound, held;
    // An item the document does not hold is left out of both lists, so the halves stay equal in
    // length and matched in order.
    for (const SkinItem& item : given)
        if (const SkinItem* now = document.find(item.Id)) {
            givenFound.push_back(&item);
            held.push_back(now);
        }
    std::vector<SkinItem> values;
    values.reserve(held.size() * 2);
    for (const SkinItem* item : givenBefore ? givenFound : held)
        values.push_back(*item);
    for (const SkinItem* item : givenBefore ? held : givenFound)
        values.push_back(*item);
    return values;
}

} // namespace

SkinEditor::SkinEditor(SkinDocument& document, QObject* parent)
    : QObject(parent), m_document(document)
{
}

const SkinItem* SkinEditor::addItem(const ItemKind& kind, std::string_view captionOverride)
{
    return addText(captionOverride.empty() ? kind.caption : captionOverride);
}

const SkinItem* SkinEditor::addText(std::string_view caption)
{
    SkinItem item = m_document.newText(caption);
    // Index 0 means that no index is free, so nothing is placed and no step is made.
    if (item.Index == 0)
        return nullptr;
    const ItemId id = item.Id;
    m_history.push(
        new PlaceItemsCommand(m_document, {std::move(item)}, PlaceItemsCommand::Action::Add));
    // The push has already placed the item; its id leads to the stored one.
    return m_document.find(id);
}

void SkinEditor::removeItems(const std::vector<ItemId>& ids, const QString& action)
{
    // The items are copied while they still exist, since undo places these copies again. If none
    // is found, no empty step enters the history.
    std::vector<SkinItem> items;
    for (ItemId id : ids)
        if (const SkinItem* item = m_document.find(id))
            items.push_back(*item);
    if (!items.empty())
        m_history.push(new PlaceItemsCommand(m_document, std::move(items),
                                             PlaceItemsCommand::Action::Delete, action));
}

void SkinEditor::placeItems(std::vector<SkinItem> items, const QString& action)
{
    if (!items.empty())
        m_history.push(new PlaceItemsCommand(m_document, std::move(items),
                                             PlaceItemsCommand::Action::Add, action));
}

// values must hold the items before, then as many after in the same order.
void SkinEditor::pushChange(std::vector<SkinItem> values, const QString& action, bool mergeable)
{
    // The unchanged pairs are dropped in place: copies of thousands of items would cost.
    const std::size_t count = values.size() / 2;
    const auto before = values.begin();
    const auto after = before + std::ptrdiff_t(count);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (before[i] == after[i])
            continue;
        // Skipped while nothing has been dropped, as an item must not be moved onto itself.
        if (kept != i) {
            before[kept] = std::move(before[i]);
            after[kept] = std::move(after[i]);
        }
        ++kept;
    }
    if (kept == 0)
        return;
    if (kept < count) {
        // Closes the gap between the halves: of b0 b1 b2 a0 a1 a2 with pair 1 unchanged, the loop
        // leaves b0 b2 in front and a0 a2 from the fourth place, and this makes b0 b2 a0 a2. The
        // target lies before the source, so moving forwards is sound where they overlap.
        std::move(after, after + std::ptrdiff_t(kept), before + std::ptrdiff_t(kept));
        values.erase(before + std::ptrdiff_t(kept * 2), values.end());
    }
    m_history.push(new ChangeItemsCommand(m_document, std::move(values), action, mergeable));
}

void SkinEditor::changeItems(const std::vector<SkinItem>& after, const QString& action)
{
    pushChange(PairedBlock(m_document, after, false), action, false);
}

void SkinEditor::nudgeItems(const std::vector<SkinItem>& after)
{
    // Mergeable, so repeated nudges of the same items join into one step.
    pushChange(PairedBlock(m_document, after, false), QStringLiteral("Move"), true);
}

void SkinEditor::nudgeSelection(int dx, int dy)
{
    // Made in the block the step keeps: thousands of items copied there from lists of
    // their own would cost as much again.
    std::vector<SkinItem> values;
    values.reserve(m_document.selection().size() * 2);
    // Selected ids whose items are deleted come back as nullptr and are passed over.
    for (const SkinItem* item : m_document.find(m_document.selection()))
        if (item)
            values.push_back(*item);
    // pushChange splits the block in the middle, so the nudged items have to follow in equal
    // number and order.
    AppendNudged(values, dx, dy);
    pushChange(std::move(values), QStringLiteral("Move"), true);
}

void SkinEditor::setCarrying(bool carrying)
{
    if (carrying == m_carrying)
        return;
    m_carrying = carrying;
    emit carryingChanged(carrying);
}

void SkinEditor::pickUp()
{
    setCarrying(true);
}

void SkinEditor::carryTo(float left, float top)
{
    const SkinItem* current = m_carrying ? m_document.currentItem() : nullptr;
    if (!current)
        return;
    // The distance is taken from where the current item stands now, and all carried items move by
    // it, keeping their layout: from 100 to 130 shifts each by 30.
    const float dx = left - current->Left;
    const float dy = top - current->Top;
    std::vector<SkinItem> carried = m_document.selectedItems();
    // The selection changed during the carry, so the move so far becomes a step of its own before
    // the new items are picked up.
    if (!m_pickedUp.empty() && IdsOf(m_pickedUp) != IdsOf(carried))
        endMove();
    // Set on the first move only; later moves leave the starting positions alone.
    if (m_pickedUp.empty())
        m_pickedUp = std::move(carried);
    m_document.editItems(IdsOf(m_pickedUp), [dx, dy](SkinItem& it) {
        it.Left += dx;
        it.Top += dy;
    });
}

void SkinEditor::endMove()
{
    const std::vector<SkinItem> pickedUp = std::exchange(m_pickedUp, {});
    // The document already shows the end of the move, so the redo run by the push writes the same
    // values again. Items back where they started give no step.
    pushChange(PairedBlock(m_document, pickedUp, true), QStringLiteral("Move"), false);
}

void SkinEditor::putDown()
{
    // The step is recorded before carryingChanged is sent.
    endMove();
    setCarrying(false);
}

void SkinEditor::cancelCarry()
{
    // Puts the items back directly, leaving no step in the history.
    ShowItems(m_document, std::exchange(m_pickedUp, {}));
    setCarrying(false);
}

void SkinEditor::changeSettings(ProjectSettings after, const QString& step)
{
    ProjectSettings before = m_document.settings();
    // With the built text made equal, a difference in it alone does not count as a change.
    after.IniText = before.IniText;
    if (after == before)
        return;
    m_history.push(
        new ChangeSettingsCommand(m_document, std::move(before), std::move(after), step));
}

void SkinEditor::startProject(ProjectSettings settings)
{
    settings.IniText = m_document.settings().IniText;
    m_pickedUp.clear();
    setCarrying(false);
    m_history.clear();
    // Leaves the empty history not clean, so the new project counts as changed until it is marked
    // clean.
    m_history.resetClean();
    m_document.setSettings(std::move(settings));
}

void SkinEditor::replaceDocument(ProjectSettings settings, std::vector<SkinItem> items)
{
    m_pickedUp.clear();
    setCarrying(false);
    // The old steps find items by id, and replace gives every item a new one, so they could no
    // longer apply.
    m_history.clear();
    m_history.setClean(); // clear() leaves an empty stack as it was, clean or not
    m_document.replace(std::move(settings), std::move(items));
}
