/*
 * Checks the window that previews the skin text, first by itself and then as the main window opens
 * it from the menu. The tests of the window alone hand text to setIniText, while the others change
 * the document, trigger the menu entry and read the text box from a callback given to WhenModal.
 * That callback has to be in place before the trigger and has to close the dialog, because the
 * results are used as soon as the trigger returns. Expected text mostly comes from BuildSkinIni on
 * the same document, with CR LF turned into the single line feeds that the box reports.
 */
#include "qtforms/qtforms.h"
#include "skinini/skinini.h"
#include "support/windowtest.h"
#include "windows/frmini.h"
#include "windows/readonlytextview.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>

namespace {

// Opens View > Preview INI and gives what its text box showed.
QString PreviewText(MainWindowFixture& f)
{
    QString shown;
    // The lambda writes to a local by reference, so it must have run by the time the trigger
    // returns. QVERIFY leaves the lambda alone: without a dialog the function still returns, with
    // an empty string.
    WhenModal([&](QWidget* dialog) {
        QVERIFY(dialog);
        shown = dialog->findChild<ReadOnlyTextView*>("txtINI")->toPlainText();
        dialog->close();
    });
    f.trigger("mnuViewINI");
    return shown;
}

} // namespace

class TestFrmIni : public QObject {
    Q_OBJECT
private slots:
    void windowLayout()
    {
        MainWindowFixture f;
        frmINI window(f.window.get());
        QCOMPARE(window.windowTitle(), QStringLiteral("Preview INI"));
        QCOMPARE(window.size(), QSize(451, 306));
        auto* box = window.findChild<ReadOnlyTextView*>("txtINI");
        // The box leaves 8 pixels at the left and top, 451 - 8 - 433 = 10 at the right and 306 - 8
        // - 289 = 9 below.
        QCOMPARE(box->geometry(), QRect(8, 8, 433, 289));
        window.setIniText("[Skin]\r\n");
        // In an editable box the typed letter and Backspace would cancel out, so Delete follows:
        // it would take the character after the cursor and leave a trace.
        QTest::keyClicks(box, "x");
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->toPlainText(), QStringLiteral("[Skin]\n")); // read-only
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(box->font().pointSizeF(), 9.75);
        QCOMPARE(box->font().families(), ConsoleFont().families());
    }

    void lineEndsShowAsLineBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("CR LF") << "[Skin]\r\nA=1\r\n" << "[Skin]\nA=1\n";
        QTest::newRow("lone CR and LF") << "a\rb\nc\r" << "a\nb\nc\n";
        // The first CR is a break by itself and the second belongs to the LF, which makes two
        // breaks and not three.
        QTest::newRow("CR before CR LF") << "a\r\r\nb" << "a\n\nb";
        QTest::newRow("none") << "a" << "a";
        // Megabytes are converted in pieces: every kind of line end, characters of two,
        // three and four bytes and a byte order mark starting a line, on either side of
        // where the pieces meet.
        const QString lines =
            QStringLiteral("\u00e9=1\r\nA\rb\n\uFEFFc\n\U0001F600\r\r\n").repeated(300000);
        // The repeated unit is 22 bytes in UTF-8, so the text comes to 6.6 million bytes. The
        // expected value replaces CR LF first and lone CR second; the other order would turn each
        // CR LF into two breaks. It works on a copy because replace changes the string in place.
        QTest::newRow("megabytes") << lines
                                   << QString(lines)
                                          .replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                          .replace(u'\r', u'\n');
    }
    void lineEndsShowAsLineBreaks()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        MainWindowFixture f;
        frmINI window(f.window.get());
        // toStdString encodes as UTF-8, so the window gets bytes and has to keep characters of
        // several bytes whole.
        window.setIniText(text.toStdString());
        QCOMPARE(window.findChild<ReadOnlyTextView*>("txtINI")->toPlainText(), shown);
    }

    void showsTheTextJustBuilt()
    {
        QTemporaryDir dir;
        MainWindowFixture f;
        ProjectSettings settings = SettingsIn(dir);
        settings.BackFile.clear(); // previewing needs no picture
        f.openProject(settings);
        const SkinItem* item = f.document.addItem(kItemKinds[0]);

        const QString first = PreviewText(f);
        QCOMPARE(first, QString::fromStdString(BuildSkinIni(f.document)).replace("\r\n", "\n"));
        QVERIFY(first.contains("Text         = 1,1,0.5,0xFFFFFF,0,\"<Time>\"\n"));
        QVERIFY(!f.window->iniWindow()); // closing discards it
        QVERIFY(f.platform.messages.isEmpty());

        // The second preview must be built from the changed document. A Left of 1275 is written as
        // 100, a factor of 12.75, and the same factor takes a Top of 5100 to 400 in the worked
        // example.
        f.document.editItem(item->Id, [](SkinItem& it) { it.Left = 1275; });
        QVERIFY(PreviewText(f).contains("Text         = 100,1,"));
    }

    void workedExampleShowsNineteenLines()
    {
        QTemporaryDir dir;
        MainWindowFixture f;
        ProjectSettings settings = SettingsIn(dir);
        settings.BarColor1 = "FF0000";
        settings.BarColor2 = "0000FF";
        settings.BarTrans = "0.6";
        settings.MenuColor1 = "FFFFFF";
        settings.MenuColor2 = "000000";
        f.openProject(settings);
        const auto place = [&](const SkinItem* item, float left, float top, std::int32_t colour,
                               const char* tag, std::int16_t alignment) {
            f.document.editItem(item->Id, [&](SkinItem& it) {
                it.Left = left;
                it.Top = top;
                it.ForeColor = colour;
                it.Tag = tag;
                it.Alignment = alignment;
            });
        };
        f.document.addItem(kSpaceKind, "<SpaceC>");
        // Each pointer from addItem serves just to pass on the item's Id, and is used before the
        // next item is added.
        place(f.document.addItem(kItemKinds[0]), 1275, 255, kWhite, "0.5", 0);
        place(f.document.addItem(kItemKinds[1]), 6885, 5610, 255, "1.0", 1);
        place(f.document.addItem(kSpaceKind, "<SpaceE>"), 3825, 5100, 65280, "0.5", 1);

        QStringList lines = PreviewText(f).split('\n');
        QCOMPARE(lines.takeLast(), QString()); // after the last line's break
        QCOMPARE(lines.size(), 19);
        // Together with the four positions checked next, this count means that no other line is
        // empty.
        QCOMPARE(lines.count(QString()), 4);
        for (const int empty : {1, 3, 9, 12})
            QCOMPARE(lines[empty], QString());
        // The colour 65280 is 0x00FF00, and the Top of 5100 gives 400. The x is not 3825 / 12.75 =
        // 300 but 69 more, for an item whose alignment is 1.
        QCOMPARE(lines[7], QStringLiteral("Text         = 369,400,0.5,0x00FF00,1,\"<SpaceE>\""));
    }

    void longLinesWrapAndCopyKeepsTheFileLineEnds()
    {
        QTemporaryDir dir;
        MainWindowFixture f;
        ProjectSettings settings = SettingsIn(dir);
        settings.SkinName = "A skin whose name runs far past the right edge of the preview box";
        f.openProject(settings);
        QString copied;
        int wrappedRows = 0, blocks = 0;
        WhenModal([&](QWidget* dialog) {
            auto* box = dialog->findChild<ReadOnlyTextView*>("txtINI");
            // The name line no longer fits on one row: every word of it shows.
            blocks = box->lineCount();
            wrappedRows = box->rowCount(0);
            // Copies while the dialog is still open, since the box is used no more once the dialog
            // closes.
            box->selectAll();
            box->copy();
            copied = QGuiApplication::clipboard()->text();
            dialog->close();
        });
        f.trigger("mnuViewINI");
        QVERIFY(wrappedRows > 1);
        // One row of text per line of the skin text: wrapping splits no line in two.
        QCOMPARE(blocks, QString::fromStdString(BuildSkinIni(f.document)).count("\r\n") + 1);
        // Compares over the length of the copy. That length counts UTF-16 units and substr counts
        // bytes, which agree for plain ASCII such as this name.
        QCOMPARE(copied.toStdString(), BuildSkinIni(f.document).substr(0, copied.size()));
        QVERIFY(copied.contains("\r\n[Skin_A skin whose name"));
        // The pattern finds a line feed that follows anything but a CR, so the copy must have kept
        // CR LF even though toPlainText gives bare line feeds.
        QVERIFY(!copied.contains(QRegularExpression("[^\r]\n")));
    }

    void oneLongLineShowsWhole_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("1 MB") << 1000000;
        QTest::newRow("10 MB") << 10000000;
    }
    void oneLongLineShowsWhole()
    {
        QFETCH(int, length);
        QTemporaryDir dir;
        MainWindowFixture f;
        f.openProject(SettingsIn(dir));
        const SkinItem* item = f.document.addItem(kItemKinds[0]);
        // The caption has no break in it, so the whole length lands on a single line of the skin
        // text.
        f.document.editItem(item->Id, [length](SkinItem& it) { it.Caption.assign(length, 'W'); });
        QString shown;
        WhenModal([&](QWidget* dialog) {
            QVERIFY(dialog);
            auto* box = dialog->findChild<ReadOnlyTextView*>("txtINI");
            box->repaint(); // laid out and painted, as the user sees it
            shown = box->toPlainText();
            dialog->close();
        });
        f.trigger("mnuViewINI");
        const QString text = QString::fromStdString(BuildSkinIni(f.document)).replace("\r\n", "\n");
        // The sizes are compared first and the texts with a plain ==, so that a mismatch does not
        // put strings of up to ten million characters into the failure message.
        QCOMPARE(shown.size(), text.size());
        QVERIFY(shown == text);
    }

    void savingWritesTheTextThePreviewShows()
    {
        QTemporaryDir dir;
        MainWindowFixture f;
        f.openProject(SettingsIn(dir));
        f.document.addItem(kItemKinds[0]);
        f.trigger("mnuFileSave");
        QVERIFY(!f.window->iniWindow()); // saving builds no hidden preview
        const QByteArray saved = ReadFile(dir.filePath("skin.ini"));
        // The file holds the stored text plus one more CR LF, and the preview must match it after
        // the same addition.
        QCOMPARE(saved, QByteArray::fromStdString(f.document.settings().IniText + "\r\n"));
        QCOMPARE(PreviewText(f).replace("\n", "\r\n").toUtf8() + "\r\n", saved);
    }
};

QTEST_MAIN(TestFrmIni)
#include "test_frmini.moc"
