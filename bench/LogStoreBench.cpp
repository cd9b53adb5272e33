// The log store: appending one entry (what every log line costs) beside the
// bare write of the same line, and reading the entries of the last day from
// a full store beside reading its lines without decoding them (and beside
// decoding every line, as a read of everything does).
#include "platform/foundation/LogStore.hpp"

#include "bench/TimedBesideBareWork.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

namespace foundation = platform::foundation;
using Clock = std::chrono::steady_clock;

// The static's initialiser runs on the first call only: it creates the directory and points
// SCRIBORA_HOME at it. Later calls return the same path.
const std::filesystem::path& benchHome() {
    static const std::filesystem::path home = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "scribora-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, so from here on `pattern` holds the real path.
        if (!::mkdtemp(pattern.data())) std::abort();
        ::setenv("SCRIBORA_HOME", pattern.c_str(), 1);
        return std::filesystem::path(pattern);
    }();
    return home;
}

// Only the time varies, so both benchmarks work on entries with the same level, names and message.
foundation::LogEntry entryAt(platform::runtime::WallTime time) {
    return {time, foundation::LogLevel::info, "com.scribora.desktop", "Checker",
            "🔍 loadProposals(sendToServer:activeAppID:) > 12 proposals for <private> in 34 ms"};
}

void Append(benchmark::State& state) {
    // Called for its side effect: SCRIBORA_HOME has to be set before the store is constructed.
    benchHome();
    const foundation::LogStore store("AppendBench");
    const auto entry = entryAt(std::chrono::system_clock::now());
    // Encoded once, outside the timed work, so the bare side pays for no encoding.
    const std::string line = foundation::LogStore::encodeLine(entry) + "\n";
    // One append ahead of the measurement keeps the store's first write out of the timings.
    store.append(entry);
    const auto bare = store.path().parent_path() / "bare.jsonl";
    bench_support::timeBesideBareWork(
        state, [&] { store.append(entry); },
        [&] {
            const int fd = ::open(bare.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
            benchmark::DoNotOptimize(::write(fd, line.data(), line.size()));
            ::close(fd);
        });
}
BENCHMARK(Append)->UseManualTime()->Unit(benchmark::kMicrosecond);

void ReadLastDay(benchmark::State& state) {
    benchHome();
    // A week of entries, about 9 MB, one every 3 s; the last day is a seventh of it.
    const foundation::LogStore store("ReadBench", {.maximumFileSize = 64ull << 20});
    const auto now = std::chrono::system_clock::now();
    // A later call in the same process reuses the file instead of writing it again.
    if (!std::filesystem::exists(store.path())) {
        std::filesystem::create_directories(store.path().parent_path());
        std::ofstream file(store.path(), std::ios::binary);
        // 604,800 s in steps of 3 s give 201,600 entries, the last one 3 s before `now`.
        for (auto time = now - std::chrono::hours(24 * 7); time < now; time += std::chrono::seconds(3)) {
            file << foundation::LogStore::encodeLine(entryAt(time)) << '\n';
        }
    }
    // The window spans 86,400 s, so about 28,800 of the entries fall in it.
    const auto since = now - std::chrono::hours(24);
    double ours = 0, lines = 0, decodeAll = 0;
    std::size_t taken = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        taken = store.entries(since).size();
        // Each timestamp ends one pass and starts the next: the last day, the bare lines, then
        // everything decoded.
        const auto first = Clock::now();
        std::ifstream stream(store.path());
        std::string line;
        std::size_t count = 0;
        while (std::getline(stream, line)) ++count;
        benchmark::DoNotOptimize(count);
        const auto second = Clock::now();
        benchmark::DoNotOptimize(store.entries().size());
        const auto third = Clock::now();
        ours += std::chrono::duration<double>(first - start).count();
        lines += std::chrono::duration<double>(second - first).count();
        decodeAll += std::chrono::duration<double>(third - second).count();
        // Only the last day's read counts as the benchmark's time; the other two passes show up in
        // the counters alone.
        state.SetIterationTime(std::chrono::duration<double>(first - start).count());
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["entries"] = static_cast<double>(taken);
    state.counters["lines_only_ms"] = lines / iterations * 1e3;
    state.counters["decode_all_ms"] = decodeAll / iterations * 1e3;
    // Both are sums over the same iterations, so the count cancels out.
    state.counters["ratio_to_lines"] = ours / lines;
}
BENCHMARK(ReadLastDay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    // With the error code a failed removal does not throw. If a filter ran no benchmark, this call
    // creates the directory and removes it again.
    std::filesystem::remove_all(benchHome(), ignored);
    return 0;
}
