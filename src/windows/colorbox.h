#pragma once

#include <QLineEdit>

#include <cstdint>
#include <optional>

// A read-only box showing a colour as RRGGBB and, once it holds one, as its background.
// A click (or Space) asks for a new colour.
class ColorBox final : public QLineEdit {
    Q_OBJECT
public:
    explicit ColorBox(QWidget* parent);

    std::optional<std::int32_t> color() const { return m_color; }
    void setColor(std::int32_t color); // text and background
    void clear();                      // no text, no background
    // Where a chooser for this box starts: its colour, else the RRGGBB its text shows, else white.
    std::int32_t startColor() const;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::optional<std::int32_t> m_color;
};
