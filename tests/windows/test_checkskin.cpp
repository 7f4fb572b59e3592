#include "canvas/canvasview.h"
#include "canvas/itemlayer.h"
#include "support/neonskin.h"
#include "support/windowtest.h"
#include "windows/documentcheck.h"
#include "windows/messages.h"

#include <QDir>
#include <QFrame>
#include <QTest>
#include <QTreeView>

namespace {

const ItemKind& Kind(const char* name)
{
    return *FindKind(name);
}

QTreeView* Findings(QWidget* dialog)
{
    return dialog ? dialog->findChild<QTreeView*>(QStringLiteral("lstFindings")) : nullptr;
}

// Each row as "line|concerns|finding".
QStringList Rows(QTreeView* list)
{
    const QAbstractItemModel* rows = list->model();
    QStringList texts;
    for (int i = 0; i < rows->rowCount(); ++i)
        texts << rows->index(i, 0).data().toString() + "|" + rows->index(i, 1).data().toString() +
                     "|" + rows->index(i, 2).data().toString();
    return texts;
}

// Places the item in pixels of the picture.
void Place(MainWindowFixture& f, const ItemKind& kind, int index, int x, int y)
{
    f.document.editItem(f.idOf(kind, index), [&](SkinItem& item) {
        item.Left = float(x * 15);
        item.Top = float(y * 15);
    });
}

// A project the console shows as made: pictures of 640 x 480, every text well inside the
// action-safe area.
ProjectSettings CleanSettings(const QTemporaryDir& folder)
{
    ProjectSettings s = SettingsIn(folder);
    WriteJpeg(folder.filePath("back.jpg"), QSize(640, 480));
    WriteJpeg(folder.filePath("launch.jpg"), QSize(640, 480), Qt::darkRed);
    return s;
}

// Runs the check from the Tools menu and acts on its dialog while it is shown.
void OnCheck(MainWindowFixture& f, const std::function<void(QWidget*)>& act)
{
    WhenModal([&](QWidget* dialog) {
        act(dialog);
        if (dialog)
            dialog->close();
    });
    f.trigger("mnuToolsCheck");
}

const QString kClean = QStringLiteral("||The console will show this skin as you made it.");

} // namespace

class TestCheckSkin : public QObject {
    Q_OBJECT
private slots:
    void menuEntry()
    {
        MainWindowFixture f;
        QAction* check = f.action("mnuToolsCheck");
        QVERIFY(check);
        QCOMPARE(check->text(), QStringLiteral("&Check Skin"));
        QCOMPARE(check->shortcut(), QKeySequence(Qt::Key_F7));
        QVERIFY(!f.action("mnuTools")->isEnabled()); // no project yet
    }

    // Every finding a row, with its line; a row of an item's line selects that item on the
    // canvas and gives it the focus, showing the background page; other rows select nothing.
    void findingsListedAndTheirItemsSelected()
    {
        CanvasFixture f; // pictures of 64 x 48
        f.document.addItem(Kind("Time"));
        f.document.addItem(Kind("CD"));
        Place(f, Kind("Time"), 1, 200, 200);
        Place(f, Kind("CD"), 1, 5, 200); // outside the action-safe area
        const ItemId cd = f.idOf(Kind("CD"), 1);
        f.trigger("mnuViewLaunch");

        QStringList rows;
        QList<ItemId> selected;
        bool focused = false;
        OnCheck(f, [&](QWidget* dialog) {
            QTreeView* list = Findings(dialog);
            QVERIFY(list);
            rows = Rows(list);
            for (int i = 0; i < list->model()->rowCount(); ++i) {
                list->setCurrentIndex(list->model()->index(i, 0));
                selected << (f.document.selection().empty() ? ItemId()
                                                            : f.document.selection().front());
            }
            const ShownItem* focus = f.window->canvas().items()->focusedItem();
            focused = focus && focus->id == cd;
        });
        // skin.ini: the name line, an empty line, the header, an empty line, then the items.
        QCOMPARE(rows.size(), 3);
        QVERIFY2(rows[0].startsWith("6|<CD>|This text reaches outside the television's "
                                    "action-safe area"),
                 qPrintable(rows[0]));
        QVERIFY2(rows[1].startsWith("9|back.jpg|The background picture is 64 x 48 pixels"),
                 qPrintable(rows[1]));
        QVERIFY2(rows[2].startsWith("10|launch.jpg|The launch picture is 64 x 48 pixels"),
                 qPrintable(rows[2]));
        // The picture rows leave the selection as it was.
        QCOMPARE(selected, QList<ItemId>({cd, cd, cd}));
        QVERIFY(focused);
        QVERIFY(f.action("mnuViewBack")->isChecked());
        QVERIFY(f.window->canvas().backPage()->isVisible());
        QCOMPARE(f.panels().value(0), QStringLiteral("<CD>"));
    }

    void cleanSkinSaysSo()
    {
        QTemporaryDir folder;
        MainWindowFixture f;
        f.openProject(CleanSettings(folder));
        f.document.addItem(Kind("Time"));
        Place(f, Kind("Time"), 1, 200, 200);
        QStringList rows;
        OnCheck(f, [&](QWidget* dialog) {
            QVERIFY(dialog);
            QCOMPARE(dialog->objectName(), QStringLiteral("frmCheck"));
            rows = Rows(Findings(dialog));
        });
        QCOMPARE(rows, QStringList(kClean));
        QVERIFY(f.document.selection().empty());
    }

    void f7ReachesIt()
    {
        CanvasFixture f;
        QString shown;
        WhenModal([&](QWidget* dialog) {
            shown = dialog ? dialog->objectName() : QString();
            if (dialog)
                dialog->close();
        });
        QTest::keyClick(f.window.get(), Qt::Key_F7);
        QCOMPARE(shown, QStringLiteral("frmCheck"));
    }

    // What the check finds is counted in the message after Open: with the notes of the
    // reading, in a message of its own without them, and not at all for a clean skin.
    void countedAfterOpening_data()
    {
        QTest::addColumn<bool>("launchMissing"); // a note of the reading
        QTest::addColumn<QSize>("pictures");
        QTest::addColumn<int>("found");
        // Three of the worked example's texts reach outside the action-safe area; a launch
        // picture missing is noted, and found missing.
        QTest::newRow("notes and findings") << true << QSize(64, 48) << 5;
        QTest::newRow("findings only") << false << QSize(64, 48) << 5;
        QTest::newRow("texts only") << false << QSize(640, 480) << 3;
    }
    void countedAfterOpening()
    {
        QFETCH(bool, launchMissing);
        QFETCH(QSize, pictures);
        QFETCH(int, found);
        QTemporaryDir work;
        QFile ini(work.filePath("skin.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        for (const std::string_view line : kNeonLines)
            ini.write(QByteArray(line.data(), qsizetype(line.size())) + "\r\n");
        ini.close();
        QDir(work.path()).mkpath("Neon");
        WriteJpeg(work.filePath("Neon/back.jpg"), pictures);
        if (!launchMissing)
            WriteJpeg(work.filePath("Neon/launch.jpg"), pictures);
        MainWindowFixture f;
        f.window->show();
        const QString path = QDir::toNativeSeparators(ini.fileName());
        f.window->openSkin(path);
        QCOMPARE(f.platform.messages.size(), 1);
        const QString text = f.platform.messages[0].text;
        QVERIFY(text.startsWith("Opened \"" + path + "\"."));
        QCOMPARE(text.contains("Note:\n\nLine "), launchMissing);
        QVERIFY2(text.endsWith(Messages::CheckFound(std::size_t(found))), qPrintable(text));
        QCOMPARE(CheckDocument(f.document).findings.size(), std::size_t(found));
    }

    void cleanSkinOpensWithoutAMessage()
    {
        QTemporaryDir folder;
        MainWindowFixture f;
        f.openProject(CleanSettings(folder));
        f.trigger("mnuFileSaveAs");
        QCOMPARE(f.platform.messageTexts(), QStringList(Messages::ProjectSaved));
        f.platform.messages.clear();
        f.window->show();
        f.window->openSkin(folder.filePath("Neon/skin.ini"));
        QVERIFY2(f.platform.messages.isEmpty(), qPrintable(f.platform.messageTexts().join('|')));
    }

    // After Save Project, the count follows "Project Saved!" in the same message.
    void countedAfterSavingTheProject_data()
    {
        QTest::addColumn<int>("outside"); // texts outside the action-safe area
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
    }
    void countedAfterSavingTheProject()
    {
        QFETCH(int, outside);
        QTemporaryDir folder;
        MainWindowFixture f;
        f.openProject(CleanSettings(folder));
        for (int i = 1; i <= outside; ++i) {
            f.document.addItem(Kind("Time"));
            Place(f, Kind("Time"), i, 600, 100 * i);
        }
        f.trigger("mnuFileSaveAs");
        QCOMPARE(f.platform.messageTexts(),
                 QStringList(Messages::ProjectSaved + "\n\n" +
                             Messages::CheckFound(std::size_t(outside))));
        QCOMPARE(f.platform.messages[0].style, Platform::MessageStyle::Exclamation);
    }

    // A check done on another thread is of the document as it was when it started, with
    // the same findings, on the same lines, as one done at once would have had.
    void checkedMeanwhileAsStarted()
    {
        QTemporaryDir folder;
        MainWindowFixture f;
        f.openProject(CleanSettings(folder));
        for (int i = 1; i <= 2; ++i) {
            f.document.addItem(Kind("Time"));
            Place(f, Kind("Time"), i, 600, 100 * i);
        }
        const DocumentCheck before = CheckDocument(f.document);
        QCOMPARE(before.findings.size(), std::size_t(2));
        QFuture<DocumentCheck> meanwhile = CheckDocumentMeanwhile(f.document);
        Place(f, Kind("Time"), 1, 100, 100);
        QCOMPARE(CheckDocument(f.document).findings.size(), std::size_t(1));
        const DocumentCheck check = meanwhile.result();
        QCOMPARE(check.findings.size(), before.findings.size());
        for (std::size_t i = 0; i < check.findings.size(); ++i) {
            QCOMPARE(check.findings[i].line, before.findings[i].line);
            QCOMPARE(check.findings[i].sentence, before.findings[i].sentence);
            QCOMPARE(check.itemOnLine(check.findings[i].line),
                     before.itemOnLine(before.findings[i].line));
        }
    }

    void countSentences()
    {
        QCOMPARE(Messages::CheckFound(0), QString());
        QCOMPARE(Messages::CheckFound(1),
                 QStringLiteral("The skin check found 1 way in which the console will not show "
                                "this skin as you made it: Tools>Check Skin lists it."));
        QCOMPARE(Messages::CheckFound(12),
                 QStringLiteral("The skin check found 12 ways in which the console will not "
                                "show this skin as you made it: Tools>Check Skin lists them."));
    }
};

QTEST_MAIN(TestCheckSkin)
#include "test_checkskin.moc"
