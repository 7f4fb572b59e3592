/*
 * Drives the main window's canvas the way a user does, with add buttons, mouse presses, moves,
 * keys and menu actions, and checks the result in the document, the status panels and the boxes
 * the item layer shows. Each test builds its fixture or pages as locals, so no state passes from
 * one test to the next. Changes go into the document, by way of the editor or directly, and are
 * read back from the layer by item id. Answers to prompts and file dialogs are queued on the
 * fixture's platform before the click that asks for them. Places are set in twips, while boxes are
 * compared in pixels.
 */
#include "canvas/canvasview.h"
#include "canvas/itemlayer.h"
#include "canvas/picturebox.h"
#include "canvas/tvborder.h"
#include "document/units.h"
#include "qtforms/qtforms.h"
#include "support/pictures.h"
#include "support/windowtest.h"
#include "windows/addbuttons.h"
#include "windows/messages.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

// The result of the lookup is dereferenced at once, so the name must be one that FindKind knows.
const ItemKind& Kind(const char* name)
{
    return *FindKind(name);
}

// KindOrder gives the kind's index in kAddButtons, and the name there is the object name searched
// for. The table must therefore run in the order of the kinds. findChild gives null if the window
// has no button of that name.
QPushButton* Button(const MainWindowFixture& f, const ItemKind& kind)
{
    return f.window->findChild<QPushButton*>(QLatin1String(kAddButtons[KindOrder(kind)].name));
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the test of
// the same name, which then runs once per row and reads its columns with QFETCH, by the names and
// types given to addColumn.
class TestCanvasView : public QObject {
    Q_OBJECT
private slots:
    // A free text's box is its caption's, placed about its anchor by its
    // flags; it restacks and resizes as its caption and alignment change.
    void freeTextsFollowTheirCaptionAndFlags()
    {
        CanvasFixture f;
        SkinEditor& editor = f.window->editor();
        // Ids are kept rather than pointers: the Time item turns into a free text and back below,
        // and the same id has to find it throughout.
        const ItemId time = editor.addItem(Kind("Time"))->Id;
        const ItemId cd = editor.addItem(Kind("CD"))->Id;
        const auto placed = [&f](ItemId id, float left, float top) {
            f.document.editItem(id, [=](SkinItem& it) {
                it.Left = left;
                it.Top = top;
            });
        };
        placed(time, 3000, 3000);
        placed(cd, 3000, 3000);
        ItemLayer* items = f.window->canvas().items();
        // 3000 twips are 200 pixels at 15 twips each, so this point is one pixel inside the top
        // left corner of both boxes and tells which of them lies on top.
        const QPoint overlap(201, 201);
        QCOMPARE(items->itemAt(overlap)->id, time);

        f.document.editItem(time, [](SkinItem& it) { it.Caption = "Now <Time>, long after"; });
        // Now a free text, written after the kinds: below the CD item.
        QCOMPARE(items->itemAt(overlap)->id, cd);
        // Tab order follows the stacking: the CD item is now at 0 and the free text behind it at
        // 1.
        QCOMPARE(items->tabPosition(time), 1);
        // Kept as the left-aligned box that the right-aligned one is measured against.
        const QRect left = items->item(time)->rect;
        QCOMPARE(left.topLeft(), QPoint(200, 200));
        QVERIFY(left.width() > TwipsToPixels(Kind("Time").width));
        // Right alignment makes the anchor the box's right edge. The anchor stays at pixel 200, so
        // the box moves left by its own width and keeps its size and top.
        f.document.editItem(time, [](SkinItem& it) { it.Alignment = kAlignRight; });
        QCOMPARE(items->item(time)->rect, left.translated(-left.width(), 0));
        // Ten pixels left of the anchor only the moved text can be hit, since the CD item begins
        // at 200.
        QCOMPARE(items->itemAt(QPoint(190, 201))->id, time);
        // With exactly the kind's own caption the item counts as a Time item again, so it returns
        // to the top and to the first Tab place.
        f.document.editItem(time, [](SkinItem& it) {
            it.Caption = "<Time>";
            it.Alignment = 0;
        });
        QCOMPARE(items->itemAt(overlap)->id, time);
        QCOMPARE(items->tabPosition(time), 0);
    }

    // --- Adding -------------------------------------------------------------

    void addButtonsPlaceItemsStacked()
    {
        // The add buttons put new items at one shared place, so the four clicks make a stack,
        // which the checks below use to tell the order.
        CanvasFixture f;
        Button(f, Kind("CD"))->click();
        Button(f, Kind("CD"))->click();
        Button(f, Kind("IP"))->click();
        Button(f, Kind("Version"))->click();

        QVERIFY(f.document.find(Kind("CD"), 1) && f.document.find(Kind("CD"), 2));
        QVERIFY(f.document.find(Kind("IP"), 1)); // kinds count separately
        const ShownItem* second = f.shown(Kind("CD"), 2);
        QVERIFY(second);
        // 10 twips are two thirds of a pixel, so the 1 shows that places are rounded and not cut
        // down to 0.
        QCOMPARE(second->rect.topLeft(), QPoint(1, 1)); // 10 twips
        QCOMPARE(f.shown(Kind("Version"), 1)->caption(), QStringLiteral("v<Version>"));
        // At the shared spot the one written first lies on top, as on the console.
        ItemLayer* items = f.window->canvas().items();
        const QPoint spot = f.at({10, 10}) + QPoint(2, 2);
        // The window finds the layer here and not a widget for the item, so the item that is hit
        // has to be asked of the layer, in the layer's own coordinates.
        QCOMPARE(f.window->childAt(spot), items);
        QCOMPARE(items->itemAt(items->mapFrom(f.window.get(), spot)), f.shown(Kind("CD"), 1));
        // Adding touches neither the status bar nor the current item.
        QCOMPARE(f.panels(), QStringList({"Attrib", "X", "Y", "Trans", "Align"}));
        QVERIFY(CurrentKind(f.document).empty());
        QVERIFY(f.platform.prompts.isEmpty());
    }

    // The defaults are stored as text. Adding an item turns the colour and alignment into numbers,
    // while the transparency goes into Tag as the text it was.
    void newItemsTakeTheDefaults()
    {
        CanvasFixture f;
        f.editSettings([&](ProjectSettings& s) { s.DefColor = "255"; });
        f.editSettings([&](ProjectSettings& s) { s.DefAlign = "1"; });
        f.editSettings([&](ProjectSettings& s) { s.DefTrans = "0.3"; });
        Button(f, Kind("IP"))->click();
        const SkinItem* item = f.document.find(Kind("IP"), 1);
        QCOMPARE(item->ForeColor, 255);
        QCOMPARE(item->Tag, std::string("0.3"));
        QCOMPARE(item->Alignment, std::int16_t(1));
        const ShownItem* shown = f.shown(Kind("IP"), 1);
        // 255 fills the lowest byte of ForeColor, which holds red, so the item shows pure red and
        // not blue.
        QCOMPARE(QColor(shown->colour), QColor(255, 0, 0));
        QVERIFY(shown->rightAligned);
        QCOMPARE(shown->rect.width(), 29);
    }

    // The drive must be a single letter, and a small one is turned into a capital. An empty answer
    // and a cancel are different values, an empty string and no value, yet both end without an
    // item and without a message.
    void spaceAsksForTheDrive_data()
    {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("caption"); // empty: no item
        QTest::addColumn<bool>("refused");
        QTest::newRow("c") << std::optional<QString>("c") << "<SpaceC>" << false;
        QTest::newRow("G") << std::optional<QString>("G") << "<SpaceG>" << false;
        QTest::newRow("5") << std::optional<QString>("5") << "" << true;
        QTest::newRow("CD") << std::optional<QString>("CD") << "" << true;
        QTest::newRow("C:") << std::optional<QString>("C:") << "" << true;
        QTest::newRow("empty") << std::optional<QString>("") << "" << false;
        QTest::newRow("cancel") << std::optional<QString>() << "" << false;
    }
    void spaceAsksForTheDrive()
    {
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, caption);
        QFETCH(bool, refused);
        CanvasFixture f;
        // The answer has to be waiting before the click, because the prompt is asked and settled
        // while the click is handled.
        f.platform.textAnswers.enqueue(answer);
        Button(f, kSpaceKind)->click();
        QCOMPARE(f.platform.prompts, QStringList(Messages::DrivePrompt));
        QCOMPARE(f.platform.messageTexts(),
                 refused ? QStringList(Messages::InvalidDrive) : QStringList());
        const SkinItem* item = f.document.find(kSpaceKind, 1);
        // Checked for every row, so a refused or cancelled answer must also leave no item behind.
        QCOMPARE(item != nullptr, !caption.isEmpty());
        if (item) {
            QCOMPARE(QString::fromStdString(item->Caption), caption);
            QCOMPARE(item->Width, 885.0f);
            QCOMPARE(f.shown(kSpaceKind, 1)->caption(), caption);
        }
    }

    // --- Selecting and carrying ---------------------------------------------

    void leftClickPicksUpAndShowsStatus()
    {
        // One click does three things: it picks the item up, makes it current and fills the status
        // panels.
        CanvasFixture f;
        Button(f, Kind("Time"))->click();
        f.click(f.onItem(Kind("Time"), 1));
        QVERIFY(f.carrying());
        QCOMPARE(f.window->cursor().shape(), Qt::SizeAllCursor);
        QCOMPARE(f.panels(), QStringList({"<Time>", "1", "1", "0.5", "Left"}));
        QCOMPARE(CurrentKind(f.document), std::string("Time"));
        QCOMPARE(CurrentIndex(f.document), std::int16_t(1));
    }

    // The same click is tested in both roles, since selection and keyboard focus must come out the
    // same whether it starts or ends a carry.
    void clickSelectsAndFocusesForTheArrowKeys_data()
    {
        QTest::addColumn<bool>("putDown"); // the click puts the item down rather than picks it up
        QTest::newRow("picking up") << false;
        QTest::newRow("putting down") << true;
    }

    void clickSelectsAndFocusesForTheArrowKeys()
    {
        QFETCH(bool, putDown);
        CanvasFixture f;
        Button(f, Kind("Time"))->click();
        Button(f, Kind("CD"))->click();
        // Both items were added at the same spot. Moving the CD item away lets the clicks hit it
        // and not the one stacked above.
        f.document.editItem(f.idOf(Kind("CD"), 1), [](SkinItem& it) {
            it.Left = 3000;
            it.Top = 3000;
        });
        // Focus is first put elsewhere, so that the layer can have it later only because the click
        // gave it.
        Button(f, Kind("IP"))->setFocus();
        if (putDown) {
            f.click(f.onItem(Kind("CD"), 1));
            QVERIFY(f.carrying());
        }
        // In the row for putting down this is the second click on the item, in the other row the
        // first. That is why carrying must be the opposite of putDown.
        f.click(f.onItem(Kind("CD"), 1));
        QCOMPARE(f.carrying(), !putDown);
        if (!putDown)
            f.click(f.onItem(Kind("CD"), 1)); // down where it was: no move
        QCOMPARE(f.document.selection(), std::vector<ItemId>{f.idOf(Kind("CD"), 1)});
        ItemLayer* items = f.window->canvas().items();
        QVERIFY(items->hasFocus());
        QCOMPARE(items->focusedItem(), f.shown(Kind("CD"), 1));
        const float left = f.document.find(Kind("CD"), 1)->Left;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        // An arrow key moves by one skin pixel: Left is rounded to a whole skin pixel and then one
        // is added. From 3000 twips, which is 235, the item goes to the twips of 236.
        QCOMPARE(f.document.find(Kind("CD"), 1)->Left,
                 SkinPixelsToTwips(TwipsToSkinPixels(left) + 1));
        // The Time item is still at its default place, so the key moved the selected item alone.
        QCOMPARE(f.document.find(Kind("Time"), 1)->Left, 10.0f);
    }

    void statusGoesWithItsItem_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("deleted") << "delete";
        QTest::newRow("its add undone") << "undo";
        QTest::newRow("another skin opened") << "open";
    }

    // The status panels belong to one item. They must go back to their headings when that item
    // disappears, in whichever way, but stay when a different item is removed.
    void statusGoesWithItsItem()
    {
        QFETCH(QString, how);
        CanvasFixture f;
        Button(f, Kind("Time"))->click();
        Button(f, Kind("IP"))->click();
        f.document.editItem(f.idOf(Kind("IP"), 1), [](SkinItem& it) { it.Left = 3000; });
        // The first click picks the item up and the second puts it down, so nothing is being
        // carried when the next item is clicked.
        f.click(f.onItem(Kind("IP"), 1));
        f.click(f.onItem(Kind("IP"), 1));
        QCOMPARE(f.panels()[0], QStringLiteral("<IP>"));
        f.click(f.onItem(Kind("Time"), 1));
        f.click(f.onItem(Kind("Time"), 1));
        QCOMPARE(f.panels()[0], QStringLiteral("<Time>"));
        f.document.removeItems({f.idOf(Kind("IP"), 1)}); // not the item shown: it stays
        QCOMPARE(f.panels()[0], QStringLiteral("<Time>"));
        if (how == "delete") {
            f.choose(Kind("Time"), 1, "mnuItemDelete");
        } else if (how == "undo") {
            f.trigger("mnuEditUndo"); // the move
            f.trigger("mnuEditUndo"); // the add
            QVERIFY(!f.document.find(Kind("Time"), 1));
        } else {
            const QString path = f.folder.filePath("skin.ini");
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("SkinName \"Neon\",\"Neon\"\r\n[Skin_Neon]\r\nText = "
                       "1,1,0.5,0xFFFFFF,0,\"<Time>\"\r\n");
            file.close();
            // Marks the edits as saved, so that opening the other skin meets no unsaved changes.
            f.window->editor().markSaved();
            f.window->openSkin(path);
            // The new skin has a first Time item too. The headings below therefore show that the
            // status follows the item itself and not its kind and index.
            QVERIFY(f.document.find(Kind("Time"), 1));
        }
        QCOMPARE(f.panels(), QStringList({"Attrib", "X", "Y", "Trans", "Align"}));
    }

    // The item follows each move at once, but the panels show the place it had before that move.
    // They catch up when the item is put down.
    void carriedItemFollowsThePointerOneMoveBehind()
    {
        CanvasFixture f;
        Button(f, Kind("Time"))->click();
        f.click(f.onItem(Kind("Time"), 1));
        f.move(f.at({1500, 1500}));
        QCOMPARE(f.window->statusPanel(2)->text(), QStringLiteral("1")); // before this move
        QCOMPARE(f.document.find(Kind("Time"), 1)->Left, 1500.0f);
        f.move(f.at({1500, 3000}));
        // statusPanel counts from 1, so 3 is Y. It shows 118, which is the 1500 twips from before
        // this move, although the item is already at 3000. After the final click the panel shows
        // 235.
        QCOMPARE(f.window->statusPanel(3)->text(), QStringLiteral("118"));
        const SkinItem* item = f.document.find(Kind("Time"), 1);
        QCOMPARE(item->Left, 1500.0f);
        QCOMPARE(item->Top, 3000.0f);
        // Canvas pixels and status values are on different scales: 1500 and 3000 twips are 100 and
        // 200 here but 118 and 235 in the panels.
        QCOMPARE(f.shown(Kind("Time"), 1)->rect.topLeft(), QPoint(100, 200));
        f.click(f.at({1500, 3000}));
        QVERIFY(!f.carrying());
        QCOMPARE(f.window->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(f.panels(), QStringList({"<Time>", "118", "235", "0.5", "Left"}));
    }

    // A move over another item leaves the carried one where it is. A move over the border's
    // outline does carry it, as the border passes the pointer on to what lies beneath.
    void movesOverItemsOrBorderDoNotCarry()
    {
        CanvasFixture f;
        Button(f, Kind("Name"))->click();
        Button(f, Kind("CD"))->click();
        // Takes the Name item off the shared spot, so that the click finds the CD item and the
        // pointer has another item to move over.
        f.document.editItem(f.document.find(Kind("Name"), 1)->Id, [](SkinItem& it) {
            it.Left = 3000;
            it.Top = 3000;
        });
        f.trigger("mnuViewTV"); // the border lets the pointer through
        f.click(f.onItem(Kind("CD"), 1));
        f.move(f.onItem(Kind("Name"), 1));
        QCOMPARE(f.document.find(Kind("CD"), 1)->Left, 10.0f);
        f.move(f.at({360, 1500})); // on the border's outline
        QCOMPARE(f.document.find(Kind("CD"), 1)->Left, 360.0f);
        QVERIFY(f.carrying());
    }

    // For a right-aligned item X is the left edge plus the width. At 1500 twips to 118, the 120
    // twips come to about 9, and the remaining 34 of the 43 are the item's width.
    void rightAlignedStatusAddsTheRoundedWidth()
    {
        CanvasFixture f;
        f.editSettings([&](ProjectSettings& s) { s.DefAlign = "1"; });
        Button(f, Kind("IP"))->click();
        f.document.editItem(f.document.find(Kind("IP"), 1)->Id,
                            [](SkinItem& it) { it.Left = 120; });
        f.click(f.onItem(Kind("IP"), 1, QPoint(20, 3)));
        QCOMPARE(f.panels(), QStringList({"<IP>", "43", "1", "0.5", "Right"}));
    }

    void rightClickPopsUpTheItemMenu()
    {
        CanvasFixture f;
        f.editSettings([&](ProjectSettings& s) { s.DefAlign = "1"; });
        Button(f, Kind("Name"))->click();
        QString title;
        // Both start as the opposite of what is expected, so the test fails if the callback never
        // runs.
        bool left = true, right = false;
        // Set up before the click, because the menu opens while the click is being handled. The
        // callback reads the menu's state while it is open and then closes it.
        WhenModal([&](QWidget* popup) {
            // On failure QVERIFY returns from the lambda only. The test itself goes on to the
            // checks after the click.
            QVERIFY(popup);
            QCOMPARE(popup->objectName(), QStringLiteral("mnuItem"));
            title = f.action("mnuItemAttrib")->text();
            left = f.action("mnuItemAlignLeft")->isChecked();
            right = f.action("mnuItemAlignRight")->isChecked();
            popup->close();
        });
        f.click(f.onItem(Kind("Name"), 1), Qt::RightButton);
        QCOMPARE(title, QStringLiteral("<Name>"));
        QVERIFY(!left && right);
        QVERIFY(!f.carrying());
        QCOMPARE(f.panels()[0], QStringLiteral("<Name>")); // the click after the popup
    }

    // A right press on another item ends the carry, makes that item current and still opens its
    // menu, all in one click.
    void rightClickWhileCarryingEndsCarrying()
    {
        CanvasFixture f;
        Button(f, Kind("Time"))->click();
        Button(f, Kind("CD"))->click();
        f.document.editItem(f.document.find(Kind("Time"), 1)->Id,
                            [](SkinItem& it) { it.Left = 3000; });
        f.click(f.onItem(Kind("CD"), 1));
        QVERIFY(f.carrying());
        bool popped = false;
        WhenModal([&](QWidget* popup) {
            popped = popup != nullptr;
            if (popup)
                popup->close();
        });
        f.click(f.onItem(Kind("Time"), 1), Qt::RightButton);
        QVERIFY(popped);
        QVERIFY(!f.carrying());
        QCOMPARE(CurrentKind(f.document), std::string("Time"));
    }

    void middlePressMakesCurrentWithoutPopup()
    {
        CanvasFixture f;
        Button(f, Kind("RDName"))->click();
        // Press and release are sent apart, so that carrying can be checked while the button is
        // still down.
        f.press(f.onItem(Kind("RDName"), 1), Qt::MiddleButton);
        QVERIFY(!f.carrying());
        f.release(f.onItem(Kind("RDName"), 1), Qt::MiddleButton);
        QCOMPARE(CurrentKind(f.document), std::string("RDName"));
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(f.panels()[0], QStringLiteral("Attrib")); // a middle click is no click
    }

    // A click on another item while carrying only puts the carried one down where it is. The
    // clicked item becomes current, but a further click would be needed to pick it up.
    void pressOnAnotherItemPutsTheCarriedOneDown()
    {
        CanvasFixture f;
        Button(f, Kind("Time"))->click();
        Button(f, Kind("CD"))->click();
        f.document.editItem(f.document.find(Kind("Time"), 1)->Id,
                            [](SkinItem& it) { it.Left = 4500; });
        f.click(f.onItem(Kind("CD"), 1));
        f.move(f.at({1500, 1500}));
        f.click(f.onItem(Kind("Time"), 1));
        QVERIFY(!f.carrying());
        QCOMPARE(CurrentKind(f.document), std::string("Time"));
        QCOMPARE(f.document.find(Kind("CD"), 1)->Left, 1500.0f);
        // A move over free background would take a carried item along, so the unchanged Left shows
        // that nothing is carried.
        f.move(f.at({6000, 4000}));
        QCOMPARE(f.document.find(Kind("Time"), 1)->Left, 4500.0f); // not picked up
    }

    void pressOnTheBackgroundKeepsCarrying()
    {
        CanvasFixture f;
        Button(f, Kind("Time"))->click();
        f.click(f.onItem(Kind("Time"), 1));
        // Straight to the picture: through the window, the move before the press
        // would bring the item under the pointer first.
        QTest::mouseClick(f.window->canvas().backPicture(), Qt::LeftButton, {}, QPoint(300, 300));
        QVERIFY(f.carrying());
        // Left is still the default 10: the press neither put the item down nor pulled it to the
        // pointer.
        QCOMPARE(f.document.find(Kind("Time"), 1)->Left, 10.0f);
    }

    void doubleClickOnAnItemStartsCarryingOnce()
    {
        CanvasFixture f;
        Button(f, Kind("Time"))->click();
        // A double click holds two presses. Were the second taken as a click of its own, it would
        // put down what the first picked up, and nothing would be carried at the end.
        f.doubleClick(f.onItem(Kind("Time"), 1));
        QVERIFY(f.carrying());
        QVERIFY(f.platform.unexpected.isEmpty()); // no picture chooser either
    }

    // Uses the plain window fixture and adds the item straight to the document, so the item is
    // shown while the canvas is still disabled.
    void disabledCanvasTakesNoInput()
    {
        MainWindowFixture f;
        f.document.addItem(Kind("Time"));
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        const QPoint on = f.window->canvas().items()->mapTo(
            f.window.get(), f.shown(Kind("Time"), 1)->rect.topLeft() + QPoint(3, 3));
        // Sent to the native window and not to the layer, so that the click takes Qt's usual way
        // to a widget, on which being disabled has its effect.
        QTest::mouseClick(f.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, on);
        QVERIFY(!f.window->editor().carrying());
        QVERIFY(CurrentKind(f.document).empty());
    }

    void deletedItemLeavesTheCanvas()
    {
        CanvasFixture f;
        for (int i = 0; i < 3; ++i)
            Button(f, Kind("Time"))->click();
        f.choose(Kind("Time"), 1, "mnuItemDelete"); // the topmost, written first
        QVERIFY(!f.document.find(Kind("Time"), 1));
        QVERIFY(!f.shown(Kind("Time"), 1));
        QVERIFY(f.shown(Kind("Time"), 2) && f.shown(Kind("Time"), 3));
        QCOMPARE(f.panels()[0], QStringLiteral("Attrib")); // status of a deleted item: nothing
        // Lets pending events run before the layer is counted.
        QTest::qWait(0);
        QCOMPARE(f.window->canvas().items()->itemCount(), 2);
        QCOMPARE(f.window->canvas().items()->itemAt(QPoint(3, 3)), f.shown(Kind("Time"), 2));
        Button(f, Kind("Time"))->click();
        // The new item gets index 4. The 1 freed by the delete is not used again, and items 2 and
        // 3 keep their numbers.
        QVERIFY(f.shown(Kind("Time"), 4));
        QCOMPARE(f.document.find(Kind("Time"), 4)->Top, 10.0f);
    }

    // All three items share one spot, so the item hit there tells the stacking. Undo brings them
    // back in reverse, first 2 and then 1, and each must lie above those written after it.
    void undoneDeleteComesBackAtItsStackingPlace()
    {
        CanvasFixture f;
        for (int i = 0; i < 3; ++i)
            Button(f, Kind("Time"))->click();
        ItemLayer* items = f.window->canvas().items();
        f.choose(Kind("Time"), 1, "mnuItemDelete");
        f.choose(Kind("Time"), 2, "mnuItemDelete");
        QCOMPARE(items->itemAt(QPoint(3, 3)), f.shown(Kind("Time"), 3));
        f.trigger("mnuEditUndo"); // the middle one: beneath nothing but the deleted top one
        QCOMPARE(items->itemAt(QPoint(3, 3)), f.shown(Kind("Time"), 2));
        f.trigger("mnuEditUndo");
        QCOMPARE(items->itemAt(QPoint(3, 3)), f.shown(Kind("Time"), 1));
        f.choose(Kind("Time"), 1, "mnuItemDelete");
        f.trigger("mnuEditUndo");
        QCOMPARE(items->itemAt(QPoint(3, 3)), f.shown(Kind("Time"), 1));
    }

    // A delete of many items undone puts them back at their stacking and Tab places
    // among those left: the page, the boxes and the Tab order are as before the delete.
    void undoneDeleteOfManyShowsAsBefore_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("deleted"); // every so many, from the first
        QTest::newRow("a few of a few") << 30 << 10;
        QTest::newRow("half of hundreds") << 600 << 2;
        QTest::newRow("all of thousands") << 6000 << 1;
        QTest::newRow("a fifth of thousands") << 6000 << 5;
    }
    // The second number is a stride: 30 items with a stride of 10 lose items 0, 10 and 20, while a
    // stride of 1 takes them all.
    void undoneDeleteOfManyShowsAsBefore()
    {
        QFETCH(int, items);
        QFETCH(int, deleted);
        CanvasFixture f;
        std::vector<ItemId> ids;
        for (int i = 0; i < items; ++i) {
            // The modulus leaves out the last kind of the table.
            const SkinItem* item =
                f.document.addItem(kItemKinds[std::size_t(i) % (kItemKinds.size() - 1)]);
            f.document.editItem(item->Id, [i](SkinItem& it) {
                // 37 and 7600 share no factor, so Left repeats only after 7600 items, more than
                // any row adds. No two items have the same place, and one put back wrongly shows
                // in its box.
                it.Left = float(i * 37 % 7600);
                it.Top = float(i * 53 % 5700);
                // The largest factor is 4, which gives 0xCD9B30, so the colours stay within 24
                // bits.
                it.ForeColor = 0x3366CC * (i % 5);
            });
            ids.push_back(item->Id);
        }
        ItemLayer* layer = f.window->canvas().items();
        // Lists Tab place and box in the order the items were added. It looks up every id, so it
        // may be called only while all of them are in the layer.
        const auto shown = [&] {
            std::vector<std::pair<int, QRect>> places;
            for (ItemId id : ids)
                places.emplace_back(layer->tabPosition(id), layer->item(id)->rect);
            return places;
        };
        const auto before = shown();
        const QImage page = f.window->canvas().backPage()->grab().toImage();
        std::vector<ItemId> gone;
        for (std::size_t i = 0; i < ids.size(); i += std::size_t(deleted))
            gone.push_back(ids[i]);
        // Removed through the editor and not the document, so that the delete enters the history.
        // One undo then has to bring back the whole batch.
        f.window->editor().removeItems(gone);
        QCOMPARE(layer->itemCount(), items - int(gone.size()));
        f.window->editor().history().undo();
        QCOMPARE(layer->itemCount(), items);
        QVERIFY(shown() == before);
        const QImage again = f.window->canvas().backPage()->grab().toImage();
        QVERIFY(page != SmoothPicture(page.size())); // the items show
        QVERIFY2(again == page, qPrintable(Differences(again, page)));
    }

    // All the items lie on one spot, the worst case for painting and for finding the item hit. One
    // of them must still be carried away on its own.
    void thirtyThousandOverlappingItemsShowAndCarry()
    {
        CanvasFixture f;
        constexpr int kItems = 30000;
        for (int i = 0; i < kItems; ++i)
            f.document.addItem(kItemKinds[std::size_t(i) % (kItemKinds.size() - 1)]);
        const QImage shown = f.window->canvas().backPage()->grab().toImage();
        QCOMPARE(shown.size(), QSize(544, 408));
        const ItemKind& top = kItemKinds[0]; // written first
        const int index = 1;
        QCOMPARE(f.window->canvas().items()->itemAt(QPoint(3, 3)), f.shown(top, index));
        // The helper does the whole carry, from picking up to putting down, as the last check
        // confirms.
        f.carry(top, index, {3000, 3000});
        QCoreApplication::processEvents();
        QCOMPARE(f.shown(top, index)->rect.topLeft(), QPoint(200, 200));
        QCOMPARE(f.window->canvas().items()->itemCount(), kItems);
        QVERIFY(!f.carrying());
    }

    // A skin opening with hundreds of captions of their own lays them out side by side:
    // its page shows as the same texts added one by one do, at every zoom.
    void captionsLaidOutTogetherShowAsOneByOne_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("texts");
        QTest::newRow("85 %, a few") << 0 << 40;
        QTest::newRow("85 %, many") << 0 << 700;
        QTest::newRow("200 %, many") << 2 << 700;
        QTest::newRow("85 %, thousands") << 0 << 5000;
    }
    void captionsLaidOutTogetherShowAsOneByOne()
    {
        QFETCH(int, zoom);
        QFETCH(int, texts);
        // Members are built in this order and destroyed in reverse. The view uses the document and
        // has the host as its parent, so it must be declared last, to go before either of them.
        struct Page {
            SkinDocument document;
            QWidget host;
            CanvasView view{document, [](const QString&) { return SmoothPicture(); }, &host,
                            QPoint()};
        };
        Page added, opened;
        for (Page* page : {&added, &opened}) {
            page->host.resize(1200, 900);
            page->view.setPagesEnabled(true);
            page->document.setSettings(CanvasSettings());
            // Zoom 0 leaves the view at the 85 % it starts with, and 2 sets two whole pixels, the
            // 200 % row.
            if (zoom)
                page->view.setZoom(CanvasZoom::wholePixels(zoom));
        }
        for (int i = 0; i < texts; ++i) {
            const SkinItem* text = added.document.addText("CPU " + std::to_string(i) + " <Temp2>");
            added.document.editItem(text->Id, [i](SkinItem& it) {
                // A grid of 30 columns and 25 rows: text 31 is at 280, 240. After 750 texts the
                // places repeat, so 700 have anchors of their own, while 5000 put six or seven on
                // each.
                it.Left = float(i % 30 * 280);
                it.Top = float(i / 30 % 25 * 240);
                it.ForeColor = 0x3366CC * (i % 5);
                it.Alignment = std::int16_t(i % 3);
            });
        }
        std::vector<SkinItem> items;
        // Copies the finished items out in write order. The second document then gets them in a
        // single replace, where the first took an add and an edit for each.
        added.document.forEachItem([&items](const SkinItem& item) { items.push_back(item); });
        opened.document.replace(CanvasSettings(), std::move(items));
        for (Page* page : {&added, &opened}) {
            page->host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&page->host));
            page->view.items()->clearFocus(); // no focus frame on either
        }
        QCOMPARE(opened.view.items()->itemCount(), texts);
        // In write order; the opened items have ids of their own.
        const auto boxes = [](const Page& page) {
            std::vector<QRect> rects;
            page.document.forEachItem([&](const SkinItem& item) {
                rects.push_back(page.view.items()->item(item.Id)->rect);
            });
            return rects;
        };
        QCOMPARE(boxes(opened), boxes(added));
        // Ids differ between the two documents, so Tab places are listed by write order, as the
        // boxes are.
        const auto tabOrder = [](const Page& page) {
            std::vector<int> positions;
            page.document.forEachItem([&](const SkinItem& item) {
                positions.push_back(page.view.items()->tabPosition(item.Id));
            });
            return positions;
        };
        QCOMPARE(tabOrder(opened), tabOrder(added));
        const QImage one = added.view.backPage()->grab().toImage();
        const QImage together = opened.view.backPage()->grab().toImage();
        QVERIFY(one != SmoothPicture(one.size())); // the texts show
        QVERIFY2(together == one, qPrintable(Differences(together, one)));
    }

    // Skin after skin, each in colours of its own: the captions' pictures are those of
    // the skin open, and its texts are copied from them.
    void captionsStayCopiedOverManyOpens()
    {
        CanvasFixture f;
        const ItemLayer* items = f.window->canvas().items();
        const QString path = f.folder.filePath("skin.ini");
        const char* const captions[] = {"<Time>", "<CD>",       "<IP>",
                                        "<Name>", "v<Version>", "<RDName>"};
        for (int round = 0; round < 50; ++round) {
            // A skin the check finds nothing in, so that Open says nothing.
            QByteArray ini = "SkinName \"Neon\",\"Neon\"\r\n[Skin_Neon]\r\nLogoType = 1\r\n";
            // All six texts share the round's colour, and each round has a new one, from 102030 up
            // to 4182C3 in the last, so pictures made for an earlier skin cannot serve.
            for (int i = 0; i < 6; ++i)
                ini += QStringLiteral("Text = 40,%1,0.5,0x%2,0,\"%3\"\r\n")
                           .arg(30 + 30 * i)
                           .arg(round * 0x010203 + 0x102030, 6, 16, QLatin1Char('0'))
                           .arg(QLatin1String(captions[i]))
                           .toLatin1();
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(ini);
            file.close();
            f.window->editor().markSaved();
            f.window->openSkin(path);
            QCOMPARE(f.document.itemCount(), std::size_t(6));
            // Read after the open and before the grab, so that the difference counts the copies of
            // this one painting: one for each text.
            const qint64 copied = items->stamps().copies();
            f.window->canvas().items()->grab();
            QCOMPARE(items->stamps().copies(), copied + 6);
            // Still six after every round. If the pictures of earlier skins were kept, there would
            // be 300 after the fiftieth.
            QCOMPARE(items->stamps().pictures(), qsizetype(6));
        }
        QVERIFY(f.platform.messages.isEmpty());
    }

    // --- Pages, pictures and the TV border -----------------------------------

    void pagesSwitchAndAddButtonsFollow()
    {
        CanvasFixture f;
        CanvasView& canvas = f.window->canvas();
        Button(f, Kind("Time"))->click();
        f.trigger("mnuViewLaunch");
        QVERIFY(canvas.backPage()->isHidden());
        QVERIFY(canvas.launchPage()->isVisible());
        QVERIFY(!f.action("mnuViewBack")->isChecked());
        QVERIFY(f.action("mnuViewLaunch")->isChecked());
        // New items belong to the background page, so every add button is off while the launch
        // page shows.
        for (const ItemKind& kind : kItemKinds)
            QVERIFY(!Button(f, kind)->isEnabled());
        f.trigger("mnuViewLaunch"); // again: same state
        QVERIFY(f.action("mnuViewLaunch")->isChecked());
        f.trigger("mnuViewBack");
        QVERIFY(canvas.backPage()->isVisible());
        QVERIFY(f.action("mnuViewBack")->isChecked());
        QVERIFY(!f.action("mnuViewLaunch")->isChecked());
        f.trigger("mnuViewBack");
        QVERIFY(f.action("mnuViewBack")->isChecked());
        for (const ItemKind& kind : kItemKinds)
            QVERIFY(Button(f, kind)->isEnabled());
        QCOMPARE(f.document.find(Kind("Time"), 1)->Left, 10.0f);
    }

    void tvBorderToggles()
    {
        CanvasFixture f;
        TvBorder* border = f.window->canvas().tvBorder();
        f.trigger("mnuViewTV");
        QVERIFY(f.action("mnuViewTV")->isChecked());
        QVERIFY(border->isVisible());
        f.trigger("mnuViewLaunch");
        QVERIFY(!border->isVisible()); // inside the hidden background page
        f.trigger("mnuViewBack");
        f.trigger("mnuViewTV");
        QVERIFY(!f.action("mnuViewTV")->isChecked());
        // isHidden asks for the border's own state. isVisible would be false as well if just the
        // page around it were hidden.
        QVERIFY(border->isHidden());
    }

    void doubleClickChoosesTheBackground()
    {
        CanvasFixture f;
        const QString other = WriteJpeg(f.folder.filePath("other.jpg"), QSize(700, 500), Qt::red);
        f.platform.fileAnswers.enqueue({other, "other.jpg"});
        f.doubleClick(f.at({4000, 4000}));
        QCOMPARE(QString::fromStdString(f.document.settings().BackFile), other);
        QCOMPARE(f.document.settings().BackTitle, std::string("other.jpg"));
        const QPixmap& shown = f.window->canvas().backPicture()->picture();
        // The size is taken without the screen's scale factor, so the check holds on scaled
        // displays too.
        QCOMPARE(shown.deviceIndependentSize().toSize(), QSize(544, 408)); // decoded at view size
        // JPEG is lossy, so the red is tested against a limit and not for exactly 255.
        QCOMPARE(shown.toImage().pixelColor(10, 10).red() > 200, true);

        const std::string before = f.document.settings().BackFile;
        f.platform.fileAnswers.enqueue({});
        f.doubleClick(f.at({4000, 4000}));
        QCOMPARE(f.document.settings().BackFile, before); // cancel changes nothing
        QVERIFY(f.window->canvas().backPicture()->hasPicture());
    }

    // Cancelling works differently here than for the background: there the old picture stays, here
    // the launch picture and its title are cleared.
    void doubleClickChoosesTheLaunchPicture()
    {
        CanvasFixture f;
        f.trigger("mnuViewLaunch");
        const QString other = WriteJpeg(f.folder.filePath("start.jpg"));
        f.platform.fileAnswers.enqueue({other, "start.jpg"});
        f.doubleClick(f.at({4000, 4000}));
        QCOMPARE(f.document.settings().LaunchTitle, std::string("start.jpg"));
        QVERIFY(f.window->canvas().launchPicture()->hasPicture());

        f.platform.fileAnswers.enqueue({}); // a cancel takes the launch picture out
        f.doubleClick(f.at({4000, 4000}));
        QVERIFY(f.document.settings().LaunchFile.empty());
        QVERIFY(f.document.settings().LaunchTitle.empty());
        QVERIFY(!f.window->canvas().launchPicture()->hasPicture());
    }

    void undecodablePictureKeepsTheOldOne()
    {
        CanvasFixture f;
        QFile text(f.folder.filePath("notes.jpg"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
        text.close();
        // A copy and not a reference, so that it still holds the old values after the attempt.
        const ProjectSettings before = f.document.settings();
        // The message is built from the path as the dialog gave it, so the same native form is
        // used for the answer and for the expected text.
        const QString path = QDir::toNativeSeparators(text.fileName());
        f.platform.fileAnswers.enqueue({path, "notes.jpg"});
        f.doubleClick(f.at({4000, 4000}));
        QCOMPARE(f.platform.messageTexts(), QStringList(Messages::PictureNotLoadable(path)));
        QCOMPARE(f.document.settings().BackFile, before.BackFile);
        QCOMPARE(f.document.settings().BackTitle, before.BackTitle);
        QVERIFY(f.window->canvas().backPicture()->hasPicture());
    }
};

// Supplies main with a QApplication and runs the slots. The class with Q_OBJECT is defined in this
// source, so its moc output has to be included after it.
QTEST_MAIN(TestCanvasView)
#include "test_canvasview.moc"
