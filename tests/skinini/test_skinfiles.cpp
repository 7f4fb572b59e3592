#include "skinini/skinfiles.h"

#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <sstream>

#include "support/filesizelimit.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void Write(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

std::size_t EntryCount(const fs::path& folder)
{
    return std::size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

fs::path Folder(const QTemporaryDir& dir)
{
    return PathFromUtf8(dir.path().toStdString());
}

// Replaces file with bytes, by writing them or by copying a file that holds them.
bool Replace(const fs::path& file, const std::string& bytes, bool byCopy)
{
    if (!byCopy)
        return ReplaceFile(file, bytes);
    const fs::path source = file.parent_path() / "source.jpg";
    Write(source, bytes);
    fs::permissions(source, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all);
    const bool copied = CopyFileReplacing(source, file);
    fs::remove(source);
    return copied;
}

} // namespace

class TestSkinFiles : public QObject {
    Q_OBJECT
private slots:
    void replaceFileCreatesAndReplaces()
    {
        QTemporaryDir dir;
        const fs::path file = Folder(dir) / "skin.ini";
        QVERIFY(ReplaceFile(file, "first\r\n"));
        QCOMPARE(Read(file), std::string("first\r\n"));
        QVERIFY(ReplaceFile(file, "2"));
        QCOMPARE(Read(file), std::string("2"));
        QCOMPARE(EntryCount(Folder(dir)), std::size_t(1)); // no temporary left behind
    }

    void replaceFileFailsInMissingFolder()
    {
        QTemporaryDir dir;
        QVERIFY(!ReplaceFile(Folder(dir) / "gone" / "skin.ini", "x"));
        QCOMPARE(EntryCount(Folder(dir)), std::size_t(0));
    }

    void replaceFileOverFolderFailsAndKeepsIt()
    {
        QTemporaryDir dir;
        fs::create_directory(Folder(dir) / "skin.ini");
        QVERIFY(!ReplaceFile(Folder(dir) / "skin.ini", "x"));
        QVERIFY(fs::is_directory(Folder(dir) / "skin.ini"));
        QCOMPARE(EntryCount(Folder(dir)), std::size_t(1));
    }

#ifdef Q_OS_UNIX
    void replacedFileKeepsItsPermissions_data()
    {
        QTest::addColumn<bool>("byCopy");
        QTest::addColumn<int>("mode");
        QTest::newRow("skin.ini 0640") << false << 0640;
        QTest::newRow("skin.ini 0664") << false << 0664;
        QTest::newRow("read-only skin.ini") << false << 0444;
        QTest::newRow("picture copy 0640") << true << 0640;
        QTest::newRow("picture copy 0604") << true << 0604;
    }
    void replacedFileKeepsItsPermissions()
    {
        QFETCH(bool, byCopy);
        QFETCH(int, mode);
        QTemporaryDir dir;
        const fs::path file = Folder(dir) / "target";
        Write(file, "earlier");
        fs::permissions(file, fs::perms(mode));
        QVERIFY(Replace(file, "new", byCopy));
        QCOMPARE(Read(file), std::string("new"));
        QCOMPARE(int(fs::status(file).permissions()), mode);
        QCOMPARE(EntryCount(Folder(dir)), std::size_t(1));
    }

    void newFileGetsTheDefaultPermissions_data()
    {
        QTest::addColumn<bool>("byCopy");
        QTest::newRow("skin.ini") << false;
        QTest::newRow("picture copy") << true;
    }
    void newFileGetsTheDefaultPermissions()
    {
        QFETCH(bool, byCopy);
        QTemporaryDir dir;
        Write(Folder(dir) / "usual", "");
        QVERIFY(Replace(Folder(dir) / "new", "new", byCopy));
        QCOMPARE(fs::status(Folder(dir) / "new").permissions(),
                 fs::status(Folder(dir) / "usual").permissions());
    }

    // Links are made relative or absolute, to a file beside them, in a
    // subfolder, through a second link, or to no file yet.
    void writesThroughSymbolicLinks_data()
    {
        QTest::addColumn<bool>("byCopy");
        QTest::addColumn<QString>("linkTo");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("targetThere");
        for (const bool byCopy : {false, true}) {
            const char* how = byCopy ? "copy, " : "write, ";
            QTest::newRow(QByteArray(how).append("relative").constData()) << byCopy << "real.ini"
                                                                          << "real.ini" << true;
            QTest::newRow(QByteArray(how).append("into a subfolder").constData())
                << byCopy << "sub/real.ini" << "sub/real.ini" << true;
            QTest::newRow(QByteArray(how).append("absolute").constData())
                << byCopy << "<dir>/sub/real.ini" << "sub/real.ini" << true;
            QTest::newRow(QByteArray(how).append("chain").constData()) << byCopy << "sub/next.ini"
                                                                       << "real.ini" << true;
            QTest::newRow(QByteArray(how).append("dangling").constData())
                << byCopy << "sub/real.ini" << "sub/real.ini" << false;
        }
    }
    void writesThroughSymbolicLinks()
    {
        QFETCH(bool, byCopy);
        QFETCH(QString, linkTo);
        QFETCH(QString, target);
        QFETCH(bool, targetThere);
        QTemporaryDir dir;
        const fs::path folder = Folder(dir);
        fs::create_directory(folder / "sub");
        // sub/next.ini leads, relative to its own folder, to real.ini beside the link.
        fs::create_symlink("../real.ini", folder / "sub" / "next.ini");
        if (targetThere) {
            Write(folder / target.toStdString(), "earlier and longer");
            fs::permissions(folder / target.toStdString(), fs::perms(0640));
        }
        const fs::path link = folder / "skin.ini";
        fs::create_symlink(linkTo.replace("<dir>", dir.path()).toStdString(), link);

        QVERIFY(Replace(link, "new", byCopy));
        QVERIFY(fs::is_symlink(link));
        QCOMPARE(Read(link), std::string("new"));
        QCOMPARE(Read(folder / target.toStdString()), std::string("new"));
        if (targetThere)
            QCOMPARE(fs::status(link).permissions(), fs::perms(0640));
        // Only the links, real.ini, sub and what lies in sub: no temporary anywhere.
        QCOMPARE(EntryCount(folder), std::size_t(target == "real.ini" ? 3 : 2));
        QCOMPARE(EntryCount(folder / "sub"), std::size_t(target == "real.ini" ? 1 : 2));
    }

    void copyOntoItselfThroughLinkKeepsFile()
    {
        QTemporaryDir dir;
        const std::string picture(200000, 'p'); // more than one read of the copy
        Write(Folder(dir) / "a.jpg", picture);
        fs::create_symlink("a.jpg", Folder(dir) / "link.jpg");
        QVERIFY(CopyFileReplacing(Folder(dir) / "a.jpg", Folder(dir) / "link.jpg"));
        QVERIFY(CopyFileReplacing(Folder(dir) / "link.jpg", Folder(dir) / "a.jpg"));
        QCOMPARE(Read(Folder(dir) / "a.jpg"), picture);
        QVERIFY(fs::is_symlink(Folder(dir) / "link.jpg"));
        QCOMPARE(EntryCount(Folder(dir)), std::size_t(2));
    }

    void linkLoopFailsAndWritesNothing()
    {
        QTemporaryDir dir;
        fs::create_symlink("b.ini", Folder(dir) / "a.ini");
        fs::create_symlink("a.ini", Folder(dir) / "b.ini");
        QVERIFY(!ReplaceFile(Folder(dir) / "a.ini", "x"));
        QVERIFY(fs::is_symlink(Folder(dir) / "a.ini"));
        QCOMPARE(EntryCount(Folder(dir)), std::size_t(2));
    }

    void failedWriteKeepsEarlierFileWhole()
    {
        QTemporaryDir dir;
        const fs::path file = Folder(dir) / "skin.ini";
        Write(file, "earlier");
        {
            FileSizeLimit full(16);
            QVERIFY(!ReplaceFile(file, std::string(4096, 'x')));
        }
        QCOMPARE(Read(file), std::string("earlier"));
        QCOMPARE(EntryCount(Folder(dir)), std::size_t(1));
    }

    void failedCopyKeepsEarlierDestination()
    {
        QTemporaryDir dir;
        Write(Folder(dir) / "big.jpg", std::string(4096, 'b'));
        Write(Folder(dir) / "copy.jpg", "earlier");
        {
            FileSizeLimit full(16);
            QVERIFY(!CopyFileReplacing(Folder(dir) / "big.jpg", Folder(dir) / "copy.jpg"));
        }
        QCOMPARE(Read(Folder(dir) / "copy.jpg"), std::string("earlier"));
        QCOMPARE(EntryCount(Folder(dir)), std::size_t(2));
    }
    void failedWriteThroughLinkKeepsTargetWhole_data()
    {
        QTest::addColumn<bool>("byCopy");
        QTest::newRow("skin.ini") << false;
        QTest::newRow("picture copy") << true;
    }
    void failedWriteThroughLinkKeepsTargetWhole()
    {
        QFETCH(bool, byCopy);
        QTemporaryDir dir;
        fs::create_directory(Folder(dir) / "sub");
        const fs::path target = Folder(dir) / "sub" / "real";
        Write(target, "earlier");
        const fs::path link = Folder(dir) / "link";
        fs::create_symlink("sub/real", link);
        const std::string bytes(4096, 'x');
        Write(Folder(dir) / "big", bytes);
        {
            FileSizeLimit full(16);
            QVERIFY(byCopy ? !CopyFileReplacing(Folder(dir) / "big", link)
                           : !ReplaceFile(link, bytes));
        }
        QCOMPARE(Read(target), std::string("earlier"));
        QVERIFY(fs::is_symlink(link));
        QCOMPARE(EntryCount(Folder(dir) / "sub"), std::size_t(1));
        QCOMPARE(EntryCount(Folder(dir)), std::size_t(3));
    }
#endif

    void copyReplacesDestination()
    {
        QTemporaryDir dir;
        Write(Folder(dir) / "a.jpg", "picture");
        Write(Folder(dir) / "b.jpg", "older and longer");
        QVERIFY(CopyFileReplacing(Folder(dir) / "a.jpg", Folder(dir) / "b.jpg"));
        QCOMPARE(Read(Folder(dir) / "b.jpg"), std::string("picture"));
        QCOMPARE(Read(Folder(dir) / "a.jpg"), std::string("picture"));
    }

    void copyOntoItselfKeepsSource()
    {
        QTemporaryDir dir;
        Write(Folder(dir) / "a.jpg", "picture");
        QVERIFY(CopyFileReplacing(Folder(dir) / "a.jpg", Folder(dir) / "a.jpg"));
        QCOMPARE(Read(Folder(dir) / "a.jpg"), std::string("picture"));
    }

    void copyOfEmptyFileWorks()
    {
        QTemporaryDir dir;
        Write(Folder(dir) / "empty.jpg", "");
        QVERIFY(CopyFileReplacing(Folder(dir) / "empty.jpg", Folder(dir) / "copy.jpg"));
        QCOMPARE(Read(Folder(dir) / "copy.jpg"), std::string());
    }

    void copyFailsWithoutRegularSource()
    {
        QTemporaryDir dir;
        fs::create_directory(Folder(dir) / "folder.jpg");
        QVERIFY(!CopyFileReplacing(Folder(dir) / "missing.jpg", Folder(dir) / "x.jpg"));
        QVERIFY(!CopyFileReplacing(Folder(dir) / "folder.jpg", Folder(dir) / "x.jpg"));
        QVERIFY(!fs::exists(Folder(dir) / "x.jpg"));
    }

    void createSubfolder()
    {
        QTemporaryDir dir;
        QVERIFY(CreateSubfolder(Folder(dir), "Neon"));
        QVERIFY(fs::is_directory(Folder(dir) / "Neon"));
        QVERIFY(CreateSubfolder(Folder(dir), "Neon")); // already there
        Write(Folder(dir) / "file", "");
        QVERIFY(!CreateSubfolder(Folder(dir), "file"));
        QVERIFY(!CreateSubfolder(Folder(dir) / "missing", "Neon"));
        QVERIFY(CreateSubfolder(Folder(dir), "Café"));
        QVERIFY(fs::is_directory(Folder(dir) / PathFromUtf8("Café")));
    }

    void folderNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem");
        for (const char* plain : {"Neon", "Neon 2", "con2", "Cons", "COM0", "LPT10", "a.b", ".neon",
                                  "NULL", "CON2.txt", "Café"})
            QTest::newRow(plain) << QString::fromUtf8(plain) << "";
        QTest::newRow("empty") << "" << "is empty";
        QTest::newRow("dot") << "." << "is \".\", which names a folder that is already there";
        QTest::newRow("dot dot") << ".." << "is \"..\", which names a folder that is already there";
        QTest::newRow("slash") << "a/b" << "contains the character /";
        QTest::newRow("backslash") << "..\\up" << "contains the character \\";
        QTest::newRow("colon") << "C:" << "contains the character :";
        QTest::newRow("quote") << "a\"b" << "contains the character \"";
        QTest::newRow("star") << "*" << "contains the character *";
        QTest::newRow("each once, in order") << "a:b?c:<d?" << "contains the characters : ? <";
        QTest::newRow("line break") << "a\nb" << "contains the character U+000A";
        QTest::newRow("trailing dot") << "Neon." << "ends with a dot";
        QTest::newRow("trailing blank") << "Neon " << "ends with a blank";
        QTest::newRow("blanks") << "   " << "is only blanks";
        const char* device = "is a device name that Windows reserves";
        for (const char* name : {"CON", "con", "PRN", "Aux", "nul", "COM1", "com9", "LPT1", "lpt9",
                                 "con.txt", "Lpt1.jpg", "NUL.tar.gz", "CON .txt"})
            QTest::newRow(name) << name << device;
        QTest::newRow("device and dot") << "CON." << QString("%1 and ends with a dot").arg(device);
        QTest::newRow("characters and dot")
            << "a:b." << "contains the character : and ends with a dot";
    }
    void folderNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, problem);
        QCOMPARE(QString::fromStdString(FolderNameProblem(name.toStdString())), problem);
        QCOMPARE(IsPlainFolderName(name.toStdString()), problem.isEmpty());
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem");
        const QString path = ", so it names a path rather than one file";
        QTest::newRow("plain") << "back.jpg" << "";
        QTest::newRow("blanks and dots inside") << "my back. v2.jpg" << "";
        QTest::newRow("empty") << "" << "is empty";
        QTest::newRow("dot dot") << ".." << "is \"..\", which names a folder, not a file";
        QTest::newRow("dot") << "." << "is \".\", which names a folder, not a file";
        QTest::newRow("climbs with slashes") << "../../x.jpg" << "contains the character /" + path;
        QTest::newRow("climbs with backslashes") << "..\\x.jpg" << "contains the character \\" + path;
        QTest::newRow("drive") << "C:x.jpg" << "contains the character :" + path;
        QTest::newRow("absolute") << "/etc/passwd" << "contains the character /" + path;
        QTest::newRow("both separators") << "a/b\\c" << "contains the characters / \\" + path;
        QTest::newRow("device") << "nul.jpg" << "is a device name that Windows reserves";
    }
    void fileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, problem);
        QCOMPARE(QString::fromStdString(FileNameProblem(name.toStdString())), problem);
    }

    void consoleNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem");
        const QString allowed = "AZaz09 !#$%&'()-.@[]^_`{}~";
        QTest::newRow("every allowed character") << allowed << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("42 characters") << QString(42, 'x') << "";
        QTest::newRow("43 characters") << QString(43, 'x') << "longer than 42 characters";
        QTest::newRow("42 characters, one not allowed")
            << QString(41, 'x') + QString::fromUtf8("é")
            << QString::fromUtf8("has a character the console does not allow: é");
        QTest::newRow("each once, in order")
            << QString::fromUtf8("Café+Crème+€")
            << QString::fromUtf8("has characters the console does not allow: é + è €");
        QTest::newRow("both")
            << QString(50, 'x') + ","
            << "longer than 42 characters and has a character the console does not allow: ,";
        QTest::newRow("colon") << "a:b" << "has a character the console does not allow: :";
        QTest::newRow("control") << "a\tb" << "has a character the console does not allow: U+0009";
        QTest::newRow("outside the basic plane")
            << QString::fromUtf8("\xF0\x9F\x8E\xAE")
            << QString::fromUtf8("has a character the console does not allow: \xF0\x9F\x8E\xAE");
    }
    void consoleNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, problem);
        QCOMPARE(QString::fromStdString(ConsoleNameProblem(name.toStdString())), problem);
    }

    void consoleNameProblemsOfAList()
    {
        const std::string longName(43, 'x');
        const std::vector<NameProblem> problems =
            ConsoleNameProblems({"Neon", "back+.jpg", "", longName, "back+.jpg"});
        QCOMPARE(problems.size(), std::size_t(2));
        QCOMPARE(problems[0].name, std::string("back+.jpg"));
        QCOMPARE(problems[0].problem, ConsoleNameProblem("back+.jpg"));
        QCOMPARE(problems[1].name, longName);
        QCOMPARE(problems[1].problem, ConsoleNameProblem(longName));
        QVERIFY(ConsoleNameProblems({"Neon", "back.jpg"}).empty());
    }
};

QTEST_APPLESS_MAIN(TestSkinFiles)
#include "test_skinfiles.moc"
