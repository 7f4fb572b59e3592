/*
 * Plays clicks, drags and keys on a canvas with three texts and checks which of them are selected
 * and current, and that moves, item commands and undo treat the selection as one. ThreeTexts
 * builds the scene and turns the words of a script into input events; selected reads the result
 * from the document and ringed reads it from the item layer, so the tests can see that model and
 * display agree. Changes are judged against copies of the items taken beforehand, and through the
 * undo history, which should hold a single step for the group.
 */
#include "canvas/canvasview.h"
#include "canvas/itemlayer.h"
#include "document/units.h"
#include "skinini/skinini.h"
#include "support/windowtest.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace {

const ItemKind& Kind(const char* name)
{
    return *FindKind(name);
}

// Gives an empty string for null, which is how the rows state that no text is current. The length
// is passed along, so the name needs no terminating zero.
QString KindName(const SkinItem* item)
{
    return item ? QString::fromUtf8(item->Kind->name.data(), int(item->Kind->name.size()))
                : QString();
}

// Three texts apart on the canvas, Time, CD and IP, named by their kinds in
// the tests' scripts, and the input a user gives them.
struct ThreeTexts : CanvasFixture {
    // Pressing the buttons adds one text of each kind, in the order that Select All and Tab then
    // follow. At 15 twips to a page pixel the corners lie at (100, 100), (300, 100) and (100,
    // 300), figures the bands in the scripts rely on.
    ThreeTexts()
    {
        for (const char* button : {"cmdAddTime", "cmdAddCD", "cmdAddIP"})
            window->findChild<QPushButton*>(button)->click();
        place("Time", 1500, 1500);
        place("CD", 4500, 1500);
        place("IP", 1500, 4500);
    }
    void place(const char* kind, float left, float top)
    {
        document.editItem(id(kind), [=](SkinItem& it) {
            it.Left = left;
            it.Top = top;
        });
    }
    ItemId id(const char* kind) const { return idOf(Kind(kind), 1); }
    const SkinItem& item(const char* kind) const { return *document.find(Kind(kind), 1); }
    ItemLayer* items() const { return window->canvas().items(); }
    QWindow* handle() const { return window->windowHandle(); }
    // Window coordinates of a point of the background page, in its pixels.
    QPoint page(QPoint pixels) const { return at(QPointF(pixels * 15)); }

    using CanvasFixture::click;
    // A click declared here hides the one in CanvasFixture; the using line brings that back, and
    // carryMovesTheSelection uses both, this one through play.
    void click(const char* kind, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(handle(), Qt::LeftButton, modifiers, onItem(Kind(kind), 1));
    }
    // Goes through the middle before the end, so the canvas gets a move with the button down on
    // the way and not just a jump. The press has to fall on the background, since one on a text
    // acts on that text.
    void band(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mousePress(handle(), Qt::LeftButton, modifiers, page(from));
        QTest::mouseMove(handle(), page((from + to) / 2));
        QTest::mouseMove(handle(), page(to));
        QTest::mouseRelease(handle(), Qt::LeftButton, modifiers, page(to));
    }
    // Sends the key to the widget that has the focus, so the canvas must have it by then; with no
    // focus there is no widget to send to.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // One word of a script: "Time" clicks it (picking it up) and clicks it again
    // (putting it down); "ctrl:CD" Ctrl+clicks it; "band:x,y,x2,y2" drags across
    // the background, "ctrlband:..." with Ctrl; "background" clicks off the
    // texts; "tab" and "backtab" walk; "space", "all" (Ctrl+A), "escape".
    void play(const QString& word)
    {
        const QStringList part = word.split(QLatin1Char(':'));
        const QByteArray what = part[0].toLatin1();
        const auto corners = [&part] {
            const QStringList n = part[1].split(QLatin1Char(','));
            return std::pair{QPoint(n[0].toInt(), n[1].toInt()), QPoint(n[2].toInt(), n[3].toInt())};
        };
        if (what == "ctrl") {
            click(part[1].toLatin1(), Qt::ControlModifier);
        } else if (what == "band" || what == "ctrlband") {
            const auto [from, to] = corners();
            band(from, to, what == "band" ? Qt::NoModifier : Qt::ControlModifier);
        } else if (what == "background") {
            QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, page({500, 20}));
        } else if (what == "tab" || what == "backtab") {
            key(what == "tab" ? Qt::Key_Tab : Qt::Key_Backtab);
        } else if (what == "space") {
            key(Qt::Key_Space);
        } else if (what == "all") {
            key(Qt::Key_A, Qt::ControlModifier);
        } else if (what == "escape") {
            key(Qt::Key_Escape);
        } else {
            // Words not matched above are taken as names of kinds, so they must be ones that Kind
            // accepts. Without the second click the text would still be carried when the next word
            // is played.
            click(what);
            click(what);
        }
    }

    QStringList selected() const
    {
        QStringList kinds;
        for (ItemId id : document.selection())
            if (const SkinItem* item = document.find(id))
                kinds << KindName(item);
        return kinds;
    }
    QStringList ringed() const
    {
        QStringList kinds;
        for (const char* kind : {"Time", "CD", "IP"})
            if (items()->item(id(kind))->selected)
                kinds << kind;
        return kinds;
    }
};

std::vector<SkinItem> Items(const SkinDocument& document)
{
    std::vector<SkinItem> items;
    document.forEachItem([&items](const SkinItem& item) { items.push_back(item); });
    return items;
}

} // namespace

class TestSelecting : public QObject {
    Q_OBJECT
private slots:
    void clicksBandsAndKeysSelect_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("selected"); // in the order they were selected
        QTest::addColumn<QString>("current");
        QTest::newRow("a click selects alone") << QStringList{"Time", "CD"} << QStringList{"CD"}
                                               << "CD";
        QTest::newRow("ctrl+click adds") << QStringList{"Time", "ctrl:IP", "ctrl:CD"}
                                         << QStringList{"Time", "IP", "CD"} << "CD";
        QTest::newRow("ctrl+click takes away")
            << QStringList{"Time", "ctrl:CD", "ctrl:Time"} << QStringList{"CD"} << "CD";
        // The order of selection stays as it was; only the current text changes to the clicked
        // one.
        QTest::newRow("a click on a selected text keeps the selection")
            << QStringList{"Time", "ctrl:CD", "Time"} << QStringList{"Time", "CD"} << "Time";
        // The band spans x 90 to 310 and y 90 to 105. It reaches only a few pixels into the texts
        // that start at (100, 100) and (300, 100), so touching is enough; IP starts at y 300 and
        // stays out.
        QTest::newRow("a band selects what it touches")
            << QStringList{"band:90,90,310,105"} << QStringList{"Time", "CD"} << "Time";
        QTest::newRow("a band in the other direction")
            << QStringList{"band:160,330,105,105"} << QStringList{"Time", "IP"} << "Time";
        QTest::newRow("a band replaces the selection")
            << QStringList{"CD", "band:90,290,105,310"} << QStringList{"IP"} << "IP";
        // Adding by band leaves the current text as it was, unlike a Ctrl+click that adds, which
        // makes the clicked one current.
        QTest::newRow("ctrl+band adds")
            << QStringList{"CD", "ctrlband:90,290,105,310"} << QStringList{"CD", "IP"} << "CD";
        QTest::newRow("a band over nothing selects nothing")
            << QStringList{"CD", "band:400,300,500,380"} << QStringList{} << "";
        QTest::newRow("a click on the background selects nothing")
            << QStringList{"CD", "background"} << QStringList{} << "";
        QTest::newRow("ctrl+A selects all") << QStringList{"CD", "all"}
                                            << QStringList{"Time", "CD", "IP"} << "Time";
        QTest::newRow("escape selects none") << QStringList{"all", "escape"} << QStringList{}
                                             << "";
        QTest::newRow("tab walks without selecting")
            << QStringList{"Time", "tab"} << QStringList{"Time"} << "Time";
        QTest::newRow("space adds the focused text")
            << QStringList{"Time", "tab", "space"} << QStringList{"Time", "CD"} << "CD";
        // Tab leads to CD and space adds it; backtab returns to Time and space takes that away, so
        // CD alone remains.
        QTest::newRow("space again takes it away")
            << QStringList{"Time", "tab", "space", "backtab", "space"} << QStringList{"CD"}
            << "CD";
    }
    void clicksBandsAndKeysSelect()
    {
        QFETCH(QStringList, script);
        QFETCH(QStringList, selected);
        QFETCH(QString, current);
        ThreeTexts f;
        const std::vector<SkinItem> before = Items(f.document);
        for (const QString& word : script)
            f.play(word);
        QCOMPARE(f.selected(), selected);
        QCOMPARE(KindName(f.document.currentItem()), current);
        // ringed lists in the order Time, CD, IP and not in that of the selection, so number and
        // membership are compared instead of the lists.
        QCOMPARE(f.ringed().size(), selected.size());
        for (const QString& kind : selected)
            QVERIFY(f.ringed().contains(kind));
        QVERIFY(!f.carrying());
        QCOMPARE(Items(f.document), before); // selecting moves nothing
    }

    // One text shows as before; several as their number and the box of their
    // written positions.
    void statusShowsOneOrSeveral()
    {
        ThreeTexts f;
        f.play("Time");
        // 118 is 1500 twips in skin pixels at 12.75 twips each: 117.6, rounded. In the same way
        // 4500 gives 352.9, shown as 353.
        QCOMPARE(f.panels(), QStringList({"<Time>", "118", "118", "0.5", "Left"}));
        f.play("ctrl:IP");
        // With several texts the panels read number, least X, least Y, greatest X, greatest Y.
        // Time and IP share their X, so both X values are 118, while Y runs from 118 to 353.
        QCOMPARE(f.panels(), QStringList({"2 texts", "118", "118", "118", "353"}));
        QCOMPARE(f.window->statusPanel(4)->accessibleName(), QStringLiteral("Greatest X"));
        f.play("all");
        QCOMPARE(f.panels(), QStringList({"3 texts", "118", "118", "353", "353"}));
        f.play("ctrl:CD");
        f.play("ctrl:IP");
        QCOMPARE(f.panels(), QStringList({"<Time>", "118", "118", "0.5", "Left"}));
        QCOMPARE(f.window->statusPanel(4)->accessibleName(), QStringLiteral("Transparency"));
        f.play("escape");
        QCOMPARE(f.panels(), QStringList({"Attrib", "X", "Y", "Trans", "Align"}));
    }

    void arrowKeysMoveTheSelectionTogether_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<float>("timeLeft"); // skin pixels before the moves
        QTest::addColumn<QPoint>("moved");    // skin pixels after three keys, every selected text
        // One skin pixel a key, so three keys make 3; with Shift it is ten, so three make 30. In
        // the last row the first key may go only 4 of its 10 pixels and the other two move
        // nothing.
        QTest::newRow("right") << int(Qt::Key_Right) << false << 100.0f << QPoint(3, 0);
        QTest::newRow("up, shift") << int(Qt::Key_Up) << true << 100.0f << QPoint(0, -30);
        // At the page's edge the texts stop together, keeping their places to one another.
        QTest::newRow("left, shift, 4 from the edge")
            << int(Qt::Key_Left) << true << 4.0f << QPoint(-4, 0);
    }
    void arrowKeysMoveTheSelectionTogether()
    {
        QFETCH(int, key);
        QFETCH(bool, shift);
        QFETCH(float, timeLeft);
        QFETCH(QPoint, moved);
        ThreeTexts f;
        f.place("Time", SkinPixelsToTwips(timeLeft), 1500);
        f.play("Time");
        f.play("ctrl:CD");
        const SkinItem time = f.item("Time"), cd = f.item("CD"), ip = f.item("IP");
        for (int step = 0; step < 3; ++step)
            f.key(Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
        const auto by = [](const SkinItem& was, const SkinItem& now) {
            return QPoint(int(SkinX(now) - SkinX(was)), int(ToSkinY(now.Top) - ToSkinY(was.Top)));
        };
        QCOMPARE(by(time, f.item("Time")), moved);
        QCOMPARE(by(cd, f.item("CD")), moved);
        QCOMPARE(f.item("IP"), ip);
        // The run is one step, which undo takes back whole.
        QCOMPARE(f.window->editor().history().undoText(), QStringLiteral("Move 2 items"));
        f.trigger("mnuEditUndo");
        QCOMPARE(f.item("Time"), time);
        QCOMPARE(f.item("CD"), cd);
    }

    // A press on a selected text carries the whole selection: the text under
    // the pointer to it, the others by the same distance; one step.
    void carryMovesTheSelection()
    {
        ThreeTexts f;
        f.play("Time");
        f.play("ctrl:IP");
        const SkinItem time = f.item("Time"), cd = f.item("CD"), ip = f.item("IP");
        f.click(f.onItem(Kind("IP"), 1));
        QVERIFY(f.carrying());
        // The menu names the step already while the texts are still in hand.
        QCOMPARE(f.action("mnuEditUndo")->text(), QStringLiteral("&Undo Move 2 items"));
        QVERIFY(!f.action("mnuEditSelectNone")->isEnabled()); // Escape keeps the carry
        f.move(f.at({6000, 3000}));
        f.move(f.at({6000, 4500}));
        f.click(f.at({6000, 4500})); // on the carried text, whose corner is at the pointer
        QVERIFY(!f.carrying());
        QCOMPARE(f.item("IP").Left, 6000.0f);
        QCOMPARE(f.item("IP").Top, 4500.0f);
        // IP goes from (1500, 4500) to (6000, 4500), that is 4500 to the right and 0 down. Time
        // moves by the same and ends at (6000, 1500); CD at (4500, 1500) is not selected and
        // stays.
        QCOMPARE(f.item("Time").Left, time.Left + 6000 - ip.Left);
        QCOMPARE(f.item("Time").Top, time.Top + 4500 - ip.Top);
        QCOMPARE(f.item("CD"), cd);
        QCOMPARE(f.selected(), QStringList({"Time", "IP"}));
        QCOMPARE(f.window->editor().history().undoText(), QStringLiteral("Move 2 items"));
        f.trigger("mnuEditUndo");
        QCOMPARE(f.item("Time"), time);
        QCOMPARE(f.item("IP"), ip);
        // A Ctrl+click picks nothing up.
        f.play("ctrl:CD");
        QVERIFY(!f.carrying());
    }

    void itemCommandsChangeEverySelectedText_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("answer"); // typed, or a colour number
        QTest::addColumn<QString>("step");
        QTest::newRow("colour") << QByteArray("mnuItemColor") << "255" << "Color 3 items";
        QTest::newRow("transparency") << QByteArray("mnuItemTrans") << ".25"
                                      << "Transparency 3 items";
        QTest::newRow("right") << QByteArray("mnuItemAlignRight") << "" << "Alignment 3 items";
        QTest::newRow("delete") << QByteArray("mnuItemDelete") << "" << "Delete 3 items";
        // The positions go to the text under the menu alone.
        QTest::newRow("x") << QByteArray("mnuItemX") << "200" << "X Position <CD>";
        QTest::newRow("y") << QByteArray("mnuItemY") << "200" << "Y Position <CD>";
    }
    void itemCommandsChangeEverySelectedText()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QString, answer);
        QFETCH(QString, step);
        ThreeTexts f;
        f.place("IP", 1500, 4500);
        f.document.editItem(f.id("IP"), [](SkinItem& it) { it.Alignment = kAlignRight; });
        f.play("all");
        const std::vector<SkinItem> before = Items(f.document);
        // The answer is queued before choose, because the command asks for it as it runs. The
        // colour row uses the number queue; rows with an empty answer queue nothing.
        if (entry == "mnuItemColor")
            f.platform.colourAnswers.enqueue(answer.toInt());
        else if (!answer.isEmpty())
            f.platform.answerText(answer);
        f.choose(Kind("CD"), 1, entry.constData());
        QCOMPARE(f.selected().size(), entry == "mnuItemDelete" ? 0 : 3);
        QCOMPARE(f.window->editor().history().undoText(), step);
        const std::vector<SkinItem> after = Items(f.document);
        const bool alone = entry == "mnuItemX" || entry == "mnuItemY";
        // After a delete there is nothing to index in after. For the position rows the expected
        // value is true for all but CD, so the others must be untouched; in the remaining rows it
        // is false, so every text must have changed.
        if (entry != "mnuItemDelete")
            for (std::size_t i = 0; i < before.size(); ++i)
                QCOMPARE(before[i] == after[i], alone && before[i].Id != f.id("CD"));
        // One undo brings every text back exactly as it was.
        f.trigger("mnuEditUndo");
        QCOMPARE(Items(f.document), before);
        // Undo restores the selection along with the texts, even after the delete that emptied it.
        QCOMPARE(f.selected(), QStringList({"Time", "CD", "IP"}));
    }

    // The ring lies outside the text's box: inside it the canvas looks the same.
    void ringKeepsTheTextsLook()
    {
        ThreeTexts f;
        ItemLayer* items = f.items();
        const QRect box = items->item(f.id("Time"))->rect;
        const QImage plain = items->grab().toImage();
        f.document.setSelection({f.id("Time")});
        const QImage ringed = items->grab().toImage();
        // rect is in widget coordinates but the grabbed image counts device pixels, so on a screen
        // with ratio 2 a box 40 wide covers 80 image pixels. Without this the comparisons would
        // look at the wrong part.
        const qreal ratio = plain.devicePixelRatio();
        const QRect pixels(box.topLeft() * ratio, box.size() * ratio);
        QCOMPARE(ringed.copy(pixels), plain.copy(pixels));
        // Two more on each side. As the box itself is equal, a difference here can only lie in
        // that border.
        const QRect around = QRect(box.adjusted(-2, -2, 2, 2).topLeft() * ratio,
                                   box.adjusted(-2, -2, 2, 2).size() * ratio);
        QVERIFY(ringed.copy(around) != plain.copy(around));
        f.document.setSelection({});
        QCOMPARE(items->grab().toImage(), plain);
    }

    void selectionIsAccessible()
    {
        ThreeTexts f;
        QAccessibleInterface* layer = QAccessible::queryAccessibleInterface(f.items());
        QAccessibleInterface* cd = layer->child(f.items()->tabPosition(f.id("CD")));
        QVERIFY(cd->state().selectable);
        QVERIFY(!cd->state().selected);
        // The toggle goes through the accessibility interface alone, with no mouse or key, and
        // must reach the document's own selection. state() is asked anew after it, since it
        // returns a value and not a live view.
        cd->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(cd->state().selected);
        QCOMPARE(f.selected(), QStringList({"CD"}));
        cd->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(!cd->state().selected);
    }
};

QTEST_MAIN(TestSelecting)
#include "test_selecting.moc"
