/*
 * Draws a test background from formulas, and puts into words where two pictures part.
 */
#include "pictures.h"

#include <QPoint>

QImage SmoothPicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    // Both sides must be at least 2, since these are divisors below.
    const int right = size.width() - 1, bottom = size.height() - 1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 255 / right, y * 255 / bottom, (x * 3 + y * 5) % 256));
    return picture;
}

QString Differences(const QImage& a, const QImage& b)
{
    int differing = 0;
    // Stays at -1,-1 when no pixel differs.
    QPoint first(-1, -1);
    // The count is touched only on a differing pixel, so only the first one sets the point.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && differing++ == 0)
                first = QPoint(x, y);
    return QStringLiteral("%1 pixels differ, the first at %2,%3")
        .arg(differing)
        .arg(first.x())
        .arg(first.y());
}
