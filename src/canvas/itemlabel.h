#pragma once

#include "document/skinitem.h"

#include <QLabel>

#include <array>
#include <functional>
#include <string_view>

// One status text on the canvas, or a kind's hidden template (index 0).
// Reports presses, releases and clicks; a click is a press and release of the
// left or right button on the label. The second press of a double-click is
// not a press, so a double-click switches carrying once. From the keyboard the
// label takes Tab focus and the menu key asks for its item menu.
// The label array of each kind, in kind order: the names the canvas's labels carry.
inline constexpr std::array<std::string_view, kItemKinds.size()> kLabelArrays{
    "lblTime", "lblCD", "lblIP", "lblName", "lblVer", "lblRDName", "lblSpace"};

class ItemLabel final : public QLabel {
    Q_OBJECT
public:
    ItemLabel(const ItemKind& kind, std::int16_t index, QWidget* parent);

    const ItemKind& kind() const { return m_kind; }
    std::int16_t index() const { return m_index; }

    void showItem(const SkinItem& item);

    // Takes the label off the canvas; it is deleted once no handler of its own runs.
    void retire();

signals:
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);
    void clicked();
    void menuKeyPressed();
    void arrowKeyPressed(int dx, int dy);  // skin pixels

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void whileHandling(const std::function<void()>& handle);

    const ItemKind& m_kind;
    const std::int16_t m_index;
    Qt::MouseButton m_pressedButton = Qt::NoButton;
    int m_handlersRunning = 0;
    bool m_retired = false;
};
