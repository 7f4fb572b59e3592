// Tavel's benchmarks; ./build.sh bench runs every sub-command and prints their rows as one table.
#include "figures.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <utility>

int main(int argc, char* argv[])
{
    const char* command = argc > 1 ? argv[1] : "";
    // The canvas actions need widgets; everything else needs no more than the core.
    const std::pair<const char*, int (*)(const QStringList&)> canvasCommands[] = {
        {"items", RunItems}, {"opening", RunOpening}, {"selecting", RunSelecting}, {"zooming", RunZooming}};
    for (const auto& [name, run] : canvasCommands)
        if (std::strcmp(command, name) == 0) {
            QApplication app(argc, argv);
            return run(QApplication::arguments().mid(2));
        }
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(2);
    if (std::strcmp(command, "startup") == 0)
        return RunStartup(args);
    if (std::strcmp(command, "pictures") == 0)
        return RunPictures(args);
    if (std::strcmp(command, "decode") == 0)
        return RunDecode(args);
    std::fprintf(stderr,
                 "usage: %s startup <tavel_window> <bare_window> <buttons_window> [runs] | "
                 "pictures [runs] | items [figure ...] | opening | selecting [all|band ...] | zooming [carry]\n",
                 argv[0]);
    return 2;
}
