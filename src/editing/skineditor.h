#pragma once

#include "document/skindocument.h"

#include <QObject>
#include <QUndoStack>

#include <string_view>
#include <vector>

// The one writer of the document. Every change the user makes is a step on
// its undo stack, named after the menu's words ("Move <Time>"); a carry moves
// its items live and becomes one step when they are put down. It also holds
// whether items are being carried: a left press on an item picks the
// selection up, and the next press on any item puts it down.
class SkinEditor final : public QObject {
    Q_OBJECT
public:
    explicit SkinEditor(SkinDocument& document, QObject* parent = nullptr);

    const SkinDocument& document() const { return m_document; }
    QUndoStack& history() { return m_history; }

    // "Add <caption>": a text of the kind its caption gives, or a free text
    // (SkinDocument::newText); nullptr when every index of its kind is taken.
    const SkinItem* addText(std::string_view caption);
    // addText of the kind's template caption, or of captionOverride.
    const SkinItem* addItem(const ItemKind& kind, std::string_view captionOverride = {});
    // "Delete <caption>", or "<action> <caption>"; undoing it brings the items
    // back as they were, under their ids.
    void removeItems(const std::vector<ItemId>& ids, const QString& action = {});
    // Places new items, such as SkinDocument::newCopies makes, as one step "<action> <caption>".
    void placeItems(std::vector<SkinItem> items, const QString& action);
    // Gives the items after's attributes, each by its id, as one step
    // "<action> <caption>"; no step when nothing changes.
    void changeItems(const std::vector<SkinItem>& after, const QString& action);
    // An arrow-key move; a run of them on the same items is one "Move" step.
    void nudgeItems(const std::vector<SkinItem>& after);
    // nudgeItems of the selected items moved together (AppendNudged).
    void nudgeSelection(int dx, int dy);

    bool carrying() const { return m_carrying; }
    // Starts carrying; what is carried is the selection at each move.
    void pickUp();
    // Moves the carried items without a step of their own, the current item's
    // top-left corner to left, top and the others along with it; carrying
    // other items first puts the earlier ones down.
    void carryTo(float left, float top);
    // Puts the carried items down: one "Move" step from where they were picked up.
    void putDown();
    // Puts the carried items back where they were picked up, leaving no step.
    void cancelCarry();

    // "Background Image", "Launch Image", "Project Properties"; no step when nothing changes.
    void changeSettings(ProjectSettings after, const QString& step);
    void recordIniText(std::string text) { m_document.setIniText(std::move(text)); }

    // The first project: its settings become the start of the history, which
    // is empty and, with nothing saved yet, not clean. The items stay.
    void startProject(ProjectSettings settings);
    // A skin opened: the document replaced, nothing carried, the history empty and clean.
    void replaceDocument(ProjectSettings settings, std::vector<SkinItem> items);
    // The document as it is now is the one on disk.
    void markSaved() { m_history.setClean(); }

signals:
    void carryingChanged(bool carrying);

private:
    // The step from before to after, values holding the items before and then the same
    // items after in the same order, of the items that differ.
    void pushChange(std::vector<SkinItem> values, const QString& action, bool mergeable);
    void setCarrying(bool carrying);
    // The step for the items moved so far, which are then no longer held.
    void endMove();

    SkinDocument& m_document;
    QUndoStack m_history;
    bool m_carrying = false;
    std::vector<SkinItem> m_pickedUp; // as the carried items were before their first move
};
