// The smart reply's costs on the simulated desktop, engine warm:
// - the availability rule for a blank reply quoting 1,000 and 10,000
//   characters, beside the bare read of the same composer's whole text that
//   the rule starts with;
// - a typed character in a Mail reply to the published proposals, with the
//   controller's subscriptions live beside the same edit without them.
#include "TimedBesideBareWork.hpp"

#include "Scribora/checking/Checker.hpp"
#include "Scribora/mail-reply/MailSmartReplyController.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/TemporaryHome.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace std::chrono_literals;
using Scribora::Checker;
using Scribora::MailSmartReplyController;

// A reply whose first paragraph holds `reply` above a quoted thread of about `quoted` characters.
nlohmann::json mailComposer(const std::string& reply, std::size_t quoted) {
    const std::string sentence = "Shall we meet for lunch on Friday at noon? ";
    nlohmann::json lines = nlohmann::json::array();
    std::size_t length = 0;
    for (int i = 0; length < quoted; ++i) {
        std::string line;
        while (line.size() + sentence.size() <= 400 && length + line.size() < quoted) line += sentence;
        length += line.size();
        lines.push_back({{"id", "quoted" + std::to_string(i)}, {"role", "AXStaticText"}, {"value", line},
                         {"frame", {210, 220 + 16 * i, 660, 16}}});
    }
    return {{"bundleIdentifier", "com.apple.mail"},
            {"name", "Mail"},
            {"windows",
             {{{"id", "composer"},
               {"title", "Re: Lunch"},
               {"frame", {200, 100, 700, 900}},
               {"children",
                {{{"id", "toLabel"}, {"role", "AXStaticText"}, {"identifier", "lablel_to"}, {"value", "To:"}},
                 {{"id", "body"},
                  {"role", "AXWebArea"},
                  {"frame", {200, 170, 700, 820}},
                  {"focused", true},
                  {"children",
                   {{{"id", "reply"},
                     {"role", "AXGroup"},
                     {"children", {{{"id", "replyText"}, {"role", "AXStaticText"}, {"value", reply},
                                    {"frame", {210, 178, 560, 16}}}}}},
                    {{"id", "quote"}, {"role", "AXGroup"}, {"attributes", {{"AXBlockQuoteLevel", 1}}},
                     {"children", lines}}}}}}}}}}};
}

struct MailScene {
    MailScene(const std::string& reply, std::size_t quoted) {
        Scribora::SettingsStore::setSharedDefaults(platform::foundation::UserDefaults(Scribora::kAppGroupSuiteName));
        platform::accessibility::ProcessTrust::setTrusted(true);
        pid = platform::desktop::loadFixture(simulated, mailComposer(reply, quoted));
        body = *simulated.find(pid, "body");
        simulated.activate(pid);
        simulated.focus(body);
        Checker::shared().startObserving();
        settle();
    }
    ~MailScene() {
        Checker::shared().stopObserving();
        loop.runUntilIdle();
        Scribora::SettingsStore::setSharedDefaults(std::nullopt);
    }
    void settle() {
        loop.advance(700ms);
        loop.runUntilIdle();
    }
    // One typed character at the end of the reply, or its deletion: the check runs to published proposals.
    void edit() {
        const auto before = Checker::shared().engineCheckCount();
        if (typed) simulated.deleteBackward();
        else simulated.insertText(u"s");
        typed = !typed;
        loop.advance(10ms);
        loop.runUntilIdle();
        if (Checker::shared().engineCheckCount() != before + 1) throw std::runtime_error("the edit was not checked");
    }

    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    platform::desktop::Desktop simulated;
    platform::desktop::ProcessId pid = 0;
    platform::desktop::NodeId body = 0;
    bool typed = false;
};

void BM_AvailabilityRule(benchmark::State& state) {
    MailScene scene("", static_cast<std::size_t>(state.range(0)));
    auto& controller = MailSmartReplyController::shared();
    if (controller.currentFeatureAvailability() != MailSmartReplyController::FeatureAvailability::active) {
        state.SkipWithError("the blank reply is not offered the smart reply");
        return;
    }
    state.counters["characters"] = static_cast<double>(Checker::shared().getFullText("com.apple.mail")->size());
    bench_support::timeBesideBareWork(
        state, [&] { benchmark::DoNotOptimize(controller.currentFeatureAvailability()); },
        [&] { benchmark::DoNotOptimize(Checker::shared().getFullText("com.apple.mail")); });
}
BENCHMARK(BM_AvailabilityRule)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Ours: the edit while a controller follows the focus and the checker; bare: the same edit without one.
void BM_TypedInMailWithSubscriptions(benchmark::State& state) {
    MailScene scene("Sure", 1000);
    const auto caret = platform::accessibility::AXUIElement::forNode(scene.body);
    AccessibilityExtensions::setSelectedTextMarkerRange(caret, 4, 0);
    for (int i = 0; i < 4; ++i) scene.edit();
    std::unique_ptr<MailSmartReplyController> controller;
    bench_support::timeBesideBareWork(
        state,
        [&] {
            controller = std::make_unique<MailSmartReplyController>();
            scene.loop.runUntilIdle();
        },
        [&] { scene.edit(); }, [&] { controller.reset(); }, [&] { scene.edit(); });
}
BENCHMARK(BM_TypedInMailWithSubscriptions)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
