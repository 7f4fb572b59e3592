/*
 * Checks what the two save commands write and say on a working disk and with settings they must
 * refuse. mnuFileSave puts skin.ini straight into the working folder; mnuFileSaveAs makes a folder
 * named after the skin, copies the pictures into it and then writes skin.ini there. The tests open
 * a project, change f.document or the settings, trigger a command and compare the recorded
 * messages, the folder listings and the bytes, with BuildSkinIni giving the expected text. Answers
 * to a question must be queued before the trigger, because the command asks while it runs.
 */
#include "skinini/skinfiles.h"
#include "skinini/skinini.h"
#include "support/windowtest.h"
#include "windows/documentcheck.h"
#include "windows/messages.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include "support/filesizelimit.h"

namespace {

using Style = Platform::MessageStyle;

// A "command" column with both save commands.
void SaveCommandRows()
{
    // addColumn and newRow act on the test whose data function is running, so this may be called
    // only from a _data slot.
    QTest::addColumn<QString>("command");
    QTest::newRow("Save INI") << "mnuFileSave";
    QTest::newRow("Save Project") << "mnuFileSaveAs";
}

} // namespace

// The temporary folders are declared before the fixture in each test, so the window is destroyed
// first and the folders are removed after it.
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
        // The built text already ends in a line end and saving adds one more, so the file closes
        // with an empty line; the next check pins that down.
        QCOMPARE(written, QByteArray::fromStdString(BuildSkinIni(f.document) + "\r\n"));
        QVERIFY(written.endsWith("\r\n\r\n"));
        // The command also leaves the built text in the settings, without the added line end.
        QCOMPARE(QByteArray::fromStdString(f.document.settings().IniText) + "\r\n", written);
    }

    void saveProjectMakesTheSkinFolder_data()
    {
        QTest::addColumn<bool>("withLaunch");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("both pictures")
            << true << QStringList({"back.jpg", "launch.jpg", "skin.ini"});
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

        QCOMPARE(f.platform.messageHeads(), QStringList(Messages::ProjectSaved));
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

    void bothCommandsNeedABackgroundPicture_data() { SaveCommandRows(); }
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
        // The Top of 6120 twips must come out as 480 skin pixels in the text, which fits 12.75
        // twips to a pixel; the check for ",480," makes sure the expected text itself carries the
        // edit.
        f.document.editItem(item->Id, [](SkinItem& it) { it.Top = 6120; });
        // A picture with other bytes under the same name, so a copy left from the first save would
        // not match.
        WriteJpeg(dir.filePath("back.jpg"), QSize(80, 60), Qt::yellow);
        f.trigger("mnuFileSave");
        f.trigger("mnuFileSaveAs");

        QCOMPARE(f.platform.messageHeads(),
                 QStringList({Messages::IniSaved, Messages::ProjectSaved, Messages::IniSaved,
                              Messages::ProjectSaved}));
        const QByteArray expected = QByteArray::fromStdString(BuildSkinIni(f.document) + "\r\n");
        QVERIFY(expected.contains(",480,"));
        QCOMPARE(ReadFile(dir.filePath("skin.ini")), expected);
        QCOMPARE(ReadFile(dir.filePath("Neon/skin.ini")), expected);
        QCOMPARE(ReadFile(dir.filePath("Neon/back.jpg")), ReadFile(dir.filePath("back.jpg")));
        QCOMPARE(Entries(dir.filePath("Neon")),
                 QStringList({"back.jpg", "launch.jpg", "skin.ini"}));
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
        // Pictures and working folder lie apart: removing the folder leaves the pictures readable,
        // so the failure can come only from the folder.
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
        QCOMPARE(f.platform.messageHeads(), QStringList(Messages::ProjectSaved));
        QCOMPARE(Entries(dir.filePath("Neon")), QStringList({"back.jpg", "notes.txt", "skin.ini"}));
    }

#ifdef Q_OS_UNIX
    void failedSaveKeepsEarlierFileWhole_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file");
        QTest::newRow("Save INI") << "mnuFileSave"
                                  << "skin.ini";
        QTest::newRow("Save Project") << "mnuFileSaveAs"
                                      << "Neon/skin.ini";
    }
    void failedSaveKeepsEarlierFileWhole()
    {
        QFETCH(QString, command);
        QFETCH(QString, file);
        QTemporaryDir dir;
        MainWindowFixture f;
        f.openProject(SettingsIn(dir, false));
        // The first save runs without a limit and gives the text that the failed one must leave
        // alone.
        f.trigger(command.toLatin1());
        const QByteArray earlier = ReadFile(dir.filePath(file));
        QVERIFY(!earlier.isEmpty());
        f.platform.messages.clear();

        for (int i = 0; i < 200; ++i)
            f.document.addItem(kItemKinds[0]);
        {
            // Room for the picture copy, not for the much longer skin text.
            FileSizeLimit full(
                qMax<qint64>(QFileInfo(dir.filePath("back.jpg")).size(), earlier.size()) + 64);
            // The limit covers only this block, so the checks below run without it. With a picture
            // of 900 bytes and an earlier text of 400 it would be 964 bytes: the copy passes and
            // the text of 200 more items does not, hence SaveTextFailed for both commands.
            f.trigger(command.toLatin1());
        }
        QCOMPARE(f.platform.messageTexts(), QStringList(Messages::SaveTextFailed));
        QCOMPARE(ReadFile(dir.filePath(file)), earlier);
        // filter keeps the names containing .tmp; an empty result means the failed attempt left no
        // temporary file beside the earlier one.
        QCOMPARE(Entries(QFileInfo(dir.filePath(file)).path()).filter(".tmp"), QStringList());
    }
#endif

    // Characters the code page lacks are named line by line; No saves
    // nothing, Yes saves with a "?" for each.
    void unencodableTextAsksToSaveWithQuestionMarks_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("yes");
        for (const bool yes : {false, true}) {
            QTest::addRow("Save INI, %s", yes ? "Yes" : "No") << "mnuFileSave"
                                                              << "skin.ini" << yes;
            QTest::addRow("Save Project, %s", yes ? "Yes" : "No") << "mnuFileSaveAs"
                                                                  << "Neon/skin.ini" << yes;
        }
    }
    void unencodableTextAsksToSaveWithQuestionMarks()
    {
        QFETCH(QString, command);
        QFETCH(QString, file);
        QFETCH(bool, yes);
        QTemporaryDir dir;
        MainWindowFixture f;
        f.openProject(SettingsIn(dir));
        const auto add = [&](const char* caption) {
            f.document.editItem(f.document.addItem(kItemKinds[0])->Id,
                                [&](SkinItem& it) { it.Caption = caption; });
        };
        // Three characters to replace but two different ones: the question names each once, in
        // order of appearance, while the file gets "? ? ?".
        add("\u03A9 \u2248 \u03A9"); // line 5
        add("Caf\u00E9");
        // Outside the basic plane, so a QString holds it as two code units; it still counts as one
        // character and becomes a single "?".
        add("\U0001F600"); // line 7
        const QStringList before = Entries(dir.path());
        f.platform.yesNoAnswers.enqueue(yes);
        f.trigger(command.toLatin1());

        QCOMPARE(f.platform.questions.size(), 1);
        const QString question = f.platform.questions[0];
        const QStringList lines = QString::fromStdString(BuildSkinIni(f.document)).split("\r\n");
        QVERIFY(question.contains("\nLine 5 (\u03A9 \u2248): " + lines[4] + "\n"));
        QVERIFY(question.contains("\nLine 7 (\U0001F600): " + lines[6] + "\n"));
        QCOMPARE(question.count("\nLine "), 2);
        QCOMPARE(question,
                 Messages::TextNotEncodable({{5, lines[4].toStdString(), {"\u03A9", "\u2248"}},
                                             {7, lines[6].toStdString(), {"\U0001F600"}}},
                                            2));
        // After No there is no further message and no new entry, so the skin folder must not be
        // made before the question is answered.
        if (!yes) {
            QCOMPARE(f.platform.messageTexts(), QStringList());
            QCOMPARE(Entries(dir.path()), before);
            return;
        }
        // value(0) gives an empty string when no message came, so the comparison fails with a
        // report where an index would go out of range.
        QCOMPARE(f.platform.messageHeads().value(0),
                 command == "mnuFileSave" ? Messages::IniSaved : Messages::ProjectSaved);
        // Splitting at the line feed leaves the carriage return on each line, which is why the
        // endings below carry "\r".
        const QList<QByteArray> written = ReadFile(dir.filePath(file)).split('\n');
        QVERIFY(written[4].endsWith(",\"? ? ?\"\r"));
        QVERIFY(written[5].endsWith(",\"Caf\xE9\"\r"));
        QVERIFY(written[6].endsWith(",\"?\"\r"));
    }

    // However long the lines and however many: the question stays short.
    void unencodableLinesAreNamedWithinBounds()
    {
        QTemporaryDir dir;
        MainWindowFixture f;
        f.openProject(SettingsIn(dir));
        const auto add = [&](const std::string& caption) {
            f.document.editItem(f.document.addItem(kItemKinds[0])->Id,
                                [&](SkinItem& it) { it.Caption = caption; });
        };
        QString manyCharacters; // twelve Greek letters
        // Twelve different letters, because a repeated one would be named once only; ten are shown
        // and the rest become an ellipsis.
        for (char16_t c = 0x3B1; c < 0x3B1 + 12; ++c)
            manyCharacters += QChar(c);
        add(manyCharacters.toStdString());     // line 5
        // The character stands after 300 others, beyond the point where the shown line is cut, yet
        // it has to be named.
        add(std::string(300, 'x') + "\u03A9"); // line 6
        for (int i = 0; i < 14; ++i)
            add("\u03A9"); // lines 7 to 20
        f.platform.yesNoAnswers.enqueue(false);
        f.trigger("mnuFileSave");

        QCOMPARE(f.platform.questions.size(), 1);
        const QStringList shown = f.platform.questions[0].split('\n');
        // Sixteen lines hold such a character, 5 to 20; ten are listed and 16 - 10 = 6 are only
        // counted.
        QCOMPARE(shown.filter(QRegularExpression("^Line ")).size(), 10);
        QVERIFY(shown.contains("and 6 more lines"));
        // An empty separator splits between all characters and adds an empty part at either end,
        // which SkipEmptyParts drops.
        const QStringList named = manyCharacters.left(10).split(QString(), Qt::SkipEmptyParts);
        QVERIFY(shown.filter("Line 5 ").value(0).startsWith("Line 5 (" + named.join(' ') +
                                                            " \u2026): Text"));
        const QString longLine = shown.filter("Line 6 ").value(0);
        QVERIFY(longLine.startsWith("Line 6 (\u03A9): Text"));
        QVERIFY(longLine.endsWith("xx\u2026"));
        // The uncut line has more than 300 characters, so this holds only if it was shortened.
        QVERIFY(longLine.size() < 240);
        QVERIFY(!QFileInfo::exists(dir.filePath("skin.ini")));
    }

    void latin1TextIsWrittenInTheDashboardsCodePage()
    {
        QTemporaryDir dir;
        MainWindowFixture f;
        ProjectSettings settings = SettingsIn(dir);
        // In UTF-8 é takes two bytes; the file must have the single byte E9, in both places where
        // the first line gives the name.
        settings.SkinName = "Café";
        f.openProject(settings);
        f.trigger("mnuFileSave");
        QVERIFY(
            ReadFile(dir.filePath("skin.ini")).startsWith("SkinName \"Caf\xE9\",\"Caf\xE9\"\r\n"));
    }

    // Names the console's disk cannot hold are among what the skin check finds, which Save
    // Project tells of; Save INI copies no picture and names none.
    void namesTheConsoleCannotHoldAreCountedAfterSavingTheProject()
    {
        QTemporaryDir dir;
        MainWindowFixture f;
        ProjectSettings settings = SettingsIn(dir);
        // This name has 48 characters, six more than the forty-two it speaks of.
        settings.SkinName = "A skin name far longer than forty-two characters";
        // Only 11 characters, so it is what the name contains that rules it out and not its
        // length. LaunchFile is the source to read; LaunchTitle is the name the copy gets.
        settings.LaunchFile = WriteJpeg(dir.filePath("start+é.jpg")).toStdString();
        settings.LaunchTitle = "start+é.jpg";
        f.openProject(settings);
        f.trigger("mnuFileSave");
        QCOMPARE(f.platform.messageTexts(), QStringList(Messages::IniSaved));

        f.platform.messages.clear();
        f.trigger("mnuFileSaveAs");
        // Both names, and both pictures' size.
        QCOMPARE(f.platform.messageTexts(),
                 QStringList(Messages::ProjectSaved + "\n\n" + Messages::CheckFound(4)));
        QStringList named;
        // The four findings include the two on picture sizes; the words "hard disk" in the
        // sentence pick out the two on names.
        for (const SkinFinding& finding : CheckDocument(f.document).findings)
            if (finding.sentence.find("hard disk") != std::string::npos)
                named << QString::fromStdString(finding.what);
        QCOMPARE(named, QStringList({QString::fromStdString(settings.SkinName), "start+é.jpg"}));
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
        // The working folder lies inside another temporary folder, so a name such as ../Neon that
        // got through would land in outer, where the listing shows it.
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

    // Whatever led to a skin without a name or a working folder, neither
    // command writes it, least of all into the folder the program started in.
    void bothCommandsNeedASkinNameAndAWorkingFolder_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("message");
        // The rows fix the order of the checks: the skin name first, then the working folder, then
        // the background, with only the first lack reported.
        for (const char* command : {"mnuFileSave", "mnuFileSaveAs"}) {
            QTest::addRow("%s, no skin name", command) << command << "name" << Messages::NoSkinName;
            QTest::addRow("%s, no working folder", command)
                << command << "folder" << Messages::NoWorkDir;
            QTest::addRow("%s, neither", command)
                << command << "name folder" << Messages::NoSkinName;
            QTest::addRow("%s, no working folder nor background", command)
                << command << "folder background" << Messages::NoWorkDir;
        }
    }
    void bothCommandsNeedASkinNameAndAWorkingFolder()
    {
        QFETCH(QString, command);
        QFETCH(QString, missing);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QTemporaryDir started;
        const QString startFolder = QDir::currentPath();
        // With an empty WorkDir a relative path would resolve against the current folder. Moving
        // that to an empty temporary one makes a stray file visible.
        QVERIFY(QDir::setCurrent(started.path()));
        MainWindowFixture f;
        f.openProject(SettingsIn(dir));
        f.editSettings([&](ProjectSettings& s) {
            if (missing.contains("name"))
                s.SkinName.clear();
            if (missing.contains("folder"))
                s.WorkDir.clear();
            if (missing.contains("background"))
                s.BackFile.clear();
        });
        const QStringList before = Entries(dir.path());
        f.trigger(command.toLatin1());
        // Restored before the comparisons, since a failing QCOMPARE returns at once and would
        // leave later tests in a folder that is about to be removed.
        QDir::setCurrent(startFolder);
        QCOMPARE(f.platform.messageTexts(), QStringList(message));
        QCOMPARE(Entries(started.path()), QStringList());
        QCOMPARE(Entries(dir.path()), before);
    }

    // A picture's name read from a hand-made file never leads its copy out of
    // the skin folder: nothing at all is written.
    void pictureNamesCannotLeaveTheSkinFolder_data()
    {
        QTest::addColumn<bool>("launch");
        QTest::addColumn<QString>("name");
        for (const bool launch : {false, true}) {
            const char* picture = launch ? "launch" : "background";
            QTest::addRow("%s, climbs with slashes", picture) << launch << "../../x.jpg";
            QTest::addRow("%s, climbs with backslashes", picture) << launch << "..\\..\\x.jpg";
            QTest::addRow("%s, parent", picture) << launch << "..";
            // The temporary folder does not exist yet when the rows are made, so the test itself
            // puts its path into the name.
            QTest::addRow("%s, absolute", picture) << launch << "<outer>/x.jpg";
            QTest::addRow("%s, empty", picture) << launch << "";
        }
    }
    void pictureNamesCannotLeaveTheSkinFolder()
    {
        QFETCH(bool, launch);
        QFETCH(QString, name);
        QTemporaryDir outer;
        // Two levels deep on purpose: from work/inner/Neon the name ../../x.jpg leads to
        // work/x.jpg, and the absolute one to outer itself. The listings at the end cover those
        // places.
        QVERIFY(QDir(outer.path()).mkpath("work/inner"));
        name.replace("<outer>", outer.path());
        MainWindowFixture f;
        ProjectSettings settings = SettingsIn(outer);
        settings.WorkDir = QDir::toNativeSeparators(outer.filePath("work/inner")).toStdString();
        (launch ? settings.LaunchTitle : settings.BackTitle) = name.toStdString();
        f.openProject(settings);
        const QStringList before = Entries(outer.path());
        f.trigger("mnuFileSaveAs");
        const QString problem = QString::fromStdString(FileNameProblem(name.toStdString()));
        QCOMPARE(f.platform.messageTexts(),
                 QStringList(Messages::PictureNameNotFile(name, problem)));
        QVERIFY(f.platform.messageTexts()[0].startsWith(Messages::SaveProjectFailed));
        QCOMPARE(Entries(outer.path()), before);
        QCOMPARE(Entries(outer.filePath("work")), QStringList("inner"));
        // Even the skin folder is missing, so the names are checked before anything is made.
        QCOMPARE(Entries(outer.filePath("work/inner")), QStringList());
    }

    // The temporary name beside a copy is short whatever the picture's name.
    void longPictureNamesSave()
    {
        QTemporaryDir dir;
        MainWindowFixture f;
        ProjectSettings settings = SettingsIn(dir);
        // 246 + 4 makes 250 characters. Where a file name may have 255 bytes, a temporary name
        // built by adding more than five to it could not be created.
        const QString name = QString(246, 'n') + ".jpg";
        QVERIFY(QFile::rename(dir.filePath("back.jpg"), dir.filePath(name)));
        settings.BackFile = dir.filePath(name).toStdString();
        settings.BackTitle = name.toStdString();
        f.openProject(settings);
        f.trigger("mnuFileSaveAs");
        QCOMPARE(f.platform.messageHeads().value(0), Messages::ProjectSaved);
        QCOMPARE(Entries(dir.filePath("Neon")), QStringList({"launch.jpg", name, "skin.ini"}));
        QCOMPARE(ReadFile(dir.filePath("Neon/" + name)), ReadFile(dir.filePath(name)));
    }
};

// QTEST_MAIN runs the private slots one after another and calls a slot's _data partner first to
// get its rows.
QTEST_MAIN(TestSaving)
#include "test_saving.moc"
