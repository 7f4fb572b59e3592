#pragma once

#include <QStringList>

// The figure groups of tavel_bench; each prints its rows of the table.
int RunStartup(const QStringList& args);  // <tavel_window> <bare_window> <buttons_window> [runs]
int RunPictures(const QStringList& args); // [runs]
int RunDecode(const QStringList& args); // full|scaled|header|idle <path>: one child of RunPictures
// [carry|memory|add|overlap|session|undo|history ...]
int RunItems(const QStringList& args);
// [items ...|free|inprocess]: File > Open from an empty skin to 200 000 items
int RunOpening(const QStringList& args);
int RunDialogs(const QStringList& args);   // Preview Skin, Check Skin and Save INI over a skin
int RunPreviews(const QStringList& args);  // Preview INI at 100 000 items; the previews' memory
int RunCrowds(const QStringList& args);    // commands on crowds at 100 000 and 200 000 items
int RunSelecting(const QStringList& args); // [all|band ...]: Select All and a move, a band
int RunZooming(const QStringList& args);   // [carry]: the canvas at 200 % against 85 %
// Figures against the recorded run's code, whose tavel_bench TAVEL_BENCH_RECORDED names
int RunRecorded(const QStringList& args);
