/*
 * Checks ColorToHex, which turns a colour number with red in its low byte into six hex digits with
 * red first. One test feeds it integers and the other decimal text, each run once per row of its
 * data slot. Input it can't use is expected to give 000000.
 */
#include "document/modcolor.h"

#include <QTest>

class TestModColor : public QObject {
    Q_OBJECT
private slots:
    void numbers_data()
    {
        QTest::addColumn<qint64>("colour");
        QTest::addColumn<QString>("hex");
        QTest::newRow("black") << qint64(0) << "000000";
        QTest::newRow("red") << qint64(255) << "FF0000";
        QTest::newRow("green") << qint64(65280) << "00FF00";
        QTest::newRow("blue") << qint64(16711680) << "0000FF";
        QTest::newRow("white") << qint64(16777215) << "FFFFFF";
        QTest::newRow("mixed") << qint64(0x123456) << "563412";
        // The digits 1ABCDEF are cut by place, not by byte: the last two are EF, the third and
        // fourth BC, the first two 1A, and the D is left out.
        QTest::newRow("seven digits") << qint64(0x1ABCDEF) << "EFBC1A";
        QTest::newRow("negative is eight digits") << qint64(-1) << "FFFFFF";
        // In 32 bits this is FF000000, whose leading FF comes out as blue.
        QTest::newRow("negative pieces") << qint64(-16777216) << "0000FF";
        QTest::newRow("beyond 32 bits fails to 000000") << (qint64(1) << 32) << "000000";
    }
    void numbers()
    {
        QFETCH(qint64, colour);
        QFETCH(QString, hex);
        QCOMPARE(QString::fromStdString(ColorToHex(std::int64_t(colour))), hex);
    }

    void texts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hex");
        QTest::newRow("white") << "16777215" << "FFFFFF";
        QTest::newRow("red") << "255" << "FF0000";
        QTest::newRow("blanks around") << " 255 " << "FF0000";
        QTest::newRow("empty") << "" << "000000";
        QTest::newRow("letters") << "red" << "000000";
        QTest::newRow("hex text is not decimal") << "FF" << "000000";
        QTest::newRow("too large") << "99999999999" << "000000";
        // A tie goes to the even neighbour, so 254.5 gives 254, or FE, not 255.
        QTest::newRow("fraction rounds to even") << "254.5" << "FE0000";
    }
    void texts()
    {
        QFETCH(QString, text);
        QFETCH(QString, hex);
        QCOMPARE(QString::fromStdString(ColorToHex(std::string_view(text.toStdString()))), hex);
    }
};

QTEST_APPLESS_MAIN(TestModColor)
#include "test_modcolor.moc"
