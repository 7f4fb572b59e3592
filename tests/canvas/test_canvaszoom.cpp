#include "canvas/canvasview.h"
#include "canvas/itemlayer.h"
#include "canvas/picturebox.h"
#include "document/units.h"
#include "support/windowtest.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <cstdint>

// The canvas at each size: where its items lie and answer the pointer, how
// their captions and the picture are drawn, and how the view follows Tab.
namespace {

// No two neighbouring pixels alike, so that any smoothing or shift shows.
QImage Noise()
{
    QImage picture(kSkinWidth, kSkinHeight, QImage::Format_RGB32);
    std::uint32_t seed = 777;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            picture.setPixel(x, y, QRgb(0xFF000000u | (seed >> 8)));
        }
    return picture;
}

struct ZoomedCanvas {
    SkinDocument document;
    QWidget host;
    CanvasView canvas{document, [](const QString&) { return Noise(); }, &host, QPoint()};

    explicit ZoomedCanvas(const CanvasZoom& zoom)
    {
        canvas.setPagesEnabled(true);
        document.setSettings(CanvasSettings());
        canvas.setZoom(zoom);
        host.resize(canvas.view()->size());
    }
    // An item of the kind with its top-left corner on a skin pixel.
    ItemId place(const ItemKind& kind, int x, int y)
    {
        const ItemId id = document.addItem(kind)->Id;
        document.editItem(id, [=](SkinItem& it) {
            it.Left = SkinPixelsToTwips(x);
            it.Top = SkinPixelsToTwips(y);
        });
        return id;
    }
    bool show()
    {
        host.show();
        return QTest::qWaitForWindowExposed(&host);
    }
};

CanvasZoom Zoom(int percent)
{
    return percent == 85 ? CanvasZoom() : CanvasZoom::wholePixels(percent / 100);
}

} // namespace

class TestCanvasZoom : public QObject {
    Q_OBJECT
private slots:
    // An item at skin (10, 20): its box where the zoom puts that skin pixel, the
    // pointer finding it on its first and last pixel and not beside them, and
    // assistive tools told the same box.
    void itemsLieOnTheirSkinPixels_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QRect>("box");
        QTest::newRow("85 %") << 85 << QRect(9, 17, 47, 20);
        QTest::newRow("100 %") << 100 << QRect(10, 20, 55, 24);
        QTest::newRow("200 %") << 200 << QRect(20, 40, 110, 48);
        QTest::newRow("300 %") << 300 << QRect(30, 60, 165, 72);
    }
    void itemsLieOnTheirSkinPixels()
    {
        QFETCH(int, percent);
        QFETCH(QRect, box);
        ZoomedCanvas c(Zoom(percent));
        const ItemId id = c.place(kItemKinds[0], 10, 20);
        ItemLayer* items = c.canvas.items();
        QCOMPARE(items->item(id)->rect, box);
        QCOMPARE(items->itemAt(box.topLeft())->id, id);
        QCOMPARE(items->itemAt(box.bottomRight())->id, id);
        QVERIFY(!items->itemAt(box.topLeft() - QPoint(1, 0)));
        QVERIFY(!items->itemAt(box.bottomRight() + QPoint(0, 1)));

        QVERIFY(c.show());
        QAccessibleInterface* layer = QAccessible::queryAccessibleInterface(items);
        QCOMPARE(layer->child(0)->rect(), QRect(items->mapToGlobal(box.topLeft()), box.size()));
        const QPoint inside = items->mapToGlobal(box.bottomRight());
        QCOMPARE(layer->childAt(inside.x(), inside.y()), layer->child(0));
    }

    // The focused item's frame runs along its box's edges at every size.
    void focusFrameFollowsTheBox_data() { itemsLieOnTheirSkinPixels_data(); }
    void focusFrameFollowsTheBox()
    {
        QFETCH(int, percent);
        QFETCH(QRect, box);
        ZoomedCanvas c(Zoom(percent));
        const ItemId id = c.place(kItemKinds[0], 10, 20);
        QVERIFY(c.show());
        c.host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&c.host));
        c.host.setAttribute(Qt::WA_KeyboardFocusChange); // as after a Tab: the frame shows
        c.canvas.items()->focusItem(id);
        QVERIFY(c.canvas.items()->hasFocus());
        const QImage shown =
            c.canvas.backPage()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const auto framed = [&shown](int x, int y) {
            const QRgb pixel = shown.pixel(x, y) & 0xFFFFFF;
            return pixel == 0 || pixel == 0xFFFFFF;
        };
        int off = 0;
        for (int x = box.left(); x <= box.right(); ++x)
            off += !framed(x, box.top()) + !framed(x, box.bottom());
        for (int y = box.top(); y <= box.bottom(); ++y)
            off += !framed(box.left(), y) + !framed(box.right(), y);
        QCOMPARE(off, 0);
        QVERIFY(!framed(box.left() - 1, box.top() - 1) ||
                !framed(box.right() + 1, box.bottom() + 1));
    }

    // Zoomed, the painter's scale is whole: every caption is still copied from its
    // picture, not drawn again.
    void captionsStayCopied_data()
    {
        QTest::addColumn<int>("percent");
        for (int percent : {85, 100, 200, 300})
            QTest::newRow(qPrintable(QStringLiteral("%1 %").arg(percent))) << percent;
    }
    void captionsStayCopied()
    {
        QFETCH(int, percent);
        ZoomedCanvas c(Zoom(percent));
        int placed = 0;
        for (int i = 0; i < 12; ++i, ++placed)
            c.place(kItemKinds[std::size_t(i) % kItemKinds.size()], 7 + i * 37, 5 + i * 31);
        QVERIFY(c.show());
        const TextStamps& stamps = c.canvas.items()->stamps();
        const qint64 before = stamps.copies();
        c.canvas.backPage()->grab();
        QCOMPARE(stamps.copies() - before, qint64(placed));
    }

    // Zoomed, each skin pixel of the picture is a square of whole pixels of its colour.
    void pictureShowsItsPixels_data()
    {
        QTest::addColumn<int>("percent");
        QTest::newRow("100 %") << 100;
        QTest::newRow("200 %") << 200;
        QTest::newRow("300 %") << 300;
    }
    void pictureShowsItsPixels()
    {
        QFETCH(int, percent);
        ZoomedCanvas c(Zoom(percent));
        QVERIFY(c.show());
        const int scale = percent / 100;
        const QImage shown =
            c.canvas.backPage()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), QSize(kSkinWidth, kSkinHeight) * scale);
        const QImage picture = Noise();
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                differing += shown.pixel(x, y) != picture.pixel(x / scale, y / scale);
        QCOMPARE(differing, 0);
    }

    // Tab and Shift+Tab to an item out of the view's sight scroll the view to it.
    void tabBringsTheItemIntoView()
    {
        ZoomedCanvas c(CanvasZoom::wholePixels(3));
        c.place(kItemKinds[0], 2, 3);
        c.place(kItemKinds[1], 600, 450);
        c.canvas.view()->resize(400, 300);
        c.host.resize(400, 300);
        QVERIFY(c.show());
        c.host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&c.host));
        ItemLayer* items = c.canvas.items();
        items->setFocus(Qt::TabFocusReason);
        const auto inView = [&c, items] {
            const QRect box = items->focusedItem()->rect;
            QWidget* viewport = c.canvas.view()->viewport();
            return QRect(items->mapFrom(viewport, QPoint()), viewport->size()).contains(box);
        };
        for (int step = 0; step < 4; ++step) {
            QTest::keyClick(items, Qt::Key_Tab, step % 2 ? Qt::ShiftModifier : Qt::NoModifier);
            QVERIFY(items->hasFocus());
            QVERIFY2(inView(), qPrintable(QStringLiteral("step %1").arg(step)));
        }
    }
};

QTEST_MAIN(TestCanvasZoom)
#include "test_canvaszoom.moc"
