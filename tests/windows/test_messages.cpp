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
        QTest::newRow("parent") << ".." << "is \"..\", which names a folder that is already there";
        QTest::newRow("characters") << "a:b?" << "contains the characters : ?";
        QTest::newRow("device") << "Lpt1.jpg" << "is a device name that Windows reserves";
        // A name that looks like a place holder stays as typed.
        QTest::newRow("percent sign") << "100%2 " << "ends with a blank";
    }
    void skinNameNotFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QCOMPARE(Messages::SkinNameNotFolder(name),
                 "The skin name \"" + name + "\" cannot be used as a folder name: it " + reason +
                     ". Choose another name in Tools>Project Properties. Nothing was saved.");
    }

    void consoleNamesDoNotFit()
    {
        const QString rule =
            "cannot be copied onto the console's hard disk, which allows at most 42 characters of "
            "A-Z, a-z, 0-9, space and ! # $ % & ' ( ) - . @ [ ] ^ _ ` { } ~ in a name:";
        QCOMPARE(Messages::ConsoleNamesDoNotFit({"Neon", "back.jpg", ""}), QString());
        QCOMPARE(Messages::ConsoleNamesDoNotFit({"Neon", "back+1.jpg"}),
                 "This name " + rule +
                     "\n\"back+1.jpg\": has a character the console does not allow: +");
        const std::string longName(43, 'x');
        QCOMPARE(Messages::ConsoleNamesDoNotFit({"N\xC3\xA9on", longName, "ok.jpg"}),
                 "These names " + rule +
                     QString::fromUtf8("\n\"Néon\": has a character the console does not allow: é"
                                       "\n\"") +
                     QString(43, 'x') + "\": longer than 42 characters");
    }
};

QTEST_APPLESS_MAIN(TestMessages)
#include "test_messages.moc"
