/*
 * Checks that SkinEditor turns each edit of a document into one undoable step, and that undo and
 * redo bring back whole states. Most tests edit through the editor, then compare the history's
 * count and texts and a snapshot of the document with those expected. Arrow moves merge into one
 * step, a carry becomes a step only when it is put down, and edits that change nothing leave no
 * step. Setup that must stay out of the history goes straight to the document.
 */
#include "document/excerpt.h"
#include "document/nudge.h"
#include "document/units.h"
#include "editing/skineditor.h"
#include "skinini/skinini.h"

#include <QTest>

namespace {

// The name has to be one that FindKind knows, as its result is dereferenced without a check.
const ItemKind& Kind(const char* name)
{
    return *FindKind(name);
}

// Everything the document holds, to compare whole states at once.
struct State {
    ProjectSettings settings;
    std::vector<SkinItem> items;
    // Compares the items in order and with all that their own comparison covers, so a restored
    // item in another place counts as a difference.
    bool operator==(const State&) const = default;
};

// Copies the items in the document's own order. The snapshot stays as it is while the document
// goes on changing.
State StateOf(const SkinDocument& document)
{
    State state{document.settings(), {}};
    document.forEachItem([&state](const SkinItem& item) { state.items.push_back(item); });
    return state;
}

// Counts the notices, to check views hear of every step and its reverse.
struct Notices : DocumentObserver {
    // The first three add up items, not calls, so one notice about two items counts as two. The
    // last two count calls.
    int added = 0, changed = 0, removed = 0, settings = 0, replaced = 0;
    void itemsAdded(const std::vector<ItemId>& ids) override { added += int(ids.size()); }
    void itemsChanged(const std::vector<ItemId>& ids, ItemFields) override
    {
        changed += int(ids.size());
    }
    void itemsRemoved(const std::vector<ItemId>& ids) override { removed += int(ids.size()); }
    void settingsChanged(const ProjectSettings&) override { ++settings; }
    void documentReplaced() override { ++replaced; }
};

struct Editing {
    SkinDocument document;
    // Declared after document because it is built on it: members are constructed in this order and
    // destroyed in reverse, so the editor never outlives its document.
    SkinEditor editor{document};

    Editing()
    {
        ProjectSettings s;
        s.SkinName = "Neon";
        s.DefColor = "16777215";
        s.DefTrans = "0.5";
        s.DefAlign = "0";
        // Set on the document and not through the editor, so each test starts with an empty
        // history and its first edit is step 1. New items take their colour from these defaults,
        // here white.
        document.setSettings(s);
    }
    QUndoStack& history() { return editor.history(); }
    void undoAll()
    {
        while (history().canUndo())
            history().undo();
    }
    void redoAll()
    {
        while (history().canRedo())
            history().redo();
    }
    // The item has to exist: find gives null for a missing one, and this dereferences it.
    ItemId idOf(const char* kind, int index) const { return document.find(Kind(kind), index)->Id; }
    // Picks the item up (it becomes the current one) and carries it to each point in turn.
    void carry(const char* kind, int index, std::initializer_list<std::pair<float, float>> points)
    {
        document.setSelection({idOf(kind, index)});
        // pickUp works on the selection, so that has to be set first. The carry is left open, and
        // the caller ends it with putDown or cancelCarry.
        editor.pickUp();
        for (auto [left, top] : points)
            editor.carryTo(left, top);
    }
};

} // namespace

class TestSkinEditor : public QObject {
    Q_OBJECT
private slots:
    void everyStepGoesBothWays()
    {
        Editing e;
        const State start = StateOf(e.document);
        const SkinItem* time = e.editor.addItem(Kind("Time"));
        e.editor.addItem(kSpaceKind, "<SpaceC>");
        SkinItem coloured = *e.document.find(Kind("Time"), 1);
        coloured.ForeColor = 255;
        coloured.Tag = "0.2";
        e.editor.changeItems({coloured}, "Color");
        e.editor.removeItems({e.document.find(kSpaceKind, 1)->Id});
        ProjectSettings renamed = e.document.settings();
        renamed.SkinName = "Other";
        e.editor.changeSettings(renamed, "Project Properties");
        Q_UNUSED(time);
        const State end = StateOf(e.document);
        // Two adds, one change, one removal and one change of settings.
        QCOMPARE(e.history().count(), 5);
        QCOMPARE(e.history().text(0), QStringLiteral("Add <Time>"));
        QCOMPARE(e.history().text(2), QStringLiteral("Color <Time>"));
        QCOMPARE(e.history().text(3), QStringLiteral("Delete <SpaceC>"));
        QCOMPARE(e.history().text(4), QStringLiteral("Project Properties"));

        Notices notices;
        e.document.addObserver(&notices);
        QCOMPARE(notices.replaced, 1); // brought up to date as it is added
        // Each step is heard of as its opposite: the undone delete adds one item, the two undone
        // adds remove two, and the change and the settings are each reported once more.
        e.undoAll();
        QVERIFY(StateOf(e.document) == start);
        QCOMPARE(notices.added, 1);
        QCOMPARE(notices.removed, 2);
        QCOMPARE(notices.changed, 1);
        QCOMPARE(notices.settings, 1);
        e.redoAll();
        // end was taken before anything was undone, so redoing has to arrive at the same ids,
        // order and settings, not just at similar items.
        QVERIFY(StateOf(e.document) == end);
        // The document holds a pointer to this local object, which is destroyed before the
        // document is.
        e.document.removeObserver(&notices);
    }

    void undoingADeleteRestoresTheItemWhole()
    {
        Editing e;
        for (int i = 0; i < 3; ++i)
            e.editor.addItem(Kind("Time"));
        SkinItem middle = *e.document.find(Kind("Time"), 2);
        middle.Left = 3000;
        middle.ForeColor = 0x123456;
        middle.Alignment = 1;
        middle.Tag = " .5";
        e.editor.changeItems({middle}, "Color");
        const SkinItem before = *e.document.find(Kind("Time"), 2);
        e.editor.removeItems({before.Id});
        // The third item keeps its index 3 when the second goes, so index 2 is left empty and not
        // filled by a neighbour.
        QVERIFY(!e.document.find(Kind("Time"), 2));
        e.history().undo();
        QCOMPARE(*e.document.find(Kind("Time"), 2), before); // id, index, attributes
        std::vector<ItemId> order;
        e.document.forEachItem([&order](const SkinItem& item) { order.push_back(item.Id); });
        // The item comes back between its neighbours. Appending it at the end would pass the check
        // above but change the order of the document.
        QCOMPARE(order, (std::vector<ItemId>{e.idOf("Time", 1), before.Id, e.idOf("Time", 3)}));
    }

    void idsSurviveUndoAndRedo_data()
    {
        QTest::addColumn<bool>("deleting");
        QTest::newRow("add") << false;
        QTest::newRow("delete") << true;
    }

    void idsSurviveUndoAndRedo()
    {
        QFETCH(bool, deleting);
        Editing e;
        e.editor.addItem(Kind("CD"));
        const SkinItem item = *e.editor.addItem(Kind("Time"));
        if (deleting)
            e.editor.removeItems({item.Id});
        // Two rounds, because an id could survive the first undo and redo and still be replaced in
        // the second. Undoing brings the item back if the step was a delete and takes it away if
        // it was an add, hence the mirrored expectations.
        for (int round = 0; round < 2; ++round) {
            e.history().undo();
            QCOMPARE(e.document.find(item.Id) != nullptr, deleting);
            e.history().redo();
            QCOMPARE(e.document.find(item.Id) != nullptr, !deleting);
        }
        e.history().undo();
        // The item that came back is the one that went, and steps made since still find it.
        const SkinItem* back = e.document.find(deleting ? item.Id : e.idOf("CD", 1));
        QVERIFY(back);
        if (deleting)
            QCOMPARE(*back, item);
        // A new item has an id of its own, even where an undone add left one unused.
        const ItemId added = e.editor.addItem(Kind("IP"))->Id;
        // Reusing the id of an undone add would let anything that still refers to the old item
        // reach the new one by mistake.
        QVERIFY(added != item.Id && added != e.idOf("CD", 1));
    }

    void aCommandOnSeveralItemsIsOneStep()
    {
        Editing e;
        for (const char* kind : {"Time", "CD", "IP"})
            e.editor.addItem(Kind(kind));
        const State start = StateOf(e.document);
        std::vector<SkinItem> coloured;
        for (const char* kind : {"Time", "CD", "IP"}) {
            coloured.push_back(*e.document.find(Kind(kind), 1));
            coloured.back().ForeColor = 0x0000FF;
        }
        coloured[1].ForeColor = kWhite; // unchanged: not part of the step
        e.editor.changeItems(coloured, "Color");
        // Three adds and one step for the colour. The CD item was passed in too but already had
        // that colour, so the text counts two items.
        QCOMPARE(e.history().count(), 4);
        QCOMPARE(e.history().undoText(), QStringLiteral("Color 2 items"));
        QCOMPARE(e.document.find(Kind("IP"), 1)->ForeColor, 0x0000FF);
        e.history().undo();
        QVERIFY(StateOf(e.document) == start);

        // A run of arrow moves of the same items merges, as for one item.
        const auto nudgeBoth = [&e] {
            e.editor.nudgeItems({NudgedItem(*e.document.find(Kind("Time"), 1), 1, 0),
                                 NudgedItem(*e.document.find(Kind("IP"), 1), 1, 0)});
        };
        nudgeBoth();
        nudgeBoth();
        // The undone colour step is dropped from the stack when the first move is pushed, and the
        // second move merges into the first: three adds plus one move make 4.
        QCOMPARE(e.history().count(), 4);
        QCOMPARE(e.history().undoText(), QStringLiteral("Move 2 items"));

        e.editor.removeItems({e.idOf("Time", 1), e.idOf("IP", 1)});
        QCOMPARE(e.history().count(), 5);
        QCOMPARE(e.history().undoText(), QStringLiteral("Delete 2 items"));
        QCOMPARE(e.document.itemCount(), std::size_t(1));
        // The first undo brings back both deleted items, the second takes back both moves, which
        // leaves only the three adds.
        e.history().undo();
        e.history().undo();
        QVERIFY(StateOf(e.document) == start);
    }

    void aRunOfArrowMovesIsOneStep()
    {
        Editing e;
        e.editor.addItem(Kind("Time"));
        e.editor.addItem(Kind("CD"));
        const auto nudge = [&e](const char* kind, int dx) {
            e.editor.nudgeItems({NudgedItem(*e.document.find(Kind(kind), 1), dx, 0)});
        };
        const float start = e.document.find(Kind("Time"), 1)->Left;
        for (int i = 0; i < 5; ++i)
            nudge("Time", 1);
        // Two adds and one step for all five moves.
        QCOMPARE(e.history().count(), 3);
        QCOMPARE(e.history().undoText(), QStringLiteral("Move <Time>"));
        nudge("CD", 10); // another item: a step of its own
        nudge("Time", 1);
        // The last move of the Time item doesn't join the earlier run, because the move of the CD
        // item lies between them. The history holds two adds and three moves.
        QCOMPARE(e.history().count(), 5);
        e.history().undo();
        e.history().undo();
        e.history().undo();
        QCOMPARE(e.document.find(Kind("Time"), 1)->Left, start);
        // Index 2 means that only the two adds are still applied, so the five merged moves went
        // back with a single undo.
        QCOMPARE(e.history().index(), 2);
    }

    void nudgingTheSelectionMovesItTogether_data()
    {
        QTest::addColumn<double>("timeX"); // skin pixels
        QTest::addColumn<double>("cdX");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("moved"); // what both move by
        QTest::newRow("free") << 10.0 << 300.0 << 1 << 1;
        QTest::newRow("left") << 10.0 << 300.0 << -1 << -1;
        QTest::newRow("one at the right edge") << 10.0 << 639.0 << 1 << 0;
        QTest::newRow("one at the left edge") << 0.0 << 300.0 << -1 << 0;
        QTest::newRow("part of a long step") << 10.0 << 635.0 << 10 << 4;
    }

    void nudgingTheSelectionMovesItTogether()
    {
        QFETCH(double, timeX);
        QFETCH(double, cdX);
        QFETCH(int, dx);
        QFETCH(int, moved);
        Editing e;
        e.editor.addItem(Kind("Time"));
        e.editor.addItem(Kind("CD"));
        e.editor.addItem(Kind("IP")); // not selected: stays
        // Places an item directly in the document, without a step, so that the count taken below
        // holds only the adds.
        const auto placeAt = [&e](const char* kind, double x) {
            e.document.editItem(e.idOf(kind, 1),
                                [x](SkinItem& it) { it.Left = SkinPixelsToTwips(x); });
        };
        placeAt("Time", timeX);
        placeAt("CD", cdX);
        const State start = StateOf(e.document);
        const float ipLeft = e.document.find(Kind("IP"), 1)->Left;
        e.document.setSelection({e.idOf("CD", 1), e.idOf("Time", 1)});
        const int steps = e.history().count();

        e.editor.nudgeSelection(dx, 0);
        e.editor.nudgeSelection(dx, 0);

        const auto x = [&e](const char* kind) {
            return TwipsToSkinPixels(e.document.find(Kind(kind), 1)->Left);
        };
        // If the first step was free, so is the second, and both count: 1 + 1 = 2. If an edge cut
        // it short, nothing is left for the second: with a step of 10 from 635, the items move 4
        // and then 0.
        const int edge = moved == dx ? 2 * moved : moved; // an edge stops the second step
        QCOMPARE(x("Time"), timeX + edge);
        QCOMPARE(x("CD"), cdX + edge);
        QCOMPARE(e.document.find(Kind("IP"), 1)->Left, ipLeft);
        // Steps that move nothing must not reach the history, not even as an empty entry.
        if (moved == 0) {
            QCOMPARE(e.history().count(), steps);
            return;
        }
        QCOMPARE(e.history().count(), steps + 1);
        QCOMPARE(e.history().undoText(), QStringLiteral("Move 2 items"));
        // Both nudges have merged, so one undo returns the items to where placeAt put them.
        e.history().undo();
        QVERIFY(StateOf(e.document) == start);
    }

    void aCarryIsOneStepAndACancelledCarryNone()
    {
        Editing e;
        e.editor.addItem(Kind("Time"));
        const SkinItem pickedUp = *e.document.find(Kind("Time"), 1);
        e.editor.carryTo(300, 300); // nothing picked up: nothing moves
        QCOMPARE(*e.document.find(Kind("Time"), 1), pickedUp);
        e.carry("Time", 1, {{100, 50}, {400, 50}, {1000, 50}});
        QVERIFY(e.editor.carrying());
        // The one entry is the add. Views can follow the carry through the document, while the
        // history waits for putDown.
        QCOMPARE(e.history().count(), 1); // the moves of a carry are live
        e.editor.putDown();
        QVERIFY(!e.editor.carrying());
        QCOMPARE(e.history().count(), 2);
        QCOMPARE(e.history().undoText(), QStringLiteral("Move <Time>"));
        QCOMPARE(e.document.find(Kind("Time"), 1)->Left, 1000.0f);
        e.history().undo();
        // The undo goes back to where the item was picked up, not to one of the points passed on
        // the way.
        QCOMPARE(*e.document.find(Kind("Time"), 1), pickedUp);
        e.history().redo();

        e.carry("Time", 1, {{5, 5}});
        e.editor.cancelCarry();
        QVERIFY(!e.editor.carrying());
        QCOMPARE(e.document.find(Kind("Time"), 1)->Left, 1000.0f);
        QCOMPARE(e.history().count(), 2);
        // The count alone wouldn't show everything: a cancel made by pushing a step and undoing it
        // would leave something to redo.
        QVERIFY(!e.history().canRedo());

        // Putting an item down where it was picked up is no step either.
        e.carry("Time", 1, {{5, 5}, {1000, 50}});
        // The item passes through 5, 5 but ends at 1000, 50, where the first carry had left it, so
        // only start and end decide whether there is a step.
        e.editor.putDown();
        QCOMPARE(e.history().count(), 2);
    }

    // Carrying with several selected moves them all by the current item's move.
    void aCarryOfASelectionMovesItAllAsOneStep()
    {
        Editing e;
        const ItemId time = e.editor.addItem(Kind("Time"))->Id;
        const ItemId cd = e.editor.addItem(Kind("CD"))->Id;
        const ItemId ip = e.editor.addItem(Kind("IP"))->Id;
        // Gives the two selected items different left sides, so that a shared move can be told
        // apart from a shared position.
        e.document.editItem(cd, [](SkinItem& it) { it.Left = 500; });
        const State before = StateOf(e.document);
        // The second argument makes the CD item the current one. The points given to carryTo are
        // its new left and top, and the others follow by the same distance.
        e.document.setSelection({time, cd}, cd);
        e.editor.pickUp();
        e.editor.carryTo(1000, 300);
        e.editor.carryTo(1500, 600);
        e.editor.putDown();
        QCOMPARE(e.document.find(cd)->Left, 1500.0f);
        // The CD item went from 500 to 1500, a move of 1000, so the Time item goes from its
        // initial 10 to 1010. Setting both to the point itself would give 1500.
        QCOMPARE(e.document.find(time)->Left, 10.0f + 1000);
        QCOMPARE(e.document.find(time)->Top, e.document.find(cd)->Top);
        // Items are kept in the order they were added, so the third is the IP item, which isn't
        // selected and has to stay as it was.
        QCOMPARE(*e.document.find(ip), before.items[2]);
        QCOMPARE(e.history().undoText(), QStringLiteral("Move 2 items"));
        e.history().undo();
        QCOMPARE(StateOf(e.document), before);

        e.editor.pickUp();
        e.editor.carryTo(3000, 3000);
        // Cancelling has to put back every carried item, not just the current one.
        e.editor.cancelCarry();
        QCOMPARE(StateOf(e.document), before);
    }

    void stepTextsQuoteTheStartOfALongCaption()
    {
        Editing e;
        // A million characters, far more than a menu or a history list could show. The step text
        // has to use the same shortened form that Excerpt gives.
        const std::string caption = "<" + std::string(1000000, 'C') + ">";
        e.editor.addItem(kSpaceKind, caption);
        QCOMPARE(e.history().undoText(), "Add " + QString::fromStdString(Excerpt(caption)));
    }

    void unchangedValuesMakeNoStep()
    {
        Editing e;
        e.editor.addItem(Kind("IP"));
        // Hands the item back exactly as it is. The only entry left at the end is the add.
        e.editor.changeItems({*e.document.find(Kind("IP"), 1)}, "Color");
        e.editor.changeSettings(e.document.settings(), "Project Properties");
        QCOMPARE(e.history().count(), 1);
    }

    void theFirstProjectStartsAHistoryNotSaved()
    {
        Editing e;
        e.editor.addItem(Kind("IP"));
        const std::vector<SkinItem> items = StateOf(e.document).items;
        // Puts the text into the document's settings. The project below is built without it, so
        // finding it afterwards shows that startProject carried it over.
        e.editor.recordIniText("built");
        ProjectSettings project;
        project.SkinName = "First";
        e.editor.startProject(project);
        QCOMPARE(e.history().count(), 0);
        // An undo stack that has just been cleared counts as clean, so an empty history alone
        // would claim that the new project is saved. startProject has to mark it otherwise.
        QVERIFY(!e.history().isClean()); // nothing of it is saved yet
        QCOMPARE(e.document.settings().SkinName, std::string("First"));
        QCOMPARE(e.document.settings().IniText, std::string("built"));
        QVERIFY(StateOf(e.document).items == items);
        // A skin opened after it is what its file holds.
        e.editor.replaceDocument(project, {});
        QVERIFY(e.history().isClean());
    }

    void replacingTheDocumentStartsACleanHistory()
    {
        Editing e;
        e.editor.addItem(Kind("IP"));
        QVERIFY(!e.history().isClean());
        // Makes the current point of the history the clean one, and the next add leaves it again.
        e.editor.markSaved();
        QVERIFY(e.history().isClean());
        e.editor.addItem(Kind("IP"));
        QVERIFY(!e.history().isClean());

        SkinItem item = e.document.newItem(Kind("Name"));
        // An index other than 1 shows that replaceDocument keeps the index it is given and doesn't
        // number the items anew.
        item.Index = 7;
        ProjectSettings settings;
        settings.SkinName = "Opened";
        e.editor.replaceDocument(settings, {item});
        QCOMPARE(e.history().count(), 0);
        QVERIFY(e.history().isClean());
        // Both IP items are gone, as the given list replaces the old items and isn't added to
        // them.
        QCOMPARE(e.document.itemCount(), std::size_t(1));
        QVERIFY(e.document.find(Kind("Name"), 7));
        QCOMPARE(e.document.settings().SkinName, std::string("Opened"));
        // Numbering goes on after the index in use, 7 + 1 = 8, though there is only one item of
        // this kind.
        QCOMPARE(e.document.nextIndex(Kind("Name")), std::int16_t(8));
    }
};

QTEST_MAIN(TestSkinEditor)
#include "test_skineditor.moc"
