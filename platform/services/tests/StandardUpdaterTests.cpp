/*
 * Runs the updater from feed to installed bundle against a loopback server, with a signing key
 * made for the test and a delegate that writes down the calls it gets. A test offers an archive,
 * starts a check, drives the loop until the session is over, and compares the recorded calls and
 * the bundle on disk. Time belongs to the test loop, except where the separate installer process
 * is awaited. Refused updates have to leave the old bundle byte for byte as it was.
 */
#include "platform/services/StandardUpdater.hpp"

#include "platform/foundation/PropertyList.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/services/SystemTools.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/TemporaryHome.hpp"

#include "testing/UpdateArchives.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <thread>

namespace {

namespace foundation = platform::foundation;
namespace runtime = platform::runtime;
namespace services = platform::services;
namespace fs = std::filesystem;

// The build is "200" whatever the version, also in the installed copy's plist. The updater is told
// its own build, 100, through its configuration.
std::string infoPlist(const std::string& identifier, const std::string& version) {
    foundation::PropertyValue::Dictionary info{{"CFBundleIdentifier", foundation::PropertyValue(identifier)},
                                               {"CFBundleShortVersionString", foundation::PropertyValue(version)},
                                               {"CFBundleVersion", foundation::PropertyValue(std::string("200"))}};
    return foundation::encodePropertyList(foundation::PropertyValue(info), foundation::PropertyListFormat::xml);
}

// The defaults agree with what the feed in `offer` promises. Passing another identifier or version
// gives an archive that contradicts its feed item.
std::vector<test_support::UpdateArchiveEntry> bundleEntries(const std::string& identifier = "com.scribora.desktop",
                                        const std::string& version = "2.6.0") {
    return {{"Scribora.app/Contents/Info.plist", infoPlist(identifier, version)},
            {"Scribora.app/Contents/MacOS/Scribora", "new executable"}};
}

// A file that cannot be opened reads as an empty string, which lets a caller poll for a file that
// does not exist yet.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Both delegate roles write into one list, so a test can check the order of calls across them.
// willHandleShowingUpdate leaves no entry, so it does not show up in the expected lists.
class RecordingUpdateDelegate final : public services::UpdaterDelegate, public services::UserDriverDelegate {
public:
    std::set<std::string> channels;
    // Chooses between the two ways an update ends: true installs it at once, false leaves it for
    // when the application quits.
    bool installNow = true;
    std::vector<std::string> calls;

    std::set<std::string> allowedChannels() override { return channels; }
    void didFindValidUpdate(const services::UpdateItem& item) override { calls.push_back("found " + item.displayVersionString); }
    void didNotFindUpdate() override { calls.push_back("none"); }
    void willDownloadUpdate(const services::UpdateItem&) override { calls.push_back("download"); }
    void didDownloadUpdate(const services::UpdateItem&) override { calls.push_back("downloaded"); }
    void failedToDownloadUpdate(const services::UpdateItem&, const std::string& error) override {
        calls.push_back("failed: " + error);
    }
    void willInstallUpdate(const services::UpdateItem&) override { calls.push_back("install"); }
    bool willInstallUpdateOnQuit(const services::UpdateItem&, std::function<void()> installImmediately) override {
        // Recorded before the callback runs, so "ready" stands ahead of whatever the installation
        // adds.
        calls.push_back("ready");
        if (installNow) installImmediately();
        return installNow;
    }
    bool supportsGentleScheduledUpdateReminders() override { return true; }
    bool shouldHandleShowingScheduledUpdate(const services::UpdateItem&, bool) override {
        // The entry marks where in the session the question is asked: after "found" and before
        // "download".
        calls.push_back("show scheduled?");
        return false;
    }
    void willHandleShowingUpdate(bool, const services::UpdateItem&, const std::string&) override {}
};

// The running copy 2.5.0 (build 100) in the root's applications folder, a
// feed and archives on loopback.
class StandardUpdaterTest : public testing::Test {
protected:
    StandardUpdaterTest() {
        fs::create_directories(bundle / "Contents" / "MacOS");
        std::ofstream(bundle / "Contents" / "Info.plist", std::ios::binary) << infoPlist("com.scribora.desktop", "2.5.0");
        std::ofstream(bundle / "Contents" / "MacOS" / "Scribora", std::ios::binary) << "old executable";
        // Read back from disk so that oldBundleIntact compares the same bytes the updater would
        // have to leave alone.
        oldInfo = readFile(bundle / "Contents" / "Info.plist");
    }

    // With the default interval of a day no scheduled check falls into a test that does not move
    // the clock; the test of scheduled checks passes 60 seconds instead. An empty installer path
    // is enough where nothing is installed on quit.
    std::unique_ptr<services::StandardUpdater> updater(const std::string& publicKey, fs::path installer = {},
                                                      std::chrono::seconds interval = std::chrono::hours(24)) {
        // The delegate is passed twice, once for each of its roles. The relaunch callback notes
        // the path and starts nothing.
        auto made = std::make_unique<services::StandardUpdater>(
            delegate, delegate,
            services::StandardUpdaterConfiguration{server.url("/feed.json"), publicKey, bundle, "com.scribora.desktop",
                                                   "2.5.0", 100, "14.2.0", home.root() / "Caches",
                                                   [this](const fs::path& path) { relaunched.push_back(path); },
                                                   std::move(installer), interval});
        // Lets a background check go on from finding an update to downloading it without anybody
        // being asked.
        made->setAutomaticallyDownloadsUpdates(true);
        return made;
    }
    // Serves the archive and a feed of one item for it.
    void offer(const std::string& archive, const std::string& signature, std::uint64_t length,
               const std::string& extra = "") {
        server.respond("GET", "/Scribora-2.6.0.tar", test_support::ScriptedResponse{200, {}, archive});
        // `extra` is pasted in as raw JSON ahead of "url", so it has to end with a comma, as in
        // `"channel":"beta",`. Length and signature are the caller's, not worked out from the
        // archive, so a test can make the feed lie about either.
        server.respond("GET", "/feed.json",
                       test_support::ScriptedResponse::json(
                           R"({"items":[{"displayVersion":"2.6.0","build":"200","minimumSystemVersion":"13.0",)" +
                           extra + R"("url":")" + server.url("/Scribora-2.6.0.tar") + R"(","length":)" +
                           std::to_string(length) + R"(,"edSignature":")" + signature + R"("}]})"));
    }
    void runCheck(services::StandardUpdater& subject) {
        subject.checkForUpdatesInBackground();
        // Both conditions are needed: a session that has not begun also counts as not in progress,
        // and the first recorded call comes while the session still runs.
        ASSERT_TRUE(loop.runUntil([&] { loop.runUntilIdle(); return !subject.sessionInProgress() && !delegate.calls.empty(); }));
        // Runs what the end of the session left queued, so the checks that follow see its effects.
        loop.runUntilIdle();
    }
    bool oldBundleIntact() const {
        return readFile(bundle / "Contents" / "Info.plist") == oldInfo &&
               readFile(bundle / "Contents" / "MacOS" / "Scribora") == "old executable";
    }

    // The updaters are locals of the tests and so are destroyed before the loop, server and
    // delegate they use.
    test_support::TemporaryHome home;
    runtime::TestLoop loop;
    test_support::LoopbackServer server;
    RecordingUpdateDelegate delegate;
    test_support::UpdateSigningKey key;
    fs::path bundle = home.root() / "Applications" / "Scribora.app";
    std::string oldInfo;
    std::vector<fs::path> relaunched;
};

TEST_F(StandardUpdaterTest, ASignedArchiveIsStagedInstalledInPlaceAndRelaunched) {
    const auto archive = test_support::tarArchive(bundleEntries());
    offer(archive, key.sign(archive), archive.size());
    auto subject = updater(key.publicKey());
    runCheck(*subject);
    // "downloaded" comes after "download" and before "ready", so a refused archive can be told by
    // the list stopping early.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"found 2.6.0", "download", "downloaded", "ready", "install"}));
    EXPECT_EQ(readFile(bundle / "Contents" / "MacOS" / "Scribora"), "new executable");
    EXPECT_NE(readFile(bundle / "Contents" / "Info.plist").find("2.6.0"), std::string::npos);
    // The old copy, set aside under this name during the swap, has to be gone once the new one is
    // in place.
    EXPECT_FALSE(fs::exists(bundle.string() + ".previous"));
    EXPECT_EQ(relaunched, std::vector<fs::path>{bundle});
}

TEST_F(StandardUpdaterTest, AnUpdateNotTakenAtOnceIsSwappedInByTheInstallerOnceTheApplicationEnds) {
    const auto archive = test_support::tarArchive(bundleEntries());
    offer(archive, key.sign(archive), archive.size());
    delegate.installNow = false;
    // This test passes a real installer path, because here another process has to do the swap.
    auto subject = updater(key.publicKey(), services::systemToolPath(services::kUpdateInstallerPath));
    runCheck(*subject);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"found 2.6.0", "download", "downloaded", "ready"}));
    // Has to be checked before the updater is destroyed, since its end is what lets the installer
    // go ahead.
    EXPECT_TRUE(oldBundleIntact()) << "installed while the application runs";
    // The updater ends with its application; the installer, another
    // process, goes ahead in its own time and logs once it has cleared up.
    subject.reset();
    const auto installerLog = home.root() / "Library/Logs/update-installer/log.jsonl";
    // Real time, because moving the test loop's clock does not hurry another process.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Waits for the log entry and not for the new executable, since the ".previous" copy may still
    // be there when the executable changes. If the 60 seconds run out the loop just ends, and the
    // checks below report what is missing.
    while (readFile(installerLog).find("on quit") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(readFile(bundle / "Contents" / "MacOS" / "Scribora"), "new executable");
    EXPECT_NE(readFile(bundle / "Contents" / "Info.plist").find("2.6.0"), std::string::npos);
    EXPECT_FALSE(fs::exists(bundle.string() + ".previous"));
    EXPECT_TRUE(relaunched.empty()) << "an installation on quit starts nothing";
}

TEST_F(StandardUpdaterTest, ChecksOnItsOwnEachIntervalAndLeavesShowingTheUpdateToTheUserDriver) {
    const auto archive = test_support::tarArchive(bundleEntries());
    offer(archive, key.sign(archive), archive.size());
    delegate.installNow = false;
    auto subject = updater(key.publicKey(), {}, std::chrono::seconds(60));
    // One second short of the interval nothing may happen; the next second makes it 60 and the
    // check is due.
    loop.advance(std::chrono::seconds(59));
    loop.runUntilIdle();
    EXPECT_TRUE(delegate.calls.empty());
    loop.advance(std::chrono::seconds(1));
    ASSERT_TRUE(loop.runUntil([&] {
        loop.runUntilIdle();
        // Five is the length of the full list expected below, so the wait does not stop at an
        // earlier entry.
        return !subject->sessionInProgress() && delegate.calls.size() >= 5;
    }));
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"found 2.6.0", "show scheduled?", "download", "downloaded", "ready"}));
    EXPECT_TRUE(oldBundleIntact()) << "nobody took the update at once";
}

TEST_F(StandardUpdaterTest, ArchivesThatFailTheirChecksAreRefusedAndNothingOfThemStays) {
    test_support::UpdateSigningKey otherKey;
    struct Case {
        const char* name;
        std::vector<test_support::UpdateArchiveEntry> entries;
        // These faults lie outside the archive's entries. Rows with `none` are signed with the
        // right key and state the right length, so their refusal has to come from what the archive
        // contains.
        enum class Fault { none, tampered, otherKey, otherLength } fault;
        const char* reason;
    };
    auto escaping = bundleEntries();
    // The first ".." cancels "Scribora.app" and the second climbs out of the folder the archive is
    // unpacked into.
    escaping.push_back({"Scribora.app/../../escaped.txt", "outside"});
    auto linkOut = bundleEntries();
    // The third value is the link's target, resolved from Scribora.app/Contents: two steps up
    // reach the unpacking folder and the other two leave it.
    linkOut.push_back({"Scribora.app/Contents/Resources", "", std::string("../../../..")});
    const std::vector<Case> cases = {
        {"tampered", bundleEntries(), Case::Fault::tampered, "signature does not match"},
        {"signed by another key", bundleEntries(), Case::Fault::otherKey, "signature does not match"},
        {"another length", bundleEntries(), Case::Fault::otherLength, "length"},
        {"an entry escaping the folder", escaping, Case::Fault::none, "leaves the archive's folder"},
        {"a link leaving the folder", linkOut, Case::Fault::none, "leaves the archive's folder"},
        {"another identifier", bundleEntries("com.example.other"), Case::Fault::none, "another identifier"},
        {"another version", bundleEntries("com.scribora.desktop", "2.7.0"), Case::Fault::none, "another version"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        delegate.calls.clear();
        auto archive = test_support::tarArchive(row.entries);
        // Signed before the byte is changed below; signing afterwards would give a signature that
        // matches the tampered archive.
        const auto signature = row.fault == Case::Fault::otherKey ? otherKey.sign(archive) : key.sign(archive);
        // Flips one bit and keeps the size, so the length check cannot be what refuses the
        // archive.
        if (row.fault == Case::Fault::tampered) archive[archive.size() / 2] ^= 0x01;
        offer(archive, signature, archive.size() + (row.fault == Case::Fault::otherLength ? 1 : 0));
        auto subject = updater(key.publicKey());
        runCheck(*subject);
        // Found, download and a failure, with no "downloaded" between them. The ASSERT guards the
        // indexing below.
        ASSERT_EQ(delegate.calls.size(), 3u);
        EXPECT_EQ(delegate.calls[0], "found 2.6.0");
        EXPECT_EQ(delegate.calls[1], "download");
        EXPECT_NE(delegate.calls[2].find(row.reason), std::string::npos) << delegate.calls[2];
        EXPECT_TRUE(oldBundleIntact());
        // is_empty throws for a missing path, so the Updates folder itself has to remain, with
        // nothing in it.
        EXPECT_TRUE(fs::is_empty(home.root() / "Caches" / "Updates"));
        EXPECT_FALSE(fs::exists(home.root() / "escaped.txt"));
        EXPECT_FALSE(fs::exists(home.root() / "Caches" / "escaped.txt"));
        EXPECT_TRUE(relaunched.empty());
    }
}

TEST_F(StandardUpdaterTest, AnArchiveThatCannotBeSavedIsRefusedForThatReason) {
    const auto archive = test_support::tarArchive(bundleEntries());
    offer(archive, key.sign(archive), archive.size());
    // Where the download goes, something the updater cannot write over.
    fs::create_directories(home.root() / "Caches" / "Updates" / "200.archive" / "in the way");
    auto subject = updater(key.publicKey());
    runCheck(*subject);
    ASSERT_EQ(delegate.calls.size(), 3u);
    EXPECT_NE(delegate.calls[2].find("could not be saved"), std::string::npos) << delegate.calls[2];
    EXPECT_TRUE(oldBundleIntact());
    EXPECT_TRUE(relaunched.empty());
}

TEST_F(StandardUpdaterTest, OnlyANewerItemOfAnAllowedChannelForThisSystemIsOffered) {
    const auto archive = test_support::tarArchive(bundleEntries());
    struct Case {
        const char* name;
        std::string extra;
        std::set<std::string> channels;
        const char* first;
    };
    const std::vector<Case> cases = {
        {"beta item, release channel", R"("channel":"beta",)", {}, "none"},
        {"beta item, beta allowed", R"("channel":"beta",)", {"beta"}, "found 2.6.0"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        delegate.calls.clear();
        delegate.channels = row.channels;
        // A check for information ends with the one "found" entry: nothing is downloaded, so
        // nothing becomes ready either.
        delegate.installNow = false;
        offer(archive, key.sign(archive), archive.size(), row.extra);
        auto subject = updater(key.publicKey());
        subject->checkForUpdateInformation();
        ASSERT_TRUE(loop.runUntil([&] { loop.runUntilIdle(); return !delegate.calls.empty() && !subject->sessionInProgress(); }));
        EXPECT_EQ(delegate.calls, std::vector<std::string>{row.first});
    }
    // Too new a system requirement, and no newer version.
    delegate.calls.clear();
    // The first item needs system 15.0 while the configuration says 14.2.0; the second has build
    // 100, the same as the running copy. The channels allowed by the last row are still set, but
    // neither item names one. The url "x" is a placeholder, as no download is expected.
    server.respond("GET", "/feed.json",
                   test_support::ScriptedResponse::json(
                       R"({"items":[{"displayVersion":"2.6.0","build":"200","minimumSystemVersion":"15.0","url":"x","length":1,"edSignature":""},)"
                       R"({"displayVersion":"2.5.0","build":"100","url":"x","length":1,"edSignature":""}]})"));
    auto subject = updater(key.publicKey());
    subject->checkForUpdateInformation();
    ASSERT_TRUE(loop.runUntil([&] { loop.runUntilIdle(); return !delegate.calls.empty() && !subject->sessionInProgress(); }));
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"none"});
    EXPECT_TRUE(oldBundleIntact());
}

}  // namespace
