#include "itemcommands.h"

#include "canvas/qtforms.h"
#include "document/itemanswers.h"
#include "document/skindocument.h"
#include "messages.h"
#include "platform.h"

ItemCommands::ItemCommands(SkinDocument& document, Platform& platform, QWidget* owner)
    : m_document(document), m_platform(platform), m_owner(owner)
{
}

void ItemCommands::add(const ItemKind& kind)
{
    if (&kind != &kSpaceKind) {
        m_document.addItem(kind);
        return;
    }
    const auto answer = m_platform.AskText(m_owner, Messages::DrivePrompt);
    const DriveAnswer drive = ReadDriveAnswer(ToUtf8(answer.value_or(QString())));
    if (drive.kind == DriveAnswer::Kind::Invalid)
        m_platform.ShowMessage(m_owner, Messages::InvalidDrive);
    else if (drive.kind == DriveAnswer::Kind::Letter)
        m_document.addItem(kind, SpaceCaption(drive.letter));
}

void ItemCommands::color()
{
    const SkinItem* item = m_document.currentItem();
    if (!item)
        return;
    const auto colour = m_platform.PickColor(m_owner);
    if (colour)
        m_document.editItem(*item, [&](SkinItem& it) { it.ForeColor = *colour; });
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
    m_document.editItem(*item, [&](SkinItem& it) { it.Tag = text; });
}

void ItemCommands::alignLeft()
{
    if (const SkinItem* item = m_document.currentItem())
        m_document.editItem(*item, [](SkinItem& it) { it.Alignment = 0; });
}

void ItemCommands::alignRight()
{
    // The right edge goes where the left edge was, whatever the alignment before.
    if (const SkinItem* item = m_document.currentItem())
        m_document.editItem(*item, [](SkinItem& it) {
            it.Left = it.Left - it.Width;
            it.Alignment = 1;
        });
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
    m_document.editItem(*item, [&](SkinItem& it) { it.Left = *left; });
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
    m_document.editItem(*item, [&](SkinItem& it) { it.Top = *top; });
}

void ItemCommands::remove()
{
    if (const SkinItem* item = m_document.currentItem())
        m_document.removeItem(*item->Kind, item->Index);
}
