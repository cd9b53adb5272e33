/*
 * Runs the real AppDelegate against a temporary home, a virtual clock, a scripted alert and a
 * recording tracker, then checks what the run left behind. One parameterized suite covers the runs
 * that must end without a prompt, another the answers to the prompt, and a plain test covers the
 * placeholder text. A test first arranges folders, settings and bundle, then calls runHelper(),
 * since the delegate reads them during that call.
 */
#include "Scribora_Uninstall_Helper/AppDelegate.hpp"
#include "Scribora_Uninstall_Helper/UninstallFeedbackPrompt.hpp"

#include "Scribora/installation/launch-agents/LaunchAgentHelper.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/appkit/Alert.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/foundation/SystemFolders.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/TestBundle.hpp"
#include "testing/system/RecordingTracker.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

namespace appkit = platform::appkit;
namespace foundation = platform::foundation;
namespace fs = std::filesystem;
using Scribora::SettingsStore;
using Scribora::Tracker;
using testing::ElementsAre;

// Turns each event into "action / actionSource" and checks on the way that it is a repeatable
// uninstall event, so a stray event of another kind fails the calling test.
std::vector<std::string> uninstallHelperActions(const test_support::RecordingTracker& tracker) {
    std::vector<std::string> actions;
    for (const auto& event : tracker.events()) {
        EXPECT_EQ(event.event, Tracker::Event::uninstall_interaction);
        EXPECT_EQ(event.context, Tracker::EventContext::uninstall_agent);
        EXPECT_FALSE(event.onlyOnce);
        actions.push_back(event.properties->at("action").get<std::string>() + " / " +
                          event.properties->at("actionSource").get<std::string>());
    }
    return actions;
}

class UninstallHelperTest : public testing::Test {
protected:
    // The shared objects outlive a test, so they are reset here and again in the destructor. The
    // resets come before the handler is set, as they would otherwise undo it.
    UninstallHelperTest() {
        appkit::Application::shared().resetForTesting();
        appkit::Workspace::shared().resetForTesting();
        // Records the address instead of opening a browser. It captures this fixture, so the
        // destructor's reset of the workspace must happen before the fixture is gone.
        appkit::Workspace::shared().setOpenHandler([this](const foundation::URL& url) {
            opened.push_back(url.absoluteString());
            return true;
        });
        appkit::Alert::resetForTesting();
        Scribora::LaunchAgentHelper::resetForTesting();
        SettingsStore::setSharedDefaults(foundation::UserDefaults(Scribora::kAppGroupSuiteName));
        useHelperBundle("https://forms.example.com/uninstall");
        // The agent's files, as the main application left them.
        test_support::writeFile(agentPlist(), "<plist/>");
        test_support::writeFile(helperCopy() / "Contents/Info.plist", "<plist/>");
    }
    ~UninstallHelperTest() override {
        foundation::Bundle::setMain(std::nullopt);
        SettingsStore::setSharedDefaults(std::nullopt);
        Scribora::LaunchAgentHelper::resetForTesting();
        appkit::Alert::resetForTesting();
        appkit::Workspace::shared().resetForTesting();
        appkit::Application::shared().resetForTesting();
    }

    // May be called again before runHelper() to replace the address: the files are written to the
    // same folder and the bundle is opened anew. The description holds a placeholder so that the
    // alert's text shows the replacement at work.
    void useHelperBundle(const std::string& feedbackURL) {
        const auto folder = home.root() / "helper" / "Scribora Uninstall Helper.app";
        test_support::makeBundle(folder / "Contents", {{"CFBundleIdentifier", "com.scribora.desktop.UninstallHelper"},
                                                       {"UninstallFeedbackURL", feedbackURL}});
        test_support::writeFile(folder / "Contents/Resources/en.lproj/Localizable.strings",
                                "\"UninstallFeedbackPromptTitle\" = \"Leaving?\";\n"
                                "\"UninstallFeedbackPromptDescription\" = \"Tell us why %{app} went.\";\n"
                                "\"UninstallFeedbackPromptGiveFeedback\" = \"Tell\";\n"
                                "\"UninstallFeedbackPromptDecline\" = \"Skip\";\n");
        foundation::Bundle::setMain(foundation::Bundle::open(folder));
    }
    // Creates only directories, which is enough because the check asks whether Scribora.app exists
    // and not what is in it.
    static void placeApp(const fs::path& folder) { fs::create_directories(folder / "Scribora.app/Contents/MacOS"); }
    static fs::path agentPlist() { return foundation::launchAgentsDirectory() / "com.scribora.desktop.UninstallHelper.plist"; }
    static fs::path helperCopy() {
        return foundation::applicationSupportDirectory() / "Scribora/Scribora Uninstall Helper.app";
    }

    // Launches the helper and lets the virtual clock run past its wait and the flush.
    void runHelper() {
        // Built here and not with the fixture, because the delegate's constructor needs the main
        // bundle's identifier.
        delegate.emplace();
        delegate->applicationWillFinishLaunching(appkit::Application::shared());
        delegate->applicationDidFinishLaunching(appkit::Application::shared());
        // Starts the spawned tasks without moving the clock, so the check is still parked in its
        // one-second sleep.
        loop.runUntilIdle();
        EXPECT_TRUE(appkit::Alert::history().empty()) << "checked before its one-second wait";
        loop.advance(std::chrono::seconds(1));
        // One second more than the ten-second sync limit, so cleanUp() gets to its end even if the
        // sync uses all of it.
        loop.advance(std::chrono::seconds(11));
        loop.runUntilIdle();
    }

    // The order of these members matters for teardown: the delegate goes first, while the loop and
    // the tracker exist, and the temporary home goes last.
    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    test_support::ScopedTracker tracker;
    foundation::LogCapture logs;
    std::vector<std::string> opened;
    std::optional<Scribora_Uninstall_Helper::AppDelegate> delegate;
};

// One arrangement of folders, prompt date and feedback address, with the two effects in which the
// quiet runs differ.
struct UninstallHelperQuietCase {
    const char* name;
    bool installed;
    bool trashed;
    bool promptDateStored;
    std::string feedbackURL;
    // Whether the run removes the prompt date (the still-installed branch).
    bool removesPromptDate;
    bool reportsInvalidURL;
};

class UninstallHelperQuietRunTest : public UninstallHelperTest,
                                    public testing::WithParamInterface<UninstallHelperQuietCase> {};

TEST_P(UninstallHelperQuietRunTest, EndsWithoutPromptingOrResetting) {
    const auto& run = GetParam();
    if (run.installed) placeApp(foundation::localApplicationsDirectory());
    if (run.trashed) placeApp(foundation::trashDirectory());
    useHelperBundle(run.feedbackURL);
    auto& settings = SettingsStore::shared();
    // A fixed time serves for both dates; only their presence is checked afterwards.
    const auto stored = std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000));
    if (run.promptDateStored) settings.setDate(Scribora::SettingsKey::lastShownUninstallFeedbackPrompt, stored);
    // First use and onboarding are set so that a reset by mistake would show: cleanUp() clears
    // both.
    settings.setDate(Scribora::SettingsKey::firstUse, stored);
    settings.setOnboardingCompleted(true);

    runHelper();

    EXPECT_TRUE(appkit::Application::shared().isTerminated());
    EXPECT_TRUE(appkit::Alert::history().empty());
    // Error reports are recorded apart from events, so this holds for the invalid address too.
    EXPECT_TRUE(tracker->events().empty());
    EXPECT_EQ(tracker->userPropertyUpdates(), 0);
    // The date survives only where the check stops after the installed branch. Otherwise a stored
    // date must still be there and an absent one must not have been added.
    if (run.removesPromptDate) EXPECT_FALSE(settings.lastShownUninstallFeedbackPrompt());
    else EXPECT_EQ(settings.lastShownUninstallFeedbackPrompt().has_value(), run.promptDateStored);
    EXPECT_TRUE(settings.firstUse());
    EXPECT_TRUE(settings.onboardingCompleted());
    // The agent and its copy have to stay, since a later run depends on them.
    EXPECT_TRUE(fs::exists(agentPlist()));
    EXPECT_TRUE(fs::exists(helperCopy()));
    const auto reports = tracker->errorReports();
    if (run.reportsInvalidURL) {
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].message, "InvalidUninstallFeedbackURL");
        EXPECT_EQ(reports[0].summary, "Could not get feedback URL");
        EXPECT_EQ(reports[0].location.file, "Scribora_Uninstall_Helper/AppDelegate");
        EXPECT_EQ(reports[0].location.function, "checkIfAppIsInTrash()");
    } else {
        EXPECT_TRUE(reports.empty());
    }
}

// The first three rows store a date so that its removal can be seen. The rows with a bad address
// store none, because a stored date would end the run before the address is read.
INSTANTIATE_TEST_SUITE_P(
    Runs, UninstallHelperQuietRunTest,
    testing::Values(
        UninstallHelperQuietCase{"Installed", true, false, true, "https://forms.example.com/u", true, false},
        UninstallHelperQuietCase{"InBothPlaces", true, true, true, "https://forms.example.com/u", true, false},
        UninstallHelperQuietCase{"DeletedOutright", false, false, true, "https://forms.example.com/u", true, false},
        UninstallHelperQuietCase{"TrashedAfterThePrompt", false, true, true, "https://forms.example.com/u", false, false},
        UninstallHelperQuietCase{"InvalidFeedbackURL", false, true, false, "not a web address", false, true},
        UninstallHelperQuietCase{"FeedbackURLWithoutHost", false, true, false, "https://", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// One way of closing the alert, with the second event expected for it and whether the form opens.
struct UninstallHelperAnswerCase {
    const char* name;
    // None: Escape or the close box, the alert's cancel answer.
    std::optional<appkit::ModalResponse> response;
    std::string answerEvent;
    bool opensForm;
};

class UninstallHelperPromptTest : public UninstallHelperTest,
                                  public testing::WithParamInterface<UninstallHelperAnswerCase> {};

TEST_P(UninstallHelperPromptTest, AsksOnceThenResetsAndRemovesItsAgent) {
    const auto& answer = GetParam();
    placeApp(foundation::trashDirectory());
    auto& settings = SettingsStore::shared();
    settings.setDate(Scribora::SettingsKey::firstUse, std::chrono::system_clock::now());
    // The value is arbitrary; what counts is that the key exists before the run and is gone after
    // it.
    settings.defaults().set("sentOneTimeEvents", std::string("x"));
    settings.setOnboardingCompleted(true);
    // Before the alert: the properties refreshed, the first event sent, the date stored.
    std::vector<std::string> seenAtAlert;
    // Called while the alert is up, so its checks see the state between the first event and the
    // answer, which can't be told apart once runHelper() has returned.
    appkit::Alert::setResponder([&](const appkit::Alert& shown) {
        seenAtAlert = uninstallHelperActions(*tracker);
        EXPECT_EQ(tracker->userPropertyUpdates(), 1);
        EXPECT_TRUE(SettingsStore::shared().lastShownUninstallFeedbackPrompt());
        // With no response in the case, the alert's own cancel answer is used, as for Escape.
        return appkit::Alert::Answer{answer.response.value_or(shown.cancelResponse())};
    });

    runHelper();

    // The answer's event must not be there yet; it joins the list checked further down.
    EXPECT_THAT(seenAtAlert, ElementsAre("uninstalled-app / moved-add-to-trash"));
    ASSERT_EQ(appkit::Alert::history().size(), 1u);
    const auto& alert = appkit::Alert::history().front();
    EXPECT_EQ(alert.messageText, "Leaving?");
    EXPECT_EQ(alert.informativeText, "Tell us why Scribora went.");
    EXPECT_THAT(alert.buttonTitles, ElementsAre("Tell", "Skip"));
    EXPECT_THAT(uninstallHelperActions(*tracker), ElementsAre("uninstalled-app / moved-add-to-trash", answer.answerEvent));
    // Compared as a whole list, so a declined prompt must open nothing and an accepted one exactly
    // one address.
    EXPECT_EQ(opened, answer.opensForm ? std::vector<std::string>{"https://forms.example.com/uninstall"}
                                       : std::vector<std::string>{});
    // A single sync with the delegate's limit of ten seconds, here in milliseconds.
    EXPECT_THAT(tracker->syncTimeouts(), ElementsAre(std::chrono::milliseconds(10'000)));

    // The one setting that stays, so that another run with the application still in the Trash does
    // not prompt.
    EXPECT_TRUE(settings.lastShownUninstallFeedbackPrompt());
    EXPECT_FALSE(settings.firstUse());
    EXPECT_FALSE(settings.defaults().object("sentOneTimeEvents"));
    EXPECT_FALSE(settings.onboardingCompleted());
    EXPECT_FALSE(fs::exists(agentPlist()));
    EXPECT_FALSE(fs::exists(helperCopy()));
    EXPECT_TRUE(appkit::Application::shared().isTerminated());
    // This message comes just before terminate() in cleanUp(), which shows that the exit came from
    // there and not from an early return.
    EXPECT_TRUE(logs.contains("> Completed > terminating"));
}

// Declining and closing share the same expected event, as the delegate tells only the first button
// from the rest.
INSTANTIATE_TEST_SUITE_P(
    Answers, UninstallHelperPromptTest,
    testing::Values(
        UninstallHelperAnswerCase{"GiveFeedback", appkit::ModalResponse::alertFirstButtonReturn,
                                  "opened-feedback-form / clicked-feedback", true},
        UninstallHelperAnswerCase{"Decline", appkit::ModalResponse::alertSecondButtonReturn,
                                  "declined-feedback / clicked-declined-feedback", false},
        UninstallHelperAnswerCase{"Closed", std::nullopt,
                                  "declined-feedback / clicked-declined-feedback", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UninstallFeedbackPromptText, PlaceholdersBecomeTheProductNameLineByLine) {
    using Scribora_Uninstall_Helper::replacingProductPlaceholders;
    EXPECT_EQ(replacingProductPlaceholders("No placeholder"), "No placeholder");
    // The greedy match runs from the first "%{" to the last "}", taking " and " with it; only the
    // "!" after it is left.
    EXPECT_EQ(replacingProductPlaceholders("%{a} and %{b}!"), "Scribora!");
    // The dot does not match a line break, so each line gets its own match and the "and "
    // survives.
    EXPECT_EQ(replacingProductPlaceholders("%{a}\nand %{b}"), "Scribora\nand Scribora");
    // The pattern wants at least one character between the braces, so an empty pair is left as it
    // is.
    EXPECT_EQ(replacingProductPlaceholders("%{} stays"), "%{} stays");
}

}  // namespace
