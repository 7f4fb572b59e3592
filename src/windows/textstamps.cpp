/*
 * Draws static text by copying a picture of it, made at its first use and kept under its text,
 * colour, pixel ratio and the fraction of a pixel it starts at. draw() gets the picture from
 * stampFor() and copies the part inside the clip. Where a copy would miss whole device pixels, or
 * the budget has no room for a new picture, drawDirectly() draws the text itself.
 */
#include "textstamps.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStaticText>

#include <cmath>

TextStamps::TextStamps(QFont font, qsizetype budgetBytes)
    : m_font(std::move(font)), m_budget(budgetBytes)
{
}

void TextStamps::draw(QPainter& painter, const QStaticText& text, QPointF origin,
                      const QColor& colour, const QRect& clip) const
{
    // A copy lands on whole device pixels only; anything else is drawn as it comes.
    const qreal ratio = painter.device()->devicePixelRatioF();
    // Floor keeps the fraction from 0 up to 1 left of zero as well: x = -0.25 gives whole -1 and
    // fraction 0.75.
    const double whole = std::floor(origin.x());
    if (ratio != std::floor(ratio) || !painter.worldTransform().isIdentity() ||
        origin.y() != std::floor(origin.y())) {
        drawDirectly(painter, text, origin, colour, clip);
        return;
    }
    const Stamp* stamp = stampFor({text.text(), colour.rgba(), origin.x() - whole, ratio}, text);
    if (!stamp) {
        drawDirectly(painter, text, origin, colour, clip);
        return;
    }
    const QPoint at = QPoint(int(whole), int(origin.y())) + stamp->offset;
    QRect target(at, stamp->size);
    if (!clip.isNull())
        target &= clip;
    if (target.isEmpty())
        return;
    // Counted in the image's own pixels: at ratio 2, a target clipped by 3 on the left reads from
    // column 6.
    const QRect source((target.topLeft() - at) * ratio, target.size() * ratio);
    painter.drawImage(target, stamp->image, source);
}

const TextStamps::Stamp* TextStamps::stampFor(const Key& key, const QStaticText& text) const
{
    if (const auto found = m_stamps.constFind(key); found != m_stamps.cend())
        return &found.value();

    // Every pixel the glyphs may touch: their ink, the layout's box, a pixel of antialiasing.
    const QFontMetricsF metrics(m_font);
    // Font metrics measure from the baseline, static text is placed by its top left corner: the
    // ascent brings the two together.
    const QRectF ink = metrics.boundingRect(key.text).translated(0, metrics.ascent());
    const QRect bounds = ink.united(QRectF(QPointF(), text.size()))
                             .translated(key.fraction, 0)
                             .toAlignedRect()
                             .adjusted(-1, -1, 1, 1);
    const qsizetype bytes = qsizetype(bounds.width() * key.ratio) *
                            qsizetype(bounds.height() * key.ratio) * 4;
    // Tested before the image is allocated. The refusal is not remembered, so a smaller text may
    // still get a picture later.
    if (m_bytes + bytes > m_budget)
        return nullptr;

    Stamp stamp{QImage(bounds.size() * key.ratio, QImage::Format_ARGB32_Premultiplied),
                bounds.topLeft(), bounds.size()};
    stamp.image.setDevicePixelRatio(key.ratio);
    stamp.image.fill(Qt::transparent);
    QPainter painter(&stamp.image);
    painter.setFont(m_font);
    painter.setPen(QColor::fromRgba(key.colour));
    painter.drawStaticText(QPointF(key.fraction - bounds.left(), -bounds.top()), text);
    painter.end();
    m_bytes += bytes;
    return &m_stamps.insert(key, std::move(stamp)).value();
}

void TextStamps::drawDirectly(QPainter& painter, const QStaticText& text, QPointF origin,
                              const QColor& colour, const QRect& clip) const
{
    painter.save();
    if (!clip.isNull())
        painter.setClipRect(clip);
    painter.setFont(m_font);
    painter.setPen(colour);
    painter.drawStaticText(origin, text);
    painter.restore();
}
