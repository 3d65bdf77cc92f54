#pragma once

#include <cstdio>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

// Prints the benchmarks as the console reporter does and keeps each one's time per
// iteration, so that a program can print how two of them compare.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            seconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }

    // "<label>: 1.23x (goal: <goal>)" for the time of `ours` over that of `reference`.
    void printRatio(const std::string& ours, const std::string& reference, const char* label, const char* goal) const
    {
        const auto a = seconds_.find(ours);
        const auto b = seconds_.find(reference);
        if (a != seconds_.end() && b != seconds_.end() && a->second > 0 && b->second > 0)
            std::printf("%s: %.2fx (goal: %s)\n", label, a->second / b->second, goal);
    }

private:
    std::map<std::string, double> seconds_;
};
