#include "measure.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

double Median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    const auto middle = samples.begin() + samples.size() / 2;
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

double MedianMs(int runs, const std::function<void()>& act)
{
    std::vector<double> samples;
    QElapsedTimer timer;
    for (int run = 0; run < runs; ++run) {
        timer.start();
        act();
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return Median(std::move(samples));
}

std::pair<double, double> AlternatingMedianMs(int runs, const std::function<void()>& a,
                                              const std::function<void()>& b)
{
    std::vector<double> as, bs;
    for (int run = 0; run < runs; ++run) {
        as.push_back(MedianMs(1, a));
        bs.push_back(MedianMs(1, b));
    }
    return {Median(std::move(as)), Median(std::move(bs))};
}

long StatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ':';
    for (std::string line; std::getline(status, line);)
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    return -1;
}

ChildRun RunChild(const QStringList& argv)
{
    std::vector<QByteArray> bytes;
    for (const QString& arg : argv)
        bytes.push_back(arg.toLocal8Bit());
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
    close(out[1]);
    if (!failed) {
        char buffer[4096];
        for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
            run.output.append(buffer, std::size_t(n));
        int status = 0;
        waitpid(pid, &status, 0);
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
