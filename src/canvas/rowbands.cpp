/*
 * Cuts a rectangle into stacked bands, and wraps one band's rows as an image over the same memory.
 */
#include "rowbands.h"

#include <QThreadPool>

#include <algorithm>

namespace {

// Rows a band has at least: fewer would cut most captions in two.
constexpr int kLeastRows = 24;

} // namespace

std::vector<QRect> RowBands(const QRect& bounds)
{
    // 100 rows allow four bands if the pool has the threads; 10 rows divide to 0, raised to 1.
    const int count = std::clamp(bounds.height() / kLeastRows, 1,
                                 QThreadPool::globalInstance()->maxThreadCount());
    std::vector<QRect> bands;
    for (int i = 0; i < count; ++i) {
        // Both edges come from the full height, so bands meet exactly: 100 rows in three start at
        // 0, 33 and 66.
        const int top = bounds.top() + bounds.height() * i / count;
        const int bottom = bounds.top() + bounds.height() * (i + 1) / count;
        bands.emplace_back(bounds.left(), top, bounds.width(), bottom - top);
    }
    return bands;
}

QImage RowsOf(const QImage& image, uchar* bits, const QRect& rows)
{
    // Nothing is copied: the pixels at bits must outlive the result.
    return QImage(bits + qsizetype(rows.top()) * image.bytesPerLine(), image.width(), rows.height(),
                  image.bytesPerLine(), image.format());
}
