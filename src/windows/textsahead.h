#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QString>

#include <future>
#include <vector>

class QPainter;
class QPaintDevice;

// Lines of text laid out ahead of their first paint, on the font thread (fontthread.h),
// while the window is built: the font loaded, the text shaped and its glyphs drawn once, so
// that the paint copies glyphs where it would do all of that itself. A text is drawn from
// what was laid out only where QPainter::drawText would draw it in the same place: the same
// text, font, box size and flags, left to right on a device of the same resolution, fitting
// its box.
class TextsAhead {
public:
    struct Text {
        QString text;
        QSize box; // of the rectangle it is drawn in
        int flags; // Qt::AlignmentFlag and Qt::TextFlag, as drawText takes them
    };

    // Lays out each text in font as drawText would on device, which must outlive the call.
    // Made on the GUI thread.
    TextsAhead(const QFont& font, const std::vector<Text>& texts, const QPaintDevice& device);
    TextsAhead(const TextsAhead&) = delete;
    TextsAhead& operator=(const TextsAhead&) = delete;
    ~TextsAhead();

    // Draws text in rect with the painter's pen as painter.drawText(rect, flags, text)
    // would. False, drawing nothing, where that text was not laid out for that.
    bool draw(QPainter& painter, const QRect& rect, int flags, const QString& text) const;

private:
    struct Laid {
        Text text;
        QPointF origin; // of the glyph runs in the box
        QList<QGlyphRun> runs;
    };
    struct Resolution {
        int dpiX = 0, dpiY = 0;
        qreal ratio = 1;
        bool operator==(const Resolution&) const = default;
    };

    static Resolution ResolutionOf(const QPaintDevice& device);
    // The layout last handed to the thread.
    static std::shared_future<std::vector<Laid>>& NewestLaid();
    static std::vector<Laid> LayOut(const QFont& font, const std::vector<Text>& texts,
                                    Resolution resolution);

    QFont m_font;
    Resolution m_resolution;
    std::shared_future<std::vector<Laid>> m_laid;
};

// A widget whose texts are laid out ahead; the program's style draws them from that.
class WithTextsAhead {
public:
    virtual const TextsAhead* textsAhead() const = 0;

protected:
    ~WithTextsAhead() = default;
};
