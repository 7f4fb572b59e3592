/*
 * Renders a widget that calls FillRects into an image, once with the global thread pool held to
 * one thread and once with eight, and compares the images. The rectangles come from a generator
 * with a fixed seed, so each widget gets the same ones. A third image, filled with a colour that
 * cannot be seen, guards against two paints that agree because neither drew anything.
 */
#include "canvas/bandedfill.h"
#include "support/pictures.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QThreadPool>
#include <QWidget>

#include <cstdint>
#include <vector>

// Many rectangles filled by threads in bands of rows, compared pixel for pixel with
// the same filled on one thread, through a widget's paint as the canvas fills them.
namespace {

// Held at or above kBandedFillFrom by the assertion: with fewer, both paints might fill in the
// same way and their agreement would tell nothing.
constexpr int kRects = 5000;
static_assert(std::size_t(kRects) >= kBandedFillFrom);

// Overlapping rectangles of every size, some reaching off the widget, some given
// with their corners swapped.
std::vector<QRect> ScatteredRects()
{
    // A fixed seed repeats the same sequence at each call. The unsigned product wraps as intended,
    // and the low 8 bits, the least random of such a generator, are dropped.
    std::uint32_t seed = 31;
    const auto next = [&seed](std::uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % range);
    };
    std::vector<QRect> rects;
    for (int i = 0; i < kRects; ++i) {
        // Left runs from -30 to 429 and top from -30 to 329, against a widget of 400 by 300. Every
        // third rectangle is up to 40 high, the others up to 3.
        const QRect rect(next(460) - 30, next(360) - 30, next(60) + 1,
                         next(i % 3 == 0 ? 40 : 3) + 1);
        // Swapped corners give a negative size: 10 wide from x = 5 has its edges at 5 and 14, and
        // reads as -8 wide when swapped.
        rects.push_back(i % 97 == 0 ? QRect(rect.bottomRight(), rect.topLeft()) : rect);
    }
    return rects;
}

class Filled final : public QWidget {
public:
    Filled(QColor colour, int scale) : m_colour(colour), m_scale(scale) { resize(400, 300); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.scale(m_scale, m_scale);
        FillRects(painter, m_rects, m_colour);
    }

private:
    const std::vector<QRect> m_rects = ScatteredRects();
    const QColor m_colour;
    const int m_scale;
};

// The widget's pixels where region lies, filled with so many threads at most.
QImage Painted(QWidget& widget, qreal ratio, const QRegion& region, int threads)
{
    // The limit holds for the whole process, so the former one is put back before returning.
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int before = pool.maxThreadCount();
    pool.setMaxThreadCount(threads);
    // Room for the offset of 20 by 10 that the widget is rendered at, so that its origin is not
    // the image's.
    QImage image((widget.size() + QSize(20, 10)) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A ground that changes with column and row, so that a see-through fill in the wrong place, or
    // laid on twice, gives other pixels.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, 128));
    widget.render(&image, QPoint(20, 10), region);
    pool.setMaxThreadCount(before);
    return image;
}

} // namespace

class TestBandedFill : public QObject {
    Q_OBJECT
private slots:
    void bandsFillWhatOneThreadFills_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QRegion>("region"); // of the widget; empty: all of it
        // The first two parts share x 100 to 209 and y 120 to 159. A region holds them as
        // rectangles that do not overlap, so a see-through colour must not go on twice there.
        QRegion parts(10, 10, 200, 150);
        parts += QRect(100, 120, 250, 100);
        parts += QRect(300, 5, 60, 290);
        QTest::newRow("opaque, one to one") << QColor(30, 90, 200) << 1.0 << 1 << QRegion();
        QTest::newRow("see-through, overlaps in order")
            << QColor(200, 40, 40, 120) << 1.0 << 1 << QRegion();
        QTest::newRow("see-through, twice the pixels")
            << QColor(200, 40, 40, 120) << 2.0 << 1 << QRegion();
        QTest::newRow("opaque, scaled by three") << QColor(30, 90, 200) << 1.0 << 3 << QRegion();
        QTest::newRow("see-through, three overlapping parts")
            << QColor(20, 160, 60, 90) << 1.0 << 1 << parts;
        QTest::newRow("see-through, parts at twice the pixels")
            << QColor(20, 160, 60, 90) << 2.0 << 1 << parts;
    }
    void bandsFillWhatOneThreadFills()
    {
        QFETCH(QColor, colour);
        QFETCH(qreal, ratio);
        QFETCH(int, scale);
        QFETCH(QRegion, region);
        Filled widget(colour, scale);
        if (region.isEmpty())
            region = widget.rect();
        const QImage one = Painted(widget, ratio, region, 1);
        const QImage bands = Painted(widget, ratio, region, 8);
        QCOMPARE(bands.size(), one.size());
        // Same rectangles, no visible colour: what the widget looks like without them.
        Filled nothing(QColor(0, 0, 0, 0), scale);
        QVERIFY(one != Painted(nothing, ratio, region, 1)); // the rectangles show
        QVERIFY2(bands == one, qPrintable(Differences(bands, one)));
    }
};

QTEST_MAIN(TestBandedFill)
#include "test_bandedfill.moc"
