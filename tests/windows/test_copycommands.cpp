/*
 * Runs the commands that copy, shadow, cut, paste and arrange texts through the window's menu
 * entries and keys, and checks what they leave behind. A skin goes in and comes out as Text lines,
 * so the expected results read like the lines of a skin.ini. Texts are named by their place in
 * write order, because a command may put new texts between the old ones. Clipboard, colour choices
 * and messages go through the fixture's platform, where a test sets answers before a command and
 * reads the results after it. The undo history shows whether a command made a step.
 */
#include "canvas/canvasview.h"
#include "canvas/itemlayer.h"
#include "document/stacking.h"
#include "skinini/skinini.h"
#include "skinini/skinreader.h"
#include "support/windowtest.h"
#include "windows/messages.h"

#include <QApplication>
#include <QMenu>
#include <QStatusBar>
#include <QTest>

namespace {

// Text lines as Tavel writes them, from their values.
QString Lines(const QStringList& values)
{
    // The padding before the equals sign and the closing line break matter: the results of
    // BuildTextLines and the clipboard are compared with this text character by character.
    QString text;
    for (const QString& value : values)
        text += QStringLiteral("Text         = ") + value + QStringLiteral("\r\n");
    return text;
}

// A shown window with a project open holding the texts of lines, the
// history empty, with the texts at these places in write order selected.
struct Texts : CanvasFixture {
    explicit Texts(const QStringList& values, const QList<int>& selected = {})
    {
        // The count is compared as well as the reading's success, since the places used by the
        // tests only hold if each value became one item.
        TextLinesReading reading = ReadTextLines(Lines(values).toStdString());
        if (!reading.ok() || reading.items.size() != std::size_t(values.size()))
            qWarning("set-up lines do not read: %s", reading.refusal.c_str());
        // Read on their own, lines leave the indexes to the skin they go into.
        window->editor().replaceDocument(document.settings(), {});
        // The document has been emptied by the call before, so newCopies numbers the texts for a
        // skin that holds none. Both calls replace the document rather than edit it, which leaves
        // the history empty, and a test can count its own steps from 0.
        window->editor().replaceDocument(
            document.settings(), document.newCopies(reading.items, SkinDocument::CopyPlace::Next));
        select(selected);
    }
    // Copies of the items in the order forEachItem visits them, which is the order that at,
    // selected and text count places in. Being copies, a list taken before a command can be
    // compared with the items after its undo.
    std::vector<SkinItem> items() const
    {
        std::vector<SkinItem> all;
        document.forEachItem([&](const SkinItem& item) { all.push_back(item); });
        return all;
    }
    // Looks the place up afresh at each call, as a place may mean another text once a command has
    // run. A place past the end throws from vector::at.
    ItemId at(int place) const { return items().at(std::size_t(place)).Id; }
    void select(const QList<int>& places)
    {
        std::vector<ItemId> ids;
        for (int place : places)
            ids.push_back(at(place));
        document.setSelection(ids);
    }
    // The selection as places in write order.
    QList<int> selected() const
    {
        // The places come in the selection's own order, not sorted, so a comparison with a row
        // also checks the order in which a command selects. An id that no item has adds no place.
        const std::vector<SkinItem> all = items();
        QList<int> places;
        for (ItemId id : document.selection())
            for (std::size_t i = 0; i < all.size(); ++i)
                if (all[i].Id == id)
                    places << int(i);
        return places;
    }
    QString text() const { return QString::fromStdString(BuildTextLines(items())); }
    // Chooses an entry of the Edit menu, or of the Item menu, which pops up
    // on a text rather than showing in the bar.
    void run(const QString& name)
    {
        QAction* entry = action(name.toLatin1());
        QVERIFY2(entry && entry->isEnabled(), qPrintable(name));
        // Entries that sit directly in mnuItem are triggered on the action itself; the others go
        // through the fixture's trigger, by name.
        if (entry->associatedObjects().contains(window->findChild<QMenu*>("mnuItem")))
            entry->trigger();
        else
            trigger(name.toLatin1());
    }
    QUndoStack& history() { return window->editor().history(); }
    QString status() const { return window->statusBar()->currentMessage(); }
};

} // namespace

// Qt Test runs each private slot as a test, once for each row of the slot with the same name and
// _data where there is one. Each test makes its own Texts, so no window, history or clipboard
// carries over.
class TestCopyCommands : public QObject {
    Q_OBJECT
private slots:
    // Each row: the texts, the places selected, the command, then the texts
    // after it, what is selected, the step and which texts are shadows of which.
    void copiesAreOneStep_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QList<int>>("selectedAfter");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QList<QPoint>>("shadowOf"); // (shadow, text) places after
        const QString time = "10,20,,0xFFFFFF,0,\"<Time>\"";
        const QString temp = "100,200,0.5,0x00FF00,2,\"CPU <Temp1>\"";
        // A copy lies 5 pixels right and down of its text: 10,20 gives 15,25 and 100,200 gives
        // 105,205. The copy of the kind follows its text and the free text's copy comes last, so
        // the copies are at places 1 and 3, and they alone are selected.
        QTest::newRow("duplicate a kind and a free text")
            << QStringList{time, temp} << QList<int>{1, 0} << "mnuEditDuplicate"
            << QStringList{time, "15,25,,0xFFFFFF,0,\"<Time>\"", temp,
                           "105,205,0.5,0x00FF00,2,\"CPU <Temp1>\""}
            << QList<int>{1, 3} << "Duplicate 2 items" << QList<QPoint>{};
        // The copy is not held inside a picture of 640 x 480: 637,478 becomes 642,483, the same 5
        // pixels as anywhere else.
        QTest::newRow("duplicate by whole pixels past the edge")
            << QStringList{"637,478,1,0xFFFFFF,1,\"<SpaceC>\""} << QList<int>{0}
            << "mnuEditDuplicate"
            << QStringList{"637,478,1,0xFFFFFF,1,\"<SpaceC>\"", "642,483,1,0xFFFFFF,1,\"<SpaceC>\""}
            << QList<int>{1} << "Duplicate <SpaceC>" << QList<QPoint>{};
        // A shadow lies 1 pixel right and down of its text, here 601,41 for 600,40, in black, with
        // the other values kept. Unlike after Duplicate, the text stays selected along with its
        // shadow.
        QTest::newRow("shadow of a right-aligned kind")
            << QStringList{"600,40,1,0xFFFFFF,1,\"<SpaceC>\""} << QList<int>{0} << "mnuItemShadow"
            << QStringList{"600,40,1,0xFFFFFF,1,\"<SpaceC>\"", "601,41,1,0x000000,1,\"<SpaceC>\""}
            << QList<int>{0, 1} << "Add Shadow <SpaceC>" << QList<QPoint>{{1, 0}};
        // The first Time's shadow goes behind the second Time, to place 2, which moves the free
        // text from 2 to 3 and puts its shadow at 4. The texts come first in the selection, in the
        // order they were selected (3, 0), then the shadows (2, 4).
        QTest::newRow("shadows of the first of a kind and of a free text")
            << QStringList{time, "50,60,,0xFFFFFF,0,\"<Time>\"", temp} << QList<int>{2, 0}
            << "mnuItemShadow"
            << QStringList{time, "50,60,,0xFFFFFF,0,\"<Time>\"", "11,21,,0x000000,0,\"<Time>\"",
                           temp, "101,201,0.5,0x000000,2,\"CPU <Temp1>\""}
            << QList<int>{3, 0, 2, 4} << "Add Shadow 2 items" << QList<QPoint>{{2, 0}, {4, 3}};
    }
    void copiesAreOneStep()
    {
        QFETCH(QStringList, before);
        QFETCH(QList<int>, selected);
        QFETCH(QString, command);
        QFETCH(QStringList, after);
        QFETCH(QList<int>, selectedAfter);
        QFETCH(QString, step);
        QFETCH(QList<QPoint>, shadowOf);
        Texts f(before, selected);
        const std::vector<SkinItem> itemsBefore = f.items();
        f.run(command);
        QCOMPARE(f.text(), Lines(after));
        QCOMPARE(f.selected(), selectedAfter);
        // Two selected texts still make one step, so a single undo takes back all the copies.
        QCOMPARE(f.history().count(), 1);
        QCOMPARE(f.history().undoText(), step);
        // The console draws a shadow under its text: written after it, stacked below it.
        const std::vector<SkinItem> made = f.items();
        // x is the shadow's place and y its text's, both counted after the command; rows that make
        // no shadows have an empty list and skip this.
        for (const QPoint& pair : shadowOf) {
            const SkinItem& shadow = made.at(std::size_t(pair.x()));
            const SkinItem& text = made.at(std::size_t(pair.y()));
            QVERIFY(WritePlace(shadow) > WritePlace(text));
            QVERIFY(StackRank(shadow) < StackRank(text));
        }
        f.history().undo();
        QCOMPARE(f.items(), itemsBefore);
        f.history().redo();
        QCOMPARE(f.text(), Lines(after));
    }

    // A shadow recoloured gives the next shadows its colour; another text's colour does not.
    void shadowColourIsTheLastGivenToAShadow()
    {
        // Three texts stand after the first command: Time at 0, its shadow at 1 and IP at 2. The
        // shadow is given 0x404040, then IP 0x0000FF. IP's own shadow, written last, must take the
        // first of these, although the second was chosen later.
        Texts f({"10,20,,0xFFFFFF,0,\"<Time>\"", "10,50,,0xFFFFFF,0,\"<IP>\""}, {0});
        f.run("mnuItemShadow");
        f.document.setSelection({f.at(1)});
        // The answer has to be waiting before the command runs, because the command asks for the
        // colour while it runs.
        f.platform.colourAnswers.enqueue(0x404040);
        f.run("mnuItemColor");
        f.document.setSelection({f.at(2)});
        f.platform.colourAnswers.enqueue(0x0000FF);
        f.run("mnuItemColor");
        f.run("mnuItemShadow");
        QCOMPARE(f.items().back().Caption, std::string("<IP>"));
        QCOMPARE(f.items().back().ForeColor, 0x404040);
        QVERIFY(f.platform.unexpected.isEmpty());
    }

    void nothingSelectedIsTold_data()
    {
        QTest::addColumn<QString>("command");
        for (const char* command :
             {"mnuEditDuplicate", "mnuItemShadow", "mnuEditCut", "mnuEditCopy"})
            QTest::newRow(command) << command;
    }
    void nothingSelectedIsTold()
    {
        QFETCH(QString, command);
        Texts f({"10,20,,0xFFFFFF,0,\"<Time>\""});
        // A text put there beforehand shows that Cut and Copy with nothing selected leave the
        // clipboard alone instead of emptying it.
        f.platform.clipboard = "before";
        f.run(command);
        QCOMPARE(f.status(), Messages::NothingSelected);
        QCOMPARE(f.history().count(), 0);
        QCOMPARE(f.platform.clipboard, QStringLiteral("before"));
    }

    // Copied texts go on the clipboard as the lines Save INI writes, in its
    // order; pasted into another skin they are the same lines there.
    void copyAndPasteRoundTrip()
    {
        // The values include unusual spellings, 16777215 for 0xFFFFFF, 02 for 2 and .8 for 0.8,
        // which have to come back as they were written and not in a tidied form.
        const QStringList values{"10,20,,0xFFFFFF,0,\"<Time>\"", "600,40,1,0xFFFFFF,1,\"<SpaceC>\"",
                                 "320,450,0.7,16777215,02,\"CPU <Temp2>\"",
                                 "40,60,.8,0xC0C0C0,0,\"IP <IP>\""};
        // Selected as 3, 1, 2 but expected on the clipboard as 1, 2, 3: the order of selecting
        // does not count.
        Texts from(values, {3, 1, 2});
        from.run("mnuEditCopy");
        QCOMPARE(from.platform.clipboard, Lines({values[1], values[2], values[3]}));
        QCOMPARE(from.history().count(), 0);

        Texts to({"5,5,,0xFFFFFF,0,\"<Name>\""}, {0});
        // Each window has a platform of its own, so the clipboard is carried over by hand.
        to.platform.clipboard = from.platform.clipboard;
        to.run("mnuEditPaste");
        QCOMPARE(to.text(), Lines({"5,5,,0xFFFFFF,0,\"<Name>\"", values[1], values[2], values[3]}));
        QCOMPARE(to.selected(), (QList<int>{1, 2, 3}));
        QCOMPARE(to.history().undoText(), QStringLiteral("Paste 3 items"));
        // The paste left its three texts selected, so copying at once must give the same lines
        // again; this also shows that pasting, unlike Duplicate, does not move them.
        to.run("mnuEditCopy");
        QCOMPARE(to.platform.clipboard, from.platform.clipboard);

        // Pasted where they came from, they are copies of their own.
        from.platform.clipboard = Lines({values[0]});
        from.run("mnuEditPaste");
        QCOMPARE(from.text(), Lines({values[0], values[0], values[1], values[2], values[3]}));
        // The skin already holds a Time, so the pasted one becomes the second of its kind, with
        // the index 2, although its line is the same.
        QCOMPARE(from.items().at(1).Index, std::int16_t(2));
        from.history().undo();
        QCOMPARE(from.text(), Lines(values));
    }

    void cutTakesTheTextsAway()
    {
        const QStringList values{"10,20,,0xFFFFFF,0,\"<Time>\"", "40,60,.8,0xC0C0C0,0,\"IP <IP>\""};
        Texts f(values, {1});
        const std::vector<SkinItem> before = f.items();
        f.run("mnuEditCut");
        QCOMPARE(f.platform.clipboard, Lines({values[1]}));
        QCOMPARE(f.text(), Lines({values[0]}));
        QCOMPARE(f.history().undoText(), QStringLiteral("Cut IP <IP>"));
        f.history().undo();
        QCOMPARE(f.items(), before);
        // Undoing the cut brings the text back but leaves the clipboard filled, so the paste adds
        // a second one beside it.
        f.run("mnuEditPaste");
        QCOMPARE(f.text(), Lines({values[0], values[1], values[1]}));
    }

    void pasteTakesOnlyTextLines_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("status");
        const QString time = "Text = 10,20,,0xFFFFFF,0,\"<Time>\"";
        // A clipboard with no Text line in it is answered in the status bar only; the message box
        // is for Text lines with something wrong among them.
        QTest::newRow("words") << "hello, world"
                               << "" << Messages::NothingToPaste;
        QTest::newRow("empty") << ""
                               << "" << Messages::NothingToPaste;
        // The first line is good, yet nothing of it may be pasted: one wrong line refuses the
        // whole clipboard. The lines end in a bare line feed here and in a carriage return and
        // line feed in the next row, and neither shows in the message.
        QTest::newRow("a line that is not a Text line")
            << time + "\nLogoType = 1"
            << "Nothing was pasted: line 2 of the clipboard is not a Text line: LogoType = 1."
            << "";
        QTest::newRow("a Text line that does not read")
            << "Text = x,20,,0xFFFFFF,0,\"<Time>\"\r\n" + time
            << "Nothing was pasted: line 1 of the clipboard is not a Text line that Tavel can "
               "read: Text = x,20,,0xFFFFFF,0,\"<Time>\"."
            << "";
    }
    // Anything else leaves the skin, its selection and its history as they were.
    void pasteTakesOnlyTextLines()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, message);
        QFETCH(QString, status);
        Texts f({"5,5,,0xFFFFFF,0,\"<Name>\""}, {0});
        const std::vector<SkinItem> before = f.items();
        f.platform.clipboard = clipboard;
        f.run("mnuEditPaste");
        QCOMPARE(f.platform.messageTexts(),
                 message.isEmpty() ? QStringList() : QStringList(message));
        QCOMPARE(f.status(), status);
        QCOMPARE(f.items(), before);
        QCOMPARE(f.selected(), QList<int>{0});
        QCOMPARE(f.history().count(), 0);
    }

    // Lined up as the canvas shows them: a free text by the width drawn for its caption.
    void arrangeLinesUpTheShownTexts()
    {
        Texts f({"100,20,,0xFFFFFF,0,\"<Name>\"", "300,60,,0xFFFFFF,2,\"CPU <Temp1>\"",
                 "500,90,,0xFFFFFF,1,\"<SpaceC>\""},
                {0, 2, 1});
        const std::vector<SkinItem> before = f.items();
        f.run("mnuArrangeLeft");
        // Three texts are selected but the step counts 2, as Name is already where the others are
        // lined up to and does not move.
        QCOMPARE(f.history().undoText(), QStringLiteral("Align 2 items"));
        ItemLayer* shown = f.window->canvas().items();
        const int left = shown->item(f.at(0))->rect.left();
        // The drawn rectangles are compared, not the texts' own positions, since the three are
        // aligned differently; a difference of one pixel is let pass.
        for (int place : {1, 2})
            QVERIFY2(qAbs(shown->item(f.at(place))->rect.left() - left) <= 1,
                     qPrintable(QString::number(place)));
        f.history().undo();
        QCOMPARE(f.items(), before);

        f.document.setSelection({f.at(1)});
        f.run("mnuArrangeAcross");
        QCOMPARE(f.status(), Messages::TooFewToArrange(3));
        QCOMPARE(f.history().count(), 1);
        // The same entries in the Item menu.
        QCOMPARE(f.window->findChild<QMenu*>("mnuItemArrange")->actions(),
                 f.window->findChild<QMenu*>("mnuEditArrange")->actions());
    }

    void keysReachTheCommands()
    {
        // Each key works on what the one before it left selected: Ctrl+D selects the copy at
        // 15,25, Ctrl+C copies that one, Ctrl+X takes it away again and Ctrl+V brings it back, so
        // the count goes 2, 1, 2.
        Texts f({"10,20,,0xFFFFFF,0,\"<Time>\""}, {0});
        QApplication::setActiveWindow(f.window.get());
        f.window->canvas().items()->setFocus();
        QTest::keyClick(f.window.get(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(f.items().size(), std::size_t(2));
        QTest::keyClick(f.window.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(f.platform.clipboard, Lines({"15,25,,0xFFFFFF,0,\"<Time>\""}));
        QTest::keyClick(f.window.get(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(f.items().size(), std::size_t(1));
        QTest::keyClick(f.window.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.items().size(), std::size_t(2));
    }
};

QTEST_MAIN(TestCopyCommands)
#include "test_copycommands.moc"
