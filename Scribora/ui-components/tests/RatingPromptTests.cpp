/*
 * Follows a rating from the click to what it leaves behind: a tracker event, the stored version
 * and date, and the prompt's next state. The fixture provides a temporary home, a recording
 * tracker and a simulated desktop, and sets the shared settings, application and workspace to a
 * known state. The four lower ratings lead to a request for details, whose button opens the
 * feedback form; the highest goes straight to the sent state. The remaining tests compare texts,
 * pixels and view dumps, in the popover style and the card style.
 */
#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/focus-tracking/UserEventMonitor.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/ui-components/RatingButton.hpp"
#include "Scribora/ui-components/RatingPromptView.hpp"
#include "Scribora/ui-components/tests/ComponentsTest.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/desktop/Desktop.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/system/RecordingTracker.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
using ::testing::HasSubstr;
using ::testing::Not;
using Rating = RatingPromptView::Rating;
using State = RatingPromptView::FeedbackState;
using platform::appkit::Workspace;

class RatingPromptTest : public ComponentsTest {
protected:
    RatingPromptTest() {
        // The members are constructed before this body runs, so the defaults are opened with the
        // temporary home already in place.
        SettingsStore::setSharedDefaults(platform::foundation::UserDefaults(kAppGroupSuiteName));
        platform::appkit::Application::shared().resetForTesting();
        Workspace::shared().resetForTesting();
    }
    ~RatingPromptTest() override {
        // Runs work still queued while the monitor, the tracker and the settings exist; the
        // members are destroyed only after this body.
        loop.runUntilIdle();
        Workspace::shared().resetForTesting();
        // Drops the shared defaults before the temporary home goes away with the members.
        SettingsStore::setSharedDefaults(std::nullopt);
    }

    // Sets the focus value directly, so no real focus change or user event is needed.
    void focusOn(const std::string& bundleID) {
        AXMonitor::Focus focus;
        focus.app.appInfo = AppInfo(bundleID);
        monitor.focus.set(focus);
    }
    // Empty when no version is stored, which tells "never rated" from any real version.
    std::optional<std::string> storedVersion() { return SettingsStore::shared().defaults().string(SettingsKey::lastRatedVersion); }

    test_support::TemporaryHome home;
    test_support::ScopedTracker tracker;
    platform::desktop::Desktop simulated;
    UserEventMonitor events;
    // Takes a reference to `events`, so it has to stay declared after it: built later, destroyed
    // earlier.
    AXMonitor monitor{events};
};

TEST_F(RatingPromptTest, EachRatingSendsItsValueStoresTheRatingThenMovesOn) {
    // The cases alternate between a focused application and none, so a focus left over from the
    // case before would show up as a wrong appID.
    struct Case {
        Rating rating;
        int value;
        State next;
        std::optional<std::string> focusedApp;
    };
    const Case cases[] = {
        {Rating::bad, 1, State::askForDetails, "com.apple.mail"},
        {Rating::soso, 2, State::askForDetails, std::nullopt},
        {Rating::ok, 3, State::askForDetails, "com.apple.Notes"},
        {Rating::good, 4, State::askForDetails, std::nullopt},
        {Rating::excellent, 5, State::sent, "com.apple.mail"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Removes what the previous case stored, so the check inside the binding proves that this
        // rating wrote the version.
        SettingsStore::shared().defaults().removeObject(SettingsKey::lastRatedVersion);
        // The tracker collects events over all the cases, so the number expected is counted from
        // here.
        const auto sentBefore = tracker->events().size();
        if (c.focusedApp) focusOn(*c.focusedApp);
        else monitor.focus.set(std::nullopt);

        std::vector<State> states;
        // The getter stays at `prompt` and the setter serves as a probe: its checks run at the
        // very moment rate() changes the state, which is how the order of the steps is tested.
        ui::Binding<State> state([] { return State::prompt; }, [&](State next) {
            // By the time the state changes the event is out and the rating stored.
            EXPECT_EQ(tracker->events().size(), sentBefore + 1);
            EXPECT_EQ(storedVersion(), kBundleVersion);
            states.push_back(next);
        });
        RatingPromptView::rate(c.rating, monitor, state);
        // Comparing whole vectors also fails if the state changes twice or not at all.
        EXPECT_EQ(states, std::vector<State>{c.next});

        const auto event = tracker->events().back();
        EXPECT_EQ(event.event, TrackerEvent::rated_app);
        EXPECT_EQ(event.context, TrackerEventContext::menu_bar_popover);
        EXPECT_FALSE(event.onlyOnce);
        EXPECT_EQ(event.type, TrackerEventType::user);
        // The event carries the application's catalogue name: "com.apple.mail" is reported as
        // "Apple Mail". Without a focused application the field stays empty.
        EXPECT_EQ(event.appID, c.focusedApp ? std::optional(AppInfo(*c.focusedApp).normalizedName()) : std::nullopt);
        // The rating travels in the properties under the key "value"; the event's own value field
        // stays empty.
        EXPECT_FALSE(event.value);
        EXPECT_EQ(event.properties, (Tracker::Properties{{"value", c.value}}));
        // Exact equality holds only while the clock stands still between rate() and this check, so
        // the loop must not be advanced in between.
        EXPECT_EQ(SettingsStore::shared().date(SettingsKey::lastRatedDate), platform::runtime::wallNow());
    }
    EXPECT_EQ(AppInfo("com.apple.mail").normalizedName(), "Apple Mail") << "the catalogue name, not the identifier";
    // Valid numbers are 1 to 5; the two just outside give no rating instead of the nearest one.
    EXPECT_EQ(RatingPromptView::rating(0), std::nullopt);
    EXPECT_EQ(RatingPromptView::rating(6), std::nullopt);
    EXPECT_EQ(RatingPromptView::rating(4), Rating::good);
}

TEST_F(RatingPromptTest, ClickingARatingButtonOnScreenLeadsToTheNextState) {
    struct Case {
        const char* label;
        const char* shownAfter;
    };
    for (const auto& c : {Case{"Good", "Share details"}, Case{"Excellent", "Rating sent"}}) {
        // A new host for each case, because the tap moves the view out of its initial state.
        ui::ViewHost host([this] { return RatingPromptView{monitor, true, State::prompt, "plain"}.body(); }, {360, 300});
        ui::Query button;
        button.textContains = c.label;  // after the emoji
        button.kind = ui::ViewKind::button;
        ASSERT_TRUE(host.find(button)->tap());
        EXPECT_TRUE(host.findText(c.shownAfter)) << c.label;
        // The rating buttons must have been replaced, not merely joined by the next state's
        // content.
        EXPECT_FALSE(host.findText("Bad"));
    }
}

TEST_F(RatingPromptTest, PromptTextIsMarkdownWithThePlainTextAsFallback) {
    ui::ViewHost host([] { return RatingPromptView::promptText("How happy are you with **Scribora** so far?", "plain"); });
    EXPECT_TRUE(host.findText("How happy are you with Scribora so far?"));
    EXPECT_THAT(host.dump(), HasSubstr("How happy"));
    const auto parsed = ui::AttributedText::markdown("How happy are you with **Scribora** so far?");
    ASSERT_TRUE(parsed);
    // The runs are the text before the bold name, the name, and the text after it.
    EXPECT_EQ(parsed->runs().size(), 3u) << "the product name is its own, bold run";

    // The byte 0xFF cannot occur in valid UTF-8, so the first text cannot be parsed and the second
    // is shown.
    ui::ViewHost fallback([] { return RatingPromptView::promptText("broken \xff text", "How happy are you with Scribora?"); });
    EXPECT_TRUE(fallback.findText("How happy are you with Scribora?"));

    // The shipped text, with its placeholder filled in.
    ui::ViewHost prompt([this] { return RatingPromptView{monitor, false, State::prompt, "plain"}.body(); }, {360, 300});
    EXPECT_TRUE(prompt.findText("How happy are you with Scribora so far?"));
    ui::ViewHost details([this] { return RatingPromptView{monitor, false, State::askForDetails, "plain"}.body(); }, {360, 300});
    ui::Query thanks;
    thanks.textContains = "make Scribora better";
    EXPECT_TRUE(details.find(thanks));
}

TEST_F(RatingPromptTest, ProvideDetailsOpensTheFormAndReportsOnlyWhatOpened) {
    ASSERT_TRUE(AppConstants::feedbackFormURL());
    // The handler's result stands for whether the system could open the address; both outcomes go
    // through the same tap.
    for (bool opens : {false, true}) {
        Workspace::shared().setOpenHandler([opens](const platform::foundation::URL&) { return opens; });
        const auto sentBefore = tracker->events().size();
        ui::ViewHost host([this] { return RatingPromptView{monitor, true, State::askForDetails, "plain"}.body(); },
                          {360, 300});
        ui::Query button = ui::Query::byText("Share details");
        button.kind = ui::ViewKind::button;
        ASSERT_TRUE(host.find(button)->tap());
        // The attempt is recorded even when the handler refuses, so this holds in both rounds.
        EXPECT_EQ(Workspace::shared().openedURLs().back(), *AppConstants::feedbackFormURL());
        // ASSERT, because back() below must read the event of this tap and not one from earlier.
        ASSERT_EQ(tracker->events().size(), sentBefore + (opens ? 1 : 0));
        if (opens) {
            const auto event = tracker->events().back();
            EXPECT_EQ(event.event, TrackerEvent::opened_feedback_form);
            EXPECT_EQ(event.context, TrackerEventContext::menu_bar_hint);
            EXPECT_EQ(event.type, TrackerEventType::user);
            EXPECT_FALSE(event.appID || event.value || event.properties);
        }
        EXPECT_TRUE(host.findText("Share details")) << "the state stays";
    }
}

TEST_F(RatingPromptTest, PaddingAndBackgroundInsideAndOutsideThePopover) {
    for (bool inPopover : {true, false}) {
        SCOPED_TRACE(inPopover ? "popover" : "card");
        ui::ViewHost host([&] { return RatingPromptView{monitor, inPopover, State::prompt, "plain"}.body(); }, {360, 200});
        // The width is fixed at 360 and the height left free, so the host ends exactly where the
        // view does and the corner sampled below belongs to the view.
        host.setSize(host.fittingSize({360.0, std::nullopt}));
        const auto title = host.findText("How are we doing?")->frame;
        // The top-right corner, beside the title.
        const auto corner = host.render().at(358, 1);
        if (inPopover) {
            EXPECT_EQ(corner.a, 0) << "transparent";
            EXPECT_LT(title.y, 8);
        } else {
            EXPECT_TRUE(showsColor(corner, assetColor("color-bgnd-default")));
            EXPECT_GE(title.y, 8);
        }
        // The popover is recognised by its blur view, the card by its border.
        EXPECT_THAT(host.dump(), HasSubstr(inPopover ? "PlatformView BackgroundBlurView" : "stroke(asset(color-border-bold), 0.5)"));
    }
}

TEST_F(ComponentsTest, HoveredRatingButtonsShowTheBrandFillInBothStylesAndKeepThePopoverEdge) {
    for (bool menuBarStyle : {false, true}) {
        SCOPED_TRACE(menuBarStyle ? "popover" : "card");
        ui::ViewHost host([&] { return RatingButton{menuBarStyle, Rating::good, [] {}, 6, 4, 4}.body().frame(70, 60); },
                          {90, 80});
        host.update();
        const auto centre = host.find(ui::Query::byText("Good"))->frame;
        // Four points above the label's top edge, so the sample hits the fill and not the letters.
        const ui::Point inside{centre.midX(), centre.minY() - 4};
        // Checked before the hover as well; otherwise the later check could pass for a button that
        // has this fill at all times.
        EXPECT_FALSE(showsColor(pixelAt(host.render(), inside), assetColor("color-brand-default")));
        // The 70 by 60 button is centred in the 90 by 80 host and spans x 10 to 80 and y 10 to 70,
        // so (45, 40) is its middle.
        host.mouseMoved({45, 40});
        host.update();
        EXPECT_TRUE(showsColor(pixelAt(host.render(), inside), assetColor("color-brand-default")));
        EXPECT_THAT(host.dump(), HasSubstr("foreground(asset(color-text-inverse-bold))"));
        if (menuBarStyle) {
            // The hover changes the fill only: the two shadows and the thin light stroke around
            // the popover button must still be there.
            EXPECT_THAT(host.dump(), HasSubstr(".compositingGroup .shadow(#000000FF*0.2, 5, 0,0) .shadow(#000000FF*0.4, 1, 0,0)"));
            EXPECT_THAT(host.dump(), HasSubstr("stroke(#FFFFFFFF*0.4, 0.3)"));
            EXPECT_THAT(host.dump(), Not(HasSubstr("BackgroundBlurView"))) << "the brand fill replaces the blur";
        }
    }
}

}  // namespace
}  // namespace Scribora::testing
