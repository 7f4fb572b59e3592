#pragma once

#include "document/skindocument.h"

#include <QUndoCommand>

// The steps of the undo history. Each holds what it needs to go both ways.

// Places an item, or takes it away; its reverse does the other.
class PlaceItemCommand final : public QUndoCommand {
public:
    enum class Action { Add, Delete };
    PlaceItemCommand(SkinDocument& document, SkinItem item, Action action);
    void redo() override;
    void undo() override;

private:
    void place(bool present);

    SkinDocument& m_document;
    const SkinItem m_item;
    const Action m_action;
};

// Changes an item's attributes from before to after.
class ChangeItemCommand final : public QUndoCommand {
public:
    // A mergeable change takes in the next mergeable change of the same item.
    ChangeItemCommand(SkinDocument& document, SkinItem before, SkinItem after,
                      const QString& text, bool mergeable);
    void redo() override;
    void undo() override;
    int id() const override { return m_mergeable ? 1 : -1; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    void show(const SkinItem& item);

    SkinDocument& m_document;
    const SkinItem m_before;
    SkinItem m_after;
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

// A step's text: the menu's word and the item's caption, "Move <Time>"; a
// long caption shows only its start.
QString StepText(const QString& action, const SkinItem& item);
