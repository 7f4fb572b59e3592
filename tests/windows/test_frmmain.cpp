/*
 * Checks the main window as it stands before a project is open, and what opening one changes. Each
 * test builds its own MainWindowFixture, looks up menus, buttons and labels by object name, and
 * compares their captions, places and states. The tables in the _data functions run their test
 * once per row, each time with a new window. Tests that need a project give openProject settings
 * that belong to a temporary directory, and the messages recorded by the fixture's platform show
 * whether the user was asked or told anything.
 */
#include "canvas/canvasview.h"
#include "canvas/picturebox.h"
#include "canvas/tvborder.h"
#include "qtforms/qtforms.h"
#include "support/windowtest.h"

#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

class TestFrmMain : public QObject {
    Q_OBJECT
private slots:
    void caption()
    {
        MainWindowFixture f;
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Tavel v1.0.5 by Pennon"));
        QVERIFY(!f.window->windowIcon().isNull());
        // The window may be minimised but not maximised. The flags tell what the window asks for,
        // whatever a desktop then draws.
        QVERIFY(!(f.window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(f.window->windowFlags() & Qt::WindowMinimizeButtonHint);
    }

    // The table gives the state with no project open. The flag is the entry's own and not that of
    // the menu above it: mnuView is off, yet mnuViewINI inside it reports on.
    void menuTree_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("checked"); // -1: not checkable
        QTest::newRow("mnuFile") << "mnuFile"
                                 << "&File" << true << -1;
        QTest::newRow("mnuFileNew") << "mnuFileNew"
                                    << "&New" << true << -1;
        QTest::newRow("mnuFileSave") << "mnuFileSave"
                                     << "&Save INI" << false << -1;
        QTest::newRow("mnuFileSaveAs") << "mnuFileSaveAs"
                                       << "Save &Project" << false << -1;
        QTest::newRow("mnuFileExit") << "mnuFileExit"
                                     << "E&xit" << true << -1;
        QTest::newRow("mnuTools") << "mnuTools"
                                  << "&Tools" << false << -1;
        QTest::newRow("mnuToolsProp") << "mnuToolsProp"
                                      << "&Project Properties" << true << -1;
        QTest::newRow("mnuToolsCheck") << "mnuToolsCheck"
                                       << "&Check Skin" << true << -1;
        QTest::newRow("mnuView") << "mnuView"
                                 << "&View" << false << -1;
        QTest::newRow("mnuViewSkin") << "mnuViewSkin"
                                     << "&Preview Skin" << true << -1;
        QTest::newRow("mnuViewINI") << "mnuViewINI"
                                    << "&Preview INI" << true << -1;
        // The background entry starts checked and the launch entry unchecked, in step with
        // canvasAtStart, where the background page is the one shown. The same holds for the TV
        // border, unchecked and hidden.
        QTest::newRow("mnuViewBack") << "mnuViewBack"
                                     << "&Background Image" << true << 1;
        QTest::newRow("mnuViewLaunch") << "mnuViewLaunch"
                                       << "&Launch Image" << true << 0;
        QTest::newRow("mnuViewTV") << "mnuViewTV"
                                   << "&TV Border" << true << 0;
        QTest::newRow("mnuHelp") << "mnuHelp"
                                 << "&Help" << true << -1;
        QTest::newRow("mnuHelpAbout") << "mnuHelpAbout"
                                      << "&About" << true << -1;
        // This entry stands first in the item menu, above a separator, and cannot be chosen.
        QTest::newRow("mnuItemAttrib") << "mnuItemAttrib"
                                       << "Attribute" << false << -1;
        QTest::newRow("mnuEditAddText") << "mnuEditAddText"
                                        << "&Text..." << false << -1;
        // Selecting all or none stays enabled without a project, unlike adding text just above.
        QTest::newRow("mnuEditSelectAll") << "mnuEditSelectAll"
                                          << "Select &All" << true << -1;
        QTest::newRow("mnuEditSelectNone") << "mnuEditSelectNone"
                                           << "Select &None" << true << -1;
        QTest::newRow("mnuItemCaption") << "mnuItemCaption"
                                        << "Ca&ption..." << true << -1;
        QTest::newRow("mnuItemColor") << "mnuItemColor"
                                      << "&Color" << true << -1;
        QTest::newRow("mnuItemTrans") << "mnuItemTrans"
                                      << "&Transparency" << true << -1;
        QTest::newRow("mnuItemAlign") << "mnuItemAlign"
                                      << "&Alignment" << true << -1;
        // The three alignments can be checked, but none is at the start.
        QTest::newRow("mnuItemAlignLeft") << "mnuItemAlignLeft"
                                          << "&Left" << true << 0;
        QTest::newRow("mnuItemAlignRight") << "mnuItemAlignRight"
                                           << "&Right" << true << 0;
        QTest::newRow("mnuItemAlignCenter") << "mnuItemAlignCenter"
                                            << "&Center" << true << 0;
        QTest::newRow("mnuItemX") << "mnuItemX"
                                  << "&X Position" << true << -1;
        QTest::newRow("mnuItemY") << "mnuItemY"
                                  << "&Y Position" << true << -1;
        QTest::newRow("mnuItemDelete") << "mnuItemDelete"
                                       << "&Delete" << true << -1;
        // Like adding, the commands that copy and arrange wait for a project.
        QTest::newRow("mnuEditCut") << "mnuEditCut"
                                    << "&Cut" << false << -1;
        QTest::newRow("mnuEditCopy") << "mnuEditCopy"
                                     << "C&opy" << false << -1;
        QTest::newRow("mnuEditPaste") << "mnuEditPaste"
                                      << "&Paste" << false << -1;
        QTest::newRow("mnuEditDuplicate") << "mnuEditDuplicate"
                                          << "&Duplicate" << false << -1;
        QTest::newRow("mnuItemShadow") << "mnuItemShadow"
                                       << "Add &Shadow" << false << -1;
        QTest::newRow("mnuArrangeLeft") << "mnuArrangeLeft"
                                        << "Align &Left Edges" << false << -1;
        QTest::newRow("mnuArrangePicture") << "mnuArrangePicture"
                                           << "Center on the &Picture" << false << -1;
    }
    void menuTree()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(bool, enabled);
        QFETCH(int, checked);
        MainWindowFixture f;
        // A menu and the action that opens it share an object name, so the class given to
        // findChild decides which comes back: the action here, the menu itself in
        // menuOrderAndSeparators.
        QAction* entry = f.window->findChild<QAction*>(name);
        QVERIFY(entry);
        QCOMPARE(entry->text(), caption);
        QCOMPARE(entry->isEnabled(), enabled);
        // One number carries two facts: -1 means that the entry cannot be checked, 0 that it can
        // but is not, and 1 that it is. The state is compared just for entries that can be
        // checked.
        QCOMPARE(entry->isCheckable(), checked != -1);
        if (checked != -1)
            QCOMPARE(entry->isChecked(), checked == 1);
    }

    void menuOrderAndSeparators()
    {
        MainWindowFixture f;
        // A separator gets a bar after its name, so that one list comparison covers order, names
        // and which entries are separators: mnuFileH1 becomes "mnuFileH1|".
        const auto names = [&](const char* menu) {
            QStringList list;
            for (QAction* entry : f.window->findChild<QMenu*>(QLatin1String(menu))->actions())
                list << entry->objectName() + (entry->isSeparator() ? "|" : "");
            return list;
        };
        QCOMPARE(names("mnuFile"), QStringList({"mnuFileNew", "mnuFileOpen", "mnuFileSave",
                                                "mnuFileSaveAs", "mnuFileH1|", "mnuFileExit"}));
        QCOMPARE(names("mnuTools"), QStringList({"mnuToolsProp", "mnuToolsCheck"}));
        QCOMPARE(names("mnuView"), QStringList({"mnuViewSkin", "mnuViewINI", "mnuViewH1|",
                                                "mnuViewBack", "mnuViewLaunch", "mnuViewH2|",
                                                "mnuViewTV", "mnuViewH3|", "mnuViewZoom"}));
        QCOMPARE(names("mnuItem"),
                 QStringList({"mnuItemAttrib", "mnuItemH1|", "mnuItemCaption", "mnuItemColor",
                              "mnuItemTrans", "mnuItemAlign", "mnuItemX", "mnuItemY", "mnuItemH2|",
                              "mnuItemDelete", "mnuItemH3|", "mnuItemShadow", "mnuItemArrange"}));
        QCOMPARE(names("mnuItemAlign"),
                 QStringList({"mnuItemAlignLeft", "mnuItemAlignRight", "mnuItemAlignCenter"}));

        QStringList bar;
        for (QAction* entry : f.window->menuBar()->actions())
            bar << entry->objectName();
        // The item menu is missing from this list, as it has no place of its own in the bar.
        QCOMPARE(bar, QStringList({"mnuFile", "mnuEdit", "mnuTools", "mnuView", "mnuHelp"}));
        QCOMPARE(names("mnuEdit"),
                 QStringList({"mnuEditUndo", "mnuEditRedo", "mnuEditH1|", "mnuEditAddText",
                              "mnuEditH2|", "mnuEditCut", "mnuEditCopy", "mnuEditPaste",
                              "mnuEditDuplicate", "mnuEditArrange", "mnuEditH3|",
                              "mnuEditSelectAll", "mnuEditSelectNone"}));
        // One list serves the arrange menus under Edit and under Item, so a command added to just
        // one of them, or put in another order, fails here.
        const QStringList arrange{"mnuArrangeLeft",   "mnuArrangeRight",  "mnuArrangeCenter",
                                  "mnuArrangeTop",    "mnuArrangeBottom", "mnuArrangeMiddle",
                                  "mnuArrangeAcross", "mnuArrangeDown",   "mnuArrangePicture"};
        QCOMPARE(names("mnuEditArrange"), arrange);
        QCOMPARE(names("mnuItemArrange"), arrange);
        QCOMPARE(f.window->findChild<QMenu*>("mnuItem")->title(), QStringLiteral("Item"));
        // The action of the item menu must stay hidden, although the menu has a title.
        QVERIFY(!f.action("mnuItem")->isVisible());
        QCOMPARE(f.action("mnuFileNew")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
        // Cut takes the platform's full set of keys, which can be more than one. The lines after
        // it ask that the familiar Ctrl combinations are among them, and so use contains where New
        // and Duplicate compare a single shortcut.
        QCOMPARE(f.action("mnuEditCut")->shortcuts(), QKeySequence::keyBindings(QKeySequence::Cut));
        QVERIFY(f.action("mnuEditCut")->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_X)));
        QVERIFY(f.action("mnuEditCopy")->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_C)));
        QVERIFY(f.action("mnuEditPaste")->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_V)));
        QCOMPARE(f.action("mnuEditDuplicate")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
        QCOMPARE(f.action("mnuEditSelectAll")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
        QCOMPARE(f.action("mnuEditSelectNone")->shortcut(), QKeySequence(Qt::Key_Escape));
    }

    void addButtons()
    {
        MainWindowFixture f;
        // The names and captions are matched by index, so an entry put into one array needs its
        // partner at the same place in the other.
        const char* names[] = {"cmdAddTime", "cmdAddCD",     "cmdAddIP",   "cmdAddName",
                               "cmdAddVer",  "cmdAddRDName", "cmdAddSpace"};
        const char* captions[] = {"<Time>",    "<CD>",     "<IP>",    "<Name>",
                                  "<Version>", "<RDName>", "<Space*>"};
        QWidget* previous = nullptr;
        for (int i = 0; i < 7; ++i) {
            auto* button = f.window->findChild<QPushButton*>(QLatin1String(names[i]));
            QVERIFY(button);
            QCOMPARE(button->text(), QLatin1String(captions[i]));
            QVERIFY(!button->isEnabled());
            // A step of 40 with a height of 33 leaves 7 pixels between buttons. The seventh, with
            // i = 6, starts at 248 and ends before 281.
            QCOMPARE(button->geometry(), QRect(8, 8 + 40 * i, 105, 33));
            QCOMPARE(button->font().families(), NarrowBoldFont(14.25).families());
            QVERIFY(button->font().bold());
            QCOMPARE(button->font().pointSizeF(), 14.25);
            // Tab must go from each button straight to the next one down. nextInFocusChain gives
            // the immediate neighbour, so a widget slipped in between would fail this too. The
            // first button has nothing before it to compare.
            if (previous)
                QCOMPARE(previous->nextInFocusChain(), button);
            previous = button;
        }
        QCOMPARE(f.window->findChild<QPushButton*>("cmdAddRDName")->toolTip(),
                 QStringLiteral("[RDTOOLS] Name Set in \"evox.ini\""));
        QCOMPARE(f.window->findChild<QPushButton*>("cmdAddSpace")->toolTip(),
                 QStringLiteral("Space Left on Drive * (517.652.480)"));
        // The eighth button sits under the seven, clear of the lettering below it.
        const QRect text = f.window->findChild<QPushButton*>("cmdAddText")->geometry();
        // This is 288, and canvasAtStart puts Image1 at 320. That leaves 32 pixels, so a button as
        // tall as the other seven, 33, would reach one row into the label.
        QCOMPARE(text.top(), 8 + 40 * 7);
        QVERIFY(!text.intersects(f.window->findChild<QLabel*>("Image1")->geometry()));
    }

    // The add buttons share one cached face; each still looks as a plain button in its place.
    void addButtonsDrawAsPlainButtons_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("no project") << false;
        QTest::newRow("project open") << true;
    }
    void addButtonsDrawAsPlainButtons()
    {
        QFETCH(bool, enabled);
        MainWindowFixture f;
        for (const char* name : {"cmdAddTime", "cmdAddVer", "cmdAddSpace"}) {
            auto* button = f.window->findChild<QPushButton*>(QLatin1String(name));
            // Set by hand, so that both looks can be compared without opening a project.
            button->setEnabled(enabled);
            // The plain button gets the same parent, because palette and style come down from
            // there and the central widget has a black background. Font, place and state are
            // copied as well, which leaves the way of drawing as the one thing that can differ.
            QPushButton plain(button->text(), button->parentWidget());
            plain.setFont(button->font());
            plain.setGeometry(button->geometry());
            plain.setEnabled(enabled);
            // The images are compared pixel by pixel, so the cached face may not differ even in
            // its antialiasing.
            QCOMPARE(button->grab().toImage(), plain.grab().toImage());
        }
    }

    void canvasAtStart()
    {
        MainWindowFixture f;
        CanvasView& canvas = f.window->canvas();
        QWidget* client = f.window->centralWidget();
        // The position is mapped to the central widget, so the check holds however deeply the
        // pages are nested. Both must cover the same 544 by 408 pixels and stay disabled until a
        // project is open.
        for (QWidget* page : {canvas.backPage(), canvas.launchPage()}) {
            QCOMPARE(QRect(page->mapTo(client, QPoint()), page->size()), QRect(128, 0, 544, 408));
            QVERIFY(!page->isEnabled());
        }
        // The two pages share one place; the background page is the one shown.
        QVERIFY(!canvas.backPage()->isHidden());
        // isHidden tells the widget's own state, whereas isVisible is also false for a widget
        // whose window has not been shown.
        QVERIFY(canvas.launchPage()->isHidden());
        QCOMPARE(canvas.backPicture()->geometry(), QRect(0, 0, 544, 408));
        QVERIFY(!canvas.backPicture()->hasPicture());
        QCOMPARE(canvas.tvBorder()->geometry(), QRect(24, 24, 494, 361));
        QVERIFY(canvas.tvBorder()->isHidden());
        // Lets clicks pass through the border to what lies beneath it, which would otherwise be
        // out of reach wherever the border covers it.
        QVERIFY(canvas.tvBorder()->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(f.window->findChild<QLabel*>("Image1")->geometry(), QRect(0, 320, 130, 100));
        QCOMPARE(f.window->centralWidget()->palette().color(QPalette::Window), QColor(Qt::black));
    }

    void templatesAreHidden_data()
    {
        QTest::addColumn<int>("kind");
        // The row stores a number and not the kind itself. KindOrder must give the kind's place in
        // kItemKinds, because the test uses that number as an index to get the kind back.
        for (const ItemKind& kind : kItemKinds)
            QTest::newRow(kind.name.data()) << int(KindOrder(kind));
    }
    void templatesAreHidden()
    {
        QFETCH(int, kind);
        MainWindowFixture f;
        const ItemKind& k = kItemKinds[kind];
        QLabel* label = f.window->canvas().itemTemplate(k);
        QVERIFY(label);
        QCOMPARE(label->objectName(), QLatin1String(kLabelArrays[KindOrder(k)].data()));
        QVERIFY(label->isHidden());
        // The caption is passed with its length, so nothing depends on a closing null character.
        QCOMPARE(label->text(), QString::fromLatin1(k.caption.data(), k.caption.size()));
        // Fifteen units of width make one pixel, and the cast drops any fraction: a width of 1000
        // would give 66.
        QCOMPARE(label->size(), QSize(int(k.width / 15), 20));
        QCOMPARE(label->font().families(), NarrowBoldFont(12).families());
        QCOMPARE(label->font().pointSizeF(), 12.0);
        QVERIFY(label->font().bold());
        // A label left to detect the format can take text in angle brackets, such as <Time>, for
        // markup and not show it as written.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
    }

    void statusBarPanels()
    {
        MainWindowFixture f;
        QCOMPARE(f.window->statusBar()->objectName(), QStringLiteral("stbMain"));
        const char* texts[] = {"Attrib", "X", "Y", "Trans", "Align"};
        const char* tips[] = {"Attribute", "X", "Y", "Transparency", "Alignment"};
        const int widths[] = {75, 35, 35, 50, 50};
        // Panels are counted from 1 and the arrays from 0, hence the panel - 1 in each comparison.
        for (int panel = 1; panel <= 5; ++panel) {
            QLabel* label = f.window->statusPanel(panel);
            QCOMPARE(label->text(), QLatin1String(texts[panel - 1]));
            QCOMPARE(label->toolTip(), QLatin1String(tips[panel - 1]));
            QCOMPARE(label->width(), widths[panel - 1]);
        }
    }

    // Saving is disabled by itself, but mnuViewINI and mnuToolsProp report enabled inside their
    // disabled menus, as menuTree shows. Triggering them must still open no window and raise no
    // message.
    void noProjectStateRefusesEditing()
    {
        MainWindowFixture f;
        f.trigger("mnuFileSave");
        f.trigger("mnuViewINI");
        f.trigger("mnuToolsProp");
        QVERIFY(f.platform.messages.isEmpty());
        QVERIFY(!f.window->iniWindow());
        QVERIFY(!f.window->propertiesWindow());
    }

    void projectOpenStateEnablesEditing()
    {
        // Declared before the fixture and so destroyed after it, which keeps the directory in
        // place for as long as the window exists.
        QTemporaryDir dir;
        MainWindowFixture f;
        f.openProject(SettingsIn(dir));
        // Enabling the two menus is enough for the entries below them, whose own flags were on
        // from the start.
        for (const char* name : {"mnuFileSave", "mnuFileSaveAs", "mnuTools", "mnuView"})
            QVERIFY2(f.action(name)->isEnabled(), name);
        QVERIFY(f.window->canvas().backPage()->isEnabled());
        QVERIFY(f.window->canvas().launchPage()->isEnabled());
        QVERIFY(f.window->canvas().backPicture()->hasPicture());
        QVERIFY(f.window->canvas().launchPicture()->hasPicture());
        // Takes whatever push buttons the window has, not a list of names, so a button added later
        // has to be enabled by an open project as well.
        for (QPushButton* button : f.window->findChildren<QPushButton*>())
            QVERIFY(button->isEnabled());
    }

    void exitClosesWithoutQuestion()
    {
        QTemporaryDir dir;
        MainWindowFixture f;
        f.openProject(SettingsIn(dir));
        // Changes the project after opening it, so that the exit happens with an item that was not
        // saved.
        f.document.addItem(kItemKinds[0]);
        // The window has to be on screen first, or the check that it is no longer visible would
        // pass without the exit doing anything.
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // The names in the directory are taken before and after, to show that leaving neither adds
        // nor removes a file.
        const auto before = QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
        f.trigger("mnuFileExit");
        QVERIFY(!f.window->isVisible());
        QVERIFY(f.platform.messages.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
    }

    void aboutShowsVersionAndClosesOnEnter()
    {
        MainWindowFixture f;
        QString caption;
        bool closed = false;
        // Set up before the trigger, as the dialog is examined while it is open. The results go
        // into locals of the test, and a failed check leaves the lambda alone, in which case
        // closed stays false and the last line fails too.
        WhenModal([&](QWidget* dialog) {
            QVERIFY(dialog);
            QCOMPARE(dialog->objectName(), QStringLiteral("frmAbout"));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("About"));
            caption = dialog->findChild<QGroupBox*>("fraAbout1")->title();
            QTest::keyClick(dialog, Qt::Key_Return);
            // Read straight after the key press, so Return must close the dialog while the key is
            // being handled and not at some later point.
            closed = !dialog->isVisible();
        });
        f.trigger("mnuHelpAbout");
        QCOMPARE(caption, QStringLiteral("Tavel v1.0.5"));
        QVERIFY(closed);
    }
};

QTEST_MAIN(TestFrmMain)
#include "test_frmmain.moc"
