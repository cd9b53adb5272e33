#include "platform/services/SystemTools.hpp"

#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/ProcessRunner.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/foundation/SystemFolders.hpp"
#include "testing/DiskImages.hpp"
#include "testing/TemporaryDirectory.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/TestBundle.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

namespace foundation = platform::foundation;
namespace fs = std::filesystem;
using platform::services::systemToolPath;
using Dictionary = foundation::PropertyValue::Dictionary;
using Array = foundation::PropertyValue::Array;

// Returns the result without judging it, since several tests expect the tool to fail.
foundation::ProcessResult runSystemTool(std::string_view tool, std::vector<std::string> arguments) {
    return foundation::PosixProcessRunner().run({systemToolPath(tool), std::move(arguments)});
}

TEST(SystemToolsTest, MapsTheNamedToolsToOursAndLeavesTheMachinesOwn) {
    EXPECT_EQ(systemToolPath("/usr/bin/hdiutil").filename(), "hdiutil");
    EXPECT_NE(systemToolPath("/usr/bin/hdiutil"), fs::path("/usr/bin/hdiutil"));
    // Names without a replacement come back unchanged and so reach the machine's own program.
    EXPECT_EQ(systemToolPath("/usr/bin/nohup"), fs::path("/usr/bin/nohup"));
    EXPECT_EQ(systemToolPath("/bin/sh"), fs::path("/bin/sh"));
}

TEST(SystemToolsTest, DiskImagesAttachListAndDetach) {
    test_support::TemporaryHome home;
    test_support::TemporaryDirectory work;
    test_support::writeFile(work.path() / "content" / "A.app" / "Contents" / "Info.plist", "<plist/>");
    const auto image = work.path() / "Installer.dmg";
    test_support::makeDiskImage(image, "Scribora for Desktop Installer", work.path() / "content");

    // The second attach of the same name gets " 1".
    ASSERT_TRUE(runSystemTool("/usr/bin/hdiutil", {"attach", image.string()}).succeeded());
    // Attaching an image that is already attached gives a second volume, not an error and not the
    // first mount point again.
    const auto second = runSystemTool("/usr/bin/hdiutil", {"attach", image.string()});
    ASSERT_TRUE(second.succeeded()) << second.standardError;
    const auto volumes = foundation::volumesDirectory();
    const auto first = volumes / "Scribora for Desktop Installer";
    const auto taken = volumes / "Scribora for Desktop Installer 1";
    EXPECT_THAT(second.standardOutput, testing::HasSubstr(taken.string()));
    EXPECT_TRUE(fs::is_regular_file(taken / "A.app" / "Contents" / "Info.plist"));
    // Masks out the owner's write bit and expects nothing left.
    EXPECT_EQ(fs::status(first / "A.app").permissions() & fs::perms::owner_write, fs::perms::none)
        << "the volume is read-only";

    const auto listing = runSystemTool("/usr/bin/hdiutil", {"info", "-plist"});
    const auto document = foundation::readPropertyList(listing.standardOutput);
    // A reference into `document`, which is why the parsed list is kept in a variable and not used
    // as a temporary.
    const auto& images = *document.dictionary()->at("images").array();
    ASSERT_EQ(images.size(), 2u);
    std::vector<std::string> mountPoints;
    for (const auto& listed : images) {
        EXPECT_EQ(*listed.dictionary()->at("image-path").string(), image.string());
        const auto& entities = *listed.dictionary()->at("system-entities").array();
        // The mount point is read from the last entity of an image, so the tool has to list the
        // mounted one last.
        mountPoints.push_back(*entities.back().dictionary()->at("mount-point").string());
    }
    // ElementsAre also checks the order: images are listed in the order in which they were
    // attached.
    EXPECT_THAT(mountPoints, testing::ElementsAre(first.string(), taken.string()));

    ASSERT_TRUE(runSystemTool("/usr/bin/hdiutil", {"detach", first.string()}).succeeded());
    EXPECT_FALSE(fs::exists(first));
    const auto after = foundation::readPropertyList(runSystemTool("/usr/bin/hdiutil", {"info", "-plist"}).standardOutput);
    EXPECT_EQ(after.dictionary()->at("images").array()->size(), 1u);
    // The mount point is already free, so detaching it again is an error. The second volume is
    // untouched, as the listing above shows.
    EXPECT_FALSE(runSystemTool("/usr/bin/hdiutil", {"detach", first.string()}).succeeded());
}

TEST(SystemToolsTest, DiskImageToolRejectsWhatIsNoImage) {
    test_support::TemporaryHome home;
    test_support::TemporaryDirectory work;
    test_support::writeFile(work.path() / "not-an-image.dmg", "plain text");
    EXPECT_FALSE(runSystemTool("/usr/bin/hdiutil", {"attach", (work.path() / "not-an-image.dmg").string()}).succeeded());
    EXPECT_FALSE(runSystemTool("/usr/bin/hdiutil", {"attach", (work.path() / "missing.dmg").string()}).succeeded());
    // A failed attach may not leave a mount folder behind. is_empty throws for a missing path, so
    // the volumes folder itself has to exist.
    EXPECT_TRUE(fs::is_empty(foundation::volumesDirectory()));
}

TEST(SystemToolsTest, AttributeToolRemovesTheUserAttributeOfTheItemItself) {
    test_support::TemporaryDirectory work;
    // Some file systems refuse user attributes, and there the setup below could not work.
    if (!test_support::keepsUserAttributes(work.path())) GTEST_SKIP() << "this file system keeps no user attributes";
    const auto bundle = work.path() / "A.app";
    test_support::writeFile(bundle / "Contents" / "inner", "x");
    // The bundle and a file inside it both get the attribute, so that a removal reaching into the
    // folder would be noticed.
    for (const auto& path : {bundle, bundle / "Contents" / "inner"}) {
        ASSERT_TRUE(foundation::PosixProcessRunner()
                        .run({"setfattr", {"-n", "user.com.apple.quarantine", "-v", "0081", path.string()}})
                        .succeeded());
    }

    // The tool is given the macOS name; on disk the attribute carries the prefix "user.", which
    // Linux requires for attributes set by ordinary users.
    EXPECT_TRUE(runSystemTool("/usr/bin/xattr", {"-d", "com.apple.quarantine", bundle.string()}).succeeded());
    char value[16];
    // getxattr returns the value's length, or -1 when the attribute is missing.
    EXPECT_LT(::getxattr(bundle.c_str(), "user.com.apple.quarantine", value, sizeof value), 0);
    EXPECT_GT(::getxattr((bundle / "Contents" / "inner").c_str(), "user.com.apple.quarantine", value, sizeof value), 0)
        << "only the item itself loses it";
    // Without the attribute, or without the item, the tool fails; callers do not read its status.
    EXPECT_EQ(runSystemTool("/usr/bin/xattr", {"-d", "com.apple.quarantine", bundle.string()}).exitStatus, 1);
    EXPECT_EQ(runSystemTool("/usr/bin/xattr", {"-d", "com.apple.quarantine", (work.path() / "gone").string()}).exitStatus, 1);
}

TEST(SystemToolsTest, LaunchdToolLoadsAValidJobAndListsIt) {
    test_support::TemporaryHome home;
    // Returns the path as a string, ready to be passed as an argument to the tool.
    const auto write = [&](const std::string& name, const Dictionary& job) {
        const auto path = home.root() / name;
        test_support::writeFile(path, foundation::encodePropertyList(foundation::PropertyValue(job),
                                                                     foundation::PropertyListFormat::xml));
        return path.string();
    };
    const auto valid = write("valid.plist", {{"Label", "com.example.job"}, {"ProgramArguments", Array{"/bin/true"}}});
    const auto unlabelled = write("unlabelled.plist", {{"ProgramArguments", Array{"/bin/true"}}});
    const auto noProgram = write("no-program.plist", {{"Label", "com.example.other"}, {"ProgramArguments", Array{}}});
    test_support::writeFile(home.root() / "garbage.plist", "not a plist");

    EXPECT_TRUE(runSystemTool("/bin/launchctl", {"load", valid}).succeeded());
    // The three refused files fail at different points: no label, an empty argument list, and text
    // that is no property list at all.
    EXPECT_FALSE(runSystemTool("/bin/launchctl", {"load", unlabelled}).succeeded());
    EXPECT_FALSE(runSystemTool("/bin/launchctl", {"load", noProgram}).succeeded());
    EXPECT_FALSE(runSystemTool("/bin/launchctl", {"load", (home.root() / "garbage.plist").string()}).succeeded());
    // Loading again keeps one job.
    EXPECT_TRUE(runSystemTool("/bin/launchctl", {"load", valid}).succeeded());

    // Comparing the whole output shows that the refused files left no entry and that the second
    // load added none. The job has no process, hence "-".
    EXPECT_EQ(runSystemTool("/bin/launchctl", {"list"}).standardOutput, "PID\tStatus\tLabel\n-\t0\tcom.example.job\n");
}

// A bundle whose executable writes into a FIFO once it runs: the test reads
// it without sleeping, however long the start takes.
TEST(SystemToolsTest, OpenStartsTheBundlesExecutableDetached) {
    test_support::TemporaryDirectory work;
    const auto bundle = work.path() / "Started App.app";
    const auto fifo = work.path() / "started";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    test_support::makeBundle(bundle / "Contents", {{"CFBundleExecutable", "Started App"}});
    const auto executable = bundle / "Contents" / "MacOS" / "Started App";
    // The quotes keep the shell from splitting the path, and the folder and file names with a
    // space test the same in the tool.
    test_support::writeFile(executable, "#!/bin/sh\necho started > '" + fifo.string() + "'\n");
    // A freshly written file is not executable, and without this the script could not be started.
    fs::permissions(executable, fs::perms(0755));

    // Opened before the start because a writer's open blocks until a FIFO has a reader. O_NONBLOCK
    // lets this open return although there is no writer yet.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(runSystemTool("/usr/bin/open", {bundle.string()}).succeeded());
    pollfd ready{reader, POLLIN, 0};
    // Waits at most 20 seconds; poll returns 0 on a timeout, which fails here instead of hanging
    // the test.
    ASSERT_EQ(::poll(&ready, 1, 20000), 1);
    // Filled with zeros and read one byte short of its size, so the text stays terminated for the
    // comparison below.
    char text[16] = {};
    EXPECT_GT(::read(reader, text, sizeof text - 1), 0);
    EXPECT_STREQ(text, "started\n");
    ::close(reader);

    EXPECT_EQ(runSystemTool("/usr/bin/open", {(work.path() / "Missing.app").string()}).exitStatus, 1);
}

}  // namespace
