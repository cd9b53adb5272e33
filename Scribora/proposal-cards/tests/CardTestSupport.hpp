#pragma once

// The setting of the card tests: the checked editor of the checker's tests
// (its first sentence at 100, 100 in top-down coordinates), one 1440 x 900
// screen with the pointer on it, a recording tracker, and scripted text
// insertion that records what the cards ask of it. Cards, focus and
// scripted entries are put back afterwards.

#include "Scribora/app-shell/AssetSymbols.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/checking/tests/CheckedTextFixture.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/proposal-cards/CorrectionActions.hpp"
#include "Scribora/proposal-cards/ProposalCardController.hpp"
#include "testing/system/RecordingTracker.hpp"
#include "platform/appkit/Event.hpp"
#include "platform/appkit/Screen.hpp"

#include <string>
#include <vector>

namespace Scribora::testing {

class CardTest : public CheckedTextTest {
protected:
    using Properties = Tracker::Properties;

    // The application's strings and assets, as the views find them in the app.
    static void SetUpTestSuite() {
        platform::foundation::Bundle::setMain(*platform::foundation::Bundle::open(SCRIBORA_APP_SHELL_RESOURCES));
        installAssetCatalogue();
        installLocalizedStringsInViewLayer();
    }

    CardTest() {
        platform::appkit::Screen::setScreens(platform::appkit::Screen::defaultScreens());
        platform::appkit::Event::setMouseLocation({200, 700});
        auto& actions = CorrectionActions::shared();
        actions.apply = [this](const CorrectionProposal& proposal, const std::string& replacement) {
            calls.push_back("apply " + proposal.id + " " + replacement);
            return recorded();
        };
        actions.ignore = [this](const CorrectionProposal& proposal) { calls.push_back("ignore " + proposal.id); };
        actions.addToDictionary = [this](const std::string& word) { calls.push_back("addToDictionary " + word); };
        actions.recheckFocusedField = [this] {
            calls.push_back("recheck");
            return recorded();
        };
    }
    ~CardTest() override {
        controller.window.orderOut();
        cardState.alignTop = true;
        cardState.isCardHovered = false;
        CorrectionActions::shared().reset();
        AXMonitor::shared().focus.set(std::nullopt);
    }

    // A focus in `bundleID` on the checked editor's first area, with the focus id "editor-1".
    void focusOn(const std::string& bundleID) {
        AXMonitor::Focus focus;
        focus.app.appInfo = AppInfo(bundleID);
        focus.id = "editor-1";
        focus.element = element("first");
        AXMonitor::shared().focus.set(focus);
    }

    // A spelling match of "Short" at the start of the first area.
    CorrectionProposal spellingCorrection(std::string id = "E1") const {
        CorrectionProposal proposal;
        proposal.id = std::move(id);
        proposal.title = "Spelling";
        proposal.message = "Possible spelling mistake.";
        proposal.text = "Short";
        proposal.bounds = {Rect(100, 100, 40, 16)};
        proposal.replacements = {MXCore::CoreReplacementProposal("Shorts")};
        MXCore::TextError error;
        error.rule.id = "SPELLING_RULE";
        error.language.code = "en-US";
        error.shortDescription = "Spelling mistake";
        proposal.coreProposal = error;
        return proposal;
    }

    std::vector<test_support::RecordingTracker::TrackedEvent> events(TrackerEvent event) const {
        std::vector<test_support::RecordingTracker::TrackedEvent> found;
        for (auto& tracked : tracker->events())
            if (tracked.event == event) found.push_back(tracked);
        return found;
    }

    test_support::ScopedTracker tracker;
    ProposalCardController& controller = ProposalCardController::shared();
    ProposalCardState& cardState = ProposalCardState::shared();
    // What the cards asked of text insertion, in order.
    std::vector<std::string> calls;

private:
    platform::runtime::Task<void> recorded() {
        calls.push_back("returned");
        co_return;
    }
};

}  // namespace Scribora::testing
