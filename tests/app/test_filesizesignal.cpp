// Under a file-size limit a save fails with a message and the earlier file
// whole; the program is not ended by SIGXFSZ.
#include "app/filesizesignal.h"
#include "app/startup.h"
#include "skinini/skinfiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "support/childprocess.h"

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

class TestFileSizeSignal : public QObject {
    Q_OBJECT
private slots:
#ifdef Q_OS_UNIX
    // The size limit and the signal's setting belong to a whole process, so a child takes them on,
    // and the parent reads the file afterwards without a limit.
    void writePastTheLimitFailsAndKeepsTheEarlierFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("skin.ini");
        QFile earlier(file);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
        earlier.close();
        const int ended = InChild([&] {
            // A signal ignored by whatever started the test would be inherited as ignored; the
            // default makes the next call do the work.
            std::signal(SIGXFSZ, SIG_DFL);
            IgnoreFileSizeSignal();
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            // The soft limit alone is lowered. The 7 bytes of "earlier" are within 16, the 4096 of
            // the new text are not.
            limit.rlim_cur = 16;
            setrlimit(RLIMIT_FSIZE, &limit);
            return !ReplaceFile(PathFromUtf8(file.toStdString()), std::string(4096, 'x'));
        });
        QCOMPARE(ended, 0);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("earlier"));
        // Hidden entries count too, so a temporary file left by the failed save would show.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList("skin.ini"));
    }

    void startUpIgnoresTheSignal()
    {
        // In a child, which runs the program as it starts, with the signal's default at first.
        const int ended = InChild([] {
            std::signal(SIGXFSZ, SIG_DFL);
            QByteArray program = "tavel";
            char* argv[] = {program.data(), nullptr};
            int argc = 1;
            bool ignored = false;
            RunTavel(argc, argv, [&] {
                struct sigaction action {};
                // With no new action given, sigaction only reads the present one.
                sigaction(SIGXFSZ, nullptr, &action);
                ignored = action.sa_handler == SIG_IGN;
                // Quits from within the event loop; a quit() called before the loop runs would
                // have no effect.
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            });
            return ignored;
        });
        QCOMPARE(ended, 0);
    }
#endif
};

QTEST_APPLESS_MAIN(TestFileSizeSignal)
#include "test_filesizesignal.moc"
