#pragma once

#include "document/itemkind.h"

#include <functional>

class Platform;
class QString;
class QWidget;
class SkinDocument;
class SkinEditor;
struct SkinItem;

// The add commands and the Item menu's commands, each one step of the editor's
// history. Colour, transparency, alignment and delete act on every selected
// item; caption and the positions on the current item alone, the one under the
// menu. Each does nothing when none of its items exists; what it asks and
// checks comes first, then one step changes its items alike.
class ItemCommands {
public:
    ItemCommands(SkinEditor& editor, const SkinDocument& document, Platform& platform,
                 QWidget* owner);

    // Places a new item of the kind; a Space item asks for its drive first.
    void add(const ItemKind& kind);
    // Asks for a caption (frmCaption) and places a text with it: of the kind
    // it names, or a free text.
    void addText();

    // Asks for the caption, filled with the current item's.
    void caption();
    void color();
    void transparency();
    void alignLeft();
    void alignRight();
    void alignCenter();
    void xPosition();
    void yPosition();
    void remove();

private:
    // One step "<action> ..." applying edit to each selected item.
    void change(const QString& action, const std::function<void(SkinItem&)>& edit);
    // One step "<action> <caption>" applying edit to the current item.
    void changeCurrent(const QString& action, const std::function<void(SkinItem&)>& edit);

    SkinEditor& m_editor;
    const SkinDocument& m_document;
    Platform& m_platform;
    QWidget* m_owner;
};
