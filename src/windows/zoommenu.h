#pragma once

#include "canvas/canvaszoom.h"

#include <QObject>

#include <functional>
#include <utility>
#include <vector>

class QAction;
class QMenu;

// View > Zoom: the sizes the canvas shows the skin at, the one shown checked,
// and the keys that step from one to the next.
class ZoomMenu final : public QObject {
    Q_OBJECT
public:
    // fit gives the largest zoom at which the canvas fits the screen.
    ZoomMenu(QMenu* menu, std::function<CanvasZoom()> fit);

    const CanvasZoom& zoom() const { return m_zoom; }

signals:
    void chosen(const CanvasZoom& zoom);

private:
    void choose(const CanvasZoom& zoom, QAction* entry);
    // To the next larger (or smaller) size of the list from the one shown.
    void step(bool larger);

    std::function<CanvasZoom()> m_fit;
    std::vector<std::pair<CanvasZoom, QAction*>> m_sizes; // smallest first
    CanvasZoom m_zoom;
};
