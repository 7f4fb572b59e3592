#include "settleddraws.h"

#include "textstamps.h"

#include <QHashFunctions>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

// Draws that changed nothing kept at most: looked through at each draw.
constexpr std::size_t kSettledKept = 64;
// The largest area watched, in the layer's pixels: a few items' boxes.
constexpr int kWatchedArea = 128 * 128;
// The fewest draws watched: watching copies and compares the pixels of each draw,
// which costs about what a copied caption does, and pays only where hundreds of
// captions pile up.
constexpr std::size_t kWatchedDraws = 256;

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
    // Pixels of 32 bits, the formats a backing store comes in.
    if (image->depth() != 32)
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
    // Every pixel the draw can reach: its copy's, or its clip's when drawn directly, within
    // the painter's clip.
    const TextStamps::Copy copy = m_stamps.copyOf(m_frame, text, origin, colour, clip);
    const QRect reach = (copy.layers.empty() ? m_painter.deviceTransform()
                                                   .mapRect(QRectF(clip))
                                                   .toAlignedRect()
                                             : copy.reach()) &
                        m_clip;
    const auto drawIt = [&] {
        if (copy.layers.empty())
            m_stamps.drawDirectly(m_painter, text, origin, colour, clip);
        else
            TextStamps::paint(m_painter, copy);
    };
    if (reach.isEmpty())
        return drawIt();
    const auto width = std::size_t(reach.width());
    m_before.resize(width * std::size_t(reach.height()));
    for (int row = 0; row < reach.height(); ++row)
        std::memcpy(m_before.data() + std::size_t(row) * width,
                    reinterpret_cast<const quint32*>(m_device->constScanLine(reach.top() + row)) +
                        reach.left(),
                    width * sizeof(quint32));
    drawIt();
    const QRect changed = changedPixels(reach);
    if (changed.isEmpty()) {
        if (m_settled.size() == kSettledKept) {
            m_settled.erase(m_settled.begin());
            m_settledHashes.erase(m_settledHashes.begin());
        }
        m_settled.push_back({draw, reach});
        m_settledHashes.push_back(hash);
        return;
    }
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
