/*
 * Clicks the elements of the widget's pill in a view host and checks what each click sets off. A
 * click goes through the host into WidgetView, which acts on the shared controllers and settings;
 * the tests then read those, the recorded events, the scripted alerts and the log. The focus set
 * by focusOn decides which application an action and its event belong to. Single clicks open or
 * disable things, while a double click on the indicator starts fix-all, which may ask first and
 * then waits before it applies anything. Time moves only when a test advances the loop.
 */
#include "Scribora/account/AccountController.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/mail-reply/MailSmartReplyController.hpp"
#include "Scribora/menu-bar/MenuBarExtraController.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "Scribora/web-editor/EditorAssistantController.hpp"
#include "Scribora/widget/WidgetView.hpp"
#include "Scribora/widget/tests/WidgetViewTest.hpp"
#include "platform/appkit/Alert.hpp"
#include "platform/ui/Host.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
using namespace std::chrono_literals;
using platform::appkit::Alert;
using ::testing::ElementsAre;

// The pill's elements under the pointer, left to right.
constexpr ui::Point kSettings{12, 12}, kDisable{36, 12}, kToolbox{60, 12}, kIndicator{84, 12};

// Counting this log line shows whether fix-all got as far as applying: 0 means it was held back, 1
// that it went through once.
const char* const kAppliedFixes = "No focus app or element";  // what the helper says for our element-less focus

class WidgetViewActionsTest : public WidgetViewTest {
protected:
    // The pill reports its size on a later turn of the loop: let that run
    // while the geometry it writes to still exists.
    ~WidgetViewActionsTest() override { loop.runUntilIdle(); }

    // Puts the pointer over the pill before a test clicks, since the four positions above are
    // those of the pill in that state.
    WidgetViewActionsTest() {
        state.isParaphrasingAvailable = true;
        host.mouseMoved({80, 12});
        loop.runUntilIdle();
    }

    // Updates the host first, so the click meets a layout that matches the state the test has just
    // set, and then drains the loop, so work queued by the click is done before the test looks. A
    // count of 2 makes it a double click.
    bool click(ui::Point point, int count = 1) {
        host.update();
        const bool taken = host.click(point, count);
        loop.runUntilIdle();
        return taken;
    }
    // The proposals are empty ones: these tests depend on how many there are, not on what they
    // say.
    void setProposals(std::size_t count) { Checker::shared().correctionProposals = std::vector<CorrectionProposal>(count); }
    // An event without properties yields an empty string, so the list keeps one entry per event
    // and a missing action shows up in the comparison.
    std::vector<std::string> actionsOf(const std::string& event) const {
        std::vector<std::string> actions;
        for (const auto& e : eventsNamed(event)) actions.push_back(e.properties ? e.properties->at("action").get<std::string>() : "");
        return actions;
    }

    WidgetGeometryState geometry;
    WidgetState state;
    // Declared after geometry and state because its closure refers to both: members are destroyed
    // in reverse order, so the host goes first.
    ui::ViewHost host{[this] { return WidgetView(geometry, state, MailSmartReplyController::shared()).body(); },
                      {96, 24}};
};

TEST_F(WidgetViewActionsTest, TheButtonsOpenSettingsAndTheToolboxWithTheirEvents) {
    focusOn("com.apple.Notes");
    click(kSettings);
    EXPECT_THAT(SettingsController::shared().requestedTabs(), ElementsAre(SettingsTab::general));
    const auto settings = eventsNamed("opened_settings");
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0].appID, "com.apple.Notes");
    EXPECT_EQ(settings[0].type, Tracker::EventType::user);
    EXPECT_FALSE(settings[0].properties);

    click(kToolbox);
    loop.runUntilIdle();
    EXPECT_EQ(logLines("showCoreToolsMenu(selectedRange:) > no selection"), 1u)
        << "the toolbox is asked for the current selection, of which there is none";
    // Focusing Notes sends no widget_interaction of its own, so the toolbox event is the first and
    // only one.
    const auto toolbox = eventsNamed("widget_interaction");
    ASSERT_EQ(toolbox.size(), 1u);
    EXPECT_EQ(toolbox[0].properties->at("actionSource"), "clicked-toolbox-icon");
    EXPECT_EQ(toolbox[0].properties->at("action"), "open-toolbox");
}

// With the feature active and a mail focused, the toolbox position holds the smart reply button.
// Showing it already sends an event, so the click's event is the second.
TEST_F(WidgetViewActionsTest, TheSmartReplyButtonSendsItsSubmission) {
    auto& mail = MailSmartReplyController::shared();
    mail.featureAvailability = MailSmartReplyController::FeatureAvailability::active;
    focusOn("com.apple.mail");
    click(kToolbox);
    EXPECT_THAT(actionsOf("widget_interaction"), ElementsAre("shown-smart-reply", "opened-smart-reply"));
    const auto opened = eventsNamed("widget_interaction").back();
    // Ties the event to the submission the controller currently holds.
    EXPECT_EQ(opened.properties->at("submissionId"), mail.submissionID.uuidString());
    EXPECT_EQ(opened.type, Tracker::EventType::user);
    EXPECT_EQ(logLines("no email thread"), 1u) << "the smart reply was asked for the focused mail";
}

TEST_F(WidgetViewActionsTest, DisablingBlocksTheFocusedApplicationAndTakesItOffTheEnabledList) {
    auto& settings = SettingsStore::shared();
    settings.setEnabledAppInfos(std::vector<AppInfo>{AppInfo("com.apple.Notes"), AppInfo("com.apple.TextEdit")});
    // Nothing is focused yet: the click is still reported, but no application can be blocked.
    click(kDisable);
    EXPECT_EQ(logLines("Disable > no active app"), 1u);
    EXPECT_TRUE(settings.blockedAppInfos().empty());
    EXPECT_EQ(eventsNamed("disabled_app").size(), 1u) << "the event comes first";

    // The second application was not on the enabled list. It is blocked all the same, and
    // TextEdit, which was not clicked away, stays enabled.
    for (const char* app : {"com.apple.Notes", "com.example.Unlisted"}) {
        focusOn(app);
        click(kDisable);
    }
    std::vector<std::string> blocked, enabled;
    for (const auto& app : settings.blockedAppInfos()) blocked.push_back(app.bundleID);
    for (const auto& app : settings.enabledAppInfos()) enabled.push_back(app.bundleID);
    EXPECT_THAT(blocked, ElementsAre("com.apple.Notes", "com.example.Unlisted"));
    EXPECT_THAT(enabled, ElementsAre("com.apple.TextEdit"));
    EXPECT_EQ(eventsNamed("disabled_app").back().appID, "com.example.Unlisted");
}

TEST_F(WidgetViewActionsTest, TheIndicatorTogglesTheSidebarOrShowsThePopoverOnACheckerError) {
    focusOn("com.apple.Notes");
    auto& assistant = EditorAssistantController::shared();
    auto& settings = SettingsStore::shared();
    AccountController::shared().isLoggedIn.set(true);
    // Only an opening sends sidebar_interaction, so this count stays at 1 when the sidebar closes;
    // card_interaction records both directions.
    const auto openings = [this] { return eventsNamed("sidebar_interaction").size(); };

    click(kIndicator);
    EXPECT_TRUE(assistant.floatingWindow().isVisible());
    EXPECT_EQ(openings(), 1u);
    click(kIndicator);
    EXPECT_FALSE(assistant.floatingWindow().isVisible());
    EXPECT_EQ(openings(), 1u);
    EXPECT_THAT(actionsOf("card_interaction"), ElementsAre("opened", "closed"));
    EXPECT_EQ(eventsNamed("card_interaction")[0].properties->at("actionSource"), "clicked-widget");

    for (const char* server : {"local", "other"}) {
        settings.setServerType(server);
        click(kIndicator);
    }
    // Back to the cloud before the error is set, so that the popover below is due to the checker's
    // error and not to the kind of server.
    settings.setServerType("cloud");
    EXPECT_EQ(openings(), 1u) << "a local or custom server has no sidebar";

    auto& menuBar = MenuBarExtraController::shared();
    // The popover has to be set up before the click that shows it.
    menuBar.setupPopover();
    Checker::shared().status = CheckerStatus::error(MXCore::TextFieldError(MXCore::TextFieldError::Category::connectionError));
    click(kIndicator);
    EXPECT_TRUE(menuBar.popover.isShown());
    menuBar.closePopover();
    EXPECT_EQ(openings(), 1u);
    // Still the opened and closed pair from the start: the clicks under the local and other
    // servers added none either.
    EXPECT_EQ(eventsNamed("card_interaction").size(), 2u) << "no event for the popover";
}

TEST_F(WidgetViewActionsTest, TheClickThatEndsADragRunsNoActionButADoubleClickStillFixes) {
    focusOn("com.apple.Notes");
    // Set by hand, as no window is dragged here. While it is true, single clicks on all four
    // elements are swallowed before any event is sent, but the double click below still gets
    // through.
    state.isDraggingWidgetWindow = true;
    for (ui::Point point : {kSettings, kDisable, kToolbox, kIndicator}) click(point);
    EXPECT_TRUE(tracker->events().empty());
    EXPECT_TRUE(SettingsController::shared().requestedTabs().empty());
    EXPECT_TRUE(SettingsStore::shared().blockedAppInfos().empty());
    EXPECT_FALSE(EditorAssistantController::shared().floatingWindow().isVisible());

    click(kIndicator, 2);
    EXPECT_THAT(actionsOf("widget_interaction"), ElementsAre("fix-all"));
}

// The limit depends on the application: Word and Pages are refused at 50, where Notes is still
// asked, and Notes is refused from 200 on, with 199 the last number that is asked. With 0
// proposals no alert appears, yet the double click is reported like the others.
TEST_F(WidgetViewActionsTest, FixAllAsksFirstRefusesTooManyAndAlwaysReportsIt) {
    struct Case {
        const char* app;
        std::size_t proposals;
        const char* alert;  // none: no alert
    };
    const Case cases[] = {
        {"com.apple.Notes", 0, nullptr},
        {"com.microsoft.Word", 50, "Too many corrections to apply at once. Please go through them one by one."},
        {"com.apple.iWork.Pages", 50, "Too many corrections to apply at once. Please go through them one by one."},
        {"com.tinyspeck.slackmacgap", 49, "Apply 49 corrections?"},
        {"com.apple.Notes", 50, "Apply 50 corrections?"},
        {"com.apple.Notes", 199, "Apply 199 corrections?"},
        {"com.apple.Notes", 200, "Too many corrections to apply at once. Please go through them one by one."},
    };
    std::size_t events = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.app) + " " + std::to_string(c.proposals));
        // Clears the history, so that the size and the first entry checked below belong to this
        // case.
        Alert::resetForTesting();
        Alert::scriptAnswer(Alert::Answer::button(1));  // cancel a confirmation
        focusOn(c.app);
        setProposals(c.proposals);
        click(kIndicator, 2);
        // Longer than the one-second wait before fixes are applied, so a fix that slipped past a
        // cancel or a refusal would be in the log by the final check.
        loop.advance(2s);
        EXPECT_EQ(eventsNamed("widget_interaction").size(), ++events);
        if (!c.alert) {
            EXPECT_TRUE(Alert::history().empty());
            continue;
        }
        ASSERT_EQ(Alert::history().size(), 1u);
        const auto& shown = Alert::history()[0];
        EXPECT_EQ(shown.messageText, c.alert);
        // Two buttons mean a question, and only a question offers the box that suppresses it; a
        // refusal cannot be switched off.
        const bool confirmation = shown.buttonTitles.size() == 2;
        EXPECT_EQ(shown.showsSuppressionButton, confirmation);
        if (confirmation) {
            EXPECT_THAT(shown.buttonTitles, ElementsAre("Apply all", "Cancel"));
        }
    }
    EXPECT_EQ(logLines(kAppliedFixes), 0u) << "nothing cancelled or refused was applied";
    EXPECT_EQ(eventsNamed("widget_interaction").back().properties->at("actionSource"), "clicked-fix-all");
}

TEST_F(WidgetViewActionsTest, ASuppressedConfirmationAppliesLaterDoubleClicksWithoutAsking) {
    focusOn("com.apple.Notes");
    setProposals(3);
    // The tick is stored even though the answer is cancel: this time nothing is applied, but later
    // double clicks no longer ask.
    Alert::scriptAnswer(Alert::Answer::button(1, true));  // ticked, then cancel
    click(kIndicator, 2);
    loop.advance(2s);
    EXPECT_EQ(logLines(kAppliedFixes), 0u);
    EXPECT_EQ(SettingsStore::shared().defaults().boolean(SettingsKey::dontShowFixAllConfirmation), true);

    click(kIndicator, 2);
    EXPECT_EQ(Alert::history().size(), 1u) << "no second question";
    // The loop was not advanced after this double click, so without an alert the fixes are applied
    // at once, with no one-second wait.
    EXPECT_EQ(logLines(kAppliedFixes), 1u);
}

// The field is remembered when the user confirms and compared when the wait ends. The case of
// another application reuses the name field-1, so the application has to match as well as the
// field.
TEST_F(WidgetViewActionsTest, ConfirmedFixesWaitASecondAndGoOnlyIntoTheFieldTheyWereConfirmedFor) {
    setProposals(3);
    struct Case {
        const char* name;
        std::function<void()> duringTheWait;
        std::size_t applied;
    };
    const Case cases[] = {
        {"the same field", [] {}, 1},
        {"another field", [this] { focusOn("com.apple.Notes", "field-2"); }, 0},
        {"another application", [this] { focusOn("com.apple.TextEdit", "field-1"); }, 0},
        {"nothing focused", [] { AXMonitor::shared().focus = std::nullopt; }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counts below are per case, so lines logged by the previous case have to go.
        logs.clear();
        Alert::scriptAnswer(Alert::Answer::button(0));
        // The previous case may have moved or cleared the focus, so it is set anew before the
        // double click.
        focusOn("com.apple.Notes", "field-1");
        click(kIndicator, 2);
        loop.advance(900ms);
        EXPECT_EQ(logLines(kAppliedFixes), 0u) << "not before the second is over";
        c.duringTheWait();
        // 900 ms + 200 ms passes the one-second mark, so the decision has been made by now.
        loop.advance(200ms);
        EXPECT_EQ(logLines(kAppliedFixes), c.applied);
        // Exactly one of the two lines is logged: the fixes are applied, or the log says why they
        // were not.
        EXPECT_EQ(logLines("the focus moved away during the wait"), 1 - c.applied);
    }
}

}  // namespace
}  // namespace Scribora::testing
