#pragma once

#include "document/itemkind.h"

class Platform;
class QWidget;
class SkinDocument;
class SkinEditor;

// The add buttons and the Item menu's commands, each one step of the editor's
// history. Each command acts on the item CurrentItem names and does nothing
// when that item does not exist.
class ItemCommands {
public:
    ItemCommands(SkinEditor& editor, const SkinDocument& document, Platform& platform,
                 QWidget* owner);

    // Places a new item of the kind; a Space item asks for its drive first.
    void add(const ItemKind& kind);

    void color();
    void transparency();
    void alignLeft();
    void alignRight();
    void xPosition();
    void yPosition();
    void remove();

private:
    SkinEditor& m_editor;
    const SkinDocument& m_document;
    Platform& m_platform;
    QWidget* m_owner;
};
