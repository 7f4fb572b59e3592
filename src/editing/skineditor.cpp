#include "skineditor.h"

#include "commands.h"

SkinEditor::SkinEditor(SkinDocument& document, QObject* parent)
    : QObject(parent), m_document(document)
{
}

const SkinItem* SkinEditor::addItem(const ItemKind& kind, std::string_view captionOverride)
{
    SkinItem item = m_document.newItem(kind, captionOverride);
    if (item.Index == 0)
        return nullptr;
    const std::int16_t index = item.Index;
    m_history.push(
        new PlaceItemCommand(m_document, std::move(item), PlaceItemCommand::Action::Add));
    return m_document.find(kind, index);
}

void SkinEditor::removeItem(const SkinItem& item)
{
    m_history.push(new PlaceItemCommand(m_document, item, PlaceItemCommand::Action::Delete));
}

void SkinEditor::changeItem(const SkinItem& after, const QString& action)
{
    const SkinItem* before = m_document.find(*after.Kind, after.Index);
    if (!before || *before == after)
        return;
    m_history.push(
        new ChangeItemCommand(m_document, *before, after, StepText(action, *before), false));
}

void SkinEditor::nudgeItem(const SkinItem& after)
{
    const SkinItem* before = m_document.find(*after.Kind, after.Index);
    if (!before || *before == after)
        return;
    m_history.push(new ChangeItemCommand(m_document, *before, after,
                                         StepText(QStringLiteral("Move"), *before), true));
}

void SkinEditor::carryTo(const SkinItem& item, float left, float top)
{
    if (m_carry && (m_carry->pickedUp.Kind != item.Kind || m_carry->pickedUp.Index != item.Index))
        endCarry();
    const SkinItem* stored = m_document.find(*item.Kind, item.Index);
    if (!stored)
        return;
    if (!m_carry)
        m_carry = Carry{*stored};
    m_document.editItem(*stored, [left, top](SkinItem& it) {
        it.Left = left;
        it.Top = top;
    });
}

void SkinEditor::endCarry()
{
    if (!m_carry)
        return;
    const SkinItem pickedUp = std::move(m_carry->pickedUp);
    m_carry.reset();
    const SkinItem* now = m_document.find(*pickedUp.Kind, pickedUp.Index);
    if (now && *now != pickedUp)
        m_history.push(new ChangeItemCommand(m_document, pickedUp, *now,
                                             StepText(QStringLiteral("Move"), pickedUp), false));
}

void SkinEditor::cancelCarry()
{
    if (!m_carry)
        return;
    const SkinItem pickedUp = std::move(m_carry->pickedUp);
    m_carry.reset();
    if (const SkinItem* now = m_document.find(*pickedUp.Kind, pickedUp.Index))
        m_document.editItem(*now, [&pickedUp](SkinItem& it) { it = pickedUp; });
}

void SkinEditor::changeSettings(ProjectSettings after, const QString& step)
{
    ProjectSettings before = m_document.settings();
    after.IniText = before.IniText;
    if (after == before)
        return;
    m_history.push(new ChangeSettingsCommand(m_document, std::move(before), std::move(after), step));
}

void SkinEditor::startProject(ProjectSettings settings)
{
    settings.IniText = m_document.settings().IniText;
    m_carry.reset();
    m_history.clear();
    m_history.resetClean();
    m_document.setSettings(std::move(settings));
}

void SkinEditor::replaceDocument(ProjectSettings settings, std::vector<SkinItem> items)
{
    m_carry.reset();
    m_history.clear();
    m_history.setClean(); // clear() leaves an empty stack as it was, clean or not
    m_document.replace(std::move(settings), std::move(items));
}
