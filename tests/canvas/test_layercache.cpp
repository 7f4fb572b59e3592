#include "canvas/canvasview.h"
#include "canvas/itemlayer.h"
#include "canvas/tvborder.h"
#include "document/itemanswers.h"
#include "support/pictures.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <cstdint>
#include <functional>

// What the window shows of the canvas after a change, an exposure or an undo,
// compared pixel for pixel with the canvas painted afresh: the pixels the item
// layer copies from what it painted before are those it would draw.
namespace {

QImage Background(int shade)
{
    QImage picture(544, 408, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x + shade) % 256, (y * 2 + shade) % 256, 90));
    return picture;
}

constexpr QRect kCompared(0, 0, 520, 380);

constexpr std::int32_t kColours[] = {0xFFFFFF, 0x0000FF, 0x00FFFF, 0x000000, 0x3366CC};

struct Canvas {
    SkinDocument document;
    QWidget host;
    CanvasView view{document,
                    [](const QString& path) {
                        return Background(path == QLatin1String("other.jpg") ? 120 : 0);
                    },
                    &host, QPoint()};

    Canvas()
    {
        host.resize(560, 420);
        view.setPagesEnabled(true);
        ProjectSettings settings;
        settings.BackFile = "back.jpg";
        settings.DefColor = "16777215";
        settings.DefAlign = "0";
        document.setSettings(settings);
        // A crowd at a few spots, every kind and colour, so that a box holds many items.
        for (int i = 0; i < 140; ++i) {
            const ItemKind& kind = kItemKinds[std::size_t(i) % kItemKinds.size()];
            const SkinItem* item = &kind == &kSpaceKind ? document.addItem(kind, SpaceCaption("C"))
                                                        : document.addItem(kind);
            document.editItem(item->Id, [i](SkinItem& it) {
                it.Left = float(1500 + i % 4 * 200 + i % 3 * 7);
                it.Top = float(2000 + i % 5 * 90);
                it.ForeColor = kColours[std::size_t(i) % std::size(kColours)];
                it.Alignment = std::int16_t(i % 2);
            });
        }
        // Below the compared part, enough items more that the layer keeps what it paints.
        for (std::size_t i = 0; i < ItemLayer::kKeptFrom; ++i) {
            const SkinItem* item = document.addItem(kItemKinds[i % (kItemKinds.size() - 1)]);
            document.editItem(item->Id, [i](SkinItem& it) {
                it.Left = float(i % 500 * 15);
                it.Top = 6750;
            });
        }
        view.tvBorder()->show();
    }

    ItemId id(int kind, int index) const
    {
        return document.find(kItemKinds[std::size_t(kind)], index)->Id;
    }

    // The window's own pixels of the page's top-left part, where the crowd and the
    // TV border lie at every zoom, as they are on the screen.
    QImage shown() const
    {
        const QPoint page = view.backPage()->mapTo(&host, QPoint());
        return host.screen()
            ->grabWindow(host.winId(), page.x(), page.y(), kCompared.width(), kCompared.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // The same part drawn afresh: pixels of 24 bits are never copied from what the
    // layer painted before.
    QImage painted() const
    {
        QImage page(view.backPage()->size(), QImage::Format_RGB888);
        view.backPage()->render(&page);
        return page.copy(kCompared).convertToFormat(QImage::Format_RGB32);
    }
};

using Action = std::function<void(Canvas&)>;

void Move(Canvas& c, ItemId id, float dx)
{
    c.document.editItem(id, [dx](SkinItem& it) { it.Left += dx; });
}

} // namespace

Q_DECLARE_METATYPE(Action)

class TestLayerCache : public QObject {
    Q_OBJECT
private slots:
    void windowShowsWhatAFreshPaintDraws_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<bool>("changes"); // what the window shows
        QTest::newRow("the whole layer exposed")
            << Action([](Canvas& c) { c.view.items()->update(); }) << false;
        QTest::newRow("the focus moved within the crowd")
            << Action([](Canvas& c) { c.view.items()->focusItem(c.id(2, 3)); }) << true;
        QTest::newRow("the selection moved within the crowd") << Action([](Canvas& c) {
            c.document.setSelection({c.id(2, 3)});
            QCoreApplication::processEvents();
            c.document.setSelection({c.id(0, 6)});
        }) << true;
        QTest::newRow("an item moved out of the crowd")
            << Action([](Canvas& c) { Move(c, c.id(1, 2), 900); }) << true;
        QTest::newRow("a move and its undo") << Action([](Canvas& c) {
            Move(c, c.id(0, 4), 45);
            QCoreApplication::processEvents();
            Move(c, c.id(0, 4), -45);
        }) << false;
        QTest::newRow("the focused item deleted")
            << Action([](Canvas& c) { c.document.removeItems({c.id(3, 5)}); }) << true;
        QTest::newRow("an item recoloured") << Action([](Canvas& c) {
            c.document.editItem(c.id(4, 1), [](SkinItem& it) { it.ForeColor = 0x00FF00; });
        }) << true;
        QTest::newRow("the picture beneath changed as the focus moved") << Action([](Canvas& c) {
            ProjectSettings s = c.document.settings();
            s.BackFile = "other.jpg";
            c.document.setSettings(s);
            c.view.items()->focusItem(c.id(2, 3));
        }) << true;
        QTest::newRow("zoomed, then a move and the focus moved") << Action([](Canvas& c) {
            // Without the border, whose corner a zoomed repaint draws a shade apart.
            c.view.tvBorder()->hide();
            c.view.setZoom(CanvasZoom::wholePixels(2));
            QCoreApplication::processEvents();
            Move(c, c.id(1, 2), 900);
            QCoreApplication::processEvents();
            c.view.items()->focusItem(c.id(2, 3));
        }) << true;
        QTest::newRow("the TV border hidden") << Action([](Canvas& c) {
            c.view.tvBorder()->hide();
            c.view.items()->update();
        }) << true;
    }
    void windowShowsWhatAFreshPaintDraws()
    {
        QFETCH(Action, action);
        QFETCH(bool, changes);
        Canvas c;
        c.host.show();
        QVERIFY(QTest::qWaitForWindowActive(&c.host));
        c.host.setAttribute(Qt::WA_KeyboardFocusChange); // the focus frame shows
        c.view.items()->focusItem(c.id(3, 5));
        QCoreApplication::processEvents();
        const QImage before = c.shown();
        QVERIFY2(before == c.painted(), qPrintable(Differences(before, c.painted())));

        action(c);
        QCoreApplication::processEvents();
        const QImage after = c.shown();
        QCOMPARE(after != before, changes);
        QCOMPARE(after.size(), c.painted().size());
        QVERIFY2(after == c.painted(), qPrintable(Differences(after, c.painted())));
    }
};

QTEST_MAIN(TestLayerCache)
#include "test_layercache.moc"
