// The overlay and the cards over a real check: the shared checker runs the
// engine this build bundled on the plain editor, and what it publishes is
// drawn, hit-tested and opened in the shared card panel.

#include "Scribora/checking/CheckerTasks.hpp"
#include "Scribora/checking/tests/SharedCheckerReset.hpp"
#include "Scribora/checking/MXCoreTextFields.hpp"
#include "Scribora/overlay-views/OverlayWindowController.hpp"
#include "Scribora/overlay-views/tests/OverlayViewsTest.hpp"
#include "Scribora/proposal-cards/ProposalCardController.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/runtime/TaskSet.hpp"

#include <functional>

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

class CheckedOverlayTest : public OverlayViewsTest {
protected:
    CheckedOverlayTest() {
        controller.updateWindowsAndScreens();
        controller.startObserving();
        Checker::shared().startObserving();
        // The editor was focused before the checker followed the focus: focus it again.
        simulated.focus(node(editorApp, "scrollBar"));
        loop.advance(700ms);
        simulated.focus(body);
        loop.advance(700ms);
        loop.runUntilIdle();
    }
    ~CheckedOverlayTest() override {
        cards.closeCard(false);
        resetSharedChecker(loop);
    }

    struct Drawn {
        std::string text;
        std::vector<ui::Rect> rects;
        bool operator==(const Drawn&) const = default;
    };
    // The underlines the editor's display draws, by the text they mark.
    std::vector<Drawn> drawn() const {
        std::vector<Drawn> result;
        for (const auto& underline : underlines.underlines.get()) {
            const auto* proposal = underlines.proposalFor(underline);
            result.push_back({proposal ? proposal->text : "(gone)", underline.rects});
        }
        return result;
    }
    std::size_t underlinesShown() const {
        std::size_t shown = 0;
        for (const auto& element : controller.window(1)->host().elements()) {
            if (element.identifier.rfind("underline.", 0) == 0) ++shown;
        }
        return shown;
    }
    std::u16string editorText() const { return simulated.text(body); }

    ProposalCardController& cards = ProposalCardController::shared();
    OverlayWindowController controller{appLogger("OverlayWindowController"),
                                       {screens, accessibility, geometry, handler, cardState, underlines, highlights}};
};

TEST_F(CheckedOverlayTest, EachVisibleMistakeIsUnderlinedAtItsTextAndFollowsAMovedWindow) {
    // "bellow" lies below the scroll area.
    const std::vector<Drawn> atStart{{"an", {cells(0, 8, 2)}}, {"the the", {cells(0, 19, 7)}},
                                     {"speling", {cells(8, 10, 7)}}};
    EXPECT_EQ(drawn(), atStart);
    EXPECT_EQ(underlinesShown(), 3u);

    const auto window = node(editorApp, "window");
    simulated.moveWindow(window, {160, 100});
    loop.advance(kFrame);
    simulated.moveWindow(window, {200, 140});
    loop.advance(kFrame);
    EXPECT_TRUE(drawn().empty());
    loop.advance(1s);  // the drag is over: the checker repositions its proposals
    loop.runUntilIdle();
    EXPECT_EQ(drawn(), (std::vector<Drawn>{{"an", {cells(0, 8, 2, 50, 40)}},
                                           {"the the", {cells(0, 19, 7, 50, 40)}},
                                           {"speling", {cells(8, 10, 7, 50, 40)}}}));
    EXPECT_EQ(underlinesShown(), 3u);
}

TEST_F(CheckedOverlayTest, EveryGateTransitionDuringAnEngineCheckLeavesNothingDrawnAndItsEndShowsTheMistakesAgain) {
    const std::vector<Drawn> atStart = drawn();
    ASSERT_EQ(atStart.size(), 3u);
    auto& checker = Checker::shared();
    auto& monitor = AXMonitor::shared();
    const AXMonitor::Focus focused = *monitor.focus.get();
    const std::string app = focused.app.appInfo.bundleID;
    AXMonitor::Focus excluded = focused;
    excluded.app.appInfo = AppInfo(*AppInfo::excludedBundleIDs().begin());
    AXMonitor::Focus unsupported = focused;
    unsupported.supportsChecking = false;
    const auto refocus = [&monitor, &focused] { monitor.focus.set(focused); };
    const auto trust = [&monitor](bool trusted) {
        platform::accessibility::ProcessTrust::setTrusted(trusted);
        monitor.axPermissions.set(trusted);
    };
    struct Case {
        const char* what;
        std::function<void()> enter;
        std::function<void()> leave;
        Checker::Status status;
    };
    const Case cases[] = {
        {"a pause until resumed", [&checker] { checker.setCheckingPaused(true, std::nullopt); },
         [&checker] { checker.checkingPauseState = CheckingPauseState::notPaused(); }, Checker::Status::blocked()},
        {"a timed pause",
         [&checker] { checker.setCheckingPaused(true, platform::runtime::wallNow() + std::chrono::hours(1)); },
         [&checker] { checker.setCheckingPaused(false, std::nullopt); }, Checker::Status::blocked()},
        {"the user's blocked list", [&app] { SettingsStore::shared().setAppBlocked(app, true); },
         [&app] { SettingsStore::shared().setAppBlocked(app, false); }, Checker::Status::appDisabled()},
        {"no focus", [&monitor] { monitor.focus.set(std::nullopt); }, refocus, Checker::Status::blocked()},
        {"an excluded application", [&] { monitor.focus.set(excluded); }, refocus, Checker::Status::blocked()},
        {"an unsupported element", [&] { monitor.focus.set(unsupported); }, refocus, Checker::Status::blocked()},
        {"a lost permission", [&trust] { trust(false); }, [&trust] { trust(true); }, Checker::Status::blocked()},
    };
    platform::runtime::TaskSet checks;
    for (const Case& c : cases) {
        // A check that asks the engine again; the gate changes on the first
        // pass after the engine was asked, before its answer is taken.
        const int asked = checker.engineCheckCount();
        bool entered = false;
        std::function<void()> enterOnceAsked = [&] {
            if (checker.engineCheckCount() == asked) return platform::runtime::Executor::main().post(enterOnceAsked);
            entered = true;
            c.enter();
        };
        checks.add(CheckerTasks::shared().checkText(app, true));
        platform::runtime::Executor::main().post(enterOnceAsked);
        loop.advance(1s);
        loop.runUntilIdle();
        ASSERT_TRUE(entered) << c.what;
        EXPECT_TRUE(checker.correctionProposals->empty()) << c.what;
        EXPECT_TRUE(checker.sentenceRanges->empty()) << c.what;
        EXPECT_EQ(checker.status->description(), c.status.description()) << c.what;
        EXPECT_TRUE(drawn().empty()) << c.what;
        EXPECT_EQ(underlinesShown(), 0u) << c.what;

        c.leave();
        loop.advance(1s);
        loop.runUntilIdle();
        EXPECT_EQ(drawn(), atStart) << c.what;
    }
}

TEST_F(CheckedOverlayTest, RestingOnAnUnderlineOpensItsCardAndItsFirstReplacementIsWritten) {
    const ui::Point overAn = cells(0, 8, 2).center();
    simulated.postMouseMoved(global(overAn));
    loop.advance(150ms);  // the debounced move
    const auto* shown = cardState.activeProposal->correctionProposal();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, "an");
    ASSERT_TRUE(cards.window.isVisible());

    auto* content = dynamic_cast<platform::appkit::HostingView*>(cards.window.contentView());
    ASSERT_TRUE(content);
    auto rows = content->host().findAll(ui::Query::byIdentifier("CorrectionItemView"));
    ASSERT_FALSE(rows.empty()) << content->host().dump();
    rows.front().tap();
    loop.advance(700ms);
    loop.runUntilIdle();

    EXPECT_EQ(editorText().substr(0, 35), u"This is a test of the the checker.\n");
    EXPECT_FALSE(cards.window.isVisible());
    EXPECT_TRUE(cardState.activeProposal->isNone());
}

TEST_F(CheckedOverlayTest, AClickOnAnUnderlineOpensItsCardWhichStaysOpenAfterTheClick) {
    std::vector<std::string> shown;
    platform::reactive::CancellableSet subscriptions;
    cardState.activeProposal.publisher()
        .dropFirst()
        .sink([&shown](const ProposalCardState::ActiveProposal& proposal) {
            const auto* correction = proposal.correctionProposal();
            shown.push_back(correction ? correction->text : proposal.isNone() ? "none" : "other");
        })
        .store(subscriptions);

    const ui::Point overSpeling = cells(8, 10, 7).center();
    simulated.postMouseDown(global(overSpeling));
    simulated.postMouseUp(global(overSpeling));
    // The click's side effects, the repositioning it asks for and the
    // monitor's look at the focused window half a second later.
    loop.advance(1s);
    loop.runUntilIdle();
    EXPECT_THAT(shown, ElementsAre("speling"));
    EXPECT_TRUE(cards.window.isVisible());

    // "an" lies above the open card: a click there moves the card to it.
    const ui::Point overAn = cells(0, 8, 2).center();
    simulated.postMouseDown(global(overAn));
    simulated.postMouseUp(global(overAn));
    loop.advance(1s);
    loop.runUntilIdle();
    EXPECT_THAT(shown, ElementsAre("speling", "an"));
    EXPECT_TRUE(cards.window.isVisible());
}

}  // namespace
}  // namespace Scribora::testing
