#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

#include <array>
#include <optional>

class QMouseEvent;
class QWidget;

// The rubber band a left drag across the background draws. It watches the
// mouse events that reach the background picture, which are those off the
// items, and shows the band's outline over the layer above it: four thin
// opaque strips, so that as the band grows only the strips' old and new
// places are painted again, not the items inside it.
class SelectionBand final : public QObject {
    Q_OBJECT
public:
    SelectionBand(QWidget* background, QWidget* shownOver);

    // While off, a drag draws nothing and selects nothing.
    void setEnabled(bool enabled);

signals:
    // At the release: the band's rectangle in the background's pixels, empty
    // for a click that did not drag.
    void banded(QRect rect, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drag(QMouseEvent* event);
    void release(QMouseEvent* event);
    void show(const QRect& rect);
    void hide();

    QWidget* m_background;
    std::array<QWidget*, 4> m_edges{}; // top, bottom, left, right
    std::optional<QPoint> m_origin;    // where the left button went down
    std::optional<QRect> m_shown;
    bool m_enabled = true;
};
