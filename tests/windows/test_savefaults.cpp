/*
 * Runs the two save commands, mnuFileSave for a lone skin.ini and mnuFileSaveAs for a skin folder,
 * against read-only and full disks and against paths that turn out to be missing, folders or
 * pipes. A test sets up the trouble, opens a project through MainWindowFixture and triggers a
 * command; then it compares the messages f.platform recorded, the bytes of the files and the
 * listing of the folder. The listings matter as much as the bytes, since a temporary file left
 * behind shows only there.
 */
#include "support/scratchmount.h"
#include "support/windowtest.h"
#include "windows/messages.h"

#include <QDir>
#include <QFile>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// QSKIP returns from the function it stands in, so this has to be a macro expanded in the test
// body; inside a helper function it would leave only the helper and the test would run on.
#define REQUIRE_MOUNT(mount)                                                                       \
    if (!(mount).mounted())                                                                        \
    QSKIP("needs the right to mount a scratch file system")

// WriteOnly cuts an existing file to nothing first, and the destructor flushes and closes it. A
// failed QVERIFY here marks the test as failed but returns only from this function. How much was
// stored is not checked, so a short write on a full disk passes.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Settings whose pictures lie in pictures and whose working folder is work.
ProjectSettings SettingsWith(const QTemporaryDir& pictures, const QString& work)
{
    ProjectSettings settings = SettingsIn(pictures);
    settings.WorkDir = QDir::toNativeSeparators(work).toStdString();
    return settings;
}

} // namespace

// Saving against folders and disks that fail: the user sees one message, the
// command stops where it should, and no earlier file is lost.
class TestSaveFaults : public QObject {
    Q_OBJECT
private slots:
    void readOnlyWorkingFolder()
    {
        QTemporaryDir dir;
        const QString work = dir.filePath("work");
        ScratchMount disk(work, 1024);
        REQUIRE_MOUNT(disk);
        Write(work + "/skin.ini", "earlier\r\n");
        QVERIFY(disk.makeReadOnly());
        MainWindowFixture f;
        f.openProject(SettingsWith(dir, work));

        f.trigger("mnuFileSave");
        QCOMPARE(f.platform.messageTexts(), QStringList(Messages::SaveTextFailed));
        f.platform.messages.clear();
        f.trigger("mnuFileSaveAs");
        QCOMPARE(f.platform.messageTexts(), QStringList(Messages::SaveProjectFailed));
        QCOMPARE(ReadFile(work + "/skin.ini"), QByteArray("earlier\r\n"));
        // skin.ini alone in the listing means neither command left a temporary file or a half-made
        // skin folder.
        QCOMPARE(Entries(work), QStringList("skin.ini"));
    }

    void readOnlySkinFolder()
    {
        QTemporaryDir dir;
        // The mount lies at the skin folder itself, so the working folder above it stays writable
        // and only the writes inside Neon fail.
        const QString skin = dir.filePath("Neon");
        ScratchMount disk(skin, 1024);
        REQUIRE_MOUNT(disk);
        Write(skin + "/skin.ini", "earlier\r\n");
        QVERIFY(disk.makeReadOnly());
        MainWindowFixture f;
        f.openProject(SettingsIn(dir));
        f.trigger("mnuFileSaveAs");
        QCOMPARE(f.platform.messageTexts(), QStringList(Messages::SaveProjectFailed));
        QCOMPARE(Entries(skin), QStringList("skin.ini"));
        QCOMPARE(ReadFile(skin + "/skin.ini"), QByteArray("earlier\r\n"));
    }

    void fullDiskKeepsTheEarlierSkinIni()
    {
        QTemporaryDir dir;
        const QString work = dir.filePath("work");
        ScratchMount disk(work, 64);
        REQUIRE_MOUNT(disk);
        MainWindowFixture f;
        f.openProject(SettingsWith(dir, work));
        f.trigger("mnuFileSave");
        const QByteArray earlier = ReadFile(work + "/skin.ini");
        QVERIFY(!earlier.isEmpty());
        Write(work + "/filler", QByteArray(64 * 1024, 'f')); // as full as it gets
        f.platform.messages.clear();

        // The extra items make the new text longer than the earlier one and different from it, so
        // overwriting in place would show in the comparison below.
        for (int i = 0; i < 100; ++i)
            f.document.addItem(kItemKinds[0]);
        f.trigger("mnuFileSave");
        QCOMPARE(f.platform.messageTexts(), QStringList(Messages::SaveTextFailed));
        QCOMPARE(ReadFile(work + "/skin.ini"), earlier);
        QCOMPARE(Entries(work), QStringList({"filler", "skin.ini"}));
    }

    void fullDiskDuringSaveProject()
    {
        QTemporaryDir dir;
        const QString work = dir.filePath("work");
        ScratchMount disk(work, 256);
        REQUIRE_MOUNT(disk);
        MainWindowFixture f;
        f.openProject(SettingsWith(dir, work));
        f.trigger("mnuFileSaveAs");
        QCOMPARE(f.platform.messageHeads(), QStringList(Messages::ProjectSaved));
        const QByteArray earlier = ReadFile(work + "/Neon/skin.ini");
        f.platform.messages.clear();

        // A background too large for what is left: the copy fails half way.
        WriteJpeg(dir.filePath("back.jpg"), QSize(1600, 1200), Qt::transparent);
        // ReadFile runs before Write opens the same path and empties it. The 300 * 1024 zero bytes
        // go after the JPEG data, so the picture still begins as a JPEG while its size outgrows
        // the disk.
        Write(dir.filePath("back.jpg"),
              ReadFile(dir.filePath("back.jpg")) + QByteArray(300 * 1024, 0));
        f.trigger("mnuFileSaveAs");
        QCOMPARE(f.platform.messageTexts(), QStringList(Messages::SaveProjectFailed));
        QCOMPARE(ReadFile(work + "/Neon/skin.ini"), earlier);
        QCOMPARE(Entries(work + "/Neon"), QStringList({"back.jpg", "launch.jpg", "skin.ini"}));
        QVERIFY(ReadFile(work + "/Neon/back.jpg").size() < 300 * 1024); // the earlier copy
    }

    void pictureGoneOrChangedSinceItWasPicked_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("deleted") << "deleted";
        QTest::newRow("now a folder") << "folder";
        QTest::newRow("now a pipe") << "pipe";
    }
    void pictureGoneOrChangedSinceItWasPicked()
    {
        QFETCH(QString, change);
        QTemporaryDir dir;
        MainWindowFixture f;
        f.openProject(SettingsIn(dir));
        const QString back = dir.filePath("back.jpg");
        QFile::remove(back);
        if (change == "folder")
            QDir(dir.path()).mkdir("back.jpg");
#ifdef Q_OS_UNIX
        // Opening a pipe for reading blocks until something opens it for writing, and nothing here
        // does; a copy that opened it in the plain way would hang the test instead of failing.
        if (change == "pipe")
            QCOMPARE(mkfifo(QFile::encodeName(back).constData(), 0600), 0);
#else
        if (change == "pipe")
            QSKIP("pipes are a Unix matter");
#endif
        f.trigger("mnuFileSaveAs");
        QCOMPARE(f.platform.messageTexts(), QStringList(Messages::SaveProjectFailed));
        // Pictures are copied before skin.ini is written, so a failed copy leaves the folder
        // without either.
        QCOMPARE(Entries(dir.filePath("Neon")), QStringList());

        // Decoding refuses it too, without waiting forever on the pipe.
        QVERIFY(!f.window->loadCanvasPicture(back));
    }

    void pictureReplacedByTextIsCopiedAsItIs()
    {
        QTemporaryDir dir;
        MainWindowFixture f;
        f.openProject(SettingsIn(dir, false));
        Write(dir.filePath("back.jpg"), "no longer a picture");
        f.trigger("mnuFileSaveAs");
        QCOMPARE(f.platform.messageHeads(), QStringList(Messages::ProjectSaved));
        QCOMPARE(ReadFile(dir.filePath("Neon/back.jpg")), QByteArray("no longer a picture"));
    }

#ifdef Q_OS_UNIX
    // A skin.ini that leads to a pipe or a device is not replaced by a file.
    void skinIniLinkedToASpecialFile_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("Save INI") << "mnuFileSave"
                                  << "skin.ini" << Messages::SaveTextFailed;
        QTest::newRow("Save Project") << "mnuFileSaveAs"
                                      << "Neon/skin.ini" << Messages::SaveTextFailed;
        // Here the link stands where the picture's copy goes, so the command fails at the copy and
        // not at the text, which changes the message.
        QTest::newRow("Save Project, a picture") << "mnuFileSaveAs"
                                                 << "Neon/back.jpg" << Messages::SaveProjectFailed;
    }
    void skinIniLinkedToASpecialFile()
    {
        QFETCH(QString, command);
        QFETCH(QString, file);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("Neon"));
        const QByteArray pipe = QFile::encodeName(dir.filePath("pipe"));
        QCOMPARE(mkfifo(pipe.constData(), 0644), 0);
        QVERIFY(QFile::link(dir.filePath("pipe"), dir.filePath(file)));
        MainWindowFixture f;
        f.openProject(SettingsIn(dir));
        f.trigger(command.toLatin1());
        QCOMPARE(f.platform.messageTexts(), QStringList(message));
        // stat follows links, so it looks at the pipe itself, while isSymLink looks at the entry
        // in the folder. Together they catch both ways of going wrong: renaming a new file over
        // the link, and following the link and replacing its target.
        struct stat status {};
        QCOMPARE(stat(pipe.constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
        QVERIFY(QFileInfo(dir.filePath(file)).isSymLink());
    }
#endif
};

QTEST_MAIN(TestSaveFaults)
#include "test_savefaults.moc"
