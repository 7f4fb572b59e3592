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

// What one sample label showed, read while the preview was open.
struct SampleSeen {
    int index;
    float Left;
    float Top;
    QString text;
    QColor colour;
    QRect geometry;
    bool leftAligned;
    double pointSize;
};

struct Seen {
    bool opened = false;
    bool frameless = false;
    QSize size;
    bool hasPicture = false;
    std::vector<SampleSeen> samples;
    QStringList texts;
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
        for (const frmPreview::Sample& sample : preview->samples()) {
            QLabel* label = sample.label;
            seen.samples.push_back({sample.index, sample.Left, sample.Top, label->text(),
                                    label->palette().color(QPalette::WindowText),
                                    label->geometry(), bool(label->alignment() & Qt::AlignLeft),
                                    label->font().pointSizeF()});
            seen.texts << label->text();
        }
        QWidget* clicked = target < 0 ? preview->findChild<QWidget*>("imgPreview")
                                      : preview->samples().at(std::size_t(target)).label;
        QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(2, 2));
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
        f.document.editItem(*time, [](SkinItem& it) {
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
        QCOMPARE(seen.samples[0].geometry.topLeft(), QPoint(67, 133));
        QCOMPARE(seen.texts, QStringList({"12:02:18 - 01/01-2003", "12:02:18 - 01/01-2003",
                                          "41.493.143.488"}));
        QCOMPARE(seen.samples[0].colour, QColor(Qt::red));
        QCOMPARE(seen.samples[1].colour, QColor(Qt::white));
        QCOMPARE(seen.samples[2].geometry.size(), QSize(111, 23));
        QCOMPARE(seen.samples[2].pointSize, 14.25);
        QVERIFY(seen.closedByClick);
        QVERIFY(!f.window->findChild<frmPreview*>()); // gone once closed
    }

    void rightAlignedSampleStartsAtTheLeftEdge()
    {
        CanvasFixture f;
        f.document.settings.DefAlign = "1";
        const SkinItem* ip = f.document.addItem(Kind("IP"));
        f.document.editItem(*ip, [](SkinItem& it) { it.Left = 1700; });
        const Seen seen = Preview(f);
        QCOMPARE(seen.samples.at(0).Left, 2000.0f);
        QVERIFY(seen.samples.at(0).leftAligned);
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

    void deletedItemsAreNotShown()
    {
        CanvasFixture f;
        f.document.addItem(Kind("Name"));
        f.document.addItem(Kind("Name"));
        f.document.removeItem(Kind("Name"), 1);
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
