/*
 * Follows a log call from its format string to the stored line. formatLogMessage masks and formats
 * the arguments, Logger adds level, subsystem, category and time, and the entry goes to a LogStore
 * file under the home folder, one JSON object per line; a live LogCapture sees the same entries.
 * The fixture's temporary home and virtual clock make paths and times predictable. Further tests
 * write to LogStore directly to check rotation, reading from a given time, damaged lines and
 * concurrent writers.
 */
#include "platform/foundation/LogCapture.hpp"
#include "platform/foundation/Logger.hpp"

#include "platform/foundation/Regex.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/FileContents.hpp"
#include "testing/ScopedEnvironment.hpp"
#include "testing/TemporaryHome.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <stdexcept>
#include <thread>

namespace platform::foundation {
namespace {

using namespace std::chrono_literals;
using test_support::readFile;
using test_support::ScopedEnvironment;
using test_support::TemporaryHome;

struct Described {
    std::string description() const { return "described value"; }
};

// Has only a stream operator, so formatting it shows that << is used when a type offers no
// description.
struct StreamedOnly {
    int id;
    friend std::ostream& operator<<(std::ostream& stream, const StreamedOnly& value) {
        return stream << "streamed #" << value.id;
    }
};

}  // namespace

// The type and its logDescription share a namespace, because the logging header was included
// before either was declared and can find the function only through argument-dependent lookup.
struct Credentials {
    std::string user;
};
// The customisation point for a type that has neither description() nor <<.
std::string logDescription(const Credentials& credentials) { return "credentials of " + credentials.user; }

namespace {

class LoggerTest : public ::testing::Test {
protected:
    TemporaryHome home;
    // Supplies the virtual clock for log times; the tests move it with advance(), so expected
    // times can be exact.
    runtime::TestLoop loop;
    Logger logger{"com.scribora.tests", "Logger"};
};

template <typename... Args>
std::string formatted(std::string_view format, const Args&... args) {
    // A call without arguments gives an array of size zero, which std::array allows. Rows such as
    // "100%% sure" depend on that.
    const std::array<LogArgument, sizeof...(Args)> arguments{makeLogArgument(args)...};
    return formatLogMessage(format, arguments);
}

// Text and objects are private unless marked public, and numbers are public unless marked private.
// A number is shown only under a number placeholder, though: 5 under %s is masked, and so is a
// name under %d.
TEST(LogFormat, AppliesPrivacyAndFormatsArguments) {
    const std::string name = "alice@example.com";
    // The messages are formatted while the table is being built; the loop at the end only
    // compares.
    struct Case {
        std::string message;
        std::string expected;
    };
    // Precision counts bytes but never splits a character: %.2s of "\xC3\xA9t..." keeps just the
    // first two-byte character. A width from an argument is left-aligned when negative, so -3
    // gives "9  ". Widths are capped at 4096: 2^32 + 2 would wrap to 2 in an int and the negated
    // int minimum would overflow, yet both give 4095 spaces and the digit. A placeholder without
    // enough arguments stays as written, as when .* takes the 3 and no text is left for s.
    const Case cases[] = {
        {formatted("user %{public}s", name), "user alice@example.com"},
        {formatted("user %s", name), "user <private>"},
        {formatted("user %{private}s", name), "user <private>"},
        {formatted("user %@", name), "user <private>"},
        {formatted("user %{private}@", name), "user <private>"},
        {formatted("user %{sensitive}s", name), "user <private>"},
        {formatted("user %{ public }@", name), "user alice@example.com"},
        {formatted("%{public}s|%{public}s|%{public}s", std::string_view("view"), "pointer", std::u16string(u"\u00E9\U0001F600")),
         "view|pointer|\xC3\xA9\xF0\x9F\x98\x80"},
        {formatted("%{public}s", static_cast<const char*>(nullptr)), "(null)"},
        // Numbers are public unless marked.
        {formatted("%d %ld %lu %lld %u %zu %i", -1, 2L, 3UL, -4LL, 5U, std::size_t{6}, 7), "-1 2 3 -4 5 6 7"},
        {formatted("%f|%.2f|%5.1f|%g", 1.5, 3.14159, 2.25, 0.5), "1.500000|3.14|  2.2|0.5"},
        {formatted("%05d|%-4d|%x|%X|%+d", 42, 7, 255, 255, 3), "00042|7   |ff|FF|+3"},
        {formatted("%{private}d and %{public}d", 41, 42), "<private> and 42"},
        {formatted("%d", 3.75), "3.75"},                       // a fraction keeps its value
        {formatted("%f", 2), "2.000000"},
        {formatted("%d %{bool}d %{BOOL}d %{public}s", true, false, true, true), "1 false YES true"},
        {formatted("%c%c", 'o', 0x1F600), "o\xF0\x9F\x98\x80"},
        // Text under a number placeholder is still user text.
        {formatted("%d", name), "<private>"},
        {formatted("%s", 5), "<private>"},
        // Objects: description(), logDescription(), exceptions, streams.
        {formatted("%{public}@", Described{}), "described value"},
        {formatted("%{public}@", Credentials{"bob"}), "credentials of bob"},
        {formatted("%{public}@", std::runtime_error("disk full")), "disk full"},
        {formatted("%{public}@", std::make_error_code(std::errc::timed_out)), "Connection timed out"},
        {formatted("%{public}@ %@", StreamedOnly{7}, StreamedOnly{8}), "streamed #7 <private>"},
        // Width and precision, also from arguments.
        {formatted("[%{public}-6s][%{public}.3s][%{public}.*s]", "ab", "abcdef", 2, "xyz"), "[ab    ][abc][xy]"},
        {formatted("[%{public}.2s]", "\xC3\xA9t\xC3\xA9"), "[\xC3\xA9]"},  // never half a character
        {formatted("[%*d]", 4, 9), "[   9]"},
        {formatted("[%*d]", -3, 9), "[9  ]"},
        // Out-of-range widths neither wrap nor overflow; padding stays bounded.
        {formatted("[%*d]", std::int64_t{1} << 32 | 2, 9), "[" + std::string(4095, ' ') + "9]"},
        {formatted("[%*d]", std::int64_t{std::numeric_limits<int>::min()}, 9), "[9" + std::string(4095, ' ') + "]"},
        // Escapes, too few and too many arguments, stray percent signs.
        {formatted("100%% sure"), "100% sure"},
        {formatted("a %{public}s b %d c %@", "x"), "a x b %d c %@"},
        {formatted("%{public}.*s", 3), "%{public}.*s"},
        {formatted("just %d", 1, 2, 3), "just 1"},
        {formatted("50% off %{oops"), "50% off %{oops"},
        {formatted("trailing %"), "trailing %"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.message, c.expected);
}

TEST(LogFormat, MaskedHashIsStableAndDistinguishesValues) {
    // 22 Base64 characters and two padding signs stand for 16 bytes.
    const Regex shape(u"^<mask.hash: '[A-Za-z0-9+/]{22}=='>$");
    // The same value must give the same hash whatever other privacy words stand beside it, whether
    // %s or %@ is used, and for a literal or a std::string. Entries about one value can then be
    // matched without showing it.
    const std::string alice = formatted("%{sensitive,mask.hash}s", "alice");
    EXPECT_TRUE(shape.firstMatch(toUtf16(alice))) << alice;
    EXPECT_EQ(formatted("%{mask.hash}s", "alice"), alice);
    EXPECT_EQ(formatted("%{private, mask.hash}@", std::string("alice")), alice);
    EXPECT_NE(formatted("%{mask.hash}s", "alicf"), alice);
    EXPECT_NE(formatted("%{mask.hash}s", ""), alice);
    EXPECT_EQ(alice.find("alice"), std::string::npos);
    // maskHash returns the complete marker with its brackets, not only the hash inside.
    EXPECT_EQ(maskHash("alice"), alice);
}

TEST_F(LoggerTest, StoreHoldsPrivateMarkersAndPublicTextWithVirtualTime) {
    // The first entry must be stamped 1250 ms after the clock's start. The second advance puts the
    // other four at 2250 ms, since the clock stands still between calls.
    loop.advance(1250ms);
    logger.info("Opened %{public}s for %s", "notes.txt", "secret user text");
    loop.advance(1s);
    logger.error("Failed: %{public}@ token=%{sensitive}s", std::runtime_error("timeout"), "tok-123");
    logger.debug("count %d", 3);
    logger.notice("started");
    logger.fault("lost %{public}s", "context");

    const LogStore store;
    EXPECT_EQ(store.path(), home.root() / "Library/Logs" / LogStore::currentProcessName() / "log.jsonl");
    const auto entries = store.entries();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].message, "Opened notes.txt for <private>");
    EXPECT_EQ(entries[0].level, LogLevel::info);
    EXPECT_EQ(entries[0].subsystem, "com.scribora.tests");
    EXPECT_EQ(entries[0].category, "Logger");
    EXPECT_EQ(entries[0].time, runtime::VirtualClock::defaultWallStart() + 1250ms);
    EXPECT_EQ(entries[1].message, "Failed: timeout token=<private>");
    EXPECT_EQ(entries[1].level, LogLevel::error);
    EXPECT_EQ(entries[2].level, LogLevel::debug);
    EXPECT_EQ(entries[3].level, LogLevel::notice);
    EXPECT_EQ(entries[4].level, LogLevel::fault);
    EXPECT_EQ(entries[4].message, "lost context");

    // Reads the file itself, because entries() alone would not show whether private text had
    // reached the disk.
    const std::string raw = readFile(store.path());
    EXPECT_EQ(raw.find("secret user text"), std::string::npos);
    EXPECT_EQ(raw.find("tok-123"), std::string::npos);
    // The order of the fields matters: LogStore::lineTime finds the time only at the very start of
    // a line.
    EXPECT_EQ(raw.substr(0, raw.find('\n')),
              R"({"time":"2026-01-01T00:00:01.250Z","level":"info","subsystem":"com.scribora.tests",)"
              R"("category":"Logger","message":"Opened notes.txt for <private>"})");

    // The lower bound is inclusive: it equals the time of the second entry, so four of the five
    // remain.
    const auto recent = store.entries(runtime::VirtualClock::defaultWallStart() + 2250ms);
    ASSERT_EQ(recent.size(), 4u);
    EXPECT_EQ(recent[0].level, LogLevel::error);
}

TEST_F(LoggerTest, EachProcessNameHasItsOwnStore) {
    EXPECT_EQ(LogStore::currentProcessName(), "PlatformFoundation_tests");
    // The logger was created before this call and still writes to the new store, so the name is
    // looked up at each log call. The name belongs to the whole process, and the empty one below
    // brings back the default for the tests that follow.
    LogStore::setCurrentProcessName("Scribora Launcher");
    logger.info("from the launcher");
    LogStore::setCurrentProcessName("");
    logger.info("from the tests");

    const auto launcher = LogStore("Scribora Launcher").entries();
    ASSERT_EQ(launcher.size(), 1u);
    EXPECT_EQ(launcher[0].message, "from the launcher");
    EXPECT_TRUE(std::filesystem::exists(home.root() / "Library/Logs/Scribora Launcher/log.jsonl"));
    ASSERT_EQ(LogStore().entries().size(), 1u);
}

TEST_F(LoggerTest, ReadingSkipsTornAndForeignLines) {
    logger.info("before");
    {
        // Appends a line cut off in the middle, one with an unreadable time, one with an unknown
        // level and an empty one. The block closes the stream, so these lines are on disk before
        // the logger appends again.
        std::ofstream file(LogStore().path(), std::ios::app);
        file << "{\"time\":\"2026-01-01T00:00:00.000Z\",\"level\":\"info\",\"subs\n"
             << "{\"time\":\"yesterday\",\"level\":\"info\",\"subsystem\":\"s\",\"category\":\"c\",\"message\":\"m\"}\n"
             << "{\"time\":\"2026-01-01T00:00:00.000Z\",\"level\":\"warning\",\"subsystem\":\"s\",\"category\":\"c\",\"message\":\"m\"}\n"
             << "\n";
    }
    logger.info("after");
    const auto entries = LogStore().entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].message, "before");
    EXPECT_EQ(entries[1].message, "after");
    // A store that was never written to reads as empty instead of failing.
    EXPECT_TRUE(LogStore("never logged").entries().empty());
}

TEST_F(LoggerTest, ANumberPastTheDoubleRangeSkipsOnlyItsLine) {
    logger.info("kept");
    {
        std::ofstream file(LogStore().path(), std::ios::app);
        // The line is complete and well formed, but 1e400 is beyond the largest double, about
        // 1.8e308. That must cost this line alone, not the whole read.
        file << "{\"time\":\"2026-01-01T00:00:00.000Z\",\"level\":\"info\",\"subsystem\":\"s\",\"category\":\"c\","
                "\"message\":\"m\",\"n\":1e400}\n";
    }
    const auto entries = LogStore().entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "kept");
}

TEST_F(LoggerTest, CaptureRecordsEntriesWhileAlive) {
    logger.info("not captured");
    std::vector<LogEntry> captured;
    {
        const LogCapture capture;
        logger.error("captured %{public}s and %s", "visible", "hidden");
        EXPECT_TRUE(capture.contains("captured visible and <private>"));
        // The capture holds the text after masking, so a test cannot find a private argument
        // through it.
        EXPECT_FALSE(capture.contains("hidden"));
        EXPECT_FALSE(capture.contains("not captured"));
        // Copied out because the capture ends with this block.
        captured = capture.entries();
    }
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_EQ(captured[0].level, LogLevel::error);
    EXPECT_EQ(captured[0].subsystem, "com.scribora.tests");
    EXPECT_EQ(captured[0].category, "Logger");
    // Captured and stored entries must agree in every field, the time included. back() is the
    // right one because "not captured" was stored before it.
    EXPECT_EQ(captured[0], LogStore().entries().back());
}

TEST_F(LoggerTest, ConcurrentWritersLoseAndTearNothing) {
    const LogCapture capture;
    constexpr int kThreads = 4;
    constexpr int kLines = 50;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([&, thread] {
            const Logger own("com.scribora.tests", "Thread" + std::to_string(thread));
            // The long tail makes a write that mixes with another thread's more likely to show: a
            // torn line would not parse, entries() would skip it, and the count below would fall
            // short.
            for (int line = 0; line < kLines; ++line) own.info("thread %d line %d %{public}s", thread, line, std::string(200, 'x'));
        });
    }
    for (auto& thread : threads) thread.join();

    EXPECT_EQ(capture.entries().size(), static_cast<std::size_t>(kThreads * kLines));
    const auto stored = LogStore().entries();
    ASSERT_EQ(stored.size(), static_cast<std::size_t>(kThreads * kLines));
    // Counting per thread makes sure that the total of 200 is made of 50 lines from each writer.
    std::map<std::string, int> perCategory;
    for (const auto& entry : stored) ++perCategory[entry.category];
    for (int thread = 0; thread < kThreads; ++thread) EXPECT_EQ(perCategory["Thread" + std::to_string(thread)], kLines);
}

// Everything but time and message is fixed, so messages of equal length give encoded lines of
// equal length. The rotation tests compute their size limits from that.
LogEntry entryAt(runtime::WallTime time, std::string message) {
    return {time, LogLevel::info, "com.scribora.tests", "Store", std::move(message)};
}

TEST_F(LoggerTest, StoreRotatesBySizeKeepingOneOlderFile) {
    const auto start = runtime::VirtualClock::defaultWallStart();
    const std::size_t lineSize = LogStore::encodeLine(entryAt(start, "line 00")).size() + 1;
    const LogStore store("Rotating", {.maximumFileSize = 3 * lineSize, .maximumAge = 24h});
    for (int index = 0; index < 8; ++index) {
        store.append(entryAt(start + std::chrono::seconds(index), (index < 10 ? "line 0" : "line ") + std::to_string(index)));
        // Checked after every append, so rotation has to come before the write that would exceed
        // the limit, not after it.
        EXPECT_LE(std::filesystem::file_size(store.path()), 3 * lineSize) << index;
    }
    // Files of three lines: 0-2 were dropped by the second rotation, 3-5 kept once, 6-7 current.
    std::vector<std::string> messages;
    for (const auto& entry : store.entries()) messages.push_back(entry.message);
    EXPECT_EQ(messages, (std::vector<std::string>{"line 03", "line 04", "line 05", "line 06", "line 07"}));
    EXPECT_EQ(store.entries(start + 5s).size(), 3u);
    EXPECT_EQ(std::filesystem::status(store.olderPath()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // A line larger than the limit still goes into a file of its own.
    store.append(entryAt(start + 10s, std::string(4 * lineSize, 'x')));
    ASSERT_EQ(store.entries(start + 10s).size(), 1u);
    // The large line moved 06 and 07 into the older file, replacing 03 to 05, so those two and the
    // new line remain.
    EXPECT_EQ(store.entries().size(), 3u);
}

TEST_F(LoggerTest, StoreRotatesWhenItsFirstEntryIsTooOld) {
    const auto start = runtime::VirtualClock::defaultWallStart();
    const LogStore store("Aging", {.maximumAge = 24h * 7});
    store.append(entryAt(start, "first"));
    // An age of exactly the maximum does not rotate yet; one millisecond more does.
    store.append(entryAt(start + 24h * 7, "a week on"));
    EXPECT_FALSE(std::filesystem::exists(store.olderPath()));
    store.append(entryAt(start + 24h * 7 + 1ms, "past the week"));
    ASSERT_TRUE(std::filesystem::exists(store.olderPath()));
    // The current file now begins with the entry that caused the rotation, so that entry was
    // written after the move.
    EXPECT_EQ(LogStore::lineTime(readFile(store.path())), start + 24h * 7 + 1ms);
    EXPECT_EQ(store.entries().size(), 3u);
}

TEST_F(LoggerTest, ReadingSinceADateTakesTheLineTimeFromItsStart) {
    const auto start = runtime::VirtualClock::defaultWallStart();
    const std::string line = LogStore::encodeLine(entryAt(start + 250ms, "m"));
    EXPECT_EQ(LogStore::lineTime(line), start + 250ms);
    // The opening {"time":" has 9 characters and the time 24, so cutting at 33 drops just the
    // closing quote. The other texts have the time behind another key, or an x where the quote
    // belongs.
    for (const std::string& bad : std::vector<std::string>{std::string(), line.substr(0, 33), "{\"level\":\"info\",\"time\":\"2026-01-01T00:00:00.000Z\"}",
                                  R"({"time":"2026-01-01T00:00:00.000Zx)"}) {
        EXPECT_FALSE(LogStore::lineTime(bad)) << bad;
    }

    // Times a calendar time cannot hold are no times at all.
    EXPECT_TRUE(parseLogTime("2262-04-11T23:47:16.854Z"));
    EXPECT_TRUE(parseLogTime("1677-09-21T00:12:43.146Z"));
    for (const char* far : {"9999-12-31T23:59:59.999Z", "2262-04-11T23:47:16.855Z", "0000-01-01T00:00:00.000Z"}) {
        EXPECT_FALSE(parseLogTime(far)) << far;
    }

    const LogStore store("Since");
    store.append(entryAt(start, "old"));
    {
        // Older lines are passed over on their time alone, whatever follows it.
        std::ofstream file(store.path(), std::ios::app);
        // The second of these lines does not start with its time, so the quick check cannot date
        // it. It must still be found by reading the whole line, not dropped.
        file << R"({"time":"2026-01-01T00:00:00.500Z","level":"info","subsystem":"s","category":"c","message":[[[)" << "\n"
             << R"({"level":"info","time":"2026-01-01T00:00:02.000Z","subsystem":"s","category":"c","message":"reordered"})"
             << "\n";
    }
    store.append(entryAt(start + 3s, "new"));
    const auto recent = store.entries(start + 1s);
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent[0].message, "reordered");
    EXPECT_EQ(recent[1].message, "new");
}

TEST_F(LoggerTest, ConcurrentWritersLoseNothingAcrossARotation) {
    const auto start = runtime::VirtualClock::defaultWallStart();
    constexpr int kThreads = 4;
    constexpr int kLines = 50;
    // Thread and line numbers have a fixed width in the text, so every line has this size.
    const std::size_t lineSize = LogStore::encodeLine(entryAt(start, "thread 0 line 00")).size() + 1;
    // Room for all lines in two files, so one rotation happens and keeps them all.
    const LogStore store("Concurrent", {.maximumFileSize = lineSize * kThreads * kLines * 3 / 4});
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([&, thread] {
            for (int line = 0; line < kLines; ++line) {
                char text[32];
                std::snprintf(text, sizeof text, "thread %d line %02d", thread, line);
                store.append(entryAt(start, text));
            }
        });
    }
    for (auto& thread : threads) thread.join();
    // Without this check the count could be right although no rotation had taken place.
    EXPECT_TRUE(std::filesystem::exists(store.olderPath()));
    EXPECT_EQ(store.entries().size(), static_cast<std::size_t>(kThreads * kLines));
}

TEST_F(LoggerTest, MirrorsToStandardErrorWhenAsked) {
    {
        // The logger already exists when the variable is set and again when it is restored, so the
        // setting has to be read at each log call and not kept from the start.
        const ScopedEnvironment mirror("SCRIBORA_LOG_STDERR", "1");
        ::testing::internal::CaptureStderr();
        logger.info("mirrored %{public}s %s", "line", "private text");
        const std::string output = ::testing::internal::GetCapturedStderr();
        // The mirrored text is the same JSON line as in the store, masked and ended by a line
        // break.
        EXPECT_NE(output.find(R"("message":"mirrored line <private>"})" "\n"), std::string::npos) << output;
        EXPECT_EQ(output.find("private text"), std::string::npos);
    }
    ::testing::internal::CaptureStderr();
    logger.info("quiet");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(LoggerTest, UnwritableStoreNeverFailsTheCaller) {
    // A regular file stands where the path to the new home needs a folder, so that home cannot be
    // created and the store has nowhere to write.
    std::ofstream(home.root() / "file") << "x";
    const ScopedEnvironment blocked("SCRIBORA_HOME", (home.root() / "file" / "home").string());
    const LogCapture capture;
    EXPECT_NO_THROW(logger.error("still %{public}s", "captured"));
    // The entry must reach the capture even though storing it failed.
    EXPECT_TRUE(capture.contains("still captured"));
}

}  // namespace
}  // namespace platform::foundation
