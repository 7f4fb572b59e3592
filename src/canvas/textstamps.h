#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

class QPainter;
class QStaticText;

// Draws texts exactly as QPainter::drawStaticText does, from pictures of each
// text in each colour drawn once and then copied: a copy costs a quarter of
// drawing the glyphs again. Where two glyphs of a text share a pixel, drawing
// blends them one after the other; so a text's glyphs go to layers, no two
// glyphs of a layer sharing a pixel, copied in the glyphs' order. Thousands of
// items share a handful of captions and colours; past a budget of pictures, a
// text is drawn directly.
class TextStamps {
public:
    explicit TextStamps(QFont font, qsizetype budgetBytes = 2 * 1024 * 1024);

    // The text in the stamps' font and the colour, with its layout's top-left at
    // origin, cut to clip unless clip is null. Leaves the painter as it was.
    void draw(QPainter& painter, const QStaticText& text, QPointF origin, const QColor& colour,
              const QRect& clip = QRect()) const;
    // What the pictures kept take.
    qsizetype bytes() const;

private:
    struct Key {
        QString text;
        QRgb colour;
        double fraction; // of the origin's x, which places the glyphs between pixels
        qreal ratio;     // device pixels to a logical pixel
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed) noexcept
    {
        return qHashMulti(seed, key.text, key.colour, key.fraction, key.ratio);
    }
    struct Layer {
        QImage image;
        QRect rect; // in logical pixels, from the text's whole-pixel origin
    };
    struct Stamp {
        std::vector<Layer> layers; // none: drawn directly
    };

    const Stamp* stampFor(const Key& key, const QStaticText& text) const;
    Stamp makeStamp(const Key& key, const QStaticText& text) const;
    void drawDirectly(QPainter& painter, const QStaticText& text, QPointF origin,
                      const QColor& colour, const QRect& clip) const;

    const QFont m_font;
    const qsizetype m_budget;
    mutable QHash<Key, Stamp> m_stamps;
    // The pictures made, kept or not: the budget's measure. Texts drawn directly
    // after all count too, since making their pictures cost as much.
    mutable qsizetype m_spent = 0;
};
