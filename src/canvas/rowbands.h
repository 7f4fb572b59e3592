#pragma once

#include <QImage>
#include <QRect>

#include <vector>

// Horizontal bands of bounds' rows, one for each thread the pool may run and no
// thinner than a caption, for threads that paint one band of an image each.
std::vector<QRect> RowBands(const QRect& bounds);

// The rows of image, whose pixels start at bits, as an image of their own on those
// pixels; at one pixel to a pixel.
QImage RowsOf(const QImage& image, uchar* bits, const QRect& rows);
