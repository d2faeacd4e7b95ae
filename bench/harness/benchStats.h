#pragma once
// Small helpers shared by the benchmark programs: collect samples, print their spread.
#include <QElapsedTimer>
#include <QString>
#include <QTextStream>
#include <algorithm>
#include <ctime>
#include <vector>

// The CPU time the calling thread has used, in milliseconds: what it ran, apart from the waits
// for a processor that a busy machine adds to the wall time.
inline double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct BenchStats {
    std::vector<double> samples;

    void add(double value) { samples.push_back(value); }

    double quantile(double q) const
    {
        if (samples.empty())
            return 0;
        std::vector<double> sorted = samples;
        std::sort(sorted.begin(), sorted.end());
        const size_t index = std::min(sorted.size() - 1, size_t(q * double(sorted.size() - 1) + 0.5));
        return sorted[index];
    }

    // One line: name, count, min, median, p95, max in the given unit.
    void print(const QString &name, const QString &unit) const
    {
        QTextStream out(stdout);
        out << name << ": n=" << samples.size() << " min=" << quantile(0) << unit
            << " median=" << quantile(0.5) << unit << " p95=" << quantile(0.95) << unit
            << " max=" << quantile(1) << unit << Qt::endl;
    }
};

// Runs `work` `rounds` times and prints the spread of its durations in milliseconds.
template <class Work> void measure(const QString &name, int rounds, Work work)
{
    BenchStats stats;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        work();
        stats.add(double(clock.nsecsElapsed()) / 1e6);
    }
    stats.print(name, QStringLiteral(" ms"));
}

// Window benchmarks draw off screen unless told otherwise; call before the application object.
inline void offscreenUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
