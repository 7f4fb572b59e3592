/*
 * Turns repeated timings into medians and quartiles, reads the process's own memory figures, and
 * runs child programs with their output captured. The timing helpers build on SamplesMs, and their
 * samples pass through Quantile before Fixed puts them into text. Row and Note print tab-separated
 * lines to standard output, each starting with its kind. Empty samples give 0 rather than an
 * error.
 */
#include "measure.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The sample of rank fraction * (n - 1), rounded; for the median that is the upper middle one.
double Quantile(std::vector<double>& samples, double fraction)
{
    if (samples.empty())
        return 0;
    // With four samples the median's rank is lround(1.5) = 2, the third smallest, and the lower
    // quartile's is lround(0.75) = 1.
    const auto rank = samples.begin() + std::lround(fraction * double(samples.size() - 1));
    // A partial sort is enough: only the element at rank has to land where a full sort would put
    // it.
    std::nth_element(samples.begin(), rank, samples.end());
    return *rank;
}

} // namespace

double Median(std::vector<double> samples)
{
    return Quantile(samples, 0.5);
}

Spread Quartiles(std::vector<double> samples)
{
    // The three calls reorder the same local copy, which is harmless because nth_element accepts
    // any starting order.
    return {Quantile(samples, 0.25), Quantile(samples, 0.5), Quantile(samples, 0.75)};
}

double Iqr(std::vector<double> samples)
{
    const Spread spread = Quartiles(std::move(samples));
    return spread.q3 - spread.q1;
}

QString MedianWithIqr(const std::vector<double>& samples, int decimals, const QString& unit)
{
    const QString value = Fixed(Median(samples), decimals);
    // Both texts go into one arg call, so a percent sign in the unit is not taken for a
    // placeholder.
    return QStringLiteral("%1 (IQR %2)")
        .arg(unit.isEmpty() ? value : value + QLatin1Char(' ') + unit,
             Fixed(Iqr(samples), decimals));
}

QString MsQuartiles(const Spread& s, int decimals)
{
    return QStringLiteral("%1 ms (IQR %2-%3)")
        .arg(Fixed(s.median, decimals), Fixed(s.q1, decimals), Fixed(s.q3, decimals));
}

std::vector<double> SamplesMs(int runs, const std::function<void()>& act)
{
    std::vector<double> samples;
    QElapsedTimer timer;
    for (int run = 0; run < runs; ++run) {
        timer.start();
        act();
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return samples;
}

double MedianMs(int runs, const std::function<void()>& act)
{
    return Median(SamplesMs(runs, act));
}

std::pair<std::vector<double>, std::vector<double>>
AlternatingSamplesMs(int runs, const std::function<void()>& a, const std::function<void()>& b)
{
    std::vector<double> as, bs;
    for (int run = 0; run < runs; ++run) {
        // One run gives exactly one sample, so front() is valid.
        as.push_back(SamplesMs(1, a).front());
        bs.push_back(SamplesMs(1, b).front());
    }
    return {as, bs};
}

std::pair<double, double> AlternatingMedianMs(int runs, const std::function<void()>& a,
                                              const std::function<void()>& b)
{
    const auto [as, bs] = AlternatingSamplesMs(runs, a, b);
    return {Median(as), Median(bs)};
}

long StatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ':';
    // The colon in the prefix keeps a field from matching a longer name; stol skips the blanks
    // before the number and stops at the unit.
    for (std::string line; std::getline(status, line);)
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    return -1;
}

long HeapInUseKb()
{
    const struct mallinfo2 heap = mallinfo2();
    // Blocks that malloc maps on their own are counted in hblkhd, apart from uordblks.
    return long((heap.uordblks + heap.hblkhd) / 1024);
}

ChildRun RunChild(const QStringList& argv)
{
    std::vector<QByteArray> bytes;
    for (const QString& arg : argv)
        bytes.push_back(arg.toLocal8Bit());
    // These pointers lead into the arrays in bytes, which must stay unchanged until the spawn.
    std::vector<char*> args;
    for (QByteArray& arg : bytes)
        args.push_back(arg.data());
    args.push_back(nullptr);

    ChildRun run;
    int out[2];
    if (pipe(out) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    pid_t pid = 0;
    run.spawnedNs = MonotonicNs();
    const int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent holds a write end, the read loop below would never see end of file.
    close(out[1]);
    if (!failed) {
        char buffer[4096];
        // Drained before waiting, since a child blocked on a full pipe would never exit.
        for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
            run.output.append(buffer, std::size_t(n));
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal gives -1, as does one that never started.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    } else {
        std::fprintf(stderr, "cannot start %s: %s\n", args[0], std::strerror(failed));
    }
    close(out[0]);
    return run;
}

void Row(const QString& figure, const QString& goal, const QString& measured, bool met,
         const QString& details)
{
    std::printf("row\t%s\t%s\t%s\t%s\t%s\n", qPrintable(figure), qPrintable(goal),
                qPrintable(measured), met ? "met" : "missed", qPrintable(details));
    std::fflush(stdout);
}

void Note(const QString& text)
{
    std::printf("note\t%s\n", qPrintable(text));
    std::fflush(stdout);
}

QString Fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

void Settle()
{
    QCoreApplication::processEvents();
    // processEvents alone leaves deferred deletes pending, so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
