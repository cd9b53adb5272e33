#pragma once

// Times our path and the bare work it wraps one after the other in each
// iteration, so that the load of a shared machine weighs on the two alike.
// The iteration time is ours; the counters give the bare time and the ratio.
// Register the benchmark with UseManualTime().

#include <benchmark/benchmark.h>

#include <chrono>
#include <utility>

namespace bench_support {

// `prepare` runs untimed before each iteration (puts back what ours changed);
// `between` runs untimed after ours, before the bare work (takes away what
// only ours should have, such as an observer).
template <class Prepare, class Ours, class Between, class Bare>
void timeBesideBareWork(benchmark::State& state, Prepare&& prepare, Ours&& ours, Between&& between, Bare&& bare) {
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        prepare();
        const auto start = Clock::now();
        ours();
        const auto oursEnd = Clock::now();
        between();
        const auto middle = Clock::now();
        bare();
        const auto end = Clock::now();
        const double oneOfOurs = std::chrono::duration<double>(oursEnd - start).count();
        oursSeconds += oneOfOurs;
        bareSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(oneOfOurs);
    }
    state.counters["bare_us"] = bareSeconds / static_cast<double>(state.iterations()) * 1e6;
    state.counters["ratio"] = oursSeconds / bareSeconds;
}

template <class Prepare, class Ours, class Bare>
void timeBesideBareWork(benchmark::State& state, Prepare&& prepare, Ours&& ours, Bare&& bare) {
    timeBesideBareWork(state, std::forward<Prepare>(prepare), std::forward<Ours>(ours), [] {},
                       std::forward<Bare>(bare));
}

template <class Ours, class Bare>
void timeBesideBareWork(benchmark::State& state, Ours&& ours, Bare&& bare) {
    timeBesideBareWork(state, [] {}, std::forward<Ours>(ours), std::forward<Bare>(bare));
}

}  // namespace bench_support
