#pragma once

#include "textstamps.h"

#include <QColor>
#include <QPointF>
#include <QRect>

#include <cstddef>
#include <cstdint>
#include <vector>

class QImage;
class QPainter;
class QStaticText;

// Draws captions through TextStamps, leaving out those that would change no
// pixel. Blending is a function of each pixel alone, so a caption whose draw
// left every pixel it reaches as it was leaves them so again, as long as no
// other draw has changed one of those pixels since: on a crowd of items stacked one on
// another, the captions soon stop changing the picture and the rest of the
// crowd costs a look-up each. A copied caption is not even drawn to know: its
// pictures are blended over the pixels beneath in thought first, as the
// painter would, and drawn only if that changes a pixel.
//
// Only a painter onto an image of 32-bit pixels that blends as worked out here, as a
// window's backing store, is watched; on any other device every caption is drawn.
// The painter's transform and clip stay as they are from the first draw to the last.
class SettledDraws {
public:
    SettledDraws(QPainter& painter, const TextStamps& stamps);

    // Whether so many draws cut to area, in the layer's pixels, are worth watching.
    static bool watches(const QRect& area, std::size_t draws);

    // TextStamps::draw, unless the same draw has changed nothing since the last
    // draw that changed a pixel, or would change nothing now.
    void draw(const QStaticText& text, QPointF origin, const QColor& colour, const QRect& clip);

private:
    struct Draw {
        const QStaticText* text;
        QPointF origin;
        QRgb colour;
        QRect clip;
        // Exactly the same, to the bit: QPointF's own comparison is fuzzy.
        bool operator==(const Draw& other) const
        {
            return clip == other.clip && text == other.text && colour == other.colour &&
                   origin.x() == other.origin.x() && origin.y() == other.origin.y();
        }
    };
    struct Settled {
        Draw draw;
        QRect reach; // the device pixels it can change
    };
    // Cheap to compare, so that the look-up of a crowd's draws costs little.
    static std::size_t hashOf(const Draw& draw);

    // Around the device's pixels the copy would change, within the painter's clip;
    // empty when it would change none.
    QRect changedBy(const TextStamps::Copy& copy) const;
    // Around the device's pixels in rect that are no longer those kept in
    // m_before; empty when none changed.
    QRect changedPixels(const QRect& rect) const;
    void settle(const Draw& draw, std::size_t hash, const QRect& reach);
    // Forgets the settled draws that reach changed.
    void unsettle(const QRect& changed);

    QPainter& m_painter;
    const TextStamps& m_stamps;
    QImage* m_device = nullptr; // null: nothing is watched
    TextStamps::Frame m_frame;
    QRect m_clip; // the device pixels the painter's clip lets through
    // Draws that changed nothing, of which no draw has changed a pixel since; the
    // latest few, which a crowd's draws come back to. Their hashes lie apart, in the same order.
    std::vector<Settled> m_settled;
    std::vector<std::size_t> m_settledHashes;
    std::vector<quint32> m_before; // the pixels a direct draw reaches, before it
};
