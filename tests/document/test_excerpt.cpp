/*
 * Checks that Excerpt keeps a short text whole and cuts a longer one after a number of characters,
 * putting an ellipsis in place of the rest.
 */
#include "document/excerpt.h"

#include <QTest>

class TestExcerpt : public QObject {
    Q_OBJECT
private slots:
    void excerpts_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("most");
        QTest::addColumn<QByteArray>("excerpt");
        QTest::newRow("short stays") << QByteArray("abc") << 3 << QByteArray("abc");
        QTest::newRow("empty") << QByteArray() << 0 << QByteArray();
        // The ellipsis comes on top of the limit: three characters are kept and a fourth is added.
        // It is written as its three UTF-8 bytes.
        QTest::newRow("one over") << QByteArray("abcd") << 3 << QByteArray("abc\xE2\x80\xA6");
        QTest::newRow("counts characters, not bytes") << QByteArray("\xC3\xA9\xC3\xA9\xC3\xA9") << 3
                                                      << QByteArray("\xC3\xA9\xC3\xA9\xC3\xA9");
        // Cut after two bytes, this would split the three-byte euro sign.
        QTest::newRow("never cuts a character") << QByteArray("a\xE2\x82\xAC\xE2\x82\xAC") << 2
                                                << QByteArray("a\xE2\x82\xAC\xE2\x80\xA6");
    }
    void excerpts()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, most);
        QFETCH(QByteArray, excerpt);
        const std::string made = Excerpt(text.toStdString(), std::size_t(most));
        QCOMPARE(QByteArray::fromStdString(made), excerpt);
    }

    void defaultQuoteLength()
    {
        const std::string longLine(10'000'000, 'x');
        const std::string made = Excerpt(longLine);
        // Each x is one byte, so the size is the default limit plus the ellipsis.
        QCOMPARE(made.size(), kLongestQuote + 3);
        QVERIFY(made.ends_with("\xE2\x80\xA6"));
    }
};

QTEST_APPLESS_MAIN(TestExcerpt)
#include "test_excerpt.moc"
