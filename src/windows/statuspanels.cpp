/*
 * Writes the facts of one item, or the count and bounds of several, into five fixed-width labels
 * on a status bar. Two members hold the mode: m_several says the labels describe a group, and
 * m_shown holds the single item's id, empty in group mode. Both ways of showing read the document
 * afresh, and notices of removal or replacement make the labels measure again or fall back to
 * their names.
 */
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

// Index i here is panel i + 1. kSeveralNames and m_panels run parallel to this table, so a new
// panel needs an entry in all three.
constexpr PanelLook kPanels[] = {{"Attrib", "Attribute", 75},
                                 {"X", "X", 35},
                                 {"Y", "Y", 35},
                                 {"Trans", "Transparency", 50},
                                 {"Align", "Alignment", 50}};

// What the panels show of several items; the widths are kPanels'.
constexpr const char* kSeveralNames[] = {"Selected texts", "Least X", "Least Y", "Greatest X",
                                         "Greatest Y"};

} // namespace

void StatusPanels::Extent::add(const SkinItem& item)
{
    const double x = SkinX(item), y = ToSkinY(item.Top);
    // The first item seeds all four bounds; compared with the initial zeros instead, items at X 20
    // and 90 would give a least X of 0.
    if (count++ == 0) {
        left = right = x;
        top = bottom = y;
        return;
    }
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
}

StatusPanels::StatusPanels(SkinDocument& document, QStatusBar* bar) : m_document(document)
{
    for (std::size_t i = 0; i < std::size(kPanels); ++i) {
        auto* panel = new QLabel(QLatin1String(kPanels[i].text), bar);
        panel->setObjectName(QStringLiteral("stbMainPanel%1").arg(i + 1));
        panel->setTextFormat(Qt::PlainText);
        panel->setFixedWidth(kPanels[i].width);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addWidget(panel);
        m_panels[i] = panel;
    }
    // The labels must exist before observing starts, since documentReplaced() may arrive at once
    // and reads the mode.
    label(false);
    m_document.addObserver(this);
}

StatusPanels::~StatusPanels()
{
    m_document.removeObserver(this);
}

void StatusPanels::keepHeights()
{
    for (QLabel* panel : m_panels)
        panel->setFixedHeight(panel->height());
}

// An id the document no longer finds leaves the panels as they are.
void StatusPanels::show(ItemId id)
{
    const SkinItem* item = m_document.find(id);
    if (!item)
        return;
    if (m_several)
        label(false);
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
    // Measured straight from the document: the selection may hold tens of thousands of items.
    Extent extent;
    for (ItemId id : m_document.selection())
        if (const SkinItem* item = m_document.find(id))
            extent.add(*item);
    // A count of 0 or 1 falls through to the current item, and the panels are emptied only if they
    // show something.
    if (extent.count > 1)
        showSeveral(extent);
    else if (const SkinItem* item = m_document.currentItem())
        show(item->Id);
    else if (m_shown || m_several)
        clear();
}

void StatusPanels::showAgain()
{
    if (m_several)
        showCurrent();
    else
        show(m_shown);
}

void StatusPanels::showSeveral(const Extent& extent)
{
    if (!m_several)
        label(true);
    // A group has no single id, so showAgain() and itemsRemoved() go by m_several first.
    m_shown = ItemId();
    panel(1)->setText(QStringLiteral("%1 texts").arg(extent.count));
    panel(2)->setText(FromUtf8(PixelText(extent.left)));
    panel(3)->setText(FromUtf8(PixelText(extent.top)));
    panel(4)->setText(FromUtf8(PixelText(extent.right)));
    panel(5)->setText(FromUtf8(PixelText(extent.bottom)));
}

void StatusPanels::itemsRemoved(const std::vector<ItemId>& ids)
{
    // Bounds can't be reduced by taking an item out, so the remaining selection is measured anew.
    if (m_several)
        showCurrent();
    else if (std::find(ids.begin(), ids.end(), m_shown) != ids.end())
        clear();
}

void StatusPanels::documentReplaced()
{
    // Also sent as the panels start to observe, before anything is shown.
    if (m_shown || m_several)
        clear();
}

// Sets the mode, tooltips and accessible names only; the caller writes the texts.
void StatusPanels::label(bool several)
{
    m_several = several;
    for (std::size_t i = 0; i < std::size(kPanels); ++i) {
        const QString name = QLatin1String(several ? kSeveralNames[i] : kPanels[i].toolTip);
        m_panels[i]->setToolTip(name);
        m_panels[i]->setAccessibleName(name);
    }
}

// Back to the panels' names, as before any item was shown.
void StatusPanels::clear()
{
    if (m_several)
        label(false);
    m_shown = ItemId();
    for (std::size_t i = 0; i < std::size(kPanels); ++i)
        m_panels[i]->setText(QLatin1String(kPanels[i].text));
}
