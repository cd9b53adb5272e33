// Fix-all over 20 corrections in a simulated editor: our pass (ordering,
// element choice, the counter, the pauses on the virtual clock) beside the
// bare replacer calls it wraps, on the same text, and the ratio of the two.

#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/AXTextReplacer.hpp"
#include "Scribora/focus-tracking/CorrectionHelper.hpp"
#include "Scribora/focus-tracking/KeyInputManager.hpp"
#include "Scribora/focus-tracking/MatchNavigationHelper.hpp"
#include "Scribora/focus-tracking/UserEventMonitor.hpp"
#include "Scribora/account/ObservableAccountStatus.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/desktop/EventServices.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/TemporaryHome.hpp"

#include "bench/TimedBesideBareWork.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace desktop = platform::desktop;
using ContentParser::TextPart;
using ContentParser::TextPartType;
using Scribora::CorrectionProposal;

// Sets both the number of misspellings in the text and the number of proposals, which must agree
// for every proposal to land on a "teh".
constexpr int kCorrections = 20;

// "teh " twenty times, then an end: each correction writes "the" over one.
std::u16string editorText() {
    // Twenty groups of 4 units plus "end" make 83 units, and the group at index i starts at 4 * i.
    std::u16string text;
    for (int i = 0; i < kCorrections; ++i) text += u"teh ";
    return text + u"end";
}

// Holds one simulated editor with a focused text area, the objects a fix-all needs and the
// prepared proposals. Both passes work on the same field and start by resetting its text, so they
// can alternate in any order. The shared defaults, workspace and checker are process-wide, so two
// scenes should not be alive at once.
struct FixAllScene {
    FixAllScene() {
        // The temporary home is a member and so already exists when this body runs and the
        // defaults are opened.
        Scribora::SettingsStore::setSharedDefaults(platform::foundation::UserDefaults(Scribora::kAppGroupSuiteName));
        platform::appkit::Workspace::shared().resetForTesting();
        pid = desktop::loadFixture(
            simulated, {{"bundleIdentifier", "com.apple.TextEdit"},
                        {"windows", {{{"frame", {0, 0, 600, 400}},
                                      {"children", {{{"id", "field"}, {"role", "AXTextArea"},
                                                     {"value", platform::foundation::toUtf8(editorText())},
                                                     {"focused", true}}}}}}}});
        field = *simulated.find(pid, "field");
        // The focus is put in place by hand, as the scene starts no observing that would find it.
        // The helper and the bare pass both get their element from this monitor.
        Scribora::AXMonitor::Focus focus;
        focus.app.appInfo = Scribora::AppInfo("com.apple.TextEdit");
        focus.element = platform::accessibility::AXUIElement::forNode(field);
        monitor.focus.set(focus);

        // One part covers the whole field from offset 0, which is why a proposal's location in the
        // element and its absolute location are equal below.
        const TextPart part(*focus.element, editorText(), std::nullopt, 0, 0, std::nullopt, TextPartType::block, {});
        for (int i = 0; i < kCorrections; ++i) {
            CorrectionProposal proposal;
            proposal.id = std::to_string(i);
            proposal.text = "teh";
            // For i = 3 this is 12: the range covers units 12 to 14 and leaves the space at 15
            // alone. "the" is as long as "teh", so one replacement does not move the ranges of the
            // others.
            proposal.absoluteElementLocation = proposal.locationInElement = 4 * i;
            proposal.totalElementLength = 3;
            proposal.parsedRange = {4 * i, 3};
            proposal.replacements.emplace_back("the");
            proposal.textPart = part;
            proposals.push_back(std::move(proposal));
        }
    }
    // The destructor body runs before the members are destroyed, so the shared defaults are
    // released while the temporary home still exists.
    ~FixAllScene() { Scribora::SettingsStore::setSharedDefaults(std::nullopt); }

    void resetText() {
        // Without this, every pass after the first would meet text that is already corrected.
        simulated.setValue(field, editorText());
        desktop::EventPosting::resetForTesting();
    }
    void fixAll() {
        resetText();
        // Filled on every pass, so each starts with all twenty whatever the last one left in the
        // checker. It must come before applyAllFixes().
        Scribora::Checker::shared().correctionProposals.set(proposals);
        // The fix-all waits on the virtual clock, so it only proceeds while the loop is advanced.
        // Each step is 16 ms of virtual time, not real waiting.
        auto fixing = helper.applyAllFixes();
        while (!fixing.isCompleted()) loop.advance(16ms);
    }
    // The replacer calls alone, back to front, with the same pauses.
    void bareReplacements() {
        resetText();
        // Goes from the proposal at 76 down to the one at 0.
        for (auto it = proposals.rbegin(); it != proposals.rend(); ++it) {
            auto replacing = replacer.replace(*it, u"the", *monitor.focus.get()->element, "com.apple.TextEdit", true);
            while (!replacing.isCompleted()) loop.advance(1ms);
            // This pause also follows the last replacement, so a pass contains twenty of them.
            loop.advance(16ms);
        }
    }

    // Members are built in this order, and later ones take earlier ones as arguments: the monitor
    // needs the events, the navigation needs the monitor, and the helper needs both and the
    // account. Keep home, loop and desktop first, so that they also outlive the rest.
    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    desktop::Desktop simulated;
    Scribora::UserEventMonitor events;
    Scribora::AXMonitor monitor{events};
    Scribora::MatchNavigationHelper navigation{Scribora::Checker::shared(), monitor,
                                               Scribora::KeyInputManager::shared()};
    Scribora::ObservableAccountStatus account;
    Scribora::CorrectionHelper helper{Scribora::Checker::shared(),        Scribora::ProposalCardState::shared(),
                                      monitor,                            Scribora::KeyInputManager::shared(),
                                      navigation,                         account};
    // Used by the bare pass alone; fixAll() goes through the helper.
    Scribora::AXTextReplacer replacer;
    desktop::ProcessId pid = 0;
    desktop::NodeId field = 0;
    std::vector<CorrectionProposal> proposals;
};

void FixAllPass(benchmark::State& state) {
    // Built once per run and outside the measured calls, so loading the fixture and preparing the
    // proposals cost neither side anything.
    FixAllScene scene;
    bench_support::timeBesideBareWork(state, [&] { scene.fixAll(); }, [&] { scene.bareReplacements(); });
}
BENCHMARK(FixAllPass)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
