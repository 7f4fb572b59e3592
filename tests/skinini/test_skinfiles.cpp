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

    void plainFolderNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("word") << "Neon" << true;
        QTest::newRow("blanks") << "   " << true;
        QTest::newRow("accents") << QString::fromUtf8("Café") << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("backslash") << "..\\up" << false;
        QTest::newRow("colon") << "C:" << false;
        QTest::newRow("quote") << "a\"b" << false;
        QTest::newRow("line break") << "a\nb" << false;
        QTest::newRow("star") << "*" << false;
    }
    void plainFolderNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(IsPlainFolderName(name.toStdString()), plain);
    }
};

QTEST_APPLESS_MAIN(TestSkinFiles)
#include "test_skinfiles.moc"
