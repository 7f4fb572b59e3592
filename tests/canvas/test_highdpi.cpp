/*
 * Drives a whole window at a device pixel ratio of two, each slot with a CanvasFixture of its own.
 * One slot follows an item from the button click through a carry to the saved skin.ini. The other
 * checks the size at which a large picture is decoded.
 */
#include "canvas/canvasview.h"
#include "canvas/itemlayer.h"
#include "canvas/picturebox.h"
#include "support/windowtest.h"
#include "windows/messages.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

// The canvas on a screen scaled by two: twice the device pixels, the same
// positions shown and written.
class TestHighDpi : public QObject {
    Q_OBJECT
private slots:
    void positionsDoNotScale()
    {
        CanvasFixture f;
        QCOMPARE(f.window->devicePixelRatioF(), 2.0);
        const QPixmap& picture = f.window->canvas().backPicture()->picture();
        QCOMPARE(picture.devicePixelRatio(), 2.0);
        QCOMPARE(f.window->canvas().backPicture()->size(), QSize(544, 408)); // stretched over it
        QCOMPARE(picture.size(), QSize(64, 48)); // small pictures are not blown up on decoding

        f.window->findChild<QPushButton*>("cmdAddTime")->click();
        const ItemKind& time = kItemKinds[0];
        // Positions are in twips, 15 to a view pixel: 1500 gives 100, which at 85 % is skin pixel
        // 100 / 0.85 = 117.6, shown as 118. Likewise 3000 gives 200 and 235.
        f.carry(time, 1, {1500, 3000});
        QCOMPARE(f.panels(), QStringList({"<Time>", "118", "235", "0.5", "Left"}));
        const SkinItem* item = f.document.find(time, 1);
        QCOMPARE(item->Left, 1500.0f);
        QCOMPARE(item->Top, 3000.0f);
        QCOMPARE(f.shown(time, 1)->rect, QRect(100, 200, 47, 20));

        f.trigger("mnuFileSave");
        QCOMPARE(f.platform.messageTexts(), QStringList(Messages::IniSaved));
        QVERIFY(ReadFile(f.folder.filePath("skin.ini")).contains("Text         = 118,235,0.5,"));
    }

    void largePicturesDecodeAtTheScreensPixels()
    {
        CanvasFixture f;
        const QString big = WriteJpeg(f.folder.filePath("big.jpg"), QSize(3000, 2000));
        const auto picture = f.window->loadCanvasPicture(big);
        QVERIFY(picture);
        // The box's 544 x 408 times the ratio of two.
        QCOMPARE(picture->size(), QSize(1088, 816));
        QCOMPARE(picture->devicePixelRatio(), 2.0);
    }
};

int main(int argc, char* argv[])
{
    // Qt reads this while the application is constructed, so it has to be set first.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestHighDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_highdpi.moc"
