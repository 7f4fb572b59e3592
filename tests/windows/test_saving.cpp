#include "skinini/skinini.h"
#include "support/windowtest.h"
#include "windows/messages.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include "support/filesizelimit.h"

namespace {

using Style = Platform::MessageStyle;

// A "command" column with both save commands.
void SaveCommandRows()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Save INI") << "mnuFileSave";
    QTest::newRow("Save Project") << "mnuFileSaveAs";
}


} // namespace

class TestSaving : public QObject {
    Q_OBJECT
private slots:
    void saveIniWritesIntoWorkingFolder()
    {
        QTemporaryDir dir;
        MainWindowFixture f;
        f.openProject(SettingsIn(dir));
        f.document.addItem(kItemKinds[0]);
        f.trigger("mnuFileSave");

        QCOMPARE(f.platform.messages.size(), 1);
        QCOMPARE(f.platform.messages[0].text, Messages::IniSaved);
        QCOMPARE(f.platform.messages[0].style, Style::Exclamation);
        QVERIFY(!QFileInfo::exists(dir.filePath("Neon")));
        const QByteArray written = ReadFile(dir.filePath("skin.ini"));
        QCOMPARE(written, QByteArray::fromStdString(BuildSkinIni(f.document) + "\r\n"));
        QVERIFY(written.endsWith("\r\n\r\n"));
        QCOMPARE(QByteArray::fromStdString(f.document.settings().IniText) + "\r\n", written);
    }

    void saveProjectMakesTheSkinFolder_data()
    {
        QTest::addColumn<bool>("withLaunch");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("both pictures") << true << QStringList({"back.jpg", "launch.jpg", "skin.ini"});
        QTest::newRow("no launch picture") << false << QStringList({"back.jpg", "skin.ini"});
    }
    void saveProjectMakesTheSkinFolder()
    {
        QFETCH(bool, withLaunch);
        QFETCH(QStringList, files);
        QTemporaryDir dir;
        MainWindowFixture f;
        f.openProject(SettingsIn(dir, withLaunch));
        f.trigger("mnuFileSaveAs");

        QCOMPARE(f.platform.messageTexts(), QStringList(Messages::ProjectSaved));
        QCOMPARE(f.platform.messages[0].style, Style::Exclamation);
        const QString folder = dir.filePath("Neon");
        QCOMPARE(Entries(folder), files);
        QCOMPARE(ReadFile(folder + "/back.jpg"), ReadFile(dir.filePath("back.jpg")));
        if (withLaunch)
            QCOMPARE(ReadFile(folder + "/launch.jpg"), ReadFile(dir.filePath("launch.jpg")));
        QCOMPARE(ReadFile(folder + "/skin.ini"),
                 QByteArray::fromStdString(BuildSkinIni(f.document) + "\r\n"));
        QVERIFY(!QFileInfo::exists(dir.filePath("skin.ini")));
    }

    void bothCommandsNeedABackgroundPicture_data()
    {
        SaveCommandRows();
    }
    void bothCommandsNeedABackgroundPicture()
    {
        QFETCH(QString, command);
        QTemporaryDir dir;
        MainWindowFixture f;
        ProjectSettings settings = SettingsIn(dir);
        settings.BackFile.clear();
        f.openProject(settings);
        const QStringList before = Entries(dir.path());
        f.trigger(command.toLatin1());
        QCOMPARE(f.platform.messageTexts(), QStringList(Messages::NoBackground));
        QCOMPARE(f.platform.messages[0].style, Style::Plain);
        QCOMPARE(Entries(dir.path()), before);
        QVERIFY(!f.window->iniWindow()); // nothing was built
    }

    void savingAgainReplacesTheFiles()
    {
        QTemporaryDir dir;
        MainWindowFixture f;
        f.openProject(SettingsIn(dir));
        const SkinItem* item = f.document.addItem(kItemKinds[1]);
        f.trigger("mnuFileSave");
        f.trigger("mnuFileSaveAs");
        f.document.editItem(item->Id, [](SkinItem& it) { it.Top = 6120; });
        WriteJpeg(dir.filePath("back.jpg"), QSize(80, 60), Qt::yellow);
        f.trigger("mnuFileSave");
        f.trigger("mnuFileSaveAs");

        QCOMPARE(f.platform.messageTexts(), QStringList({Messages::IniSaved, Messages::ProjectSaved,
                                                         Messages::IniSaved, Messages::ProjectSaved}));
        const QByteArray expected = QByteArray::fromStdString(BuildSkinIni(f.document) + "\r\n");
        QVERIFY(expected.contains(",480,"));
        QCOMPARE(ReadFile(dir.filePath("skin.ini")), expected);
        QCOMPARE(ReadFile(dir.filePath("Neon/skin.ini")), expected);
        QCOMPARE(ReadFile(dir.filePath("Neon/back.jpg")), ReadFile(dir.filePath("back.jpg")));
        QCOMPARE(Entries(dir.filePath("Neon")), QStringList({"back.jpg", "launch.jpg", "skin.ini"}));
    }

    void removedWorkingFolderShowsOneMessage_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        QTest::newRow("Save INI") << "mnuFileSave" << Messages::SaveTextFailed;
        QTest::newRow("Save Project") << "mnuFileSaveAs" << Messages::SaveProjectFailed;
    }
    void removedWorkingFolderShowsOneMessage()
    {
        QFETCH(QString, command);
        QFETCH(QString, message);
        QTemporaryDir pictures;
        QTemporaryDir work;
        MainWindowFixture f;
        ProjectSettings settings = SettingsIn(pictures);
        settings.WorkDir = QDir::toNativeSeparators(work.path()).toStdString();
        f.openProject(settings);
        QVERIFY(work.remove());
        f.trigger(command.toLatin1());
        QCOMPARE(f.platform.messageTexts(), QStringList(message));
        QVERIFY(!QFileInfo::exists(work.path()));
    }

    void unreadablePictureStopsSaveProject()
    {
        QTemporaryDir dir;
        MainWindowFixture f;
        f.openProject(SettingsIn(dir));
        QFile::remove(dir.filePath("back.jpg"));
        f.trigger("mnuFileSaveAs");
        QCOMPARE(f.platform.messageTexts(), QStringList(Messages::SaveProjectFailed));
        // The folder was made; nothing was written into it after the failed copy.
        QCOMPARE(Entries(dir.filePath("Neon")), QStringList());
    }

    void existingSkinFolderIsWrittenInto()
    {
        QTemporaryDir dir;
        MainWindowFixture f;
        f.openProject(SettingsIn(dir, false));
        QDir(dir.path()).mkdir("Neon");
        QFile other(dir.filePath("Neon/notes.txt"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        f.trigger("mnuFileSaveAs");
        QCOMPARE(f.platform.messageTexts(), QStringList(Messages::ProjectSaved));
        QCOMPARE(Entries(dir.filePath("Neon")), QStringList({"back.jpg", "notes.txt", "skin.ini"}));
    }

#ifdef Q_OS_UNIX
    void failedSaveKeepsEarlierFileWhole_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file");
        QTest::newRow("Save INI") << "mnuFileSave" << "skin.ini";
        QTest::newRow("Save Project") << "mnuFileSaveAs" << "Neon/skin.ini";
    }
    void failedSaveKeepsEarlierFileWhole()
    {
        QFETCH(QString, command);
        QFETCH(QString, file);
        QTemporaryDir dir;
        MainWindowFixture f;
        f.openProject(SettingsIn(dir, false));
        f.trigger(command.toLatin1());
        const QByteArray earlier = ReadFile(dir.filePath(file));
        QVERIFY(!earlier.isEmpty());
        f.platform.messages.clear();

        for (int i = 0; i < 200; ++i)
            f.document.addItem(kItemKinds[0]);
        {
            // Room for the picture copy, not for the much longer skin text.
            FileSizeLimit full(qMax<qint64>(QFileInfo(dir.filePath("back.jpg")).size(), earlier.size()) + 64);
            f.trigger(command.toLatin1());
        }
        QCOMPARE(f.platform.messageTexts(), QStringList(Messages::SaveTextFailed));
        QCOMPARE(ReadFile(dir.filePath(file)), earlier);
        QCOMPARE(Entries(QFileInfo(dir.filePath(file)).path()).filter(".tmp"), QStringList());
    }
#endif

    void unencodableTextWritesNothing_data()
    {
        SaveCommandRows();
    }
    void unencodableTextWritesNothing()
    {
        QFETCH(QString, command);
        QTemporaryDir dir;
        MainWindowFixture f;
        ProjectSettings settings = SettingsIn(dir);
        settings.SkinName = "Ωmega";
        f.openProject(settings);
        const QStringList before = Entries(dir.path());
        f.trigger(command.toLatin1());
        QCOMPARE(f.platform.messageTexts(), QStringList(Messages::TextNotEncodable("Ω")));
        QCOMPARE(Entries(dir.path()), before);
    }

    void latin1TextIsWrittenInTheDashboardsCodePage()
    {
        QTemporaryDir dir;
        MainWindowFixture f;
        ProjectSettings settings = SettingsIn(dir);
        settings.SkinName = "Café";
        f.openProject(settings);
        f.trigger("mnuFileSave");
        QVERIFY(ReadFile(dir.filePath("skin.ini")).startsWith("SkinName \"Caf\xE9\",\"Caf\xE9\"\r\n"));
    }

    void namesTheConsoleCannotHoldAreNamedAfterSaving_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<bool>("namesSkin");
        QTest::newRow("Save INI") << "mnuFileSave" << Messages::IniSaved << false;
        QTest::newRow("Save Project") << "mnuFileSaveAs" << Messages::ProjectSaved << true;
    }
    void namesTheConsoleCannotHoldAreNamedAfterSaving()
    {
        QFETCH(QString, command);
        QFETCH(QString, saved);
        QFETCH(bool, namesSkin);
        QTemporaryDir dir;
        MainWindowFixture f;
        ProjectSettings settings = SettingsIn(dir);
        settings.SkinName = "A skin name far longer than forty-two characters";
        settings.LaunchFile = WriteJpeg(dir.filePath("start+é.jpg")).toStdString();
        settings.LaunchTitle = "start+é.jpg";
        f.openProject(settings);
        f.trigger(command.toLatin1());
        // Saved as always; then one more message names what the console refuses.
        const QStringList shown = f.platform.messageTexts();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0], saved);
        QCOMPARE(shown[1].contains(QString::fromStdString(settings.SkinName)), namesSkin);
        QVERIFY(shown[1].contains("\"start+é.jpg\""));
        QVERIFY(!shown[1].contains("back.jpg"));

        f.editSettings([](ProjectSettings& s) {
            s.SkinName = "Neon";
            s.LaunchTitle = "start.jpg";
        });
        f.platform.messages.clear();
        f.trigger(command.toLatin1());
        QCOMPARE(f.platform.messageTexts(), QStringList(saved)); // every name fits
    }

    void skinNameCannotLeaveTheWorkingFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << "..";
        QTest::newRow("path") << "../Neon";
        QTest::newRow("backslash path") << "..\\Neon";
        QTest::newRow("colon") << "C:Neon";
    }
    void skinNameCannotLeaveTheWorkingFolder()
    {
        QFETCH(QString, name);
        QTemporaryDir outer;
        QDir(outer.path()).mkdir("work");
        MainWindowFixture f;
        ProjectSettings settings = SettingsIn(outer);
        settings.WorkDir = QDir::toNativeSeparators(outer.filePath("work")).toStdString();
        settings.SkinName = name.toStdString();
        f.openProject(settings);
        const QStringList before = Entries(outer.path());
        f.trigger("mnuFileSaveAs");
        QCOMPARE(f.platform.messageTexts(), QStringList(Messages::SkinNameNotFolder(name)));
        QCOMPARE(Entries(outer.path()), before);
        QCOMPARE(Entries(outer.filePath("work")), QStringList());
    }
};

QTEST_MAIN(TestSaving)
#include "test_saving.moc"
