#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What the command line, tavel [skin.ini], asks for.
struct CommandLine {
    enum class Action { Run, Help, Version, Refuse };
    Action action = Action::Run;
    QString file;    // the skin.ini to open; empty for none
    QString problem; // why the command line is refused
};

// Reads the arguments after the program's name. The options are --help and
// --version; any other argument starting with "-" is refused, but for "-"
// alone and whatever follows "--", which are file names.
CommandLine ReadCommandLine(const QStringList& arguments);

// Runs Tavel: the application, the document and the main window, shown centred
// on the screen. beforeShow runs once everything is built, just before showing.
// --help and --version print their line and end at once, and a command line
// that is refused ends with status 2, each without a window.
int RunTavel(int argc, char* argv[], const std::function<void()>& beforeShow = {});
