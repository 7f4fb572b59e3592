/*
 * Draws one list of captions twice onto equal backgrounds, once straight through TextStamps and
 * once through SettledDraws, which passes its draws on to a second TextStamps. The two images must
 * match exactly, and the copy counts of the two TextStamps then tell how many draws were left out.
 * A second test does the same with a QPicture as the target, where the recording is replayed
 * before comparing.
 */
#include "canvas/settleddraws.h"
#include "canvas/textstamps.h"
#include "qtforms/qtforms.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QStaticText>
#include <QTest>

#include <functional>
#include <optional>
#include <vector>

// Crowds of captions drawn through SettledDraws against the same captions all drawn.
namespace {

// A gradient gives the captions' soft edges a different ground at each spot to blend with.
QImage Background(QImage::Format format = QImage::Format_RGB32)
{
    QImage picture(QSize(200, 64), format);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 255 / picture.width(), y * 255 / picture.height(), 96));
    return picture;
}

struct Caption {
    // Not owned: the static text has to outlive the list of captions.
    const QStaticText* text;
    QPointF origin;
    QColor colour;
    QRect clip;
};

// The captions in turn, through draw, onto the background under a painter scaled by scale.
QImage Drawn(QImage::Format format, qreal scale, const std::vector<Caption>& captions,
             const std::function<void(QPainter&, const Caption&)>& draw)
{
    QImage picture = Background(format);
    QPainter painter(&picture);
    // Set before scaling, so it is in image pixels. The zoomed row still fits: its third box ends
    // at (28 + 60) * 2 = 176 across, and its second at (13 + 16) * 2 = 58 down.
    painter.setClipRect(QRect(0, 0, 190, 60));
    painter.scale(scale, scale);
    for (const Caption& caption : captions)
        draw(painter, caption);
    return picture;
}

} // namespace

class TestSettledDraws : public QObject {
    Q_OBJECT
private slots:
    void drawsWhatEveryDrawWould_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QColor>("otherColour"); // every other spot's
        QTest::addColumn<int>("spots");          // 12 pixels apart, in turn
        QTest::addColumn<int>("crowd");          // captions on each spot
        QTest::addColumn<qreal>("scale");
        // One colour drawn repeatedly draws the edges ever nearer to it: a channel of 96 half
        // covered by white goes to about 176, 216, 236, until another draw changes nothing.
        QTest::addColumn<bool>("settles"); // the picture stops changing
        QTest::addColumn<QImage::Format>("format");
        QTest::newRow("one crowd") << "<Time>" << QColor(Qt::white) << QColor(Qt::white) << 1 << 400
                                   << 1.0 << true << QImage::Format_RGB32;
        QTest::newRow("crowds taking turns") << "<Name>" << QColor(Qt::white) << QColor(Qt::white)
                                             << 5 << 300 << 1.0 << true << QImage::Format_RGB32;
        QTest::newRow("half transparent")
            << "<Artist>" << QColor(255, 255, 255, 128) << QColor(255, 255, 255, 128) << 3 << 300
            << 1.0 << true << QImage::Format_RGB32;
        QTest::newRow("premultiplied ground")
            << "<Title>" << QColor(Qt::white) << QColor(Qt::white) << 3 << 300 << 1.0 << true
            << QImage::Format_ARGB32_Premultiplied;
        QTest::newRow("dark") << "12:02:18" << QColor(Qt::black) << QColor(Qt::black) << 2 << 300
                              << 1.0 << true << QImage::Format_RGB32;
        QTest::newRow("zoomed") << "<RDName>" << QColor(Qt::white) << QColor(Qt::white) << 3 << 300
                                << 2.0 << true << QImage::Format_RGB32;
        // Each colour's edges blend into the other's again and again.
        QTest::newRow("two colours taking turns")
            << "<Version>" << QColor(Qt::yellow) << QColor(0x33, 0x66, 0xcc) << 4 << 100 << 1.0
            << false << QImage::Format_RGB32;
    }
    void drawsWhatEveryDrawWould()
    {
        QFETCH(QString, caption);
        QFETCH(QColor, colour);
        QFETCH(QColor, otherColour);
        QFETCH(int, spots);
        QFETCH(int, crowd);
        QFETCH(qreal, scale);
        QFETCH(bool, settles);
        QFETCH(QImage::Format, format);
        const QFont font = NarrowBoldFont(12);
        QStaticText text(caption);
        text.setTextFormat(Qt::PlainText);
        // Laid out for the transform and font it will be drawn with, since a static text prepared
        // for another transform is laid out again when drawn.
        text.prepare(QTransform::fromScale(scale, scale), font);
        std::vector<Caption> captions;
        // The spots are the inner loop, so a caption returns to its spot only after the others had
        // their turn. Boxes are 60 wide but 12 apart, so neighbours overlap and each draw can
        // disturb what the last one left.
        for (int i = 0; i < crowd; ++i)
            for (int spot = 0; spot < spots; ++spot) {
                const QRect box(4 + spot * 12, 6 + spot % 2 * 7, 60, 16);
                captions.push_back(
                    {&text, QPointF(box.topLeft()), spot % 2 ? otherColour : colour, box});
            }

        const TextStamps every(font);
        const QImage expected =
            Drawn(format, scale, captions, [&](QPainter& painter, const Caption& c) {
                every.draw(painter, *c.text, c.origin, c.colour, c.clip);
            });
        // A separate TextStamps with the same font keeps this run's copies out of the first run's
        // count.
        const TextStamps settled(font);
        std::optional<SettledDraws> draws;
        const QImage drawn =
            Drawn(format, scale, captions, [&](QPainter& painter, const Caption& c) {
                // SettledDraws needs the painter, which exists only inside Drawn(). It is
                // therefore made at the first caption, with clip and scale already set, and kept
                // for the rest, because a new one per caption could not carry anything over from
                // earlier draws.
                if (!draws)
                    draws.emplace(painter, settled);
                draws->draw(*c.text, c.origin, c.colour, c.clip);
            });
        QCOMPARE(drawn, expected);
        // Drawn again and again, a caption is copied from its picture: the fewer copies, the
        // fewer draws.
        QVERIFY(every.copies() * 2 > qint64(captions.size()));
        // With 400 captions all copied in the first run, a settling crowd must take fewer than 200
        // copies. Where the colours alternate, the counts must be equal, as leaving out even one
        // draw would be wrong while the pixels still change.
        QVERIFY2(
            settles ? settled.copies() * 2 < every.copies() : settled.copies() == every.copies(),
            qPrintable(QStringLiteral("%1 of %2 drawn").arg(settled.copies()).arg(every.copies())));
    }

    void drawsEverythingOntoAPicture()
    {
        // Not an image: no pixels to watch, so nothing is left out.
        const QFont font = NarrowBoldFont(12);
        QStaticText text(QStringLiteral("<Time>"));
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), font);
        const TextStamps every(font), settled(font);
        QImage expected = Background(), drawn = Background();
        {
            // The painter's block ends before the image is compared, so painting is finished by
            // then.
            QPainter painter(&expected);
            for (int i = 0; i < 60; ++i)
                every.draw(painter, text, QPointF(10, 10), Qt::white, QRect(10, 10, 60, 16));
        }
        QPicture recorded;
        {
            QPainter painter(&recorded);
            // Declared after the painter, so it is destroyed while the painter still exists.
            SettledDraws draws(painter, settled);
            for (int i = 0; i < 60; ++i)
                draws.draw(text, QPointF(10, 10), Qt::white, QRect(10, 10, 60, 16));
        }
        {
            // Replayed onto the same background, the recording has to yield what 60 direct draws
            // did.
            QPainter painter(&drawn);
            recorded.play(&painter);
        }
        QCOMPARE(drawn, expected);
    }
};

QTEST_MAIN(TestSettledDraws)
#include "test_settleddraws.moc"
