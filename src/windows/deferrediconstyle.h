#pragma once

#include <QProxyStyle>

// The style Qt would choose by itself, but for what would hold up a window's first paint.
// The menu bar's overflow button reads its icon only when the button is first drawn.
// Reading it at once, as every menu bar is built, costs more than the rest of the bar: the
// files are PNGs found by their names, and Qt asks every image plugin installed (loading
// each, and the SVG library with one) whether it reads PNG. The button shows only where
// the bar is too narrow for its menus. And texts a widget had laid out ahead are drawn
// from what was laid out.
class DeferredIconStyle final : public QProxyStyle {
public:
    // Over the style of that name, or the platform's own when there is none.
    explicit DeferredIconStyle(const QString& base = {}) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;

    // A text a widget had laid out ahead (WithTextsAhead) is drawn from that, where the
    // style under this one draws item texts with the role's pen alone, as Fusion does.
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;
};
