/*
 * Feeds line breaks, control characters, huge texts and numbers at their limits into the places
 * that take text: line edits, the input box, the platform's answers, picture names, a skin.ini and
 * a path. Each case then checks that the input was cleaned, accepted or refused with a message,
 * and that an item or file exists only where it should. Most cases script the answer first and
 * then press the button or menu entry that asks for it. Texts of 100000 characters or more show
 * that length alone neither stops the program nor floods a message or panel.
 */
#include "document/excerpt.h"
#include "document/itemanswers.h"
#include "skinini/skinini.h"
#include "support/windowtest.h"
#include "windows/linetextvalidator.h"
#include "windows/messages.h"
#include "windows/qtplatform.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The name must be one that FindKind knows, because the result is dereferenced unchecked.
const ItemKind& Kind(const char* name)
{
    return *FindKind(name);
}

// Serves both as a long text and as a number: alone it is far above any limit, while after "0." it
// is a valid fraction of about 0.78.
const QString kLong = QString(100000, QLatin1Char('7'));

} // namespace

// What users type or paste where Tavel reads text: nothing may crash, hang or
// split a line of skin.ini.
class TestBadInput : public QObject {
    Q_OBJECT
private slots:
    void pastedLineBreaksLeaveOneLineBoxes_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::newRow("LF") << "Ne\non" << "Neon";
        QTest::newRow("CR LF at the end") << "Neon\r\n" << "Neon";
        QTest::newRow("tab and bell") << "\tNe\aon" << "Neon";
        QTest::newRow("unicode line separator") << QString("Ne") + QChar(0x2028) + "on" << "Neon";
        QTest::newRow("quotes and commas stay") << "\"A\", B" << "\"A\", B";
    }
    void pastedLineBreaksLeaveOneLineBoxes()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        QLineEdit box;
        // setValidator() does not take ownership, so the box is made the validator's parent and
        // deletes it.
        box.setValidator(new LineTextValidator(&box));
        QGuiApplication::clipboard()->setText(pasted);
        box.paste();
        QCOMPARE(box.text(), kept);
        // The same text is set from code as well, since a box is filled that way too and must not
        // keep a break that pasting would lose.
        box.setText(pasted);
        QCOMPARE(box.text(), kept);
    }

    void inputBoxStripsLineBreaks()
    {
        QtPlatform platform;
        // AskText blocks until its dialog closes, so the callback that pastes and accepts is armed
        // beforehand. The break is dropped and the digits join: "1\n0" comes back as "10".
        WhenModal([](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            QVERIFY(dialog);
            QGuiApplication::clipboard()->setText("1\n0");
            dialog->findChild<QLineEdit*>()->paste();
            dialog->accept();
        });
        QCOMPARE(platform.AskText(nullptr, Messages::XPrompt), std::optional<QString>("10"));
    }

    void driveAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("refused");
        QTest::newRow("line break") << "\n" << true;
        QTest::newRow("tab") << "\t" << true;
        QTest::newRow("delete") << "\x7F" << true;
        QTest::newRow("blanks") << "  " << true;
        QTest::newRow("long") << kLong << true;
        QTest::newRow("outside the code page") << QString::fromUtf8("Ж") << false;
    }
    void driveAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(bool, refused);
        CanvasFixture f;
        f.platform.answerText(answer);
        f.window->findChild<QPushButton*>("cmdAddSpace")->click();
        // A refusal shows one message and adds nothing; an accepted drive adds one item silently.
        // Checking both catches a message shown for an item that was added anyway.
        QCOMPARE(f.platform.messageTexts(),
                 refused ? QStringList(Messages::InvalidDrive) : QStringList());
        QCOMPARE(f.document.itemCount(), std::size_t(refused ? 0 : 1));
    }

    void answersAtAndAroundTheirLimits_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("refused");
        QTest::newRow("X 2184.4") << "mnuItemX" << "2184.4" << false;
        QTest::newRow("X 2184.5") << "mnuItemX" << "2184.5" << false; // rounds to even 2184
        // Halves go to the even neighbour, so 2185.5 becomes 2186 and is refused, while 2184.4 and
        // 2184.5 both become 2184 and pass.
        QTest::newRow("X 2185.5") << "mnuItemX" << "2185.5" << true;
        QTest::newRow("X long digits") << "mnuItemX" << kLong << true;
        QTest::newRow("X line breaks") << "mnuItemX" << "1\n2" << false;
        QTest::newRow("Y 480.0") << "mnuItemY" << "480.0" << false;
        // Y is compared before any rounding, so the smallest excess over 480 is refused, unlike
        // the fractions that X rounds away.
        QTest::newRow("Y 480.0001") << "mnuItemY" << "480.0001" << true;
        QTest::newRow("Y blanks") << "mnuItemY" << "   " << true;
        QTest::newRow("Y long digits") << "mnuItemY" << kLong << true;
        // Would be 100 and in range if exponents were read, so the refusal is about the notation
        // and not the size.
        QTest::newRow("Y exponent") << "mnuItemY" << "1e2" << true;
        QTest::newRow("transparency 1.0000") << "mnuItemTrans" << "1.0000" << false;
        QTest::newRow("transparency 1.0001") << "mnuItemTrans" << "1.0001" << true;
        QTest::newRow("transparency long") << "mnuItemTrans" << "0." + kLong << false;
        QTest::newRow("transparency line break") << "mnuItemTrans" << "0.5\n" << true;
        QTest::newRow("transparency nan") << "mnuItemTrans" << "nan" << true;
    }
    void answersAtAndAroundTheirLimits()
    {
        QFETCH(QString, entry);
        QFETCH(QString, answer);
        QFETCH(bool, refused);
        CanvasFixture f;
        f.window->findChild<QPushButton*>("cmdAddTime")->click();
        // A copy, not a reference: the menu entry edits the item in place, and a reference would
        // compare the item with itself.
        const SkinItem before = *f.document.find(Kind("Time"), 1);
        f.platform.answerText(answer);
        f.choose(Kind("Time"), 1, entry.toLatin1());
        QCOMPARE(f.platform.messages.size(), refused ? 1 : 0);
        const SkinItem& after = *f.document.find(Kind("Time"), 1);
        // Tells acceptance by a difference, so an accepted answer in the table must not equal the
        // value a new Time item starts with.
        const bool changed =
            after.Left != before.Left || after.Top != before.Top || after.Tag != before.Tag;
        QCOMPARE(changed, !refused);
        // Whatever was accepted keeps every item to one line of the skin text.
        const QString text = QString::fromStdString(BuildSkinIni(f.document));
        // Equal counts mean that every LF is part of a CR LF, so no bare break got in from an
        // answer. The single "Text " then shows that the item was not split.
        QCOMPARE(text.count("\r\n"), text.count("\n"));
        QCOMPARE(text.count("Text "), 1);
    }

    void pictureNamedWithALineBreakIsNotWritten()
    {
        CanvasFixture f;
        const QString odd = WriteJpeg(f.folder.filePath("odd\nname.jpg"));
        // Unix-like file systems allow a line break in a file name, so the picture picker can
        // return one. The name is taken into the settings as it is, and the refusal comes only on
        // saving.
        f.platform.fileAnswers.enqueue({odd, "odd\nname.jpg"});
        f.doubleClick(f.at({4000, 4000}));
        QCOMPARE(f.document.settings().BackTitle, std::string("odd\nname.jpg"));
        // Any skin.ini already in the folder is removed, so that finding one afterwards would
        // prove that a save wrote it.
        QFile::remove(f.folder.filePath("skin.ini"));
        f.trigger("mnuFileSave");
        f.trigger("mnuFileSaveAs");
        // One message for each of the two commands: both must refuse before they create a file or
        // folder.
        QCOMPARE(f.platform.messageTexts(),
                 QStringList(2, Messages::ValueWithLineBreak("odd\nname.jpg")));
        QVERIFY(!QFileInfo::exists(f.folder.filePath("skin.ini")));
        QVERIFY(!QFileInfo::exists(f.folder.filePath("Neon")));
    }

    void longTextsAreQuotedShort()
    {
        // A transparency of a megabyte, as a Text line of a skin.ini can hold it.
        const std::string tag(1000000, '5');
        QTemporaryDir dir;
        QFile ini(dir.filePath("skin.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The long tag is the third value of the Text line, after the two coordinates, where the
        // transparency stands.
        ini.write("SkinName \"Neon\",\"Neon\"\r\n\r\n[Skin_Neon]\r\n\r\nText = 100,20," +
                  QByteArray::fromStdString(tag) + ",0xFFFFFF,0,\"<Time>\"\r\n");
        // Closing flushes the file, so openSkin reads the whole of it.
        ini.close();
        CanvasFixture f;
        f.platform.yesNoAnswers.enqueue(true); // the fixture's project is not saved
        f.window->openSkin(ini.fileName());
        // The document keeps all million characters; only the status panel, filled when the carry
        // makes the item current, shortens them.
        QCOMPARE(f.document.find(Kind("Time"), 1)->Tag, tag);
        f.carry(Kind("Time"), 1, {3000, 3000});
        QCOMPARE(f.window->statusPanel(4)->text(), QString::fromStdString(Excerpt(tag)));

        // A path given on the command line or dropped, quoted by a message.
        const QString longPath = dir.filePath(QString(100000, QLatin1Char('p')) + ".ini");
        // Earlier messages are dropped so that the count below covers only the failed opening.
        f.platform.messages.clear();
        f.platform.yesNoAnswers.enqueue(true); // the move is not saved
        f.window->openSkin(longPath);
        QCOMPARE(f.platform.messages.size(), 1);
        // The message is compared up to the reason for the failure, whose words depend on the
        // system. The output of a failing check is cut to 300 characters for readability.
        QVERIFY2(f.platform.messages[0].text.startsWith(Messages::CannotOpen(longPath, "")),
                 qPrintable(f.platform.messages[0].text.left(300)));
        QVERIFY(!f.platform.messages[0].text.startsWith("The skin \"" + longPath));
        QVERIFY(f.platform.unexpected.isEmpty());
    }

    void veryLongSkinName()
    {
        CanvasFixture f;
        // Set straight in the document, so the name reaches both save commands without passing
        // through the properties dialog.
        f.editSettings([&](ProjectSettings& s) { s.SkinName = kLong.toStdString(); });
        f.trigger("mnuFileSave");
        f.trigger("mnuFileSaveAs");
        // skin.ini holds it; no file system holds a folder of that name.
        QCOMPARE(f.platform.messageTexts(),
                 QStringList({Messages::IniSaved, Messages::SaveProjectFailed}));
        QVERIFY(ReadFile(f.folder.filePath("skin.ini")).contains(kLong.toLatin1()));
    }
};

QTEST_MAIN(TestBadInput)
#include "test_badinput.moc"
