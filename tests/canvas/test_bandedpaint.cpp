/*
 * Checks in two ways that painting with eight threads gives the pixels that one thread gives. The
 * first renders the page of a canvas full of items. The second drives BandedStamps itself on an
 * image: cut() for each part, draw() for its texts, and finish() before the painter ends. Items
 * and draws come from generators with fixed seeds, so both paints of a pair get the same input,
 * and further checks make sure that something was drawn.
 */
#include "canvas/bandedstamps.h"
#include "canvas/canvasview.h"
#include "canvas/itemlayer.h"
#include "document/itemanswers.h"
#include "support/pictures.h"
#include "support/windowtest.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QTest>
#include <QThreadPool>

#include <cstdint>
#include <functional>

// A crowd of overlapping items painted by threads in bands of rows, compared pixel
// for pixel with the same crowd painted on one thread. Built twice: on a plain
// screen and, with TAVEL_SCREEN_SCALE, on one scaled by two.
namespace {

// Enough to paint in bands; below what the layer keeps pictures of, so that every
// paint draws.
constexpr int kItems = 3000;
// Asserted, as a change to either threshold could send both paints another way and leave the bands
// untested.
static_assert(std::size_t(kItems) >= BandedStamps::kBandedFrom &&
              std::size_t(kItems) < ItemLayer::kKeptFrom);

// The direct test picks from these with % 6, so their number has to stay six there.
constexpr std::int32_t kColours[] = {0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0x000000, 0x3366CC};

// Items of every kind, colour and alignment at positions that need rounding, clustered
// so that dozens overlap; ownCaptions of them free texts, each with a caption of its own.
void PlaceItems(SkinDocument& document, int ownCaptions)
{
    // Fixed, so that each canvas with the same number of captions gets the same items.
    std::uint32_t seed = 4711;
    const auto next = [&seed](std::uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    for (int i = 0; i < kItems; ++i) {
        const ItemKind& kind = kItemKinds[std::size_t(i) % kItemKinds.size()];
        // The own captions are the first items added. The space kind is recognised by its address,
        // so kSpaceKind has to be the table's entry itself and not an equal copy.
        const SkinItem* item =
            i < ownCaptions        ? document.addText("Fan " + std::to_string(i) + " <CPU>")
            : &kind == &kSpaceKind ? document.addItem(kind, SpaceCaption("W"))
                                   : document.addItem(kind);
        // Every second item falls within left 2000 to 3499 and top 1500 to 4499: 1500 of them
        // crowd there, where the order of painting shows. The rest spread from -200 to 8199 and
        // from -100 to 6099.
        const bool clustered = i % 2 == 0;
        const float left = clustered ? float(2000 + next(1500)) : float(next(8400)) - 200;
        const float top = clustered ? float(1500 + next(3000)) : float(next(6200)) - 100;
        const std::int32_t colour = kColours[next(std::size(kColours))];
        const auto alignment = std::int16_t(next(2));
        document.editItem(item->Id, [&](SkinItem& it) {
            it.Left = left;
            it.Top = top;
            it.ForeColor = colour;
            it.Alignment = alignment;
        });
    }
}

// A document with its view, ready to be rendered. The order of the members matters: view is given
// document and host, so it is built after them and destroyed before them.
struct Canvas {
    SkinDocument document;
    QWidget host;
    CanvasView view{document, [](const QString&) { return SmoothPicture(); }, &host, QPoint()};

    Canvas(int ownCaptions, const CanvasZoom& zoom)
    {
        host.resize(1200, 900);
        view.setPagesEnabled(true);
        document.setSettings(CanvasSettings());
        PlaceItems(document, ownCaptions);
        view.setZoom(zoom);
    }

    // The page's pixels where region lies, painted with so many threads at most.
    QImage painted(const QRegion& region, int threads)
    {
        // Shared by the whole process, so its limit is put back once the page is rendered.
        QThreadPool& pool = *QThreadPool::globalInstance();
        const int before = pool.maxThreadCount();
        pool.setMaxThreadCount(threads);
        QWidget* page = view.backPage();
        // The page's own ratio, so that on a screen scaled by two the image has twice the pixels
        // each way and nothing is resampled.
        const qreal ratio = page->devicePixelRatioF();
        QImage image(page->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        page->render(&image, QPoint(), region);
        pool.setMaxThreadCount(before);
        return image;
    }
};

} // namespace

// Lets a data column hold a CanvasZoom.
Q_DECLARE_METATYPE(CanvasZoom)

class TestBandedPaint : public QObject {
    Q_OBJECT
private slots:
    void bandsPaintWhatOneThreadPaints_data()
    {
        QTest::addColumn<CanvasZoom>("zoom");
        QTest::addColumn<int>("ownCaptions");
        QTest::addColumn<QRegion>("region"); // of the page; empty: all of it
        QTest::newRow("85 %, all of the page") << CanvasZoom() << 0 << QRegion();
        QTest::newRow("200 %, all of the page") << CanvasZoom::wholePixels(2) << 0 << QRegion();
        QTest::newRow("300 %, most of the page")
            << CanvasZoom::wholePixels(3) << 0 << QRegion(200, 150, 1500, 1200);
        QRegion parts(10, 10, 400, 300);
        parts += QRect(200, 250, 300, 140);
        parts += QRect(420, 5, 100, 390);
        QTest::newRow("85 %, three overlapping parts") << CanvasZoom() << 0 << parts;
        // 31 strips, at y = 0, 13 and so on to 390, each 6 high with 7 rows between them: a region
        // of many small rectangles.
        QRegion strips;
        for (int y = 0; y < 400; y += 13)
            strips += QRect(0, y, 544, 6);
        QTest::newRow("85 %, many strips") << CanvasZoom() << 0 << strips;
        QTest::newRow("85 %, captions of their own behind") << CanvasZoom() << 40 << QRegion();
        QTest::newRow("200 %, captions of their own behind")
            << CanvasZoom::wholePixels(2) << 40 << QRegion();
    }
    void bandsPaintWhatOneThreadPaints()
    {
        QFETCH(CanvasZoom, zoom);
        QFETCH(int, ownCaptions);
        QFETCH(QRegion, region);
        Canvas c(ownCaptions, zoom);
        c.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c.host));
        // All items went in, so the count asserted above is the one painted.
        QCOMPARE(c.document.itemCount(), std::size_t(kItems));
        if (region.isEmpty())
            region = c.view.backPage()->rect();

        // The count of copies has to rise over the two paints. Otherwise the texts were drawn in
        // another way, and equal images would say nothing about copying stamps.
        const qint64 copiesBefore = c.view.items()->stamps().copies();
        const QImage one = c.painted(region, 1);
        const QImage bands = c.painted(region, 8);
        QVERIFY(c.view.items()->stamps().copies() > copiesBefore);
        QCOMPARE(bands.size(), one.size());
        QCOMPARE(bands.devicePixelRatio(), c.view.backPage()->devicePixelRatioF());
        // Hidden for one paint, to get the page without its items, and shown again afterwards.
        c.view.items()->hide();
        QVERIFY(one != c.painted(region, 1)); // the items show
        c.view.items()->show();
        QVERIFY2(bands == one, qPrintable(Differences(bands, one)));
    }

    // Straight onto an image, texts copied and texts drawn directly: from the first
    // direct one, the paint goes on on this thread.
    void bandsDrawWhatDrawingInTurnDraws_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("directFrom"); // every 97th draw from it; -1: none
        QTest::newRow("one to one") << 1.0 << 1 << -1;
        QTest::newRow("zoomed by three") << 1.0 << 3 << -1;
        QTest::newRow("twice the pixels") << 2.0 << 1 << -1;
        QTest::newRow("twice the pixels, zoomed by two") << 2.0 << 2 << -1;
        QTest::newRow("direct after thousands of copies") << 1.0 << 1 << 3000;
        QTest::newRow("direct first, twice the pixels") << 2.0 << 1 << 0;
    }
    void bandsDrawWhatDrawingInTurnDraws()
    {
        QFETCH(qreal, ratio);
        QFETCH(int, zoom);
        QFETCH(int, directFrom);
        const QFont font = QGuiApplication::font();
        // Too long for a picture within the stamps' budget: drawn directly.
        const QString direct(6000, QLatin1Char('M'));
        const QStringList captions{"<Time>", "CPU <Temp2>", "Fan", "W", "<Date> / <Ver>",
                                   "HDD", "Free text, long", "ff fi"};
        std::vector<QStaticText> texts;
        for (const QString& caption : captions + QStringList(direct)) {
            QStaticText& text = texts.emplace_back(caption);
            // Captions such as "<Time>" could otherwise be taken for markup.
            text.setTextFormat(Qt::PlainText);
            // Laid out for the font and scale they are painted with.
            text.prepare(QTransform::fromScale(zoom, zoom), font);
        }
        const QSize size(400, 300);
        QImage ground(size * ratio, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < ground.height(); ++y)
            for (int x = 0; x < ground.width(); ++x)
                ground.setPixel(x, y, qRgb(x % 256, y % 256, 128));
        ground.setDevicePixelRatio(ratio);
        // The parts share x 150 to 249 and y 20 to 279. What the second draws there has to lie
        // over what the first drew, so the order must hold from one part to the next as well.
        const std::vector<QRect> parts{{0, 0, 250, 300}, {150, 20, 250, 260}};
        constexpr int kDraws = 5000;
        // With one thread, every text is drawn as it comes.
        const auto paint = [&](int threads) {
            QImage image = ground.copy();
            QThreadPool& pool = *QThreadPool::globalInstance();
            const int before = pool.maxThreadCount();
            pool.setMaxThreadCount(threads);
            QPainter painter(&image);
            // New for each paint, so that the second does not start with pictures the first has
            // made.
            const TextStamps stamps(font);
            BandedStamps banded(painter, stamps, kDraws);
            std::uint32_t seed = 99;
            int drawn = 0;
            for (const QRect& part : parts) {
                // Back to no scaling before the clip and the cut, which are given in unscaled
                // units. Without this, scale() would add up: at zoom 3 the second part would be
                // drawn at 9.
                painter.setWorldTransform(QTransform());
                painter.setClipRect(part);
                banded.cut(part);
                painter.scale(zoom, zoom);
                // drawn runs on over both parts while i starts again. With directFrom at 3000 the
                // first direct text is draw 3007, the next multiple of 97, well inside the second
                // part, which starts at 2500. With 0 it is the very first draw.
                for (int i = 0; i < kDraws / int(parts.size()); ++i, ++drawn) {
                    seed = seed * 1103515245u + 12345u;
                    const bool isDirect =
                        directFrom >= 0 && drawn >= directFrom && drawn % 97 == 0;
                    // The long text was added last, so its index is the number of captions, 8; the
                    // others are 0 to 7.
                    const QStaticText& text = texts[isDirect ? captions.size() : seed % 8];
                    // Divided by the zoom, so that the scaled boxes still cover the image: at 3,
                    // left is at most 133 and the box is 20 by 4. The box is passed as the clip
                    // too, so longer texts are cut off at its edge.
                    const QRect box(int(seed >> 8) % 400 / zoom, int(seed >> 16) % 300 / zoom,
                                    60 / zoom, 14 / zoom);
                    const QColor colour = QColor::fromRgb(kColours[(seed >> 4) % 6]);
                    banded.draw(text, box.topLeft(), colour, box);
                }
            }
            // Before painter.end(), as draws handed to banded may still be on their way to the
            // image.
            banded.finish();
            painter.end();
            pool.setMaxThreadCount(before);
            return image;
        };
        const QImage inTurn = paint(1);
        const QImage inBands = paint(8);
        // Two images without any text would be equal too.
        QVERIFY(inTurn != ground);
        QVERIFY2(inBands == inTurn, qPrintable(Differences(inBands, inTurn)));
    }
};

// A main of its own rather than Qt's macro, to set the scale first: QApplication reads it while it
// is constructed, and later changes would have no effect.
int main(int argc, char* argv[])
{
#ifdef TAVEL_SCREEN_SCALE
    qputenv("QT_SCALE_FACTOR", TAVEL_SCREEN_SCALE);
#endif
    QApplication app(argc, argv);
    TestBandedPaint test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_bandedpaint.moc"
