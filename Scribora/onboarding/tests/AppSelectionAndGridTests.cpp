// The app-selection step and the launch window's enabled-apps grid, on
// applications installed where the workspace and the catalogue find them.

#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/onboarding/LaunchEnabledAppsGrid.hpp"
#include "Scribora/onboarding/LaunchViewModel.hpp"
#include "Scribora/onboarding/OnboardingController.hpp"
#include "Scribora/onboarding/tests/OnboardingTest.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/settings-store/AppLists.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/Image.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/ui/Host.hpp"
#include "testing/TestBundle.hpp"

#include <gmock/gmock.h>

#include <map>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
using ::testing::ElementsAre;
using AppEnabledIcon = LaunchEnabledAppsGrid::AppEnabledIcon;

class InstalledAppsTest : public OnboardingTest {
protected:
    ~InstalledAppsTest() override { AppInfo::resetInstalledCache(); }

    // With a bundle folder, so that its icon loads; without one the
    // workspace still knows the application but has no file for it.
    void installApp(const std::string& bundleID, bool withFolder = true,
                    std::optional<platform::appkit::Image> icon = platform::appkit::Image::named("Word")) {
        const auto folder = home.root() / "Applications" / (bundleID + ".app");
        if (withFolder) test_support::makeBundle(folder, {{"CFBundleIdentifier", bundleID}});
        platform::appkit::Workspace::shared().registerApplication(
            bundleID, platform::foundation::URL::fileURL(folder, true), std::move(icon));
        AppInfo::resetInstalledCache();
    }
};

// ---- the app-selection step ------------------------------------------------

// The step as the onboarding window shows it when opened there: the container
// gives the step its own model of the enabled list.
class AppSelectionStepTest : public InstalledAppsTest {
protected:
    AppSelectionStepTest() {
        for (const char* id : {"com.apple.mail", "com.microsoft.Word", "com.apple.Notes"}) installApp(id);
        SettingsStore::shared().setEnabledApps(std::vector<std::string>{});
        OnboardingController::shared().showOnboarding(SetupStep::appSelect_2);
        window = OnboardingController::shared().onboardingWindow;
        advance(0.2);
    }

    ui::ViewHost& stepContent() { return window->contentViewController()->hostingView().host(); }
    std::vector<ui::Element> appSwitches() {
        return stepContent().findAll(ui::Query::byIdentifier("EnableAppsListRowSwitch"));
    }
    bool primaryEnabled() { return stepContent().find("OnboardingFooterPrimaryButton")->isEnabled; }

    std::shared_ptr<platform::appkit::Window> window;
};

TEST_F(AppSelectionStepTest, ThePrimaryButtonWaitsForAnApplicationSwitchedOnInTheList) {
    ASSERT_TRUE(window && window->isVisible());
    EXPECT_EQ(OnboardingController::shared().activeStep, SetupStep::appSelect_2);
    auto primary = stepContent().find("OnboardingFooterPrimaryButton");
    ASSERT_TRUE(primary);
    EXPECT_EQ(primary->text, "Continue");
    EXPECT_FALSE(primary->isEnabled);
    primary->tap();
    advance(0.2);
    EXPECT_EQ(OnboardingController::shared().activeStep, SetupStep::appSelect_2);
    EXPECT_TRUE(eventsNamed("clicked_grant_permission").empty());

    // The list writes the stored list; the step's own model follows it.
    ASSERT_EQ(appSwitches().size(), 3u);
    appSwitches()[0].tap();
    loop.runUntilIdle();
    ASSERT_EQ(SettingsStore::shared().enabledApps()->size(), 1u);
    EXPECT_TRUE(primaryEnabled());
    appSwitches()[0].tap();
    loop.runUntilIdle();
    EXPECT_TRUE(SettingsStore::shared().enabledApps()->empty());
    EXPECT_FALSE(primaryEnabled());

    // A change made elsewhere counts the same.
    SettingsStore::shared().setEnabledApps(std::vector<std::string>{"com.apple.Notes"});
    loop.runUntilIdle();
    ASSERT_TRUE(primaryEnabled());
    stepContent().find("OnboardingFooterPrimaryButton")->tap();
    advance(0.2);
    EXPECT_EQ(OnboardingController::shared().activeStep, SetupStep::accessibility_3);
    EXPECT_EQ(eventsNamed("clicked_grant_permission").size(), 1u);
    EXPECT_FALSE(SettingsStore::shared().onboardingCompleted());
}

TEST_F(AppSelectionStepTest, SkipFinishesTheOnboardingThereIsNoBackAndTheProductNameOnlyInTheDescription) {
    EXPECT_FALSE(stepContent().find("WelcomeViewBackButton"));
    EXPECT_TRUE(stepContent().findText("Where do you write?"));
    EXPECT_TRUE(stepContent().findText("Choose the apps in which Scribora should check your texts."));
    EXPECT_FALSE(stepContent().findText("Choose the apps in which %{brand} should check your texts."));
    // Skipping needs no application switched on.
    ASSERT_TRUE(stepContent().find("WelcomeViewSkipButton"));
    stepContent().find("WelcomeViewSkipButton")->tap();
    advance(0.2);
    EXPECT_TRUE(SettingsStore::shared().onboardingCompleted());
    EXPECT_TRUE(window->isClosed());
    EXPECT_FALSE(OnboardingController::shared().onboardingWindow);
}

TEST_F(AppSelectionStepTest, TheMoreAppsLinkSendsTheSurveyEventAndOpensTheHomePage) {
    markEvents();
    const auto openedBefore = platform::appkit::Workspace::shared().openedURLs().size();
    const auto link = stepContent().find("AppSelectionMoreAppsLink");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->text, "Writing in your browser? Get the browser extension");
    link->tap();
    const auto survey = eventsNamed("opened_app_survey");
    ASSERT_EQ(survey.size(), 1u);
    EXPECT_EQ(survey[0].context, TrackerEventContext::onboarding_step_app_select);
    EXPECT_EQ(survey[0].type, TrackerEventType::user);
    EXPECT_FALSE(survey[0].onlyOnce);
    const auto& opened = platform::appkit::Workspace::shared().openedURLs();
    ASSERT_EQ(opened.size(), openedBefore + 1);
    EXPECT_EQ(opened.back().absoluteString(), AppConstants::webBaseURL().absoluteString());
    EXPECT_EQ(AppConstants::webBaseURL().path(), "/");
    // The window stays on its step.
    EXPECT_EQ(OnboardingController::shared().activeStep, SetupStep::appSelect_2);
}

// ---- the enabled-apps grid -------------------------------------------------

class EnabledAppsGridTest : public InstalledAppsTest {
protected:
    static std::vector<AppEnabledIcon> cells() {
        std::vector<AppEnabledIcon> flat;
        const auto rows = LaunchEnabledAppsGrid::rows();
        EXPECT_EQ(rows.size(), 4u);
        for (const auto& row : rows) {
            EXPECT_EQ(row.size(), 6u);
            flat.insert(flat.end(), row.begin(), row.end());
        }
        return flat;
    }
    ui::ViewHost gridHost() {
        return ui::ViewHost([this] { return ui::View(LaunchEnabledAppsGrid{model, SettingsController::shared()}); },
                            {420, 300});
    }

    LaunchViewModel model{LaunchSetupState::complete};
};

TEST_F(EnabledAppsGridTest, TwentyFourCellsOfTheFirstInstalledDefaultAppsThenEmptyTiles) {
    // Nothing installed: 24 empty tiles.
    std::vector<std::string> ids;
    for (const auto& cell : cells()) {
        EXPECT_FALSE(cell.icon);
        EXPECT_FALSE(cell.isEnabled);
        ids.push_back(cell.id);
    }
    ASSERT_EQ(ids.size(), 24u);
    EXPECT_EQ(ids[0], "0-0");
    EXPECT_EQ(ids[7], "7-1");
    EXPECT_EQ(ids[23], "23-5");

    // More than 24 default applications: the first 24 by priority, then
    // name. Each icon's width tells which application a cell shows.
    const auto& defaults = AppInfo::defaultEnabled();
    ASSERT_GT(defaults.size(), 26u);
    const std::vector<AppInfo> installed(defaults.begin(), defaults.begin() + 26);
    std::map<std::string, double> iconWidth;
    for (std::size_t i = 0; i < installed.size(); ++i) {
        iconWidth[installed[i].bundleID] = static_cast<double>(i + 1);
        installApp(installed[i].bundleID, true,
                    platform::appkit::Image::empty({static_cast<double>(i + 1), static_cast<double>(i + 1)}));
    }
    const auto sorted = sortedByPriority(installed);
    const auto all = cells();
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].id);
        ASSERT_TRUE(all[i].icon);
        EXPECT_EQ(all[i].icon->size.width, iconWidth[sorted[i].bundleID]);
        EXPECT_TRUE(all[i].isEnabled);
    }
    auto host = gridHost();
    EXPECT_TRUE(host.find("23-5"));
    EXPECT_FALSE(host.find("24-0"));
}

TEST_F(EnabledAppsGridTest, HigherPriorityFirstThenByNameAsPlainTextAndOnlyDefaultApplications) {
    // Each with an icon of its own to tell the cells apart. Mail weighs more
    // than Notes; "iA Writer" and "Things" weigh nothing and go by name, code
    // unit by code unit, so the upper-case T comes first.
    installApp("pro.writer.mac", true, platform::appkit::Image::named("Pages"));
    installApp("com.apple.Notes", true, platform::appkit::Image::named("Slack"));
    installApp("com.culturedcode.ThingsMac", true, platform::appkit::Image::named("WhatsApp"));
    installApp("com.apple.mail", true, platform::appkit::Image::named("Messages"));
    // Outside the default set: never shown, even when the user enabled it.
    const auto outside = *AppInfo::excludedApps().begin();
    installApp(outside, true, platform::appkit::Image::named("Word"));
    SettingsStore::shared().setEnabledApps(std::vector<std::string>{outside, "com.apple.mail"});

    std::vector<std::string> icons;
    for (const auto& cell : cells()) {
        if (cell.icon) icons.push_back(cell.icon->name);
    }
    EXPECT_THAT(icons, ElementsAre("Messages", "Slack", "WhatsApp", "Pages"));
}

TEST_F(EnabledAppsGridTest, ABlockedApplicationShowsGreyUntilItIsUnblockedAndTheGridRedrawn) {
    for (const auto& id : {"com.apple.mail", "com.microsoft.Word"}) installApp(id);
    SettingsStore::shared().setBlockedApps(std::vector<std::string>{"com.apple.mail"});
    auto host = gridHost();
    const auto greyLayers = [&host] {
        const auto dump = host.dump();
        std::size_t count = 0;
        for (auto at = dump.find("grayscale(1)"); at != std::string::npos; at = dump.find("grayscale(1)", at + 1)) ++count;
        return count;
    };
    // Word weighs more: it is first; Mail second, its icon and its dot grey.
    EXPECT_TRUE(cells()[0].isEnabled);
    EXPECT_FALSE(cells()[1].isEnabled);
    EXPECT_EQ(greyLayers(), 2u);

    // The grid does not watch the list; the model's next change redraws it.
    SettingsStore::shared().setBlockedApps(std::vector<std::string>{});
    model.setupState = LaunchSetupState::complete;
    host.update();
    EXPECT_TRUE(cells()[1].isEnabled);
    EXPECT_EQ(greyLayers(), 0u);
}

TEST_F(EnabledAppsGridTest, AnIconOpensTheAppsTabOnceAndAnEmptyTileOrAMissingIconDoesNothing) {
    installApp("com.microsoft.Word");
    installApp("com.apple.mail", false);  // known, but no file to take the icon from
    auto host = gridHost();
    EXPECT_FALSE(cells()[1].icon);

    markEvents();
    host.find("1-1")->tap();
    host.find("23-5")->tap();
    loop.runUntilIdle();
    EXPECT_TRUE(eventsNamed("opened_settings").empty());
    EXPECT_TRUE(SettingsController::shared().requestedTabs().empty());

    host.find("0-0")->tap();
    loop.runUntilIdle();
    const auto opened = eventsNamed("opened_settings");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].context, TrackerEventContext::launch_window);
    EXPECT_EQ(opened[0].type, TrackerEventType::user);
    EXPECT_FALSE(opened[0].onlyOnce);
    EXPECT_THAT(SettingsController::shared().requestedTabs(), ElementsAre(SettingsTab::apps));
}

}  // namespace
}  // namespace Scribora::testing
