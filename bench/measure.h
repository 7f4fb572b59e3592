#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <time.h>

// The clock both a launcher and the program it starts read, so their readings compare.
inline std::int64_t MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

double Median(std::vector<double> samples);

// The lower quartile, the median and the upper quartile of the samples.
struct Spread {
    double q1 = 0, median = 0, q3 = 0;
};
Spread Quartiles(std::vector<double> samples);

// The interquartile range, the spread of the middle half of the samples.
double Iqr(std::vector<double> samples);
// "<median> <unit> (IQR <iqr>)", the way every figure's details show a sample.
QString MedianWithIqr(const std::vector<double>& samples, int decimals, const QString& unit);
// "<median> ms (IQR <q1>-<q3>)", a table cell of milliseconds.
QString MsQuartiles(const Spread& s, int decimals = 3);

// Runs act runs times and gives each duration in milliseconds, or their median.
std::vector<double> SamplesMs(int runs, const std::function<void()>& act);
double MedianMs(int runs, const std::function<void()>& act);

// Runs a and b in turn, runs times each, so that a change in the machine's load
// falls on both alike; gives the milliseconds of each run, or the medians.
std::pair<std::vector<double>, std::vector<double>>
AlternatingSamplesMs(int runs, const std::function<void()>& a, const std::function<void()>& b);
std::pair<double, double> AlternatingMedianMs(int runs, const std::function<void()>& a,
                                              const std::function<void()>& b);

// A "Vm..." field of /proc/self/status, in kB; -1 when missing.
long StatusKb(const char* field);
// The heap the program holds, in kB, as glibc counts it: what is allocated, whether
// or not it lies on pages freed before.
long HeapInUseKb();

struct ChildRun {
    std::int64_t spawnedNs = 0; // MonotonicNs() just before the process was started
    std::string output;         // everything it wrote to its standard output
    int exitCode = -1;
};

// Starts argv[0] with the given arguments and this environment, and waits for it.
ChildRun RunChild(const QStringList& argv);

// Runs what the event loop would run next: the paint of the changes, then deferred deletes.
void Settle();

// One row of the table ./build.sh bench prints, and a note below it.
void Row(const QString& figure, const QString& goal, const QString& measured, bool met,
         const QString& details);
void Note(const QString& text);

QString Fixed(double value, int decimals = 2);
