#include "canvas/canvasview.h"
#include "canvas/itemlayer.h"
#include "canvas/picturebox.h"
#include "document/units.h"
#include "skinini/skinini.h"
#include "support/windowtest.h"
#include "windows/addbuttons.h"

#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <cmath>

// View > Zoom on a real main window: the same skin whatever the size it is
// edited at, the pointer reaching each skin pixel, and the keys and the window
// following the size chosen.
namespace {

QPushButton* Button(const MainWindowFixture& f, const ItemKind& kind)
{
    return f.window->findChild<QPushButton*>(QLatin1String(kAddButtons[KindOrder(kind)].name));
}

// Window coordinates of page pixel (x, y), the view scrolled to show it.
QPoint OnPage(const CanvasFixture& f, QPoint pixel)
{
    f.window->canvas().view()->ensureVisible(pixel.x(), pixel.y(), 4, 4);
    return f.window->canvas().backPage()->mapTo(f.window.get(), pixel);
}

// Window coordinates of the middle of a skin pixel, at whatever size the page shows.
QPoint OnSkinPixel(const CanvasFixture& f, int x, int y)
{
    const QSize page = f.window->canvas().backPage()->size();
    const double across = double(page.width()) / kSkinWidth;
    const double down = double(page.height()) / kSkinHeight;
    return OnPage(f,
                  QPoint(int(std::floor((x + 0.5) * across)), int(std::floor((y + 0.5) * down))));
}

// Carries the item to the skin pixel and puts it down there.
void CarryTo(CanvasFixture& f, const ItemKind& kind, int index, int x, int y)
{
    const QPoint centre = f.shown(kind, index)->rect.center();
    f.window->canvas().view()->ensureVisible(centre.x(), centre.y());
    f.click(f.onItem(kind, index));
    const QPoint target = OnSkinPixel(f, x, y);
    f.move(target);
    f.click(target);
}

QStringList TextLines(const SkinDocument& document)
{
    QStringList lines;
    for (const QString& line :
         QString::fromStdString(BuildSkinIni(document)).split(QStringLiteral("\r\n")))
        if (line.startsWith(QStringLiteral("Text")))
            lines << line;
    return lines;
}

} // namespace

class TestZoomMenu : public QObject {
    Q_OBJECT
private slots:
    // The same additions, moves and arrow keys give the same skin text at every size.
    void sameSkinAtEveryZoom_data()
    {
        QTest::addColumn<QString>("entry");
        for (const char* entry : {"mnuViewZoom85", "mnuViewZoom100", "mnuViewZoom200",
                                  "mnuViewZoom300", "mnuViewZoomFit"})
            QTest::newRow(entry) << QString::fromLatin1(entry);
    }
    void sameSkinAtEveryZoom()
    {
        QFETCH(QString, entry);
        CanvasFixture f;
        f.trigger(entry.toLatin1().constData());
        const ItemKind& time = *FindKind("Time");
        const ItemKind& cd = *FindKind("CD");
        Button(f, time)->click();
        Button(f, cd)->click();
        CarryTo(f, time, 1, 118, 235);
        CarryTo(f, cd, 1, 400, 300);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ShiftModifier);
        f.choose(cd, 1, "mnuItemAlignRight");
        QCOMPARE(f.panels(), QStringList({"<CD>", "401", "310", "0.5", "Right"}));
        QCOMPARE(TextLines(f.document),
                 QStringList({"Text         = 118,235,0.5,0xFFFFFF,0,\"<Time>\"",
                              "Text         = 401,310,0.5,0xFFFFFF,1,\"<CD>\""}));
    }

    // Lining texts up moves them alike at every size, free texts by their captions' widths.
    void arrangingGivesTheSameSkinAtEveryZoom_data()
    {
        QTest::addColumn<QString>("entry");
        for (const char* entry : {"mnuViewZoom100", "mnuViewZoom200", "mnuViewZoom300"})
            QTest::newRow(entry) << QString::fromLatin1(entry);
    }
    void arrangingGivesTheSameSkinAtEveryZoom()
    {
        QFETCH(QString, entry);
        const auto arranged = [](const char* zoomEntry) {
            CanvasFixture f;
            f.trigger(zoomEntry);
            struct Text {
                const char* caption;
                float left, top;
                std::int16_t alignment;
            };
            std::vector<ItemId> ids;
            for (const Text& text :
                 {Text{"CPU <Temp1>", 1000, 1500, 0}, Text{"Board <Temp2> and more", 3100, 2200, 1},
                  Text{"<IP>", 4400, 3000, 0}, Text{"Up <Ver>", 6000, 900, 2}}) {
                const ItemId id = f.window->editor().addItem(*FindKind("Time"))->Id;
                f.document.editItem(id, [&text](SkinItem& it) {
                    it.Caption = text.caption;
                    it.Left = text.left;
                    it.Top = text.top;
                    it.Alignment = text.alignment;
                });
                ids.push_back(id);
            }
            f.document.setSelection(ids);
            QStringList steps;
            for (const char* arrange : {"mnuArrangeRight", "mnuArrangeDown", "mnuArrangeCenter",
                                        "mnuArrangeAcross", "mnuArrangePicture"}) {
                f.trigger(arrange);
                steps << TextLines(f.document);
            }
            return steps;
        };
        const QStringList specified = arranged("mnuViewZoom85");
        QCOMPARE(arranged(entry.toLatin1().constData()), specified);
    }

    // At 200 % a skin pixel is two screen pixels: a move of one pixel is half a skin
    // pixel, and the carried item stays on the whole skin pixel under the pointer.
    void halfSkinPixelMovesLandOnWholePixels_data()
    {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QPoint>("skin");
        QTest::newRow("on a skin pixel") << QPoint(200, 100) << QPoint(100, 50);
        QTest::newRow("half a pixel right") << QPoint(201, 100) << QPoint(100, 50);
        QTest::newRow("half a pixel down") << QPoint(200, 101) << QPoint(100, 50);
        QTest::newRow("a whole pixel right") << QPoint(202, 100) << QPoint(101, 50);
        QTest::newRow("one and a half down") << QPoint(201, 103) << QPoint(100, 51);
        QTest::newRow("the last skin pixel") << QPoint(1279, 959) << QPoint(639, 479);
    }
    void halfSkinPixelMovesLandOnWholePixels()
    {
        QFETCH(QPoint, pixel);
        QFETCH(QPoint, skin);
        CanvasFixture f;
        f.trigger("mnuViewZoom200");
        const ItemKind& time = *FindKind("Time");
        Button(f, time)->click();
        f.click(f.onItem(time, 1));
        QVERIFY(f.carrying());
        f.move(OnPage(f, QPoint(600, 400)));
        f.move(OnPage(f, pixel));
        const SkinItem* item = f.document.find(time, 1);
        QCOMPARE(QPoint(int(TwipsToSkinPixels(item->Left)), int(TwipsToSkinPixels(item->Top))),
                 skin);
        QCOMPARE(f.shown(time, 1)->rect.topLeft(), skin * 2);
        f.click(OnPage(f, pixel));
        QVERIFY(!f.carrying());
        QCOMPARE(f.panels().mid(1, 2),
                 QStringList({QString::number(skin.x()), QString::number(skin.y())}));
    }

    // Back at 85 % from another size, the window and its canvas look as before, pixel for pixel.
    void backAtEightyFiveAsBefore()
    {
        CanvasFixture f;
        const ItemKind& space = *FindKind("IP");
        Button(f, space)->click();
        CarryTo(f, space, 1, 118, 235);
        QCoreApplication::processEvents();
        const QSize window = f.window->size();
        const QImage before = f.window->grab().toImage();
        f.trigger("mnuViewZoom300");
        QVERIFY(f.window->size() != window);
        QTest::keyClick(f.window.get(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(f.window->size(), window);
        QCoreApplication::processEvents();
        QCOMPARE(f.window->grab().toImage(), before);
    }

    // The keys step through 85, 100, 200 and 300 % and stop at either end; Ctrl+0 goes back to 85
    // %.
    void keysStepThroughTheSizes_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QSize>("page");
        QTest::newRow("none") << ""
                              << "mnuViewZoom85" << QSize(544, 408);
        QTest::newRow("Ctrl+=") << "="
                                << "mnuViewZoom100" << QSize(640, 480);
        QTest::newRow("Ctrl++") << "+"
                                << "mnuViewZoom100" << QSize(640, 480);
        QTest::newRow("three in") << "=+="
                                  << "mnuViewZoom300" << QSize(1920, 1440);
        QTest::newRow("past the largest") << "===="
                                          << "mnuViewZoom300" << QSize(1920, 1440);
        QTest::newRow("in and out") << "==-"
                                    << "mnuViewZoom100" << QSize(640, 480);
        QTest::newRow("past the smallest") << "=--"
                                           << "mnuViewZoom85" << QSize(544, 408);
        QTest::newRow("Ctrl+0") << "==0"
                                << "mnuViewZoom85" << QSize(544, 408);
    }
    void keysStepThroughTheSizes()
    {
        QFETCH(QString, keys);
        QFETCH(QString, checked);
        QFETCH(QSize, page);
        CanvasFixture f;
        for (QChar key : keys) {
            const Qt::Key code = key == u'='   ? Qt::Key_Equal
                                 : key == u'+' ? Qt::Key_Plus
                                 : key == u'-' ? Qt::Key_Minus
                                               : Qt::Key_0;
            QTest::keyClick(f.window.get(), code, Qt::ControlModifier);
        }
        for (const char* entry : {"mnuViewZoom85", "mnuViewZoom100", "mnuViewZoom200",
                                  "mnuViewZoom300", "mnuViewZoomFit"})
            QCOMPARE(f.action(entry)->isChecked(), checked == QLatin1String(entry));
        QCOMPARE(f.window->canvas().backPage()->size(), page);
    }

    // The window grows to show the whole page where the screen has room, and no
    // further: beyond, the page scrolls. Fit shows the largest whole size that fits.
    void windowGrowsUpToTheScreen()
    {
        CanvasFixture f;
        const QRect screen = f.window->screen()->availableGeometry();
        QScrollArea* view = f.window->canvas().view();
        const auto wholePageShown = [view] {
            return view->horizontalScrollBar()->maximum() == 0 &&
                   view->verticalScrollBar()->maximum() == 0;
        };
        QVERIFY(wholePageShown());
        const QSize specified = f.window->size();
        f.trigger("mnuViewZoom100");
        QVERIFY(wholePageShown());
        QCOMPARE(f.window->size() - specified, QSize(640 - 544, 480 - 408));
        f.trigger("mnuViewZoom300");
        QVERIFY(!wholePageShown());
        QVERIFY(f.window->width() <= screen.width() && f.window->height() <= screen.height());
        f.trigger("mnuViewZoomFit");
        QVERIFY(f.action("mnuViewZoomFit")->isChecked());
        QVERIFY(wholePageShown());
        const QSize fitting = f.window->canvas().backPage()->size();
        QVERIFY(fitting.width() >= 640 && fitting.width() % 640 == 0);
        // One size larger would not fit.
        QVERIFY(fitting.width() + 640 + 128 > screen.width() ||
                fitting.height() + 480 > screen.height() - (f.window->height() - view->height()));
    }

    // A window placed low and right moves back onto the screen as it grows.
    void windowStaysOnTheScreen()
    {
        CanvasFixture f;
        const QRect screen = f.window->screen()->availableGeometry();
        f.window->move(screen.right() - f.window->frameGeometry().width() + 1,
                       screen.bottom() - f.window->frameGeometry().height() + 1);
        for (const char* entry : {"mnuViewZoom100", "mnuViewZoom300", "mnuViewZoomFit"}) {
            f.trigger(entry);
            QVERIFY2(screen.contains(f.window->frameGeometry()), entry);
        }
    }

    // Zoomed, the background is decoded at one pixel to a skin pixel; at 85 % at the page's size.
    void pictureDecodedForTheSize()
    {
        CanvasFixture f;
        const QString large =
            WriteJpeg(f.folder.filePath(QStringLiteral("large.jpg")), QSize(1280, 960));
        f.editSettings([&large](ProjectSettings& s) { s.BackFile = large.toStdString(); });
        const PictureBox* picture = f.window->canvas().backPicture();
        const QSize specified = QSize(544, 408) * f.window->devicePixelRatioF();
        QCOMPARE(picture->picture().size(), specified);
        f.trigger("mnuViewZoom200");
        QCOMPARE(picture->picture().size(), QSize(640, 480));
        f.trigger("mnuViewZoom85");
        QCOMPARE(picture->picture().size(), specified);
    }
};

QTEST_MAIN(TestZoomMenu)
#include "test_zoommenu.moc"
