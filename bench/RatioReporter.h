#pragma once

#include <cstdio>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

// Prints the benchmarks as the console reporter does and keeps each one's time per
// iteration, so that a program can print how two of them compare. With repetitions
// the median is compared, whether or not the single runs are reported too.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[name] = seconds;
            else if (run.run_type == Run::RT_Iteration)
                singles_[name] = seconds;
        }
    }

    // "<label>: 1.23x (goal: <goal>)" for the time of `ours` over that of `reference`.
    void printRatio(const std::string& ours, const std::string& reference, const char* label, const char* goal) const
    {
        const double a = seconds(ours);
        const double b = seconds(reference);
        if (a > 0 && b > 0)
            std::printf("%s: %.2fx (goal: %s)\n", label, a / b, goal);
    }

    // "<label>: 12.3 ms (goal: <goal>)" for the time of `name` per iteration.
    void printTime(const std::string& name, const char* label, const char* goal) const
    {
        if (const double s = seconds(name); s > 0)
            std::printf("%s: %.1f ms (goal: %s)\n", label, s * 1000, goal);
    }

private:
    // The median when there were repetitions, otherwise the one run; 0 when it did not run.
    double seconds(const std::string& name) const
    {
        for (const auto* times : {&medians_, &singles_})
            if (const auto it = times->find(name); it != times->end())
                return it->second;
        return 0;
    }

    std::map<std::string, double> medians_;
    std::map<std::string, double> singles_;
};
