/*
 * Checks TwoEndedVector, a sequence in one run of memory that can have free room in front of its
 * elements as well as behind them. One test plays the same insertions and removals on it and on a
 * std::vector and compares the two after every step. The others compare element addresses, since
 * contents alone can't show which side was moved or whether the memory was reused.
 */
#include "document/twoendedvector.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

// A step on both sequences: an insertion of value at place, or a removal there.
struct Step {
    bool insert;
    // Counted in the sequence as the earlier steps left it. A removal needs a place below the
    // size, while an insertion may also use the size itself, which appends.
    int place;
};

// Copies the elements into a std::vector, so that the whole sequence can be compared with the
// expected one at once.
std::vector<std::string> Elements(const TwoEndedVector<std::string>& sequence)
{
    return {sequence.begin(), sequence.end()};
}

} // namespace

Q_DECLARE_METATYPE(std::vector<Step>)

class TestTwoEndedVector : public QObject {
    Q_OBJECT
private slots:
    // Every step leaves the elements in the order std::vector holds them.
    void asVector_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<std::vector<Step>>("steps");
        QTest::newRow("removals at the front, then insertions there")
            << 10 << std::vector<Step>{{false, 0}, {false, 0}, {false, 1},
                                       {true, 0},  {true, 1},  {true, 0}};
        QTest::newRow("removals at the back, then insertions there")
            << 10 << std::vector<Step>{{false, 9}, {false, 8}, {true, 8}, {true, 9}, {true, 10}};
        QTest::newRow("about the middle")
            << 9 << std::vector<Step>{{false, 4}, {false, 3}, {true, 4}, {true, 3}, {false, 5}};
        // The three removals take 1, then 0, then 2, which leaves nothing. The insertions then
        // start from an empty sequence, and the last one, at place 2 of 2, is at its end.
        QTest::newRow("down to none and up again")
            << 3 << std::vector<Step>{{false, 1}, {false, 0}, {false, 0},
                                      {true, 0},  {true, 0},  {true, 2}};
        QTest::newRow("insertions into the room a removal left")
            << 20 << std::vector<Step>{{false, 2}, {false, 2}, {false, 2}, {true, 1}, {true, 1},
                                       {true, 1},  {true, 1},  {false, 0}, {true, 5}};
    }
    void asVector()
    {
        QFETCH(int, count);
        QFETCH(std::vector<Step>, steps);
        TwoEndedVector<std::string> sequence;
        std::vector<std::string> expected;
        for (int i = 0; i < count; ++i) {
            sequence.push_back(std::to_string(i));
            expected.push_back(std::to_string(i));
        }
        int made = count;
        for (const Step& step : steps) {
            if (step.insert) {
                // The number makes each inserted text different from all others, so an element in
                // the wrong place can't pass for the right one.
                const std::string value = "new " + std::to_string(made++);
                const std::string* at = sequence.insert(sequence.begin() + step.place, value);
                QCOMPARE(*at, value);
                expected.insert(expected.begin() + step.place, value);
            } else {
                sequence.erase(sequence.begin() + step.place);
                expected.erase(expected.begin() + step.place);
            }
            QCOMPARE(Elements(sequence), expected);
            QCOMPARE(sequence.size(), expected.size());
            QCOMPARE(sequence.empty(), expected.empty());
            // back and the first element exist only while something is left, and one row goes down
            // to none.
            if (!expected.empty()) {
                QCOMPARE(sequence.back(), expected.back());
                QCOMPARE(sequence[0], expected.front());
            }
        }
    }

    // A removal or insertion near the front moves the elements before it, not
    // those after it; one near the back the elements after it.
    void movesTheShorterSide_data()
    {
        QTest::addColumn<bool>("insert");
        QTest::newRow("removal") << false;
        QTest::newRow("insertion") << true;
    }
    void movesTheShorterSide()
    {
        QFETCH(bool, insert);
        TwoEndedVector<int> sequence;
        sequence.reserve(200); // no insertion at the back moves them all elsewhere
        for (int i = 0; i < 100; ++i)
            sequence.push_back(i);
        sequence.erase(sequence.begin()); // room in front for an insertion
        // Addresses stay meaningful only while the elements remain in the same memory, hence the
        // reserve above.
        const int* last = &sequence[sequence.size() - 1];
        const int* first = &sequence[0];
        // Place 3 has three elements before it and many more after it. An insertion moves those
        // three one slot forward into the free room, a removal moves them one slot back, and the
        // last element keeps its address.
        if (insert)
            sequence.insert(sequence.begin() + 3, -1);
        else
            sequence.erase(sequence.begin() + 3);
        QCOMPARE(&sequence[sequence.size() - 1], last);
        QCOMPARE(sequence[sequence.size() - 1], 99);
        const int* nowFirst = &sequence[0];
        // Now the place is two from the end, so the few elements behind it move and the first one
        // has to keep its address.
        if (insert)
            sequence.insert(sequence.begin() + int(sequence.size()) - 2, -2);
        else
            sequence.erase(sequence.begin() + int(sequence.size()) - 2);
        QCOMPARE(&sequence[0], nowFirst);
        QCOMPARE(sequence[0], 1);
        // The first element did move in the step near the front. Without this check, the test
        // could pass on a sequence that never shifts its front.
        QVERIFY(nowFirst != first);
    }

    // Room left in front by removals is used again before the run takes more memory.
    void roomInFrontUsedBeforeGrowing_data()
    {
        QTest::addColumn<bool>("pushBack");
        QTest::newRow("push_back") << true;
        QTest::newRow("insert at the back") << false;
    }
    void roomInFrontUsedBeforeGrowing()
    {
        QFETCH(bool, pushBack);
        TwoEndedVector<int> sequence;
        sequence.reserve(100);
        for (int i = 0; i < 100; ++i)
            sequence.push_back(i);
        const int* storage = &sequence[0];
        for (int i = 0; i < 10; ++i)
            sequence.erase(sequence.begin());
        for (int i = 100; i < 110; ++i) {
            if (pushBack)
                sequence.push_back(i);
            else
                sequence.insert(sequence.end(), i);
        }
        // storage is where the first element lay before the ten removals. Finding the first
        // element there again shows that the rest slid back to the start of the same memory to
        // make room behind them.
        QCOMPARE(&sequence[0], storage);
        QCOMPARE(sequence.size(), std::size_t(100));
        // 0 to 9 were removed and 100 to 109 added, so index i holds i + 10.
        for (std::size_t i = 0; i < sequence.size(); ++i)
            QCOMPARE(sequence[i], int(i) + 10);
    }
};

QTEST_APPLESS_MAIN(TestTwoEndedVector)
#include "test_twoendedvector.moc"
