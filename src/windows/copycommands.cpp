/*
 * Makes copies of texts, either from the selection or from the clipboard, and places them through
 * the editor. Duplicate, Add Shadow and Paste each have the document prepare the copies, then
 * share place() for the edit, the new selection and the message about copies left out. Copy and
 * Cut write the selection as Text lines, which Paste reads back. As an observer of the document,
 * the class also follows colour changes to the shadows it made, so that the next shadow takes the
 * same colour.
 */
#include "copycommands.h"

#include "document/nudge.h"
#include "document/stacking.h"
#include "editing/commands.h"
#include "editing/skineditor.h"
#include "messages.h"
#include "platform.h"
#include "qtforms/qtforms.h"
#include "skinini/skinini.h"
#include "skinini/skinreader.h"

#include <QStatusBar>

#include <algorithm>

namespace {

constexpr int kDuplicateStep = 5; // skin pixels right and down
constexpr int kShadowStep = 1;

} // namespace

CopyCommands::CopyCommands(SkinEditor& editor, SkinDocument& document, Platform& platform,
                           QWidget* owner, QStatusBar* status)
    : m_editor(editor), m_document(document), m_platform(platform), m_owner(owner), m_status(status)
{
    m_document.addObserver(this);
}

CopyCommands::~CopyCommands()
{
    m_document.removeObserver(this);
}

std::vector<SkinItem> CopyCommands::selectedTexts() const
{
    std::vector<SkinItem> items = m_document.selectedItems();
    // The selection is in the order it was made; sorting by WritePlace gives copies and clipboard
    // lines the order of the file instead.
    std::sort(items.begin(), items.end(),
              [](const SkinItem& a, const SkinItem& b) { return WritePlace(a) < WritePlace(b); });
    if (items.empty())
        m_status->showMessage(Messages::NothingSelected, Messages::kStatusMilliseconds);
    return items;
}

void CopyCommands::place(std::vector<SkinItem> copies, std::size_t count, const QString& action,
                         std::vector<ItemId> keep)
{
    const std::size_t made = copies.size();
    // Count and ids are taken first, because the copies are moved into the editor on the next
    // line.
    const std::vector<ItemId> ids = IdsOf(copies);
    m_editor.placeItems(std::move(copies), action);
    // When no copy could be made, the selection stays as it was.
    if (made != 0) {
        keep.insert(keep.end(), ids.begin(), ids.end());
        m_document.setSelection(std::move(keep));
    }
    // Five texts asked for and three copies made reports two left out.
    if (made < count)
        m_platform.ShowMessage(m_owner, Messages::CopiesLeftOut(count - made));
}

void CopyCommands::duplicate()
{
    const std::vector<SkinItem> texts = selectedTexts();
    std::vector<SkinItem> moved;
    moved.reserve(texts.size());
    for (const SkinItem& text : texts)
        moved.push_back(ShiftedItem(text, kDuplicateStep, kDuplicateStep));
    place(m_document.newCopies(moved, SkinDocument::CopyPlace::Next), texts.size(),
          QStringLiteral("Duplicate"));
}

void CopyCommands::addShadow()
{
    const std::vector<SkinItem> texts = selectedTexts();
    std::vector<SkinItem> shadows;
    shadows.reserve(texts.size());
    for (const SkinItem& text : texts) {
        shadows.push_back(ShiftedItem(text, kShadowStep, kShadowStep));
        shadows.back().ForeColor = m_shadowColour;
    }
    shadows = m_document.newCopies(shadows, SkinDocument::CopyPlace::Behind);
    // Ids are noted before the move into place(), so that itemsChanged can tell these shadows from
    // other texts.
    for (const SkinItem& shadow : shadows)
        m_shadows.insert(shadow.Id);
    // The texts stay selected in their order, the first of them still leading.
    place(std::move(shadows), texts.size(), QStringLiteral("Add Shadow"), m_document.selection());
}

void CopyCommands::copy()
{
    const std::vector<SkinItem> texts = selectedTexts();
    if (!texts.empty())
        m_platform.SetClipboardText(FromUtf8(BuildTextLines(texts)));
}

void CopyCommands::cut()
{
    const std::vector<SkinItem> texts = selectedTexts();
    if (texts.empty())
        return;
    // The lines are built from selectedTexts' own copies, and reach the clipboard before the texts
    // leave the document.
    m_platform.SetClipboardText(FromUtf8(BuildTextLines(texts)));
    m_editor.removeItems(IdsOf(texts), QStringLiteral("Cut"));
}

void CopyCommands::paste()
{
    const TextLinesReading reading = ReadTextLines(ToUtf8(m_platform.ClipboardText()));
    // One line that does not read refuses the whole paste, so nothing is placed in part.
    if (!reading.ok()) {
        m_platform.ShowMessage(
            m_owner, Messages::PasteRefused(reading.refusedLine, FromUtf8(reading.refusal)));
        return;
    }
    if (reading.items.empty()) {
        m_status->showMessage(Messages::NothingToPaste, Messages::kStatusMilliseconds);
        return;
    }
    place(m_document.newCopies(reading.items, SkinDocument::CopyPlace::Next), reading.items.size(),
          QStringLiteral("Paste"));
}

void CopyCommands::itemsChanged(const std::vector<ItemId>& ids, ItemFields fields)
{
    if (!fields.has(ItemFields::Color))
        return;
    for (ItemId id : ids)
        if (m_shadows.contains(id))
            if (const SkinItem* shadow = m_document.find(id))
                m_shadowColour = shadow->ForeColor;
}

void CopyCommands::documentReplaced()
{
    // Another skin's items take the same ids afresh.
    m_shadows.clear();
}
