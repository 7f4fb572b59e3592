/*
 * Checks how arrow-key steps move skin items. Positions are stored in twips but stepped and
 * written in whole skin pixels, so the tests place items by pixel, nudge them and convert back to
 * compare. They cover a single item against the edges of the canvas, a block that has to keep its
 * spacing, long runs of steps that must not add up rounding errors, and positions that lie between
 * two pixels.
 */
#include "document/nudge.h"
#include "document/units.h"
#include "skinini/skinini.h"

#include <QTest>

namespace {

// Builds an item of the first kind in the table, at a position in skin pixels. Width is filled in
// because the written X of a right-aligned item depends on it.
SkinItem ItemAt(double x, double y, std::int16_t alignment = 0)
{
    SkinItem item;
    item.Kind = &kItemKinds[0];
    item.Width = kItemKinds[0].width;
    item.Left = SkinPixelsToTwips(x);
    item.Top = SkinPixelsToTwips(y);
    item.Alignment = alignment;
    return item;
}

} // namespace

class TestNudge : public QObject {
    Q_OBJECT
private slots:
    void writtenPositionMovesByTheStep_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<double>("writtenX");
        QTest::addColumn<double>("writtenY");
        QTest::newRow("right") << 100.0 << 20.0 << 0 << 1 << 0 << 101.0 << 20.0;
        QTest::newRow("shift right") << 100.0 << 20.0 << 0 << 10 << 0 << 110.0 << 20.0;
        QTest::newRow("up") << 100.0 << 20.0 << 0 << 0 << -1 << 100.0 << 19.0;
        // The written X of a right-aligned item lies 55 pixels right of its left side here, so
        // Left goes from 100 to 101 and 101 + 55 = 156 is written.
        QTest::newRow("right-aligned right") << 100.0 << 20.0 << 1 << 1 << 0 << 156.0 << 20.0;
        QTest::newRow("right-aligned left") << 100.0 << 20.0 << 1 << -10 << 0 << 145.0 << 20.0;
        QTest::newRow("right edge") << 639.0 << 0.0 << 0 << 1 << 0 << 639.0 << 0.0;
        QTest::newRow("to the right edge") << 635.0 << 0.0 << 0 << 10 << 0 << 639.0 << 0.0;
        QTest::newRow("left edge") << 0.0 << 0.0 << 0 << -1 << 0 << 0.0 << 0.0;
        QTest::newRow("to the left edge") << 5.0 << 0.0 << 0 << -10 << 0 << 0.0 << 0.0;
        QTest::newRow("bottom edge") << 0.0 << 479.0 << 0 << 0 << 1 << 0.0 << 479.0;
        QTest::newRow("to the top edge") << 0.0 << 3.0 << 0 << 0 << -10 << 0.0 << 0.0;
        // The limit holds for the left side, not for the written X: Left stays at 639 and 639 + 55
        // = 694 is written, though that is beyond the canvas.
        QTest::newRow("right-aligned edge") << 639.0 << 0.0 << 1 << 1 << 0 << 694.0 << 0.0;
        // Beyond the canvas an arrow never takes it further off, only back.
        QTest::newRow("off right, further") << 700.0 << 0.0 << 0 << 1 << 0 << 700.0 << 0.0;
        QTest::newRow("off right, back") << 700.0 << 0.0 << 0 << -1 << 0 << 699.0 << 0.0;
        QTest::newRow("off left, further") << -10.0 << 0.0 << 0 << -10 << 0 << -10.0 << 0.0;
        QTest::newRow("off left, back") << -10.0 << 0.0 << 0 << 1 << 0 << -9.0 << 0.0;
        QTest::newRow("off bottom, further") << 0.0 << 480.0 << 0 << 0 << 1 << 0.0 << 480.0;
    }
    void writtenPositionMovesByTheStep()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, alignment);
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(double, writtenX);
        QFETCH(double, writtenY);
        const SkinItem moved = NudgedItem(ItemAt(x, y, std::int16_t(alignment)), dx, dy);
        QCOMPARE(SkinX(moved), writtenX);
        QCOMPARE(ToSkinY(moved.Top), writtenY);
    }

    void itemsMoveTogether_data()
    {
        QTest::addColumn<QList<double>>("xs"); // skin X of each item, all at Y 100
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("moved"); // what each one moves
        QTest::newRow("inside") << QList<double>{100, 200} << 10 << 10;
        // The item at 635 has only 4 pixels left before 639, so the one at 100 moves by 4 as well
        // and the distance between them stays the same.
        QTest::newRow("one near the right edge") << QList<double>{100, 635} << 10 << 4;
        QTest::newRow("one near the left edge") << QList<double>{3, 200} << -10 << -3;
        // An item that can't move in this direction holds back the whole block, even though the
        // one at 200 has room.
        QTest::newRow("one off the edge, further") << QList<double>{700, 200} << 1 << 0;
        QTest::newRow("one off the edge, back") << QList<double>{700, 200} << -1 << -1;
    }
    void itemsMoveTogether()
    {
        QFETCH(QList<double>, xs);
        QFETCH(int, dx);
        QFETCH(int, moved);
        std::vector<SkinItem> items;
        for (double x : xs)
            items.push_back(ItemAt(x, 100));
        std::vector<SkinItem> block = items;
        AppendNudged(block, dx, 0);
        QCOMPARE(block.size(), items.size() * 2);
        // AppendNudged leaves the originals as they were at the front and puts the moved copies
        // after them in the same order, so the second half matches items index by index.
        QCOMPARE(std::vector<SkinItem>(block.begin(), block.begin() + std::ptrdiff_t(items.size())),
                 items);
        const std::vector<SkinItem> after(block.begin() + std::ptrdiff_t(items.size()),
                                          block.end());
        for (std::size_t i = 0; i < items.size(); ++i) {
            QCOMPARE(SkinX(after[i]), xs[int(i)] + moved);
            QCOMPARE(after[i].Top, items[i].Top);
        }
    }

    void everyPixelIsReachedWithoutDrift()
    {
        SkinItem item = ItemAt(0, 0);
        // The nudge after the last compare, at x = 639, runs into the edge and changes nothing,
        // which is why the item is still on the last column after the loop.
        for (int x = 0; x < kSkinWidth; ++x) {
            QCOMPARE(ToSkinX(item.Left), double(x));
            QCOMPARE(item.Left, SkinPixelsToTwips(x)); // the X command's own twips
            item = NudgedItem(item, 1, 0);
        }
        QCOMPARE(ToSkinX(item.Left), double(kSkinWidth - 1));
        for (int y = 0; y < kSkinHeight; ++y) {
            QCOMPARE(ToSkinY(item.Top), double(y));
            item = NudgedItem(item, 0, 1);
        }
        // Starting from the corner, -10 leads to 629, 469 and +10 back to 639, 479. An error in
        // one round trip, however small, would grow over a hundred of them.
        for (int step = 0; step < 100; ++step)
            item = NudgedItem(NudgedItem(item, -10, -10), 10, 10);
        QCOMPARE(ToSkinX(item.Left), double(kSkinWidth - 1));
        QCOMPARE(ToSkinY(item.Top), double(kSkinHeight - 1));
    }

    void aMouseCarriedPositionMovesFromItsWrittenPixel()
    {
        SkinItem item = ItemAt(0, 0);
        item.Left = 1500; // 117.6 skin pixels, written 118
        item.Top = 3000;  // 235.3, written 235
        // The step counts from the rounded pixel, not from the stored fraction: 118 + 1 = 119
        // across and 235 - 1 = 234 down.
        const SkinItem moved = NudgedItem(item, 1, -1);
        QCOMPARE(ToSkinX(moved.Left), 119.0);
        QCOMPARE(ToSkinY(moved.Top), 234.0);
    }
};

QTEST_APPLESS_MAIN(TestNudge)
#include "test_nudge.moc"
