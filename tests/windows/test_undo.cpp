/*
 * Drives the main window with scripted user steps and checks that undo and redo bring back what
 * was there. Session turns each step string into clicks, keys, menu commands and queued dialog
 * answers; an answer has to be queued before the command that asks for it. SeenIn takes a snapshot
 * of document and canvas, and CheckUndoAndRedoAll compares snapshots from before and after a
 * session as it is undone, redone and undone again. The other tests look at single rules: menu
 * texts, where the history starts, the status panels, carries and arrow keys.
 */
#include "canvas/canvasview.h"
#include "canvas/itemlayer.h"
#include "canvas/picturebox.h"
#include "document/stacking.h"
#include "document/units.h"
#include "skinini/skinini.h"
#include "support/windowtest.h"
#include "windows/addbuttons.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

#include <optional>

namespace {

// The name must be one that FindKind knows, as the result is dereferenced at once. The reference
// is to the found kind itself, so callers can compare addresses, as play does with kSpaceKind.
const ItemKind& Kind(const char* name)
{
    return *FindKind(name);
}

// What a user can see and what gets written: the skin text, the settings,
// every item and the canvas's pictures.
struct Seen {
    std::string text;
    ProjectSettings settings;
    std::vector<SkinItem> items;
    QRgb backPixel;
    QRgb launchPixel;
    // The comparison is exact and member by member. The items are compared in the order
    // forEachItem gives them, so an undo that restores an item at another place in that order
    // fails too.
    bool operator==(const Seen&) const = default;
};

// Returns 0 when there is no picture. A pixel of an opaque picture has an alpha of 255, so it
// cannot be mistaken for that 0.
QRgb Pixel(PictureBox* picture)
{
    return picture->hasPicture() ? picture->picture().toImage().pixel(5, 5) : 0;
}

Seen SeenIn(const CanvasFixture& f)
{
    Seen seen{BuildSkinIni(f.document), f.document.settings(), {},
              Pixel(f.window->canvas().backPicture()), Pixel(f.window->canvas().launchPicture())};
    // IniText is kept out of the comparison; the text that BuildSkinIni makes from the document is
    // compared instead.
    seen.settings.IniText.clear();
    // A failing QCOMPARE returns from the lambda only: the test is marked as failed, but the walk
    // goes on and the snapshot is still completed.
    f.document.forEachItem([&](const SkinItem& item) {
        seen.items.push_back(item);
        // The canvas shows every item where it lies.
        const QPoint corner = f.at({item.Left, item.Top});
        QCOMPARE(f.onItem(*item.Kind, item.Index, QPoint()), corner);
    });
    return seen;
}

// The skin X and Y written for an item.
QPair<QString, QString> Written(const CanvasFixture& f, const ItemKind& kind, int index)
{
    // The item must exist, since the result of find is dereferenced unchecked. X is worked out
    // from the whole item, Y from Top alone.
    const SkinItem& item = *f.document.find(kind, index);
    return {QString::fromStdString(PixelText(SkinX(item))),
            QString::fromStdString(PixelText(ToSkinY(item.Top)))};
}

// A user session through the window, one step a word:
//   add:<Kind>   add:Space:<letter>   carry:<x>:<y> (the current item, in twips)
//   color   trans:<answer>   left   right   x:<answer>   xcancel   y:<answer>   delete
//   arrow:<dx>:<dy> (the focused item)   back:<jpeg>   launch:<jpeg>   launchcancel
//   props:<skin name>
// Item steps act on the last item added unless the step names none.
struct Session : CanvasFixture {
    // Null until the first add, and again once the last item is deleted. Item steps dereference
    // it, so a script must add an item before using one.
    const ItemKind* lastKind = nullptr;
    int lastIndex = 0;

    // A point of the last item that shows on the canvas, for the mouse; nothing
    // when all of it lies off the canvas, where no user can click it.
    std::optional<QPoint> visibleOffset() const
    {
        const SkinItem& item = *document.find(*lastKind, lastIndex);
        // A QRect made from two corners includes both of them, so one pixel is taken off the far
        // corner to keep the page from being a pixel too wide and too high.
        const QRect page(at({0, 0}), at({kCanvasWidth, kCanvasHeight}) - QPoint(1, 1));
        // Sizes are divided by 15 to get from twips to pixels, so a width of 1500 gives 100. The
        // intersection with the page leaves the part that can be clicked.
        const QRect shown =
            QRect(onItem(*lastKind, lastIndex, QPoint()),
                  QSize(qRound(item.Width / 15), qRound(kItemHeight / 15))) & page;
        // An item wholly off the page gives an empty rectangle and ends here too. From three
        // pixels up, the centre has at least one pixel of the item on each side.
        if (shown.width() < 3 || shown.height() < 3)
            return std::nullopt;
        // Relative to the item's corner, because onItem takes an offset from there.
        return shown.center() - onItem(*lastKind, lastIndex, QPoint());
    }
    void chooseOnLast(const char* entry)
    {
        // The answers for this step are already queued when this is called. If the item cannot be
        // clicked, no dialog will take them, and they would answer a later step's dialog instead,
        // so they are thrown away and the step does nothing.
        if (const auto offset = visibleOffset())
            choose(*lastKind, lastIndex, entry, *offset);
        else
            platform.textAnswers.clear(), platform.colourAnswers.clear();
    }

    // Splits the step at its colons, so an argument cannot contain one. The arguments are read
    // without checking that they are there. A failed QVERIFY or QFAIL in here returns from play
    // only; the caller goes on with its next step, though the test is already marked as failed.
    void play(const QString& step)
    {
        const QStringList word = step.split(':');
        const QString& what = word[0];
        if (what == "add") {
            const ItemKind& kind = Kind(qPrintable(word[1]));
            // Adding a space item asks for its letter, so the answer must be waiting before the
            // button is clicked.
            if (&kind == &kSpaceKind)
                platform.answerText(word[2]);
            // The button is looked up by the kind's order, so kAddButtons must list its buttons in
            // the order that KindOrder counts.
            window->findChild<QPushButton*>(kAddButtons[KindOrder(kind)].name)->click();
            lastKind = &kind;
            // Takes the newest item to be the last in its kind's list, and reads its index there
            // instead of counting adds.
            lastIndex = document.items(kind).back().Index;
        } else if (what == "carry") {
            // A carry is a click to pick the item up, a move, and a click to put it down. If the
            // item cannot be clicked, the whole carry is skipped, since the later clicks would
            // otherwise land on something else.
            if (const auto offset = visibleOffset()) {
                const QPointF to(word[1].toDouble(), word[2].toDouble());
                click(onItem(*lastKind, lastIndex, *offset));
                move(at(to));
                click(at(to));
            }
        } else if (what == "color") {
            platform.colourAnswers.enqueue(0x3050F0);
            chooseOnLast("mnuItemColor");
        } else if (what == "trans") {
            platform.answerText(word[1]);
            chooseOnLast("mnuItemTrans");
        } else if (what == "left" || what == "right") {
            chooseOnLast(what == "left" ? "mnuItemAlignLeft" : "mnuItemAlignRight");
        } else if (what == "x" || what == "y") {
            platform.answerText(word[1]);
            chooseOnLast(what == "x" ? "mnuItemX" : "mnuItemY");
        } else if (what == "xcancel") {
            platform.cancelText();
            chooseOnLast("mnuItemX");
        } else if (what == "delete") {
            chooseOnLast("mnuItemDelete");
            // The next steps act on the topmost item left.
            const SkinItem* top = nullptr;
            // The rank decides, not the order of adding. This also runs when the item was out of
            // reach and stayed, so the next step may then act on another item.
            document.forEachItem([&top](const SkinItem& item) {
                if (!top || StackRank(item) > StackRank(*top))
                    top = &item;
            });
            // With no item left, both go back to their starting values, and the next item step has
            // to be an add.
            lastKind = top ? top->Kind : nullptr;
            lastIndex = top ? top->Index : 0;
        } else if (what == "arrow") {
            focusLast();
            QVERIFY(QApplication::focusWidget());
            const int dx = word[1].toInt(), dy = word[2].toInt();
            // One step is one key press. Any dx wins over dy, so a step should give only one of
            // them.
            const Qt::Key key = dx > 0 ? Qt::Key_Right : dx < 0 ? Qt::Key_Left
                                : dy > 0 ? Qt::Key_Down : Qt::Key_Up;
            // A distance of 10 stands for the key with Shift: "arrow:0:-10" presses Shift+Up,
            // while "arrow:0:-1" presses Up alone.
            const bool shift = std::abs(dx) + std::abs(dy) == 10;
            QTest::keyClick(QApplication::focusWidget(), key,
                            shift ? Qt::ShiftModifier : Qt::NoModifier);
        } else if (what == "back" || what == "launch" || what == "launchcancel") {
            const bool back = what == "back";
            trigger(back ? "mnuViewBack" : "mnuViewLaunch");
            // An empty answer stands for a cancelled file dialog. This case is tested first
            // because "launchcancel" has no second word to read.
            if (what == "launchcancel")
                platform.fileAnswers.enqueue({});
            else
                platform.fileAnswers.enqueue(
                    {WriteJpeg(folder.filePath(word[1]), QSize(40, 30), back ? Qt::green : Qt::cyan),
                     word[1]});
            // The double click on the page asks for the picture, so its answer is queued by now.
            doubleClick(at({4000, 4000}));
            // Leaves the back view showing after a launch step, so that the item steps that follow
            // find the page they click on.
            trigger("mnuViewBack");
        } else if (what == "props") {
            // Set up before the trigger below, because the dialog is modal and trigger does not
            // return until the handler has closed it with cmdOK.
            WhenModal([&](QWidget* dialog) {
                QVERIFY(dialog);
                dialog->findChild<QLineEdit*>("txtSkinName")->setText(word[1]);
                QTest::mouseClick(dialog->findChild<QWidget*>("cmdOK"), Qt::LeftButton);
            });
            trigger("mnuToolsProp");
        } else {
            // A misspelt step fails the test rather than being passed over.
            QFAIL(qPrintable("unknown step " + step));
        }
    }

    // Gives the last item the keyboard focus.
    void focusLast()
    {
        // The offscreen platform leaves a closed item menu the active window.
        QApplication::setActiveWindow(window.get());
        window->canvas().items()->focusItem(idOf(*lastKind, lastIndex));
    }

    void undoAll()
    {
        // Goes through the menu action instead of the stack, so its enabled state is tested along
        // with the history. The limit of 1000 ends the loop if the action never becomes disabled.
        for (int guard = 0; action("mnuEditUndo")->isEnabled() && guard < 1000; ++guard)
            trigger("mnuEditUndo");
    }
    void redoAll()
    {
        for (int guard = 0; action("mnuEditRedo")->isEnabled() && guard < 1000; ++guard)
            trigger("mnuEditRedo");
    }
};

// Undoes everything, redoes everything, then undoes once more, since a redo could restore the
// right state and still leave a step that no longer undoes properly. Both callers have this as
// their last statement, because a failed check returns from here only.
void CheckUndoAndRedoAll(Session& s, const QStringList& steps)
{
    // Taken before the first step, so it is the state that a full undo must reach.
    const Seen start = SeenIn(s);
    for (const QString& step : steps)
        s.play(step);
    QVERIFY2(s.platform.unexpected.isEmpty(), qPrintable(s.platform.unexpected.join(", ")));
    const Seen end = SeenIn(s);
    s.undoAll();
    QVERIFY(SeenIn(s) == start);
    // undoAll stops when the menu action is disabled; this asks the stack itself whether anything
    // is left.
    QVERIFY(!s.window->editor().history().canUndo());
    s.redoAll();
    QVERIFY(SeenIn(s) == end);
    s.undoAll();
    QVERIFY(SeenIn(s) == start);
}

} // namespace

// Each test makes its own window fixture as a local variable, so no row starts with the items or
// the history of another.
class TestUndo : public QObject {
    Q_OBJECT
private slots:
    void sessionsUndoToTheStartAndRedoToTheEnd_data()
    {
        QTest::addColumn<QStringList>("steps");
        // The second item is carried twice, so its first resting place has to be restored on the
        // way back, not just the place where it was added.
        QTest::newRow("add and carry") << QStringList{"add:Time", "carry:1500:3000", "add:CD",
                                                      "carry:6885:5610", "carry:100:100"};
        QTest::newRow("item commands")
            << QStringList{"add:IP", "carry:2000:2000", "color",  "trans:0.3", "right",
                           "right",  "left",            "y:100",  "xcancel",   "x:-1",
                           "y:470",  "x:700"}; // off the canvas last: a click cannot reach it
        // The second delete acts on whichever item is topmost after the first, and the add that
        // follows puts a new step on top of the deletions.
        QTest::newRow("delete") << QStringList{"add:Time", "add:Time", "add:Space:E",
                                               "carry:3000:3000", "delete", "delete", "add:Name"};
        // The alignment command in the middle separates two runs of arrow keys, so the keys before
        // and after it cannot be undone as one.
        QTest::newRow("arrow keys")
            << QStringList{"add:Version", "arrow:1:0",  "arrow:1:0", "arrow:0:10",
                           "right",       "arrow:-10:0", "arrow:0:-1"};
        QTest::newRow("pictures") << QStringList{"back:green.jpg", "launch:cyan.jpg",
                                                 "launchcancel", "back:other.jpg"};
        QTest::newRow("project properties")
            << QStringList{"add:RDName", "props:Chrome", "back:green.jpg", "props:Steel"};
    }
    void sessionsUndoToTheStartAndRedoToTheEnd()
    {
        QFETCH(QStringList, steps);
        Session s;
        CheckUndoAndRedoAll(s, steps);
    }

    void seededRandomSessions_data()
    {
        QTest::addColumn<quint32>("seed");
        // The seeds are fixed, so a failing row gives the same session each time it is run.
        for (quint32 seed : {1u, 2u, 3u, 4u})
            QTest::newRow(qPrintable(QString::number(seed))) << seed;
    }
    void seededRandomSessions()
    {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        // %1 is below 8000, %2 below 460 and %3 below 600. In a carry both numbers are twips, so
        // its y stays within about 30 pixels of the top, while "y:%2" is in pixels. "trans:0.%2"
        // with 45 gives 0.45.
        const QStringList itemSteps = {"carry:%1:%2", "color",   "trans:0.%2", "left",
                                       "right",       "x:%3",    "y:%2",       "xcancel",
                                       "delete",      "arrow:1:0", "arrow:0:-10", "arrow:-1:0"};
        QStringList steps;
        bool haveItem = false;
        for (int i = 0; i < 30; ++i) {
            const int pick = random.bounded(100);
            // Without an item to act on, an add is forced whatever was picked: 50 would mean an
            // item step, but adds when haveItem is false. Otherwise 0 to 19 adds, 20 to 24 sets a
            // picture, 25 to 27 changes the properties, and the other 72 of 100 are item steps.
            if (!haveItem || pick < 20) {
                const ItemKind& kind = kItemKinds[random.bounded(int(kItemKinds.size()))];
                steps << (&kind == &kSpaceKind ? QStringLiteral("add:Space:C")
                                               : QStringLiteral("add:") + kind.name.data());
                haveItem = true;
            } else if (pick < 25) {
                // The loop counter makes each file name in the session different, so two picture
                // steps never name the same file.
                steps << QStringLiteral("back:r%1.jpg").arg(i);
            } else if (pick < 28) {
                steps << QStringLiteral("props:Skin%1").arg(i);
            } else {
                QString step = itemSteps[random.bounded(itemSteps.size())];
                // All three numbers are drawn for every item step, whether its pattern uses them
                // or not, so the choices that follow do not depend on which placeholders a pattern
                // has.
                step.replace("%1", QString::number(random.bounded(8000)));
                step.replace("%2", QString::number(random.bounded(460)));
                step.replace("%3", QString::number(random.bounded(600)));
                steps << step;
                // After a delete the next step is an add, even if other items remain, so lastKind
                // is not null when an item step comes.
                haveItem = step != "delete";
            }
        }
        Session s;
        CheckUndoAndRedoAll(s, steps);
    }

    void menuTextsAndStates()
    {
        // A window in which no skin has been opened, where the whole Edit menu must be disabled.
        MainWindowFixture before;
        QVERIFY(!before.action("mnuEdit")->isEnabled());

        Session s;
        QVERIFY(s.action("mnuEdit")->isEnabled());
        QAction* undo = s.action("mnuEditUndo");
        QAction* redo = s.action("mnuEditRedo");
        QCOMPARE(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        // The order of the list counts: the first shortcut is the primary one, which a menu shows
        // beside its entry.
        QCOMPARE(redo->shortcuts(), QList<QKeySequence>({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                                         QKeySequence(Qt::CTRL | Qt::Key_Y)}));
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        QCOMPARE(undo->text(), QStringLiteral("&Undo"));
        QCOMPARE(redo->text(), QStringLiteral("&Redo"));

        s.play("add:Space:&");
        QCOMPARE(undo->text(), QStringLiteral("&Undo Add <Space&&>")); // shows as "&"
        QVERIFY(undo->isEnabled());
        s.play("carry:1500:3000");
        QCOMPARE(undo->text(), QStringLiteral("&Undo Move <Space&&>"));
        s.trigger("mnuEditUndo");
        QCOMPARE(redo->text(), QStringLiteral("&Redo Move <Space&&>"));
        QVERIFY(redo->isEnabled());
        // A change after an undo discards the redo steps.
        s.play("trans:0.1");
        QVERIFY(!redo->isEnabled());
        QCOMPARE(undo->text(), QStringLiteral("&Undo Transparency <Space&&>"));
        // Add and Transparency. The undone Move was dropped when the transparency changed, so it
        // is not a third step.
        QCOMPARE(s.window->editor().history().count(), 2);
    }

    void historyStartsWithTheProject_data()
    {
        QTest::addColumn<bool>("opened"); // else made with File > New
        QTest::newRow("File > New") << false;
        QTest::newRow("Open") << true;
    }
    void historyStartsWithTheProject()
    {
        QFETCH(bool, opened);
        QTemporaryDir work;
        MainWindowFixture f;
        const QString back = WriteJpeg(work.filePath("back.jpg"));
        if (opened) {
            QFile ini(work.filePath("skin.ini"));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            // The path written here names folders that the test does not make. The picture lies
            // beside skin.ini, and the hasPicture check further down shows that it is found there.
            ini.write("SkinName \"Neon\",\"Neon\"\r\n\r\n[Skin_Neon]\r\n\r\n"
                      "Main         = \"\\skin\\Neon\\back.jpg\"\r\n");
            ini.close();
            f.window->openSkin(ini.fileName());
        } else {
            // Queued before the dialog opens, because the handler below clicks cmdBFF while
            // trigger is still running.
            f.platform.folderAnswers.enqueue(QDir::toNativeSeparators(work.path()));
            WhenModal([&](QWidget* dialog) {
                QVERIFY(dialog);
                dialog->findChild<QLineEdit*>("txtSkinName")->setText("Neon");
                dialog->findChild<QPushButton*>("cmdBFF")->click();
                dialog->findChild<QLineEdit*>("txtBack")->setText(back);
                QTest::mouseClick(dialog->findChild<QWidget*>("cmdOK"), Qt::LeftButton);
            });
            f.trigger("mnuFileNew");
        }
        // A copy, not a reference, so that it still holds the starting settings when they are
        // compared after the undos.
        const ProjectSettings project = f.document.settings();
        QCOMPARE(project.SkinName, std::string("Neon"));
        QUndoStack& history = f.window->editor().history();
        QVERIFY(!f.action("mnuEditUndo")->isEnabled());
        // A new project is not saved yet; an opened one is what its file holds.
        QCOMPARE(history.isClean(), opened);

        f.window->findChild<QPushButton*>("cmdAddTime")->click();
        // One add and two undos: the second finds nothing to undo and must not take back the
        // making or opening of the project itself.
        f.trigger("mnuEditUndo");
        f.trigger("mnuEditUndo");
        QVERIFY(!f.action("mnuEditUndo")->isEnabled());
        QVERIFY(!history.canUndo());
        QVERIFY(f.document.settings() == project);
        QCOMPARE(f.document.itemCount(), std::size_t(0));
        QVERIFY(f.window->canvas().backPicture()->hasPicture());
        // The project is still open after the extra undo, so its commands and the canvas must
        // remain usable.
        for (const char* entry : {"mnuFileSave", "mnuFileSaveAs", "mnuTools", "mnuView"})
            QVERIFY2(f.action(entry)->isEnabled(), entry);
        QVERIFY(f.window->findChild<QPushButton*>("cmdAddTime")->isEnabled());
        QVERIFY(f.window->canvas().backPage()->isEnabled());
        // The extra undo must not have cost the redo of the add either.
        f.trigger("mnuEditRedo");
        QCOMPARE(f.document.itemCount(), std::size_t(1));
    }

    void statusClearsWhenItsItemGoesAway_data()
    {
        QTest::addColumn<QStringList>("steps"); // after the status shows an added item
        QTest::newRow("add undone") << QStringList{"undo"};
        QTest::newRow("deleted") << QStringList{"delete"};
        // The undo brings the item back and "show" puts it in the status panels again, so the redo
        // has something to clear.
        QTest::newRow("deleted again by a redo") << QStringList{"delete", "undo", "show", "redo"};
        QTest::newRow("another skin opened") << QStringList{"open"};
    }
    void statusClearsWhenItsItemGoesAway()
    {
        QFETCH(QStringList, steps);
        Session s;
        s.play("add:Time");
        QTemporaryDir other;
        const auto show = [&s] {
            // Picked up and put down again: a click, and no step.
            s.click(s.onItem(Kind("Time"), 1));
            // The second click puts the item down where it was picked up; without it the item
            // would still be carried when the next step runs.
            s.click(s.onItem(Kind("Time"), 1));
            QCOMPARE(s.panels()[0], QStringLiteral("<Time>"));
        };
        show();
        for (const QString& step : steps) {
            if (step == "show") {
                show();
            } else if (step == "open") {
                QFile ini(other.filePath("skin.ini"));
                QVERIFY(ini.open(QIODevice::WriteOnly));
                ini.write("SkinName \"Other\",\"Other\"\r\n\r\n[Skin_Other]\r\n");
                ini.close();
                // The added item has not been saved, so a yes is ready in case opening another
                // skin asks first.
                s.platform.yesNoAnswers.enqueue(true);
                s.window->openSkin(ini.fileName());
            } else if (step == "undo" || step == "redo") {
                s.trigger(step == "undo" ? "mnuEditUndo" : "mnuEditRedo");
            } else {
                s.play(step);
            }
        }
        // These captions are what the panels hold when they show no item.
        QCOMPARE(s.panels(), QStringList({"Attrib", "X", "Y", "Trans", "Align"}));
        QVERIFY(s.platform.unexpected.isEmpty());
    }

    void undoWhileCarryingPutsTheItemBack()
    {
        Session s;
        s.play("add:Time");
        s.play("carry:1500:3000");
        // Two steps by now, the add and the carry; the broken-off carry must leave that number as
        // it is.
        const int steps = s.window->editor().history().count();
        // Copied, because the item in the document changes while it is being carried.
        const SkinItem pickedUp = *s.document.find(Kind("Time"), 1);

        s.click(s.onItem(Kind("Time"), 1));
        QVERIFY(s.carrying());
        s.move(s.at({5000, 5000}));
        // The second move makes a difference: the undo has to go back to where the item was picked
        // up, not to the 5000 of the move before.
        s.move(s.at({6000, 1000}));
        // The document follows the mouse during the carry, before there is any step in the history
        // for it.
        QCOMPARE(s.document.find(Kind("Time"), 1)->Left, 6000.0f);
        QVERIFY(s.action("mnuEditUndo")->isEnabled());
        s.trigger("mnuEditUndo");
        QVERIFY(!s.carrying());
        QCOMPARE(s.window->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(*s.document.find(Kind("Time"), 1), pickedUp);
        QCOMPARE(s.window->editor().history().count(), steps); // that carry left no step
        QVERIFY(!s.action("mnuEditRedo")->isEnabled());
        s.move(s.at({2000, 2000}));
        QCOMPARE(*s.document.find(Kind("Time"), 1), pickedUp); // no longer carried
        // The next Undo is the earlier carry.
        s.trigger("mnuEditUndo");
        // Left is 10 twips where the add placed the item. That is two thirds of a pixel, and the X
        // panel shows it as 1.
        QCOMPARE(s.document.find(Kind("Time"), 1)->Left, 10.0f);
        QCOMPARE(s.panels().mid(1, 2), QStringList({"1", "1"})); // the status follows
    }

    void oneStepPerCarryAndPerRunOfArrows()
    {
        Session s;
        s.play("add:Time");
        s.play("carry:4000:4000");
        s.play("add:CD");
        s.play("carry:1000:1000");
        QCOMPARE(s.window->editor().history().count(), 4);
        // The position before the first arrow key, which a single undo must restore after all five
        // presses.
        const auto [x, y] = Written(s, Kind("CD"), 1);
        for (int i = 0; i < 4; ++i)
            s.play("arrow:1:0");
        s.play("arrow:0:10");
        // Five key presses add one step to the four before. The first press does not join the
        // carry, although that is also a move of the same item.
        QCOMPARE(s.window->editor().history().count(), 5);
        QCOMPARE(s.window->editor().history().undoText(), QStringLiteral("Move <CD>"));
        QCOMPARE(s.panels().mid(1, 2),
                 QStringList({QString::number(x.toInt() + 4), QString::number(y.toInt() + 10)}));
        s.trigger("mnuEditUndo"); // the status bar shows the item as the undo leaves it
        QCOMPARE(s.panels().mid(1, 2), QStringList({x, y}));
    }

    void arrowKeysMoveByWrittenPixels_data()
    {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<bool>("rightAligned");
        QTest::addColumn<QStringList>("arrows");
        QTest::addColumn<QString>("writtenX");
        QTest::addColumn<QString>("writtenY");
        QTest::newRow("one each way") << "100" << "20" << false
                                      << QStringList{"arrow:1:0", "arrow:0:1"} << "101" << "21";
        QTest::newRow("shift") << "100" << "20" << false
                               << QStringList{"arrow:10:0", "arrow:0:-10"} << "110" << "10";
        // Each press to the right must still raise the written X by one when X is counted from the
        // other edge: 100 becomes 102.
        QTest::newRow("right-aligned") << "100" << "20" << true
                                       << QStringList{"arrow:1:0", "arrow:1:0"} << "102" << "20";
        // 635 plus 10 would be 645 and 470 plus 10 would be 480, so both stop at the last pixel,
        // 639 and 479.
        QTest::newRow("right and bottom edges") << "635" << "470" << false
                                    << QStringList{"arrow:10:0", "arrow:0:10"} << "639" << "479";
        QTest::newRow("left and top edges") << "3" << "0" << false
                                            << QStringList{"arrow:-10:0", "arrow:0:-1"} << "0"
                                            << "0";
        // An item already beyond the edge is not pulled back to 639: the press to the right leaves
        // it at 700, and the one to the left takes it to 699.
        QTest::newRow("off the canvas") << "700" << "20" << false
                                        << QStringList{"arrow:1:0", "arrow:-1:0"} << "699" << "20";
    }
    void arrowKeysMoveByWrittenPixels()
    {
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(bool, rightAligned);
        QFETCH(QStringList, arrows);
        QFETCH(QString, writtenX);
        QFETCH(QString, writtenY);
        Session s;
        s.play("add:Name");
        // Y has to be set before X. With an X of 700 the item lies off the canvas, its menu cannot
        // be reached, and a later y step would be dropped.
        s.play("y:" + y);
        s.play("x:" + x);
        if (rightAligned) // the right edge where the left edge was
            s.play("right");
        for (const QString& arrow : arrows)
            s.play(arrow);
        QCOMPARE(Written(s, Kind("Name"), 1), qMakePair(writtenX, writtenY));
        // The status bar shows the item after the move.
        QCOMPARE(s.panels().mid(1, 2), QStringList({writtenX, writtenY}));
    }

    void arrowKeysDoNothingWhileCarrying()
    {
        Session s;
        s.play("add:Time");
        s.play("add:CD");
        // Set by hand, because the last add made "CD" the current item and focusLast has to give
        // the focus to "Time".
        s.lastKind = &Kind("Time");
        s.lastIndex = 1;
        s.focusLast();
        // Kept because picking up the other item may move the focus; the key below is sent to this
        // widget all the same.
        QWidget* focused = QApplication::focusWidget();
        s.click(s.onItem(Kind("CD"), 1));
        QVERIFY(s.carrying());
        const SkinItem before = *s.document.find(Kind("Time"), 1);
        QTest::keyClick(focused, Qt::Key_Right);
        QCOMPARE(*s.document.find(Kind("Time"), 1), before);
    }
};

// The tests need a running QApplication for their windows, focus and key events, and QTEST_MAIN
// creates it.
QTEST_MAIN(TestUndo)
#include "test_undo.moc"
