/*
 * Works the main window and the properties dialog from the keyboard and through QAccessible, then
 * compares the document, the status panels and the accessible tree with what a user of assistive
 * tools should find. A test builds its own fixture, so no state passes between tests. Those about
 * items add them with the window's buttons, focus one in the ItemLayer and send it keys or
 * accessible actions. An item's tab position doubles as its child number in the layer's interface.
 * Scripted answers and WhenModal callbacks have to be in place before the step that opens a dialog
 * or menu, since that step waits for them.
 */
#include "canvas/canvasview.h"
#include "canvas/itemlayer.h"
#include "document/units.h"
#include "support/windowtest.h"
#include "windows/frmprop.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

// Gives an empty string both for an object without an accessible interface and for one without a
// name, so Unnamed reports the two alike. Qt's accessibility cache owns the interface, so it is
// not deleted here.
QString AccessibleName(QObject* object)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QString();
}

// The canvas's items as assistive tools see them: children of the item layer.
QAccessibleInterface* ItemFace(const CanvasFixture& f, const ItemKind& kind, int index)
{
    ItemLayer* items = f.window->canvas().items();
    QAccessibleInterface* layer = QAccessible::queryAccessibleInterface(items);
    // A negative position means that the layer does not hold the item. It has to be caught before
    // child() is called, and callers then get nullptr.
    const int position = items->tabPosition(f.idOf(kind, index));
    return layer && position >= 0 ? layer->child(position) : nullptr;
}

// Sends the menu key's event, as the platform does, to the focused widget.
void PressMenuKey()
{
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(2, 2), QPoint(2, 2));
    QApplication::sendEvent(QApplication::focusWidget(), &menuKey);
}

// Every widget below root that takes keyboard focus, by its objectName.
QStringList Unnamed(QWidget* root)
{
    QStringList unnamed;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (widget->focusPolicy() == Qt::NoFocus || widget->objectName().isEmpty() ||
            widget->objectName().startsWith("qt_"))
            continue;
        if (AccessibleName(widget).trimmed().isEmpty())
            unnamed << widget->objectName();
    }
    return unnamed;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void everyControlHasAName()
    {
        CanvasFixture f;
        f.window->findChild<QPushButton*>("cmdAddTime")->click();
        // Adding a space item asks for a drive, so the answer is queued before the click. The
        // letter C then turns up in the item's name, "<SpaceC>".
        f.platform.answerText("C");
        f.window->findChild<QPushButton*>("cmdAddSpace")->click();
        // Comparing lists instead of testing for emptiness makes a failure print the names of the
        // offending widgets.
        QCOMPARE(Unnamed(f.window.get()), QStringList());
        QCOMPARE(ItemFace(f, kItemKinds[0], 1)->text(QAccessible::Name), QStringLiteral("<Time>"));
        QCOMPARE(ItemFace(f, kSpaceKind, 1)->text(QAccessible::Name), QStringLiteral("<SpaceC>"));
        for (QAction* entry : f.window->findChildren<QAction*>())
            if (!entry->isSeparator() && !entry->objectName().isEmpty())
                QVERIFY2(!entry->text().isEmpty(), qPrintable(entry->objectName()));

        frmProp dialog(f.window.get(), f.platform, f.pictureLoader());
        QCOMPARE(Unnamed(&dialog), QStringList());
        QCOMPARE(AccessibleName(dialog.findChild<QWidget*>("txtSkinName")),
                 QStringLiteral("Skin Name:"));
    }

    void itemMenuFromTheKeyboard()
    {
        CanvasFixture f;
        f.window->findChild<QPushButton*>("cmdAddName")->click();
        ItemLayer* items = f.window->canvas().items();
        // Tab from the last add button reaches the item.
        QPushButton* last = f.window->findChild<QPushButton*>("cmdAddText");
        last->setFocus();
        QTest::keyClick(last, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(items));
        QCOMPARE(items->focusedItem(), f.shown(*FindKind("Name"), 1));

        QString title;
        // The Color entry asks the platform for a colour, and this answer must be waiting when it
        // does. 255 is FF in the lowest byte, which is red, and arrives unchanged in ForeColor.
        f.platform.colourAnswers.enqueue(255);
        // The title is read while the popup is open and checked after it has closed, because a
        // failing check inside the lambda would leave only the lambda and not the test.
        WhenModal([&](QWidget* popup) {
            QVERIFY(qobject_cast<QMenu*>(popup));
            title = f.action("mnuItemAttrib")->text();
            QTest::keyClick(popup, Qt::Key_C); // the &Color mnemonic
        });
        PressMenuKey();
        QCOMPARE(title, QStringLiteral("<Name>"));
        QCOMPARE(f.document.find(*FindKind("Name"), 1)->ForeColor, 255);
        // Opening the menu by key also makes the item current, as the status panel shows, but must
        // not pick it up.
        QCOMPARE(f.window->statusPanel(1)->text(), QStringLiteral("<Name>"));
        QVERIFY(!f.carrying());
    }

    void menuKeyEndsACarryAsARightClickDoes()
    {
        CanvasFixture f;
        f.window->findChild<QPushButton*>("cmdAddTime")->click();
        f.carry(*FindKind("Time"), 1, {3000, 3000});
        f.window->findChild<QPushButton*>("cmdAddCD")->click();
        f.click(f.onItem(*FindKind("Time"), 1)); // Time carried
        QVERIFY(f.carrying());
        // Focus moves to the CD item while Time is still being carried, so the carried item and
        // the one the menu acts on differ. The menu must put Time down and delete CD, not the
        // reverse.
        f.window->canvas().items()->focusItem(f.idOf(*FindKind("CD"), 1));
        WhenModal([](QWidget* popup) {
            QVERIFY(popup);
            QTest::keyClick(popup, Qt::Key_D); // Delete the CD item
        });
        PressMenuKey();
        QVERIFY(!f.carrying());
        QVERIFY(!f.document.find(*FindKind("CD"), 1));
        // A new item taking the freed index is not carried along.
        f.window->findChild<QPushButton*>("cmdAddCD")->click();
        // With a carry still going on, this move would drag an item to 5000. Both must stay: the
        // new CD at 10, where new items are placed, and Time at the 3000 it was carried to.
        f.move(f.at({5000, 5000}));
        QCOMPARE(f.document.find(*FindKind("CD"), 1)->Left, 10.0f);
        QCOMPARE(f.document.find(*FindKind("Time"), 1)->Left, 3000.0f);
    }

    void tabVisitsItemsInWriteOrder()
    {
        CanvasFixture f;
        // The buttons are pressed in an order unlike the expected one, so a layer that merely kept
        // the order of adding would fail. The second press of cmdAddIP makes the item with index
        // 2.
        for (const char* button : {"cmdAddIP", "cmdAddTime", "cmdAddIP", "cmdAddCD"})
            f.window->findChild<QPushButton*>(button)->click();
        // The first IP item deleted and brought back: it comes back to its place.
        f.window->editor().removeItems({f.idOf(*FindKind("IP"), 1)});
        f.trigger("mnuEditUndo");
        ItemLayer* items = f.window->canvas().items();
        QPushButton* first = f.window->findChild<QPushButton*>("cmdAddTime");
        QPushButton* last = f.window->findChild<QPushButton*>("cmdAddText");
        // Focus starts on the button just before the layer in the tab chain, so the first Tab
        // enters at the first item and four Tabs visit the four items.
        last->setFocus();
        QAccessibleInterface* layer = QAccessible::queryAccessibleInterface(items);
        QStringList visited;
        for (int step = 0; step < 4; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(items->focusedItem() && items->hasFocus());
            const SkinItem* focused = f.document.find(items->focusedItem()->id);
            visited << items->focusedItem()->caption() + QString::number(focused->Index);
            // The layer has a single QWidget focus for all its items, so assistive tools learn
            // which item has it from focusChild(), which must follow every Tab.
            QCOMPARE(layer->focusChild(), ItemFace(f, *focused->Kind, focused->Index));
        }
        // As skin.ini is written, which is from the top of the stack down.
        QCOMPARE(visited, QStringList({"<Time>1", "<CD>1", "<IP>1", "<IP>2"}));
        QTest::keyClick(items, Qt::Key_Tab); // past the last item: on round to the buttons
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(first));
        QTest::keyClick(first, Qt::Key_Backtab); // back in at the last item
        QCOMPARE(items->focusedItem(), f.shown(*FindKind("IP"), 2));
        QTest::keyClick(items, Qt::Key_Backtab);
        QCOMPARE(items->focusedItem(), f.shown(*FindKind("IP"), 1));
        // Three steps back from the first IP item: to CD, to Time, and then out of the layer to
        // the button before it.
        QTest::keyClick(items, Qt::Key_Backtab);
        QTest::keyClick(items, Qt::Key_Backtab);
        QTest::keyClick(items, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(last));
    }

    void arrowKeysMoveTheFocusedItem_data()
    {
        QTest::addColumn<int>("key");
        // Shift makes the step ten times as long: 10 skin pixels instead of 1.
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QPoint>("moved"); // skin pixels
        QTest::newRow("left") << int(Qt::Key_Left) << false << QPoint(-1, 0);
        QTest::newRow("right") << int(Qt::Key_Right) << false << QPoint(1, 0);
        QTest::newRow("up, shift") << int(Qt::Key_Up) << true << QPoint(0, -10);
        QTest::newRow("down, shift") << int(Qt::Key_Down) << true << QPoint(0, 10);
    }
    void arrowKeysMoveTheFocusedItem()
    {
        QFETCH(int, key);
        QFETCH(bool, shift);
        QFETCH(QPoint, moved);
        CanvasFixture f;
        f.window->findChild<QPushButton*>("cmdAddTime")->click();
        f.window->findChild<QPushButton*>("cmdAddCD")->click();
        const ItemKind& cd = *FindKind("CD");
        // Moved away from the canvas's edges, so that a step of ten pixels has room in either
        // direction.
        f.document.editItem(f.document.find(cd, 1)->Id, [](SkinItem& it) {
            it.Left = 3000;
            it.Top = 3000;
        });
        ItemLayer* items = f.window->canvas().items();
        // Focusing alone does not go through a click, so the arrow key has to make CD the current
        // item itself; the check of panel 1 below covers that.
        items->focusItem(f.idOf(cd, 1));
        QVERIFY(items->hasFocus());
        // Panels 2 and 3 show the position. They are read before the key, so that the last check
        // can tell that they were refreshed.
        const QString before = f.window->statusPanel(2)->text() + f.window->statusPanel(3)->text();
        QTest::keyClick(items, Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
        const SkinItem* item = f.document.find(cd, 1);
        // Twips to one skin pixel: 15 twips make a canvas pixel, and kCanvasScale canvas pixels
        // make a skin pixel. The division below therefore gives skin pixels, and rounding absorbs
        // what float arithmetic leaves over.
        const float scale = float(kCanvasScale) * 15;
        QCOMPARE(qRound((item->Left - 3000) / scale), moved.x());
        QCOMPARE(qRound((item->Top - 3000) / scale), moved.y());
        QCOMPARE(f.document.find(*FindKind("Time"), 1)->Left, 10.0f);
        QCOMPARE(f.window->statusPanel(1)->text(), QStringLiteral("<CD>"));
        QVERIFY(f.window->statusPanel(2)->text() + f.window->statusPanel(3)->text() != before);
    }

    void itemsAreAccessibleChildren()
    {
        CanvasFixture f;
        f.window->findChild<QPushButton*>("cmdAddTime")->click();
        f.window->findChild<QPushButton*>("cmdAddIP")->click();
        const ItemKind& ip = *FindKind("IP");
        // 1500 and 3000 twips, at 15 to the pixel, put the item at canvas pixel (100, 200), which
        // the screen rectangle below starts from.
        f.document.editItem(f.document.find(ip, 1)->Id, [](SkinItem& it) {
            it.Left = 1500;
            it.Top = 3000;
        });
        ItemLayer* items = f.window->canvas().items();
        QAccessibleInterface* layer = QAccessible::queryAccessibleInterface(items);
        QVERIFY(layer);
        QCOMPARE(layer->childCount(), 2);
        // IP is child 1 because Time comes before it in tab order.
        QAccessibleInterface* face = layer->child(1);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("<IP>"));
        QCOMPARE(face->role(), QAccessible::StaticText);
        QCOMPARE(face->parent(), layer);
        QCOMPARE(layer->indexOfChild(face), 1);
        // Accessible rectangles are in screen coordinates, so the canvas point is mapped to the
        // screen before comparing. childAt() takes screen coordinates too and must lead back to
        // the same child.
        const QRect onScreen(items->mapToGlobal(QPoint(100, 200)), QSize(29, 20));
        QCOMPARE(face->rect(), onScreen);
        QCOMPARE(layer->childAt(onScreen.center().x(), onScreen.center().y()), face);
        QVERIFY(face->state().focusable && !face->state().focused);

        QAccessibleActionInterface* actions = face->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // Taking the focus and pressing are separate actions: this one moves only the keyboard
        // focus, and the press further down makes the item current.
        actions->doAction(QAccessibleActionInterface::setFocusAction());
        QCOMPARE(items->focusedItem(), f.shown(ip, 1));
        QVERIFY(face->state().focused);
        QCOMPARE(layer->focusChild(), face);
        actions->doAction(QAccessibleActionInterface::pressAction()); // as a click: current, status
        QCOMPARE(CurrentKind(f.document), std::string("IP"));
        // The panels give skin pixels, not canvas pixels: canvas (100, 200) divided by
        // kCanvasScale shows as 118 and 235.
        QCOMPARE(f.panels(), QStringList({"<IP>", "118", "235", "0.5", "Left"}));
        QVERIFY(!f.carrying());

        f.document.removeItems({f.idOf(ip, 1)}); // the interface of a deleted item is gone
        QCOMPARE(layer->childCount(), 1);
        QCOMPARE(layer->child(0)->text(QAccessible::Name), QStringLiteral("<Time>"));
    }

    void deleteFromTheKeyboard()
    {
        CanvasFixture f;
        f.window->findChild<QPushButton*>("cmdAddCD")->click();
        f.window->canvas().items()->focusItem(f.idOf(*FindKind("CD"), 1));
        WhenModal([](QWidget* popup) {
            QVERIFY(popup);
            QTest::keyClick(popup, Qt::Key_D); // the &Delete mnemonic
        });
        PressMenuKey();
        QVERIFY(!f.document.find(*FindKind("CD"), 1));
        // Objects given to deleteLater() wait for an event loop to destroy them. Asking for that
        // event type by name destroys them now, so the checks below see the canvas after the
        // clean-up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.shown(*FindKind("CD"), 1));
        QCOMPARE(f.window->canvas().items()->itemCount(), 0);
        QVERIFY(f.window->canvas().itemTemplate(*FindKind("CD"))); // the template stays
    }

    void colourBoxOpensWithSpace()
    {
        MainWindowFixture f;
        frmProp dialog(f.window.get(), f.platform, f.pictureLoader());
        dialog.resetForNewProject();
        // The colour value has red in its lowest byte while the box shows red first, so 0x0000FF
        // must read FF0000. Two equal bytes at the ends would not show a swap.
        f.platform.colourAnswers.enqueue(0x0000FF);
        QTest::keyClick(dialog.findChild<QWidget*>("txtBar1"), Qt::Key_Space);
        QCOMPARE(dialog.findChild<QLineEdit*>("txtBar1")->text(), QStringLiteral("FF0000"));
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
