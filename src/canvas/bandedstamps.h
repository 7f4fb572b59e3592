#pragma once

#include "textstamps.h"

#include <QPainter>
#include <QRect>
#include <QTransform>

#include <cstddef>
#include <optional>
#include <vector>

class QImage;
class QStaticText;

// The texts of a paint of many items, drawn through their stamps. Onto an image at a
// whole number of device pixels to a pixel, as a window's backing store, the copies
// are listed in stacking order first and then made in horizontal bands of the image's
// rows at once, a thread to a band: each band paints its own rows and every copy
// meeting them in the order listed, so the pixels come out as one thread draws them.
// A text drawn directly shares its layout and its fonts with this thread, so from the
// first one on, the paint is done here as it comes.
class BandedStamps {
public:
    // From so many draws a paint is worth the threads; below, drawing takes about what
    // starting them does.
    static constexpr std::size_t kBandedFrom = 2048;

    // For a paint of about draws texts onto painter; fewer than kBandedFrom are drawn
    // as they come.
    BandedStamps(QPainter& painter, const TextStamps& stamps, std::size_t draws);
    BandedStamps(const BandedStamps&) = delete;
    BandedStamps& operator=(const BandedStamps&) = delete;

    // The painter is now cut to part, a rectangle in its current coordinates that lies
    // within what the paint may touch; the draws that follow are cut to it, the painter's
    // transform as it is at the first of them.
    void cut(const QRect& part);
    // As TextStamps::draw does, now or by finish().
    void draw(const QStaticText& text, QPointF origin, const QColor& colour, const QRect& clip);
    // Makes every draw listed.
    void finish();

private:
    struct Part {
        QTransform world; // the painter's, as part was given
        QRect part;
        QRect pixels;       // part in the image's pixels
        std::size_t first;  // its first copy
    };

    // What a band's painter takes from the paint's.
    struct Look {
        QPainter::RenderHints hints;
        QPainter::CompositionMode mode;
        qreal opacity;
    };

    // Makes the copies listed on this thread, leaving the painter cut to the last part.
    void drawListed();
    // The listed ones, then every later draw at once.
    void drawAsTheyCome();
    void drawBands();
    // The copies meeting rows of the image, whose pixels start at bits.
    void drawBand(uchar* bits, const Look& look, const QRect& rows) const;

    QPainter& m_painter;
    const TextStamps& m_stamps;
    std::optional<TextStamps::Hold> m_hold;
    QImage* m_image = nullptr; // null: drawn as they come
    QPoint m_offset;           // of the image's pixels from those the stamps place copies in
    std::vector<Part> m_parts;
    std::vector<TextStamps::Copy> m_copies;
    std::vector<QRect> m_reaches; // of the copies, in the image's pixels, as the bands draw
    std::optional<TextStamps::Frame> m_frame; // the painter's since the last cut
};
