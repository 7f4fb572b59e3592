/*
 * Checks how a save replaces a file on disk, how a copy does the same, and how names for folders,
 * files and the console are judged. The disk tests each build a small scene in a temporary folder,
 * save through ReplaceFile or CopyFileReplacing, then read the content back and count the folder's
 * entries, so that a stray temporary file shows as one entry too many. Many run twice, steered by
 * a byCopy column, because both ways of saving have to keep the same promises. Failures are forced
 * by a file-size limit, by dropping root's rights in a child process, or by killing a child in the
 * middle of a save. The name tests are tables of a name and the exact text of its problem, where
 * an empty text means the name is accepted.
 */
#include "skinini/skinfiles.h"

#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "support/childprocess.h"
#include "support/filesizelimit.h"

#ifdef Q_OS_UNIX
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#endif

namespace fs = std::filesystem;

namespace {

// A file that is missing or cannot be opened reads as an empty string, the same as an empty file.
// Binary mode keeps line ends such as \r\n as they are on disk.
std::string Read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void Write(const fs::path& file, const std::string& bytes)
{
    // The stream is a temporary that ends with this statement, so the bytes are flushed and the
    // file closed before Write returns. An existing file is truncated first.
    std::ofstream(file, std::ios::binary) << bytes;
}

std::size_t EntryCount(const fs::path& folder)
{
    // Counts one level only: a subfolder is one entry whatever it holds. Hidden files count as
    // well, but "." and ".." do not, so an untouched folder gives 0.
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
    // The source lies in the folder of the path that was passed, which for a link is the link's
    // own folder and not its target's. It is removed again before returning, whether the copy
    // worked or not, so callers can count entries the same way for both kinds of save. The file to
    // replace must not itself be called source.jpg.
    const fs::path source = file.parent_path() / "source.jpg";
    Write(source, bytes);
    // Mode 0777 is unlike the modes the tests expect of the target, so a copy that handed on its
    // source's permissions would be noticed.
    fs::permissions(source, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all);
    const bool copied = CopyFileReplacing(source, file);
    fs::remove(source);
    return copied;
}

#ifdef Q_OS_UNIX
// Used as a user id and as a group id, both when rights are dropped and when files are handed
// over, so that the two helpers below agree on the owner.
constexpr uid_t kNobody = 65534;
// Exit status of the child that tells "this test cannot run here" apart from the result of the act
// itself. The caller skips the test when it sees this value.
constexpr int kCannotDropRights = 77;

// Runs act in a child process as a user without root's rights: nobody when
// this is root, this user otherwise. Gives kCannotDropRights when root's cannot be dropped.
int AsUnprivileged(const std::function<bool()>& act)
{
    return InChild([&] {
        // The order matters: clearing the extra groups and changing the group both need root's
        // rights, which setuid gives up for good. With setuid first, the child would keep root's
        // groups. The child leaves by _exit so that it does not run the exit handlers or flush the
        // stream buffers it inherited from the parent.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(kCannotDropRights);
        return act();
    });
}

// Gives folder and everything in it to the user AsUnprivileged runs as.
void GiveToUnprivileged(const fs::path& folder)
{
    // Only root may give files away. For another user there is nothing to do, since AsUnprivileged
    // then runs as that same user, who already owns what the test has made.
    if (geteuid() != 0)
        return;
    // The folder needs a call of its own because the iterator below yields only what lies inside
    // it. Without it the other user could not enter the temporary folder, which is open to its
    // owner alone.
    QCOMPARE(::chown(folder.c_str(), kNobody, kNobody), 0);
    // Unlike chown, lchown changes a symbolic link itself rather than the file it leads to, which
    // may lie outside the folder.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        QCOMPARE(::lchown(entry.path().c_str(), kNobody, kNobody), 0);
}

// Runs save in a child process that a file-size limit kills part way through
// the write, as a crash would, leaving what the write had made so far.
void KilledWhileSaving(const std::function<void()>& save)
{
    const int ended = InChild([&] {
        // The default action of SIGXFSZ ends the process. If the signal were ignored or handled,
        // the write would merely fail and the save could tidy up after itself, which is the very
        // case this helper must avoid.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered, and only in the child, so the parent goes on writing
        // files of any size. Content of up to 16 bytes still fits, such as the 7 bytes of
        // "earlier", while a save of 4096 bytes is cut off.
        limit.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &limit);
        save();
        return true;
    });
    // The result has to be the negative signal number, so a child that got through save and
    // returned true fails the test here.
    QCOMPARE(ended, -SIGXFSZ);
}

// A Unix socket bound at file; open while the returned descriptor is.
int BindSocket(const fs::path& file)
{
    // Gives -1 when the socket cannot be made or bound, and closes the descriptor in the second
    // case. On success the caller owns the descriptor and must close it.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", file.c_str());
    if (socket >= 0 && ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}
#endif

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data runs first and fills a
// table, and the slot of the same name without that ending then runs once for each row, fetching
// the columns by name with QFETCH. A column's name and type must therefore match in both. Tests
// that touch the disk make their own QTemporaryDir, which is deleted with its content at the end
// of the slot, so no test depends on another having run.
class TestSkinFiles : public QObject {
    Q_OBJECT
private slots:
    void replaceFileCreatesAndReplaces()
    {
        QTemporaryDir dir;
        const fs::path file = Folder(dir) / "skin.ini";
        QVERIFY(ReplaceFile(file, "first\r\n"));
        QCOMPARE(Read(file), std::string("first\r\n"));
        // The second content is shorter than the first, 1 byte against 7, so bytes left over from
        // the earlier file would show in the comparison.
        QVERIFY(ReplaceFile(file, "2"));
        QCOMPARE(Read(file), std::string("2"));
        QCOMPARE(EntryCount(Folder(dir)), std::size_t(1)); // no temporary left behind
    }

    void replaceFileFailsInMissingFolder()
    {
        QTemporaryDir dir;
        // The missing folder is not created on the way: the outer folder stays empty.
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
    // The modes are chosen to differ from what a newly created file would get. Under the usual
    // umask of 022, for example, 0664 would come out as 0644 if the save merely asked for it on
    // creation, so it has to be set explicitly. In the copy rows the source has mode 0777, and the
    // target's own earlier mode must win.
    void replacedFileKeepsItsPermissions_data()
    {
        QTest::addColumn<bool>("byCopy");
        QTest::addColumn<int>("mode");
        QTest::newRow("skin.ini 0640") << false << 0640;
        QTest::newRow("skin.ini 0664") << false << 0664;
        // Root may write any file; any other user is refused one without write
        // permission for them (readOnlyFileIsRefusedToItsUser).
        if (geteuid() == 0)
            QTest::newRow("read-only skin.ini, as root") << false << 0444;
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
        // An ordinary file made by the same process serves as the measure, so the test holds under
        // any umask. With 022 both files should have 0644. A temporary file kept private to its
        // owner and then renamed into place would differ.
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
                << byCopy << "sub/real.ini"
                << "sub/real.ini" << true;
            QTest::newRow(QByteArray(how).append("absolute").constData())
                << byCopy << "<dir>/sub/real.ini"
                << "sub/real.ini" << true;
            // Here skin.ini leads to sub/next.ini, which leads to ../real.ini. Each link must be
            // resolved from the folder it lies in: from sub, ../real.ini is the real.ini beside
            // skin.ini, while taken from the outer folder it would point outside the temporary
            // folder.
            QTest::newRow(QByteArray(how).append("chain").constData()) << byCopy << "sub/next.ini"
                                                                       << "real.ini" << true;
            // The link stays and the missing target is created in sub, where the link points.
            QTest::newRow(QByteArray(how).append("dangling").constData())
                << byCopy << "sub/real.ini"
                << "sub/real.ini" << false;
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
            // The earlier content is longer than "new", so a target that was overwritten without
            // being cut to length would be noticed.
            Write(folder / target.toStdString(), "earlier and longer");
            fs::permissions(folder / target.toStdString(), fs::perms(0640));
        }
        const fs::path link = folder / "skin.ini";
        fs::create_symlink(linkTo.replace("<dir>", dir.path()).toStdString(), link);

        QVERIFY(Replace(link, "new", byCopy));
        // A rename onto the link's own name would turn it into a regular file and leave the real
        // file with its old content, so the link, and the content under both names, are checked.
        QVERIFY(fs::is_symlink(link));
        QCOMPARE(Read(link), std::string("new"));
        QCOMPARE(Read(folder / target.toStdString()), std::string("new"));
        if (targetThere)
            QCOMPARE(fs::status(link).permissions(), fs::perms(0640));
        // Only the links, real.ini, sub and what lies in sub: no temporary anywhere.
        QCOMPARE(EntryCount(folder), std::size_t(target == "real.ini" ? 3 : 2));
        QCOMPARE(EntryCount(folder / "sub"), std::size_t(target == "real.ini" ? 1 : 2));
    }

    // Both paths name one file, though they differ as text. A copy that emptied the destination
    // before reading the source would lose the picture, so it is tried in both directions.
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

    // The two links lead to each other, so following them never reaches a file. The save must give
    // up instead of replacing one of the links by a regular file.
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
            // The limit lasts for this block only. Going past it makes the write fail part way, as
            // on a full disk, and unlike KilledWhileSaving it leaves the process running, so the
            // save has the chance to clean up and report false.
            FileSizeLimit full(16);
            QVERIFY(!ReplaceFile(file, std::string(4096, 'x')));
        }
        QCOMPARE(Read(file), std::string("earlier"));
        QCOMPARE(EntryCount(Folder(dir)), std::size_t(1));
    }

    void failedCopyKeepsEarlierDestination()
    {
        QTemporaryDir dir;
        // The source is written before the limit is set, since its 4096 bytes would run into the
        // limit themselves.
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
        // A temporary could be left beside the target or beside the link, so both folders are
        // counted: sub holds only real, and the outer folder holds sub, link and big.
        QCOMPARE(EntryCount(Folder(dir) / "sub"), std::size_t(1));
        QCOMPARE(EntryCount(Folder(dir)), std::size_t(3));
    }

    // What lies at the end of a path or a link stays what it is unless it is
    // a regular file: a save neither replaces nor writes into it.
    void specialFilesAreNotReplaced_data()
    {
        QTest::addColumn<bool>("byCopy");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("throughLink");
        for (const bool byCopy : {false, true})
            for (const char* kind : {"pipe", "socket", "folder", "device"})
                for (const bool throughLink : {false, true}) {
                    QTest::addRow("%s, %s%s", byCopy ? "copy" : "write", kind,
                                  throughLink ? " through a link" : "")
                        << byCopy << kind << throughLink;
                }
    }
    void specialFilesAreNotReplaced()
    {
        QFETCH(bool, byCopy);
        QFETCH(QString, kind);
        QFETCH(bool, throughLink);
        QTemporaryDir dir;
        const fs::path folder = Folder(dir);
        fs::path special = folder / "special";
        // Stays -1 for the other kinds, so that the end of the test closes a descriptor only when
        // one was opened.
        int socket = -1;
        if (kind == "device") {
            // Root gets a null device of its own: were the save to replace it,
            // the system's /dev/null would be gone. Others cannot write in /dev.
            if (geteuid() != 0)
                special = "/dev/null";
            else if (::mknod(special.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                QSKIP("cannot make a device here");
        } else if (kind == "pipe")
            QCOMPARE(mkfifo(special.c_str(), 0644), 0);
        else if (kind == "socket")
            QVERIFY((socket = BindSocket(special)) >= 0);
        else if (kind == "folder")
            fs::create_directory(special);
        // Taken before the save, to be compared with the type afterwards. fs::status follows
        // links, so both look at the special file itself.
        const fs::file_type type = fs::status(special).type();
        const fs::path written = throughLink ? folder / "skin.ini" : special;
        if (throughLink)
            fs::create_symlink(special, written);
        const std::string bytes(100, 'x');
        Write(folder / "source.jpg", bytes); // in the folder, whatever the special file's
        // Counted only after the special file, the link and the source are in place, so any
        // difference later comes from the save.
        const std::size_t entries = EntryCount(folder);

        // For a pipe this also shows that the save looks before it opens: opening a pipe for
        // writing normally waits for a reader, and there is none here, so the test would hang.
        QVERIFY(byCopy ? !CopyFileReplacing(folder / "source.jpg", written)
                       : !ReplaceFile(written, bytes));
        QCOMPARE(fs::status(special).type(), type);
        if (throughLink)
            QVERIFY(fs::is_symlink(written));
        QCOMPARE(EntryCount(folder), entries);
        if (socket >= 0)
            ::close(socket);
    }

    void readOnlyFileIsRefusedToItsUser_data()
    {
        QTest::addColumn<bool>("byCopy");
        QTest::newRow("skin.ini") << false;
        QTest::newRow("picture copy") << true;
    }
    void readOnlyFileIsRefusedToItsUser()
    {
        QFETCH(bool, byCopy);
        QTemporaryDir dir;
        const fs::path file = Folder(dir) / "skin.ini";
        Write(file, "earlier");
        Write(Folder(dir) / "source.jpg", "new");
        fs::permissions(file, fs::perms(0444));
        // The user now owns the folder as well and could rename another file over skin.ini, since
        // a rename asks only for rights to the folder. The refusal must therefore come from the
        // file's own missing write permission.
        GiveToUnprivileged(Folder(dir));
        // The act gives true when the save was refused, so the expected outcome is status 0. The
        // three outcomes are kept apart: rights not dropped, save refused, and save wrongly
        // accepted.
        const int ended = AsUnprivileged([&] {
            return byCopy ? !CopyFileReplacing(Folder(dir) / "source.jpg", file)
                          : !ReplaceFile(file, "new");
        });
        if (ended == kCannotDropRights)
            QSKIP("cannot run as a user without root's rights here");
        QCOMPARE(ended, 0);
        QCOMPARE(Read(file), std::string("earlier"));
        QCOMPARE(int(fs::status(file).permissions()), 0444);
        QCOMPARE(EntryCount(Folder(dir)), std::size_t(2));
    }

    void ownerAndGroupAreKept_data()
    {
        QTest::addColumn<bool>("byCopy");
        QTest::newRow("skin.ini") << false;
        QTest::newRow("picture copy") << true;
    }
    void ownerAndGroupAreKept()
    {
        QFETCH(bool, byCopy);
        if (geteuid() != 0)
            QSKIP("only root may give a file to another user");
        QTemporaryDir dir;
        const fs::path file = Folder(dir) / "skin.ini";
        Write(file, "earlier");
        // Root does the saving, so a new file put in the old one's place would belong to root
        // unless the save gave it the earlier owner and group.
        QCOMPARE(::chown(file.c_str(), kNobody, kNobody), 0);
        fs::permissions(file, fs::perms(0640));
        QVERIFY(Replace(file, "new", byCopy));
        struct stat replaced {};
        QCOMPARE(::stat(file.c_str(), &replaced), 0);
        QCOMPARE(replaced.st_uid, kNobody);
        QCOMPARE(replaced.st_gid, gid_t(kNobody));
        // The mask keeps the permission bits together with the set-id and sticky bits, and drops
        // the file type that st_mode also holds.
        QCOMPARE(int(replaced.st_mode & 07777), 0640);
        QCOMPARE(Read(file), std::string("new"));
    }

#ifdef __linux__
    void extendedAttributesAreKept_data()
    {
        QTest::addColumn<bool>("byCopy");
        QTest::newRow("skin.ini") << false;
        QTest::newRow("picture copy") << true;
    }
    void extendedAttributesAreKept()
    {
        QFETCH(bool, byCopy);
        QTemporaryDir dir;
        const fs::path file = Folder(dir) / "skin.ini";
        Write(file, "earlier");
        const std::string tag = "kept by the save";
        // Whether user attributes work depends on the file system. Once this first one is
        // accepted, the second must be accepted too, so that one is a plain check.
        if (::setxattr(file.c_str(), "user.tavel.tag", tag.data(), tag.size(), 0) != 0)
            QSKIP("the temporary folder's file system refuses user attributes");
        QCOMPARE(::setxattr(file.c_str(), "user.empty", "", 0, 0), 0);
        QVERIFY(Replace(file, "new", byCopy));
        std::string value(64, '\0');
        const ssize_t length =
            ::getxattr(file.c_str(), "user.tavel.tag", value.data(), value.size());
        // getxattr gives -1 when the attribute is gone. Clamping it to 0 compares an empty string
        // with the tag and fails cleanly, where -1 cast to an unsigned size would take the whole
        // buffer.
        QCOMPARE(value.substr(0, std::size_t(std::max<ssize_t>(length, 0))), tag);
        // With a size of 0, getxattr returns only the length of the value. An attribute that is
        // there but empty gives 0 and a lost one gives -1, so the two can be told apart.
        QCOMPARE(::getxattr(file.c_str(), "user.empty", nullptr, 0), ssize_t(0));
        QCOMPARE(Read(file), std::string("new"));
    }
#endif

    // Every name of a file with hard links sees the new content: the file is
    // written in place, and the copy of its old content beside it goes again.
    void hardLinkedFileIsWrittenInPlace_data()
    {
        QTest::addColumn<bool>("byCopy");
        QTest::newRow("skin.ini") << false;
        QTest::newRow("picture copy") << true;
    }
    void hardLinkedFileIsWrittenInPlace()
    {
        QFETCH(bool, byCopy);
        QTemporaryDir dir;
        fs::create_directory(Folder(dir) / "other");
        const fs::path file = Folder(dir) / "skin.ini";
        const fs::path other = Folder(dir) / "other" / "copy.ini";
        Write(file, "earlier and longer");
        fs::permissions(file, fs::perms(0640));
        fs::create_hard_link(file, other);
        QVERIFY(Replace(file, "new", byCopy));
        QCOMPARE(Read(file), std::string("new"));
        QCOMPARE(Read(other), std::string("new"));
        // Equal content could also come from two separate files. These checks show that the names
        // still share one file, which a rename into place would have split.
        QVERIFY(fs::equivalent(file, other));
        QCOMPARE(fs::hard_link_count(file), std::uintmax_t(2));
        QCOMPARE(fs::status(other).permissions(), fs::perms(0640));
        QCOMPARE(EntryCount(Folder(dir)), std::size_t(2));
        QCOMPARE(EntryCount(Folder(dir) / "other"), std::size_t(1));
    }

    void failedWriteInPlaceKeepsEveryNameWhole()
    {
        QTemporaryDir dir;
        const fs::path file = Folder(dir) / "skin.ini";
        Write(file, "earlier");
        fs::create_hard_link(file, Folder(dir) / "other.ini");
        {
            FileSizeLimit full(16);
            // The write goes into the file that both names share, so a failure part way must not
            // leave its first bytes there. The earlier 7 bytes fit below the limit of 16 and can
            // still be written while it is in force.
            QVERIFY(!ReplaceFile(file, std::string(4096, 'x')));
        }
        QCOMPARE(Read(file), std::string("earlier"));
        QCOMPARE(Read(Folder(dir) / "other.ini"), std::string("earlier"));
        QCOMPARE(EntryCount(Folder(dir)), std::size_t(2));
    }

    void writeInPlaceKilledLeavesTheOldContentBeside()
    {
        QTemporaryDir dir;
        const fs::path file = Folder(dir) / "skin.ini";
        Write(file, "earlier");
        fs::create_hard_link(file, Folder(dir) / "other.ini");
        // The copy of the old content takes 7 bytes and is complete before the limit of 16 is
        // reached, so the kill falls into the writing of the 4096 new bytes.
        KilledWhileSaving([&] { ReplaceFile(file, std::string(4096, 'x')); });
        // Collects the content of whatever lies beside the two known names. Comparing the whole
        // list checks both that there is exactly one such file and that it holds the old content,
        // without tying the test to its name.
        std::vector<std::string> beside;
        for (const fs::directory_entry& entry : fs::directory_iterator(Folder(dir)))
            if (entry.path().filename() != "skin.ini" && entry.path().filename() != "other.ini")
                beside.push_back(Read(entry.path()));
        QCOMPARE(beside, std::vector<std::string>{"earlier"});

        // The next save of the file takes that copy away once it has written the file.
        QVERIFY(ReplaceFile(file, "again"));
        QCOMPARE(Read(Folder(dir) / "other.ini"), std::string("again"));
        QCOMPARE(EntryCount(Folder(dir)), std::size_t(2));
    }

    // A killed save leaves its temporary file; the next save of the same
    // target removes it, and only it.
    void leftoversOfKilledSavesAreRemoved_data()
    {
        QTest::addColumn<bool>("byCopy");
        QTest::newRow("skin.ini") << false;
        QTest::newRow("picture copy") << true;
    }
    void leftoversOfKilledSavesAreRemoved()
    {
        QFETCH(bool, byCopy);
        QTemporaryDir dir;
        const fs::path folder = Folder(dir);
        const std::string big(4096, 'x');
        Write(folder / "big.jpg", big);
        const auto save = [&](const fs::path& file) {
            return byCopy ? CopyFileReplacing(folder / "big.jpg", file) : ReplaceFile(file, big);
        };
        // Three killed saves leave two files: the third starts by removing the leftover of the
        // first and then leaves its own, while the one made for other.ini stays.
        KilledWhileSaving([&] { save(folder / "skin.ini"); });
        KilledWhileSaving([&] { save(folder / "other.ini"); });
        KilledWhileSaving([&] { save(folder / "skin.ini"); }); // takes the first one's away
        // Names that resemble a temporary or backup file without being a leftover of a save to
        // skin.ini. They are written after the killed saves, so the save below is the one that has
        // to spare them.
        const std::set<fs::path> unrelated = {"notes.txt", ".tavel-notes.tmp", "skin.ini.tmp",
                                              ".tavel-.tmp", "skin.ini~"};
        for (const fs::path& name : unrelated)
            Write(folder / name, "not Tavel's");
        const auto names = [&] {
            std::set<fs::path> found;
            for (const fs::directory_entry& entry : fs::directory_iterator(folder))
                found.insert(entry.path().filename());
            return found;
        };
        const std::set<fs::path> before = names();
        // That is 5 unrelated files, big.jpg and 2 leftovers, 8 in all. Neither skin.ini nor
        // other.ini exists yet, because the killed saves never got as far as putting them in
        // place.
        QCOMPARE(before.size(), unrelated.size() + 3); // big.jpg and a leftover of each target

        QVERIFY(save(folder / "skin.ini"));
        std::set<fs::path> after = names();
        // The number is 8 again, since skin.ini has come and its leftover has gone. The count
        // alone proves little, so the known names are erased one by one below; erase gives 0 for a
        // name that is absent, which fails the check.
        QCOMPARE(after.size(), unrelated.size() + 3); // big.jpg, skin.ini, other.ini's leftover
        QVERIFY(after.erase("skin.ini") && after.erase("big.jpg"));
        for (const fs::path& name : unrelated) {
            QVERIFY(after.erase(name));
            QCOMPARE(Read(folder / name), std::string("not Tavel's"));
        }
        QCOMPARE(after.size(), std::size_t(1));
        // The one name that remains was there before the save too, so it is not a new temporary
        // file.
        QVERIFY(before.count(*after.begin())); // other.ini's, still there
        QCOMPARE(Read(folder / "skin.ini"), big);
    }
#endif

    // The temporary name beside a target is short whatever the target's, so a
    // name the file system takes can be saved.
    void longNamesSave_data()
    {
        QTest::addColumn<bool>("byCopy");
        QTest::addColumn<int>("bytes");
        for (const bool byCopy : {false, true})
            for (const int bytes : {236, 250, 255})
                QTest::addRow("%s, %d bytes", byCopy ? "copy" : "write", bytes) << byCopy << bytes;
    }
    void longNamesSave()
    {
        QFETCH(bool, byCopy);
        QFETCH(int, bytes);
        QTemporaryDir dir;
        // The ending .jpg takes 4 bytes of the length, so 255 gives 251 letters and the ending.
        // The file is saved twice, once as a new file and once over an existing one.
        const fs::path file = Folder(dir) / (std::string(std::size_t(bytes) - 4, 'n') + ".jpg");
        QVERIFY(Replace(file, "picture", byCopy));
        QCOMPARE(Read(file), std::string("picture"));
        QVERIFY(Replace(file, "again", byCopy));
        QCOMPARE(Read(file), std::string("again"));
        QCOMPARE(EntryCount(Folder(dir)), std::size_t(1));
    }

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
        // Neither a missing source nor a folder may leave an empty destination behind, which is
        // why x.jpg is looked for afterwards.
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
        // Only the last folder is made: when the parent is missing the call fails and does not
        // create it.
        QVERIFY(!CreateSubfolder(Folder(dir) / "missing", "Neon"));
        QVERIFY(CreateSubfolder(Folder(dir), "Café"));
        // PathFromUtf8 is needed for the check because a path built directly from a narrow string
        // is read in the system's own encoding on Windows, and would name another folder than the
        // UTF-8 text.
        QVERIFY(fs::is_directory(Folder(dir) / PathFromUtf8("Café")));
    }

    void folderNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem");
        // Several of these come close to a reserved device name without being one: con2 and Cons
        // have a letter or digit too many, COM0 has the digit 0, and LPT10 has two digits.
        for (const char* plain : {"Neon", "Neon 2", "con2", "Cons", "COM0", "LPT10", "a.b", ".neon",
                                  "NULL", "CON2.txt", "Café"})
            QTest::newRow(plain) << QString::fromUtf8(plain) << "";
        QTest::newRow("empty") << ""
                               << "is empty";
        QTest::newRow("dot") << "."
                             << "is \".\", which names a folder that is already there";
        QTest::newRow("dot dot") << ".."
                                 << "is \"..\", which names a folder that is already there";
        QTest::newRow("slash") << "a/b"
                               << "contains the character /";
        QTest::newRow("backslash") << "..\\up"
                                   << "contains the character \\";
        QTest::newRow("colon") << "C:"
                               << "contains the character :";
        QTest::newRow("quote") << "a\"b"
                               << "contains the character \"";
        QTest::newRow("star") << "*"
                              << "contains the character *";
        // The characters are reported in the order they first appear: the colon, the question
        // mark, then the angle bracket. The second colon and the second question mark are not
        // listed again.
        QTest::newRow("each once, in order") << "a:b?c:<d?"
                                             << "contains the characters : ? <";
        // A control character would be invisible in a message, or break its line, so it is given
        // by its code point.
        QTest::newRow("line break") << "a\nb"
                                    << "contains the character U+000A";
        QTest::newRow("trailing dot") << "Neon."
                                      << "ends with a dot";
        QTest::newRow("trailing blank") << "Neon "
                                        << "ends with a blank";
        // Such a name also ends with a blank, but only the more telling problem is reported.
        QTest::newRow("blanks") << "   "
                                << "is only blanks";
        const char* device = "is a device name that Windows reserves";
        // Letter case does not matter, and neither does what follows the first dot: NUL.tar.gz
        // counts as NUL. Blanks before that dot are passed over as well, so "CON .txt" counts as
        // CON.
        for (const char* name : {"CON", "con", "PRN", "Aux", "nul", "COM1", "com9", "LPT1", "lpt9",
                                 "con.txt", "Lpt1.jpg", "NUL.tar.gz", "CON .txt"})
            QTest::newRow(name) << name << device;
        QTest::newRow("device and dot") << "CON." << QString("%1 and ends with a dot").arg(device);
        QTest::newRow("characters and dot") << "a:b."
                                            << "contains the character : and ends with a dot";
    }
    void folderNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, problem);
        QCOMPARE(QString::fromStdString(FolderNameProblem(name.toStdString())), problem);
        // The yes-or-no answer must agree with the text on each row: a name is plain exactly when
        // it has no problem.
        QCOMPARE(IsPlainFolderName(name.toStdString()), problem.isEmpty());
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem");
        // Appended when the name contains a slash, a backslash or a colon. Both kinds of separator
        // are refused on any platform, so a skin gives the same answer wherever it is checked.
        const QString path = ", so it names a path rather than one file";
        QTest::newRow("plain") << "back.jpg"
                               << "";
        QTest::newRow("blanks and dots inside") << "my back. v2.jpg"
                                                << "";
        QTest::newRow("empty") << ""
                               << "is empty";
        QTest::newRow("dot dot") << ".."
                                 << "is \"..\", which names a folder, not a file";
        QTest::newRow("dot") << "."
                             << "is \".\", which names a folder, not a file";
        QTest::newRow("climbs with slashes") << "../../x.jpg"
                                             << "contains the character /" + path;
        QTest::newRow("climbs with backslashes") << "..\\x.jpg"
                                                 << "contains the character \\" + path;
        QTest::newRow("drive") << "C:x.jpg"
                               << "contains the character :" + path;
        QTest::newRow("absolute") << "/etc/passwd"
                                  << "contains the character /" + path;
        QTest::newRow("both separators") << "a/b\\c"
                                         << "contains the characters / \\" + path;
        QTest::newRow("device") << "nul.jpg"
                                << "is a device name that Windows reserves";
    }
    void fileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, problem);
        QCOMPARE(QString::fromStdString(FileNameProblem(name.toStdString())), problem);
    }

    void fileInFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem");
        const QString path = ", so it names a path rather than one file";
        // The folder Neon is never created, so the answer has to come from the path alone and not
        // from what is on disk. The first rows show that a relative folder, a trailing separator,
        // or parts such as a/.. do not make a good name look as if it left the folder.
        QTest::newRow("plain") << "<dir>/Neon"
                               << "back.jpg"
                               << "";
        QTest::newRow("folder given relative") << "Neon"
                                               << "back.jpg"
                                               << "";
        QTest::newRow("folder with a trailing separator") << "<dir>/Neon/"
                                                          << "back.jpg"
                                                          << "";
        QTest::newRow("folder not normal") << "<dir>/a/../Neon/."
                                           << "back.jpg"
                                           << "";
        // Three dots are an ordinary file name; only one or two dots name a folder.
        QTest::newRow("three dots") << "<dir>/Neon"
                                    << "..."
                                    << "";
        QTest::newRow("climbs") << "<dir>/Neon"
                                << "../../x.jpg"
                                << "contains the character /" + path;
        QTest::newRow("climbs on Windows") << "<dir>/Neon"
                                           << "..\\x.jpg"
                                           << "contains the character \\" + path;
        QTest::newRow("parent") << "<dir>/Neon"
                                << ".."
                                << "is \"..\", which names a folder, not a file";
        QTest::newRow("absolute") << "<dir>/Neon"
                                  << "/etc/passwd"
                                  << "contains the character /" + path;
        QTest::newRow("empty") << "<dir>/Neon"
                               << ""
                               << "is empty";
    }
    void fileInFolder()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        folder.replace("<dir>", dir.path());
        QCOMPARE(QString::fromStdString(
                     FileInFolderProblem(PathFromUtf8(folder.toStdString()), name.toStdString())),
                 problem);
    }

    void consoleNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem");
        const QString allowed = "AZaz09 !#$%&'()-.@[]^_`{}~";
        QTest::newRow("every allowed character") << allowed << "";
        // Unlike a folder or file name, an empty console name is no problem.
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("42 characters") << QString(42, 'x') << "";
        QTest::newRow("43 characters") << QString(43, 'x') << "longer than 42 characters";
        // The length is counted in characters and not in bytes: 41 letters and é make 42
        // characters but 43 bytes in UTF-8, so only the character itself is reported.
        QTest::newRow("42 characters, one not allowed")
            << QString(41, 'x') + QString::fromUtf8("é")
            << QString::fromUtf8("has a character the console does not allow: é");
        // The plus sign occurs twice and is listed once, between é and è, where it first appears.
        // The euro sign comes last.
        QTest::newRow("each once, in order")
            << QString::fromUtf8("Café+Crème+€")
            << QString::fromUtf8("has characters the console does not allow: é + è €");
        QTest::newRow("both")
            << QString(50, 'x') + ","
            << "longer than 42 characters and has a character the console does not allow: ,";
        QTest::newRow("colon") << "a:b"
                               << "has a character the console does not allow: :";
        QTest::newRow("control") << "a\tb"
                                 << "has a character the console does not allow: U+0009";
        // This character takes two units in a QString and four bytes in UTF-8, yet must be
        // reported whole and as one character, which the singular wording also shows.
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

// Makes a main function that runs the tests without an application object. The class is declared
// in a source file rather than a header, so the code that moc generates for it has to be included
// below, after the class is complete.
QTEST_APPLESS_MAIN(TestSkinFiles)
#include "test_skinfiles.moc"
