#include "textsahead.h"

#include "fontthread.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

#include <memory>
#include <utility>

namespace {

// Takes the places QPainter::drawText puts its text items at, drawing nothing.
class PlacesEngine final : public QPaintEngine {
public:
    PlacesEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& place, const QTextItem&) override { places.push_back(place); }
    Type type() const override { return QPaintEngine::User; }

    std::vector<QPointF> places;
};

class PlacesDevice final : public QPaintDevice {
public:
    PlacesDevice(int dpiX, int dpiY) : m_dpiX(dpiX), m_dpiY(dpiY) {}

    QPaintEngine* paintEngine() const override { return &m_engine; }
    PlacesEngine& engine() { return m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_dpiX;
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_dpiY;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 1 << 16; // sizes: room for any box
        }
    }

private:
    int m_dpiX, m_dpiY;
    mutable PlacesEngine m_engine;
};

// Boxes are laid out here, away from the origin, so that every place in them is positive
// and rounds to Qt's fixed point the same way wherever the box is drawn.
constexpr int kBoxAt = 1 << 12;

// Whether drawText lays the text out in one run of glyphs, as the thread's own layout does:
// no mnemonic, tab or line break to handle, no line drawn through or under it.
bool PlainLine(const QFont& font, const QString& text)
{
    return !text.isEmpty() && !text.contains(QLatin1Char('&')) &&
           !text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char('\n')) &&
           !text.contains(QChar::LineSeparator) && !font.underline() && !font.overline() &&
           !font.strikeOut();
}

} // namespace

TextsAhead::TextsAhead(const QFont& font, const std::vector<Text>& texts,
                       const QPaintDevice& device)
    : m_font(font), m_resolution(ResolutionOf(device))
{
    // A font of the thread's own: one shared between threads would have its engine looked
    // up by each in turn. It must lay out as this one does, so it has to compare equal.
    QFont own;
    if (!own.fromString(font.toString()) || own != font)
        return;
    auto layOut = std::make_shared<std::packaged_task<std::vector<Laid>()>>(
        [own, texts, resolution = m_resolution] { return LayOut(own, texts, resolution); });
    m_laid = layOut->get_future().share();
    NewestLaid() = m_laid;
    RunOnFontThread([layOut] { (*layOut)(); });
}

std::shared_future<std::vector<TextsAhead::Laid>>& TextsAhead::NewestLaid()
{
    // Kept to the end of the process, as the thread is.
    static auto* const newest = new std::shared_future<std::vector<Laid>>;
    return *newest;
}

TextsAhead::~TextsAhead()
{
    // The thread may still be laying them out with what this window's fonts use.
    if (m_laid.valid())
        m_laid.wait();
}

TextsAhead::Resolution TextsAhead::ResolutionOf(const QPaintDevice& device)
{
    return {device.logicalDpiX(), device.logicalDpiY(), device.devicePixelRatioF()};
}

std::vector<TextsAhead::Laid> TextsAhead::LayOut(const QFont& font, const std::vector<Text>& texts,
                                                 Resolution resolution)
{
    std::vector<Laid> laid;
    PlacesDevice device(resolution.dpiX, resolution.dpiY);
    QPainter painter(&device);
    painter.setFont(font);
    painter.setLayoutDirection(Qt::LeftToRight); // as widgets paint
    for (const Text& text : texts) {
        if (!PlainLine(font, text.text))
            continue;
        // Where drawText places the line: Qt's own sums and rounding, not a copy of them.
        const QRect box(QPoint(kBoxAt, kBoxAt), text.box);
        device.engine().places.clear();
        painter.drawText(box, text.flags, text.text);
        if (device.engine().places.size() != 1)
            continue;
        QTextLayout layout(text.text, painter.font(), &device);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(0x01000000); // drawText's width for a line it does not wrap
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        // A line wider or taller than its box is clipped to it, and places it off-box round
        // differently: drawn by drawText itself.
        if (layout.lineCount() != 1 || line.naturalTextWidth() > text.box.width() ||
            line.height() > text.box.height())
            continue;
        const QPointF origin = device.engine().places.front() - QPointF(box.topLeft()) -
                               QPointF(line.x(), line.y() + line.ascent());
        laid.push_back({text, origin, layout.glyphRuns()});
    }
    painter.end();

    // Each glyph drawn once, so that the font engine keeps it for the paint.
    for (const Laid& text : laid) {
        QImage drawn(text.text.box * resolution.ratio, QImage::Format_ARGB32_Premultiplied);
        if (drawn.isNull())
            continue;
        drawn.setDevicePixelRatio(resolution.ratio);
        drawn.fill(Qt::transparent);
        QPainter glyphs(&drawn);
        for (const QGlyphRun& run : text.runs)
            glyphs.drawGlyphRun(text.origin, run);
    }
    return laid;
}

bool TextsAhead::draw(QPainter& painter, const QRect& rect, int flags, const QString& text) const
{
    if (!m_laid.valid() || !painter.device() ||
        !(ResolutionOf(*painter.device()) == m_resolution) || painter.font() != m_font ||
        painter.layoutDirection() != Qt::LeftToRight ||
        painter.backgroundMode() != Qt::TransparentMode)
        return false;
    // Every layout handed to the thread so far done, this one with them: a later window's
    // texts in the same font are laid out with the engines these draw with, and the
    // thread takes the layouts in turn.
    NewestLaid().wait();
    for (const Laid& laid : m_laid.get()) {
        if (laid.text.text != text || laid.text.flags != flags || laid.text.box != rect.size())
            continue;
        const QPointF origin = QPointF(rect.topLeft()) + laid.origin;
        for (const QGlyphRun& run : laid.runs)
            painter.drawGlyphRun(origin, run);
        return true;
    }
    return false;
}
