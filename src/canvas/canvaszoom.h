#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

// How large the canvas shows the skin: at 85 %, the specified size, or with each
// skin pixel a whole number of logical pixels across and down. Only the view
// changes; every position stays in twips.
//
// The canvas lays out in units: logical pixels of 15 twips at 85 %, skin pixels
// of 12.75 twips otherwise, so that a zoomed item sits on the skin pixel the
// console puts it on. A unit is scale() logical pixels.
class CanvasZoom {
public:
    // 85 %.
    CanvasZoom() = default;
    // Each skin pixel pixelsPerSkinPixel logical pixels (1 or more): 100 %, 200 %, ...
    static CanvasZoom wholePixels(int pixelsPerSkinPixel);

    int percent() const;
    bool specifiedSize() const { return m_pixels == 0; }
    // Logical pixels to a unit.
    int scale() const { return specifiedSize() ? 1 : m_pixels; }

    // Twips as whole units.
    int units(double twips) const;
    // A rectangle in twips as logical pixels, each side converted on its own.
    QRect pixels(double left, double top, double width, double height) const;
    // The canvas, 8160 x 6120 twips, in logical pixels.
    QSize pageSize() const;
    // The canvas twips the pointer at a logical pixel stands for: at 85 % the pixel's
    // own, otherwise the top-left corner of the skin pixel under it.
    QPoint twipsAt(QPoint pixel) const;

    // The items' lettering drawn in units.
    QFont lettering() const;
    // Whether the picture is smoothed as it is stretched; a zoomed skin shows its pixels.
    bool smoothPicture() const { return specifiedSize(); }

    bool operator==(const CanvasZoom&) const = default;

private:
    int m_pixels = 0; // to a skin pixel; 0 at 85 %
};
