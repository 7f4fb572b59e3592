/*
 * Turns add and item commands into calls on the skin editor. Commands that need an answer ask for
 * it through the platform's dialogs and check it before anything is changed. Edits are made on
 * copies of the document's items: change copies the whole selection, changeCurrent a single item,
 * and both hand the finished copies to the editor in one call. The document is held const here, so
 * nothing in this class alters an item in place.
 */
#include "itemcommands.h"

#include "document/itemanswers.h"
#include "document/skindocument.h"
#include "editing/skineditor.h"
#include "frmcaption.h"
#include "messages.h"
#include "platform.h"
#include "qtforms/qtforms.h"

namespace {

// The alignment with these horizontal flags; a free text's vertical one stays.
std::int16_t Horizontally(std::int16_t alignment, std::int16_t flags)
{
    // Both flags are cleared before the new one is set, so right and centre cannot end up set
    // together. The arithmetic is done in int, hence the cast back.
    return static_cast<std::int16_t>((alignment & ~(kAlignRight | kAlignCentre)) | flags);
}

} // namespace

ItemCommands::ItemCommands(SkinEditor& editor, const SkinDocument& document, Platform& platform,
                           QWidget* owner)
    : m_editor(editor), m_document(document), m_platform(platform), m_owner(owner)
{
}

void ItemCommands::add(const ItemKind& kind)
{
    // The kind is recognised by its address, so callers must pass kSpaceKind itself; a copy of it
    // would be added without asking for a drive.
    if (&kind != &kSpaceKind) {
        m_editor.addItem(kind);
        return;
    }
    const auto answer = m_platform.AskText(m_owner, Messages::DrivePrompt);
    // A cancelled box is read as an empty answer. An answer that is neither Invalid nor Letter
    // falls through both branches and adds nothing.
    const DriveAnswer drive = ReadDriveAnswer(ToUtf8(answer.value_or(QString())));
    if (drive.kind == DriveAnswer::Kind::Invalid)
        m_platform.ShowMessage(m_owner, Messages::InvalidDrive);
    else if (drive.kind == DriveAnswer::Kind::Letter)
        m_editor.addItem(kind, SpaceCaption(drive.letter));
}

void ItemCommands::addText()
{
    // An empty caption adds nothing, as an empty drive does.
    const auto caption = frmCaption::run(m_owner, m_platform, {});
    if (caption && !caption->empty())
        m_editor.addText(*caption);
}

void ItemCommands::change(const QString& action, const std::function<void(SkinItem&)>& edit)
{
    std::vector<SkinItem> after;
    for (ItemId id : m_document.selection())
        if (const SkinItem* item = m_document.find(id)) {
            // The edit works on the copy just stored, so the document keeps the old state until
            // changeItems gets the whole batch. Selected ids that the document no longer finds are
            // skipped.
            after.push_back(*item);
            edit(after.back());
        }
    m_editor.changeItems(after, action);
}

void ItemCommands::changeCurrent(const QString& action,
                                 const std::function<void(SkinItem&)>& edit)
{
    if (const SkinItem* item = m_document.currentItem()) {
        SkinItem after = *item;
        edit(after);
        m_editor.changeItems({after}, action);
    }
}

void ItemCommands::caption()
{
    const SkinItem* item = m_document.currentItem();
    if (!item)
        return;
    // The box starts with the current item's caption. After it closes, changeCurrent looks the
    // current item up again instead of using this pointer.
    const auto caption = frmCaption::run(m_owner, m_platform, item->Caption);
    if (caption && !caption->empty())
        changeCurrent(QStringLiteral("Caption"), [&](SkinItem& it) { it.Caption = *caption; });
}

void ItemCommands::color()
{
    const SkinItem* item = m_document.currentItem();
    if (!item)
        return;
    // The chooser opens on the current item's colour, but the chosen colour goes to the whole
    // selection through change.
    const auto colour = m_platform.PickColor(m_owner, item->ForeColor);
    if (colour)
        change(QStringLiteral("Color"), [&](SkinItem& it) { it.ForeColor = *colour; });
}

void ItemCommands::transparency()
{
    if (!m_document.currentItem())
        return;
    const auto answer = m_platform.AskText(m_owner, Messages::TransparencyPrompt);
    if (!answer)
        return;
    const std::string text = ToUtf8(*answer);
    if (!IsValidTransparency(text)) {
        m_platform.ShowMessage(m_owner, Messages::InvalidTransparency);
        return;
    }
    // Tag takes the answer as the text that was typed, not as a number, which is why it is checked
    // first.
    change(QStringLiteral("Transparency"), [&](SkinItem& it) { it.Tag = text; });
}

void ItemCommands::alignLeft()
{
    // Left is the absence of the right and centre flags, so passing 0 is enough.
    change(QStringLiteral("Alignment"),
           [](SkinItem& it) { it.Alignment = Horizontally(it.Alignment, 0); });
}

void ItemCommands::alignRight()
{
    // The right edge goes where the left edge was, whatever the alignment before.
    change(QStringLiteral("Alignment"), [](SkinItem& it) {
        // With Left 200 and Width 50, Left becomes 150, and the right edge lands on 200.
        it.Left -= it.Width;
        it.Alignment = Horizontally(it.Alignment, kAlignRight);
    });
}

void ItemCommands::alignCenter()
{
    // A free text's X stays its anchor, on which it is now centred.
    change(QStringLiteral("Alignment"),
           [](SkinItem& it) { it.Alignment = Horizontally(it.Alignment, kAlignCentre); });
}

void ItemCommands::xPosition()
{
    if (!m_document.currentItem())
        return;
    const auto answer = m_platform.AskText(m_owner, Messages::XPrompt);
    const auto left = LeftForXAnswer(ToUtf8(answer.value_or(QString())));
    if (!left) {
        m_platform.ShowMessage(m_owner, Messages::InvalidX);
        return;
    }
    changeCurrent(QStringLiteral("X Position"), [&](SkinItem& it) { it.Left = *left; });
}

void ItemCommands::yPosition()
{
    if (!m_document.currentItem())
        return;
    const auto answer = m_platform.AskText(m_owner, Messages::YPrompt);
    // Cancelling ends the command silently; the message is for an answer that TopForYAnswer turns
    // down.
    if (!answer)
        return;
    const auto top = TopForYAnswer(ToUtf8(*answer));
    if (!top) {
        m_platform.ShowMessage(m_owner, Messages::InvalidY);
        return;
    }
    changeCurrent(QStringLiteral("Y Position"), [&](SkinItem& it) { it.Top = *top; });
}

void ItemCommands::remove()
{
    // The selection is passed on as it stands, without asking the user to confirm.
    m_editor.removeItems(m_document.selection());
}
