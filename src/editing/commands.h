#pragma once

#include "document/skindocument.h"

#include <QUndoCommand>

#include <span>
#include <vector>

// The steps of the undo history. Each holds what it needs to go both ways.

// Places items, or takes them away; its reverse does the other. The items
// come back under their ids, at their places in the sequence.
class PlaceItemsCommand final : public QUndoCommand {
public:
    enum class Action { Add, Delete };
    // The step is named after word ("Paste"), or the action's when word is empty.
    PlaceItemsCommand(SkinDocument& document, std::vector<SkinItem> items, Action action,
                      const QString& word = {});
    void redo() override { place(m_action == Action::Add); }
    void undo() override { place(m_action == Action::Delete); }

private:
    void place(bool present);

    SkinDocument& m_document;
    const std::vector<SkinItem> m_items;
    const Action m_action;
};

// Changes items' attributes from before to after, the two lists in the same order.
class ChangeItemsCommand final : public QUndoCommand {
public:
    // values holds the items before, then as many after. A mergeable change takes
    // in the next mergeable change of the same items.
    ChangeItemsCommand(SkinDocument& document, std::vector<SkinItem> values, const QString& action,
                       bool mergeable);
    void redo() override { show(after()); }
    void undo() override { show(before()); }
    int id() const override { return m_mergeable ? 1 : -1; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    std::span<const SkinItem> before() const { return {m_values.data(), m_values.size() / 2}; }
    std::span<const SkinItem> after() const
    {
        return {m_values.data() + m_values.size() / 2, m_values.size() / 2};
    }
    void show(std::span<const SkinItem> items);

    SkinDocument& m_document;
    // The items before, then after, in one block: a long history holds many of these.
    std::vector<SkinItem> m_values;
    const bool m_mergeable;
};

// Changes the project settings from before to after.
class ChangeSettingsCommand final : public QUndoCommand {
public:
    ChangeSettingsCommand(SkinDocument& document, ProjectSettings before, ProjectSettings after,
                          const QString& text);
    void redo() override { apply(m_after); }
    void undo() override { apply(m_before); }

private:
    void apply(const ProjectSettings& settings);

    SkinDocument& m_document;
    const ProjectSettings m_before;
    const ProjectSettings m_after;
};

// The items' ids, in their order.
std::vector<ItemId> IdsOf(std::span<const SkinItem> items);

// Gives each of the items that the document holds the values in items.
void ShowItems(SkinDocument& document, std::span<const SkinItem> items);

// A step's text: the menu's word and the item's caption, "Move <Time>", of
// which a long caption shows only its start; for several items their
// number, "Move 3 items".
QString StepText(const QString& action, std::span<const SkinItem> items);
