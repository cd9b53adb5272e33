#include "Scribora/installation/DiskImageParser.hpp"
#include "Scribora/installation/InstallationController.hpp"
#include "Scribora/installation/tests/InstallationTestSupport.hpp"

#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/foundation/SystemFolders.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/services/SystemTools.hpp"
#include "testing/RecordingProcessRunner.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/system/RecordingTracker.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

namespace foundation = platform::foundation;
namespace fs = std::filesystem;
using Dictionary = foundation::PropertyValue::Dictionary;
using Array = foundation::PropertyValue::Array;
using Scribora::DiskImageParserError;

const std::string kIdentifier = "AbCdEfGh12345678";  // 16 characters

// The disk-image tool's listing: one image per entry, each with its
// entities' mount points (none: an entity without one).
struct ListedImage {
    std::optional<std::string> imagePath;
    std::vector<std::optional<std::string>> mountPoints;
};
std::string listingOf(const std::vector<ListedImage>& images) {
    Array listed;
    for (const auto& image : images) {
        Array entities;
        for (const auto& point : image.mountPoints) {
            Dictionary entity{{"content-hint", "Apple_HFS"}};
            if (point) entity["mount-point"] = *point;
            entities.emplace_back(entity);
        }
        Dictionary fields{{"system-entities", entities}};
        if (image.imagePath) fields["image-path"] = *image.imagePath;
        listed.emplace_back(fields);
    }
    return foundation::encodePropertyList(foundation::PropertyValue(Dictionary{{"images", listed}}),
                                          foundation::PropertyListFormat::xml);
}

foundation::ProcessResult listingPrinted(std::string listing) {
    foundation::ProcessResult result;
    result.standardOutput = std::move(listing);
    return result;
}

class DiskImageIdentificationTest : public testing::Test {
protected:
    DiskImageIdentificationTest() : scopedRunner(runner) {}
    ~DiskImageIdentificationTest() override { foundation::Bundle::setMain(std::nullopt); }

    static std::string installer() { return (foundation::volumesDirectory() / "Scribora for Desktop Installer").string(); }
    std::string timestamp(double secondsFromNow) const {
        const double now = std::chrono::duration<double>(platform::runtime::wallNow().time_since_epoch()).count();
        return std::to_string(static_cast<long long>(now + secondsFromNow));
    }
    std::string image(const std::string& name) const { return (home.root() / "Downloads" / (name + ".dmg")).string(); }
    std::vector<std::string> deviceIDs() const { return tracker->deviceIDs(); }
    std::vector<std::string> reports() const {
        std::vector<std::string> messages;
        for (const auto& report : tracker->errorReports()) messages.push_back(report.message);
        return messages;
    }

    // Runs the launch's identification from a bundle at `bundle`.
    void identifyFrom(const fs::path& bundle) {
        installation_tests::makeAppBundle(bundle);
        foundation::Bundle::setMain(foundation::Bundle::open(bundle));
        Scribora::InstallationController().identifyUserIfInstallingFromDiskImage();
    }

    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    test_support::ScopedTracker tracker;
    test_support::RecordingProcessRunner runner;
    test_support::ScopedProcessRunner scopedRunner;
    foundation::LogCapture logs;
    const fs::path hdiutil = platform::services::systemToolPath("/usr/bin/hdiutil");
};

// Where the running bundle lies decides whether the tool runs at all: the
// bundle test is case-sensitive.
TEST_F(DiskImageIdentificationTest, OnlyACopyOnTheInstallerVolumeOrTranslocatedIsIdentified) {
    struct Case {
        const char* name;
        fs::path bundle;
        bool identified;
    };
    const auto valid = image("Scribora." + kIdentifier + "." + timestamp(0));
    runner.script(hdiutil, listingPrinted(listingOf({{valid, {installer()}}})));
    for (const auto& c : std::vector<Case>{
             {"installer volume", fs::path(installer()) / "Scribora.app", true},
             {"translocated", home.root() / "private/var/folders/x1/T/AppTranslocation/5E1F/d/Scribora.app", true},
             {"elsewhere", home.root() / "Downloads/Scribora.app", false},
             {"installer volume in other letter case",
              foundation::volumesDirectory() / "scribora for desktop installer" / "Scribora.app", false},
         }) {
        SCOPED_TRACE(c.name);
        const auto runsBefore = runner.runs().size();
        const auto identifiedBefore = deviceIDs().size();
        logs.clear();
        identifyFrom(c.bundle);
        EXPECT_EQ(runner.runs().size() - runsBefore, c.identified ? 1u : 0u);
        EXPECT_EQ(deviceIDs().size() - identifiedBefore, c.identified ? 1u : 0u);
        EXPECT_EQ(logs.contains("📦 identifyUserIfInstallingFromDiskImage() > app launch path " + c.bundle.string()),
                  c.identified);
        EXPECT_EQ(logs.contains("📦 identifyUserIfInstallingFromDiskImage() > not running from disk image > skipping identification"),
                  !c.identified);
    }
    EXPECT_EQ(runner.runs().at(0).arguments, (std::vector<std::string>{"info", "-plist"}));
    EXPECT_THAT(deviceIDs(), testing::ElementsAre(kIdentifier, kIdentifier));
    EXPECT_TRUE(reports().empty());
}

TEST_F(DiskImageIdentificationTest, ListingsAndNamesGiveTheIdentifierOrTheirReport) {
    const std::string noImage = "📦 Could not get installer image from hdiutil";
    const auto valid = image("Scribora." + kIdentifier + "." + timestamp(0));
    struct Case {
        const char* name;
        std::optional<std::string> listing;  // none: the tool cannot be started
        std::string report;                  // empty: none
        bool identified;
        std::string line = {};
    };
    const std::vector<Case> cases{
        // Listings.
        {"no listing", std::nullopt, noImage, false, "📦💽❌ getIdentifierFromDiskImage() > Could not retrieve disk images property list"},
        {"unparsable", std::string("no property list"), noImage, false, "📦💽❌ parsePropertyListFrom(data:) > Error parsing plist: "},
        {"root no dictionary", foundation::encodePropertyList(foundation::PropertyValue(Array{}), foundation::PropertyListFormat::xml),
         noImage, false},
        {"no installer volume", listingOf({{valid, {"/Volumes/Backup"}}}), noImage, false,
         "📦💽 getIdentifierFromDiskImage() > Installer not listed in property list > No disk image mounted"},
        {"installer volume with \" 1\", other case",
         listingOf({{valid, {(foundation::volumesDirectory() / "SCRIBORA FOR DESKTOP INSTALLER 1").string()}}}), "", true},
        {"the last entity with a mount point", listingOf({{valid, {installer(), std::nullopt}}}), "", true},
        {"a later mount point counts", listingOf({{valid, {installer(), "/Volumes/Other"}}}), noImage, false},
        {"the first installer image decides", listingOf({{std::nullopt, {installer()}}, {valid, {installer()}}}), noImage, false},
        // Names.
        {"no identifier", listingOf({{image("Scribora"), {installer()}}}), "", false,
         "📦❌ identifyUserFromDiskImage() No identifier detected in Scribora"},
        {"15 characters", listingOf({{image("Scribora.AbCdEfGh1234567." + timestamp(0)), {installer()}}}),
         "📦 Detected invalid identifier in Scribora.AbCdEfGh1234567." + timestamp(0), false},
        {"15 characters and no timestamp", listingOf({{image("Scribora.AbCdEfGh1234567"), {installer()}}}),
         "📦 Detected invalid identifier in Scribora.AbCdEfGh1234567", false},
        {"no timestamp", listingOf({{image("Scribora." + kIdentifier), {installer()}}}),
         "📦 No timestamp detected in Scribora." + kIdentifier, false},
        {"letters in the timestamp", listingOf({{image("Scribora." + kIdentifier + ".17x"), {installer()}}}),
         "📦 No timestamp detected in Scribora." + kIdentifier + ".17x", false},
        {"3601 s old", listingOf({{image("Scribora." + kIdentifier + "." + timestamp(-3601)), {installer()}}}),
         "📦 Token expired", false},
        {"exactly 3600 s old", listingOf({{image("Scribora." + kIdentifier + "." + timestamp(-3600)), {installer()}}}),
         "📦 Token expired", false},
        {"valid, with a copy number and fractional digits",
         listingOf({{image("Scribora." + kIdentifier + "." + timestamp(-3599) + ".75 (1)"), {installer()}}}), "", true},
        {"valid, in the future", listingOf({{image("Scribora." + kIdentifier + "." + timestamp(86400)), {installer()}}}),
         "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::ScopedTracker caseTracker;
        test_support::RecordingProcessRunner caseRunner;
        test_support::ScopedProcessRunner scoped(caseRunner);
        if (c.listing) {
            caseRunner.script(hdiutil, listingPrinted(*c.listing));
        } else {
            caseRunner.failToStart(hdiutil);
        }
        logs.clear();

        Scribora::InstallationController::identifyUserFromDiskImage();

        std::vector<std::string> messages;
        for (const auto& report : caseTracker->errorReports()) {
            messages.push_back(report.message);
            EXPECT_EQ(report.location.file, "Scribora/InstallationController");
            EXPECT_EQ(report.location.function, "identifyUserFromDiskImage()");
        }
        EXPECT_EQ(messages, c.report.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.report});
        EXPECT_EQ(caseTracker->deviceIDs(), c.identified ? std::vector<std::string>{kIdentifier} : std::vector<std::string>{});
        if (!c.line.empty()) {
            EXPECT_TRUE(logs.contains(c.line)) << c.line;
        }
    }
}

TEST(DiskImageParserErrorTest, DescribesItsCaseAndComparesCaseAndName) {
    EXPECT_STREQ(DiskImageParserError::noTimestampFound("Scribora.x").what(), "No validity timestamp found in: Scribora.x");
    EXPECT_EQ(DiskImageParserError::invalidIdentifier("a"), DiskImageParserError::invalidIdentifier("a"));
    EXPECT_FALSE(DiskImageParserError::invalidIdentifier("a") == DiskImageParserError::invalidIdentifier("b"));
    EXPECT_FALSE(DiskImageParserError::invalidIdentifier("a") == DiskImageParserError::noIdentifierFound("a"));
}

}  // namespace
