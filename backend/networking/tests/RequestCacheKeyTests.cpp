/*
 * Pins down how a request becomes a cache key: method, URL, some of the headers and the body are
 * joined and hashed. One helper builds the requests, another computes the expected digest
 * independently, and the remaining key checks compare keys with each other. The last test looks at
 * the canonical JSON text, through which bodies that differ only in layout or member order come to
 * one key.
 */
#include "backend/networking/RequestCacheKeyGenerator.hpp"

#include "platform/foundation/Sha256.hpp"

#include <gtest/gtest.h>

namespace SRNetworking {
namespace {

namespace foundation = platform::foundation;
namespace json = foundation::json;

// The method and URL are fixed, so two requests built here differ only in body and headers. Note
// that setValue takes the value first and the name second.
foundation::URLRequest request(std::optional<std::string> body = std::nullopt,
                               std::vector<std::pair<std::string, std::string>> headers = {}) {
    foundation::URLRequest built(*foundation::URL::parse("https://api.example.test/api/utils/translate"));
    built.setHTTPMethod("POST");
    for (const auto& [name, value] : headers) built.setValue(value, name);
    built.setHTTPBody(std::move(body));
    return built;
}

// Puts the byte 0x1F between parts, but not before the first, and hashes the result. The separator
// keeps {"ab", "c"} apart from {"a", "bc"}, which would otherwise both be hashed as abc.
std::string keyOf(std::vector<std::string> parts) {
    std::string joined;
    for (std::size_t index = 0; index < parts.size(); ++index) joined += (index ? "\x1F" : "") + parts[index];
    return foundation::sha256Hex(joined);
}

TEST(RequestCacheKeyTest, IsTheDigestOfMethodURLCountedHeadersAndBody) {
    // The headers are set as premium, useridtoken, Content-Type but enter the key as Content-Type,
    // then premium, with the token left out. The body abc is not JSON, so it counts as the hex of
    // its bytes: 61, 62, 63.
    const auto key = RequestCacheKeyGenerator::key(
        request("abc", {{"premium", "true"}, {"useridtoken", "t"}, {"Content-Type", "application/json"}}));
    EXPECT_EQ(key, keyOf({"POST", "https://api.example.test/api/utils/translate", "Content-Type", "application/json",
                          "premium", "true", "616263"}));
    EXPECT_EQ(key.size(), 64u);
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST(RequestCacheKeyTest, SameAndDifferentRequests) {
    // The request that each case below varies. A changed ID token or platform header must leave
    // the key as it is, while a changed Accept, premium, Content-Type or body value must give a
    // new one.
    const auto base = RequestCacheKeyGenerator::key(request(R"({"a":1,"b":[true,null]})", {{"Accept", "x"}}));
    struct Case {
        const char* name;
        foundation::URLRequest other;
        bool sameKey;
    };
    const Case cases[] = {
        {"members reordered and spaced", request("{ \"b\" : [ true , null ],\n \"a\" : 1 }", {{"Accept", "x"}}), true},
        {"another ID token", request(R"({"a":1,"b":[true,null]})", {{"Accept", "x"}, {"useridtoken", "u2"}}), true},
        {"platform headers", request(R"({"a":1,"b":[true,null]})", {{"Accept", "x"}, {"platform-type", "ios-app"}}),
         true},
        {"Accept differs", request(R"({"a":1,"b":[true,null]})", {{"Accept", "y"}}), false},
        {"premium added", request(R"({"a":1,"b":[true,null]})", {{"Accept", "x"}, {"premium", "false"}}), false},
        {"Content-Type added",
         request(R"({"a":1,"b":[true,null]})", {{"Accept", "x"}, {"Content-Type", "application/json"}}), false},
        {"accept in lower case does not count", request(R"({"a":1,"b":[true,null]})", {{"accept", "x"}}), false},
        {"body value differs", request(R"({"a":2,"b":[true,null]})", {{"Accept", "x"}}), false},
        {"true is not 1", request(R"({"a":1,"b":[1,null]})", {{"Accept", "x"}}), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RequestCacheKeyGenerator::key(c.other) == base, c.sameKey) << c.name;
    }
    // A lower-case accept counts as if there were no such field.
    EXPECT_EQ(RequestCacheKeyGenerator::key(request(R"({"a":1,"b":[true,null]})", {{"accept", "x"}})),
              RequestCacheKeyGenerator::key(request(R"({"a":1,"b":[true,null]})")));
    // An empty body and an absent one give the same key.
    EXPECT_EQ(RequestCacheKeyGenerator::key(request("")), RequestCacheKeyGenerator::key(request()));
}

TEST(RequestCacheKeyTest, CanonicalTextSortsMembersDropsSpacesAndEscapes) {
    struct Case {
        const char* body;
        const char* canonical;
    };
    const Case cases[] = {
        {"{\n  \"b\": [1, true, null],\n  \"a\": \"x\\ny\"\n}", R"({"a":"x\ny","b":[1,true,null]})"},
        {"{}", "{}"},
        {"[]", "[]"},
        {"\"bare\"", "\"bare\""},
        {"42", "42"},
        {"1.0", "1"},
        {"0.4", "0.4"},
        {"false", "false"},
        {"null", "null"},
        {R"({"q":"say \"hi\" \\ \t/ é"})", "{\"q\":\"say \\\"hi\\\" \\\\ \\t/ é\"}"},
        // CR LF is one character and stays as it is; a lone CR is escaped.
        {R"(["a\r\nb", "c\rd"])", "[\"a\r\nb\",\"c\\rd\"]"},
        // A quote carrying a combining mark is one character: not escaped.
        {"\"\\\"\xCC\x81\"", "\"\"\xCC\x81\""},
    };
    // The body is parsed first, so its spacing is gone before canonicalText runs, and 1.0 comes
    // out as 1. The text is not always JSON that parses again: a raw CR LF stays inside its
    // string.
    for (const auto& c : cases) {
        EXPECT_EQ(RequestCacheKeyGenerator::canonicalText(json::Json::parse(c.body)), c.canonical) << c.body;
    }
}

}  // namespace
}  // namespace SRNetworking
