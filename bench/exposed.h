#pragma once

// For the start-up figure: once the program's first window is exposed, prints
//   exposed <MonotonicNs() at the expose> <VmRSS kB> <VmHWM kB>
// with the memory read after that expose, and so the first paint, is handled,
// and then quits the event loop. Call before showing the window.
void ReportFirstExpose();
