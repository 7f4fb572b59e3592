/*
 * Carries out the undo steps. Each step keeps full copies of items or settings and finds its items
 * by id, so it holds no pointers into the document that a later insertion could break. Undo and
 * redo share one path and differ only in which values, or which direction, they pass to it.
 */
#include "commands.h"

#include "document/excerpt.h"

#include <algorithm>

std::vector<ItemId> IdsOf(std::span<const SkinItem> items)
{
    std::vector<ItemId> ids;
    ids.reserve(items.size());
    for (const SkinItem& item : items)
        ids.push_back(item.Id);
    return ids;
}

void ShowItems(SkinDocument& document, std::span<const SkinItem> items)
{
    // The document edits in the order of the ids, skipping any it does not hold.
    std::size_t next = 0;
    document.editItems(IdsOf(items), [&](SkinItem& item) {
        // Both lists run in the same order, so next only moves forward, past items the document
        // skipped; every id visited must be in items, or this would run off the end.
        while (items[next].Id != item.Id)
            ++next;
        item = items[next++];
    });
}

QString StepText(const QString& action, std::span<const SkinItem> items)
{
    const QString what = items.size() == 1 ? QString::fromStdString(Excerpt(items.front().Caption))
                                           : QStringLiteral("%1 items").arg(items.size());
    return action + QLatin1Char(' ') + what;
}

// The base class is built first, so StepText reads items before they are moved into m_items.
PlaceItemsCommand::PlaceItemsCommand(SkinDocument& document, std::vector<SkinItem> items,
                                     Action action, const QString& word)
    : QUndoCommand(StepText(!word.isEmpty()         ? word
                            : action == Action::Add ? QStringLiteral("Add")
                                                    : QStringLiteral("Delete"),
                            items)),
      m_document(document), m_items(std::move(items)), m_action(action)
{
}

void PlaceItemsCommand::place(bool present)
{
    // The document gets a copy, as m_items must serve the next redo too.
    if (present)
        m_document.insertItems(m_items);
    else
        m_document.removeItems(IdsOf(m_items));
}

// The name comes from the first half, the items before: four values make "2 items".
ChangeItemsCommand::ChangeItemsCommand(SkinDocument& document, std::vector<SkinItem> values,
                                       const QString& action, bool mergeable)
    : QUndoCommand(StepText(action, {values.data(), values.size() / 2})), m_document(document),
      m_values(std::move(values)), m_mergeable(mergeable)
{
}

void ChangeItemsCommand::show(std::span<const SkinItem> items)
{
    ShowItems(m_document, items);
}

bool ChangeItemsCommand::mergeWith(const QUndoCommand* other)
{
    // Qt offers only a command with the same id(), which the cast relies on.
    const auto* next = static_cast<const ChangeItemsCommand*>(other);
    const auto sameId = [](const SkinItem& a, const SkinItem& b) { return a.Id == b.Id; };
    if (!std::ranges::equal(next->before(), before(), sameId))
        return false;
    // Only the after half is taken over: moves from 10 to 11 and 11 to 12 become one from 10 to
    // 12, which a single undo takes back.
    std::copy(next->after().begin(), next->after().end(), m_values.begin() + m_values.size() / 2);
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
