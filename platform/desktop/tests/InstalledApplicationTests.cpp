// Installed applications of the simulated desktop: fixtures that are installed
// in the machine's Applications folder, started only when opened, and System
// Settings with its switch of this process's accessibility trust.
#include "platform/appkit/Application.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/foundation/PrivacyAccess.hpp"
#include "platform/foundation/SystemFolders.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/TemporaryHome.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace platform::desktop {
namespace {

using appkit::Workspace;
using nlohmann::json;

constexpr const char* kInstalledSettingsPane =
    "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility";

// The shared application and workspace belong to the process and outlive each test, so they are
// reset both before and after it. A test then neither finds applications left by an earlier one
// nor leaves any behind.
class InstalledApplicationTest : public ::testing::Test {
protected:
    InstalledApplicationTest() { resetInstalledApplicationSystem(); }
    ~InstalledApplicationTest() override {
        // The trust is process-wide too, and a test here switches it off. Putting it back keeps
        // later tests from running untrusted.
        foundation::PrivacyAccess::setAccessibilityTrusted(true);
        resetInstalledApplicationSystem();
    }
    static void resetInstalledApplicationSystem() {
        appkit::Application::shared().resetForTesting();
        Workspace::shared().resetForTesting();
    }
    // If the file cannot be read, the parser meets empty input and throws, so a wrong path fails
    // the test at once.
    static json settingsFixture() {
        std::ifstream stream(std::filesystem::path(AX_FIXTURES_DIR) / "system-settings.json");
        return json::parse(stream);
    }
    // Installed, but with nothing said about running, which means that it also starts when loaded.
    // Tests that want it merely installed set "running" to false.
    static json notesFixture() {
        return json::parse(R"({"bundleIdentifier": "com.example.Notes", "name": "Notes", "installed": true,
            "windows": [{"id": "window", "title": "Notes", "frame": [100, 100, 400, 300],
                         "children": [{"id": "note", "role": "AXTextArea", "value": "text", "focused": true}]}]})");
    }
    std::size_t runningCount(const std::string& bundleIdentifier) const {
        return appkit::RunningApplication::runningApplications(bundleIdentifier).size();
    }

    test_support::TemporaryHome home;
    runtime::TestLoop loop;
    Desktop desktop;
};

TEST_F(InstalledApplicationTest, AnInstalledApplicationHasItsFolderAndIconAndRunsFromThere) {
    json fixture = notesFixture();
    fixture["icon"] = "notes-icon.png";
    const ProcessId pid = loadFixture(desktop, fixture, "/fixtures");
    const auto url = Workspace::shared().urlForApplication("com.example.Notes");
    ASSERT_TRUE(url);
    EXPECT_EQ(*url, foundation::URL::fileURL(foundation::localApplicationsDirectory() / "Notes.app", true));
    EXPECT_TRUE(std::filesystem::is_directory(url->path()));
    // The icon is named relative to the folder passed as the last argument to loadFixture:
    // "/fixtures" and "notes-icon.png" together give the path expected here.
    EXPECT_EQ(Workspace::shared().icon(url->path()).asset->pngFile, "/fixtures/notes-icon.png");
    EXPECT_EQ(desktop.runningApplication(pid)->bundleURL(), url);

    // Opening a running application brings it to the front: no second one starts.
    const ProcessId other = loadFixture(desktop, json{{"bundleIdentifier", "com.example.Other"}});
    // Another application goes to the front first; otherwise Notes could already be there and the
    // check after opening it would prove nothing.
    desktop.activate(other);
    Workspace::shared().openApplication(*url);
    EXPECT_EQ(desktop.frontmostApplication(), pid);
    EXPECT_EQ(runningCount("com.example.Notes"), 1u);
}

TEST_F(InstalledApplicationTest, OneThatIsNotRunningStartsWhenOpenedAndAgainAfterItEnded) {
    json fixture = notesFixture();
    fixture["running"] = false;
    // Nothing is started, so there is no process id to return and the answer is 0. The application
    // is still installed, which is why its URL is found below.
    EXPECT_EQ(loadFixture(desktop, fixture), 0);
    EXPECT_EQ(runningCount("com.example.Notes"), 0u);
    EXPECT_FALSE(desktop.pidForBundleIdentifier("com.example.Notes"));
    const auto url = Workspace::shared().urlForApplication("com.example.Notes");
    ASSERT_TRUE(url);

    Workspace::shared().openApplication(*url);
    const auto pid = desktop.pidForBundleIdentifier("com.example.Notes");
    ASSERT_TRUE(pid);
    EXPECT_EQ(desktop.frontmostApplication(), pid);
    // Opening builds the windows from the fixture that was kept at installation, including the
    // focused note.
    EXPECT_EQ(desktop.text(*desktop.focusedElement()), u"text");
    Workspace::shared().openApplication(*url);
    EXPECT_EQ(runningCount("com.example.Notes"), 1u);

    // Ending the process leaves the installation in place, so the same URL can start it once more.
    desktop.runningApplication(*pid)->terminate();
    EXPECT_FALSE(desktop.pidForBundleIdentifier("com.example.Notes"));
    Workspace::shared().openApplication(*url);
    const auto again = desktop.pidForBundleIdentifier("com.example.Notes");
    ASSERT_TRUE(again);
    // The second start is a new process with a new id. An id kept from the first run must not be
    // used for it.
    EXPECT_NE(again, pid);
    EXPECT_EQ(desktop.frontmostApplication(), again);
}

TEST_F(InstalledApplicationTest, SystemSettingsOpensAtThePaneAndItsSwitchTurnsTheTrustOver) {
    json fixture = settingsFixture();
    fixture["running"] = false;
    loadFixture(desktop, fixture);
    // Set before the application is opened, so that the switch has to take its first state from
    // the trust: off, read as 0.
    foundation::PrivacyAccess::setAccessibilityTrusted(false);

    ASSERT_TRUE(Workspace::shared().open(*foundation::URL::parse(kInstalledSettingsPane)));
    const auto settings = desktop.pidForBundleIdentifier("com.apple.systempreferences");
    ASSERT_TRUE(settings);
    EXPECT_EQ(desktop.frontmostApplication(), settings);
    const NodeId trustSwitch = *desktop.find(*settings, "scribora");
    const ElementLink link{*settings, trustSwitch};
    const auto switchValue = [&] {
        // The answer is kept in a local because get returns a pointer into it, which would dangle
        // if the answer were a temporary.
        const Answer answer = desktop.read(link, "AXValue");
        const auto* value = answer.value.get<std::int64_t>();
        // -1 stands for an answer that is no integer, so a failed read cannot pass for "off".
        return value ? *value : -1;
    };
    EXPECT_EQ(switchValue(), 0);

    std::vector<std::string> changes;
    desktop.addListener([&](const Notification& notice) {
        // Other elements may announce changes as well; those of the switch are the ones that count
        // here.
        if (notice.element == link) changes.push_back(notice.name);
    });
    // A click on the switch; one beside it changes nothing.
    const Rect frame = *desktop.node(trustSwitch)->frame;
    // The first click lands 30 to the left of the switch and the second in its middle, both 5
    // below its top edge.
    for (const double x : {frame.minX() - 30, frame.minX() + frame.width() / 2}) {
        desktop.postMouseDown({x, frame.minY() + 5});
        desktop.postMouseUp({x, frame.minY() + 5});
    }
    EXPECT_TRUE(foundation::PrivacyAccess::isAccessibilityTrusted());
    EXPECT_EQ(switchValue(), 1);
    // Two clicks but a single change: the one beside the switch announced nothing, and the hit
    // turned it over once rather than on both press and release.
    EXPECT_EQ(changes, std::vector<std::string>{"AXValueChanged"});

    // Pressed through the accessibility API it turns the trust off again.
    EXPECT_EQ(desktop.performAction(link, "AXPress"), Status::success);
    EXPECT_FALSE(foundation::PrivacyAccess::isAccessibilityTrusted());

    // Opened again while it runs, it only comes to the front.
    const ProcessId other = loadFixture(desktop, json{{"bundleIdentifier", "com.example.Other"}});
    desktop.activate(other);
    Workspace::shared().open(*foundation::URL::parse(kInstalledSettingsPane));
    EXPECT_EQ(desktop.frontmostApplication(), settings);
    EXPECT_EQ(runningCount("com.apple.systempreferences"), 1u);
}

TEST_F(InstalledApplicationTest, MistakenInstallationsAreRefusedWithTheirPlace) {
    // Each row changes the valid Notes fixture in one respect and names the text the error must
    // contain, which begins with the key at fault.
    struct Row {
        const char* name;
        json change;
        const char* message;
    };
    const Row rows[] = {
        {"not running and not installed", {{"installed", false}, {"running", false}}, "running: "},
        {"schemes of an application that is not installed", {{"installed", false}, {"urlSchemes", {"notes"}}},
         "urlSchemes: "},
        {"a name leading out of the Applications folder", {{"name", "../../Library"}}, "name: "},
        {"a scheme that is not a text", {{"urlSchemes", {1}}}, "urlSchemes: expected schemes"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        json fixture = notesFixture();
        // A merge patch replaces the keys it names and keeps the rest. The fixture is made anew
        // for every row, so no change carries over.
        fixture.merge_patch(row.change);
        try {
            loadFixture(desktop, fixture);
            // Reached if nothing was thrown. The failure is recorded without leaving the loop, so
            // the remaining rows still run.
            ADD_FAILURE() << "loaded";
        } catch (const FixtureError& error) {
            EXPECT_NE(std::string(error.what()).find(row.message), std::string::npos) << error.what();
        }
    }
    // The name that climbs out of the folder must be refused before anything is created on disk,
    // not merely reported afterwards.
    EXPECT_FALSE(std::filesystem::exists(home.root() / "Library"));
}

}  // namespace
}  // namespace platform::desktop
