// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The compose engine's speed and quality, printed as a table (bench/README.md).
//   A: E24 from 10 Ом to 1 МОм, the best of two, three and four parts for 1 000 targets drawn
//      log-uniformly over that range (a fixed starting state of the generator); tables built before timing.
//   C: capacitors, E12 from 10 пФ to 1000 мкФ, up to four parts, 1 000 targets log-uniform over
//      that range; beside it the same 97 values as resistors (10 Ом .. 1 ГОм) and the same targets.
//   B: E192 from 0,01 Ом to 1 ГОм, up to four parts: the first search with its tables, then
//      later targets; the tables' size and the peak resident memory.
//   Divider: E24 (1 Ом .. 10 МОм) and E192 (the whole range), two parts an arm.
// Times are wall clock per target, search() whole: doubles, exact ranking and the answers' texts.
//   bench_compose [targets for A] [targets for B] [--each]
//   --each: every later B target and its time as well, on stderr, as each ends.

#include "compose.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using namespace compose;
using valuecode::Decimal;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

Decimal randomTarget(std::mt19937& rng, double low, double high)
{
    const double v = std::exp(std::uniform_real_distribution<double>(std::log(low), std::log(high))(rng));
    const int lead = static_cast<int>(std::floor(std::log10(v)));
    const long long digits = std::llround(v / std::pow(10.0, lead - 3));
    return valuecode::makeDecimal(std::to_string(digits), lead - 3);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double worst(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// Peak and current resident memory of this process, MB.
double statusMb(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0)
            return std::strtod(line.c_str() + std::string(field).size(), nullptr) / 1024.0;
    return 0;
}

Decimal val(const char* text) { return valuecode::parseValue(text).value; }

} // namespace

int main(int argc, char** argv)
{
    bool each = false;
    std::vector<const char*> counts;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--each")
            each = true;
        else
            counts.push_back(argv[i]);
    }
    const int targetsA = counts.size() > 0 ? std::atoi(counts[0]) : 1000;
    const int targetsB = counts.size() > 1 ? std::atoi(counts[1]) : 20;

    // A
    auto start = Clock::now();
    const auto e24 = seriesSet(SeriesName::E24, val("10"), val("1M")).set;
    const double tablesA = msSince(start);
    std::mt19937 rng(12345);
    std::vector<double> times;
    std::vector<std::vector<double>> deviation(4);
    for (int i = 0; i < targetsA; ++i) {
        Request r;
        r.target = randomTarget(rng, 10, 1e6);
        r.maxParts = 4;
        start = Clock::now();
        const Result res = search(*e24, r);
        times.push_back(msSince(start));
        for (std::size_t k = 0; k < res.bestPerCount.size(); ++k)
            deviation[k].push_back(std::fabs(res.bestPerCount[k].deviationRatio));
    }
    std::printf("| figure | value |\n|---|---|\n");
    std::printf("| A: E24 10 Ом..1 МОм, %zu values, %zu pair entries, tables built in | %.2f ms |\n",
        e24->values().size(), e24->pairCount(), tablesA);
    std::printf("| A: search up to 4 parts, %d targets: median / worst per target | %.3f / %.3f ms |\n", targetsA,
        median(times), worst(times));
    for (int k = 1; k < 4; ++k)
        std::printf("| A: relative deviation of the best of %d parts: median / worst | %.3g / %.3g |\n", k + 1,
            median(deviation[static_cast<std::size_t>(k)]), worst(deviation[static_cast<std::size_t>(k)]));
    std::fflush(stdout); // A's figures stand even when B is stopped

    // C: the engine is kind-blind, so capacitors should cost what the same numbers cost as ohms.
    for (const PartKind kind : {PartKind::Capacitor, PartKind::Resistor}) {
        const bool capacitor = kind == PartKind::Capacitor;
        const int shift = capacitor ? 0 : 12; // 10 пФ .. 1000 мкФ as 10 Ом .. 1 ГОм
        auto shifted = [shift](Decimal d) {
            d.exponent += shift;
            return d;
        };
        const auto e12 = seriesSet(
            SeriesName::E12, shifted(defaultLow(PartKind::Capacitor)), shifted(defaultHigh(PartKind::Capacitor)), kind)
                             .set;
        std::mt19937 rngC(777);
        times.clear();
        for (int i = 0; i < targetsA; ++i) {
            Request r;
            r.target = shifted(randomTarget(rngC, 1e-11, 1e-3));
            r.maxParts = 4;
            start = Clock::now();
            (void)search(*e12, r);
            times.push_back(msSince(start));
        }
        std::printf("| C: %s E12 %s, %zu values, up to 4 parts, %d targets: median / worst per target | %.3f / "
                    "%.3f ms |\n",
            capacitor ? "capacitors" : "the same values as resistors,", capacitor ? "10 пФ..1000 мкФ" : "10 Ом..1 ГОм",
            e12->values().size(), targetsA, median(times), worst(times));
    }
    std::fflush(stdout);

    // B
    start = Clock::now();
    const auto e192 = seriesSet(SeriesName::E192, val("0,01"), val("1G")).set;
    const double tablesB = msSince(start);
    std::mt19937 rngB(54321);
    Request first;
    first.target = randomTarget(rngB, 0.01, 1e9);
    first.maxParts = 4;
    start = Clock::now();
    (void)search(*e192, first);
    const double firstB = tablesB + msSince(start);
    times.clear();
    for (auto& d : deviation)
        d.clear();
    for (int i = 0; i < targetsB; ++i) {
        Request r;
        r.target = randomTarget(rngB, 0.01, 1e9);
        r.maxParts = 4;
        if (each)
            std::fprintf(stderr, "B %2d: %s×10^%d Ом: ", i + 1, r.target.digits.c_str(), r.target.exponent);
        start = Clock::now();
        const Result res = search(*e192, r);
        times.push_back(msSince(start));
        if (each)
            std::fprintf(stderr, "%.1f ms\n", times.back());
        for (std::size_t k = 0; k < res.bestPerCount.size(); ++k)
            deviation[k].push_back(std::fabs(res.bestPerCount[k].deviationRatio));
    }
    const double peakB = statusMb("VmHWM:");
    std::printf("| B: E192 0,01 Ом..1 ГОм, %zu values, %zu pair entries, %.1f MB of tables, built in | %.0f ms |\n",
        e192->values().size(), e192->pairCount(), static_cast<double>(e192->tableBytes()) / 1048576.0, tablesB);
    std::printf("| B: first search with its tables | %.0f ms |\n", firstB);
    std::printf("| B: later targets (%d): median / worst | %.1f / %.1f ms |\n", targetsB, median(times), worst(times));
    std::printf(
        "| B: peak resident memory of the process after B (VmHWM; A's set and tables included) | %.1f MB |\n", peakB);
    for (int k = 1; k < 4; ++k)
        std::printf("| B: relative deviation of the best of %d parts: median / worst | %.3g / %.3g |\n", k + 1,
            median(deviation[static_cast<std::size_t>(k)]), worst(deviation[static_cast<std::size_t>(k)]));

    // The divider, two parts an arm.
    for (auto [name, set] : {std::pair {"E24 1 Ом..10 МОм", seriesSet(SeriesName::E24, val("1"), val("10M")).set},
             std::pair {"E192 0,01 Ом..1 ГОм", e192}}) {
        times.clear();
        std::mt19937 rngD(777);
        for (int i = 0; i < 10; ++i) {
            DividerRequest d;
            d.uIn = val("12");
            d.uOut = randomTarget(rngD, 0.1, 11.9);
            d.maxPerArm = 2;
            start = Clock::now();
            (void)divide(*set, d);
            times.push_back(msSince(start));
        }
        std::printf("| divider, %s, two parts an arm, 10 ratios: median / worst | %.1f / %.1f ms |\n", name,
            median(times), worst(times));
    }
    std::printf("| peak resident memory at the end, the dividers included (VmHWM) | %.1f MB |\n", statusMb("VmHWM:"));
    return 0;
}
