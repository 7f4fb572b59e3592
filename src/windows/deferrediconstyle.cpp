/*
 * Puts off making the tool bar extension icon until it is drawn or measured, and draws item texts
 * from a widget's prepared TextsAhead where it can. Other icons and texts go to the proxied style.
 */
#include "deferrediconstyle.h"

#include "textsahead.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

#include <functional>
#include <optional>
#include <utility>

namespace {

// An icon made by make() when first asked for anything but whether it is null.
class DeferredIconEngine final : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : m_make(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // The style's own icon is never null; asking must not make it.
    bool isNull() override { return false; }
    // The copy takes the maker and, once made, the icon too, so a clone taken early makes its own.
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }

private:
    // Every drawing and size query comes through here; the first one runs m_make, and later ones
    // reuse its result.
    const QIcon& icon()
    {
        if (!m_icon)
            m_icon = m_make();
        return *m_icon;
    }

    std::function<QIcon()> m_make;
    std::optional<QIcon> m_icon;
};

} // namespace

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                      const QWidget* widget) const
{
    if (icon != SP_ToolBarHorizontalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    // Kept as they are now: the option lives only as long as this call.
    std::optional<QStyleOption> kept;
    // Copies the QStyleOption part alone; fields of a derived option are not carried along.
    if (option)
        kept = *option;
    // The icon can outlive both style and widget, so QPointer is used: a destroyed style then
    // yields an empty icon, and a destroyed widget is passed as null.
    const QPointer<QStyle> base = baseStyle();
    const QPointer<QWidget> owner = const_cast<QWidget*>(widget);
    return QIcon(new DeferredIconEngine([icon, kept, base, owner] {
        return base ? base->standardIcon(icon, kept ? &*kept : nullptr, owner) : QIcon();
    }));
}

void DeferredIconStyle::drawItemText(QPainter* painter, const QRect& rect, int flags,
                                     const QPalette& palette, bool enabled, const QString& text,
                                     QPalette::ColorRole textRole) const
{
    // The device is the widget itself when painting goes straight to it. Painting into a pixmap,
    // or on a widget without WithTextsAhead, finds no texts and takes the usual path below.
    const auto* owner = dynamic_cast<const WithTextsAhead*>(painter->device());
    const TextsAhead* texts = owner ? owner->textsAhead() : nullptr;
    // The prepared texts stand in for Fusion's own drawing only; under another base style the text
    // is left to that style.
    if (texts && !text.isEmpty() &&
        baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0) {
        // The pen is put back whether or not draw() succeeds, so the fallback starts from the
        // caller's pen and sets the role's colour itself.
        const QPen pen = painter->pen();
        if (textRole != QPalette::NoRole)
            painter->setPen(QPen(palette.brush(textRole), pen.widthF()));
        const bool drawn = texts->draw(*painter, rect, flags, text);
        painter->setPen(pen);
        if (drawn)
            return;
    }
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
}
