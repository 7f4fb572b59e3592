#include "support/windowtest.h"
#include "windows/frmpreview.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

const ItemKind& Kind(const char* name)
{
    return *FindKind(name);
}


struct Seen {
    bool opened = false;
    bool frameless = false;
    QSize size;
    bool hasPicture = false;
    std::vector<frmPreview::Sample> samples;
    QStringList texts;
    QImage shown;
    bool closedByClick = false;
};

// Opens View > Preview Skin, records what it shows, then clicks on target
// (a sample's index in the list, or -1 for the picture) and sees it close.
Seen Preview(MainWindowFixture& f, int target = -1)
{
    Seen seen;
    WhenModal([&](QWidget* modal) {
        auto* preview = qobject_cast<frmPreview*>(modal);
        if (!preview)
            return;
        seen.opened = true;
        seen.frameless = preview->windowFlags() & Qt::FramelessWindowHint;
        seen.size = preview->size();
        seen.hasPicture = preview->hasPicture();
        seen.samples = preview->samples();
        for (const frmPreview::Sample& sample : seen.samples)
            seen.texts << QString::fromLatin1(sample.kind->sampleText.data());
        seen.shown = preview->grab().toImage();
        // A click goes to whatever lies under the pointer, as Qt routes it.
        const QPoint at = target < 0 ? QPoint(2, 2)
                                     : seen.samples.at(std::size_t(target)).rect.topLeft() + QPoint(4, 8);
        QWidget* clicked = preview->childAt(at);
        QVERIFY(clicked);
        QTest::mouseClick(clicked, Qt::LeftButton, {}, clicked->mapFrom(preview, at));
        seen.closedByClick = !preview->isVisible();
        if (!seen.closedByClick)
            preview->reject();
    });
    f.trigger("mnuViewSkin");
    return seen;
}

} // namespace

class TestFrmPreview : public QObject {
    Q_OBJECT
private slots:
    void showsOneSamplePerItemAtFullScale()
    {
        CanvasFixture f;
        const SkinItem* time = f.document.addItem(Kind("Time"));
        f.document.editItem(time->Id, [](SkinItem& it) {
            it.Left = 850;
            it.Top = 1700;
            it.ForeColor = 255;
            it.Tag = "0.1";
        });
        f.document.addItem(Kind("Time"));
        f.document.addItem(kSpaceKind, "<SpaceC>");
        const Seen seen = Preview(f);
        QVERIFY(seen.opened);
        QVERIFY(seen.frameless);
        QCOMPARE(seen.size, QSize(640, 480));
        QVERIFY(seen.hasPicture);
        QCOMPARE(seen.samples.size(), std::size_t(3));
        QCOMPARE(seen.samples[0].Left, 1000.0f);
        QCOMPARE(seen.samples[0].Top, 2000.0f);
        QCOMPARE(seen.samples[0].rect.topLeft(), QPoint(67, 133));
        QCOMPARE(seen.texts, QStringList({"12:02:18 - 01/01-2003", "12:02:18 - 01/01-2003",
                                          "41.493.143.488"}));
        QCOMPARE(seen.samples[0].colour, QColor(Qt::red));
        QCOMPARE(seen.samples[1].colour, QColor(Qt::white));
        QCOMPARE(seen.samples[2].rect.size(), QSize(111, 23));
        // The red sample text is drawn inside its box, over the picture.
        const QRect red = seen.samples[0].rect;
        bool drawn = false;
        for (int x = red.left(); x < red.right() && !drawn; ++x)
            for (int y = red.top(); y < red.bottom() && !drawn; ++y)
                drawn = seen.shown.pixelColor(x, y) == QColor(Qt::red);
        QVERIFY(drawn);
        QVERIFY(seen.closedByClick);
        QVERIFY(!f.window->findChild<frmPreview*>()); // gone once closed
    }

    void rightAlignedSampleStartsAtTheLeftEdge()
    {
        CanvasFixture f;
        f.editSettings([&](ProjectSettings& s) { s.DefAlign = "1"; });
        const SkinItem* ip = f.document.addItem(Kind("IP"));
        f.document.editItem(ip->Id, [](SkinItem& it) { it.Left = 1700; });
        const Seen seen = Preview(f);
        QCOMPARE(seen.samples.at(0).Left, 2000.0f);
        QCOMPARE(seen.samples.at(0).rect.left(), 133); // 2000 twips
    }

    void clickingASampleCloses()
    {
        CanvasFixture f;
        f.document.addItem(Kind("CD"));
        QVERIFY(Preview(f, 0).closedByClick);
    }

    void launchPageStillShowsTheBackground()
    {
        CanvasFixture f;
        f.trigger("mnuViewLaunch");
        QVERIFY(Preview(f).hasPicture);
    }

    void firstWrittenLiesOnTop_data()
    {
        QTest::addColumn<bool>("firstRed");
        QTest::newRow("first red") << true;
        QTest::newRow("first blue") << false;
    }

    // Two samples of one text on one spot: only the colour of the one written first shows.
    void firstWrittenLiesOnTop()
    {
        QFETCH(bool, firstRed);
        CanvasFixture f;
        for (int index = 1; index <= 2; ++index) {
            const bool red = (index == 1) == firstRed;
            f.document.editItem(f.document.addItem(Kind("CD"))->Id,
                                [red](SkinItem& it) { it.ForeColor = red ? 0x0000FF : 0xFF0000; });
        }
        const Seen seen = Preview(f);
        QCOMPARE(seen.samples.size(), std::size_t(2));
        int red = 0, blue = 0;
        const QImage shown = seen.shown.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 80; ++x) {
                const QColor pixel = shown.pixelColor(x, y);
                red += pixel.red() > 200 && pixel.blue() < 50;
                blue += pixel.blue() > 200 && pixel.red() < 50;
            }
        QVERIFY(red + blue > 20);
        QCOMPARE(firstRed ? blue : red, 0);
    }

    void deletedItemsAreNotShown()
    {
        CanvasFixture f;
        f.document.addItem(Kind("Name"));
        f.document.addItem(Kind("Name"));
        f.document.removeItems({f.idOf(Kind("Name"), 1)});
        const Seen seen = Preview(f);
        QCOMPARE(seen.samples.size(), std::size_t(1));
        QCOMPARE(seen.samples[0].index, 2);
    }

    void lostBackgroundGivesAPreviewWithoutPicture()
    {
        CanvasFixture f;
        QFile::remove(f.folder.filePath("back.jpg"));
        const Seen seen = Preview(f);
        QVERIFY(seen.opened);
        QVERIFY(!seen.hasPicture);
        QVERIFY(f.platform.messages.isEmpty());
    }
};

QTEST_MAIN(TestFrmPreview)
#include "test_frmpreview.moc"
