#pragma once

#include "document/skindocument.h"

#include <QObject>
#include <QUndoStack>

#include <optional>
#include <string_view>
#include <vector>

// The one writer of the document. Every change the user makes is a step on
// its undo stack, named after the menu's words ("Move <Time>"); a carry moves
// its item live and becomes one step when it is put down.
class SkinEditor final : public QObject {
    Q_OBJECT
public:
    explicit SkinEditor(SkinDocument& document, QObject* parent = nullptr);

    const SkinDocument& document() const { return m_document; }
    QUndoStack& history() { return m_history; }

    // "Add <caption>"; nullptr when every index of the kind is taken.
    const SkinItem* addItem(const ItemKind& kind, std::string_view captionOverride = {});
    // "Delete <caption>"; undoing it brings the item back as it was, at its stacking place.
    void removeItem(const SkinItem& item);
    // Gives the item after's attributes as one step "<action> <caption>".
    void changeItem(const SkinItem& after, const QString& action);
    // An arrow-key move; a run of them on one item is one "Move" step.
    void nudgeItem(const SkinItem& after);

    // Moves the carried item without a step of its own; carrying another item
    // first puts the earlier one down.
    void carryTo(const SkinItem& item, float left, float top);
    // Puts the carried item down: one "Move" step from where it was picked up.
    void endCarry();
    // Puts the carried item back where it was picked up, leaving no step.
    void cancelCarry();

    // "Background Image", "Launch Image", "Project Properties"; no step when nothing changes.
    void changeSettings(ProjectSettings after, const QString& step);
    void recordIniText(std::string text) { m_document.setIniText(std::move(text)); }

    // The first project: its settings become the start of the history, which
    // is empty and, with nothing saved yet, not clean. The items stay.
    void startProject(ProjectSettings settings);
    // A skin opened: the document replaced, the history empty and clean.
    void replaceDocument(ProjectSettings settings, std::vector<SkinItem> items);
    // The document as it is now is the one on disk.
    void markSaved() { m_history.setClean(); }

private:
    struct Carry {
        SkinItem pickedUp;
    };

    SkinDocument& m_document;
    QUndoStack m_history;
    std::optional<Carry> m_carry;
};
