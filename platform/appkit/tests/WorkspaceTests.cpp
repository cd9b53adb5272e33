/*
 * Covers the shared workspace: finding installed applications, opening addresses, and following
 * which application runs and is in front. Registration connects a bundle identifier with a
 * location, and a default application connects a scheme with such an identifier, so opening an
 * address can go from scheme to identifier to location. An open handler, once set, replaces that
 * path. The workspace is shared by all tests, and the exact counts checked here rely on each test
 * starting with empty records.
 */
#include "platform/appkit/tests/AppKitTest.hpp"

namespace platform::appkit {
namespace {

using foundation::URL;
using WorkspaceTest = testing::AppKitTest;

TEST_F(WorkspaceTest, FindsInstalledApplicationsByExactBundleIdentifier) {
    auto& workspace = Workspace::shared();
    workspace.registerApplication("com.apple.Notes", URL::fileURL("/Applications/Notes.app", true));
    ASSERT_TRUE(workspace.urlForApplication("com.apple.Notes"));
    // The location was registered as a directory, so its path ends in a slash.
    EXPECT_EQ(workspace.urlForApplication("com.apple.Notes")->path(), "/Applications/Notes.app/");
    // Differs from the registered identifier only in the case of one letter, and that is enough
    // not to match.
    EXPECT_FALSE(workspace.urlForApplication("com.apple.notes"));
    EXPECT_FALSE(workspace.urlForApplication("com.tinyspeck.slackmacgap"));

    // The registered icon is the icon of the application's location.
    workspace.registerApplication("com.apple.Notes", URL::fileURL("/Applications/Notes.app", true),
                                  Image::systemSymbol("star.fill"));
    // The icon is found by a path without the trailing slash, although the registered location has
    // one.
    EXPECT_EQ(workspace.icon("/Applications/Notes.app").name, "star.fill");
    EXPECT_NE(workspace.icon("/Applications/Other.app").name, "star.fill");

    workspace.unregisterApplication("com.apple.Notes");
    EXPECT_FALSE(workspace.urlForApplication("com.apple.Notes"));
}

TEST_F(WorkspaceTest, OpeningAnAddressIsRecordedAndAnsweredByTheHandler) {
    auto& workspace = Workspace::shared();
    const auto help = *URL::parse("https://help.example.test/hc/en-us");
    // With no handler and no application for the scheme, opening still reports success.
    EXPECT_TRUE(workspace.open(help));
    workspace.setOpenHandler([](const URL& url) { return url.scheme() == "https"; });
    EXPECT_FALSE(workspace.open(*URL::parse("x-apple.systempreferences:com.apple.preference.security")));
    // The address the handler turned down is recorded too. The list holds what was asked for, in
    // order, and not what succeeded.
    ASSERT_EQ(workspace.openedURLs().size(), 2u);
    EXPECT_EQ(workspace.openedURLs()[0], help);
}

TEST_F(WorkspaceTest, WithoutAHandlerAnAddressOpensTheInstalledApplicationOfItsScheme) {
    auto& workspace = Workspace::shared();
    const auto settings = URL::fileURL("/Applications/System Settings.app", true);
    workspace.registerApplication("com.apple.systempreferences", settings);
    // Refers to the application by its identifier, which was registered with a location just
    // before.
    workspace.setDefaultApplication("x-apple.systempreferences", "com.apple.systempreferences");
    EXPECT_TRUE(workspace.open(*URL::parse("x-apple.systempreferences:com.apple.preference.security")));
    // No application is set for this scheme, so the call succeeds without adding to the opened
    // applications.
    EXPECT_TRUE(workspace.open(*URL::parse("https://help.example.test/")));
    EXPECT_EQ(workspace.openedApplications(), std::vector<URL>{settings});
    // A handler decides alone.
    workspace.setOpenHandler([](const URL&) { return false; });
    EXPECT_FALSE(workspace.open(*URL::parse("x-apple.systempreferences:com.apple.preference.security")));
    // Still the one entry from before the handler was set: its refusal does not fall back to the
    // application registered for the scheme.
    EXPECT_EQ(workspace.openedApplications().size(), 1u);
}

TEST_F(WorkspaceTest, RunningApplicationsActivationAndTermination) {
    auto& workspace = Workspace::shared();
    std::vector<std::string> activated;
    // An application may have no bundle identifier. The question mark keeps its activation in the
    // list all the same.
    auto subscription = workspace.didActivateApplication().sink(
        [&](const std::shared_ptr<RunningApplication>& app) { activated.push_back(app->bundleIdentifier().value_or("?")); });

    auto settings = workspace.launchApplication({"com.apple.systempreferences", 4242, "System Settings", {}, {}});
    // Both lookups return the very object the launch returned, so state changed through one
    // pointer is seen through the others.
    EXPECT_EQ(RunningApplication::runningApplications("com.apple.systempreferences"),
              (std::vector<std::shared_ptr<RunningApplication>>{settings}));
    EXPECT_EQ(RunningApplication::withProcessIdentifier(4242), settings);
    EXPECT_TRUE(RunningApplication::runningApplications("com.apple.Notes").empty());

    // Our application comes forward, then System Settings takes over.
    Application::shared().activate();
    EXPECT_EQ(workspace.frontmostApplication(), RunningApplication::current());
    // Only one application is in front at a time, so bringing this one forward also makes our own
    // inactive.
    settings->activate();
    EXPECT_EQ(workspace.frontmostApplication(), settings);
    EXPECT_TRUE(settings->isActive());
    EXPECT_FALSE(Application::shared().isActive());
    // Looks at the last entry only, since our own activation came earlier and may have been
    // recorded as well.
    EXPECT_EQ(activated.back(), "com.apple.systempreferences");

    EXPECT_TRUE(settings->terminate());
    EXPECT_TRUE(settings->isTerminated());
    EXPECT_TRUE(RunningApplication::runningApplications("com.apple.systempreferences").empty());
    // Nothing takes the place of a terminated front application. Our own stays inactive until it
    // is activated again.
    EXPECT_EQ(workspace.frontmostApplication(), nullptr);
    // The pointer remains usable after termination, but activating through it reports failure.
    EXPECT_FALSE(settings->activate());
}

}  // namespace
}  // namespace platform::appkit
