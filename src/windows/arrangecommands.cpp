/*
 * Carries out one Arrange entry: the selected texts come from the document, ArrangedItems works
 * out their places, and the editor applies them under the entry's step word.
 */
#include "arrangecommands.h"

#include "canvas/itemlayer.h"
#include "document/skindocument.h"
#include "editing/skineditor.h"
#include "messages.h"

#include <QStatusBar>

ArrangeCommands::ArrangeCommands(SkinEditor& editor, const SkinDocument& document,
                                 const ItemLayer& shown, QStatusBar* status)
    : m_editor(editor), m_document(document), m_shown(shown), m_status(status)
{
}

void ArrangeCommands::arrange(const ArrangeEntry& entry)
{
    const std::vector<SkinItem> texts = m_document.selectedItems();
    const int fewest = FewestToArrange(entry.arrangement);
    // Too few texts gives a status message and returns before the editor is asked, so no step is
    // made.
    if (texts.size() < std::size_t(fewest)) {
        m_status->showMessage(Messages::TooFewToArrange(fewest), Messages::kStatusMilliseconds);
        return;
    }
    // A free text is as wide as the canvas draws its caption.
    const auto freeWidth = [this](const SkinItem& item) {
        // Looked up by Id on the canvas, so the width matches the drawn caption.
        return m_shown.specifiedCaptionWidth(item.Id);
    };
    m_editor.changeItems(ArrangedItems(entry.arrangement, texts, freeWidth),
                         QLatin1String(entry.step));
}
