/*
 * Runs ElidedText over texts and widths measured in the application's own font, so that a row
 * states a share of the text's width rather than pixels, which differ from font to font.
 */
#include "windows/controls.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QTest>

// A list's cell text cut to its width: what shows is the text's start and an
// ellipsis, never wider than the cell and never half a character.
class ControlsTest : public QObject {
    Q_OBJECT
private slots:
    void elided_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("widthInTexts"); // the width as so many of these texts, in 1/4
        QTest::addColumn<bool>("cut");
        const QString sentence = QStringLiteral(
            "This text reaches outside the television's action-safe area, so many televisions "
            "cut it off: move it inside that area.");
        QTest::newRow("fits") << QStringLiteral("Line 12") << 8 << false;
        QTest::newRow("exactly fits") << QStringLiteral("Line 12") << 4 << false;
        QTest::newRow("empty") << QString() << 4 << false;
        QTest::newRow("long") << sentence << 1 << true;
        QTest::newRow("nothing but the ellipsis fits") << sentence << 0 << true;
        QTest::newRow("pairs of surrogates")
            << QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98"
                                 "\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80")
            << 2 << true;
    }
    void elided()
    {
        QFETCH(QString, text);
        QFETCH(int, widthInTexts);
        QFETCH(bool, cut);
        const QFontMetrics metrics(QApplication::font());
        int whole = 0;
        for (QChar c : text)
            whole += metrics.horizontalAdvance(c);
        // The sum of the single characters' advances counts as the text's width: 8 in a row gives
        // twice that width, 4 exactly that, 1 a quarter of it and 0 nothing.
        const int width = whole * widthInTexts / 4;
        const QString shown = ElidedText(text, metrics, width);
        if (!cut) {
            QCOMPARE(shown, text);
            return;
        }
        QVERIFY(shown.endsWith(QChar(0x2026)));
        // U+2026 is a single QChar, so chopping one leaves just the part of the text that was
        // kept.
        const QString kept = shown.chopped(1);
        QVERIFY(text.startsWith(kept));
        QVERIFY(kept.size() < text.size());
        QVERIFY(kept.isEmpty() || !kept.back().isHighSurrogate());
        // At width 0 the ellipsis alone is wider than the cell; the limit is then the ellipsis's
        // own width, so nothing that takes up room may stand before it.
        QVERIFY(metrics.horizontalAdvance(kept) + metrics.horizontalAdvance(QChar(0x2026)) <=
                qMax(width, metrics.horizontalAdvance(QChar(0x2026))));
    }
};

QTEST_MAIN(ControlsTest)
#include "test_controls.moc"
