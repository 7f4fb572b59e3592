/*
 * Arranges small sets of texts and compares the X and Y that would be written to the skin with
 * values worked out by hand. Rows give their texts as skin lines, which Texts reads into items;
 * ArrangedItems moves them, and Written turns the positions back into skin coordinates. The first
 * text of a row leads, so the order of the lines matters when aligning. Free texts get their width
 * from FreeWidth, which keeps the sums independent of installed fonts.
 */
#include "document/arrange.h"
#include "document/excerpt.h"
#include "skinini/skinini.h"
#include "skinini/skinreader.h"

#include <QPoint>
#include <QTest>

namespace {

// Eight skin pixels a character: whole-pixel boxes, unlike a kind's.
double FreeWidth(const SkinItem& item)
{
    // Counts code points rather than bytes, so an accented letter is as wide as a plain one.
    return 8.0 * double(CodePointCount(item.Caption));
}

std::vector<SkinItem> Texts(const QString& lines)
{
    const TextLinesReading reading = ReadTextLines(lines.toStdString());
    // A refusal is only printed here, to explain a row that then fails; the count check in
    // arrange() catches a row that gives too few items.
    if (!reading.ok())
        qWarning("%s", reading.refusal.c_str());
    return reading.items;
}

QList<QPoint> Written(const std::vector<SkinItem>& items)
{
    QList<QPoint> points;
    for (const SkinItem& item : items)
        points << QPoint(int(SkinX(item)), int(ToSkinY(item.Top)));
    return points;
}

} // namespace

// Lets QTest carry an Arrangement in a data column and QFETCH take it out again.
Q_DECLARE_METATYPE(Arrangement)

class TestArrange : public QObject {
    Q_OBJECT
private slots:
    // Each row's texts as Text lines (x, y, transparency, colour, flags,
    // caption), the first leading, and the X and Y written for each after.
    // Flags: 1 right edge at x, 2 centred on x, 4 centred on y. CD is 40
    // pixels wide, Name 60, Time 55.29; a free text 8 a character.
    void arrange_data()
    {
        QTest::addColumn<Arrangement>("arrangement");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QList<QPoint>>("written");
        using A = Arrangement;
        // All left edges go to 100. The X written depends on the flag: <CD> has its right edge
        // there, so 100 + 40 = 140, and "abc", 24 wide, its centre, so 112.
        QTest::newRow("left edges, a right-aligned kind by its left edge")
            << A::AlignLefts
            << "Text=100,10,,0,0,\"Hello\"\nText=200,40,,0,1,\"<CD>\"\nText=300,70,,0,2,\"abc\""
            << QList<QPoint>{{100, 10}, {140, 40}, {112, 70}};
        QTest::newRow("right edges, right-aligned texts by their X")
            << A::AlignRights
            << "Text=200,0,,0,1,\"<CD>\"\nText=50,20,,0,0,\"Hello\"\n"
               "Text=10,40,,0,0,\"<Name>\"\nText=300,60,,0,1,\"Hi\""
            << QList<QPoint>{{200, 0}, {160, 20}, {140, 40}, {200, 60}};
        // "Hi" is 16 wide and centred on 100, so its right edge is 108. <Time> starts at 108 -
        // 55.29 = 52.71, written as 53, while the right-aligned one takes 108 as it is.
        QTest::newRow("right edges to a free text, a kind's rounded")
            << A::AlignRights
            << "Text=100,0,,0,2,\"Hi\"\nText=0,20,,0,0,\"<Time>\"\nText=300,40,,0,1,\"<Time>\""
            << QList<QPoint>{{100, 0}, {53, 20}, {108, 40}};
        QTest::newRow("centres") << A::AlignCentres
                                 << "Text=100,0,,0,0,\"<Name>\"\nText=300,20,,0,1,\"<CD>\"\n"
                                    "Text=50,40,,0,2,\"abc\"\nText=0,60,,0,0,\"Hi\""
                                 << QList<QPoint>{{100, 0}, {150, 20}, {130, 40}, {122, 60}};
        // "Hi" is centred on its Y, so a top at 100 is written as 112, half a text's height
        // further down.
        QTest::newRow("tops, a text centred on its Y by its top")
            << A::AlignTops
            << "Text=0,100,,0,0,\"<CD>\"\nText=50,20,,0,1,\"<Name>\"\nText=90,200,,0,4,\"Hi\""
            << QList<QPoint>{{0, 100}, {50, 100}, {90, 112}};
        QTest::newRow("bottoms")
            << A::AlignBottoms
            << "Text=0,100,,0,0,\"<Name>\"\nText=50,50,,0,6,\"Hi\"\nText=90,0,,0,1,\"<CD>\""
            << QList<QPoint>{{0, 100}, {50, 112}, {90, 100}};
        QTest::newRow("middles")
            << A::AlignMiddles
            << "Text=0,100,,0,0,\"<Name>\"\nText=50,50,,0,4,\"Hi\"\nText=90,0,,0,1,\"<CD>\""
            << QList<QPoint>{{0, 100}, {50, 112}, {90, 100}};
        // From left to right the texts are "Hi", "Hello", <Name> and <CD>. They span 0 to 300 and
        // take up 16 + 40 + 60 + 40 = 156, which leaves three gaps of 48. "Hello" goes to 16 + 48
        // = 64 and <Name> to 64 + 40 + 48 = 152; the outer two stay.
        QTest::newRow("distribute across, in the order of their left edges")
            << A::DistributeAcross
            << "Text=0,0,,0,0,\"Hi\"\nText=100,0,,0,0,\"<Name>\"\n"
               "Text=300,0,,0,1,\"<CD>\"\nText=50,0,,0,0,\"Hello\""
            << QList<QPoint>{{0, 0}, {152, 0}, {300, 0}, {64, 0}};
        QTest::newRow("distribute down, rounded to whole pixels")
            << A::DistributeDown
            << "Text=0,100,,0,0,\"<CD>\"\nText=0,0,,0,0,\"<CD>\"\nText=9,10,,0,0,\"<CD>\""
            << QList<QPoint>{{0, 100}, {0, 0}, {9, 50}};
        QTest::newRow("distribute needs three texts")
            << A::DistributeAcross << "Text=0,0,,0,0,\"Hi\"\nText=300,0,,0,0,\"Hi\""
            << QList<QPoint>{{0, 0}, {300, 0}};
        QTest::newRow("align needs two texts")
            << A::AlignRights << "Text=10,0,,0,0,\"Hi\"" << QList<QPoint>{{10, 0}};
        // Together they span 100 to 200, with the centre at 150. Both move by 170 to bring it to
        // 320, so their distance is kept, and Y is untouched.
        QTest::newRow("centre on the picture together")
            << A::CentreOnPicture << "Text=100,5,,0,0,\"<Name>\"\nText=200,7,,0,1,\"Hi\""
            << QList<QPoint>{{270, 5}, {370, 7}};
        QTest::newRow("centre one right-aligned text on the picture")
            << A::CentreOnPicture << "Text=100,0,,0,1,\"<CD>\"" << QList<QPoint>{{340, 0}};
        // <Name> is 60 wide, so a right edge at 20 puts its left at -40: the position is not held
        // inside the picture.
        QTest::newRow("beyond the picture's edge")
            << A::AlignRights << "Text=20,0,,0,1,\"Hi\"\nText=0,30,,0,0,\"<Name>\""
            << QList<QPoint>{{20, 0}, {-40, 30}};
    }
    void arrange()
    {
        QFETCH(Arrangement, arrangement);
        QFETCH(QString, lines);
        QFETCH(QList<QPoint>, written);
        const std::vector<SkinItem> texts = Texts(lines);
        QCOMPARE(qsizetype(texts.size()), written.size());
        const std::vector<SkinItem> arranged = ArrangedItems(arrangement, texts, FreeWidth);
        QCOMPARE(Written(arranged), written);
        // Only the position moves, and it stays whole pixels: read back, the lines are the same.
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // With the old position put back, any other field that changed shows up in the
            // comparison.
            SkinItem moved = arranged[i];
            moved.Left = texts[i].Left;
            moved.Top = texts[i].Top;
            QCOMPARE(moved, texts[i]);
        }
        const std::string text = BuildTextLines(arranged);
        QCOMPARE(BuildTextLines(ReadTextLines(text).items), text);
    }
};

QTEST_APPLESS_MAIN(TestArrange)
#include "test_arrange.moc"
