#include "commands.h"

#include "document/excerpt.h"

QString StepText(const QString& action, const SkinItem& item)
{
    return action + QLatin1Char(' ') + QString::fromStdString(Excerpt(item.Caption));
}

PlaceItemCommand::PlaceItemCommand(SkinDocument& document, SkinItem item, Action action)
    : QUndoCommand(StepText(action == Action::Add ? QStringLiteral("Add") : QStringLiteral("Delete"),
                            item)),
      m_document(document), m_item(std::move(item)), m_action(action)
{
}

void PlaceItemCommand::redo()
{
    place(m_action == Action::Add);
}

void PlaceItemCommand::undo()
{
    place(m_action == Action::Delete);
}

void PlaceItemCommand::place(bool present)
{
    if (present)
        m_document.insertItem(m_item);
    else
        m_document.removeItem(*m_item.Kind, m_item.Index);
}

ChangeItemCommand::ChangeItemCommand(SkinDocument& document, SkinItem before, SkinItem after,
                                     const QString& text, bool mergeable)
    : QUndoCommand(text), m_document(document), m_before(std::move(before)),
      m_after(std::move(after)), m_mergeable(mergeable)
{
}

void ChangeItemCommand::redo()
{
    show(m_after);
}

void ChangeItemCommand::undo()
{
    show(m_before);
}

void ChangeItemCommand::show(const SkinItem& item)
{
    if (const SkinItem* stored = m_document.find(*item.Kind, item.Index))
        m_document.editItem(*stored, [&item](SkinItem& it) { it = item; });
}

bool ChangeItemCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const ChangeItemCommand*>(other);
    if (next->m_after.Kind != m_after.Kind || next->m_after.Index != m_after.Index)
        return false;
    m_after = next->m_after;
    return true;
}

ChangeSettingsCommand::ChangeSettingsCommand(SkinDocument& document, ProjectSettings before,
                                             ProjectSettings after, const QString& text)
    : QUndoCommand(text), m_document(document), m_before(std::move(before)),
      m_after(std::move(after))
{
}

void ChangeSettingsCommand::apply(const ProjectSettings& settings)
{
    ProjectSettings applied = settings;
    // The text last built stays a record of the last build, not of this step.
    applied.IniText = m_document.settings().IniText;
    m_document.setSettings(std::move(applied));
}
