// The checking engine against its own linting work, in one run:
// - Check/N: a check through a TextField (set text, check, the matches
//   decoded) beside the bare linter, the gc core's `MerivoxGC.lint` (harper,
//   the spelling layer, our rules and sentences) called directly in a bare
//   JavaScriptCore context that holds only that bundle. Both alternate between
//   two texts of N characters whose paragraphs differ, so every check is full.
//   Ratios are of median process CPU time (thread_ratio: of the script
//   thread's CPU time; wall_ratio: of wall time).
// - OneWordEdit/N/shifts: after a full check of an N-character document, one
//   word changes (with shifts, to a longer one and back) and the field checks
//   again; compared with the bare linter's full lint of that document.
//   Beside both, harper.js alone (its own linter, every rule on, as shipped)
//   in a context of its own: harper_ms and harper_ratio.
// - StartUp and Memory: each side in a fresh process (this executable with
//   --probe=...): start-up to the first result, and resident memory with ten
//   text fields of 10,000 characters against one bare linter and against
//   harper alone linting the same ten texts.
// - MemoryOverChecks/new_field: resident memory after 1, 100, 1,000 and 3,000
//   checks of a 2,000-character text with one letter changed each time,
//   through one text field (0) or a new field for every check, the old one
//   dropped (1), beside harper alone linting the same edits; each in a fresh
//   process, one after the other. Memory is read as it is, without a
//   collection forced: what the user's machine holds.
#include "MXCore/EngineResources.hpp"
#include "MXCore/MXCoreEnvironment.hpp"
#include "MXCore/TextField.hpp"

#include "JavascriptRuntime/JSActor.hpp"
#include "JavascriptRuntime/JSContext.hpp"
#include "platform/foundation/ProcessRunner.hpp"
#include "platform/runtime/TestLoop.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace MXCore;
using Clock = std::chrono::steady_clock;
using platform::runtime::Task;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// CPU time of the whole process (the engine's helper threads included), in
// milliseconds: on a busy machine wall time mostly measures the wait for a core.
double processMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// CPU time of this thread alone, which runs the scripts: the script host's
// compiler and collector threads work for both sides at once, whenever they
// get a core, and their time falls on whichever side is running then.
double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

ScriptLoader builtScripts() {
    return scriptLoader(platform::foundation::Bundle::open(std::string(MXCORE_RESOURCES_DIR) + "/" + kEngineBundleName +
                                                           ".bundle"));
}

std::shared_ptr<MXCoreEnvironment> makeEngine() {
    auto environment =
        std::make_shared<MXCoreEnvironment>(std::make_shared<JavascriptRuntime::URLSessionClient>(), true, builtScripts());
    if (!environment->isEngineAvailable()) throw std::runtime_error("engine bundle missing");
    return environment;
}

std::shared_ptr<TextField> makeField(const std::shared_ptr<MXCoreEnvironment>& environment, const std::string& id) {
    const TextFieldConfig config(id, std::nullopt, std::nullopt, false, {"en"}, false, "", {}, CheckLevel::hiddenPicky,
                                 true, std::nullopt, {}, {});
    const AdapterConfig adapter(*platform::foundation::URL::parse("https://api.example.invalid/"), "", false, "en-US",
                                SRBase::PlatformType::desktop);
    return TextField::create(config, adapter, environment);
}

// The bare linter: only the gc core's bundle in a context of its own.
class BareLinter {
public:
    BareLinter() : context_(JavascriptRuntime::JSContext::create()) {
        context_->setObject(context_->globalObject(), "self");
        context_->evaluateScript(builtScripts()("umd-gc-core-2.25.7_ios"), "umd-gc-core-2.25.7_ios.js");
        lint_ = context_->evaluateScript(
            "(function (text) { return MerivoxGC.lint(text, { locale: 'en-US', picky: true }).length; })");
    }
    std::string evaluate(const std::string& script) { return context_->evaluateScript(script).toString(); }
    JavascriptRuntime::JSContext& context() { return *context_; }
    double lint(const std::u16string& text) { return lint_->call({context_->makeString(text)}).toNumber(); }

private:
    std::shared_ptr<JavascriptRuntime::JSContext> context_;
    std::optional<JavascriptRuntime::JSValue> lint_;
};

// harper.js alone: only its script in a context of its own.
class HarperAlone {
public:
    HarperAlone() : context_(JavascriptRuntime::JSContext::create()) {
        context_->setObject(context_->globalObject(), "self");
        std::ifstream file(HARPER_ALONE_SCRIPT);
        const std::string source((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (source.empty()) throw std::runtime_error("harper-alone.js missing");
        context_->evaluateScript(source, "harper-alone.js");
        lint_ = context_->evaluateScript("(function (text) { return HarperAlone.lint(text); })");
    }
    double lint(const std::u16string& text) { return lint_->call({context_->makeString(text)}).toNumber(); }

private:
    std::shared_ptr<JavascriptRuntime::JSContext> context_;
    std::optional<JavascriptRuntime::JSValue> lint_;
};

// Everyday prose with a few mistakes per paragraph; `variant` changes every paragraph.
std::u16string prose(std::size_t length, int variant) {
    static const std::u16string sentences[] = {
        u"This is an test of the the checker.",
        u"We recieve many letters every day, and most of them are answered within a week.",
        u"Their is a meeting on Monday where the team will discuss the new plan.",
        u"The quick brown fox jumps over the lazy dog 😀 while everyone watches.",
        u"Him and me went to the market.It was closed.",
        u"Nobody have seen the report, but the box of papers are still on the desk.",
    };
    std::u16string text;
    for (int paragraph = 0; text.size() < length; ++paragraph) {
        text += u"Note " + platform::foundation::toUtf16(std::to_string(paragraph * 2 + variant)) + u": ";
        for (std::size_t i = 0; i < std::size(sentences); ++i) {
            text += sentences[(paragraph + variant + i) % std::size(sentences)];
            text += u' ';
        }
        text.back() = u'\n';
    }
    text.resize(length);
    // Never end inside a surrogate pair.
    if (!text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF) text.back() = u' ';
    return text;
}

std::size_t checkOnce(platform::runtime::TestLoop& loop, const std::shared_ptr<TextField>& field,
                      const std::u16string& text) {
    auto task = JavascriptRuntime::JSActor::shared().run([field, text]() -> Task<AllErrorsInterface> {
        field->setText(text);
        co_return co_await field->check();
    });
    loop.runUntilIdle();
    return task.result().errors.size();
}

struct Fixture {
    platform::runtime::TestLoop loop;
    // Made first: of two script heaps in one process, the order of creation can
    // shift harper's speed by more than the engine's own cost (lint_in_engine_ms).
    BareLinter bare;
    HarperAlone harper;
    std::shared_ptr<MXCoreEnvironment> environment = makeEngine();
    // The same linting work called directly inside the engine's own context:
    // tells the context's cost from the text field's.
    JavascriptRuntime::JSValue lintInEngine = environment->context().evaluateScript(
        "(function (text) { return MerivoxGC.lint(text, { locale: 'en-US', picky: true }).length; })");
};

Fixture& fixture() {
    static auto* instance = new Fixture();
    return *instance;
}

void Check(benchmark::State& state) {
    auto& f = fixture();
    auto field = makeField(f.environment, "check-" + std::to_string(state.range(0)));
    const std::u16string texts[] = {prose(static_cast<std::size_t>(state.range(0)), 0),
                                    prose(static_cast<std::size_t>(state.range(0)), 1)};
    checkOnce(f.loop, field, texts[1]);
    f.bare.lint(texts[1]);
    std::vector<double> ours;
    std::vector<double> linter;
    std::size_t matches = 0;
    int turn = 0;
    std::vector<double> oursWall;
    std::vector<double> linterWall;
    std::vector<double> inEngine;
    std::vector<double> oursThread;
    std::vector<double> linterThread;
    std::vector<double> harper;
    f.harper.lint(texts[1]);
    for (auto _ : state) {
        const auto& text = texts[turn++ % 2];
        auto start = Clock::now();
        double cpu = processMilliseconds();
        double thread = threadMilliseconds();
        matches = checkOnce(f.loop, field, text);
        oursThread.push_back(threadMilliseconds() - thread);
        ours.push_back(processMilliseconds() - cpu);
        oursWall.push_back(millisecondsSince(start));
        start = Clock::now();
        cpu = processMilliseconds();
        thread = threadMilliseconds();
        benchmark::DoNotOptimize(f.bare.lint(text));
        linterThread.push_back(threadMilliseconds() - thread);
        linter.push_back(processMilliseconds() - cpu);
        linterWall.push_back(millisecondsSince(start));
        cpu = processMilliseconds();
        benchmark::DoNotOptimize(f.lintInEngine.call({f.environment->context().makeString(text)}).toNumber());
        inEngine.push_back(processMilliseconds() - cpu);
        cpu = processMilliseconds();
        benchmark::DoNotOptimize(f.harper.lint(text));
        harper.push_back(processMilliseconds() - cpu);
        state.SetIterationTime(oursWall.back() / 1000.0);
    }
    // Medians of CPU time; the ratios of this thread's CPU time and of wall time beside them.
    state.counters["matches"] = static_cast<double>(matches);
    state.counters["engine_ms"] = median(ours);
    state.counters["linter_ms"] = median(linter);
    state.counters["ratio"] = median(ours) / median(linter);
    state.counters["above_ms"] = median(ours) - median(linter);
    state.counters["wall_ratio"] = median(oursWall) / median(linterWall);
    state.counters["lint_in_engine_ms"] = median(inEngine);
    state.counters["thread_ratio"] = median(oursThread) / median(linterThread);
    state.counters["thread_above_ms"] = median(oursThread) - median(linterThread);
    state.counters["harper_ms"] = median(harper);
    state.counters["harper_ratio"] = median(ours) / median(harper);
}
// Fixed iteration counts: medians of enough alternating pairs on a busy machine.
BENCHMARK(Check)->Arg(16)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Check)->Arg(1000)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Check)->Arg(10000)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Check)->Arg(50000)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// Arguments: the document's length, and whether the edit changes the text's
// length ("Monday" -> "Tuesday"), which moves every match behind it.
void OneWordEdit(benchmark::State& state) {
    auto& f = fixture();
    const bool shifts = state.range(1) != 0;
    auto field = makeField(f.environment, "edit-" + std::to_string(state.range(0)) + (shifts ? "-shifting" : ""));
    std::u16string text = prose(static_cast<std::size_t>(state.range(0)), 0);
    const auto at = text.find(u"Monday", text.size() / 2);
    if (at == std::u16string::npos) throw std::runtime_error("no word to edit");
    const std::u16string words[] = {u"Monday", shifts ? u"Tuesday" : u"Friday"};
    std::vector<double> full;
    for (int i = 0; i < 5; ++i) {
        const double cpu = processMilliseconds();
        f.bare.lint(text);
        full.push_back(processMilliseconds() - cpu);
    }
    checkOnce(f.loop, field, text);
    std::vector<double> edits;
    int turn = 0;
    for (auto _ : state) {
        text.replace(at, words[turn % 2].size(), words[(turn + 1) % 2]);
        ++turn;
        const auto start = Clock::now();
        const double cpu = processMilliseconds();
        benchmark::DoNotOptimize(checkOnce(f.loop, field, text));
        edits.push_back(processMilliseconds() - cpu);
        state.SetIterationTime(millisecondsSince(start) / 1000.0);
    }
    state.counters["edit_ms"] = median(edits);
    state.counters["linter_full_ms"] = median(full);
    state.counters["ratio"] = median(edits) / median(full);
}
BENCHMARK(OneWordEdit)->ArgsProduct({{10000, 50000}, {0, 1}})->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- fresh-process probes -----------------------------------------------------

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// The 2,000-character text of the i-th edit: one letter in its middle changed.
std::u16string editedText(int edit) {
    static const std::u16string text = prose(2000, 0);
    std::u16string edited = text;
    edited[1000] = static_cast<char16_t>(u'a' + edit % 26);
    return edited;
}

// Resident memory after 1, 100, 1,000 and 3,000 edits, `check(i)` checking the i-th.
template <class Check>
void printMemoryOverEdits(Check check) {
    int done = 0;
    for (int after : {1, 100, 1000, 3000}) {
        while (done < after) check(++done);
        std::printf("%f ", residentMegabytes());
    }
    std::printf("\n");
}

// Prints one figure for the parent benchmark.
int probe(const std::string& what) {
    platform::runtime::TestLoop loop;
    const auto start = Clock::now();
    // The figure, then the gc core's own set-up steps in milliseconds.
    const char* setupTimes = "JSON.stringify(MerivoxGC.setupTimes).replace(/[\"{}]/g, '')";
    if (what == "startup-engine") {
        auto environment = makeEngine();
        checkOnce(loop, makeField(environment, "first"), prose(1000, 0));
        const double elapsed = millisecondsSince(start);
        std::printf("%f\n%s\n", elapsed, environment->context().evaluateScript(setupTimes).toString().c_str());
    } else if (what == "startup-bare") {
        BareLinter bare;
        bare.lint(prose(1000, 0));
        const double elapsed = millisecondsSince(start);
        std::printf("%f\n%s\n", elapsed, bare.evaluate(setupTimes).c_str());
    } else if (what == "memory-engine") {
        auto environment = makeEngine();
        std::vector<std::shared_ptr<TextField>> fields;
        for (int i = 0; i < 10; ++i) {
            fields.push_back(makeField(environment, "memory-" + std::to_string(i)));
            checkOnce(loop, fields.back(), prose(10000, i));
        }
        std::printf("%f\n", residentMegabytes());
    } else if (what == "memory-bare") {
        BareLinter bare;
        // One linter serves the ten fields of an engine: it lints their ten texts.
        for (int i = 0; i < 10; ++i) bare.lint(prose(10000, i));
        std::printf("%f\n", residentMegabytes());
    } else if (what == "memory-harper") {
        HarperAlone harper;
        for (int i = 0; i < 10; ++i) harper.lint(prose(10000, i));
        std::printf("%f\n", residentMegabytes());
    } else if (what == "edits-engine" || what == "edits-engine-new-field") {
        auto environment = makeEngine();
        const bool newField = what == "edits-engine-new-field";
        auto field = makeField(environment, "edited");
        printMemoryOverEdits([&](int edit) {
            if (newField) field = makeField(environment, "edited-" + std::to_string(edit));
            checkOnce(loop, field, editedText(edit));
        });
    } else if (what == "edits-harper") {
        HarperAlone harper;
        printMemoryOverEdits([&](int edit) { harper.lint(editedText(edit)); });
    } else {
        return 2;
    }
    return 0;
}

// The probe's figure; `detail` gets the rest of what it printed.
double runProbe(const std::string& what, std::string* detail = nullptr) {
    platform::foundation::PosixProcessRunner runner;
    const auto result = runner.run({"/proc/self/exe", {"--probe=" + what}});
    if (!result.succeeded()) throw std::runtime_error("probe " + what + " failed: " + result.standardError);
    const auto newline = result.standardOutput.find('\n');
    if (detail && newline != std::string::npos) {
        *detail = result.standardOutput.substr(newline + 1);
        while (!detail->empty() && detail->back() == '\n') detail->pop_back();
    }
    return std::stod(result.standardOutput);
}

// Every figure of a probe's first line.
std::vector<double> probeLine(const std::string& what) {
    platform::foundation::PosixProcessRunner runner;
    const auto result = runner.run({"/proc/self/exe", {"--probe=" + what}});
    if (!result.succeeded()) throw std::runtime_error("probe " + what + " failed: " + result.standardError);
    std::istringstream line(result.standardOutput.substr(0, result.standardOutput.find('\n')));
    std::vector<double> figures;
    for (double figure = 0; line >> figure;) figures.push_back(figure);
    return figures;
}

void FreshProcesses(benchmark::State& state, const char* engine, const char* bare, const char* unit) {
    std::vector<double> ours;
    std::vector<double> linter;
    std::string engineDetail;
    std::string bareDetail;
    for (auto _ : state) {
        ours.push_back(runProbe(engine, &engineDetail));
        linter.push_back(runProbe(bare, &bareDetail));
        state.SetIterationTime(ours.back() / 1000.0);
    }
    if (!engineDetail.empty()) state.SetLabel("engine " + engineDetail + "; linter " + bareDetail);
    state.counters[std::string("engine_") + unit] = median(ours);
    state.counters[std::string("linter_") + unit] = median(linter);
    state.counters["ratio"] = median(ours) / median(linter);
}

void StartUp(benchmark::State& state) { FreshProcesses(state, "startup-engine", "startup-bare", "ms"); }
BENCHMARK(StartUp)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void Memory(benchmark::State& state) {
    FreshProcesses(state, "memory-engine", "memory-bare", "MB");
    std::vector<double> harper;
    for (int i = 0; i < 2; ++i) harper.push_back(runProbe("memory-harper"));
    state.counters["harper_MB"] = median(harper);
    state.counters["harper_ratio"] = state.counters["engine_MB"] / median(harper);
}
BENCHMARK(Memory)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

void MemoryOverChecks(benchmark::State& state) {
    const bool newField = state.range(0) != 0;
    std::vector<double> ours;
    std::vector<double> harper;
    for (auto _ : state) {
        const auto start = Clock::now();
        ours = probeLine(newField ? "edits-engine-new-field" : "edits-engine");
        harper = probeLine("edits-harper");
        state.SetIterationTime(millisecondsSince(start) / 1000.0);
    }
    if (ours.size() != 4 || harper.size() != 4) throw std::runtime_error("an edits probe printed no four figures");
    const char* after[] = {"1", "100", "1000", "3000"};
    for (std::size_t i = 0; i < 4; ++i) {
        state.counters[std::string("engine_MB_") + after[i]] = ours[i];
        state.counters[std::string("harper_MB_") + after[i]] = harper[i];
    }
    state.counters["ratio_3000"] = ours[3] / harper[3];
    state.counters["growth_1000_to_3000"] = ours[3] / ours[2];
}
BENCHMARK(MemoryOverChecks)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--probe=", 8) == 0) return probe(argv[i] + 8);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
