/*
 * Fills a menu with checkable zoom entries and reports a new zoom through chosen(). Clicks and
 * step() both end in choose(), which moves the check mark and then compares the zoom with m_zoom.
 * The step actions search m_sizes, whose order from smallest to largest makes the first match the
 * nearest size.
 */
#include "zoommenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

ZoomMenu::ZoomMenu(QMenu* menu, std::function<CanvasZoom()> fit)
    : QObject(menu), m_fit(std::move(fit))
{
    const auto addEntry = [menu](const QString& name, const QString& caption) {
        QAction* entry = menu->addAction(caption);
        entry->setObjectName(name);
        return entry;
    };
    // Exclusive, as action groups are by default: checking one entry unchecks the one before.
    auto* group = new QActionGroup(this);
    for (const CanvasZoom& zoom : {CanvasZoom(), CanvasZoom::wholePixels(1),
                                   CanvasZoom::wholePixels(2), CanvasZoom::wholePixels(3)}) {
        const QString percent = QString::number(zoom.percent());
        QAction* entry =
            addEntry(QStringLiteral("mnuViewZoom") + percent, QStringLiteral("&%1 %").arg(percent));
        group->addAction(entry)->setCheckable(true);
        connect(entry, &QAction::triggered, this, [this, zoom, entry] { choose(zoom, entry); });
        m_sizes.emplace_back(zoom, entry);
    }
    QAction* fitEntry = addEntry(QStringLiteral("mnuViewZoomFit"), QStringLiteral("&Fit"));
    group->addAction(fitEntry)->setCheckable(true);
    // m_fit is asked at each click, so the answer is the one that holds then. This entry stays out
    // of m_sizes, so stepping passes it by.
    connect(fitEntry, &QAction::triggered, this, [this, fitEntry] { choose(m_fit(), fitEntry); });
    m_sizes.front().second->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    m_sizes.front().second->setChecked(true);

    menu->addSeparator()->setObjectName(QStringLiteral("mnuViewZoomH1"));
    QAction* zoomIn = addEntry(QStringLiteral("mnuViewZoomIn"), QStringLiteral("Zoom &In"));
    zoomIn->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    QAction* zoomOut = addEntry(QStringLiteral("mnuViewZoomOut"), QStringLiteral("Zoom &Out"));
    zoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    connect(zoomIn, &QAction::triggered, this, [this] { step(true); });
    connect(zoomOut, &QAction::triggered, this, [this] { step(false); });
}

void ZoomMenu::choose(const CanvasZoom& zoom, QAction* entry)
{
    // Ahead of the comparison: Fit may give the zoom already shown, and the mark must still move
    // to it.
    entry->setChecked(true);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    emit chosen(zoom);
}

void ZoomMenu::step(bool larger)
{
    // Compared by percent, as the zoom shown need not be in the list: from 250, larger gives 200's
    // next, 300, and smaller gives 200. Past either end nothing is chosen.
    const int shown = m_zoom.percent();
    if (larger) {
        for (const auto& [zoom, entry] : m_sizes)
            if (zoom.percent() > shown)
                return choose(zoom, entry);
    } else {
        for (auto it = m_sizes.rbegin(); it != m_sizes.rend(); ++it)
            if (it->first.percent() < shown)
                return choose(it->first, it->second);
    }
}
