/*
 * Exercises SecretStore against real files below a temporary home, checking contents, permission
 * bits and the kind of each error. A store is made for a group, which names its folder under
 * Library/Keychains, and each item is a file in that folder. Every test creates its TemporaryHome
 * before the store, so the home is destroyed after it.
 */
#include "platform/foundation/SecretStore.hpp"

#include "testing/TemporaryHome.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace platform::foundation;
namespace fs = std::filesystem;

// Masking with perms::all drops the set-user, set-group and sticky bits, so the comparisons see
// just the nine read, write and execute bits.
fs::perms permissionsOf(const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; }

TEST(SecretStore, KeepsEachItemInAUserOnlyFileOfAUserOnlyFolder) {
    test_support::TemporaryHome home;
    const SecretStore store("TEAM.com.example.app");
    EXPECT_EQ(store.read("session"), std::nullopt);

    // The length is given because a view built from the bare literal would end at the NUL: 5 + 1 +
    // 5 = 11 bytes.
    store.write("session", std::string_view("token\0bytes", 11));
    const fs::path folder = home.root() / "Library/Keychains/TEAM.com.example.app";
    EXPECT_EQ(store.folder(), folder);
    EXPECT_EQ(permissionsOf(folder.parent_path()), fs::perms::owner_all);
    EXPECT_EQ(permissionsOf(folder), fs::perms::owner_all);
    EXPECT_EQ(permissionsOf(folder / "session"), fs::perms::owner_read | fs::perms::owner_write);

    // Another store of the group, as after a restart, reads it back.
    store.write("session", "replaced");
    EXPECT_EQ(SecretStore("TEAM.com.example.app").read("session"), "replaced");
    // The same item name in another group is a different item.
    EXPECT_EQ(SecretStore("other.group").read("session"), std::nullopt);

    store.remove("session");
    store.remove("session");  // already gone: no error
    EXPECT_EQ(store.read("session"), std::nullopt);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 0) << "no temporary files";
}

TEST(SecretStore, AFolderLeftOpenByOthersIsClosedAgain) {
    test_support::TemporaryHome home;
    const SecretStore store("group");
    fs::create_directories(store.folder());
    // This is mode 0744, set before the store writes. The write must tighten a folder that already
    // exists, not just create new ones with the right mode.
    fs::permissions(store.folder(), fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    store.write("item", "secret");
    EXPECT_EQ(permissionsOf(store.folder()), fs::perms::owner_all);
}

TEST(SecretStore, RefusesNamesThatLeaveTheirFolder) {
    test_support::TemporaryHome home;
    for (const char* group : {"", ".", "..", "../escape", "a/b", "/abs"}) {
        // The braces matter: SecretStore(group) as a statement would declare a variable named
        // group instead of building a store from the name.
        EXPECT_THROW(SecretStore{group}, SecretStoreError) << group;
    }
    const SecretStore store("group");
    // Item names are checked on use, by write and read alike, while a group name is refused by the
    // constructor. A leading dot is enough to refuse an item.
    for (const char* item : {"", ".", "..", "../item", "a/b", ".hidden"}) {
        EXPECT_THROW(store.write(item, "x"), SecretStoreError) << item;
        EXPECT_THROW(store.read(item), SecretStoreError) << item;
    }
    // "../item" from the group's folder would land here; an item written for the group ".." would
    // land in Library/item.
    EXPECT_FALSE(fs::exists(home.root() / "Library/Keychains/item"));
    EXPECT_FALSE(fs::exists(home.root() / "Library/item"));
}

TEST(SecretStore, AnInjectedFailureFailsEveryOperationAndLeavesTheItem) {
    test_support::TemporaryHome home;
    const SecretStore store("group");
    store.write("item", "kept");
    {
        // The failure lasts as long as this object, so the read after the block works again.
        SecretStore::ScopedFailure failure;
        // Runs an operation and returns the kind of its SecretStoreError, or nullopt if it did not
        // throw. It also checks that the message does not reveal the stored value. Both returns
        // must have the same optional type, as the lambda's return type is deduced.
        const auto kindOf = [](auto operation) {
            try {
                operation();
            } catch (const SecretStoreError& error) {
                EXPECT_EQ(std::string(error.what()).find("kept"), std::string::npos);
                return std::optional(error.kind());
            }
            return std::optional<SecretStoreError::Kind>();
        };
        EXPECT_EQ(kindOf([&] { store.read("item"); }), SecretStoreError::Kind::unreadable);
        EXPECT_EQ(kindOf([&] { store.write("item", "new"); }), SecretStoreError::Kind::unwritable);
        EXPECT_EQ(kindOf([&] { store.remove("item"); }), SecretStoreError::Kind::unwritable);
        EXPECT_EQ(kindOf([&] { store.prepare(); }), SecretStoreError::Kind::unwritable);
    }
    EXPECT_EQ(store.read("item"), "kept");
}

TEST(SecretStore, AFolderThatCannotBeMadeFailsTheWrite) {
    test_support::TemporaryHome home;
    fs::create_directories(home.root() / "Library");
    // The temporary stream is closed at the end of this statement, so the file is in place before
    // the store tries to make a folder of the same name.
    std::ofstream(home.root() / "Library/Keychains") << "a file in the folder's place";
    const SecretStore store("group");
    try {
        store.write("item", "secret");
        ADD_FAILURE() << "written";
    } catch (const SecretStoreError& error) {
        EXPECT_EQ(error.kind(), SecretStoreError::Kind::unwritable);
    }
}

}  // namespace
