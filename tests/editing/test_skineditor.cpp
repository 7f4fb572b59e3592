#include "document/excerpt.h"
#include "document/nudge.h"
#include "editing/skineditor.h"
#include "skinini/skinini.h"

#include <QTest>

namespace {

const ItemKind& Kind(const char* name)
{
    return *FindKind(name);
}

// Everything the document holds, to compare whole states at once.
struct State {
    ProjectSettings settings;
    std::vector<SkinItem> items;
    bool operator==(const State&) const = default;
};

State StateOf(const SkinDocument& document)
{
    State state{document.settings(), {}};
    document.forEachItem([&state](const SkinItem& item) { state.items.push_back(item); });
    return state;
}

// Counts the notices, to check views hear of every step and its reverse.
struct Notices : DocumentObserver {
    int added = 0, changed = 0, removed = 0, settings = 0, replaced = 0;
    void itemAdded(const SkinItem&) override { ++added; }
    void itemChanged(const SkinItem&) override { ++changed; }
    void itemRemoved(const ItemKind&, std::int16_t) override { ++removed; }
    void settingsChanged(const ProjectSettings&) override { ++settings; }
    void documentReplaced() override { ++replaced; }
};

struct Editing {
    SkinDocument document;
    SkinEditor editor{document};

    Editing()
    {
        ProjectSettings s;
        s.SkinName = "Neon";
        s.DefColor = "16777215";
        s.DefTrans = "0.5";
        s.DefAlign = "0";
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
        e.editor.changeItem(coloured, "Color");
        e.editor.removeItem(*e.document.find(kSpaceKind, 1));
        ProjectSettings renamed = e.document.settings();
        renamed.SkinName = "Other";
        e.editor.changeSettings(renamed, "Project Properties");
        Q_UNUSED(time);
        const State end = StateOf(e.document);
        QCOMPARE(e.history().count(), 5);
        QCOMPARE(e.history().text(0), QStringLiteral("Add <Time>"));
        QCOMPARE(e.history().text(2), QStringLiteral("Color <Time>"));
        QCOMPARE(e.history().text(3), QStringLiteral("Delete <SpaceC>"));
        QCOMPARE(e.history().text(4), QStringLiteral("Project Properties"));

        Notices notices;
        e.document.addObserver(&notices);
        QCOMPARE(notices.replaced, 1); // brought up to date as it is added
        e.undoAll();
        QVERIFY(StateOf(e.document) == start);
        QCOMPARE(notices.added, 1);
        QCOMPARE(notices.removed, 2);
        QCOMPARE(notices.changed, 1);
        QCOMPARE(notices.settings, 1);
        e.redoAll();
        QVERIFY(StateOf(e.document) == end);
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
        e.editor.changeItem(middle, "Color");
        const SkinItem before = *e.document.find(Kind("Time"), 2);
        e.editor.removeItem(before);
        QVERIFY(!e.document.find(Kind("Time"), 2));
        e.history().undo();
        QCOMPARE(*e.document.find(Kind("Time"), 2), before); // index, attributes, stacking
        const std::uint64_t below = e.document.find(Kind("Time"), 1)->StackOrder;
        const std::uint64_t above = e.document.find(Kind("Time"), 3)->StackOrder;
        QVERIFY(below < before.StackOrder && before.StackOrder < above);
        // A new item still goes in front of everything.
        QVERIFY(e.editor.addItem(Kind("CD"))->StackOrder > above);
    }

    void aRunOfArrowMovesIsOneStep()
    {
        Editing e;
        e.editor.addItem(Kind("Time"));
        e.editor.addItem(Kind("CD"));
        const auto nudge = [&e](const char* kind, int dx) {
            e.editor.nudgeItem(NudgedItem(*e.document.find(Kind(kind), 1), dx, 0));
        };
        const float start = e.document.find(Kind("Time"), 1)->Left;
        for (int i = 0; i < 5; ++i)
            nudge("Time", 1);
        QCOMPARE(e.history().count(), 3);
        QCOMPARE(e.history().undoText(), QStringLiteral("Move <Time>"));
        nudge("CD", 10); // another item: a step of its own
        nudge("Time", 1);
        QCOMPARE(e.history().count(), 5);
        e.history().undo();
        e.history().undo();
        e.history().undo();
        QCOMPARE(e.document.find(Kind("Time"), 1)->Left, start);
        QCOMPARE(e.history().index(), 2);
    }

    void aCarryIsOneStepAndACancelledCarryNone()
    {
        Editing e;
        e.editor.addItem(Kind("Time"));
        const SkinItem pickedUp = *e.document.find(Kind("Time"), 1);
        for (int x = 100; x <= 1000; x += 100)
            e.editor.carryTo(*e.document.find(Kind("Time"), 1), float(x), 50);
        QCOMPARE(e.history().count(), 1); // the moves of a carry are live
        e.editor.endCarry();
        QCOMPARE(e.history().count(), 2);
        QCOMPARE(e.history().undoText(), QStringLiteral("Move <Time>"));
        QCOMPARE(e.document.find(Kind("Time"), 1)->Left, 1000.0f);
        e.history().undo();
        QCOMPARE(*e.document.find(Kind("Time"), 1), pickedUp);
        e.history().redo();

        e.editor.carryTo(*e.document.find(Kind("Time"), 1), 5, 5);
        e.editor.cancelCarry();
        QCOMPARE(e.document.find(Kind("Time"), 1)->Left, 1000.0f);
        QCOMPARE(e.history().count(), 2);
        QVERIFY(!e.history().canRedo());

        // Putting an item down where it was picked up is no step either.
        e.editor.carryTo(*e.document.find(Kind("Time"), 1), 5, 5);
        e.editor.carryTo(*e.document.find(Kind("Time"), 1), 1000, 50);
        e.editor.endCarry();
        QCOMPARE(e.history().count(), 2);
    }

    void stepTextsQuoteTheStartOfALongCaption()
    {
        Editing e;
        const std::string caption = "<" + std::string(1000000, 'C') + ">";
        e.editor.addItem(kSpaceKind, caption);
        QCOMPARE(e.history().undoText(), "Add " + QString::fromStdString(Excerpt(caption)));
    }

    void unchangedValuesMakeNoStep()
    {
        Editing e;
        e.editor.addItem(Kind("IP"));
        e.editor.changeItem(*e.document.find(Kind("IP"), 1), "Color");
        e.editor.changeSettings(e.document.settings(), "Project Properties");
        QCOMPARE(e.history().count(), 1);
    }

    void theFirstProjectStartsAHistoryNotSaved()
    {
        Editing e;
        e.editor.addItem(Kind("IP"));
        const std::vector<SkinItem> items = StateOf(e.document).items;
        e.editor.recordIniText("built");
        ProjectSettings project;
        project.SkinName = "First";
        e.editor.startProject(project);
        QCOMPARE(e.history().count(), 0);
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
        e.editor.markSaved();
        QVERIFY(e.history().isClean());
        e.editor.addItem(Kind("IP"));
        QVERIFY(!e.history().isClean());

        SkinItem item = e.document.newItem(Kind("Name"));
        item.Index = 7;
        ProjectSettings settings;
        settings.SkinName = "Opened";
        e.editor.replaceDocument(settings, {item});
        QCOMPARE(e.history().count(), 0);
        QVERIFY(e.history().isClean());
        QCOMPARE(e.document.itemCount(), std::size_t(1));
        QVERIFY(e.document.find(Kind("Name"), 7));
        QCOMPARE(e.document.settings().SkinName, std::string("Opened"));
        QCOMPARE(e.document.nextIndex(Kind("Name")), std::int16_t(8));
    }
};

QTEST_MAIN(TestSkinEditor)
#include "test_skineditor.moc"
