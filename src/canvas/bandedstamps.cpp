#include "bandedstamps.h"

#include "layercache.h"
#include "rowbands.h"
#include "windows/sidebyside.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QThreadPool>

BandedStamps::BandedStamps(QPainter& painter, const TextStamps& stamps, std::size_t draws)
    : m_painter(painter), m_stamps(stamps)
{
    if (draws < kBandedFrom || QThreadPool::globalInstance()->maxThreadCount() < 2)
        return;
    QImage* image = WholePixelImage(painter);
    // The stamps place copies by the painter's world and the device's scale; the image
    // lies a whole number of its pixels away.
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QTransform toStamps = painter.worldTransform() * QTransform::fromScale(ratio, ratio);
    const QTransform toImage = painter.deviceTransform();
    const QPointF offset = toImage.map(QPointF()) - toStamps.map(QPointF());
    if (!image || image->devicePixelRatio() != ratio || toImage.m11() != toStamps.m11() ||
        toImage.m22() != toStamps.m22() || QPointF(offset.toPoint()) != offset)
        return;
    m_image = image;
    m_offset = offset.toPoint();
    m_hold.emplace(stamps);
    m_copies.reserve(draws);
}

void BandedStamps::cut(const QRect& part)
{
    m_frame.reset();
    if (!m_image)
        return;
    const QRect pixels = m_painter.deviceTransform().mapRect(QRectF(part)).toRect();
    m_parts.push_back({m_painter.worldTransform(), part, pixels, m_copies.size()});
    // A band is cut to the part alone: the part must lie within the paint's own clip.
    const QRegion system = m_painter.paintEngine()->systemClip();
    if (!m_image->rect().contains(pixels) ||
        (!system.isEmpty() && !(QRegion(pixels) - system).isEmpty())) {
        drawAsTheyCome();
    }
}

void BandedStamps::draw(const QStaticText& text, QPointF origin, const QColor& colour,
                        const QRect& clip)
{
    // Found once a part: asking the device for its scale at each draw costs more than a copy.
    if (!m_frame)
        m_frame = TextStamps::frameOf(m_painter);
    const TextStamps::Copy copy = m_stamps.copyOf(*m_frame, text, origin, colour, clip);
    if (!copy.layers.empty()) {
        if (m_image)
            m_copies.push_back(copy);
        else
            TextStamps::paint(m_painter, copy);
        return;
    }
    drawAsTheyCome();
    m_stamps.drawDirectly(m_painter, text, origin, colour, clip);
}

void BandedStamps::finish()
{
    if (m_copies.size() < kBandedFrom)
        drawListed();
    else
        drawBands();
    m_parts.clear();
    m_copies.clear();
    m_reaches.clear();
    m_hold.reset();
}

void BandedStamps::drawAsTheyCome()
{
    drawListed();
    m_image = nullptr;
    m_hold.reset(); // nothing listed is left to point into the pictures
}

void BandedStamps::drawListed()
{
    if (m_parts.empty())
        return;
    const QTransform world = m_painter.worldTransform();
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
        const Part& part = m_parts[i];
        m_painter.setWorldTransform(part.world);
        m_painter.setClipRect(part.part);
        const std::size_t end = i + 1 < m_parts.size() ? m_parts[i + 1].first : m_copies.size();
        for (std::size_t c = part.first; c < end; ++c)
            TextStamps::paint(m_painter, m_copies[c]);
    }
    m_painter.setWorldTransform(world);
    m_parts.clear();
    m_copies.clear();
}

void BandedStamps::drawBands()
{
    QRect bounds;
    for (const Part& part : m_parts)
        bounds |= part.pixels;
    const std::vector<QRect> bands = RowBands(bounds);
    // Each copy's pixels found once, not by every band it might meet.
    m_reaches.resize(m_copies.size());
    RunSideBySide(bands.size(), [&](std::size_t part) {
        const std::size_t end = m_copies.size() * (part + 1) / bands.size();
        for (std::size_t c = m_copies.size() * part / bands.size(); c < end; ++c)
            m_reaches[c] = m_copies[c].reach().translated(m_offset);
    });
    // Once here: asking for the pixels in each thread would count a detach in each.
    uchar* const bits = m_image->bits();
    const Look look{m_painter.renderHints(), m_painter.compositionMode(), m_painter.opacity()};
    RunSideBySide(bands.size(), [&](std::size_t band) { drawBand(bits, look, bands[band]); });
}

void BandedStamps::drawBand(uchar* bits, const Look& look, const QRect& rows) const
{
    // The band's rows of the image itself, its pixels where the image has them.
    QImage band = RowsOf(*m_image, bits, rows);
    const qreal ratio = m_image->devicePixelRatio();
    band.setDevicePixelRatio(ratio);
    QPainter painter(&band);
    painter.setRenderHints(look.hints);
    painter.setCompositionMode(look.mode);
    painter.setOpacity(look.opacity);
    const QPoint shift = m_offset - QPoint(0, rows.top());
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
        const Part& part = m_parts[i];
        const QRect cut = part.pixels & rows;
        if (cut.isEmpty())
            continue;
        const QRect local = cut.translated(0, -rows.top());
        painter.setClipRect(QRectF(QPointF(local.topLeft()) / ratio, QSizeF(local.size()) / ratio));
        const std::size_t end = i + 1 < m_parts.size() ? m_parts[i + 1].first : m_copies.size();
        for (std::size_t c = part.first; c < end; ++c)
            if (m_reaches[c].intersects(cut))
                TextStamps::paint(painter, m_copies[c], shift);
    }
}
