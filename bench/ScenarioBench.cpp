// The road of one check inside the running application, launched as its
// executable launches it for a scenario: the key events of one typed word,
// the value-changed notices, the debounce, the parse, the engine's check, the
// proposals placed and the underline drawn in the overlay window, engine
// warm, beside the engine's own check of the same edit (the document, then
// the document with the typed word) in the same run. Virtual time only moves
// the debounce and the display frames on, so the times are the work.
#include "EngineFieldCheck.hpp"
#include "TimedBesideBareWork.hpp"

#include "JavascriptRuntime/JSActor.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/checking/EngineTextFieldConfiguration.hpp"
#include "Scribora/checking/MXCoreTextFields.hpp"
#include "Scribora/demo/ScenarioPlayback.hpp"
#include "Scribora/overlay-views/OverlayWindowController.hpp"
#include "Scribora/overlay-views/UnderlinesGeometry.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/TemporaryHome.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

using namespace std::chrono_literals;

constexpr char16_t kTyped[] = u"I definately agree. ";

std::string documentOfAbout(std::size_t length) {
    const std::string sentence = "The team met on Monday and agreed on the plan for the next quarter. ";
    std::string text;
    while (text.size() + sentence.size() <= length) text += sentence;
    return text;
}

// The application, launched once per process as for a scenario, with one
// other application: an editor that holds the document being typed into.
struct RunningApplication {
    RunningApplication() {
        platform::foundation::Bundle::setMain(platform::foundation::Bundle::open(SCRIBORA_APP_BUNDLE));
        const auto fixture = home.root() / "editor.json";
        std::ofstream(fixture) << nlohmann::json{
            {"bundleIdentifier", "com.example.Editor"},
            {"windows",
             {{{"id", "window"},
               {"frame", {80, 60, 900, 700}},
               {"children",
                {{{"id", "editor"}, {"role", "AXTextArea"}, {"frame", {100, 100, 860, 640}},
                  {"layout", {{"lineHeight", 16}}}, {"value", ""},
                  {"selectedRange", {0, 0}}, {"focused", true}},
                 {{"id", "bar"}, {"role", "AXScrollBar"}, {"frame", {960, 100, 16, 640}}}}}}}}};
        Scribora::Scenario scenario;
        scenario.name = "typing";
        scenario.desktop = {fixture};
        scenario.settleSeconds = 0;
        scenario.keystrokeSeconds = 0;  // one burst of keys: one check
        playback.emplace(loop, simulated, Scribora::ScenarioRunner::Options{});
        playback->start(scenario);
        editor = playback->runner().element("com.example.Editor", "editor");
    }

    // Kept to the process's end: the application is not torn down between
    // the sizes, nor under the shared controllers at exit.
    static RunningApplication& shared() {
        static auto* running = new RunningApplication;
        return *running;
    }

    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    platform::desktop::Desktop simulated;
    std::optional<Scribora::ScenarioPlayback> playback;
    platform::desktop::NodeId editor = 0;
};

struct TypingScene {
    explicit TypingScene(std::size_t length)
        : app(RunningApplication::shared()),
          base(platform::foundation::toUtf16(documentOfAbout(length))),
          typed(std::u16string(kTyped) + base) {
        step.kind = Scribora::ScenarioStep::Kind::type;
        step.text = platform::foundation::toUtf8(kTyped);
        step.at = 0;
        bare = MXCore::TextField::create(Scribora::engineTextFieldConfig("bench-bare"), Scribora::engineAdapterConfig(),
                                         Scribora::MXCoreTextFields::shared().environment);
        // Warm both: the engine's first checks compile and cache.
        for (int i = 0; i < 3; ++i) {
            reset();
            typeWord();
            bareCheck();
        }
    }

    std::size_t underlinesDrawn() {
        const auto window = app.playback->delegate().underlinesOverlayController->window(1);
        if (!window) return 0;
        std::size_t drawn = 0;
        window->host().update();
        for (const auto& element : window->host().elements()) {
            if (element.identifier.rfind("underline.", 0) == 0) ++drawn;
        }
        return drawn;
    }
    // The document as it was, checked again, its underlines drawn; the bare
    // field checks it too, so both then check the same edit.
    void reset() {
        bench_support::checkInEngineField(app.loop, bare, base);
        app.simulated.setValue(app.editor, base);
        app.simulated.setSelectedRange(app.editor, {0, 0});
        app.loop.advance(100ms);
        app.loop.runUntilIdle();
        before = underlinesDrawn();
    }
    void typeWord() {
        ++typings;
        const auto checksBefore = Scribora::Checker::shared().engineCheckCount();
        app.playback->runner().play(step, 1);
        // The overlay's tree is read only once the geometry holds the new underline.
        const auto& geometry = Scribora::UnderlinesGeometry::shared().underlines;
        for (int frame = 0; geometry->size() <= before || underlinesDrawn() <= before; ++frame) {
            if (frame == 2000) throw std::runtime_error("the typed mistake was never underlined");
            app.loop.advance(1ms);
            ++steps;
        }
        checks += static_cast<double>(Scribora::Checker::shared().engineCheckCount() - checksBefore);
    }
    void bareCheck() { bench_support::checkInEngineField(app.loop, bare, typed); }

    RunningApplication& app;
    std::u16string base, typed;
    Scribora::ScenarioStep step;
    std::size_t before = 0;
    double typings = 0, steps = 0, checks = 0;
    std::shared_ptr<MXCore::TextField> bare;
};

void BM_TypedWordToDrawnUnderline(benchmark::State& state) {
    TypingScene scene(static_cast<std::size_t>(state.range(0)));
    state.counters["characters"] = static_cast<double>(scene.typed.size());
    bench_support::timeBesideBareWork(
        state, [&] { scene.reset(); }, [&] { scene.typeWord(); }, [&] { scene.bareCheck(); });
    state.counters["virtual_ms"] = scene.steps / scene.typings;
    state.counters["checks"] = scene.checks / scene.typings;
}
BENCHMARK(BM_TypedWordToDrawnUnderline)->Arg(100)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
