/*
 * Checks percent decoding and encoding against fixed strings. Decoding is all or nothing: one bad
 * escape or a result that is not UTF-8 gives nullopt.
 */
#include "platform/foundation/PercentEncoding.hpp"

#include <gtest/gtest.h>

namespace platform::foundation {
namespace {

TEST(URLPercentEncodingTest, DecodesOnlyWellFormedEscapesOfUtf8) {
    // A plus sign stays a plus, as it means a space only in form data. Empty input succeeds with
    // an empty string, which differs from nullopt.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"a%20b", "a b"},
        {"%E2%82%AC", "\xE2\x82\xAC"},
        {"%2b%2B", "++"},
        {"plain+text", "plain+text"},
        {"", ""},
        {"%zz", std::nullopt},
        {"%4", std::nullopt},
        {"%", std::nullopt},
        {"%FF", std::nullopt},  // not UTF-8
        {"%C3", std::nullopt},  // a cut-off sequence
        {"%C3%A9", "\xC3\xA9"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(percentDecoded(text), expected) << text;
    }
}

TEST(URLPercentEncodingTest, EncodesWhatTheSetDoesNotHold) {
    // Letters of any script stay; symbols such as the euro sign do not.
    EXPECT_EQ(percentEncoded("a b-c.d_e~f/\xC3\xBC\xE2\x82\xAC", CharacterSet::alphanumerics()),
              "a%20b%2Dc%2Ed%5Fe%7Ef%2F\xC3\xBC%E2%82%AC");
    // "%" is itself escaped, so decoding gives the original back; "#" is escaped because it would
    // end the query.
    EXPECT_EQ(percentEncoded("a b&c=d#e%?", CharacterSet::urlQueryAllowed()), "a%20b&c=d%23e%25?");
    EXPECT_EQ(percentEncoded("/a b/c?d", CharacterSet::urlPathAllowed()), "/a%20b/c%3Fd");
    // "&" is allowed in a query, so a single value must be encoded with a set that lacks it.
    EXPECT_EQ(percentEncoded("x&y", CharacterSet::urlQueryAllowed().removing("&")), "x%26y");
}

TEST(URLPercentEncodingTest, KeepsBytesThatAreNotUtf8) {
    const std::string bytes = "ok\xFF\xC3";
    const std::string encoded = percentEncoded(bytes, CharacterSet::alphanumerics());
    EXPECT_EQ(encoded, "ok%FF%C3");
    // These bytes can be encoded but not read back: FF never occurs in UTF-8 and C3 lacks its
    // second byte.
    EXPECT_FALSE(percentDecoded(encoded).has_value());
}

}  // namespace
}  // namespace platform::foundation
