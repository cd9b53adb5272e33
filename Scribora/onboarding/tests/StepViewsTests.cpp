// The onboarding's views as a user meets them: the footer's states, the
// welcome step with its terms notice, the Accessibility step's waiting state
// and the applications the open-app step offers.

#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/onboarding/OnboardingController.hpp"
#include "Scribora/onboarding/OnboardingFooter.hpp"
#include "Scribora/onboarding/OnboardingSteps.hpp"
#include "Scribora/onboarding/tests/OnboardingTest.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/ui/Host.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
using ::testing::ElementsAre;

// Keeps the order in which findAll() returns the images, since the caller compares the names in
// sequence.
std::vector<std::string> imageNames(ui::ViewHost& host) {
    std::vector<std::string> names;
    for (const auto& element : host.findAll(ui::Query::byKind(ui::ViewKind::image))) names.push_back(element.imageName);
    return names;
}

class StepViewsTest : public OnboardingTest {};

TEST_F(StepViewsTest, TheFooterShowsWhatItIsGiven) {
    // The first four flags go into the footer and the last three are expected of it. enabled and
    // actionRuns are separate because a loading button still reports itself enabled while a tap on
    // it does nothing.
    struct Case {
        const char* name;
        bool isLoading, isDisabled, withBack, withSkip;
        bool spinner, enabled, actionRuns;
    };
    for (const auto& c : {
             Case{"ready", false, false, false, false, false, true, true},
             Case{"loading", true, false, true, false, true, true, false},
             Case{"disabled", false, true, false, true, false, false, false},
             Case{"waiting", true, true, true, true, true, false, false},
         }) {
        SCOPED_TRACE(c.name);
        int primary = 0, back = 0, skip = 0;
        // An empty optional means that the footer has no such button, as opposed to a button that
        // does nothing. The counters are declared before the host, so they outlive the views that
        // refer to them.
        std::optional<std::function<void()>> backAction, skipAction;
        if (c.withBack) backAction = [&back] { ++back; };
        if (c.withSkip) skipAction = [&skip] { ++skip; };
        ui::ViewHost host(
            [&] {
                return ui::View(OnboardingFooter{"Continue", [&primary] { ++primary; }, skipAction, backAction,
                                                 std::nullopt, c.isDisabled, c.isLoading});
            },
            {480, 80});
        // The spinner follows isLoading alone: the loading and waiting rows show it, and the
        // disabled row does not.
        EXPECT_EQ(host.find(ui::Query::byKind(ui::ViewKind::progressView)).has_value(), c.spinner);
        const auto button = host.find("OnboardingFooterPrimaryButton");
        ASSERT_TRUE(button);
        EXPECT_EQ(button->text, "Continue");
        EXPECT_EQ(button->isEnabled, c.enabled);
        // Tapped in every row, also when disabled. The tap's result is ignored because the counter
        // tells whether the action ran.
        button->tap();
        EXPECT_EQ(primary, c.actionRuns ? 1 : 0);
        EXPECT_EQ(host.find("WelcomeViewBackButton").has_value(), c.withBack);
        EXPECT_EQ(host.find("WelcomeViewSkipButton").has_value(), c.withSkip);
        if (c.withBack) {
            host.find("WelcomeViewBackButton")->tap();
            EXPECT_EQ(back, 1);
        }
        // Back and skip have to work in whichever row shows them, including the waiting row, where
        // the primary button is both loading and disabled.
        if (c.withSkip) {
            host.find("WelcomeViewSkipButton")->tap();
            EXPECT_EQ(skip, 1);
        }
    }
}

TEST_F(StepViewsTest, TheWelcomeStepListsItsRowsAndLinksTheTermsAndPrivacy) {
    int next = 0;
    ui::ViewHost host([&] { return ui::View(Step1WelcomeView{[&next] { ++next; }}); }, {480, 420});
    // The comparison fixes the order of the rows as well as their images.
    EXPECT_THAT(imageNames(host), ElementsAre("welcome_check", "welcome_apps", "welcome_ai"));
    EXPECT_TRUE(host.findText("Welcome to Scribora"));
    EXPECT_FALSE(host.find("WelcomeViewBackButton"));
    EXPECT_FALSE(host.find("WelcomeViewSkipButton"));
    const auto notice = host.find("WelcomeTermsNotice");
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text, "By continuing you agree to our Terms and our Privacy Policy.");
    std::vector<std::string> links;
    // The view element gives the notice's plain text, so the link targets are read from the
    // attributed text built from the same localized string.
    const auto terms = welcomeTermsText(localizedText("GeneralTermsAndPrivacy"));
    ASSERT_TRUE(terms);
    for (const auto& run : terms->runs()) {
        // Runs without a link are the words between the links. What remains must be the terms
        // first and the privacy policy second.
        if (run.link) links.push_back(*run.link);
    }
    EXPECT_THAT(links,
                ElementsAre(AppConstants::termsURL().absoluteString(), AppConstants::privacyURL().absoluteString()));
    host.find("OnboardingFooterPrimaryButton")->tap();
    EXPECT_EQ(next, 1);
}

TEST_F(StepViewsTest, ATermsNoticeThatDoesNotParseFallsBackToThePrivacyLink) {
    // The byte 0xFF does not occur in valid UTF-8, so this template cannot be parsed. The hex
    // escape ends at the percent sign, which is not a hex digit, so the placeholder stays intact.
    ui::ViewHost host([] { return welcomeTermsNotice("Terms \xff%{termsLink}"); }, {400, 60});
    const auto notice = host.find("WelcomeTermsNotice");
    ASSERT_TRUE(notice);
    // The whole notice becomes a single link. Its sentence names both documents, but its address
    // is that of the privacy policy.
    EXPECT_EQ(notice->kind, ui::ViewKind::link);
    EXPECT_EQ(notice->url, AppConstants::privacyURL().absoluteString());
    EXPECT_EQ(notice->text, "Setup takes less than a minute. By continuing you agree to our Terms and Privacy Policy.");
}

TEST_F(StepViewsTest, TheAccessibilityStepPlaysTheVideoOfTheSystemAndNeverEnablesItsPrimaryButton) {
    auto& controller = OnboardingController::shared();
    // The flag belongs to the shared controller and would leak into later tests, so it is saved
    // here and put back after the loop.
    const bool wasVentura = controller.isVentura;
    for (const bool ventura : {false, true}) {
        controller.isVentura = ventura;
        // A new host for each value, so the view is built after the flag has been set.
        ui::ViewHost host([] { return ui::View(Step3AccessibilityView{[] {}, [] {}, std::nullopt}); }, {480, 400});
        EXPECT_TRUE(host.find(ventura ? "onboarding_step_1_ventura" : "onboarding_step_1"));
        const auto primary = host.find("OnboardingFooterPrimaryButton");
        ASSERT_TRUE(primary);
        // This step is left by a grant or a skip, so its primary button only shows that the
        // application is waiting.
        EXPECT_FALSE(primary->isEnabled);
        EXPECT_TRUE(host.find(ui::Query::byKind(ui::ViewKind::progressView)));
    }
    controller.isVentura = wasVentura;

    // The request button asks for the permission each time.
    ui::ViewHost host([] { return ui::View(Step3AccessibilityView{[] {}, [] {}, std::nullopt}); }, {480, 400});
    host.find("OnboardingChecklistStep1SecondaryButton")->tap();
    // Lets work that the tap queued on the loop finish before the events are counted.
    loop.runUntilIdle();
    EXPECT_EQ(eventsNamed("requested_permission").size(), 1u);
}

// Adds six registered applications to the simulated workspace. TextEdit and Messages are left out,
// so tests can enable applications that are not installed.
class OpenAppStepTest : public StepViewsTest {
protected:
    OpenAppStepTest() {
        for (const char* id : {"com.microsoft.teams", "com.apple.Notes", "com.tinyspeck.slackmacgap", "com.apple.mail",
                               "com.apple.Pages", "com.microsoft.Word"}) {
            install(id);
        }
        // AppInfo caches what is installed. The reset comes after the registrations, so an answer
        // from before them cannot hide the new applications.
        AppInfo::resetInstalledCache();
    }
    // The cache is static and would otherwise carry this fixture's applications into the next
    // test.
    ~OpenAppStepTest() override { AppInfo::resetInstalledCache(); }

    static void install(const std::string& id) {
        platform::appkit::Workspace::shared().registerApplication(
            id, platform::foundation::URL::fileURL("/Applications/" + id + ".app", true));
    }
    static std::vector<std::string> listedIDs() {
        std::vector<std::string> ids;
        for (const auto& app : Step4OpenAppView::listedApps()) ids.push_back(app.bundleID);
        return ids;
    }
};

// Seven applications are enabled and six of them are installed. The list has its own order and a
// limit of four, so Teams, first in the enabled list, is left out together with Notes.
TEST_F(OpenAppStepTest, OfSixQualifyingAppsTheFourOfHighestPriorityAreListed) {
    SettingsStore::shared().setEnabledAppInfos(
        appInfos({"com.microsoft.teams", "com.apple.Notes", "com.tinyspeck.slackmacgap", "com.apple.mail",
                  "com.apple.Pages", "com.apple.TextEdit", "com.microsoft.Word"}));
    EXPECT_THAT(listedIDs(),
                ElementsAre("com.microsoft.Word", "com.apple.mail", "com.tinyspeck.slackmacgap", "com.apple.Pages"));
    ui::ViewHost host([] { return ui::View(Step4OpenAppView{[] {}}); }, {480, 500});
    EXPECT_TRUE(host.find("Open Word"));
    EXPECT_TRUE(host.findText("Mail"));
    // Teams is enabled and installed, so its absence here comes from the limit of four.
    EXPECT_FALSE(host.find("Open Teams"));

    // With TextEdit as the only enabled application the list is empty: installed applications that
    // are not enabled do not fill the gap.
    SettingsStore::shared().setEnabledAppInfos(std::vector<AppInfo>{AppInfo("com.apple.TextEdit")});
    EXPECT_TRUE(listedIDs().empty());

    // Messages is suggested on every machine, but this one does not have it.
    for (const char* id : {"com.microsoft.Word", "com.apple.Pages", "com.microsoft.teams"}) {
        platform::appkit::Workspace::shared().unregisterApplication(id);
    }
    // The list was already read in this test, so the cache has to be emptied again for the
    // removals to count.
    AppInfo::resetInstalledCache();
    SettingsStore::shared().setEnabledAppInfos(appInfos({"com.apple.MobileSMS", "com.apple.mail"}));
    EXPECT_THAT(listedIDs(), ElementsAre("com.apple.mail"));
}

TEST_F(OpenAppStepTest, AClickSendsTheEventOpensTheAppAndEndsTheStep) {
    SettingsStore::shared().setEnabledAppInfos(appInfos({"com.apple.mail", "com.apple.Notes"}));
    int done = 0;
    ui::ViewHost host([&done] { return ui::View(Step4OpenAppView{[&done] { ++done; }}); }, {480, 400});
    // The view sends the event, opens the application and calls the closure it was given, and the
    // checks below cover all three.
    ASSERT_TRUE(host.find("Open Mail")->tap());
    const auto opened = eventsNamed("opened_supported_app");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].appID, "com.apple.mail");
    EXPECT_EQ(opened[0].context, TrackerEventContext::onboarding_step_get_started);
    EXPECT_EQ(platform::appkit::Workspace::shared().openedApplications().size(), 1u);
    EXPECT_EQ(done, 1);

    // Removed after the list was drawn: nothing opens, the step still ends.
    platform::appkit::Workspace::shared().unregisterApplication("com.apple.Notes");
    // The host still shows the button it drew before the removal, so the tap reaches an
    // application that is gone.
    ASSERT_TRUE(host.find("Open Notes")->tap());
    EXPECT_EQ(platform::appkit::Workspace::shared().openedApplications().size(), 1u);
    // The event count rises to 2 while the opened applications stay at 1: the event records the
    // click and does not depend on the application opening.
    EXPECT_EQ(eventsNamed("opened_supported_app").size(), 2u);
    EXPECT_EQ(done, 2);
}

}  // namespace
}  // namespace Scribora::testing
