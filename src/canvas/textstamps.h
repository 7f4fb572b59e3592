#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTransform>

#include <span>
#include <vector>

class QPainter;
class QStaticText;

// Draws texts exactly as QPainter::drawStaticText does, from pictures of each
// text in each colour drawn once and then copied: a copy costs a quarter of
// drawing the glyphs again. Where two glyphs of a text share a pixel, drawing
// blends them one after the other; so a text's glyphs go to layers, no two
// glyphs of a layer sharing a pixel, copied in the glyphs' order. Thousands of
// items share a handful of captions and colours; the pictures kept stay within
// a budget, the least recently drawn going first to make room.
//
// Making a picture costs many direct draws, so it pays only for a text drawn
// again. While the pictures lately made were drawn again, a new text gets one at
// once; once many were not, as where every item has a caption of its own, a new
// text is drawn directly and gets its picture when it is drawn again soon, before
// the pictures made meanwhile would have pushed it out.
//
// Pictures are made in device pixels, for the painter's scale and the fraction
// of a pixel the text starts at, and copied onto whole device pixels. A painter
// scaled, the screen's scale included, by a whole number of device pixels to a
// pixel, alike across and down, copies; any other draws the text directly, as
// does a text whose top or clip falls between device pixels.
class TextStamps {
    struct Layer {
        QImage image;
        QRect rect; // in device pixels, from the text's whole-pixel origin
    };

public:
    explicit TextStamps(QFont font, qsizetype budgetBytes = 2 * 1024 * 1024);

    // What a draw copies, in the device pixels of the painter it was found for, that
    // painter's origin at the device's own: none when the text is drawn directly.
    struct Copy {
        std::span<const Layer> layers;
        QPoint whole; // the text's whole-pixel origin
        QRect clip;   // null: uncut
        // The device pixels it covers.
        QRect reach() const;
    };
    // While one lasts no picture is dropped, so that the copies found meanwhile stay good.
    class Hold {
    public:
        explicit Hold(const TextStamps& stamps) : m_stamps(stamps) { ++stamps.m_holds; }
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        const TextStamps& m_stamps;
    };

    // The text in the stamps' font and the colour, with its layout's top-left at
    // origin, cut to clip unless clip is null. Leaves the painter as it was.
    void draw(QPainter& painter, const QStaticText& text, QPointF origin, const QColor& colour,
              const QRect& clip = QRect()) const;
    // How a painter's transform places copies: good for its draws until it changes.
    struct Frame {
        QTransform toDevice; // its world and the device's scale
        qreal ratio = 1;
        qreal zoom = 1;
        bool copies = false; // whether it may copy at all
    };
    static Frame frameOf(const QPainter& painter);
    // The copy that draw() would make in frame, its picture made now if draw() would make it.
    Copy copyOf(const Frame& frame, const QStaticText& text, QPointF origin, const QColor& colour,
                const QRect& clip = QRect()) const;
    // Makes a copy found by copyOf() with the device's pixels moved by shift. Reads nothing
    // else of the stamps, so that any thread may while a hold lasts.
    static void paint(QPainter& painter, const Copy& copy, QPoint shift = QPoint());
    // What draw() does with a text it does not copy.
    void drawDirectly(QPainter& painter, const QStaticText& text, QPointF origin,
                      const QColor& colour, const QRect& clip) const;
    // Drops every picture, as when the texts drawn so far will not come again.
    void clear();

    // What the pictures kept take.
    qsizetype bytes() const { return m_held; }
    // How many pictures are kept, and how many texts were drawn by copying one.
    qsizetype pictures() const { return m_stamps.size(); }
    qint64 copies() const { return m_copies; }

private:
    struct Key {
        QString text;
        QRgb colour;
        double fraction; // of the origin's device x, which places the glyphs between pixels
        qreal ratio;     // device pixels to a logical pixel of the device
        qreal zoom;      // the painter's scale
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed) noexcept
    {
        return qHashMulti(seed, key.text, key.colour, key.fraction, key.ratio, key.zoom);
    }
    struct Stamp {
        std::vector<Layer> layers; // none: drawn directly
        // What making its pictures took; one that failed its check counts too, since
        // making it again would cost as much.
        qsizetype bytes = 0;
        mutable quint64 used = 0; // the draw that last asked for it
        mutable bool drawnAgain = false;
    };

    const Stamp* stampFor(const Key& key, const QStaticText& text) const;
    // Whether a text not yet in a picture is worth one at this draw; remembers it otherwise.
    bool worthAPicture(const Key& key, quint64 draw) const;
    Stamp makeStamp(const Key& key, const QStaticText& text) const;
    // Makes room for bytes more, dropping the least recently drawn pictures.
    void dropOldest(qsizetype bytes) const;
    // The layers with the text's whole-pixel origin at whole, cut to clip unless it is
    // null; both in device pixels.
    static void copy(QPainter& painter, std::span<const Layer> layers, QPoint whole,
                     const QRect& clip);

    const QFont m_font;
    const qsizetype m_budget;
    mutable QHash<Key, Stamp> m_stamps;
    // The key last looked up and its stamp, null when it has none, until the stamps change.
    mutable Key m_lastKey{};
    mutable const Stamp* m_lastStamp = nullptr;
    mutable qsizetype m_held = 0;
    // Pictures kept that were never drawn again, and the draw that last drew directly
    // each text for want of a picture, by its key's hash: a clash only makes a
    // picture early.
    mutable qsizetype m_undrawnAgain = 0;
    mutable QHash<size_t, quint64> m_drawnDirectly;
    mutable quint64 m_draws = 0;
    mutable qint64 m_copies = 0;
    mutable int m_holds = 0;
};
