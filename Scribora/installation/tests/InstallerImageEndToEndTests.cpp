// The real executable started from an attached installer image: it takes its
// device identifier from the image's name, installs itself, reports it to a
// loopback analytics server and hands over to the installed copy. Another
// process moves everything here, so the waits are real ones with limits.

#include "Scribora/installation/tests/InstallationTestSupport.hpp"
#include "platform/appkit/ApplicationProcesses.hpp"
#include "platform/foundation/ProcessRunner.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/foundation/SystemFolders.hpp"
#include "platform/services/SystemTools.hpp"
#include "testing/DiskImages.hpp"
#include "testing/FileContents.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/TemporaryDirectory.hpp"
#include "testing/TemporaryHome.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <thread>

namespace {

namespace foundation = platform::foundation;
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::HasSubstr;

const std::string kImageIdentifier = "Fr3shInstallerId7x";

bool endToEndBecomesTrue(const std::function<bool()>& condition, std::chrono::milliseconds limit = 120s) {
    return installation_tests::becomesTrueWithin(condition, limit);
}

// The installed copies still running, ended with the test.
struct InstalledCopies {
    ~InstalledCopies() {
        for (const auto& process : platform::appkit::ApplicationProcesses::others()) {
            ::kill(process.processIdentifier, SIGKILL);
        }
    }
};

class InstallerImageEndToEndTest : public testing::Test {
protected:
    InstallerImageEndToEndTest() {
        analytics.respond("POST", "/batch", test_support::ScriptedResponse::json("{}"));
        // The build's bundle, as the installer image carries it: no development mark.
        const auto app = content.path() / "Scribora.app";
        installation_tests::copyBuiltBundle(app);
        auto info = *foundation::readPropertyListFile(app / "Contents/Info.plist")->dictionary();
        info.erase("ScriboraDevelopmentBundle");
        test_support::writeFile(app / "Contents/Info.plist",
                                foundation::encodePropertyList(foundation::PropertyValue(info), foundation::PropertyListFormat::xml));
        const auto issued = std::chrono::duration_cast<std::chrono::seconds>(
                                std::chrono::system_clock::now().time_since_epoch()).count();
        image = home.root() / "Downloads" / ("Scribora." + kImageIdentifier + "." + std::to_string(issued) + ".dmg");
        test_support::makeDiskImage(image, "Scribora for Desktop Installer", content.path());
    }

    fs::path attach() {
        const auto attached = tool("/usr/bin/hdiutil", {"attach", image.string()});
        EXPECT_TRUE(attached.succeeded()) << attached.standardError;
        return foundation::volumesDirectory() / "Scribora for Desktop Installer";
    }
    static foundation::ProcessResult tool(std::string_view path, std::vector<std::string> arguments) {
        return foundation::PosixProcessRunner().run({platform::services::systemToolPath(path), std::move(arguments)});
    }
    // Runs the volume's copy to its end (at most a minute).
    foundation::ProcessResult startFromVolume(const fs::path& volume) const {
        const auto environment = installation_tests::loopbackAppEnvironment(analytics.url("/batch"));
        return foundation::PosixProcessRunner().run(
            {"timeout", {"60", (volume / "Scribora.app/Contents/MacOS/Scribora").string()}, environment});
    }
    std::vector<nlohmann::json> analyticsEntries() const {
        std::vector<nlohmann::json> entries;
        for (const auto& request : analytics.requests("POST", "/batch")) {
            const auto batch = nlohmann::json::parse(request.body);
            for (const auto& entry : batch.at("entries")) entries.push_back(entry);
        }
        return entries;
    }
    std::string log() const { return test_support::readFile(home.root() / "Library/Logs/Scribora/log.jsonl"); }

    test_support::TemporaryHome home;
    test_support::TemporaryDirectory content{"scribora-installer"};
    test_support::LoopbackServer analytics;
    fs::path image;
    InstalledCopies installedCopies;
};

TEST_F(InstallerImageEndToEndTest, TheImagesCopyInstallsItselfAndHandsOverToTheInstalledCopy) {
    const auto installed = foundation::localApplicationsDirectory() / "Scribora.app";

    const auto first = startFromVolume(attach());
    EXPECT_EQ(first.exitStatus, 0) << first.standardError;

    // Sent before the volume's copy ended, with the image's identifier.
    std::vector<std::string> sent;
    for (const auto& entry : analyticsEntries()) {
        if (entry.value("kind", "") != "event") continue;
        EXPECT_EQ(entry.at("deviceId"), kImageIdentifier);
        const auto type = entry.at("type").get<std::string>();
        sent.push_back(type);
        // Event types carry their context and kind: "extension/user/installed_app".
        if (type.ends_with("/installed_app")) {
            EXPECT_TRUE(entry.at("properties").contains("version"));
        }
        if (type.ends_with("/triggered_app_install")) {
            EXPECT_EQ(entry.at("properties").at("installation_result"), "installed");
        }
    }
    EXPECT_THAT(sent, testing::IsSupersetOf({testing::EndsWith("/launched_app"), testing::EndsWith("/installed_app"),
                                             testing::EndsWith("/triggered_app_install")}))
        << first.standardError;
    EXPECT_THAT(first.standardError, HasSubstr("📦💽 extractIdentifierFromDMGPath(_:) > Identifier found: " + kImageIdentifier));
    ASSERT_TRUE(fs::is_regular_file(installed / "Contents/MacOS/Scribora"));

    // The installed copy starts a second later and needs no check.
    ASSERT_TRUE(endToEndBecomesTrue([&] {
        return log().find("📦✨ No installation needed - already in Applications directory") != std::string::npos;
    })) << log();
    const auto running = platform::appkit::ApplicationProcesses::others();
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].bundlePath, installed);

    // It keeps the uninstall helper it carries in Application Support and loads its agent.
    ASSERT_TRUE(endToEndBecomesTrue([&] { return log().find("🕶️ setupUninstallHelper() > Complete") != std::string::npos; }))
        << log();
    EXPECT_TRUE(fs::is_regular_file(foundation::applicationSupportDirectory() /
                                    "Scribora/Scribora Uninstall Helper.app/Contents/MacOS/Scribora Uninstall Helper"));
    EXPECT_TRUE(endToEndBecomesTrue([] {
        return tool("/bin/launchctl", {"list"}).standardOutput.find("com.scribora.desktop.UninstallHelper") != std::string::npos;
    }));

    // The same version from the image again: the alert, then the installed copy, nothing copied.
    ASSERT_TRUE(tool("/usr/bin/hdiutil", {"detach", (foundation::volumesDirectory() / "Scribora for Desktop Installer").string()}).succeeded());
    const auto modified = fs::last_write_time(installed / "Contents/MacOS/Scribora");
    const auto second = startFromVolume(attach());
    EXPECT_EQ(second.exitStatus, 0) << second.standardError;
    EXPECT_THAT(second.standardError, HasSubstr("- Terminating other instance (PID: " + std::to_string(running[0].processIdentifier) +
                                                ") from: " + installed.string()));
    EXPECT_THAT(second.standardError, HasSubstr("📦✅ Latest version is already installed at " + installed.string()));
    EXPECT_THAT(second.standardError, testing::Not(HasSubstr("📦 Installing app")));
    EXPECT_EQ(fs::last_write_time(installed / "Contents/MacOS/Scribora"), modified);
}

}  // namespace
