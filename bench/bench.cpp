// Tavel's benchmarks; ./build.sh bench runs every sub-command and prints their rows as one table.
#include "figures.h"

#include "windows/freedmemory.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

// One sub-command: the word that picks it on the command line, and the function whose result
// becomes the exit code.
struct Group {
    const char* name;
    int (*run)(const QStringList& args);
    bool widgets; // whether it makes windows; the others need no more than the core
};

constexpr Group kGroups[] = {
    {"startup", RunStartup, false},    {"pictures", RunPictures, false},
    {"decode", RunDecode, false},      {"items", RunItems, true},
    {"opening", RunOpening, true},     {"dialogs", RunDialogs, true},
    {"previews", RunPreviews, true},   {"crowds", RunCrowds, true},
    {"selecting", RunSelecting, true}, {"zooming", RunZooming, true},
    {"recorded", RunRecorded, false},
};

} // namespace

int main(int argc, char* argv[])
{
    // Read before Qt takes its own options out of argv, so the group's name has to come first.
    // With no argument the empty string matches no group and the usage is printed.
    const char* command = argc > 1 ? argv[1] : "";
    for (const Group& group : kGroups) {
        if (std::strcmp(command, group.name) != 0)
            continue;
        if (group.widgets) {
            ShareThreadHeaps(); // as Tavel starts
            QApplication app(argc, argv);
            // Drops the program's and the group's names, so "items carry undo" hands run the list
            // carry, undo. Options QApplication knows, such as -platform, are already gone from
            // it.
            return group.run(QApplication::arguments().mid(2));
        }
        // QCoreApplication connects to no display, which a QApplication would do even for a group
        // without windows.
        QCoreApplication app(argc, argv);
        return group.run(QCoreApplication::arguments().mid(2));
    }
    std::fprintf(stderr,
                 "usage: %s startup <tavel_window> <bare_window> <buttons_window> [runs] | "
                 "pictures [runs] | items [figure ...] | opening [items|free ...|inprocess] | dialogs | previews "
                 "| crowds | "
                 "selecting [all|band ...] | zooming [carry] | recorded\n",
                 argv[0]);
    return 2;
}
