#pragma once

// For the start-up figure: once the program's first paint is done and flushed
// to the window, prints
//   painted <MonotonicNs() then> <VmRSS kB> <VmHWM kB>
// and quits the event loop. Call before showing the window.
void ReportFirstPaint();
