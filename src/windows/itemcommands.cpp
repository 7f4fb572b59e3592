#include "itemcommands.h"

#include "qtforms/qtforms.h"
#include "document/itemanswers.h"
#include "document/skindocument.h"
#include "editing/skineditor.h"
#include "messages.h"
#include "platform.h"

ItemCommands::ItemCommands(SkinEditor& editor, const SkinDocument& document, Platform& platform,
                           QWidget* owner)
    : m_editor(editor), m_document(document), m_platform(platform), m_owner(owner)
{
}

void ItemCommands::add(const ItemKind& kind)
{
    if (&kind != &kSpaceKind) {
        m_editor.addItem(kind);
        return;
    }
    const auto answer = m_platform.AskText(m_owner, Messages::DrivePrompt);
    const DriveAnswer drive = ReadDriveAnswer(ToUtf8(answer.value_or(QString())));
    if (drive.kind == DriveAnswer::Kind::Invalid)
        m_platform.ShowMessage(m_owner, Messages::InvalidDrive);
    else if (drive.kind == DriveAnswer::Kind::Letter)
        m_editor.addItem(kind, SpaceCaption(drive.letter));
}

void ItemCommands::color()
{
    const SkinItem* item = m_document.currentItem();
    if (!item)
        return;
    const auto colour = m_platform.PickColor(m_owner, item->ForeColor);
    if (!colour)
        return;
    SkinItem after = *item;
    after.ForeColor = *colour;
    m_editor.changeItem(after, QStringLiteral("Color"));
}

void ItemCommands::transparency()
{
    const SkinItem* item = m_document.currentItem();
    if (!item)
        return;
    const auto answer = m_platform.AskText(m_owner, Messages::TransparencyPrompt);
    if (!answer)
        return;
    const std::string text = ToUtf8(*answer);
    if (!IsValidTransparency(text)) {
        m_platform.ShowMessage(m_owner, Messages::InvalidTransparency);
        return;
    }
    SkinItem after = *item;
    after.Tag = text;
    m_editor.changeItem(after, QStringLiteral("Transparency"));
}

void ItemCommands::alignLeft()
{
    const SkinItem* item = m_document.currentItem();
    if (!item)
        return;
    SkinItem after = *item;
    after.Alignment = 0;
    m_editor.changeItem(after, QStringLiteral("Alignment"));
}

void ItemCommands::alignRight()
{
    const SkinItem* item = m_document.currentItem();
    if (!item)
        return;
    // The right edge goes where the left edge was, whatever the alignment before.
    SkinItem after = *item;
    after.Left = item->Left - item->Width;
    after.Alignment = 1;
    m_editor.changeItem(after, QStringLiteral("Alignment"));
}

void ItemCommands::xPosition()
{
    const SkinItem* item = m_document.currentItem();
    if (!item)
        return;
    const auto answer = m_platform.AskText(m_owner, Messages::XPrompt);
    const auto left = LeftForXAnswer(ToUtf8(answer.value_or(QString())));
    if (!left) {
        m_platform.ShowMessage(m_owner, Messages::InvalidX);
        return;
    }
    SkinItem after = *item;
    after.Left = *left;
    m_editor.changeItem(after, QStringLiteral("X Position"));
}

void ItemCommands::yPosition()
{
    const SkinItem* item = m_document.currentItem();
    if (!item)
        return;
    const auto answer = m_platform.AskText(m_owner, Messages::YPrompt);
    if (!answer)
        return;
    const auto top = TopForYAnswer(ToUtf8(*answer));
    if (!top) {
        m_platform.ShowMessage(m_owner, Messages::InvalidY);
        return;
    }
    SkinItem after = *item;
    after.Top = *top;
    m_editor.changeItem(after, QStringLiteral("Y Position"));
}

void ItemCommands::remove()
{
    if (const SkinItem* item = m_document.currentItem())
        m_editor.removeItem(*item);
}
