#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>

class QPainter;

// The image the painter draws on when its logical pixels land on whole pixels of it,
// a whole number of them across and as many down, as on a window's backing store;
// null on any other device or with any other transform.
QImage* WholePixelImage(const QPainter& painter);

// What a transparent layer last painted, so that a repaint of pixels no item of
// it changed copies them instead of drawing every item again. The pixels come
// from the painter's device as the layer leaves them, together with the pixels
// the widgets beneath had put there first: a copy is made only where these
// match, so that a change beneath shows without the layer being told of it.
//
// Only a painter onto an image at a whole number of device pixels to a pixel,
// as a window's backing store, is served; on any other a rectangle is never
// copied and the layer draws as it would without the cache.
class LayerCache {
public:
    // The layer's size in logical pixels.
    explicit LayerCache(QSize size = {}) : m_size(size) {}

    void resize(QSize size);
    // Its items changed within rect: the next paint there draws them.
    // Only what lies on the layer, which alone is painted, so that the region stays small.
    void invalidate(const QRect& rect) { m_stale += rect & QRect(QPoint(), m_size); }
    void invalidateAll() { m_stale = QRect(QPoint(), m_size); }
    // Gives back the pictures; the next paint served draws everything and keeps it anew.
    void drop();

    // One rectangle of a paint, in the layer's logical pixels, from before the layer
    // draws into it to after.
    class Paint {
    public:
        Paint(LayerCache& cache, QPainter& painter, const QRect& rect);
        // Copies what the layer painted over the same pixels; false when it must draw.
        bool restored();
        // Keeps what the layer has drawn, after a paint that was not restored.
        void record();

    private:
        LayerCache& m_cache;
        QImage* m_device = nullptr; // null: nothing is served
        QRect m_rect;               // logical
        QRect m_pixels;             // in m_device
        QRect m_kept;               // the same pixels in the cache's images
        bool m_beneathKept = false; // the device's pixels before the layer drew are in the cache
    };

private:
    // Makes the images fit the device's format and scale; false when it cannot serve.
    bool fit(const QImage& device, int scale);

    QSize m_size;
    int m_scale = 0;
    QImage m_beneath; // what the widgets beneath had painted
    QImage m_shown;   // the same with the layer's items over it
    QRegion m_stale = QRect(QPoint(), m_size);
};
