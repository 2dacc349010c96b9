#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

// Durations of repeated runs of one operation, in milliseconds; each run timed on its own so
// the minimum, the median and the 95th percentile can be told apart.
class Samples
{
public:
    void add(double ms) { m_ms.push_back(ms); }
    bool empty() const { return m_ms.empty(); }
    size_t size() const { return m_ms.size(); }
    double min() const { return m_ms.empty() ? 0 : *std::min_element(m_ms.begin(), m_ms.end()); }
    double median() const { return quantile(0.5); }
    double p95() const { return quantile(0.95); }
    double quantile(double q) const
    {
        if (m_ms.empty())
            return 0;
        std::vector<double> sorted = m_ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1, size_t(q * double(sorted.size() - 1) + 0.5))];
    }

    // Writes name_ms (median) and name_min_ms, and with p95 also name_p95_ms.
    void report(benchmark::State &state, const std::string &name, bool withP95 = false) const
    {
        state.counters[name + "_ms"] = median();
        state.counters[name + "_min_ms"] = min();
        if (withP95)
            state.counters[name + "_p95_ms"] = p95();
    }

private:
    std::vector<double> m_ms;
};

template <class Op> double timeMs(Op &&op)
{
    const auto start = std::chrono::steady_clock::now();
    op();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// How often a heavy operation on rows is repeated after its one untimed warm-up run.
inline int repetitionsFor(int rows)
{
    return rows >= 1'000'000 ? 3 : rows >= 100'000 ? 5 : 15;
}

// Runs the body once per benchmark repetition and hands its figure (milliseconds) to the
// benchmark's own clock, so the table's time column shows it.
template <class Body> void runManual(benchmark::State &state, Body &&body)
{
    for (auto _ : state) {
        const double ms = body();
        state.SetIterationTime(ms / 1000.0);
    }
}

// Heap in use: unlike the resident size it falls again when memory is freed.
double heapBytes();
// Resident set size of this process.
double residentBytes();
// Hands freed heap back to the system, so that a resident size measured next starts from what
// is in use.
void releaseFreeHeap();
// Memory the system can still give without swapping (MemAvailable), 0 when unknown.
double availableBytes();
