#include "textstamps.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QStaticText>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

struct Glyph {
    QGlyphRun run; // this one glyph
    QImage mask;   // the pixels it touches, in white
    QRect box;     // of those pixels, in logical pixels
};

QImage Blank(QSize size, qreal ratio)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

// The logical pixels that hold a pixel the glyph touches.
QRect TouchedBox(const QImage& mask, qreal ratio)
{
    QRect box;
    for (int y = 0; y < mask.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < mask.width(); ++x)
            if (qAlpha(line[x]))
                box |= QRect(int(x / ratio), int(y / ratio), 1, 1);
    }
    return box;
}

bool Share(const Glyph& a, const Glyph& b, qreal ratio)
{
    const QRect both = a.box & b.box;
    if (both.isEmpty())
        return false;
    const QRect pixels(both.topLeft() * ratio, both.size() * ratio);
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.mask.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.mask.constScanLine(y));
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            if (qAlpha(p[x]) && qAlpha(q[x]))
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
    // A copy lands on whole device pixels only; anything else is drawn as it comes.
    const qreal ratio = painter.device()->devicePixelRatioF();
    const Stamp* stamp =
        ratio == std::floor(ratio) && painter.worldTransform().isIdentity() &&
                origin.y() == std::floor(origin.y())
            ? stampFor({text.text(), colour.rgba(), origin.x() - std::floor(origin.x()), ratio},
                       text)
            : nullptr;
    if (!stamp || stamp->layers.empty()) {
        drawDirectly(painter, text, origin, colour, clip);
        return;
    }
    const QPoint whole = QPoint(int(std::floor(origin.x())), int(origin.y()));
    for (const Layer& layer : stamp->layers) {
        const QRect placed = layer.rect.translated(whole);
        const QRect target = clip.isNull() ? placed : placed & clip;
        if (target.isEmpty())
            continue;
        const QRect source((target.topLeft() - placed.topLeft()) * ratio, target.size() * ratio);
        painter.drawImage(target, layer.image, source);
    }
}

const TextStamps::Stamp* TextStamps::stampFor(const Key& key, const QStaticText& text) const
{
    if (const auto found = m_stamps.constFind(key); found != m_stamps.cend())
        return &found.value();
    if (m_spent >= m_budget)
        return nullptr;
    return &m_stamps.insert(key, makeStamp(key, text)).value();
}

qsizetype TextStamps::bytes() const
{
    qsizetype bytes = 0;
    for (const Stamp& stamp : m_stamps)
        for (const Layer& layer : stamp.layers)
            bytes += layer.image.sizeInBytes();
    return bytes;
}

TextStamps::Stamp TextStamps::makeStamp(const Key& key, const QStaticText& text) const
{
    // Every pixel the glyphs may touch: their ink, the layout's box, a pixel of antialiasing.
    const QFontMetricsF metrics(m_font);
    const QRectF ink = metrics.boundingRect(key.text).translated(0, metrics.ascent());
    const QRect bounds = ink.united(QRectF(QPointF(), text.size()))
                             .translated(key.fraction, 0)
                             .toAlignedRect()
                             .adjusted(-1, -1, 1, 1);
    // The pictures' own coordinates, from the top-left of bounds.
    const QPointF origin(key.fraction - bounds.left(), -bounds.top());
    const QColor colour = QColor::fromRgba(key.colour);

    // The glyphs as the text's layout places them, each with the pixels it touches.
    QTextLayout layout(key.text, m_font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    std::vector<Glyph> glyphs;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (qsizetype i = 0; i < run.glyphIndexes().size(); ++i) {
            Glyph glyph{run, Blank(bounds.size(), key.ratio), {}};
            glyph.run.setGlyphIndexes({run.glyphIndexes()[i]});
            glyph.run.setPositions({run.positions()[i]});
            QPainter painter(&glyph.mask);
            painter.setPen(Qt::white);
            painter.drawGlyphRun(origin, glyph.run);
            painter.end();
            glyph.box = TouchedBox(glyph.mask, key.ratio);
            if (!glyph.box.isEmpty())
                glyphs.push_back(std::move(glyph));
        }
    }

    // Each glyph goes one layer above the last of the earlier glyphs it shares a pixel with.
    std::vector<std::size_t> layerOf(glyphs.size(), 0);
    std::size_t layers = 0;
    for (std::size_t j = 0; j < glyphs.size(); ++j) {
        for (std::size_t i = 0; i < j; ++i)
            if (layerOf[i] >= layerOf[j] && Share(glyphs[i], glyphs[j], key.ratio))
                layerOf[j] = layerOf[i] + 1;
        layers = std::max(layers, layerOf[j] + 1);
    }
    Stamp stamp;
    for (std::size_t layer = 0; layer < layers; ++layer) {
        QRect box;
        for (std::size_t j = 0; j < glyphs.size(); ++j)
            if (layerOf[j] == layer)
                box |= glyphs[j].box;
        QImage image = Blank(box.size(), key.ratio);
        QPainter painter(&image);
        painter.setPen(colour);
        for (std::size_t j = 0; j < glyphs.size(); ++j)
            if (layerOf[j] == layer)
                painter.drawGlyphRun(origin - box.topLeft(), glyphs[j].run);
        painter.end();
        m_spent += image.sizeInBytes();
        stamp.layers.push_back({std::move(image), box.translated(bounds.topLeft())});
    }

    // Should the layout place a glyph otherwise than the text's own, or a glyph reach
    // past bounds, the text is drawn directly.
    const QRect checked = bounds.adjusted(-8, -8, 8, 8);
    for (const QColor& ground : {QColor(Qt::black), QColor(Qt::white), QColor(0x80, 0x40, 0xc0)}) {
        QImage direct(checked.size() * key.ratio, QImage::Format_RGB32);
        direct.setDevicePixelRatio(key.ratio);
        direct.fill(ground);
        QImage copied = direct;
        QPainter drawing(&direct);
        drawDirectly(drawing, text, QPointF(key.fraction - checked.left(), -checked.top()), colour,
                     QRect());
        drawing.end();
        QPainter copying(&copied);
        for (const Layer& layer : stamp.layers)
            copying.drawImage(layer.rect.topLeft() - checked.topLeft(), layer.image);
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
    if (!clip.isNull())
        painter.setClipRect(clip);
    painter.setFont(m_font);
    painter.setPen(colour);
    painter.drawStaticText(origin, text);
    painter.restore();
}
