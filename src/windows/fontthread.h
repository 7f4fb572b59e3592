#pragma once

#include <functional>

// Runs each job in turn on one thread kept for font work ahead of the window: loading
// fontconfig, laying out texts. A laid-out text keeps the font engines of the thread that
// laid it out, which hold that thread's own font files open, so the thread is kept to the
// end of the process. One thread for both keeps one heap and one stack for them. Where no
// thread can be started, the job runs at once on the caller's.
void RunOnFontThread(std::function<void()> job);
