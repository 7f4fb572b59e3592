#pragma once

#include <functional>

// Runs Tavel: the application, the document and the main window, shown centred
// on the screen. beforeShow runs once everything is built, just before showing.
int RunTavel(int argc, char* argv[], const std::function<void()>& beforeShow = {});
