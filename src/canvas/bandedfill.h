#pragma once

#include <QColor>
#include <QRect>

#include <cstddef>
#include <vector>

class QPainter;

// From so many rectangles a fill is worth the threads; below, filling takes about what
// starting them does.
inline constexpr std::size_t kBandedFillFrom = 2048;

// Fills the rectangles, in the painter's coordinates, with colour and no outline, in
// their order, leaving the painter with that pen and brush. Onto an image at a whole
// number of device pixels to a pixel, as a window's backing store, many are filled in
// horizontal bands of the image's rows at once, a thread to a band: each band fills
// its own rows with every rectangle meeting them in their order, so the pixels come
// out as one thread fills them.
void FillRects(QPainter& painter, const std::vector<QRect>& rects, const QColor& colour);
