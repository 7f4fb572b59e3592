/*
 * Opens saved skins by the File menu, by a direct call and by dropping files on the window, and
 * checks the project, the canvas, the messages and the saved file that follow. Helpers write a
 * skin into a temporary folder and send the drag events. MainWindowFixture starts without a
 * project; CanvasFixture has one open, so opening a skin there first asks about unsaved changes
 * unless the test answers or marks it saved beforehand.
 */
#include "canvas/canvasview.h"
#include "canvas/itemlayer.h"
#include "canvas/picturebox.h"
#include "skinini/skinini.h"
#include "support/neonskin.h"
#include "support/nightdriveskin.h"
#include "support/windowtest.h"
#include "windows/messages.h"

#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace {

// The kind must exist, as the pointer found is dereferenced at once.
const ItemKind& Kind(const char* name)
{
    return *FindKind(name);
}

// Creates the folders on the way to path first, since opening a file for writing does not. The
// file is flushed and closed when it goes out of scope at the end.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The worked example's skin text, as Save INI writes it.
QByteArray NeonIni()
{
    // Each line ends in CR LF and one empty line follows the last. The tests compare bytes, so a
    // change to either shows as a difference in the saved file.
    QByteArray text;
    for (const std::string_view line : kNeonLines)
        text += QByteArray(line.data(), qsizetype(line.size())) + "\r\n";
    return text + "\r\n";
}

// A working folder holding skin.ini (as Save INI leaves it) and the skin's
// folder with its pictures (as Save Project leaves them).
struct SavedSkin {
    // Must stay declared before ini, whose initializer calls it. The folder and its contents are
    // removed together with this object, so it has to outlive the window's use of the files.
    QTemporaryDir work;
    QString ini = work.filePath("skin.ini");

    explicit SavedSkin(const QByteArray& text = NeonIni())
    {
        WriteBytes(ini, text);
        // The pictures' folder carries the skin's name and lies beside skin.ini, which is where
        // opening looks for them.
        QDir(work.path()).mkpath("Neon");
        // Small pictures on purpose or not, their size counts: the two of them and three texts
        // near the edge make up the five notes expected on opening.
        WriteJpeg(work.filePath("Neon/back.jpg"), QSize(64, 48), Qt::darkGreen);
        WriteJpeg(work.filePath("Neon/launch.jpg"), QSize(64, 48), Qt::darkRed);
    }
};

// Drags file onto the window and drops it at a point of the window; true when taken.
bool DropOn(MainWindowFixture& f, const QString& file, QPoint at)
{
    // The events keep a pointer to this object, so it has to live until both have been delivered;
    // sendEvent delivers them before it returns.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.window.get(), &enter);
    // A drag refused on entering gets no drop, as with a real mouse. False therefore means either
    // that the window would not have the file or that it did not accept the drop.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.window.get(), &drop);
    return drop.isAccepted();
}

// A point well inside the page, in window coordinates. It is also used while the launch page
// shows, which relies on both pages covering that spot.
QPoint OnCanvas(const MainWindowFixture& f)
{
    return f.window->canvas().backPage()->mapTo(f.window.get(), QPoint(200, 200));
}

} // namespace

// Answers are queued on the platform before the action that asks for them, in a queue of its own
// for each type of question. The slots build their own window and folders.
class TestOpen : public QObject {
    Q_OBJECT
private slots:
    void menuEntry()
    {
        MainWindowFixture f;
        QAction* open = f.action("mnuFileOpen");
        QVERIFY(open);
        QCOMPARE(open->text(), QStringLiteral("&Open..."));
        QCOMPARE(open->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        const auto entries = f.window->findChild<QMenu*>("mnuFile")->actions();
        // Open follows directly after New in the menu.
        QCOMPARE(entries.indexOf(open), entries.indexOf(f.action("mnuFileNew")) + 1);
        QVERIFY(open->isEnabled()); // in the no-project state too

        // An empty path stands for a cancelled chooser; Save staying disabled shows that no
        // project came of it.
        f.platform.skinIniAnswers.enqueue(QString()); // cancelled
        f.trigger("mnuFileOpen");
        QVERIFY(!f.action("mnuFileSave")->isEnabled());
        // A list holding one empty string: the chooser was opened once, with no folder to start
        // in.
        QCOMPARE(f.platform.startFolders, QStringList(QString()));

        SavedSkin skin;
        f.platform.skinIniAnswers.enqueue(QDir::toNativeSeparators(skin.ini));
        f.trigger("mnuFileOpen");
        f.platform.skinIniAnswers.enqueue(QString());
        f.trigger("mnuFileOpen"); // starts in the working folder now
        QCOMPARE(f.platform.startFolders.last(), QDir::toNativeSeparators(skin.work.path()));
        QVERIFY(f.platform.unexpected.isEmpty());
    }

    void openingShowsTheSkinAndSavesItBackByteForByte()
    {
        SavedSkin skin;
        CanvasFixture f;
        f.trigger("mnuViewLaunch");
        // Together with the launch page chosen above, this sets a state that opening must replace:
        // afterwards the background page shows and nothing is selected or carried.
        f.click(f.onItem(Kind("Time"), 1)); // nothing there yet: no item, no carry
        f.platform.skinIniAnswers.enqueue(QDir::toNativeSeparators(skin.ini));
        f.platform.yesNoAnswers.enqueue(true); // the project the fixture opened
        f.trigger("mnuFileOpen");
        // Nothing to note of the reading; the check finds the pictures' size, and the
        // worked example's three texts that reach outside the action-safe area.
        QCOMPARE(f.platform.messageTexts(),
                 QStringList(Messages::OpenNotes(QDir::toNativeSeparators(skin.ini), {}, 5)));

        const ProjectSettings& s = f.document.settings();
        QCOMPARE(s.SkinName, std::string("Neon"));
        QCOMPARE(QString::fromStdString(s.WorkDir), QDir::toNativeSeparators(skin.work.path()));
        QCOMPARE(QString::fromStdString(s.BackFile),
                 QDir::toNativeSeparators(skin.work.filePath("Neon/back.jpg")));
        QCOMPARE(s.LaunchTitle, std::string("launch.jpg"));
        QCOMPARE(f.document.itemCount(), std::size_t(4));
        QVERIFY(CurrentKind(f.document).empty());
        QVERIFY(!f.carrying());
        // Opening is not an undo step: the history starts empty and counts as saved.
        QVERIFY(f.window->editor().history().isClean());
        QVERIFY(!f.window->editor().history().canUndo());
        // The background page with its picture, the add buttons usable.
        QVERIFY(f.action("mnuViewBack")->isChecked());
        QVERIFY(f.window->canvas().backPage()->isVisible());
        QVERIFY(f.window->findChild<QPushButton*>("cmdAddTime")->isEnabled());
        QVERIFY(f.window->canvas().backPicture()->hasPicture());
        QVERIFY(f.window->canvas().launchPicture()->hasPicture());
        // The item's corner in document units: 100 times 12.75 is 1275 and 20 times 12.75 is 255.
        QCOMPARE(f.onItem(Kind("Time"), 1, QPoint()), f.at({1275, 255}));

        // Drops the opening notes so that the next comparison sees the message of the save alone.
        f.platform.messages.clear();
        f.trigger("mnuFileSave");
        QCOMPARE(f.platform.messageTexts(), QStringList(Messages::IniSaved));
        QCOMPARE(ReadFile(skin.ini), NeonIni());

        // Tools > Project Properties shows what was opened.
        QString shownName;
        // The dialog blocks the trigger below until it is closed, so the handler is armed first,
        // and capturing shownName by reference is sound.
        WhenModal([&](QWidget* dialog) {
            shownName = dialog->findChild<QLineEdit*>("txtSkinName")->text();
            dialog->close();
        });
        f.trigger("mnuToolsProp");
        QCOMPARE(shownName, QStringLiteral("Neon"));
    }

    // Every text of a hand-written skin on the canvas, stacked as the console
    // stacks them, each movable, and all of them saved back.
    void nightDriveOnTheCanvas()
    {
        QTemporaryDir work;
        QByteArray text;
        for (const std::string_view line : kNightDriveLines)
            text += QByteArray(line.data(), qsizetype(line.size())) + "\r\n";
        // Here skin.ini lies inside the skin's own folder, unlike in SavedSkin. The working folder
        // becomes the parent of that folder.
        const QString ini = work.filePath("Night Drive/skin.ini");
        WriteBytes(ini, text);
        WriteJpeg(work.filePath("Night Drive/main.jpg"), QSize(640, 480));
        CanvasFixture f;
        f.platform.yesNoAnswers.enqueue(true); // the project the fixture opened
        f.window->openSkin(ini);
        // Read without a note; the check finds the shadow drawn over its text and the
        // temperatures below the action-safe area.
        QCOMPARE(f.platform.messageTexts(),
                 QStringList(Messages::OpenNotes(QDir::toNativeSeparators(ini), {}, 2)));
        f.platform.messages.clear();
        ItemLayer* items = f.window->canvas().items();
        QCOMPARE(items->itemCount(), 5);
        QStringList names;
        for (int i = 0; i < items->itemCount(); ++i)
            names << items->accessibleItem(i)->text(QAccessible::Name);
        // Items of a kind come first and free texts last, the order in which they are also saved.
        QCOMPARE(names, (QStringList{"<Time>", "<Time>", "<SpaceC>", "IP <IP>",
                                     "CPU <Temp2>  Board <Temp1>"}));
        // The shadow written first lies on top, as on the television.
        const QRect light = f.shown(Kind("Time"), 2)->rect;
        // The two boxes are a unit apart and overlap at this corner, so the hit test tells which
        // is on top: index 1, the shadow.
        QCOMPARE(items->itemAt(light.bottomRight())->id, f.idOf(Kind("Time"), 1));
        // The right-aligned drive text ends at its X, the centred one centres on its X.
        const ShownItem* cpu = items->item(f.document.freeTexts()[1].Id);
        // A skin coordinate is 0.85 of a canvas pixel: 320 lies at 272, and half the box's width
        // must fall on each side of it, within a pixel. The top, 450, gives 382.5 and rounds to
        // 383.
        QVERIFY(std::abs(cpu->rect.left() + cpu->rect.width() / 2.0 - 320 * 0.85) < 1);
        QCOMPARE(cpu->rect.top(), qRound(450 * 0.85));

        const SkinItem& address = f.document.freeTexts()[0];
        // Copied, so that the lines after the move do not depend on the reference into the
        // document.
        const ItemId id = address.Id;
        f.click(items->mapTo(f.window.get(), items->item(id)->rect.center()));
        QVERIFY(f.carrying());
        // The first click picks the text up and the second sets it down. 3000 / 12.75 is 235.3 and
        // 3060 / 12.75 is 240, hence the 235,240 in the saved line.
        f.move(f.at({3000, 3060}));
        f.click(f.at({3000, 3060}));
        QVERIFY(!f.carrying());
        QCOMPARE(f.window->editor().history().undoText(), QStringLiteral("Move IP <IP>"));

        f.trigger("mnuFileSave");
        QCOMPARE(f.platform.messageTexts(), QStringList(Messages::IniSaved));
        QStringList saved;
        // Save INI writes into the working folder, the skin folder's parent.
        for (const QString& line :
             QString::fromLatin1(ReadFile(work.filePath("skin.ini"))).split("\r\n"))
            if (line.startsWith("Text"))
                saved << line;
        // Numbers come back in mixed spellings, ".8" beside "0.7" and "0xFFFFFF" beside
        // "16777215", and the moved text differs from the rest in its new coordinates.
        QCOMPARE(saved, (QStringList{"Text         = 41,31,1,0x000000,0,\"<Time>\"",
                                     "Text         = 40,30,1,0xFFFFFF,0,\"<Time>\"",
                                     "Text         = 600,40,1,0xFFFFFF,1,\"<SpaceC>\"",
                                     "Text         = 235,240,.8,0xC0C0C0,0,\"IP <IP>\"",
                                     "Text         = 320,450,0.7,16777215,2,"
                                     "\"CPU <Temp2>  Board <Temp1>\""}));
    }

    void changesNotSavedAreAskedAbout()
    {
        SavedSkin skin;
        CanvasFixture f;
        f.window->findChild<QPushButton*>("cmdAddIP")->click();
        // A copy, not a reference, so that it still holds the old settings when the document's own
        // may have changed.
        const ProjectSettings before = f.document.settings();

        // No keeps everything, the added item included; Yes further down replaces the skin and the
        // item is gone.
        f.platform.yesNoAnswers.enqueue(false);
        f.window->openSkin(skin.ini);
        QCOMPARE(f.platform.questions, QStringList(Messages::UnsavedChanges));
        QVERIFY(f.document.settings() == before);
        QVERIFY(f.document.find(Kind("IP"), 1));

        f.platform.yesNoAnswers.enqueue(true);
        f.window->openSkin(skin.ini);
        QCOMPARE(f.document.settings().SkinName, std::string("Neon"));
        QVERIFY(!f.document.find(Kind("IP"), 1));

        // Saved, or just opened, nothing is asked.
        f.window->openSkin(skin.ini);
        f.window->findChild<QPushButton*>("cmdAddIP")->click();
        f.trigger("mnuFileSave");
        f.window->openSkin(skin.ini);
        // Four openings, two questions: the third followed an opening and the fourth a save, so
        // neither had changes to lose.
        QCOMPARE(f.platform.questions.size(), 2);
        QVERIFY(f.platform.unexpected.isEmpty());
    }

    void refusedFilesLeaveTheSkinAsItIs()
    {
        QTemporaryDir dir;
        const QString notASkin = dir.filePath("other.ini");
        WriteBytes(notASkin, "[Settings]\r\nKey=1\r\n");
        CanvasFixture f;
        f.window->findChild<QPushButton*>("cmdAddIP")->click();
        // Without this the unsaved item would bring up a question before the file is read.
        f.window->editor().markSaved();
        const ProjectSettings before = f.document.settings();
        f.window->openSkin(notASkin);
        QCOMPARE(f.platform.messages.size(), 1);
        // The message built with an empty reason must be the beginning of the real one, and the
        // real one must be longer: so some reason is given, whatever its wording.
        QVERIFY(f.platform.messages[0].text.startsWith(Messages::CannotOpen(notASkin, QString())));
        QVERIFY(f.platform.messages[0].text.size() > Messages::CannotOpen(notASkin, "").size());
        QVERIFY(f.document.settings() == before);
        QCOMPARE(f.document.itemCount(), std::size_t(1));
    }

    void notesFollowTheShownSkin()
    {
        SavedSkin skin;
        // A missing picture gives the opening something to report.
        QFile::remove(skin.work.filePath("Neon/launch.jpg"));
        MainWindowFixture f;
        f.window->openSkin(skin.ini); // as the command line does, before the window shows
        // The notes are held back while there is no window to show them over, and come once it is
        // on the screen; QTRY_COMPARE lets events run until then.
        QVERIFY(f.platform.messages.isEmpty());
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QTRY_COMPARE(f.platform.messages.size(), 1);
        QVERIFY(f.platform.messages[0].text.contains("launch.jpg"));
        // The reference to the missing picture is dropped from the project, while the background,
        // whose file exists, stays.
        QVERIFY(f.document.settings().LaunchTitle.empty());
        QVERIFY2(!f.document.settings().BackTitle.empty(), qPrintable(f.platform.messages[0].text));

        f.platform.messages.clear();
        f.window->openSkin(skin.ini); // shown already: at once
        QCOMPARE(f.platform.messages.size(), 1);
    }

    void droppedFiles()
    {
        SavedSkin skin;
        CanvasFixture f;
        // The fixture's project counts as saved, so the drop opens the skin without asking.
        f.window->editor().markSaved();
        QVERIFY(DropOn(f, skin.ini, QPoint(20, 20))); // anywhere on the window
        QCOMPARE(f.document.settings().SkinName, std::string("Neon"));
        QCOMPARE(f.platform.messages.size(), 1); // what the check found
        f.platform.messages.clear();

        const QString green = WriteJpeg(skin.work.filePath("green.jpg"), QSize(30, 20), Qt::green);
        // The same point took skin.ini a moment ago, so it is the type of file that decides where
        // a drop is welcome.
        QVERIFY(!DropOn(f, green, QPoint(20, 20))); // a picture only onto the page
        QVERIFY(DropOn(f, green, OnCanvas(f)));
        QCOMPARE(QString::fromStdString(f.document.settings().BackFile),
                 QDir::toNativeSeparators(green));
        QCOMPARE(f.document.settings().BackTitle, std::string("green.jpg"));
        QCOMPARE(f.window->editor().history().undoText(), QStringLiteral("Background Image"));
        // JPEG does not keep colours exactly, so the test asks for a strong green rather than for
        // 255.
        QCOMPARE(QColor(f.window->canvas().backPicture()->picture().toImage().pixel(5, 5)).green() >
                     200,
                 true);

        f.trigger("mnuViewLaunch");
        QVERIFY(DropOn(f, green, OnCanvas(f)));
        QCOMPARE(f.document.settings().LaunchTitle, std::string("green.jpg"));

        const QString broken = skin.work.filePath("broken.jpg");
        WriteBytes(broken, "not a picture");
        const ProjectSettings before = f.document.settings();
        // The drop itself is taken, as the file's name promises a picture; loading it fails, which
        // gives a message and leaves the settings as they were.
        QVERIFY(DropOn(f, broken, OnCanvas(f)));
        QCOMPARE(f.platform.messageTexts(),
                 QStringList(Messages::PictureNotLoadable(QDir::toNativeSeparators(broken))));
        QVERIFY(f.document.settings() == before);

        // Two undos take back the launch picture and then the background. This also shows that the
        // broken file added no step, or the second undo would stop short of back.jpg.
        f.trigger("mnuEditUndo");
        f.trigger("mnuEditUndo");
        QCOMPARE(f.document.settings().BackTitle, std::string("back.jpg"));
    }

    void cutOffPictureIsRefused_data()
    {
        // Two flags give four rows: either way of bringing the picture in, on either page.
        QTest::addColumn<bool>("dropped"); // else chosen by a double-click
        QTest::addColumn<bool>("background");
        QTest::newRow("dropped on the background") << true << true;
        QTest::newRow("dropped on the launch page") << true << false;
        QTest::newRow("chosen for the background") << false << true;
        QTest::newRow("chosen for the launch page") << false << false;
    }
    void cutOffPictureIsRefused()
    {
        QFETCH(bool, dropped);
        QFETCH(bool, background);
        CanvasFixture f;
        f.trigger(background ? "mnuViewBack" : "mnuViewLaunch");
        const QString cutOff = WriteCutOffJpeg(f.folder.filePath("cut.jpg"));
        const ProjectSettings before = f.document.settings();
        PictureBox* page =
            background ? f.window->canvas().backPicture() : f.window->canvas().launchPicture();
        // Taken as an image so that the pixels can be compared afterwards; the picture on the page
        // must be the one from before.
        const QImage shown = page->picture().toImage();
        const int steps = f.window->editor().history().count();
        if (dropped) {
            QVERIFY(DropOn(f, cutOff, OnCanvas(f)));
        } else {
            // The chooser's answer is a pair, the path and the title.
            f.platform.fileAnswers.enqueue({cutOff, "cut.jpg"});
            f.doubleClick(f.at({4000, 4000}));
        }
        QCOMPARE(f.platform.messageTexts(), QStringList(Messages::PictureNotLoadable(cutOff)));
        QVERIFY(f.document.settings() == before);
        QCOMPARE(page->picture().toImage(), shown);
        QCOMPARE(f.window->editor().history().count(), steps);
    }

    void fileNewStartsASkinOfItsOwn()
    {
        // Lines beyond the known ones, which opening keeps in the project and a save would write
        // back.
        SavedSkin skin(NeonIni() +
                       "; the old skin's own note\r\nLogoSize = 3\r\n[Menu]\r\nItem=1\r\n");
        MainWindowFixture f;
        f.window->openSkin(skin.ini);
        // Makes sure that there are kept lines to lose; otherwise the check after File > New would
        // prove nothing.
        QVERIFY(!f.document.settings().KeptLines.empty());
        QTemporaryDir fresh;
        const QString back = WriteJpeg(fresh.filePath("fresh.jpg"));
        // Used by the dialog's cmdBFF button, which asks for the working folder.
        f.platform.folderAnswers.enqueue(QDir::toNativeSeparators(fresh.path()));
        WhenModal([&](QWidget* dialog) {
            QVERIFY(dialog);
            dialog->findChild<QLineEdit*>("txtSkinName")->setText("Fresh");
            dialog->findChild<QPushButton*>("cmdBFF")->click();
            dialog->findChild<QLineEdit*>("txtBack")->setText(back);
            QTest::mouseClick(dialog->findChild<QWidget*>("cmdOK"), Qt::LeftButton);
        });
        f.trigger("mnuFileNew");
        QVERIFY(f.document.settings().KeptLines.empty());
        f.trigger("mnuFileSave");
        QCOMPARE(f.platform.messageTexts().last(), Messages::IniSaved);
        const QByteArray saved = ReadFile(QDir(fresh.path()).filePath("skin.ini"));
        // Traces of the old skin: its note, its extra key, its section and its name. The file is
        // the one saved into the new folder.
        for (const char* old : {"old skin's", "LogoSize", "[Menu]", "Item=1", "Neon"})
            QVERIFY2(!saved.contains(old), old);
        QCOMPARE(saved.count("Text "), 4); // the items stay
    }

    void picturesAreNotDroppedBeforeAProject()
    {
        // The picture itself is sound and is dropped on the page, so the refusal comes from there
        // being no project yet.
        MainWindowFixture f;
        QTemporaryDir dir;
        const QString picture = WriteJpeg(dir.filePath("a.jpg"));
        QVERIFY(!DropOn(f, picture, OnCanvas(f)));
        QVERIFY(f.document.settings().BackFile.empty());
    }
};

// Supplies the application object for the windows; the moc file follows because the test class is
// declared here.
QTEST_MAIN(TestOpen)
#include "test_open.moc"
