#include "skineditor.h"

#include "commands.h"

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
    std::vector<SkinItem> changed;
    for (const SkinItem& wanted : after) {
        const SkinItem* now = m_document.find(wanted.Id);
        if (now && *now != wanted) {
            before.push_back(*now);
            changed.push_back(wanted);
        }
    }
    if (!changed.empty())
        m_history.push(new ChangeItemsCommand(m_document, std::move(before), std::move(changed),
                                              action, mergeable));
}

void SkinEditor::changeItems(const std::vector<SkinItem>& after, const QString& action)
{
    pushChange(after, action, false);
}

void SkinEditor::nudgeItems(const std::vector<SkinItem>& after)
{
    pushChange(after, QStringLiteral("Move"), true);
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
    const SkinItem* item = m_carrying ? m_document.currentItem() : nullptr;
    if (!item)
        return;
    if (m_pickedUp && m_pickedUp->Id != item->Id)
        endMove();
    if (!m_pickedUp)
        m_pickedUp = *item;
    m_document.editItem(item->Id, [left, top](SkinItem& it) {
        it.Left = left;
        it.Top = top;
    });
}

void SkinEditor::endMove()
{
    if (!m_pickedUp)
        return;
    const SkinItem pickedUp = std::move(*m_pickedUp);
    m_pickedUp.reset();
    if (const SkinItem* now = m_document.find(pickedUp.Id); now && *now != pickedUp)
        m_history.push(
            new ChangeItemsCommand(m_document, {pickedUp}, {*now}, QStringLiteral("Move"), false));
}

void SkinEditor::putDown()
{
    endMove();
    setCarrying(false);
}

void SkinEditor::cancelCarry()
{
    if (m_pickedUp) {
        const SkinItem pickedUp = std::move(*m_pickedUp);
        m_pickedUp.reset();
        m_document.editItem(pickedUp.Id, [&pickedUp](SkinItem& it) { it = pickedUp; });
    }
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
    m_pickedUp.reset();
    setCarrying(false);
    m_history.clear();
    m_history.resetClean();
    m_document.setSettings(std::move(settings));
}

void SkinEditor::replaceDocument(ProjectSettings settings, std::vector<SkinItem> items)
{
    m_pickedUp.reset();
    setCarrying(false);
    m_history.clear();
    m_history.setClean(); // clear() leaves an empty stack as it was, clean or not
    m_document.replace(std::move(settings), std::move(items));
}
