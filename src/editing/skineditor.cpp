#include "skineditor.h"

#include "commands.h"
#include "document/nudge.h"

#include <utility>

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
    if (item.Index == 0)
        return nullptr;
    const ItemId id = item.Id;
    m_history.push(
        new PlaceItemsCommand(m_document, {std::move(item)}, PlaceItemsCommand::Action::Add));
    return m_document.find(id);
}

void SkinEditor::removeItems(const std::vector<ItemId>& ids, const QString& action)
{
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

void SkinEditor::pushChange(const std::vector<SkinItem>& after, const QString& action,
                            bool mergeable)
{
    std::vector<SkinItem> before;
    std::vector<SkinItem> found;
    for (const SkinItem& wanted : after)
        if (const SkinItem* now = m_document.find(wanted.Id)) {
            before.push_back(*now);
            found.push_back(wanted);
        }
    pushChange(std::move(before), std::move(found), action, mergeable);
}

void SkinEditor::pushChange(std::vector<SkinItem> before, std::vector<SkinItem> after,
                            const QString& action, bool mergeable)
{
    // The unchanged pairs are dropped in place: copies of thousands of items would cost.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] == after[i])
            continue;
        if (kept != i) {
            before[kept] = std::move(before[i]);
            after[kept] = std::move(after[i]);
        }
        ++kept;
    }
    if (kept == 0)
        return;
    before.erase(before.begin() + std::ptrdiff_t(kept), before.end());
    after.erase(after.begin() + std::ptrdiff_t(kept), after.end());
    m_history.push(
        new ChangeItemsCommand(m_document, std::move(before), std::move(after), action, mergeable));
}

void SkinEditor::changeItems(const std::vector<SkinItem>& after, const QString& action)
{
    pushChange(after, action, false);
}

void SkinEditor::nudgeItems(const std::vector<SkinItem>& after)
{
    pushChange(after, QStringLiteral("Move"), true);
}

void SkinEditor::nudgeSelection(int dx, int dy)
{
    std::vector<SkinItem> before = m_document.selectedItems();
    std::vector<SkinItem> after = NudgedItems(before, dx, dy);
    pushChange(std::move(before), std::move(after), QStringLiteral("Move"), true);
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
    const float dx = left - current->Left;
    const float dy = top - current->Top;
    std::vector<SkinItem> carried = m_document.selectedItems();
    if (!m_pickedUp.empty() && IdsOf(m_pickedUp) != IdsOf(carried))
        endMove();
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
    std::vector<SkinItem> before;
    std::vector<SkinItem> after;
    for (const SkinItem& was : pickedUp)
        if (const SkinItem* now = m_document.find(was.Id)) {
            before.push_back(was);
            after.push_back(*now);
        }
    pushChange(std::move(before), std::move(after), QStringLiteral("Move"), false);
}

void SkinEditor::putDown()
{
    endMove();
    setCarrying(false);
}

void SkinEditor::cancelCarry()
{
    ShowItems(m_document, std::exchange(m_pickedUp, {}));
    setCarrying(false);
}

void SkinEditor::changeSettings(ProjectSettings after, const QString& step)
{
    ProjectSettings before = m_document.settings();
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
    m_history.resetClean();
    m_document.setSettings(std::move(settings));
}

void SkinEditor::replaceDocument(ProjectSettings settings, std::vector<SkinItem> items)
{
    m_pickedUp.clear();
    setCarrying(false);
    m_history.clear();
    m_history.setClean(); // clear() leaves an empty stack as it was, clean or not
    m_document.replace(std::move(settings), std::move(items));
}
