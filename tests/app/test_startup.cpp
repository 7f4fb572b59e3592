// The program as it starts: what its command line asks for, and a skin.ini
// named on it open when the main window first shows.
#include "app/startup.h"
#include "canvas/canvasview.h"
#include "canvas/itemlayer.h"
#include "windows/frmmain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// Failed checks of the whole run; main makes the exit status of it.
int failures = 0;

// Reports a failure and goes on, so that one run lists all that failed.
void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "FAIL: %s\n", what);
        ++failures;
    }
}

void CheckCommandLines()
{
    using Action = CommandLine::Action;
    // The rows fix how arguments weigh against each other: an option counts after a file name too,
    // a second file is refused, "--" makes the "--help" after it a file name, and "-" alone is a
    // file name.
    const struct {
        QStringList arguments;
        Action action;
        QString file;
    } cases[] = {
        {{}, Action::Run, ""},
        {{"skin.ini"}, Action::Run, "skin.ini"},
        {{"--help"}, Action::Help, ""},
        {{"skin.ini", "--version"}, Action::Version, ""},
        {{"--bogus"}, Action::Refuse, ""},
        {{"-h", "skin.ini"}, Action::Refuse, ""},
        {{"a.ini", "b.ini"}, Action::Refuse, ""},
        {{"--", "--help"}, Action::Run, "--help"},
        {{"-"}, Action::Run, "-"},
    };
    for (const auto& c : cases) {
        const CommandLine read = ReadCommandLine(c.arguments);
        const QByteArray what = "command line: tavel " + c.arguments.join(' ').toUtf8();
        Check(read.action == c.action && read.file == c.file, what.constData());
        // A problem is given exactly when the line is refused: the two sides differ when Refuse
        // comes with a text, or another action with none.
        Check((read.action == Action::Refuse) != read.problem.isEmpty(), what.constData());
    }
}

// The built program as a shell runs it: what it prints where, and its status.
void CheckProgramOutput(int argc, char* argv[])
{
    // Lives only as long as this function, since a process may have one application object at a
    // time and RunTavel needs its own afterwards.
    QCoreApplication application(argc, argv);
    const struct {
        QStringList arguments;
        int status;
        QByteArray out;
        QByteArray error;
    } runs[] = {
        {{"--help"}, 0, "Usage: tavel [skin.ini]\n", ""},
        {{"--version"}, 0, "Tavel 1.0.5\n", ""},
        {{"--bogus", "skin.ini"},
         2,
         "",
         "tavel: unknown option --bogus\nUsage: tavel [skin.ini]\n"},
    };
    for (const auto& run : runs) {
        QProcess program;
        program.start(QStringLiteral(TAVEL_PROGRAM), run.arguments);
        // False after 20 seconds without an end, which the next check counts as a failure.
        const bool ended = program.waitForFinished(20000);
        const QByteArray what = "tavel " + run.arguments.join(' ').toUtf8();
        // An exit code means something only after a normal exit, so a crash is told apart first.
        Check(ended && program.exitStatus() == QProcess::NormalExit &&
                  program.exitCode() == run.status,
              what.constData());
        Check(program.readAllStandardOutput() == run.out, (what + ": standard output").constData());
        Check(program.readAllStandardError() == run.error, (what + ": standard error").constData());
    }
}

} // namespace

// The command line is checked first without a window, then in the built program, and last RunTavel
// is run inside this process, where the callback can look at the window's objects.
int main(int argc, char* argv[])
{
    CheckCommandLines();
    CheckProgramOutput(argc, argv);

    QTemporaryDir work;
    QDir(work.path()).mkpath("Neon");
    QFile ini(work.filePath("Neon/skin.ini"));
    ini.open(QIODevice::WriteOnly);
    // The section has one Text line, hence the one item that the canvas is asked for below.
    ini.write("SkinName \"Neon\",\"Neon\"\r\n\r\n[Skin_Neon]\r\n\r\n"
              "Text         = 100,20,0.5,0xFFFFFF,0,\"<Time>\"\r\n");
    ini.close();
    // Relative, as a shell passes it: the program makes it absolute.
    QDir::setCurrent(work.path());
    // RunTavel takes writable strings, as main does; these arrays own the characters and so have
    // to outlive the call.
    QByteArray program = "tavel", file = "Neon/skin.ini";
    char* skinArgv[] = {program.data(), file.data(), nullptr};
    int skinArgc = 2;

    // Set by the callback. A run that ended with 0 before building a window would otherwise pass.
    bool checked = false;
    const int exitCode = RunTavel(skinArgc, skinArgv, [&] {
        frmMain* window = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* main = qobject_cast<frmMain*>(top))
                window = main;
        Check(window, "a main window");
        if (window) {
            // Save being enabled stands for an open project.
            Check(window->findChild<QAction*>("mnuFileSave")->isEnabled(), "the project is open");
            Check(window->canvas().items()->itemCount() == 1, "the skin's item is shown");
        }
        checked = true;
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    Check(checked, "the window was built");
    Check(exitCode == 0, "the program ended well");
    std::printf("%s\n", failures ? "test_startup: FAILED" : "test_startup: passed");
    return failures ? 1 : 0;
}
