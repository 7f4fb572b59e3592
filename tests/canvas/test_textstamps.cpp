#include "canvas/textstamps.h"
#include "qtforms/qtforms.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QTest>

// Stamped texts against the same texts drawn directly onto a smooth background.
namespace {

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

Drawn DrawBoth(const TextStamps& stamps, const QFont& font, const QString& caption, QPointF origin,
               const QColor& colour, const QRect& clip, qreal ratio = 1)
{
    QStaticText text(caption);
    text.setTextFormat(Qt::PlainText);
    text.prepare(QTransform(), font);
    Drawn drawn{Background(ratio), Background(ratio)};
    {
        QPainter painter(&drawn.direct);
        painter.setFont(font);
        if (!clip.isNull())
            painter.setClipRect(clip);
        painter.setPen(colour);
        painter.drawStaticText(origin, text);
    }
    QPainter painter(&drawn.stamped);
    stamps.draw(painter, text, origin, colour, clip);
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
        QTest::newRow("no budget") << qsizetype(0) << 1.0;
        QTest::newRow("a screen at 150 %") << qsizetype(1 << 20) << 1.5;
    }
    void drawsDirectlyWhereItCannotCopy()
    {
        QFETCH(qsizetype, budget);
        QFETCH(qreal, ratio);
        const QFont font = NarrowBoldFont(12);
        const TextStamps stamps(font, budget);
        const Drawn drawn = DrawBoth(stamps, font, QStringLiteral("<Name>"), QPointF(7.5, 9),
                                     Qt::yellow, QRect(7, 9, 40, 20), ratio);
        QVERIFY(drawn.direct != Background(ratio));
        QCOMPARE(drawn.stamped, drawn.direct);
        QCOMPARE(stamps.bytes(), qsizetype(0));
    }

    void copiesAtTwiceThePixels()
    {
        const QFont font = NarrowBoldFont(12);
        const TextStamps stamps(font);
        const Drawn drawn =
            DrawBoth(stamps, font, QStringLiteral("<IP>"), QPointF(20.5, 12), Qt::cyan, QRect(), 2);
        QVERIFY(drawn.direct != Background(2));
        QCOMPARE(drawn.stamped, drawn.direct);
        QVERIFY(stamps.bytes() > 0);
    }
};

QTEST_MAIN(TestTextStamps)
#include "test_textstamps.moc"
