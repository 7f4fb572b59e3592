#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

#include <optional>

class QMouseEvent;
class QRubberBand;
class QWidget;

// The rubber band a left drag across the background draws. It watches the
// mouse events that reach the background picture, which are those off the
// items, and shows the band over the layer above it.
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

    QWidget* m_background;
    QRubberBand* m_band;
    bool m_enabled = true;
    std::optional<QPoint> m_origin; // where the left button went down
};
