// The real executable in the root's applications folder updating itself from
// a loopback feed: a signed archive of the same bundle with a higher version
// is downloaded, checked, swapped in and started. Other processes move
// everything here, so the waits are real ones with limits.

#include "Scribora/installation/tests/InstallationTestSupport.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "platform/appkit/ApplicationProcesses.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/foundation/ProcessRunner.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/foundation/SystemFolders.hpp"
#include "testing/FileContents.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/TemporaryDirectory.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/TestBundle.hpp"
#include "testing/UpdateArchives.hpp"

#include <gtest/gtest.h>

#include <signal.h>

#include <sstream>
#include <string_view>


namespace {

namespace foundation = platform::foundation;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A start, a download and a restart on a slow machine under full load.
constexpr auto kStepLimit = 180s;
// Each instance runs under `timeout` with this limit, longer than any wait
// for it, so that none outlives a failed test.
constexpr auto kInstanceLifetime = 600s;

bool updateBecomesTrue(const std::function<bool()>& condition) {
    return installation_tests::becomesTrueWithin(condition, kStepLimit);
}

// Kills every instance of the root and waits until none runs, so that the
// next start neither hands itself over to a dying one nor finds its bundle
// busy. Its `timeout` wrapper, still living, collects each and then ends.
bool endEveryInstance() {
    for (const auto& process : platform::appkit::ApplicationProcesses::others()) {
        ::kill(process.processIdentifier, SIGKILL);
    }
    return updateBecomesTrue([] { return platform::appkit::ApplicationProcesses::others().empty(); });
}

void setInfo(const fs::path& bundle, const std::map<std::string, std::string>& entries) {
    auto info = *foundation::readPropertyListFile(bundle / "Contents/Info.plist")->dictionary();
    info.erase("ScriboraDevelopmentBundle");
    for (const auto& [key, value] : entries) info[key] = foundation::PropertyValue(value);
    test_support::writeFile(bundle / "Contents/Info.plist",
                            foundation::encodePropertyList(foundation::PropertyValue(info), foundation::PropertyListFormat::xml));
}

std::string treeDigest(const fs::path& folder) {
    std::string digest;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        digest += fs::relative(it->path(), folder).string() + "\n";
        if (it->is_regular_file() && !it->is_symlink()) digest += test_support::readFile(it->path());
    }
    return digest;
}

class UpdateEndToEndTest : public testing::Test {
protected:
    UpdateEndToEndTest() {
        analytics.respond("POST", "/batch", test_support::ScriptedResponse::json("{}"));
        // Without debug information the update's archive stays small enough
        // to arrive within the window for installing at once.
        installation_tests::copyBuiltBundle(installed);
        setInfo(installed, {{"CFBundleShortVersionString", "2.5.0"}, {"SRUpdatePublicEDKey", key.publicKey()}});
        // The update: the same bundle with a higher version, packed beside.
        fs::copy(installed, staging.path() / "Scribora.app", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        setInfo(staging.path() / "Scribora.app", {{"CFBundleShortVersionString", "9.9.9"}, {"CFBundleVersion", "9999"}});
        archive = test_support::tarArchiveOf(staging.path() / "Scribora.app");
        before = treeDigest(installed);
    }
    ~UpdateEndToEndTest() override { (void)endEveryInstance(); }

    void serve(const std::string& bytes, const std::string& signature, std::size_t length) {
        feed.respond("GET", "/Scribora-9.9.9.tar", test_support::ScriptedResponse{200, {}, bytes});
        feed.respond("GET", "/feed.json",
                     test_support::ScriptedResponse::json(R"({"items":[{"displayVersion":"9.9.9","build":"9999","url":")" +
                                                          feed.url("/Scribora-9.9.9.tar") + R"(","length":)" +
                                                          std::to_string(length) + R"(,"edSignature":")" + signature +
                                                          R"("}]})"));
    }
    int start() const {
        auto environment = installation_tests::loopbackAppEnvironment(analytics.url("/batch"));
        environment["SCRIBORA_UPDATE_FEED_URL"] = feed.url("/feed.json");
        return foundation::PosixProcessRunner().startDetached(
            {"timeout", {std::to_string(kInstanceLifetime.count()), (installed / "Contents/MacOS/Scribora").string()},
             environment});
    }
    bool analyticsReceived(const std::string& eventType) const {
        for (const auto& request : analytics.requests("POST", "/batch")) {
            if (request.body.find("\"" + eventType + "\"") != std::string::npos) return true;
        }
        return false;
    }
    std::string installedVersion() const {
        const auto info = foundation::readPropertyListFile(installed / "Contents/Info.plist");
        const auto* version = info && info->dictionary() ? info->dictionary()->at("CFBundleShortVersionString").string() : nullptr;
        return version ? *version : "";
    }
    std::string installerLog() const {
        const auto file = home.root() / "Library/Logs/update-installer/log.jsonl";
        return fs::exists(file) ? test_support::readFile(file) : "";
    }
    bool installerLogged(std::string_view text) const { return installerLog().find(text) != std::string::npos; }
    std::string log() const { return test_support::readFile(home.root() / "Library/Logs/Scribora/log.jsonl"); }
    // The lines of the log that tell where an update's time went: starts,
    // the update controller's and the updater's own.
    std::string updateLines() const {
        std::istringstream lines(log());
        std::string kept;
        for (std::string line; std::getline(lines, line);) {
            if (line.find("\"category\":\"UpdateController\"") != std::string::npos ||
                line.find("\"category\":\"Updater\"") != std::string::npos ||
                line.find(" launching\"") != std::string::npos) {
                kept += line + "\n";
            }
        }
        return kept;
    }
    bool logged(std::string_view text) const { return log().find(text) != std::string::npos; }
    test_support::TemporaryHome home;
    test_support::TemporaryDirectory staging{"scribora-update"};
    test_support::LoopbackServer analytics;
    test_support::LoopbackServer feed;
    test_support::UpdateSigningKey key;
    fs::path installed = foundation::localApplicationsDirectory() / "Scribora.app";
    std::string archive;
    std::string before;
};

TEST_F(UpdateEndToEndTest, ASignedUpdateIsInstalledAndTheNewVersionStarts) {
    serve(archive, key.sign(archive), archive.size());
    const int first = start();
    ASSERT_GT(first, 0);
    constexpr std::string_view onQuit = "9.9.9 will be installed when the application quits";
    ASSERT_TRUE(updateBecomesTrue([&] { return logged("9.9.9 did finish launching") || logged(onQuit); }))
        << updateLines();
    ASSERT_FALSE(logged(onQuit)) << "the download outlasted the immediate-installation window\n" << updateLines();
    EXPECT_TRUE(logged("Installed 9.9.9 at " + installed.string()));
    const auto info = foundation::readPropertyListFile(installed / "Contents/Info.plist");
    ASSERT_TRUE(info && info->dictionary());
    const auto* version = info->dictionary()->at("CFBundleShortVersionString").string();
    ASSERT_TRUE(version);
    EXPECT_EQ(*version, "9.9.9");
    EXPECT_FALSE(fs::exists(installed.string() + ".previous"));
    // The new process books the version change and hands the event to its tracker.
    EXPECT_TRUE(updateBecomesTrue([&] { return logged("🔍 Event: extension/system/update_success"); })) << log();
    // ... and the analytics server receives it.
    EXPECT_TRUE(updateBecomesTrue([&] { return analyticsReceived("extension/system/update_success"); })) << log();
}

TEST_F(UpdateEndToEndTest, AnUpdateFoundOnTheScheduleIsInstalledWhenTheApplicationQuitsAndRunsAtTheNextStart) {
    setInfo(installed, {{"SRScheduledCheckInterval", "2"}});
    serve(archive, key.sign(archive), archive.size());
    // The start-up's own installation ran a moment ago, so only the
    // updater's scheduled check finds the update, and nobody installs it now.
    foundation::UserDefaults(Scribora::kAppGroupSuiteName)
        .set(Scribora::SettingsKey::lastCheckedForAutoUpdateInstall,
             foundation::PropertyValue(std::chrono::system_clock::now()));
    const int first = start();
    ASSERT_GT(first, 0);
    ASSERT_TRUE(updateBecomesTrue([&] { return logged("9.9.9 will be installed when the application quits"); }))
        << log();
    EXPECT_EQ(installedVersion(), "2.5.0");
    EXPECT_EQ(::kill(first, 0), 0) << "the application ended before it quit";

    // The user logs out: the application ends and the installer swaps the bundle in.
    ASSERT_EQ(::kill(first, SIGTERM), 0);
    ASSERT_TRUE(updateBecomesTrue([&] { return installerLogged("on quit"); })) << installerLog() << log();
    EXPECT_EQ(installedVersion(), "9.9.9");
    for (const auto& beside : fs::directory_iterator(installed.parent_path())) {
        EXPECT_EQ(beside.path(), installed) << "left behind";
    }
    EXPECT_TRUE(platform::appkit::ApplicationProcesses::others().empty()) << "the installer started the application";

    // The next start runs the new version, which books the update.
    fs::remove(home.root() / "Library/Logs/Scribora/log.jsonl");
    ASSERT_GT(start(), 0);
    ASSERT_TRUE(updateBecomesTrue([&] { return logged("9.9.9 did finish launching"); })) << log();
    EXPECT_TRUE(updateBecomesTrue([&] { return analyticsReceived("extension/system/update_success"); })) << log();
}

TEST_F(UpdateEndToEndTest, RefusedArchivesLeaveTheOldBundleWholeAndRunning) {
    test_support::UpdateSigningKey otherKey;
    struct Case {
        const char* name;
        std::string bytes;
        std::string signature;
        std::size_t length;
        const char* reason;
    };
    std::string tampered = archive;
    tampered[tampered.size() / 2] ^= 0x01;
    // Signed as the maker would, but refused while staging.
    const std::string escaping = test_support::tarArchive(
        {{"Scribora.app/Contents/Info.plist", test_support::readFile(staging.path() / "Scribora.app/Contents/Info.plist")},
         {"Scribora.app/../../escaped.sh", "#!/bin/sh\ntouch ran\n"}});
    const fs::path other = staging.path() / "other" / "Scribora.app";
    fs::create_directories(other.parent_path());
    fs::copy(staging.path() / "Scribora.app", other, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    setInfo(other, {{"CFBundleIdentifier", "com.example.other"}});
    const std::string otherIdentifier = test_support::tarArchiveOf(other);
    const std::vector<Case> cases = {
        {"tampered", tampered, key.sign(archive), archive.size(), "signature does not match"},
        {"signed by another key", archive, otherKey.sign(archive), archive.size(), "signature does not match"},
        {"of another length", archive, key.sign(archive), archive.size() + 1, "length"},
        {"escaping its folder", escaping, key.sign(escaping), escaping.size(), "leaves the archive's folder"},
        {"of another identifier", otherIdentifier, key.sign(otherIdentifier), otherIdentifier.size(),
         "another identifier"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        serve(row.bytes, row.signature, row.length);
        fs::remove(home.root() / "Library/Logs/Scribora/log.jsonl");
        // Each start may check again.
        foundation::UserDefaults(Scribora::kAppGroupSuiteName).removeObject(Scribora::SettingsKey::lastCheckedForAutoUpdateInstall);
        const int process = start();
        ASSERT_GT(process, 0);
        ASSERT_TRUE(updateBecomesTrue([&] { return logged("Refused the update 9.9.9"); })) << log();
        EXPECT_TRUE(logged(row.reason)) << log();
        EXPECT_FALSE(logged("Installed 9.9.9"));
        EXPECT_FALSE(logged("9.9.9 did finish launching"));
        EXPECT_EQ(treeDigest(installed), before);
        for (const auto& stray : fs::recursive_directory_iterator(home.root())) {
            EXPECT_NE(stray.path().filename(), "escaped.sh") << stray.path();
        }
        EXPECT_TRUE(platform::appkit::ApplicationProcesses::others().size() >= 1u);
        ASSERT_TRUE(endEveryInstance());
    }
}

}  // namespace
