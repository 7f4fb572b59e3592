// Start-up: Tavel's main window against a bare Qt Widgets window, each started
// as a fresh process many times in turn on the same X server.
#include "figures.h"
#include "measure.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>

namespace {

// Between starts, as a user starts a program on an idle machine: what a start
// just before left warm (the processor's caches, its clock) has cooled.
constexpr std::chrono::milliseconds kPause(150);

struct Start {
    double ms = 0;  // from just before the process started to its first paint being flushed
    long rssKb = 0; // once painted
    long hwmKb = 0;
};

std::optional<Start> StartOnce(const QString& program)
{
    std::this_thread::sleep_for(kPause);
    const ChildRun run = RunChild({program});
    std::istringstream report(run.output);
    std::string word;
    long long paintedNs = 0;
    Start start;
    if (!(report >> word >> paintedNs >> start.rssKb >> start.hwmKb) || word != "painted" ||
        run.exitCode != 0) {
        std::fprintf(stderr, "%s reported no paint\n", qPrintable(program));
        return std::nullopt;
    }
    start.ms = double(paintedNs - run.spawnedNs) / 1e6;
    return start;
}

struct Starts {
    std::vector<double> ms, rssMb, hwmMb;
    void add(const Start& s)
    {
        ms.push_back(s.ms);
        rssMb.push_back(double(s.rssKb) / 1024);
        hwmMb.push_back(double(s.hwmKb) / 1024);
    }
};

// Each pair's ratio: its spread shows how well the ratio of the medians is resolved.
QString PairRatios(const std::vector<double>& tavel, const std::vector<double>& bare)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < tavel.size(); ++i)
        ratios.push_back(tavel[i] / bare[i]);
    return QStringLiteral("ratio of each pair ") + MedianWithIqr(ratios, 3, {});
}

} // namespace

int RunStartup(const QStringList& args)
{
    if (args.size() < 3)
        return 2;
    const QString tavel = args[0], bare = args[1], buttons = args[2];
    const int runs = args.size() > 3 ? args[3].toInt() : 120;
    const double goal = 1.05;

    // Unmeasured starts fill the file cache and fontconfig's cache first.
    for (int i = 0; i < 3; ++i)
        if (!StartOnce(tavel) || !StartOnce(bare) || !StartOnce(buttons))
            return 1;
    Starts t, b, f;
    for (int i = 0; i < runs; ++i) {
        // Rotating which goes first cancels any after-effect of the previous start.
        const std::pair<const QString*, Starts*> order[] = {
            {&tavel, &t}, {&bare, &b}, {&buttons, &f}};
        for (int k = 0; k < 3; ++k) {
            const auto& [program, starts] = order[(i + k) % 3];
            const auto start = StartOnce(*program);
            if (!start)
                return 1;
            starts->add(*start);
        }
    }

    const double time = Median(t.ms) / Median(b.ms);
    Row(QStringLiteral("Start-up to first paint, Tavel / bare"), QStringLiteral("<= 1.05"),
        Fixed(time), time <= goal,
        QStringLiteral("%1 vs %2, medians of %3 starts each under Xvfb, %5 ms apart; %4")
            .arg(MedianWithIqr(t.ms, 1, QStringLiteral("ms")),
                 MedianWithIqr(b.ms, 1, QStringLiteral("ms")))
            .arg(runs)
            .arg(PairRatios(t.ms, b.ms))
            .arg(kPause.count()));
    const double rss = Median(t.rssMb) / Median(b.rssMb);
    Row(QStringLiteral("Resident memory once painted, Tavel / bare"), QStringLiteral("<= 1.05"),
        Fixed(rss), rss <= goal,
        QStringLiteral("VmRSS %1 vs %2; VmHWM %3 vs %4")
            .arg(MedianWithIqr(t.rssMb, 1, QStringLiteral("MB")),
                 MedianWithIqr(b.rssMb, 1, QStringLiteral("MB")),
                 MedianWithIqr(t.hwmMb, 1, QStringLiteral("MB")),
                 MedianWithIqr(b.hwmMb, 1, QStringLiteral("MB"))));
    Note(QStringLiteral("Start-up: each start is timed from just before the process is spawned "
                        "to the end of its first paint, flushed to the window (both read "
                        "CLOCK_MONOTONIC); memory is read then. Tavel, the bare window and the "
                        "bare window with the add buttons start in turn, each after a pause of "
                        "%1 ms, after three unmeasured starts each.")
             .arg(kPause.count()));
    Note(
        QStringLiteral("Start-up floor: the bare window with only Tavel's seven add buttons added, "
                       "in their face (Arial Narrow 14.25 pt bold, here Liberation Sans Narrow), "
                       "is %1 times the bare window to the first paint (%2; %3).")
            .arg(Fixed(Median(f.ms) / Median(b.ms)), MedianWithIqr(f.ms, 1, QStringLiteral("ms")),
                 PairRatios(f.ms, b.ms)));
    return 0;
}
