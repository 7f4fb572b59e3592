#pragma once

#include <QProxyStyle>

// The style Qt would choose by itself, but for the menu
// bar's overflow button, whose icon it reads only when the button is first drawn. Reading
// it at once, as every menu bar is built, costs more than the rest of the bar: the files
// are PNGs found by their names, and Qt asks every image plugin installed (loading each,
// and the SVG library with one) whether it reads PNG. The button shows only where the bar
// is too narrow for its menus.
class DeferredIconStyle final : public QProxyStyle {
public:
    // Over the style of that name, or the platform's own when there is none.
    explicit DeferredIconStyle(const QString& base = {}) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;
};
