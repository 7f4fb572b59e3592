/*
 * Draws captions twice onto equal gradient pictures, once with QPainter alone and once through
 * TextStamps, and requires the two to match pixel for pixel. DrawBoth makes the pair; the tests
 * then read bytes(), copies() and pictures() to tell whether a text was copied from a kept picture
 * or drawn directly, which the pixels alone cannot show. Several tests reuse one TextStamps over
 * many captions, and there the order of draws matters, because earlier draws decide how the next
 * one is done.
 */
#include "canvas/textstamps.h"
#include "qtforms/qtforms.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QTest>

// Stamped texts against the same texts drawn directly onto a smooth background.
namespace {

// The colour changes with x and y, so a stamp blended with the wrong pixels would show as a
// difference. The size is in device pixels: a ratio of 1.5 gives 240 by 72.
QImage Background(qreal ratio)
{
    QImage picture(QSize(160, 48) * ratio, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 255 / picture.width(), y * 255 / picture.height(), 96));
    picture.setDevicePixelRatio(ratio);
    return picture;
}

struct Drawn {
    QImage direct, stamped;
};

// The direct side sets font, pen and clip on its painter; the stamped side hands colour and clip
// to draw() and sets no font. The caller must therefore pass the font that stamps was built with,
// or the two could differ for that reason alone. A null clip or window means none.
Drawn DrawBoth(const TextStamps& stamps, const QFont& font, const QString& caption, QPointF origin,
               const QColor& colour, const QRect& clip, qreal ratio = 1,
               const QTransform& transform = QTransform(), const QRect& window = QRect())
{
    QStaticText text(caption);
    // A caption such as <Version> looks like markup, and QStaticText guesses the format unless
    // told; as plain text the angle brackets stay characters.
    text.setTextFormat(Qt::PlainText);
    text.prepare(QTransform(), font);
    Drawn drawn{Background(ratio), Background(ratio)};
    {
        QPainter painter(&drawn.direct);
        if (!window.isNull())
            painter.setWindow(window);
        painter.setTransform(transform);
        painter.setFont(font);
        // Comes after the transform, since QPainter takes a clip rectangle in the coordinates
        // current at that moment.
        if (!clip.isNull())
            painter.setClipRect(clip);
        painter.setPen(colour);
        painter.drawStaticText(origin, text);
    }
    QPainter painter(&drawn.stamped);
    if (!window.isNull())
        painter.setWindow(window);
    painter.setTransform(transform);
    // Includes the window's scaling, which painter.transform() leaves out, so a change to either
    // is noticed after the draw.
    const QTransform combined = painter.combinedTransform();
    stamps.draw(painter, text, origin, colour, clip);
    // A null picture equals no drawn one, so a painter left changed fails the caller's comparison.
    if (painter.transform() != transform || painter.combinedTransform() != combined)
        drawn.stamped = QImage(); // not left as it was
    return drawn;
}

} // namespace

class TestTextStamps : public QObject {
    Q_OBJECT
private slots:
    void drawsAsTheGlyphsWould_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QPointF>("origin");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QRect>("clip");
        QTest::newRow("whole pixel")
            << "<Version>" << QPointF(10, 8) << QColor(Qt::white) << QRect();
        QTest::newRow("between pixels")
            << "<RDName>" << QPointF(10.37, 8) << QColor(Qt::red) << QRect();
        QTest::newRow("dark") << "12:02:18 - 01/01-2003" << QPointF(3.5, 20)
                              << QColor(0x33, 0x66, 0xcc) << QRect();
        // The box covers x 40 to 69 and y 10 to 21; the test also checks that no pixel outside it
        // changed.
        QTest::newRow("cut by its box")
            << "<Space*>" << QPointF(40.25, 10) << QColor(Qt::green) << QRect(40, 10, 30, 12);
        QTest::newRow("partly off the picture")
            << "<Time>" << QPointF(-12, -6) << QColor(Qt::black) << QRect();
    }
    void drawsAsTheGlyphsWould()
    {
        QFETCH(QString, caption);
        QFETCH(QPointF, origin);
        QFETCH(QColor, colour);
        QFETCH(QRect, clip);
        const QFont font = NarrowBoldFont(14.25);
        const TextStamps stamps(font);
        const QImage background = Background(1);
        // Twice: the second draw is a copy of the pictures the first one made.
        for (int pass = 0; pass < 2; ++pass) {
            const Drawn drawn = DrawBoth(stamps, font, caption, origin, colour, clip);
            // Without this, two untouched backgrounds would pass the comparison below.
            QVERIFY(drawn.direct != background); // something was drawn
            QCOMPARE(drawn.stamped, drawn.direct);
            if (!clip.isNull())
                for (int y = 0; y < background.height(); ++y)
                    for (int x = 0; x < background.width(); ++x)
                        if (!clip.contains(x, y))
                            QCOMPARE(drawn.stamped.pixel(x, y), background.pixel(x, y));
        }
        QVERIFY(stamps.bytes() > 0); // copied, not drawn
    }

    // Past the budget, and where a copy cannot land on whole device pixels, the
    // text is drawn as it comes: exactly as directly.
    void drawsDirectlyWhereItCannotCopy_data()
    {
        QTest::addColumn<qsizetype>("budget");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QTransform>("transform");
        QTest::addColumn<QRect>("window");
        const qsizetype plenty = 1 << 20;
        QTest::newRow("no budget") << qsizetype(0) << 1.0 << QTransform() << QRect();
        QTest::newRow("a screen at 150 %") << plenty << 1.5 << QTransform() << QRect();
        QTest::newRow("zoomed to 150 %")
            << plenty << 1.0 << QTransform::fromScale(1.5, 1.5) << QRect();
        QTest::newRow("zoomed to half")
            << plenty << 1.0 << QTransform::fromScale(0.5, 0.5) << QRect();
        QTest::newRow("stretched") << plenty << 1.0 << QTransform::fromScale(2, 3) << QRect();
        QTest::newRow("turned") << plenty << 1.0 << QTransform().rotate(10) << QRect();
        // The y of 9 lands at 9.5. A fraction down prevents a copy, while one across does not: the
        // row at x 10.37 above is copied.
        QTest::newRow("between pixel rows")
            << plenty << 1.0 << QTransform::fromTranslate(0, 0.5) << QRect();
        // The clip's left edge lands at 2 * 7 + 0.5 = 14.5, inside a device pixel. The shift alone
        // would not prevent a copy: copiesAtSeveralPixelsToAPixel expects one at this zoom, moved
        // by -17.25 but without a clip.
        QTest::newRow("clip between pixels")
            << plenty << 1.0 << QTransform(2, 0, 0, 2, 0.5, 0) << QRect();
        // An 80 by 24 window on a 160 by 48 picture doubles everything, as a zoom of 2 would, yet
        // here the text is expected to be drawn directly.
        QTest::newRow("a window of its own")
            << plenty << 1.0 << QTransform() << QRect(0, 0, 80, 24);
    }
    void drawsDirectlyWhereItCannotCopy()
    {
        QFETCH(qsizetype, budget);
        QFETCH(qreal, ratio);
        QFETCH(QTransform, transform);
        QFETCH(QRect, window);
        const QFont font = NarrowBoldFont(12);
        const TextStamps stamps(font, budget);
        const Drawn drawn = DrawBoth(stamps, font, QStringLiteral("<Name>"), QPointF(7.5, 9),
                                     Qt::yellow, QRect(7, 9, 40, 20), ratio, transform, window);
        QVERIFY(drawn.direct != Background(ratio));
        QCOMPARE(drawn.stamped, drawn.direct);
        // A good copy would match as well, so the counters have to show that none was made.
        QCOMPARE(stamps.bytes(), qsizetype(0));
        QCOMPARE(stamps.copies(), qint64(0));
    }

    // Round after round of new captions, as skin after skin opens: the pictures kept
    // stay within the budget, and a new text is still copied however many came before.
    void keepsCopyingOverALongSession_data()
    {
        QTest::addColumn<bool>("cleared");
        QTest::newRow("cleared as each skin opens") << true;
        QTest::newRow("never cleared") << false;
    }
    void keepsCopyingOverALongSession()
    {
        QFETCH(bool, cleared);
        const QFont font = NarrowBoldFont(12);
        constexpr qsizetype kBudget = 96 * 1024;
        TextStamps stamps(font, kBudget);
        for (int round = 0; round < 50; ++round) {
            if (cleared) {
                stamps.clear();
                QCOMPARE(stamps.pictures(), qsizetype(0));
                QCOMPARE(stamps.bytes(), qsizetype(0));
            }
            for (int i = 0; i < 10; ++i) {
                const QString caption = QStringLiteral("<Space %1:%2>").arg(round).arg(i);
                const qint64 copied = stamps.copies();
                for (int pass = 0; pass < 2; ++pass) {
                    const Drawn drawn = DrawBoth(stamps, font, caption, QPointF(4.5, 10),
                                                 QColor(Qt::white), QRect());
                    QCOMPARE(drawn.stamped, drawn.direct);
                }
                // Both draws count as copies, the first one included. A single direct draw would
                // leave the count at copied + 1 or less.
                QCOMPARE(stamps.copies(), copied + 2);
            }
            QVERIFY(stamps.bytes() <= kBudget);
        }
        // What is kept is what the budget holds of the latest rounds.
        QVERIFY(stamps.pictures() >= 10);
        // The 50 rounds of 10 make 500 different captions, so some pictures must have been
        // dropped. The lower bound of 10 is one round, all that is left when each round starts
        // with clear().
        QVERIFY(stamps.pictures() < 500);
    }

    // Among many texts drawn once each, a new one is drawn directly and gets its
    // picture when drawn again; once the pictures are drawn again, a new text gets
    // one at once.
    void picturesTextsDrawnAgain_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QTransform>("transform");
        QTest::newRow("at 100 %") << 1.0 << QTransform();
        QTest::newRow("zoomed to 200 %") << 1.0 << QTransform::fromScale(2, 2);
        QTest::newRow("a screen at 200 %") << 2.0 << QTransform();
    }
    void picturesTextsDrawnAgain()
    {
        QFETCH(qreal, ratio);
        QFETCH(QTransform, transform);
        const QFont font = NarrowBoldFont(12);
        const TextStamps stamps(font);
        // Gives back a bool for the caller to check, because a failing QVERIFY returns only from
        // the function it stands in, here the lambda.
        const auto drawMatching = [&](const QString& caption) {
            const Drawn drawn = DrawBoth(stamps, font, caption, QPointF(6.5, 10), Qt::white,
                                         QRect(), ratio, transform);
            return drawn.stamped == drawn.direct && drawn.direct != Background(ratio);
        };
        const auto caption = [](int i) { return QStringLiteral("CPU <Temp2> %1").arg(i); };
        // Each text drawn once, until one is drawn directly.
        int once = 0;
        qint64 before = 0;
        // Ends at the first draw that leaves copies() unchanged, and once counts that text too: if
        // the sixth is drawn directly, once is 6 and there are 5 pictures. The limit of 1000 ends
        // the loop should every text be copied.
        do {
            before = stamps.copies();
            QVERIFY(drawMatching(caption(once++)));
        } while (stamps.copies() > before && once < 1000);
        QVERIFY2(once > 1 && once < 1000, qPrintable(QString::number(once)));
        const qsizetype pictures = stamps.pictures();
        QCOMPARE(pictures, qsizetype(once - 1));

        const QString fresh = QStringLiteral("<Space*> %1").arg(once);
        QVERIFY(drawMatching(fresh));
        QCOMPARE(stamps.pictures(), pictures);
        // Taken between the two draws of fresh, as the base for the sums below.
        const qint64 copied = stamps.copies();
        QVERIFY(drawMatching(fresh));
        QCOMPARE(stamps.copies(), copied + 1);
        QCOMPARE(stamps.pictures(), pictures + 1);

        // Redraws just the texts that have pictures, leaving out caption(once - 1), which was
        // drawn directly. With once at 6 these are 5 copies, and the second draw of fresh makes it
        // copied + 6.
        for (int i = 0; i < once - 1; ++i)
            QVERIFY(drawMatching(caption(i)));
        QCOMPARE(stamps.copies(), copied + once);
        QVERIFY(drawMatching(QStringLiteral("<IP>")));
        QCOMPARE(stamps.copies(), copied + once + 1);
        QCOMPARE(stamps.pictures(), pictures + 2);
    }

    // Round after round of many texts each drawn once a round, as repaints of a skin
    // whose items all have captions of their own: pictures made stay few.
    void makesFewPicturesOfTextsThatComeRoundLate()
    {
        const QFont font = NarrowBoldFont(12);
        const TextStamps stamps(font);
        // Between two draws of the same text come 299 others. Though each text is drawn three
        // times, fewer than 150 pictures may be there at the end.
        constexpr int kTexts = 300, kRounds = 3;
        for (int round = 0; round < kRounds; ++round)
            for (int i = 0; i < kTexts; ++i) {
                const Drawn drawn = DrawBoth(stamps, font, QStringLiteral("<Temp2> %1").arg(i),
                                             QPointF(6.5, 10), Qt::white, QRect());
                QCOMPARE(drawn.stamped, drawn.direct);
            }
        QVERIFY2(stamps.pictures() < kTexts / 2, qPrintable(QString::number(stamps.pictures())));
        QVERIFY(stamps.copies() > 0);
    }

    // Whole device pixels to a pixel, from the screen, the painter's zoom or both.
    void copiesAtSeveralPixelsToAPixel_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QTransform>("transform");
        QTest::addColumn<QRect>("clip");
        QTest::newRow("a screen at 200 %") << 2.0 << QTransform() << QRect();
        QTest::newRow("zoomed to 200 %") << 1.0 << QTransform::fromScale(2, 2) << QRect();
        QTest::newRow("zoomed to 300 %, cut by its box")
            << 1.0 << QTransform::fromScale(3, 3) << QRect(21, 12, 18, 7);
        QTest::newRow("zoomed and moved")
            << 1.0 << QTransform(2, 0, 0, 2, -17, -6) << QRect(20, 12, 30, 20);
        // The origin (20.5, 12) lands at x 2 * 20.5 - 17.25 = 23.75 and y 18: a fraction across
        // but none down, so it is still copied.
        QTest::newRow("zoomed and moved between pixels")
            << 1.0 << QTransform(2, 0, 0, 2, -17.25, -6) << QRect();
        // The product decides: 1.5 times 2 is 3 whole device pixels, though the same zoom at ratio
        // 1 is drawn directly.
        QTest::newRow("zoomed to 150 % on a screen at 200 %")
            << 2.0 << QTransform::fromScale(1.5, 1.5) << QRect(20, 10, 24, 8);
    }
    void copiesAtSeveralPixelsToAPixel()
    {
        QFETCH(qreal, ratio);
        QFETCH(QTransform, transform);
        QFETCH(QRect, clip);
        const QFont font = NarrowBoldFont(12);
        const TextStamps stamps(font);
        for (const QPointF origin : {QPointF(20.5, 12), QPointF(20.25, 12), QPointF(21, 12)}) {
            const Drawn drawn = DrawBoth(stamps, font, QStringLiteral("<IP>"), origin, Qt::cyan,
                                         clip, ratio, transform);
            QVERIFY(drawn.direct != Background(ratio));
            QCOMPARE(drawn.stamped, drawn.direct);
        }
        // One copy for each origin, so even the first draw at a new position is a copy.
        QCOMPARE(stamps.copies(), qint64(3));
        QVERIFY(stamps.bytes() > 0);
    }
};

QTEST_MAIN(TestTextStamps)
#include "test_textstamps.moc"
