#pragma once

// Under a file-size limit (ulimit -f) a write past it would end the program by
// SIGXFSZ, losing the unsaved skin; ignored, the write fails and saving says so.
void IgnoreFileSizeSignal();
