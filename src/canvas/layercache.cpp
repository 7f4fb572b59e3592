/*
 * Keeps two pictures of a layer, the pixels found beneath it and the same pixels with the layer
 * drawn over them, and copies the second back while the first still matches the device. For each
 * rectangle a Paint is made first, then restored() is asked before any drawing, and record()
 * follows the drawing when it said false. The stale region ties these together: changes add to it,
 * and record() alone takes a rectangle out.
 */
#include "layercache.h"

#include <QPaintEngine>
#include <QPainter>
#include <QTransform>

#include <cmath>
#include <cstring>

namespace {

// Pixels of 32 bits, the formats a backing store comes in.
bool ThirtyTwoBits(const QImage& image)
{
    return image.depth() == 32;
}

// Goes row by row because the two images may differ in bytes per line. Both must have 32-bit
// pixels, and the rectangles must lie inside them, as nothing is clipped here.
void CopyPixels(const QImage& from, QPoint source, QImage& to, const QRect& target)
{
    const auto bytes = std::size_t(target.width()) * 4;
    for (int row = 0; row < target.height(); ++row)
        std::memcpy(to.scanLine(target.top() + row) + std::size_t(target.left()) * 4,
                    from.constScanLine(source.y() + row) + std::size_t(source.x()) * 4, bytes);
}

bool SamePixels(const QImage& a, QPoint atA, const QImage& b, const QRect& atB)
{
    const auto bytes = std::size_t(atB.width()) * 4;
    for (int row = 0; row < atB.height(); ++row)
        if (std::memcmp(a.constScanLine(atA.y() + row) + std::size_t(atA.x()) * 4,
                        b.constScanLine(atB.top() + row) + std::size_t(atB.left()) * 4, bytes) != 0)
            return false;
    return true;
}

} // namespace

void LayerCache::resize(QSize size)
{
    if (size == m_size)
        return;
    m_size = size;
    // No served scale is below 1, so 0 makes the next fit() allocate pictures of the new size.
    m_scale = 0;
    invalidateAll();
}

void LayerCache::drop()
{
    m_beneath = QImage();
    m_shown = QImage();
    m_scale = 0;
    invalidateAll();
}

bool LayerCache::fit(const QImage& device, int scale)
{
    if (!ThirtyTwoBits(device))
        return false;
    // A failed allocation leaves m_shown null, whose format matches no device's, so the next paint
    // tries again.
    if (scale == m_scale && m_shown.format() == device.format())
        return true;
    m_scale = scale;
    m_beneath = QImage(m_size * scale, device.format());
    m_shown = QImage(m_size * scale, device.format());
    invalidateAll();
    return !m_shown.isNull();
}

QImage* WholePixelImage(const QPainter& painter)
{
    QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    const QTransform toDevice = painter.deviceTransform();
    const qreal scale = toDevice.m11();
    // Logical pixels must land on whole device pixels, alike across and down.
    if (!device || device->devType() != QInternal::Image ||
        toDevice.type() > QTransform::TxScale || scale < 1 || toDevice.m22() != scale ||
        scale != std::floor(scale) || toDevice.dx() != std::floor(toDevice.dx()) ||
        toDevice.dy() != std::floor(toDevice.dy()))
        return nullptr;
    return static_cast<QImage*>(device);
}

LayerCache::Paint::Paint(LayerCache& cache, QPainter& painter, const QRect& rect)
    : m_cache(cache), m_rect(rect)
{
    QImage* image = WholePixelImage(painter);
    if (!image || m_rect.isEmpty() || !QRect(QPoint(), cache.m_size).contains(m_rect))
        return;
    const QTransform toDevice = painter.deviceTransform();
    const qreal scale = toDevice.m11();
    if (!cache.fit(*image, int(scale)))
        return;
    m_pixels = toDevice.mapRect(QRectF(m_rect)).toRect();
    // At scale 2 with the layer's origin at device pixel (100, 40), a 20 by 4 rectangle at (10, 5)
    // gives m_pixels at (120, 50) and m_kept at (20, 10), both 40 by 8.
    m_kept = QRectF(QPointF(m_rect.topLeft()) * scale, QSizeF(m_rect.size()) * scale).toRect();
    if (!image->rect().contains(m_pixels))
        return;
    // Set last, so that every early return above leaves it null and makes restored() and record()
    // do nothing.
    m_device = image;
}

bool LayerCache::Paint::restored()
{
    if (!m_device)
        return false;
    if (!m_cache.m_stale.intersects(m_rect) &&
        SamePixels(*m_device, m_pixels.topLeft(), m_cache.m_beneath, m_kept)) {
        CopyPixels(m_cache.m_shown, m_kept.topLeft(), *m_device, m_pixels);
        return true;
    }
    // Straight into the kept picture: a copy of the page on the side would stay resident
    // once freed. Stale until record() keeps what the layer drew over it.
    m_cache.invalidate(m_rect);
    CopyPixels(*m_device, m_pixels.topLeft(), m_cache.m_beneath, m_kept);
    m_beneathKept = true;
    return false;
}

void LayerCache::Paint::record()
{
    if (!m_device || !m_beneathKept)
        return;
    // Needs the painter's drawing to have reached the device already, since the pixels are read
    // from there.
    CopyPixels(*m_device, m_pixels.topLeft(), m_cache.m_shown, m_kept);
    m_cache.m_stale -= m_rect;
}
