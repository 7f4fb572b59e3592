/*
 * Compares complete message texts, built from a name or from a list of lines, with what the user
 * should read. The parts that vary are the reason, the listed characters, the count of further
 * lines and the shortening of long names.
 */
#include "windows/messages.h"

#include <QTest>

// The messages that say what is wrong with a name, whole, as the user reads them.
class TestMessages : public QObject {
    Q_OBJECT
private slots:
    void skinNameNotFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        // The rows cover a folder reference, forbidden characters listed in the order they occur,
        // and a device name found despite its extension and mixed case.
        QTest::newRow("parent") << ".."
                                << "is \"..\", which names a folder that is already there";
        QTest::newRow("characters") << "a:b?"
                                    << "contains the characters : ?";
        QTest::newRow("device") << "Lpt1.jpg"
                                << "is a device name that Windows reserves";
        // A name that looks like a place holder stays as typed.
        QTest::newRow("percent sign") << "100%2 "
                                      << "ends with a blank";
    }
    void skinNameNotFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        // The expected text is joined with +, not arg, so the "%2" in a name cannot be taken for a
        // place holder here.
        QCOMPARE(Messages::SkinNameNotFolder(name),
                 "The skin name \"" + name + "\" cannot be used as a folder name: it " + reason +
                     ". Choose another name in Tools>Project Properties. Nothing was saved.");
    }

    void textNotEncodable()
    {
        const QString head = "The skin text contains characters that skin.ini cannot hold (it is "
                             "written in the Windows-1252 code page):\n\n";
        const QString question =
            "\n\nSave anyway, writing each of these characters as a question mark (\"?\")?";
        QCOMPARE(Messages::TextNotEncodable({{3, "[Skin_\u03A9]", {"\u03A9"}}}, 1),
                 head + "Line 3 (\u03A9): [Skin_\u03A9]" + question);
        // U+0081 is a control character and is shown by its code. The flag at the end adds the
        // ellipsis, for characters beyond those listed.
        UnencodableLine many{12, "Text = \u2248\u2260", {"\u2248", "\u2260", "\u0081"}, true};
        QCOMPARE(Messages::TextNotEncodable({many}, 2),
                 head +
                     "Line 12 (\u2248 \u2260 U+0081 \u2026): Text = \u2248\u2260\nand 1 more line" +
                     question);
        // The second argument is the total number of lines: 8 less the one listed leaves 7, in the
        // plural.
        QCOMPARE(
            Messages::TextNotEncodable({many}, 8),
            head + "Line 12 (\u2248 \u2260 U+0081 \u2026): Text = \u2248\u2260\nand 7 more lines" +
                question);
    }

    void pictureNameNotFile()
    {
        const QString tail = ". Choose the picture again in Tools>Project Properties. Nothing was "
                             "saved.";
        QCOMPARE(Messages::PictureNameNotFile("../x.jpg", "contains the character /"),
                 "Error saving the file. The picture name \"../x.jpg\" cannot be used as a file "
                 "name in the skin folder: it contains the character /" +
                     tail);
        // Of the 1001 characters, 200 and an ellipsis are shown, which keeps the message readable.
        const QString shown = Messages::PictureNameNotFile(QString(1000, 'n') + "/", "is long");
        QVERIFY(shown.contains("\"" + QString(200, 'n') + "\u2026\""));
        QVERIFY(shown.size() < 400);
    }
};

// Nothing but strings is built, so no application object is needed.
QTEST_APPLESS_MAIN(TestMessages)
#include "test_messages.moc"
