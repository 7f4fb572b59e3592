// The program as it starts: a skin.ini named on the command line is open when
// the main window first shows.
#include "app/startup.h"
#include "canvas/canvasview.h"
#include "canvas/itemlayer.h"
#include "windows/frmmain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

int failures = 0;

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "FAIL: %s\n", what);
        ++failures;
    }
}

} // namespace

int main(int, char*[])
{
    QTemporaryDir work;
    QDir(work.path()).mkpath("Neon");
    QFile ini(work.filePath("Neon/skin.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write("SkinName \"Neon\",\"Neon\"\r\n\r\n[Skin_Neon]\r\n\r\n"
              "Text         = 100,20,0.5,0xFFFFFF,0,\"<Time>\"\r\n");
    ini.close();
    // Relative, as a shell passes it: the program makes it absolute.
    QDir::setCurrent(work.path());
    QByteArray program = "tavel", file = "Neon/skin.ini";
    char* argv[] = {program.data(), file.data(), nullptr};
    int argc = 2;

    bool checked = false;
    const int exitCode = RunTavel(argc, argv, [&] {
        frmMain* window = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* main = qobject_cast<frmMain*>(top))
                window = main;
        Check(window, "a main window");
        if (window) {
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
