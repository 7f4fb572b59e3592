// Start-up: Tavel's main window against a bare Qt Widgets window, each started
// as a fresh process many times in turn on the same X server.
#include "figures.h"
#include "measure.h"

#include <cstdio>
#include <optional>
#include <sstream>

namespace {

struct Start {
    double ms = 0;   // from just before the process started to its window's first expose
    long rssKb = 0;  // once exposed
    long hwmKb = 0;
};

std::optional<Start> StartOnce(const QString& program)
{
    const ChildRun run = RunChild({program});
    std::istringstream report(run.output);
    std::string word;
    long long exposedNs = 0;
    Start start;
    if (!(report >> word >> exposedNs >> start.rssKb >> start.hwmKb) || word != "exposed" ||
        run.exitCode != 0) {
        std::fprintf(stderr, "%s reported no expose\n", qPrintable(program));
        return std::nullopt;
    }
    start.ms = double(exposedNs - run.spawnedNs) / 1e6;
    return start;
}

struct Starts {
    std::vector<double> ms, rss, hwm;
    void add(const Start& s)
    {
        ms.push_back(s.ms);
        rss.push_back(double(s.rssKb));
        hwm.push_back(double(s.hwmKb));
    }
};

QString Mb(double kb)
{
    return Fixed(kb / 1024, 1) + QStringLiteral(" MB");
}

} // namespace

int RunStartup(const QStringList& args)
{
    if (args.size() < 2)
        return 2;
    const QString tavel = args[0], bare = args[1];
    const int runs = args.size() > 2 ? args[2].toInt() : 20;

    // Two unmeasured starts each fill the file cache and fontconfig's cache.
    for (int i = 0; i < 2; ++i)
        if (!StartOnce(tavel) || !StartOnce(bare))
            return 1;
    Starts t, b;
    for (int i = 0; i < runs; ++i) {
        // Alternating which goes first cancels any after-effect of the previous run.
        const bool tavelFirst = i % 2 == 0;
        const auto first = StartOnce(tavelFirst ? tavel : bare);
        const auto second = StartOnce(tavelFirst ? bare : tavel);
        if (!first || !second)
            return 1;
        (tavelFirst ? t : b).add(*first);
        (tavelFirst ? b : t).add(*second);
    }

    const double time = Median(t.ms) / Median(b.ms);
    Row(QStringLiteral("Start-up to window mapped, Tavel / bare"), QStringLiteral("<= 1.25"),
        Fixed(time), time <= 1.25,
        QStringLiteral("%1 ms vs %2 ms, medians of %3 starts each under Xvfb")
            .arg(Fixed(Median(t.ms), 1), Fixed(Median(b.ms), 1))
            .arg(runs));
    const double rss = Median(t.rss) / Median(b.rss);
    Row(QStringLiteral("Resident memory once mapped, Tavel / bare"), QStringLiteral("<= 1.3"),
        Fixed(rss), rss <= 1.3,
        QStringLiteral("VmRSS %1 vs %2; VmHWM %3 vs %4")
            .arg(Mb(Median(t.rss)), Mb(Median(b.rss)), Mb(Median(t.hwm)), Mb(Median(b.hwm))));
    return 0;
}
