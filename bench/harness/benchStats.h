#pragma once
// Small helpers shared by the benchmark programs: collect samples, print their spread.
#include <QString>
#include <QTextStream>
#include <algorithm>
#include <vector>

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
