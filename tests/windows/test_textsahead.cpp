/*
 * Compares text painted through a TextsAhead with the same text painted by QPainter::drawText, on
 * pictures held in memory. Both ways go through Drawn, which starts from an equal background and
 * the same painter settings, so whole pictures can be compared. Where a text is accepted, draw
 * must return true and the pictures must match; where it is refused, draw must return false and
 * leave the background untouched. The rows vary the text, the box, the flags and the font to find
 * where one case ends and the other begins.
 */
#include "qtforms/qtforms.h"
#include "windows/addbuttons.h"
#include "windows/textsahead.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <utility>

namespace {

// TextShowMnemonic makes drawText read an ampersand as a mnemonic mark, which is what the "&Add"
// row of notLaidOut relies on.
constexpr int kCentred = Qt::AlignCenter | Qt::TextShowMnemonic;

QImage Background()
{
    QImage image(160, 64, QImage::Format_RGB32);
    image.fill(QColor(96, 104, 112));
    return image;
}

// The text in rect on a fresh picture, by drawText or from what was laid out ahead.
QImage Drawn(const QFont& font, const QRect& rect, int flags, const QString& text,
             const TextsAhead* ahead, bool* drawn = nullptr)
{
    QImage image = Background();
    QPainter painter(&image);
    painter.setFont(font);
    painter.setLayoutDirection(Qt::LeftToRight); // as widgets paint
    painter.setPen(QColor(250, 240, 20));
    // With ahead given, drawn must point to a bool, since it is written without a check; on the
    // drawText way it is not touched and may stay null.
    if (ahead)
        *drawn = ahead->draw(painter, rect, flags, text);
    else
        painter.drawText(rect, flags, text);
    return image;
}

} // namespace

// Texts laid out on another thread are drawn pixel for pixel as drawText draws them,
// and only where they were laid out for that.
class TestTextsAhead : public QObject {
    Q_OBJECT
private slots:
    void drawnAsDrawText_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("flags");
        for (const AddButton& button : kAddButtons)
            QTest::newRow(button.name) << AddButtonFont() << QString::fromLatin1(button.caption)
                                       << QRect(3, 2, 101, 29) << kCentred;
        // The button rows use a 101 by 29 box; an even width of 100 and a height of 30 divide the
        // space around centred text differently.
        QTest::newRow("odd box") << AddButtonFont() << QStringLiteral("<Version>")
                                 << QRect(8, 5, 100, 30) << kCentred;
        QTest::newRow("left, vertically centred")
            << AddButtonFont() << QStringLiteral("Text...") << QRect(1, 1, 90, 23)
            << int(Qt::AlignLeft | Qt::AlignVCenter);
        QTest::newRow("bottom right")
            << AddButtonFont() << QStringLiteral("<IP>") << QRect(20, 9, 77, 41)
            << int(Qt::AlignRight | Qt::AlignBottom);
        QTest::newRow("dialog face")
            << DialogFont() << QStringLiteral("Attrib") << QRect(2, 2, 71, 17) << kCentred;
    }
    void drawnAsDrawText()
    {
        QFETCH(QFont, font);
        QFETCH(QString, text);
        QFETCH(QRect, rect);
        QFETCH(int, flags);
        const QImage device = Background();
        // Only the size of rect goes into the layout; its position is first given when drawing.
        // The device has the format and size of the picture that Drawn paints on.
        const TextsAhead ahead(font, {{text, rect.size(), flags}}, device);
        bool drawn = false;
        const QImage fromAhead = Drawn(font, rect, flags, text, &ahead, &drawn);
        QVERIFY(drawn);
        const QImage expected = Drawn(font, rect, flags, text, nullptr);
        // Two pictures without any text would be equal as well, so the expected one must first
        // differ from the bare background.
        QVERIFY(expected != Background());
        QCOMPARE(fromAhead, expected);
    }

    void otherwiseLeftToDrawText_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<int>("flags");
        const QString caption = QStringLiteral("<Time>");
        const QSize box(101, 29);
        // Each row differs in one respect from what the test lays out: "<Time>" in a 101 by 29
        // box, centred, in the add button font.
        QTest::newRow("another text")
            << AddButtonFont() << QStringLiteral("<CD>") << box << kCentred;
        // One pixel narrower is enough to count as another box.
        QTest::newRow("another box") << AddButtonFont() << caption << QSize(100, 29) << kCentred;
        QTest::newRow("other flags")
            << AddButtonFont() << caption << box << int(Qt::AlignLeft | Qt::AlignTop);
        QTest::newRow("another face") << DialogFont() << caption << box << kCentred;
    }
    void otherwiseLeftToDrawText()
    {
        QFETCH(QFont, font);
        QFETCH(QString, text);
        QFETCH(QSize, box);
        QFETCH(int, flags);
        const QImage device = Background();
        const TextsAhead ahead(AddButtonFont(), {{QStringLiteral("<Time>"), {101, 29}, kCentred}},
                               device);
        // Starts as true, so the check below passes only if draw has returned false.
        bool drawn = true;
        const QImage image = Drawn(font, QRect(QPoint(3, 2), box), flags, text, &ahead, &drawn);
        QVERIFY(!drawn);
        // A refused text must leave no marks, or a drawText call afterwards would paint over
        // half-drawn text.
        QCOMPARE(image, Background());
    }

    // A later window's texts in the same face are laid out with the same font engines.
    void laidOutInTurn()
    {
        const QImage device = Background();
        const QRect rect(3, 2, 101, 29);
        const QString first = QStringLiteral("<Time>"), second = QStringLiteral("<CD>");
        // Both layouts exist before either is drawn, so the second would show up here if it
        // disturbed the first.
        const TextsAhead earlier(AddButtonFont(), {{first, rect.size(), kCentred}}, device);
        const TextsAhead later(AddButtonFont(), {{second, rect.size(), kCentred}}, device);
        for (const auto& [ahead, text] : {std::pair{&earlier, first}, std::pair{&later, second}}) {
            bool drawn = false;
            const QImage fromAhead = Drawn(AddButtonFont(), rect, kCentred, text, ahead, &drawn);
            QVERIFY(drawn);
            QCOMPARE(fromAhead, Drawn(AddButtonFont(), rect, kCentred, text, nullptr));
        }
    }

    // Those drawText lays out in ways of its own, or clips to the box, are not laid out.
    void notLaidOut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("box");
        QTest::newRow("mnemonic") << QStringLiteral("&Add") << QSize(101, 29);
        // The box is 60 high where the others have at most 29, so that the line break, not a lack
        // of height, is the reason for the refusal.
        QTest::newRow("two lines") << QStringLiteral("<Time>\n<CD>") << QSize(101, 60);
        QTest::newRow("wider than its box") << QStringLiteral("<Version>") << QSize(20, 29);
        QTest::newRow("taller than its box") << QStringLiteral("<IP>") << QSize(101, 6);
    }
    void notLaidOut()
    {
        QFETCH(QString, text);
        QFETCH(QSize, box);
        const QImage device = Background();
        const TextsAhead ahead(AddButtonFont(), {{text, box, kCentred}}, device);
        bool drawn = true;
        const QImage image =
            Drawn(AddButtonFont(), QRect(QPoint(3, 2), box), kCentred, text, &ahead, &drawn);
        QVERIFY(!drawn);
        QCOMPARE(image, Background());
    }
};

// QTEST_MAIN creates the application object that fonts need before any test runs. The moc output
// is included after the class because Q_OBJECT stands in a source file.
QTEST_MAIN(TestTextsAhead)
#include "test_textsahead.moc"
