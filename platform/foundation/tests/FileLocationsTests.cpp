/*
 * Checks how the root directory is chosen from environment variables and created on demand, and
 * how atomicWriteFile replaces a file or fails without damage. Each test works inside its own
 * temporary directory, so counting that directory's entries shows whether a temporary file was
 * left over.
 */
#include "platform/foundation/FileLocations.hpp"

#include "testing/FileContents.hpp"
#include "testing/ScopedEnvironment.hpp"
#include "testing/TemporaryDirectory.hpp"

#include <gtest/gtest.h>


#include <sys/stat.h>

namespace platform::foundation {
namespace {

namespace fs = std::filesystem;
using test_support::readFile;
using test_support::ScopedEnvironment;
using test_support::TemporaryDirectory;

TEST(RootDirectory, ResolvesFromTheEnvironmentAndIsCreated) {
    const TemporaryDirectory base;
    const std::string b = base.path().string();
    struct Case {
        std::optional<std::string> scriboraHome, xdgDataHome, home;
        fs::path expected;
    };
    // SCRIBORA_HOME wins and is used as it is, while the other sources get a subfolder appended.
    // The third row shows that empty values count as unset, the fourth that a relative
    // XDG_DATA_HOME is passed over in favour of HOME.
    const Case cases[] = {
        {b + "/explicit", b + "/xdg", b + "/user", base.path() / "explicit"},
        {std::nullopt, b + "/xdg", b + "/user", base.path() / "xdg/scribora/home"},
        {"", "", b + "/user", base.path() / "user/.local/share/scribora/home"},
        {std::nullopt, "relative/data", b + "/other", base.path() / "other/.local/share/scribora/home"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.string());
        const ScopedEnvironment scribora("SCRIBORA_HOME", c.scriboraHome);
        const ScopedEnvironment xdg("XDG_DATA_HOME", c.xdgDataHome);
        const ScopedEnvironment home("HOME", c.home);
        // Nothing may exist yet, so no two rows can share an expected path; that is why the last
        // row uses "other" instead of "user".
        EXPECT_FALSE(fs::exists(c.expected));
        EXPECT_EQ(rootDirectory(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
        EXPECT_EQ(rootDirectory(), c.expected);  // a second call finds it in place
    }
}

TEST(AtomicWriteFile, ReplacesContentKeepingPermissionsAndLeavesNoTemporaryFile) {
    const TemporaryDirectory folder;
    const fs::path target = folder.path() / "settings.plist";

    atomicWriteFile(target, std::string_view("first\0binary", 12));
    EXPECT_EQ(readFile(target), std::string("first\0binary", 12));
    // A new file gets mode 0644. After the change to 0640 below, a rewrite that brought back 0644
    // would open the file to others again.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);

    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    atomicWriteFile(target, "second");
    EXPECT_EQ(readFile(target), "second");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    atomicWriteFile(target, "");
    EXPECT_EQ(readFile(target), "");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(AtomicWriteFile, FailsLoudlyAndLeavesTheTargetAlone) {
    const TemporaryDirectory folder;
    // A missing parent folder is an error; it is not created on the way.
    EXPECT_THROW(atomicWriteFile(folder.path() / "missing" / "file", "x"), std::system_error);
    EXPECT_FALSE(fs::exists(folder.path() / "missing"));

    // A directory in the target's place cannot be replaced by a file.
    const fs::path occupied = folder.path() / "occupied";
    fs::create_directory(occupied);
    // The inner file shows that the directory's content survives the failed write. The final count
    // of 1 shows that the failed write removed its temporary file too.
    atomicWriteFile(occupied / "inner", "kept");
    EXPECT_THROW(atomicWriteFile(occupied, "x"), std::system_error);
    EXPECT_EQ(readFile(occupied / "inner"), "kept");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace platform::foundation
