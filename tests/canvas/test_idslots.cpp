/*
 * Fills an IdSlots table with strings, erases some and adds others, then looks the survivors up by
 * id. The first test runs on dense, sparse and high ids and remembers each value's address, so
 * that a value moved by later growth is noticed. The second covers ids that were not made yet,
 * were erased, or went with clear().
 */
#include "canvas/idslots.h"

#include <QTest>

#include <map>
#include <string>

// Values by item id: found by their ids alone, each at the address it was made at
// while others come and go.
class TestIdSlots : public QObject {
    Q_OBJECT
private slots:
    void keepsValuesWhereTheyAre_data();
    void keepsValuesWhereTheyAre();
    void erasedIdsHoldNothing();
};

void TestIdSlots::keepsValuesWhereTheyAre_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("step");
    QTest::newRow("an opened skin's ids") << 1 << 3000 << 1;
    QTest::newRow("ids far apart") << 7 << 200 << 977;
    QTest::newRow("ids handed out after many") << 70000 << 600 << 3;
}

void TestIdSlots::keepsValuesWhereTheyAre()
{
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(int, step);
    IdSlots<std::string> table;
    std::map<std::uint32_t, const std::string*> made;
    // Indexes from count on continue the same series, so later ids are spaced like the first: 7,
    // 984, 1961 and so on for a step of 977.
    const auto id = [&](int i) { return ItemId{std::uint32_t(first + i * step)}; };
    for (int i = 0; i < count; ++i) {
        std::string& value = table[id(i)];
        value = "item " + std::to_string(id(i).value);
        made[id(i).value] = &value;
    }
    // Erasing comes before the second batch, so the new values arrive while there are gaps among
    // the old ones.
    for (int i = 0; i < count; i += 2)
        table.erase(id(i));
    for (int i = count; i < 2 * count; ++i)
        table[id(i)] = "later " + std::to_string(id(i).value);
    // Even indexes were erased, (count + 1) / 2 of them: for 3000 that leaves 1500, and 3000 later
    // ones make 4500.
    QCOMPARE(table.size(), std::size_t(count - (count + 1) / 2 + count));
    for (int i = 1; i < count; i += 2) {
        const std::string* found = table.find(id(i));
        // Comparing pointers, not just text, catches a value that was copied elsewhere intact.
        QCOMPARE(found, made[id(i).value]);
        QCOMPARE(*found, "item " + std::to_string(id(i).value));
    }
    for (int i = count; i < 2 * count; ++i)
        QCOMPARE(*table.find(id(i)), "later " + std::to_string(id(i).value));
}

void TestIdSlots::erasedIdsHoldNothing()
{
    IdSlots<std::string> table;
    QVERIFY(!table.find(ItemId{1}));
    table[ItemId{300}] = "three hundred";
    table[ItemId{301}] = "three hundred and one";
    // One below a made id, then one far above them all: neither may find a neighbour's value.
    QVERIFY(!table.find(ItemId{299}));
    QVERIFY(!table.find(ItemId{100000}));
    table.erase(ItemId{300});
    table.erase(ItemId{300}); // twice: the second finds nothing to erase
    QVERIFY(!table.find(ItemId{300}));
    QCOMPARE(table.size(), std::size_t(1));
    // Made afresh, an erased id's value starts empty.
    QCOMPARE(table[ItemId{300}], std::string());
    table.erase(ItemId{300});
    table.erase(ItemId{301});
    QCOMPARE(table.size(), std::size_t(0));
    QVERIFY(!table.find(ItemId{301}));
    table[ItemId{5}] = "five";
    table.clear();
    QVERIFY(!table.find(ItemId{5}));
    QCOMPARE(table.size(), std::size_t(0));
}

QTEST_APPLESS_MAIN(TestIdSlots)
#include "test_idslots.moc"
