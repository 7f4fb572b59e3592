/*
 * Checks that the program's icon and its lettering pictures come out at the size asked for and
 * with something drawn on them. The icon is tried at sizes it has, lacks and cannot reach; the
 * lettering is made at several device pixel ratios, and its pixels are counted to tell it from a
 * blank picture.
 */
#include "windows/artwork.h"

#include <QApplication>
#include <QTest>

// The icon and the lettering the build renders, as the windows get them.
class TestArtwork : public QObject {
    Q_OBJECT
private slots:
    void iconSizes_data()
    {
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<QSize>("given");
        QTest::newRow("a rendered size") << QSize(32, 32) << QSize(32, 32);
        // 40 lies between the 32 and 48 that the icon lists, so the larger is shrunk. QIcon does
        // not enlarge, which is why 512 gives only 256.
        QTest::newRow("between sizes, scaled down") << QSize(40, 40) << QSize(40, 40);
        QTest::newRow("larger than any window icon") << QSize(256, 256) << QSize(256, 256);
        QTest::newRow("larger than every PNG") << QSize(512, 512) << QSize(256, 256);
    }
    void iconSizes()
    {
        QFETCH(QSize, asked);
        QFETCH(QSize, given);
        const QIcon icon = ProgramIcon();
        const QPixmap pixmap = icon.pixmap(asked);
        QCOMPARE(pixmap.size(), given);
        QCOMPARE(icon.actualSize(asked), given);
        // Drawn, not blank: the icon's middle is opaque.
        QCOMPARE(pixmap.toImage().pixelColor(given.width() / 2, given.height() / 2).alpha(), 255);
    }

    void iconOffersWindowsTheSmallSizes()
    {
        const QIcon icon = ProgramIcon();
        // The list stops at 64 although 256 is served in full above, so larger pictures must stay
        // obtainable without being listed here.
        QCOMPARE(icon.availableSizes(),
                 QList<QSize>({{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}}));
        QCOMPARE(ProgramIcon().cacheKey(), icon.cacheKey()); // one icon, shared
    }

    void lettering_data()
    {
        QTest::addColumn<QPixmap>("pixmap");
        QTest::addColumn<QSize>("logical");
        QTest::addColumn<qreal>("ratio");
        // 1.5 is the ratio that exercises rounding: 242 x 83 becomes 363 x 124.5, and toSize()
        // makes that 363 x 125. Divided by 1.5 again, 125 gives 83.3, which rounds back to 83.
        for (const qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
            const QByteArray at = QByteArray::number(ratio);
            QTest::newRow("dashboard at " + at)
                << DashboardLettering(ratio) << QSize(130, 100) << ratio;
            QTest::newRow("about at " + at) << AboutBanner(ratio) << QSize(242, 83) << ratio;
        }
    }
    void lettering()
    {
        QFETCH(QPixmap, pixmap);
        QFETCH(QSize, logical);
        QFETCH(qreal, ratio);
        // As many device pixels as the screen has under the picture, so it stays sharp.
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        QCOMPARE(pixmap.size(), (QSizeF(logical) * ratio).toSize());
        QCOMPARE(pixmap.deviceIndependentSize().toSize(), logical);
        // Lettering on black, not an empty picture.
        const QImage image = pixmap.toImage();
        // Counts pixels brighter than 64 of 255. More than a twentieth must be lit: for the
        // dashboard at ratio 1, over 650 of 13000.
        int lit = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                lit += qGray(image.pixel(x, y)) > 64;
        QVERIFY(lit > image.width() * image.height() / 20);
    }
};

QTEST_MAIN(TestArtwork)
#include "test_artwork.moc"
