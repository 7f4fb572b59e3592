/*
 * Paints a list of rectangles in one colour, either by a single drawRects or split over threads.
 * The split path reads the painter's transform, hints, mode and opacity once, then gives each band
 * a QPainter of its own over that band's rows of the target image, since one QPainter can't be
 * shared between threads.
 */
#include "bandedfill.h"

#include "layercache.h"
#include "rowbands.h"
#include "windows/sidebyside.h"

#include <QPaintEngine>
#include <QPainter>
#include <QThreadPool>

void FillRects(QPainter& painter, const std::vector<QRect>& rects, const QColor& colour)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // A clip set on the painter rules the bands out, because their painters are given only the
    // system clip.
    QImage* image = rects.size() >= kBandedFillFrom && !painter.hasClipping() &&
                            QThreadPool::globalInstance()->maxThreadCount() >= 2
                        ? WholePixelImage(painter)
                        : nullptr;
    if (!image) {
        painter.drawRects(rects.data(), int(rects.size()));
        return;
    }
    // What the paint may touch, in the image's pixels.
    const QRegion system = painter.paintEngine()->systemClip();
    const QRegion within = system.isEmpty() ? QRegion(image->rect()) : system & image->rect();
    const std::vector<QRect> bands = RowBands(within.boundingRect());
    const QTransform toDevice = painter.deviceTransform();
    const int scale = int(toDevice.m22());
    const int shiftY = int(toDevice.dy());
    const QPainter::RenderHints hints = painter.renderHints();
    const QPainter::CompositionMode mode = painter.compositionMode();
    const qreal opacity = painter.opacity();
    // Once here: asking for the pixels in each thread would count a detach in each.
    uchar* const bits = image->bits();
    RunSideBySide(bands.size(), [&](std::size_t b) {
        const QRect& rows = bands[b];
        std::vector<QRect> meeting;
        for (const QRect& rect : rects) {
            // Whole device pixels to a pixel, a whole number of them away.
            const QRect box = rect.normalized();
            // With scale 2 and shiftY 10, a box of rows 5 to 7 covers device rows 20 to 25, so
            // bands ending at 19 or starting at 26 skip it.
            if (box.top() * scale + shiftY <= rows.bottom() &&
                (box.bottom() + 1) * scale + shiftY > rows.top())
                meeting.push_back(rect);
        }
        if (meeting.empty())
            return;
        QImage band = RowsOf(*image, bits, rows);
        QPainter filler(&band);
        filler.setClipRegion((within & rows).translated(0, -rows.top()));
        // The shift is multiplied on the right, so it applies after the scaling, in device pixels.
        filler.setWorldTransform(toDevice * QTransform::fromTranslate(0, -rows.top()));
        filler.setRenderHints(hints);
        filler.setCompositionMode(mode);
        filler.setOpacity(opacity);
        filler.setPen(Qt::NoPen);
        filler.setBrush(colour);
        filler.drawRects(meeting.data(), int(meeting.size()));
    });
}
