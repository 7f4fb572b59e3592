/*
 * Checks how typed answers about an item become values: drive letters, transparencies and
 * positions in pixels, which are stored in twips. Each reader has its own tolerance, and the rows
 * mark where it ends: an x answer is read as far as it makes sense, while a y answer or a
 * transparency must be a number throughout and within range. Refusals come back as a kind, a false
 * or an empty optional, never as a special number.
 */
#include "document/itemanswers.h"
#include "document/numbertext.h"
#include "document/units.h"

#include <QTest>

#include <cmath>

// Needed for the enum to serve as a column type in driveLetters_data.
Q_DECLARE_METATYPE(DriveAnswer::Kind)

class TestItemAnswers : public QObject {
    Q_OBJECT
private slots:
    void driveLetters_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<DriveAnswer::Kind>("kind");
        QTest::addColumn<QString>("letter");
        using K = DriveAnswer::Kind;
        QTest::newRow("lower case") << "c" << K::Letter << "C";
        QTest::newRow("unlisted letter") << "G" << K::Letter << "G";
        QTest::newRow("sign") << "!" << K::Letter << "!";
        QTest::newRow("blank") << " " << K::Letter << " ";
        QTest::newRow("latin-1 letter") << QString::fromUtf8("é") << K::Letter
                                        << QString::fromUtf8("É");
        // The capital is U+0178, outside Latin-1, so adding or subtracting a fixed offset would
        // not find it.
        QTest::newRow("y with diaeresis") << QString::fromUtf8("ÿ") << K::Letter
                                          << QString::fromUtf8("Ÿ");
        // Byte 9F is a capital Y with diaeresis in Windows-1252, but the character U+009F is a
        // control and is refused.
        QTest::newRow("C1 control") << QString(QChar(0x9F)) << K::Invalid << "";
        QTest::newRow("digit") << "5" << K::Invalid << "";
        QTest::newRow("two letters") << "CD" << K::Invalid << "";
        QTest::newRow("drive with colon") << "C:" << K::Invalid << "";
        // Kept apart from Invalid, so that a caller can tell no answer from a wrong one.
        QTest::newRow("empty") << "" << K::Empty << "";
    }
    void driveLetters()
    {
        QFETCH(QString, answer);
        QFETCH(DriveAnswer::Kind, kind);
        QFETCH(QString, letter);
        const DriveAnswer result = ReadDriveAnswer(answer.toStdString());
        QCOMPARE(result.kind, kind);
        QCOMPARE(QString::fromStdString(result.letter), letter);
    }

    void spaceCaption() { QCOMPARE(SpaceCaption("C"), std::string("<SpaceC>")); }

    void transparency_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("valid");
        // Both ends of the range count as valid.
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("one") << "1" << true;
        QTest::newRow("half without zero") << ".5" << true;
        QTest::newRow("leading blank") << " 0.5" << true;
        QTest::newRow("above") << "1.01" << false;
        QTest::newRow("below") << "-0.1" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("letters") << "half" << false;
        QTest::newRow("decimal comma") << "0,5" << false;
        QTest::newRow("point alone") << "." << false;
    }
    void transparency()
    {
        QFETCH(QString, answer);
        QFETCH(bool, valid);
        QCOMPARE(IsValidTransparency(answer.toStdString()), valid);
    }

    void xAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<float>("left");
        // A pixel is 12.75 twips and halves go to the even number: 10 gives 127.5, stored as 128,
        // while 6 gives 76.5, stored as 76.
        QTest::newRow("10") << "10" << true << 128.0f;
        QTest::newRow("6") << "6" << true << 76.0f;
        // Rounded to whole pixels before the conversion: 12 x 12.75 is 153, whereas 12.5 would
        // have given 159.375.
        QTest::newRow("12.5 rounds to 12") << "12.5" << true << 153.0f;
        QTest::newRow("640") << "640" << true << 8160.0f;
        QTest::newRow("-10") << "-10" << true << -128.0f;
        QTest::newRow("letters") << "abc" << true << 0.0f;
        QTest::newRow("cancel or empty") << "" << true << 0.0f;
        QTest::newRow("blanks inside") << " 1 0 " << true << 128.0f;
        QTest::newRow("number then letters") << "10px" << true << 128.0f;
        QTest::newRow("largest") << "2184" << true << 27846.0f;
        QTest::newRow("smallest") << "-2184" << true << -27846.0f;
        QTest::newRow("beyond") << "2185" << false << 0.0f;
        // 400 digits exceed the range of a double, and the answer must still be refused like any
        // other beyond the limit.
        QTest::newRow("far beyond") << QString(400, '9') << false << 0.0f;
    }
    void xAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(bool, accepted);
        QFETCH(float, left);
        const auto result = LeftForXAnswer(answer.toStdString());
        QCOMPARE(result.has_value(), accepted);
        // Only an accepted answer holds a value to read.
        if (accepted)
            QCOMPARE(*result, left);
    }

    void yAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<float>("top");
        QTest::newRow("480") << "480" << true << 6120.0f;
        QTest::newRow("479.6 rounds up") << "479.6" << true << 6120.0f;
        QTest::newRow("0") << "0" << true << 0.0f;
        QTest::newRow("20") << "20" << true << 255.0f;
        // The range is checked before rounding: 480.4 would round to 480 and -0.4 to 0, both
        // allowed, yet both are refused.
        QTest::newRow("480.4") << "480.4" << false << 0.0f;
        QTest::newRow("-0.4") << "-0.4" << false << 0.0f;
        QTest::newRow("-1") << "-1" << false << 0.0f;
        QTest::newRow("empty") << "" << false << 0.0f;
        QTest::newRow("letters") << "top" << false << 0.0f;
        QTest::newRow("decimal comma") << "2,5" << false << 0.0f;
    }
    void yAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(bool, accepted);
        QFETCH(float, top);
        const auto result = TopForYAnswer(answer.toStdString());
        QCOMPARE(result.has_value(), accepted);
        if (accepted)
            QCOMPARE(*result, top);
    }

    void everyWholePositionRoundTrips()
    {
        // Storing whole twips shifts a position slightly: 10 pixels become 128 twips, which is
        // 10.04 pixels. Reading back must still give 10, for negative positions too.
        for (int pixels = -kLargestX; pixels <= kLargestX; ++pixels)
            QCOMPARE(TwipsToSkinPixels(SkinPixelsToTwips(pixels)), double(pixels));
    }

    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "42" << 42.0;
        // Blanks are skipped even between sign and digits, and reading stops at a second point, so
        // "1.25.5" gives 1.25.
        QTest::newRow("sign and blanks") << " - 4 2" << -42.0;
        QTest::newRow("fraction") << "1.25.5" << 1.25;
        QTest::newRow("no digits") << "-." << 0.0;
        // Far below the smallest double, so the value sinks to 0 rather than failing.
        QTest::newRow("tiny") << ("0." + QString(400, '0') + "1") << 0.0;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(ReadLeadingNumber(text.toStdString()), value);
    }
};

QTEST_APPLESS_MAIN(TestItemAnswers)
#include "test_itemanswers.moc"
