#include "canvas/canvasview.h"
#include "canvas/itemlayer.h"
#include "canvas/tvborder.h"
#include "document/itemanswers.h"
#include "support/pictures.h"
#include "support/windowtest.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QTest>

#include <cstdint>

// The background page as the user sees it, compared pixel for pixel with a
// picture recorded from the canvas: a fixed background, the TV border and a
// few hundred overlapping items of every kind, colour and alignment, one of
// them focused. Set TAVEL_WRITE_CANVAS_PICTURE to a path to record it anew.
namespace {

constexpr int kItems = 360;

constexpr std::int32_t kColours[] = {0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000,
                                     0x000000, 0x00FFFF, 0x808080, 0x3366CC};

// Places the items through the document, at positions that need rounding,
// clustered so that many overlap. Gives the one to focus.
std::pair<const ItemKind*, int> PlaceItems(SkinDocument& document)
{
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    for (int i = 0; i < kItems; ++i) {
        const ItemKind& kind = kItemKinds[std::size_t(i) % kItemKinds.size()];
        const bool clustered = i % 3 == 0;
        const float left = clustered ? float(2000 + next(900)) : float(next(8400)) - 200;
        const float top = clustered ? float(2500 + next(700)) : float(next(6200)) - 100;
        const std::int32_t colour = kColours[next(std::size(kColours))];
        const auto alignment = std::int16_t(next(2));
        // Every 41st draw is left out, as in the recorded picture.
        if (i % 41 == 40)
            continue;
        const std::string letter(1, char('C' + i % 20));
        const SkinItem* item = &kind == &kSpaceKind ? document.addItem(kind, SpaceCaption(letter))
                                                    : document.addItem(kind);
        document.editItem(item->Id, [&](SkinItem& it) {
            it.Left = left;
            it.Top = top;
            it.ForeColor = colour;
            it.Alignment = alignment;
        });
    }
    return {&kItemKinds[3], 9};
}

} // namespace

class TestCanvasPicture : public QObject {
    Q_OBJECT
private slots:
    void pageLooksAsRecorded()
    {
        SkinDocument document;
        QWidget host;
        host.resize(560, 420);
        CanvasView canvas(
            document, [](const QString&) { return SmoothPicture(); }, &host, QPoint());
        canvas.setPagesEnabled(true);
        document.setSettings(CanvasSettings());
        const auto [focusKind, focusIndex] = PlaceItems(document);
        canvas.tvBorder()->show();
        host.show();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        host.setAttribute(Qt::WA_KeyboardFocusChange); // as after a Tab: the frame shows
        canvas.items()->focusItem(document.find(*focusKind, focusIndex)->Id);
        QVERIFY(canvas.backPage()->isAncestorOf(QApplication::focusWidget()));
        QCoreApplication::processEvents();

        const QImage shown =
            canvas.backPage()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QByteArray write = qgetenv("TAVEL_WRITE_CANVAS_PICTURE");
        if (!write.isEmpty())
            QVERIFY(shown.save(QString::fromLocal8Bit(write), "PNG"));

        const QImage recorded = QImage(QStringLiteral(TAVEL_CANVAS_DATA "/canvas_page.png"))
                                    .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), recorded.size());
        QVERIFY2(shown == recorded, qPrintable(Differences(shown, recorded)));
    }
};

QTEST_MAIN(TestCanvasPicture)
#include "test_canvaspicture.moc"
