/*
 * Checks the textual form of identifiers, both generated and parsed, then the shutdown of a
 * process that is still generating them. The first two tests run in this process. The last starts
 * the test helper as a second process, because a crash during exit can be observed only from
 * outside.
 */
#include "platform/foundation/ProcessRunner.hpp"
#include "platform/foundation/Regex.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/foundation/Uuid.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace platform::foundation {
namespace {

TEST(Uuid, RandomIsVersion4InUpperCaseForm) {
    // The third group must start with 4, the version, and the fourth with 8, 9, A or B, whose top
    // two bits are 10, the standard variant.
    const Regex form(u"^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$");
    std::unordered_set<Uuid> seen;
    for (int index = 0; index < 64; ++index) {
        const Uuid uuid = Uuid::random();
        EXPECT_TRUE(form.firstMatch(toUtf16(uuid.uuidString()))) << uuid.uuidString();
        EXPECT_TRUE(seen.insert(uuid).second) << "repeated " << uuid.uuidString();
    }
}

TEST(Uuid, ParsesEitherCaseAndRejectsOtherForms) {
    const auto parsed = Uuid::parse("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->uuidString(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    EXPECT_EQ(parsed->bytes()[0], 0xE6);
    EXPECT_EQ(Uuid::parse(parsed->uuidString()), parsed);
    EXPECT_EQ(Uuid().uuidString(), "00000000-0000-0000-0000-000000000000");

    // Six of these have the full 36 characters, so a length check alone would let them through: a
    // shifted or missing hyphen, braces, spaces, a G and a leading plus sign.
    for (const char* bad : {"", "E621E1F8-C36C-495A-93FC-0C247A3E6E5", "E621E1F8-C36C-495A-93FC-0C247A3E6E5FF",
                            "E621E1F8C36C-495A-93FC-0C247A3E6E5F0", "G621E1F8-C36C-495A-93FC-0C247A3E6E5F",
                            "E621E1F-8C36C-495A-93FC-0C247A3E6E5F", "{E621E1F8-C36C-495A-93FC-0C247A3E6E}",
                            "E621E1F8 C36C 495A 93FC 0C247A3E6E5F", "+621E1F8-C36C-495A-93FC-0C247A3E6E5F"}) {
        EXPECT_FALSE(Uuid::parse(bad)) << bad;
    }
}

// A process that quits while another thread still draws identifiers ends
// cleanly: the crypto library's state outlives the exit handlers.
TEST(Uuid, AProcessQuittingWhileAThreadDrawsRandomBytesEndsCleanly) {
    PosixProcessRunner runner;
    // The outcome depends on how the threads interleave at exit, so one good run would prove
    // little.
    for (int run = 0; run < 20; ++run) {
        const auto result = runner.run({FOUNDATION_TEST_HELPER, {"random-at-exit"}});
        ASSERT_TRUE(result.succeeded()) << "run " << run << " ended with signal " << result.terminationSignal.value_or(0);
    }
}

}  // namespace
}  // namespace platform::foundation
