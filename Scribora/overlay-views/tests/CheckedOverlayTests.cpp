// The overlay and the cards over a real check: the shared checker runs the
// engine this build bundled on the plain editor, and what it publishes is
// drawn, hit-tested and opened in the shared card panel.

#include "Scribora/account/AccountController.hpp"
#include "Scribora/account/CurrentIDToken.hpp"
#include "Scribora/account/UserProfile.hpp"
#include "Scribora/checking/CheckerTasks.hpp"
#include "Scribora/checking/tests/SharedCheckerReset.hpp"
#include "Scribora/checking/MXCoreTextFields.hpp"
#include "Scribora/overlay-views/OverlayWindowController.hpp"
#include "Scribora/overlay-views/tests/OverlayViewsTest.hpp"
#include "Scribora/focus-tracking/ParaphrasingController.hpp"
#include "Scribora/proposal-cards/ParaphraseLoader.hpp"
#include "Scribora/proposal-cards/ParaphrasingCardController.hpp"
#include "Scribora/proposal-cards/ProposalCardController.hpp"
#include "Scribora/selection-tools/LanguageDetector.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/appkit/Alert.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/runtime/TaskSet.hpp"
#include "backend/networking/BackendHosts.hpp"
#include "testing/LoopbackServer.hpp"

#include <condition_variable>
#include <functional>
#include <mutex>

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace checked_overlay_tests {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

// Connects an overlay window controller to the shared checker and drives both with simulated
// input. loop.advance() moves time on for debounces and delays, while loop.runUntil() waits for
// something that another thread brings about, such as the engine's answer.
class CheckedOverlayTest : public OverlayViewsTest {
protected:
    // The windows are made before observing starts, as the controller's subscriptions skip the
    // values current at that moment.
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
        // The engine answers from a thread of its own: its three findings on screen.
        loop.runUntil([] { return Checker::shared().correctionProposals->size() >= 3; });
    }
    // The card controller and the checker are shared by the process: what one test leaves in them
    // would be the next one's starting state. The overlay controller still follows both here,
    // since members are destroyed after this body.
    ~CheckedOverlayTest() override {
        cards.closeCard(false);
        resetSharedChecker(loop);
    }

    // An underline without its id, type and active mark, so that a test can state the expected
    // list from the editor's text alone.
    struct Drawn {
        std::string text;
        std::vector<ui::Rect> rects;
        bool operator==(const Drawn&) const = default;
    };
    // The underlines the editor's display draws, by the text they mark.
    std::vector<Drawn> drawn() const {
        std::vector<Drawn> result;
        for (const auto& underline : underlines.underlines.get()) {
            // A stale underline is listed as "(gone)", so it shows up as a readable mismatch in a
            // comparison.
            const auto* proposal = underlines.proposalFor(underline);
            result.push_back({proposal ? proposal->text : "(gone)", underline.rects});
        }
        return result;
    }
    // Counts the elements in the window of display 1, whereas drawn() reads the geometry. Used
    // together they show that the computed list has reached the views.
    std::size_t underlinesShown() const {
        std::size_t shown = 0;
        for (const auto& element : controller.window(1)->host().elements()) {
            // rfind() from position 0 can match only at the start, which makes this a test for the
            // prefix. UnderlinesView sets the identifier once per underline, whatever the number
            // of its rectangles.
            if (element.identifier.rfind("underline.", 0) == 0) ++shown;
        }
        return shown;
    }
    std::u16string editorText() const { return simulated.text(body); }

    // Where an element of the card panel lies on the screen, top-left origin.
    desktop::Point onScreenInCard(const ui::Element& element) const {
        // The panel's rectangle has y upwards and the pointer's points have y downwards. On a
        // screen 900 high with the content's top at 700, the content starts 200 below the screen's
        // top, and an element centred 30 down in the card lies at 230.
        const ui::Rect content = cards.window.contentRect();
        const double top = platform::appkit::Screen::screens().front().frame.height - content.maxY();
        return {content.x + element.frame.midX(), top + element.frame.midY()};
    }
    // The pointer moves there, rests, and clicks; what the click sets off runs.
    void clickWithThePointer(desktop::Point point) {
        simulated.postMouseMoved(point);
        // Lets the debounced move through before the button goes down, so the pointer's rest has
        // had its effect by then.
        loop.advance(150ms);
        simulated.postMouseDown(point);
        loop.runUntilIdle();
        simulated.postMouseUp(point);
        // Work that a click sets off with a delay gets its time here; a test can look at the
        // result right after the call.
        loop.advance(700ms);
        loop.runUntilIdle();
    }
    std::vector<std::string> drawnTexts() const {
        std::vector<std::string> texts;
        for (const auto& shown : drawn()) texts.push_back(shown.text);
        return texts;
    }
    // Card interactions in the order in which the tracker lists them, so a test sees a wrong order
    // as well as an action reported twice.
    std::vector<std::string> cardActions() const {
        std::vector<std::string> actions;
        for (const auto& event : tracker->events())
            if (event.event == TrackerEvent::card_interaction && event.properties)
                actions.push_back(event.properties->at("action").get<std::string>());
        return actions;
    }

    // The element of the open card with `identifier`, after the card re-laid itself out.
    std::optional<ui::Element> inCard(const ui::Query& query) {
        // Without a hosting view in the panel the cast gives null and nothing is found, so a
        // waiting loop can simply ask again.
        auto* content = dynamic_cast<platform::appkit::HostingView*>(cards.window.contentView());
        if (!content) return std::nullopt;
        // The search and the frames it returns depend on the current layout. Without the update, a
        // click could be aimed at the place where an element was before.
        content->host().update();
        return content->host().find(query);
    }

    ProposalCardController& cards = ProposalCardController::shared();
    // The sources are taken by position, in the order of the fields of Sources.
    OverlayWindowController controller{appLogger("OverlayWindowController"),
                                       {screens, accessibility, geometry, handler, cardState, underlines, highlights}};
};

TEST_F(CheckedOverlayTest, EachVisibleMistakeIsUnderlinedAtItsTextAndFollowsAMovedWindow) {
    // "bellow" lies below the scroll area.
    const std::vector<Drawn> atStart{{"an", {asChecked(cells(0, 8, 2))}},
                                     {"the the", {asChecked(cells(0, 19, 7))}},
                                     {"speling", {asChecked(cells(8, 10, 7))}}};
    EXPECT_EQ(drawn(), atStart);
    EXPECT_EQ(underlinesShown(), 3u);

    const auto window = node(editorApp, "window");
    simulated.moveWindow(window, {160, 100});
    // Two moves a frame apart stand for a drag in progress. underlinesFor() returns nothing while
    // isDraggingWindow is set, which is what the empty list below shows.
    loop.advance(kFrame);
    simulated.moveWindow(window, {200, 140});
    loop.advance(kFrame);
    EXPECT_TRUE(drawn().empty());
    loop.advance(1s);  // the drag is over: the checker repositions its proposals
    loop.runUntilIdle();
    // The last two arguments shift the expected cells by the window's whole move, 50 across and 40
    // down.
    EXPECT_EQ(drawn(), (std::vector<Drawn>{{"an", {asChecked(cells(0, 8, 2, 50, 40))}},
                                           {"the the", {asChecked(cells(0, 19, 7, 50, 40))}},
                                           {"speling", {asChecked(cells(8, 10, 7, 50, 40))}}}));
    EXPECT_EQ(underlinesShown(), 3u);
}

// Closes one gate after another while the engine is working on a check. The answer that comes in
// afterwards must not bring anything back, and opening the gate must.
TEST_F(CheckedOverlayTest, EveryGateTransitionDuringAnEngineCheckLeavesNothingDrawnAndItsEndShowsTheMistakesAgain) {
    const std::vector<Drawn> atStart = drawn();
    ASSERT_EQ(atStart.size(), 3u);
    auto& checker = Checker::shared();
    auto& monitor = AXMonitor::shared();
    // A copy, because the cases overwrite the monitor's focus and need this value to put it back.
    const AXMonitor::Focus focused = *monitor.focus.get();
    const std::string app = focused.app.appInfo.bundleID;
    AXMonitor::Focus excluded = focused;
    // Takes an entry from the list itself, so the test doesn't depend on a particular application
    // being excluded.
    excluded.app.appInfo = AppInfo(*AppInfo::excludedBundleIDs().begin());
    AXMonitor::Focus unsupported = focused;
    unsupported.supportsChecking = false;
    const auto refocus = [&monitor, &focused] { monitor.focus.set(focused); };
    // The process's trust and the monitor's published permission change together, so code that
    // reads either one gets the same answer.
    const auto trust = [&monitor](bool trusted) {
        platform::accessibility::ProcessTrust::setTrusted(trusted);
        monitor.axPermissions.set(trusted);
    };
    // `enter` closes the gate, `leave` opens it again, and `status` is what the checker must
    // report in between. `what` names the case in a failure.
    struct Case {
        const char* what;
        std::function<void()> enter;
        std::function<void()> leave;
        Checker::Status status;
    };
    // The two pauses end in different ways, one by writing the pause state and the other through
    // setCheckingPaused(), so both ways out are covered.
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
    // Declared outside the loop, so the tasks of one case are still held while the next one runs.
    platform::runtime::TaskSet checks;
    for (const Case& c : cases) {
        // A check that asks the engine again; the gate changes on the first
        // pass after the engine was asked, before its answer is taken.
        const int asked = checker.engineCheckCount();
        bool entered = false;
        // Posts itself again on the main executor until the engine count has risen, then closes
        // the gate. If the count was 4 before the check, it goes round while it reads 4 and enters
        // at 5. This hits the right moment without guessing a delay. It is a std::function because
        // a lambda declared with auto can't name itself in its own body.
        std::function<void()> enterOnceAsked = [&] {
            if (checker.engineCheckCount() == asked) return platform::runtime::Executor::main().post(enterOnceAsked);
            entered = true;
            c.enter();
        };
        checks.add(CheckerTasks::shared().checkText(app, true));
        platform::runtime::Executor::main().post(enterOnceAsked);
        loop.advance(1s);
        loop.runUntilIdle();
        // If the gate was not closed, the expectations below would say nothing about the case.
        ASSERT_TRUE(entered) << c.what;
        // The checker's lists, the geometry and the views are looked at one by one, so a failure
        // tells at which stage something was left behind.
        EXPECT_TRUE(checker.correctionProposals->empty()) << c.what;
        EXPECT_TRUE(checker.sentenceRanges->empty()) << c.what;
        EXPECT_EQ(checker.status->description(), c.status.description()) << c.what;
        EXPECT_TRUE(drawn().empty()) << c.what;
        EXPECT_EQ(underlinesShown(), 0u) << c.what;

        c.leave();
        loop.advance(1s);
        loop.runUntilIdle();
        // The same list as at the start, which also gives the next case equal ground to begin
        // from.
        EXPECT_EQ(drawn(), atStart) << c.what;
    }
}

// The row is tapped directly in the view tree here; the next test reaches it with the pointer.
TEST_F(CheckedOverlayTest, RestingOnAnUnderlineOpensItsCardAndItsFirstReplacementIsWritten) {
    const ui::Point overAn = cells(0, 8, 2).center();
    simulated.postMouseMoved(global(overAn));
    loop.advance(150ms);  // the debounced move
    // Points at the proposal held by the card state, so it is read before the tap, which ends with
    // no active proposal.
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

    // With "an" turned into "a" the first line has 34 characters, and its line break makes 35.
    EXPECT_EQ(editorText().substr(0, 35), u"This is a test of the the checker.\n");
    EXPECT_FALSE(cards.window.isVisible());
    EXPECT_TRUE(cardState.activeProposal->isNone());
}

// The click must find the row at its place on the screen, so this also covers the way from card
// coordinates to screen coordinates.
TEST_F(CheckedOverlayTest, ThroughThePointerARowClickWritesItsReplacementAndATypedKeyClosesTheCard) {
    simulated.postMouseMoved(global(cells(0, 8, 2).center()));
    loop.advance(150ms);
    ASSERT_TRUE(cards.window.isVisible());
    // A cast to a reference throws when the content is of another type, which ends the test here
    // instead of going on with a null pointer.
    auto& content = dynamic_cast<platform::appkit::HostingView&>(*cards.window.contentView());
    content.host().update();
    const auto rows = content.host().findAll(ui::Query::byIdentifier("CorrectionItemView"));
    ASSERT_FALSE(rows.empty());
    clickWithThePointer(onScreenInCard(rows.front()));
    EXPECT_EQ(editorText().substr(0, 35), u"This is a test of the the checker.\n");
    EXPECT_FALSE(cards.window.isVisible());
    // A second opening or a separate close report would show up as an extra entry.
    EXPECT_EQ(cardActions(), (std::vector<std::string>{"opened", "accepted"}));

    // Resting on the doubled word opens its card; typing closes it.
    loop.advance(2s);
    // The replacement took out one character, so "the the" now starts at column 18 instead of 19.
    simulated.postMouseMoved(global(cells(0, 18, 7).center()));
    loop.advance(150ms);
    ASSERT_TRUE(cards.window.isVisible());
    ASSERT_TRUE(cardState.activeProposal->correctionProposal());
    EXPECT_EQ(cardState.activeProposal->correctionProposal()->text, "the the");
    // Posting the key tells who receives it. The letter is put into the editor only when another
    // application was the recipient, because a key taken by this application types nothing there.
    const auto recipient = simulated.postKeyDown(0, 0, "x");
    if (!recipient.thisApplication && recipient.application) simulated.applyKeyDown(0, 0, u"x");
    simulated.postKeyUp(0, 0, "x");
    loop.advance(200ms);
    loop.runUntilIdle();
    EXPECT_FALSE(cards.window.isVisible());
    EXPECT_TRUE(cardState.activeProposal->isNone());
}

TEST_F(CheckedOverlayTest, AddingToTheDictionarySignedOutAsksForTheLoginClosesTheCardAndReportsIt) {
    // The scripted answers and the history belong to the whole process, hence the reset before the
    // test and again at its end.
    platform::appkit::Alert::resetForTesting();
    // The answer must be in place before the click, since the alert comes up while the click is
    // being handled.
    platform::appkit::Alert::scriptAnswer(platform::appkit::Alert::Answer::button(2));  // Cancel
    simulated.postMouseMoved(global(cells(8, 10, 7).center()));
    loop.advance(150ms);
    ASSERT_TRUE(cards.window.isVisible());
    auto& content = dynamic_cast<platform::appkit::HostingView&>(*cards.window.contentView());
    content.host().update();
    const auto add = content.host().findLabel(ui::localizedString("ErrorCardActionDictionary"));
    ASSERT_TRUE(add) << content.host().dump();
    clickWithThePointer(onScreenInCard(*add));
    ASSERT_EQ(platform::appkit::Alert::history().size(), 1u);
    EXPECT_EQ(platform::appkit::Alert::history().front().messageText, Strings::AlertLoginTitle());
    EXPECT_FALSE(cards.window.isVisible());
    // The action is reported although the login was cancelled and the word was not added.
    EXPECT_EQ(cardActions(), (std::vector<std::string>{"opened", "add-to-dictionary"}));
    // Nothing was added: the next check still marks the word.
    loop.advance(2s);
    loop.runUntilIdle();
    // Asks only for this word, as the other mistakes have no part in what is tested here.
    EXPECT_THAT(drawnTexts(), ::testing::Contains("speling"));
    platform::appkit::Alert::resetForTesting();
}

TEST_F(CheckedOverlayTest, AClickOnAnUnderlineOpensItsCardWhichStaysOpenAfterTheClick) {
    // Each change of the active proposal is recorded. A card that closed and opened again would
    // leave a "none" in the list, which a look at the final state alone would miss.
    std::vector<std::string> shown;
    // Declared after `shown` and so destroyed before it: no handler can write to a vector that is
    // gone.
    platform::reactive::CancellableSet subscriptions;
    cardState.activeProposal.publisher()
        .dropFirst()
        .sink([&shown](const ProposalCardState::ActiveProposal& proposal) {
            const auto* correction = proposal.correctionProposal();
            // "other" keeps an active proposal of another kind from passing as a closed card.
            shown.push_back(correction ? correction->text : proposal.isNone() ? "none" : "other");
        })
        .store(subscriptions);

    const ui::Point overSpeling = cells(8, 10, 7).center();
    // No move comes before the press, so it is the click that opens the card and not the debounced
    // rest of the pointer.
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
    // The point has to lie outside the zone around the open card; inside it, handle() returns
    // before it looks for an underline.
    simulated.postMouseDown(global(overAn));
    simulated.postMouseUp(global(overAn));
    loop.advance(1s);
    loop.runUntilIdle();
    // The card goes from one correction straight to the other, without a "none" in between.
    EXPECT_THAT(shown, ElementsAre("speling", "an"));
    EXPECT_TRUE(cards.window.isVisible());
}

TEST_F(CheckedOverlayTest, TurningRecommendationsOffFromTheirCardLeavesThemOutOfTheRecheck) {
    // The engine of this build finds no recommendations: one stands among its
    // findings, placed as the checker places them.
    MXCore::TextError wordy;
    wordy.id = "wordy-1";
    wordy.rule.id = "WORDY";
    wordy.rule.issueType = "RECOMMENDATION";
    wordy.shortDescription = "Wordy phrase";
    wordy.start = 95;
    wordy.length = 13;
    // 95 + 13 = 108, one past the last character of the 13-character phrase.
    wordy.end = wordy.start + wordy.length;
    wordy.originalPhrase = "in the middle";
    wordy.fixes = {MXCore::CoreReplacementProposal("midway")};
    auto& checker = Checker::shared();
    // The engine's own findings must be in first, as an answer that came later could replace the
    // list and the added finding with it.
    ASSERT_TRUE(loop.runUntil([&] { return drawnTexts().size() == 3; }, std::chrono::seconds(20)))
        << "the engine's findings are drawn";
    // Goes in among the checker's core findings and is then positioned, so the way from there to
    // the drawn underline and its card is the usual one.
    checker.coreProposals.push_back(wordy);
    checker.recalculatePositions(simulated.bundleIdentifier(editorApp));
    loop.runUntilIdle();
    ASSERT_THAT(drawnTexts(), ::testing::Contains("in the middle"));

    simulated.postMouseMoved(global(cells(4, 12, 13).center()));
    loop.advance(150ms);
    ASSERT_TRUE(cards.window.isVisible());
    const auto turnOff = inCard(ui::Query::byLabel(ui::localizedString("ErrorCardActionDisableRecommendations")));
    ASSERT_TRUE(turnOff);
    // Read before the click, so that the higher count below can be put down to the changed
    // setting.
    const int checksBefore = checker.engineCheckCount();
    clickWithThePointer(onScreenInCard(*turnOff));
    loop.advance(1s);
    loop.runUntilIdle();

    EXPECT_FALSE(cards.window.isVisible());
    EXPECT_FALSE(SettingsStore::shared().showPremiumRecommendations());
    EXPECT_GT(checker.engineCheckCount(), checksBefore) << "the field is checked again";
    // The types show that no recommendation is left, and the texts after them that the three
    // mistakes were not taken out as well.
    for (const auto& proposal : checker.correctionProposals.get())
        EXPECT_NE(proposal.type, RuleType::recommendation) << proposal.text;
    EXPECT_THAT(drawnTexts(), ::testing::UnorderedElementsAre("an", "the the", "speling"));
    EXPECT_EQ(cardActions(), (std::vector<std::string>{"opened", "disabled_recommendations"}));
}

// The backend's paraphrases, held back until the test lets them go, so that
// the card can be seen loading; every answer depends on the mode asked.
class CheckedOverlayParaphraseBackend {
public:
    // The handler blocks its caller until release(), so it has to run on another thread than the
    // test, whose loop must go on drawing the loading card.
    explicit CheckedOverlayParaphraseBackend(test_support::LoopbackServer& server) {
        server.respond("POST", kPath, [this](const test_support::RecordedRequest& request) {
            {
                // The inner scope gives the lock up before the answer is built, so requests that
                // wake together don't hold each other up.
                std::unique_lock lock(mutex_);
                // The condition covers a release that came before the request and a wake-up
                // without one. After 20 seconds the request is answered anyway, so a failed test
                // can't hang here.
                released_.wait_for(lock, std::chrono::seconds(20), [this] { return open_; });
            }
            const auto asked = nlohmann::json::parse(request.body);
            const std::string text = asked.at("texts").at(0).at("text");
            const nlohmann::json answer{{"suggestions", {{{"id", "1"}, {"texts", {{{"text", paraphraseOf(asked.at("command"), text)}}}}}}},
                                        {"statusCode", 200}};
            return test_support::ScriptedResponse::json(answer.dump());
        });
    }
    // Lets a handler that is still waiting go on at once instead of sitting out its time limit.
    ~CheckedOverlayParaphraseBackend() { release(); }

    void release() {
        {
            // Set under the lock, so a handler can't miss the change between testing the flag and
            // starting to wait. The flag stays set: requests made after the release are answered
            // without waiting.
            const std::lock_guard lock(mutex_);
            open_ = true;
        }
        released_.notify_all();
    }
    static std::string paraphraseOf(const std::string& command, const std::string& text) {
        // The prefix tells which command was asked, so an answer listed under the wrong mode is
        // visible in the card. Commands other than "PPHR_FLUENCY" all get "Plainly: ".
        return (command == "PPHR_FLUENCY" ? "Fluently: " : "Plainly: ") + text;
    }

    static constexpr const char* kPath = "/api/engine/v1/ai-command";

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool open_ = false;
};

// A premium user whose engine asks a loopback backend for paraphrases, and the
// paraphrase loader following the card as in the application.
class CheckedParaphrasingTest : public CheckedOverlayTest {
protected:
    // The base fixture has already focused the editor before this class's server and host override
    // exist, so its engine field has to be made again. The profile and the token come before the
    // account's refresh, and the refresh before the reset of the fields, because each step reads
    // what the one before it left.
    CheckedParaphrasingTest() {
        // The mode buttons with the application's own labels, as wide as in the application.
        const auto bundle = home.root() / "Scribora.app";
        std::filesystem::copy_file(std::filesystem::path(SCRIBORA_APP_RESOURCES) / "en.lproj" / "Localizable.strings",
                                   bundle / "en.lproj" / "Localizable.strings",
                                   std::filesystem::copy_options::overwrite_existing);
        platform::foundation::Bundle::setMain(platform::foundation::Bundle::open(bundle));
        installLocalizedStringsInViewLayer();
        UserProfile profile;
        profile.email = "ada@example.com";
        profile.isPremium = true;
        UserProfile::store(profile);
        setCurrentIDToken("id-token-1");
        AccountController::shared().refreshPublishedState();
        // The editor's engine field again, made with the backend and the account.
        auto resetting = MXCoreTextFields::shared().resetTextFields();
        // The reset has to be through before the editor is focused again.
        loop.runUntilIdle();
        simulated.focus(node(editorApp, "scrollBar"));
        loop.advance(700ms);
        simulated.focus(body);
        loop.advance(700ms);
        loop.runUntilIdle();
        // The language is set by hand, so the requests don't depend on what detection makes of the
        // short text.
        LanguageDetector::shared().sourceLanguage =
            LanguageDetector::DetectionResult::variant(SupportedLanguageVariant::en_us);
        ParaphraseLoader::shared().start(cardState, ParaphrasingCardController::shared(), AccountController::shared());
    }
    // Takes back what the constructor changed in shared objects. The backend is released first so
    // that no request stays blocked, and the loader stops before the paraphrasing state is
    // cleared, so that clearing it can't ask for anything. The base fixture's destructor closes
    // the card afterwards.
    ~CheckedParaphrasingTest() override {
        backend.release();
        ParaphraseLoader::shared().stop();
        auto& paraphrasing = ParaphrasingController::shared();
        paraphrasing.selectedSentenceIndex = std::nullopt;
        paraphrasing.proposals = ParaphrasingCardController::Proposals::empty();
        paraphrasing.filterByMode = ParaphrasingController::generalMode();
        UserProfile::store(std::nullopt);
        setCurrentIDToken(std::nullopt);
        AccountController::shared().refreshPublishedState();
        // An empty resolver takes the place of the one that the constructor installed.
        ui::setLocalizedStringResolver({});
    }

    std::size_t paraphraseRequests() const { return server.requests("POST", backend.kPath).size(); }
    // Returns once there are at least `count` requests. That there were no more has to be checked
    // separately with paraphraseRequests().
    bool waitForRequests(std::size_t count) {
        return loop.runUntil([&] { return paraphraseRequests() >= count; }, std::chrono::seconds(20));
    }
    bool waitForParaphrases() {
        return loop.runUntil(
            [&] { return inCard(ui::Query::byIdentifier("ApplyParaphrase")).has_value(); },
            std::chrono::seconds(20));
    }
    // The paraphrases the card lists, by the text each would write.
    std::vector<std::string> listed() {
        std::vector<std::string> texts;
        auto* content = dynamic_cast<platform::appkit::HostingView*>(cards.window.contentView());
        if (!content) return texts;
        content->host().update();
        // The diff's pieces end each word with its blank.
        for (const auto& row : content->host().findAll(ui::Query::byIdentifier("ApplyParaphrase")))
            texts.push_back(row.text.substr(0, row.text.find_last_not_of(' ') + 1));
        return texts;
    }
    bool loading() { return inCard(ui::Query::byIdentifier("ParaphrasingProgress")).has_value(); }
    // ASSERT_TRUE leaves only this function when the button is missing; the calling test goes on,
    // so failures that follow may stem from here.
    void pickMode(const std::string& id) {
        const auto button = inCard(ui::Query::byIdentifier("ModeSelectorButton-" + id));
        ASSERT_TRUE(button) << id;
        clickWithThePointer(onScreenInCard(*button));
    }

    // The order of these members counts: the override needs the server's address and the backend
    // registers its handler with the server, so the server must be constructed first.
    test_support::LoopbackServer server;
    SRNetworking::BackendHosts::Override hosts{SRNetworking::BackendHosts::allAt(server.url("/api/"))};
    CheckedOverlayParaphraseBackend backend{server};
};

// The backend holds its answers back during the first half, which makes the loading state visible
// at each change of mode. The second half lets them go and follows one paraphrase into the text
// and on to the next sentence.
TEST_F(CheckedParaphrasingTest, TheCardLoadsEachModeOnceAndItsParaphraseIsWrittenBeforeTheNextSentence) {
    auto& paraphrasing = ParaphrasingController::shared();
    ASSERT_GE(paraphrasing.sentenceRangesCount.get(), 3);
    // The sentence still has its mistakes: the paraphrase is asked for the text as it stands.
    const std::string first = "This is an test of the the checker.";
    // Selecting the sentence opens the card and sends the first request, in the general mode.
    paraphrasing.navigateTo(0);
    ASSERT_TRUE(waitForRequests(1));
    loop.runUntilIdle();
    ASSERT_TRUE(cards.window.isVisible());
    EXPECT_TRUE(loading());

    // A new mode is asked while the first answer is on its way; going back
    // to the first mode keeps loading and asks nothing.
    pickMode("paraphrase");
    // Both requests are now held by the backend, so neither mode has an answer yet.
    ASSERT_TRUE(waitForRequests(2));
    EXPECT_TRUE(loading());
    pickMode("general");
    EXPECT_TRUE(loading()) << "the general answer is still on its way";

    backend.release();
    ASSERT_TRUE(waitForParaphrases());
    // The general mode is asked as PPHR_STANDARD and answered with "Plainly: ", the paraphrase
    // mode as PPHR_FLUENCY with "Fluently: ".
    EXPECT_EQ(listed(), std::vector<std::string>{CheckedOverlayParaphraseBackend::paraphraseOf("PPHR_STANDARD", first)});
    pickMode("paraphrase");
    ASSERT_TRUE(waitForParaphrases()) << "its answer may come after the other";
    EXPECT_EQ(listed(), std::vector<std::string>{CheckedOverlayParaphraseBackend::paraphraseOf("PPHR_FLUENCY", first)});
    pickMode("general");
    // Four changes of mode and still two requests: going back to a mode shows the answer it
    // already has or is waiting for.
    EXPECT_EQ(paraphraseRequests(), 2u) << "each mode was asked once";

    const auto row = inCard(ui::Query::byIdentifier("ApplyParaphrase"));
    ASSERT_TRUE(row);
    clickWithThePointer(onScreenInCard(*row));
    // Nothing is selected by the test here; writing the paraphrase moves the selection on to
    // sentence 1.
    ASSERT_TRUE(loop.runUntil([&] { return paraphrasing.selectedSentenceIndex.get() == 1; }, std::chrono::seconds(20)));
    // "Plainly: " adds 9 characters to the 35 of the sentence, 45 with the line break. The second
    // line has 24 and its break, so the two lines come to 70.
    EXPECT_EQ(editorText().substr(0, 70), u"Plainly: This is an test of the the checker.\nThe second line is fine.\n");
    const auto* shown = cardState.activeProposal->paraphrasingSentenceRange();
    ASSERT_NE(shown, nullptr);
    // 44 characters and a line break precede the second sentence, so it starts at 45. Before the
    // writing it started at 36, which shows that the range was taken from the new text.
    EXPECT_EQ((*shown)->range.location, 45);
    // The card may show the first sentence's list until the second's is asked.
    const std::vector<std::string> next{
        CheckedOverlayParaphraseBackend::paraphraseOf("PPHR_STANDARD", "The second line is fine.")};
    EXPECT_TRUE(loop.runUntil([&] { return listed() == next; }, std::chrono::seconds(20)));
    // Repeats the awaited condition so that a failure prints both lists and not just a false
    // value.
    EXPECT_EQ(listed(), next);
    EXPECT_EQ(paraphraseRequests(), 3u) << "the new sentence in the mode shown, and nothing more";
}

}  // namespace checked_overlay_tests
}  // namespace Scribora::testing
