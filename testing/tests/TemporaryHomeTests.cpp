/*
 * Checks that TemporaryHome points the root directory at a new empty folder, and that its end
 * deletes the folder and restores SCRIBORA_HOME.
 */
#include "testing/TemporaryHome.hpp"

#include "platform/foundation/FileLocations.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace test_support {
namespace {

TEST(TemporaryHomeTest, GivesAFreshRootAndPutsEverythingBack) {
    ::setenv("SCRIBORA_HOME", "/previous/home", 1);
    std::filesystem::path root;
    {
        TemporaryHome home;
        root = home.root();
        EXPECT_TRUE(std::filesystem::is_directory(root));
        EXPECT_TRUE(std::filesystem::is_empty(root));
        EXPECT_EQ(platform::foundation::rootDirectory(), root);
        // A file left inside means that the folder can only go if its contents are deleted with
        // it.
        std::ofstream(root / "left-behind.txt") << "x";

        // Destroyed before home, so the variable is restored in two steps, inner value first.
        TemporaryHome nested;
        EXPECT_NE(nested.root(), root);
    }
    EXPECT_FALSE(std::filesystem::exists(root));
    EXPECT_STREQ(std::getenv("SCRIBORA_HOME"), "/previous/home");

    ::unsetenv("SCRIBORA_HOME");
    { TemporaryHome home; }
    // A variable that was unset must be unset again, not left as an empty string.
    EXPECT_EQ(std::getenv("SCRIBORA_HOME"), nullptr);
}

}  // namespace
}  // namespace test_support
