/*
 * Tests the response cache on real files below a temporary home directory. Entries go in through
 * the cache, or straight into its storage where a test needs a chosen date or damaged content, and
 * are then read back through the cache. The test loop moves the clock, so lifetimes pass without
 * waiting. Captured log lines tell a hit, an expiry and a miss apart. Each test gets a new
 * fixture, which is why they can share one key.
 */
#include "backend/networking/APICache.hpp"
#include "backend/networking/FileSystemAPICacheStorage.hpp"

#include "platform/foundation/Base64.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/TemporaryHome.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace SRNetworking {
namespace {

using namespace std::chrono_literals;
namespace foundation = platform::foundation;
namespace json = foundation::json;
namespace fs = std::filesystem;

constexpr const char* kKey = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

class APICacheTest : public ::testing::Test {
protected:
    std::string fileText(const fs::path& path) {
        std::ifstream stream(path);
        return std::string(std::istreambuf_iterator<char>(stream), {});
    }
    void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
    // The mask removes the file type bits, so the result compares directly with modes such as
    // 0600.
    static mode_t mode(const fs::path& path) {
        struct stat info {};
        ::stat(path.c_str(), &info);
        return info.st_mode & 0777;
    }

    // Order matters here: the home must be in place before the storage settles on its folder, and
    // members are destroyed in reverse, so the storage goes before the home.
    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    foundation::LogCapture logs;
    std::shared_ptr<FileSystemAPICacheStorage> storage = std::make_shared<FileSystemAPICacheStorage>("TestCache");
    APICache cache{storage};
};

TEST_F(APICacheTest, StoresInTheUsersOwnFilesAndReadsBack) {
    cache.store("hello", {{"Content-Type", "application/json"}, {"Set-Cookie", "session=secret"}}, kKey, 60);

    const fs::path file = home.root() / "Library" / "Caches" / "TestCache" / (std::string(kKey) + ".json");
    EXPECT_EQ(storage->fileURL(kKey), file);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(mode(file), 0600u);
    EXPECT_EQ(mode(file.parent_path()), 0700u);

    // Parsing the file itself, not asking the cache, pins the format on disk. The expected date is
    // 25 years with six leap days: 9131 days of 86400 s.
    const auto stored = json::parse(fileText(file));
    EXPECT_EQ(stored["payload"], foundation::base64Encode("hello"));
    EXPECT_EQ(stored["headers"], (json::Json{{"Content-Type", "application/json"}}));
    // 2026-01-01T00:00:00Z, the test clock's start, since 2001-01-01.
    EXPECT_EQ(stored["insertedAt"], 788918400.0);
    // The size is that of the payload, 5 bytes for "hello", not of its 8 base64 characters.
    EXPECT_TRUE(logs.contains("[APICache] SAVE key=<private>… size=5B ttl=60s"));

    const auto entry = cache.entry(kKey, 60);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->payload, "hello");
    // The lower-case name shows that header lookup ignores case.
    EXPECT_EQ(entry->headers.value("content-type"), "application/json");
    EXPECT_FALSE(entry->headers.contains("Set-Cookie"));
}

TEST_F(APICacheTest, AnEntryAtItsLifetimeIsFreshAndOneSecondLaterIsGone) {
    cache.store("{}", {}, kKey, 259200);
    // The age now equals the lifetime of three days exactly, which still counts as fresh.
    loop.advance(259200s);
    EXPECT_TRUE(cache.entry(kKey, 259200));
    EXPECT_TRUE(logs.contains("[APICache] HIT key=<private>… age=259200s ttl=259200s"));

    loop.advance(1s);
    EXPECT_FALSE(cache.entry(kKey, 259200));
    EXPECT_TRUE(logs.contains("[APICache] EXPIRED key=<private>… age=259201s ttl=259200s -> removing"));
    EXPECT_FALSE(fs::exists(storage->fileURL(kKey)));
    // The expired read above deleted the file, so this one logs a missing key instead of a second
    // expiry.
    EXPECT_FALSE(cache.entry(kKey, 259200));
    EXPECT_TRUE(logs.contains("[APICache] MISS(key not found) key=<private>… ttl=259200s"));
}

TEST_F(APICacheTest, AnEntryFromTheFutureIsFreshOnlyWithinItsLifetimeAhead) {
    const auto now = platform::runtime::wallNow();
    // Writing through the storage lets the test choose the insertion date. The age is now minus
    // that date, here -3600 s, as far ahead as the lifetime allows.
    storage->write(APICacheEntry{now + 3600s, "set back", {}}, kKey);
    EXPECT_TRUE(cache.entry(kKey, 3600));
    EXPECT_TRUE(logs.contains("[APICache] HIT key=<private>… age=-3600s ttl=3600s"));

    // Dated a century ahead: expired now, not in a century.
    storage->write(APICacheEntry{now + 876'600h, "planted", {}}, kKey);
    EXPECT_FALSE(cache.entry(kKey, 3600));
    // 876600 h times 3600 is 3155760000 s, and the sign is negative because the date lies ahead.
    EXPECT_TRUE(logs.contains("[APICache] EXPIRED key=<private>… age=-3155760000s ttl=3600s -> removing"));
    EXPECT_FALSE(fs::exists(storage->fileURL(kKey)));
}

TEST_F(APICacheTest, ANonPositiveLifetimeTouchesNothing) {
    // Zero and negative lifetimes both skip the write and the read, and leave no log line either.
    for (double ttl : {0.0, -1.0}) {
        cache.store("x", {}, kKey, ttl);
        EXPECT_FALSE(cache.entry(kKey, ttl));
    }
    EXPECT_FALSE(fs::exists(storage->fileURL(kKey)));
    EXPECT_TRUE(logs.entries().empty());
}

TEST_F(APICacheTest, AFileThatIsNoEntryIsAMissAndTheNextStoreReplacesIt) {
    // Each text fails at another step: missing fields, no JSON at all, a payload that is no
    // base64, a date given as a string, and a date out of range.
    for (const char* damaged : {"{}", "not json", R"({"insertedAt":1,"payload":"%%%","headers":{}})",
                                R"({"insertedAt":"1","payload":"","headers":{}})",
                                R"({"insertedAt":1e300,"payload":"","headers":{}})"}) {
        writeFile(storage->fileURL(kKey), damaged);
        EXPECT_FALSE(cache.entry(kKey, 60)) << damaged;
    }
    // A date beyond the clock's range is no date, not a time far in the past.
    EXPECT_THROW(APICacheEntry::fromJson(json::parse(R"({"insertedAt":-1e300,"payload":"","headers":{}})")),
                 json::DecodingError);
    cache.store("new", {}, kKey, 60);
    ASSERT_TRUE(cache.entry(kKey, 60));
    EXPECT_EQ(cache.entry(kKey, 60)->payload, "new");
}

TEST_F(APICacheTest, RemoveExpiredDeletesOnlyOldEntries) {
    cache.store("old", {}, std::string(64, 'a'), 60);
    // When the clean-up runs, the first entry is 120 s old and the second 0 s, on either side of
    // the 60 s limit.
    loop.advance(120s);
    cache.store("fresh", {}, std::string(64, 'b'), 60);
    writeFile(storage->directoryURL() / "notes.txt", "keep");
    // Its name looks like an entry's but its date cannot be read, so the clean-up leaves it in
    // place.
    writeFile(storage->directoryURL() / "damaged.json", "{");

    cache.removeExpired(60);

    EXPECT_FALSE(fs::exists(storage->fileURL(std::string(64, 'a'))));
    EXPECT_TRUE(fs::exists(storage->fileURL(std::string(64, 'b'))));
    EXPECT_TRUE(fs::exists(storage->directoryURL() / "notes.txt"));
    EXPECT_TRUE(fs::exists(storage->directoryURL() / "damaged.json"));
}

TEST_F(APICacheTest, RemoveAllEmptiesTheFolderAndLaterStoresStillWork) {
    cache.store("a", {}, kKey, 60);
    cache.removeAll();
    EXPECT_FALSE(fs::exists(storage->directoryURL()));
    EXPECT_FALSE(cache.entry(kKey, 60));

    // The folder itself is gone, so this store has to create it again, with the same owner-only
    // mode.
    cache.store("b", {}, kKey, 60);
    ASSERT_TRUE(cache.entry(kKey, 60));
    EXPECT_EQ(mode(storage->directoryURL()), 0700u);
}

TEST_F(APICacheTest, FileNamesReplaceCharactersThatCannotNameAFile) {
    // Ten different characters stand between eleven letters, and each becomes one underscore.
    EXPECT_EQ(storage->fileURL("a/b\\c?d%e*f|g\"h<i>j:k").filename(), "a_b_c_d_e_f_g_h_i_j_k.json");
}

}  // namespace
}  // namespace SRNetworking
