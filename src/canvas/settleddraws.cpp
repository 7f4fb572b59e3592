#include "settleddraws.h"

#include "textstamps.h"

#include <QHashFunctions>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Draws that changed nothing kept at most: looked through at each draw.
constexpr std::size_t kSettledKept = 64;
// The largest area watched, in the layer's pixels: a few items' boxes.
constexpr int kWatchedArea = 128 * 128;
// The fewest draws watched: watching blends the pixels of each copied caption in
// thought, and copies and compares those of a caption drawn directly, and pays only
// where hundreds of captions pile up.
constexpr std::size_t kWatchedDraws = 256;

// A premultiplied pixel over another, as the painter blends them: each channel of
// the one beneath scaled by the other's transparency, rounded, and the other added.
quint32 Over(quint32 source, quint32 beneath)
{
    constexpr quint64 kChannels = 0x00ff00ff00ff00ffULL;
    const quint32 clear = 255 - (source >> 24);
    quint64 t = ((quint64(beneath) | (quint64(beneath) << 24)) & kChannels) * clear;
    t = ((t + ((t >> 8) & kChannels) + 0x0080008000800080ULL) >> 8) & kChannels;
    return source + (quint32(t) | quint32(t >> 24));
}

// Whether the painter blends premultiplied pictures onto images of the format as Over
// works out, tried once on pixels of every transparency over varied grounds, copied
// pixel for pixel and, as on a screen of twice the pixels, scaled.
bool TriedOver(QImage::Format format)
{
    // Every transparency across, random colours down.
    constexpr int kWidth = 256, kHeight = 16;
    QImage source(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    QImage ground(kWidth, kHeight, format);
    quint32 seed = 0x9e3779b9u;
    const auto next = [&seed] {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return seed;
    };
    const quint32 opaque = format == QImage::Format_RGB32 ? 0xff000000u : 0;
    for (int y = 0; y < kHeight; ++y) {
        auto* from = reinterpret_cast<quint32*>(source.scanLine(y));
        auto* under = reinterpret_cast<quint32*>(ground.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            from[x] = qPremultiply((next() & 0x00ffffffu) | quint32(x) << 24);
            under[x] = qPremultiply(next() | opaque);
        }
    }
    for (const qreal ratio : {1.0, 2.0}) {
        QImage blended = ground;
        blended.setDevicePixelRatio(ratio);
        QImage picture = source;
        picture.setDevicePixelRatio(ratio);
        QPainter painter(&blended);
        painter.drawImage(QRectF(0, 0, kWidth / ratio, kHeight / ratio), picture,
                          QRectF(0, 0, kWidth, kHeight));
        painter.end();
        for (int y = 0; y < kHeight; ++y) {
            const auto* from = reinterpret_cast<const quint32*>(source.constScanLine(y));
            const auto* under = reinterpret_cast<const quint32*>(ground.constScanLine(y));
            const auto* result = reinterpret_cast<const quint32*>(blended.constScanLine(y));
            for (int x = 0; x < kWidth; ++x)
                if (Over(from[x], under[x]) != result[x])
                    return false;
        }
    }
    return true;
}

// TriedOver, once a format.
bool BlendsOver(QImage::Format format)
{
    // Backing stores come in these; any other format is not watched.
    static const bool rgb32 = TriedOver(QImage::Format_RGB32);
    static const bool argb32 = TriedOver(QImage::Format_ARGB32_Premultiplied);
    switch (format) {
    case QImage::Format_RGB32:
        return rgb32;
    case QImage::Format_ARGB32_Premultiplied:
        return argb32;
    default:
        return false;
    }
}

} // namespace

bool SettledDraws::watches(const QRect& area, std::size_t draws)
{
    return draws >= kWatchedDraws && qint64(area.width()) * area.height() <= kWatchedArea;
}

SettledDraws::SettledDraws(QPainter& painter, const TextStamps& stamps)
    : m_painter(painter), m_stamps(stamps)
{
    QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return;
    auto* image = static_cast<QImage*>(device);
    // Over is how the painter blends as it is by default, and only so.
    if (painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.opacity() != 1.0 || !BlendsOver(image->format()))
        return;
    m_device = image;
    m_frame = TextStamps::frameOf(painter);
    m_clip = image->rect();
    if (painter.hasClipping())
        m_clip &= painter.deviceTransform().mapRect(painter.clipBoundingRect()).toAlignedRect();
}

std::size_t SettledDraws::hashOf(const Draw& draw)
{
    return qHashMulti(0, draw.text, draw.origin.x(), draw.origin.y(), draw.colour, draw.clip.x(),
                      draw.clip.y(), draw.clip.width(), draw.clip.height());
}

void SettledDraws::draw(const QStaticText& text, QPointF origin, const QColor& colour,
                        const QRect& clip)
{
    if (!m_device || clip.isNull())
        return m_stamps.draw(m_painter, text, origin, colour, clip);
    const Draw draw{&text, origin, colour.rgba(), clip};
    const std::size_t hash = hashOf(draw);
    for (std::size_t i = 0; i < m_settledHashes.size(); ++i)
        if (m_settledHashes[i] == hash && m_settled[i].draw == draw)
            return;
    const TextStamps::Copy copy = m_stamps.copyOf(m_frame, text, origin, colour, clip);
    if (!copy.layers.empty()) {
        const QRect changed = changedBy(copy);
        if (changed.isEmpty())
            return settle(draw, hash, copy.reach() & m_clip);
        TextStamps::paint(m_painter, copy);
        return unsettle(changed);
    }
    // Drawn directly: watched by the pixels it leaves.
    const QRect reach = m_painter.deviceTransform().mapRect(QRectF(clip)).toAlignedRect() & m_clip;
    if (reach.isEmpty())
        return m_stamps.drawDirectly(m_painter, text, origin, colour, clip);
    const auto width = std::size_t(reach.width());
    m_before.resize(width * std::size_t(reach.height()));
    for (int row = 0; row < reach.height(); ++row)
        std::memcpy(m_before.data() + std::size_t(row) * width,
                    reinterpret_cast<const quint32*>(m_device->constScanLine(reach.top() + row)) +
                        reach.left(),
                    width * sizeof(quint32));
    m_stamps.drawDirectly(m_painter, text, origin, colour, clip);
    const QRect changed = changedPixels(reach);
    if (changed.isEmpty())
        settle(draw, hash, reach);
    else
        unsettle(changed);
}

void SettledDraws::settle(const Draw& draw, std::size_t hash, const QRect& reach)
{
    if (m_settled.size() == kSettledKept) {
        m_settled.erase(m_settled.begin());
        m_settledHashes.erase(m_settledHashes.begin());
    }
    m_settled.push_back({draw, reach});
    m_settledHashes.push_back(hash);
}

void SettledDraws::unsettle(const QRect& changed)
{
    // Those that reach the changed pixels must be drawn again to know.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_settled.size(); ++i)
        if (!m_settled[i].reach.intersects(changed)) {
            m_settled[kept] = m_settled[i];
            m_settledHashes[kept] = m_settledHashes[i];
            ++kept;
        }
    m_settled.resize(kept);
    m_settledHashes.resize(kept);
}

QRect SettledDraws::changedBy(const TextStamps::Copy& copy) const
{
    // Layer by layer, each over the pixels as they are: a pixel that one would change is
    // counted whatever the next does to it.
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    for (const auto& layer : copy.layers) {
        const QRect placed = layer.rect.translated(copy.whole);
        const QRect target = (copy.clip.isNull() ? placed : placed & copy.clip) & m_clip;
        for (int y = target.top(); y <= target.bottom(); ++y) {
            const auto* from =
                reinterpret_cast<const quint32*>(layer.image.constScanLine(y - placed.top()));
            const auto* under = reinterpret_cast<const quint32*>(m_device->constScanLine(y));
            for (int x = target.left(); x <= target.right(); ++x)
                if (const quint32 pixel = from[x - placed.left()];
                    pixel != 0 && Over(pixel, under[x]) != under[x]) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        }
    }
    return right < left ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect SettledDraws::changedPixels(const QRect& rect) const
{
    const auto width = std::size_t(rect.width());
    int left = rect.width(), right = -1, top = -1, bottom = -1;
    for (int row = 0; row < rect.height(); ++row) {
        const quint32* before = m_before.data() + std::size_t(row) * width;
        const auto* now =
            reinterpret_cast<const quint32*>(m_device->constScanLine(rect.top() + row)) +
            rect.left();
        if (std::memcmp(before, now, width * sizeof(quint32)) == 0)
            continue;
        if (top < 0)
            top = row;
        bottom = row;
        int first = 0;
        while (before[first] == now[first])
            ++first;
        int last = rect.width() - 1;
        while (before[last] == now[last])
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (top < 0)
        return {};
    return QRect(QPoint(rect.left() + left, rect.top() + top),
                 QPoint(rect.left() + right, rect.top() + bottom));
}
