// Tavel's benchmarks; ./build.sh bench runs every sub-command and prints their rows as one table.
#include "figures.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    const char* command = argc > 1 ? argv[1] : "";
    // The canvas actions need widgets; everything else needs no more than the core.
    if (std::strcmp(command, "items") == 0 || std::strcmp(command, "opening") == 0) {
        QApplication app(argc, argv);
        const QStringList args = QApplication::arguments().mid(2);
        return std::strcmp(command, "items") == 0 ? RunItems(args) : RunOpening(args);
    }
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(2);
    if (std::strcmp(command, "startup") == 0)
        return RunStartup(args);
    if (std::strcmp(command, "pictures") == 0)
        return RunPictures(args);
    if (std::strcmp(command, "decode") == 0)
        return RunDecode(args);
    std::fprintf(stderr, "usage: %s startup <tavel_window> <bare_window> <buttons_window> [runs] | pictures [runs] | items [figure ...] | opening\n",
                 argv[0]);
    return 2;
}
