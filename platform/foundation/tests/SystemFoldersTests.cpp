/*
 * Calls the folder functions under a temporary home and checks both the path returned and what the
 * call does to the disk. Most of the folders are created by asking for them, while the downloads
 * folder is merely looked up.
 */
#include "platform/foundation/SystemFolders.hpp"

#include "testing/TemporaryHome.hpp"

#include <gtest/gtest.h>

namespace {

using namespace platform::foundation;

TEST(SystemFoldersTest, FoldersResolveUnderTheRootAndAreCreatedWhenAsked) {
    test_support::TemporaryHome home;
    struct Case {
        std::filesystem::path (*folder)();
        const char* relative;
    };
    // The order of the rows matters. "Library" must come before the folders inside it, because
    // creating one of those also creates Library and the check that it does not yet exist would
    // fail.
    const Case cases[] = {
        {libraryDirectory, "Library"},
        {applicationSupportDirectory, "Library/Application Support"},
        {cachesDirectory, "Library/Caches"},
        {preferencesDirectory, "Library/Preferences"},
        {launchAgentsDirectory, "Library/LaunchAgents"},
        {logsDirectory, "Library/Logs"},
        {trashDirectory, ".Trash"},
        {userApplicationsDirectory, "Applications"},
        {localApplicationsDirectory, "system/Applications"},
        {volumesDirectory, "system/Volumes"},
    };
    for (const auto& c : cases) {
        const auto expected = home.root() / c.relative;
        // This has to run before c.folder(), since the call itself creates the folder.
        EXPECT_FALSE(std::filesystem::exists(expected)) << c.relative;
        EXPECT_EQ(c.folder(), expected);
        EXPECT_TRUE(std::filesystem::is_directory(expected)) << c.relative;
    }
    EXPECT_EQ(groupContainerDirectory("group.example"), home.root() / "Library/Group Containers/group.example");
    // A group name that would lead out of Group Containers is refused with an exception instead of
    // being resolved.
    EXPECT_THROW(groupContainerDirectory("../outside"), std::invalid_argument);
}

TEST(SystemFoldersTest, TheDownloadsFolderIsTheUsersOwnAndNeverCreated) {
    test_support::TemporaryHome home;
    EXPECT_EQ(downloadsDirectory(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(home.root() / "Downloads"));
    std::filesystem::create_directories(home.root() / "Downloads");
    // The same call now finds the folder, so an earlier nullopt must not be remembered.
    EXPECT_EQ(downloadsDirectory(), home.root() / "Downloads");
}

}  // namespace
