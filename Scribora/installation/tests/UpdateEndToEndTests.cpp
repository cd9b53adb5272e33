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


namespace {

namespace foundation = platform::foundation;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool updateBecomesTrue(const std::function<bool()>& condition) {
    // A start, a download and a restart on a slow machine under full load.
    return installation_tests::becomesTrueWithin(condition, 180s);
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
        const fs::path built = fs::path(SCRIBORA_APP_EXECUTABLE).parent_path().parent_path().parent_path();
        fs::create_directories(installed.parent_path());
        fs::copy(built, installed, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        setInfo(installed, {{"CFBundleShortVersionString", "2.5.0"}, {"SRUpdatePublicEDKey", key.publicKey()}});
        // The update: the same bundle with a higher version, packed beside.
        fs::copy(installed, staging.path() / "Scribora.app", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        setInfo(staging.path() / "Scribora.app", {{"CFBundleShortVersionString", "9.9.9"}, {"CFBundleVersion", "9999"}});
        archive = test_support::tarArchiveOf(staging.path() / "Scribora.app");
        before = treeDigest(installed);
    }
    ~UpdateEndToEndTest() override {
        for (const auto& process : platform::appkit::ApplicationProcesses::others()) ::kill(process.processIdentifier, SIGKILL);
    }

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
            {"timeout", {"600", (installed / "Contents/MacOS/Scribora").string()}, environment});
    }
    std::string log() const { return test_support::readFile(home.root() / "Library/Logs/Scribora/log.jsonl"); }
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
    ASSERT_TRUE(updateBecomesTrue([&] { return logged("did finish launching") && logged("9.9.9 did finish launching"); }))
        << log();
    EXPECT_TRUE(logged("Installed 9.9.9 at " + installed.string()));
    const auto info = foundation::readPropertyListFile(installed / "Contents/Info.plist");
    ASSERT_TRUE(info && info->dictionary());
    const auto* version = info->dictionary()->at("CFBundleShortVersionString").string();
    ASSERT_TRUE(version);
    EXPECT_EQ(*version, "9.9.9");
    EXPECT_FALSE(fs::exists(installed.string() + ".previous"));
    // The new process books the version change and hands the event to its tracker.
    EXPECT_TRUE(updateBecomesTrue([&] { return logged("🔍 Event: extension/system/update_success"); })) << log();
}

TEST_F(UpdateEndToEndTest, RefusedArchivesLeaveTheOldBundleWholeAndRunning) {
    test_support::UpdateSigningKey otherKey;
    struct Case {
        const char* name;
        std::string bytes;
        std::string signature;
        std::size_t length;
    };
    std::string tampered = archive;
    tampered[tampered.size() / 2] ^= 0x01;
    const std::vector<Case> cases = {
        {"tampered", tampered, key.sign(archive), archive.size()},
        {"signed by another key", archive, otherKey.sign(archive), archive.size()},
        {"of another length", archive, key.sign(archive), archive.size() + 1},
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
        EXPECT_FALSE(logged("Installed 9.9.9"));
        EXPECT_EQ(treeDigest(installed), before);
        EXPECT_TRUE(platform::appkit::ApplicationProcesses::others().size() >= 1u);
        ::kill(process, SIGKILL);
        for (const auto& running : platform::appkit::ApplicationProcesses::others()) ::kill(running.processIdentifier, SIGKILL);
    }
}

}  // namespace
