// The checking engine: start-up of an environment, the first check (which
// builds harper's linter) and checks through a text field of ~1,000, 10,000
// and 50,000 characters.
#include "MXCore/MXCoreEnvironment.hpp"
#include "MXCore/TextField.hpp"

#include "JavascriptRuntime/JSActor.hpp"
#include "platform/runtime/TestLoop.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace MXCore;
using platform::runtime::Task;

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

// Everyday prose with a few mistakes per paragraph.
std::u16string prose(std::size_t length) {
    static const std::u16string paragraph =
        u"This is an test of the the checker. We recieve many letters every day, and most of them are "
        u"answered within a week. Their is a meeting on Monday where the team will discuss the new plan. "
        u"The quick brown fox jumps over the lazy dog 😀 while everyone watches.\n";
    std::u16string text;
    while (text.size() < length) text += paragraph;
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

void EnvironmentStartUp(benchmark::State& state) {
    platform::runtime::TestLoop loop;
    for (auto _ : state) benchmark::DoNotOptimize(makeEngine());
}
BENCHMARK(EnvironmentStartUp)->Unit(benchmark::kMillisecond)->Iterations(3);

void FirstCheck(benchmark::State& state) {
    platform::runtime::TestLoop loop;
    for (auto _ : state) {
        state.PauseTiming();
        auto environment = makeEngine();
        auto field = makeField(environment, "first");
        state.ResumeTiming();
        benchmark::DoNotOptimize(checkOnce(loop, field, prose(1000)));
    }
}
BENCHMARK(FirstCheck)->Unit(benchmark::kMillisecond)->Iterations(2);

void CheckThroughTextField(benchmark::State& state) {
    platform::runtime::TestLoop loop;
    static const auto environment = makeEngine();
    auto field = makeField(environment, "bench");
    const auto text = prose(static_cast<std::size_t>(state.range(0)));
    checkOnce(loop, field, prose(1000));  // the linter is built once per process
    std::size_t matches = 0;
    for (auto _ : state) matches = checkOnce(loop, field, text);
    state.counters["matches"] = static_cast<double>(matches);
    state.counters["chars/s"] = benchmark::Counter(static_cast<double>(text.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(CheckThroughTextField)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
