#include "textstamps.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QStaticText>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// As many pictures never drawn again as a paint of a few dozen new texts leaves.
constexpr qsizetype kUndrawnAgainLimit = 32;
// Texts remembered as drawn directly, a megabyte or so.
constexpr qsizetype kDrawnDirectlyLimit = 1 << 16;

struct Glyph {
    QGlyphRun run; // this one glyph
    QImage mask;   // the pixels it touches, in white, cut to box
    QRect box;     // of those pixels, in the picture
};

bool Whole(qreal value)
{
    return value == std::floor(value);
}

bool Whole(const QRectF& rect)
{
    return Whole(rect.left()) && Whole(rect.top()) && Whole(rect.right()) && Whole(rect.bottom());
}

QImage Blank(QSize pixels, qreal ratio)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

// The pixels the glyph touches.
QRect TouchedBox(const QImage& mask)
{
    // Edges rather than a union of one-pixel rectangles: every pixel is looked at.
    const int width = mask.width(), height = mask.height();
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if (qAlpha(line[x])) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

bool Share(const Glyph& a, const Glyph& b)
{
    const QRect both = a.box & b.box;
    for (int y = both.top(); y <= both.bottom(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.mask.constScanLine(y - a.box.top()));
        const auto* q = reinterpret_cast<const QRgb*>(b.mask.constScanLine(y - b.box.top()));
        for (int x = both.left(); x <= both.right(); ++x)
            if (qAlpha(p[x - a.box.left()]) && qAlpha(q[x - b.box.left()]))
                return true;
    }
    return false;
}

} // namespace

TextStamps::TextStamps(QFont font, qsizetype budgetBytes)
    : m_font(std::move(font)), m_budget(budgetBytes)
{
}

void TextStamps::draw(QPainter& painter, const QStaticText& text, QPointF origin,
                      const QColor& colour, const QRect& clip) const
{
    const Copy found = copyOf(frameOf(painter), text, origin, colour, clip);
    if (found.layers.empty())
        drawDirectly(painter, text, origin, colour, clip);
    else
        paint(painter, found);
}

TextStamps::Frame TextStamps::frameOf(const QPainter& painter)
{
    const QTransform& world = painter.worldTransform();
    Frame frame;
    frame.ratio = painter.device()->devicePixelRatioF();
    frame.zoom = world.m11();
    frame.toDevice = world * QTransform::fromScale(frame.ratio, frame.ratio);
    // A copy lands on whole device pixels only; anything else is drawn as it comes.
    frame.copies = !painter.viewTransformEnabled() && world.type() <= QTransform::TxScale &&
                   frame.zoom > 0 && world.m22() == frame.zoom && Whole(frame.ratio * frame.zoom);
    return frame;
}

TextStamps::Copy TextStamps::copyOf(const Frame& frame, const QStaticText& text, QPointF origin,
                                    const QColor& colour, const QRect& clip) const
{
    if (!frame.copies)
        return {};
    const QPointF at = frame.toDevice.map(origin);
    const QRectF cut = clip.isNull() ? QRectF() : frame.toDevice.mapRect(QRectF(clip));
    if (!Whole(at.y()) || !Whole(cut))
        return {};
    const Stamp* stamp = stampFor(
        {text.text(), colour.rgba(), at.x() - std::floor(at.x()), frame.ratio, frame.zoom}, text);
    if (!stamp || stamp->layers.empty())
        return {};
    ++m_copies;
    return {stamp->layers, QPoint(int(std::floor(at.x())), int(at.y())), cut.toRect()};
}

QRect TextStamps::Copy::reach() const
{
    QRect placed;
    for (const Layer& layer : layers)
        placed |= layer.rect;
    placed.translate(whole);
    return clip.isNull() ? placed : placed & clip;
}

TextStamps::Hold::~Hold()
{
    if (--m_stamps.m_holds == 0)
        m_stamps.dropOldest(0);
}

void TextStamps::paint(QPainter& painter, const Copy& copy, QPoint shift)
{
    const QTransform world = painter.worldTransform();
    const bool scaled = !world.isIdentity();
    if (scaled)
        painter.setWorldTransform(QTransform());
    TextStamps::copy(painter, copy.layers, copy.whole + shift,
                     copy.clip.isNull() ? QRect() : copy.clip.translated(shift));
    if (scaled)
        painter.setWorldTransform(world);
}

void TextStamps::copy(QPainter& painter, std::span<const Layer> layers, QPoint whole,
                      const QRect& clip)
{
    for (const Layer& layer : layers) {
        const QRect placed = layer.rect.translated(whole);
        const QRect target = clip.isNull() ? placed : placed & clip;
        if (target.isEmpty())
            continue;
        const qreal ratio = layer.image.devicePixelRatio();
        painter.drawImage(QRectF(QPointF(target.topLeft()) / ratio, QSizeF(target.size()) / ratio),
                          layer.image, QRectF(target.translated(-placed.topLeft())));
    }
}

const TextStamps::Stamp* TextStamps::stampFor(const Key& key, const QStaticText& text) const
{
    const quint64 draw = ++m_draws;
    // Items of a kind lie one after another in a paint: the last text drawn is looked at first.
    if (!m_lastStamp || !(m_lastKey == key)) {
        const auto found = m_stamps.constFind(key);
        m_lastStamp = found != m_stamps.cend() ? &found.value() : nullptr;
        m_lastKey = key;
    }
    if (const Stamp* found = m_lastStamp) {
        found->used = draw;
        if (!found->drawnAgain) {
            found->drawnAgain = true;
            --m_undrawnAgain;
        }
        return found;
    }
    // A text whose picture alone would take the whole budget is not worth one.
    const QSizeF pixels = text.size() * (key.ratio * key.zoom);
    if (std::ceil(pixels.width()) * std::ceil(pixels.height()) * 4 > double(m_budget))
        return nullptr;
    if (!worthAPicture(key, draw))
        return nullptr;
    Stamp stamp = makeStamp(key, text);
    stamp.used = draw;
    dropOldest(stamp.bytes);
    m_held += stamp.bytes;
    ++m_undrawnAgain;
    m_lastStamp = &m_stamps.insert(key, std::move(stamp)).value();
    return m_lastStamp;
}

void TextStamps::dropOldest(qsizetype bytes) const
{
    // Copies found under a hold point into the pictures.
    while (m_holds == 0 && !m_stamps.isEmpty() && m_held + bytes > m_budget) {
        m_lastStamp = nullptr;
        const auto oldest =
            std::min_element(m_stamps.cbegin(), m_stamps.cend(),
                             [](const Stamp& a, const Stamp& b) { return a.used < b.used; });
        m_held -= oldest->bytes;
        if (!oldest->drawnAgain)
            --m_undrawnAgain;
        m_stamps.erase(oldest);
    }
}

bool TextStamps::worthAPicture(const Key& key, quint64 draw) const
{
    if (m_undrawnAgain < kUndrawnAgainLimit)
        return true;
    const size_t hash = qHash(key, 0);
    // Texts that come round only after many others, as every text of a full repaint
    // of such a skin, would be pushed out before they were drawn again.
    const quint64 soon = 2 * quint64(m_stamps.size() + kUndrawnAgainLimit);
    if (const auto last = m_drawnDirectly.constFind(hash);
        last != m_drawnDirectly.cend() && draw - last.value() <= soon) {
        m_drawnDirectly.erase(last);
        return true;
    }
    if (m_drawnDirectly.size() >= kDrawnDirectlyLimit)
        m_drawnDirectly.clear();
    m_drawnDirectly.insert(hash, draw);
    return false;
}

void TextStamps::clear()
{
    m_lastStamp = nullptr;
    m_stamps.clear();
    m_held = 0;
    m_undrawnAgain = 0;
    m_drawnDirectly.clear();
}

TextStamps::Stamp TextStamps::makeStamp(const Key& key, const QStaticText& text) const
{
    // Every device pixel the glyphs may touch: their ink, the layout's box, a logical
    // pixel of antialiasing.
    const qreal scale = key.ratio * key.zoom;
    const int margin = int(scale);
    const QFontMetricsF metrics(m_font);
    const QRectF ink = metrics.boundingRect(key.text).translated(0, metrics.ascent());
    const QRectF box = ink.united(QRectF(QPointF(), text.size()));
    const QRect bounds = QRectF(box.topLeft() * scale, box.size() * scale)
                             .translated(key.fraction, 0)
                             .toAlignedRect()
                             .adjusted(-margin, -margin, margin, margin);
    // The text's origin in the pictures, from the top-left of bounds, in the
    // painter's own pixels.
    const QPointF origin = QPointF(key.fraction - bounds.left(), -bounds.top()) / scale;
    const QColor colour = QColor::fromRgba(key.colour);
    // Each picture drawn with the painter's own scale, as the text would be.
    const auto paintOn = [&key](QImage& image, const QColor& pen, const auto& paint) {
        QPainter painter(&image);
        painter.scale(key.zoom, key.zoom);
        painter.setPen(pen);
        paint(painter);
    };

    // The glyphs as the text's layout places them, each with the pixels it touches.
    QTextLayout layout(key.text, m_font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    // One picture and painter for every glyph in turn, cleared where the last one drew:
    // a painter begun on a picture of each would cost more than the glyph.
    std::vector<Glyph> glyphs;
    QImage mask = Blank(bounds.size(), key.ratio);
    uchar* const maskBits = mask.bits();
    QPainter masking(&mask);
    masking.scale(key.zoom, key.zoom);
    masking.setPen(Qt::white);
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (qsizetype i = 0; i < run.glyphIndexes().size(); ++i) {
            Glyph glyph{run, {}, {}};
            glyph.run.setGlyphIndexes({run.glyphIndexes()[i]});
            glyph.run.setPositions({run.positions()[i]});
            masking.drawGlyphRun(origin, glyph.run);
            glyph.box = TouchedBox(mask);
            if (glyph.box.isEmpty())
                continue;
            glyph.mask = mask.copy(glyph.box);
            for (int y = glyph.box.top(); y <= glyph.box.bottom(); ++y)
                std::fill_n(reinterpret_cast<QRgb*>(maskBits + y * mask.bytesPerLine()) +
                                glyph.box.left(),
                            glyph.box.width(), QRgb(0));
            glyphs.push_back(std::move(glyph));
        }
    }
    masking.end();

    // Each glyph goes one layer above the last of the earlier glyphs it shares a pixel with.
    std::vector<std::size_t> layerOf(glyphs.size(), 0);
    std::size_t layers = 0;
    for (std::size_t j = 0; j < glyphs.size(); ++j) {
        for (std::size_t i = 0; i < j; ++i)
            if (layerOf[i] >= layerOf[j] && Share(glyphs[i], glyphs[j]))
                layerOf[j] = layerOf[i] + 1;
        layers = std::max(layers, layerOf[j] + 1);
    }
    Stamp stamp;
    for (std::size_t layer = 0; layer < layers; ++layer) {
        QRect touched;
        for (std::size_t j = 0; j < glyphs.size(); ++j)
            if (layerOf[j] == layer)
                touched |= glyphs[j].box;
        // Drawn where the masks were and cut out: the glyphs land on the same pixels.
        QImage whole = Blank(bounds.size(), key.ratio);
        paintOn(whole, colour, [&](QPainter& painter) {
            for (std::size_t j = 0; j < glyphs.size(); ++j)
                if (layerOf[j] == layer)
                    painter.drawGlyphRun(origin, glyphs[j].run);
        });
        QImage image = whole.copy(touched);
        image.setDevicePixelRatio(key.ratio);
        stamp.bytes += image.sizeInBytes();
        stamp.layers.push_back({std::move(image), touched.translated(bounds.topLeft())});
    }

    // Should the layout place a glyph otherwise than the text's own, or a glyph reach
    // past bounds, the text is drawn directly.
    const int around = 8 * margin;
    const QRect checked = bounds.adjusted(-around, -around, around, around);
    const QPointF checkedOrigin = QPointF(key.fraction - checked.left(), -checked.top()) / scale;
    for (const QColor& ground : {QColor(Qt::black), QColor(Qt::white), QColor(0x80, 0x40, 0xc0)}) {
        QImage direct(checked.size(), QImage::Format_RGB32);
        direct.setDevicePixelRatio(key.ratio);
        direct.fill(ground);
        QImage copied = direct;
        paintOn(direct, colour, [&](QPainter& painter) {
            drawDirectly(painter, text, checkedOrigin, colour, QRect());
        });
        QPainter copying(&copied);
        copy(copying, stamp.layers, -checked.topLeft(), QRect());
        copying.end();
        if (direct != copied) {
            stamp.layers.clear();
            break;
        }
    }
    return stamp;
}

void TextStamps::drawDirectly(QPainter& painter, const QStaticText& text, QPointF origin,
                              const QColor& colour, const QRect& clip) const
{
    painter.save();
    // Within any clip the painter has already.
    if (!clip.isNull())
        painter.setClipRect(clip, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    // A painter in the font already, as a paint of many texts sets it once, keeps it:
    // setting it makes a font for the device again.
    if (painter.font() != m_font)
        painter.setFont(m_font);
    painter.setPen(colour);
    painter.drawStaticText(origin, text);
    painter.restore();
}
