#include "statuspanels.h"

#include "document/excerpt.h"
#include "qtforms/qtforms.h"
#include "skinini/skinini.h"

#include <QLabel>
#include <QStatusBar>

#include <algorithm>

namespace {

struct PanelLook {
    const char* text;
    const char* toolTip;
    int width; // pixels
};

constexpr PanelLook kPanels[] = {{"Attrib", "Attribute", 75},
                                 {"X", "X", 35},
                                 {"Y", "Y", 35},
                                 {"Trans", "Transparency", 50},
                                 {"Align", "Alignment", 50}};

} // namespace

StatusPanels::StatusPanels(SkinDocument& document, QStatusBar* bar) : m_document(document)
{
    for (std::size_t i = 0; i < std::size(kPanels); ++i) {
        auto* panel = new QLabel(QLatin1String(kPanels[i].text), bar);
        panel->setObjectName(QStringLiteral("stbMainPanel%1").arg(i + 1));
        panel->setTextFormat(Qt::PlainText);
        panel->setToolTip(QLatin1String(kPanels[i].toolTip));
        panel->setAccessibleName(QLatin1String(kPanels[i].toolTip));
        panel->setFixedWidth(kPanels[i].width);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addWidget(panel);
        m_panels[i] = panel;
    }
    m_document.addObserver(this);
}

StatusPanels::~StatusPanels()
{
    m_document.removeObserver(this);
}

void StatusPanels::show(ItemId id)
{
    const SkinItem* item = m_document.find(id);
    if (!item)
        return;
    m_shown = id;
    // In the order 1, 3, 4, 2, 5.
    panel(1)->setText(FromUtf8(Excerpt(item->Caption)));
    panel(3)->setText(FromUtf8(PixelText(ToSkinY(item->Top))));
    panel(4)->setText(FromUtf8(Excerpt(item->Tag)));
    panel(2)->setText(FromUtf8(PixelText(SkinX(*item))));
    panel(5)->setText(item->rightAligned() ? QStringLiteral("Right")
                      : item->centred()    ? QStringLiteral("Center")
                                           : QStringLiteral("Left"));
}

void StatusPanels::showCurrent()
{
    if (const SkinItem* item = m_document.currentItem())
        show(item->Id);
}

void StatusPanels::itemsRemoved(const std::vector<ItemId>& ids)
{
    if (std::find(ids.begin(), ids.end(), m_shown) != ids.end())
        clear();
}

void StatusPanels::documentReplaced()
{
    // Also sent as the panels start to observe, before anything is shown.
    if (m_shown)
        clear();
}

// Back to the panels' names, as before any item was shown.
void StatusPanels::clear()
{
    m_shown = ItemId();
    for (std::size_t i = 0; i < std::size(kPanels); ++i)
        m_panels[i]->setText(QLatin1String(kPanels[i].text));
}
