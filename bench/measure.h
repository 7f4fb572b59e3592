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

// Runs act runs times and gives the median duration in milliseconds.
double MedianMs(int runs, const std::function<void()>& act);

// Runs a and b in turn, runs times each, so that a change in the machine's load
// falls on both alike; gives the median milliseconds of each.
std::pair<double, double> AlternatingMedianMs(int runs, const std::function<void()>& a,
                                              const std::function<void()>& b);

// A "Vm..." field of /proc/self/status, in kB; -1 when missing.
long StatusKb(const char* field);

struct ChildRun {
    std::int64_t spawnedNs = 0;  // MonotonicNs() just before the process was started
    std::string output;          // everything it wrote to its standard output
    int exitCode = -1;
};

// Starts argv[0] with the given arguments and this environment, and waits for it.
ChildRun RunChild(const QStringList& argv);

// One row of the table ./build.sh bench prints, and a note below it.
void Row(const QString& figure, const QString& goal, const QString& measured, bool met,
         const QString& details);
void Note(const QString& text);

QString Fixed(double value, int decimals = 2);
