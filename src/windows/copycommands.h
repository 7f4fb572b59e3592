#pragma once

#include "document/skindocument.h"

#include <unordered_set>
#include <vector>

class Platform;
class QStatusBar;
class QString;
class QWidget;
class SkinEditor;

// Edit > Duplicate, Item > Add Shadow and Edit > Cut, Copy and Paste, each one
// step on the selected texts, which afterwards are the texts made. The
// clipboard holds texts as the Text lines Tavel writes, and a paste reads
// them as File > Open reads a skin's Text lines.
class CopyCommands final : private DocumentObserver {
public:
    CopyCommands(SkinEditor& editor, SkinDocument& document, Platform& platform, QWidget* owner,
                 QStatusBar* status);
    ~CopyCommands() override;

    // A copy of each selected text 5 skin pixels right and down.
    void duplicate();
    // A copy of each selected text 1 skin pixel right and down in the shadow
    // colour, written after its text so that the console draws it under it.
    void addShadow();
    void cut();
    void copy();
    void paste();

    // Black, until a shadow made here is given another colour.
    std::int32_t shadowColor() const { return m_shadowColour; }

private:
    void itemsChanged(const std::vector<ItemId>& ids, ItemFields fields) override;
    void documentReplaced() override;

    // The selected texts in the order they are written; told of when there are none.
    std::vector<SkinItem> selectedTexts() const;
    // Places copies made of count texts as one step, selecting keep and the copies.
    void place(std::vector<SkinItem> copies, std::size_t count, const QString& action,
               std::vector<ItemId> keep = {});

    SkinEditor& m_editor;
    SkinDocument& m_document;
    Platform& m_platform;
    QWidget* m_owner;
    QStatusBar* m_status;
    std::unordered_set<ItemId> m_shadows; // made here, in this document
    std::int32_t m_shadowColour = 0;
};
