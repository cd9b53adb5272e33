#include "platform/foundation/URL.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform::foundation {
namespace {

using ::testing::ElementsAre;

struct ParseCase {
    const char* text;
    std::optional<std::string> scheme;
    std::optional<std::string> host;
    std::optional<int> port;
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;
};

TEST(URLTest, ParsesEveryPart) {
    const ParseCase cases[] = {
        {"https://user:pa%20ss@example.com:8443/a/b%20c/?q=1&flag#frag", "https", "example.com", 8443, "/a/b c/",
         "q=1&flag", "frag"},
        {"http://[::1]:8080/x", "http", "::1", 8080, "/x", std::nullopt, std::nullopt},
        {"http://[fe80::1%25en0]/", "http", "fe80::1%en0", std::nullopt, "/", std::nullopt, std::nullopt},
        {"http://host:/p", "http", "host", std::nullopt, "/p", std::nullopt, std::nullopt},
        {"https://example.com", "https", "example.com", std::nullopt, "", std::nullopt, std::nullopt},
        {"https://example.com?", "https", "example.com", std::nullopt, "", "", std::nullopt},
        {"file:///tmp/a%20b", "file", std::nullopt, std::nullopt, "/tmp/a b", std::nullopt, std::nullopt},
        {"mailto:someone@example.com", "mailto", std::nullopt, std::nullopt, "someone@example.com", std::nullopt,
         std::nullopt},
        {"/relative/path?x=%2F#", std::nullopt, std::nullopt, std::nullopt, "/relative/path", "x=%2F", ""},
        // A valid escape of bytes that are not UTF-8 parses; the path is then given as it stands.
        {"http://host/%FF", "http", "host", std::nullopt, "/%FF", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto url = URL::parse(c.text);
        ASSERT_TRUE(url.has_value());
        EXPECT_EQ(url->absoluteString(), c.text);
        EXPECT_EQ(url->scheme(), c.scheme);
        EXPECT_EQ(url->host(), c.host);
        EXPECT_EQ(url->port(), c.port);
        EXPECT_EQ(url->path(), c.path);
        EXPECT_EQ(url->query(), c.query);
        EXPECT_EQ(url->fragment(), c.fragment);
    }
    auto withUser = URL::parse("https://user:pa%20ss@example.com/");
    EXPECT_EQ(withUser->user(), "user");
    EXPECT_EQ(withUser->password(), "pa ss");
}

TEST(URLTest, RefusesTextThatIsNoURL) {
    const char* invalid[] = {
        "",
        "http://host/a b",         // space
        "http://host/%zz",         // escape without hex digits
        "http://host/%4",          // cut-off escape
        "http://host/caf\xC3\xA9", // non-ASCII must be encoded
        "http://[::g]/",           // bad IPv6 literal
        "http://[::1/",            // unclosed literal
        "http://host:65536/",      // port out of range
        "http://host:8a/",         // port not a number
        "http://ho st/",
        "1a:b",                    // a colon in a first relative segment
        "http://host/#a#b",
    };
    for (const char* text : invalid) {
        EXPECT_FALSE(URL::parse(text).has_value()) << text;
    }
}

TEST(URLTest, ResolvesRelativeReferencesAgainstABase) {
    const auto base = *URL::parse("http://a/b/c/d;p?q");
    const std::pair<const char*, const char*> cases[] = {
        {"g", "http://a/b/c/g"},
        {"./g/", "http://a/b/c/g/"},
        {"/g", "http://a/g"},
        {"//g", "http://g"},
        {"?y", "http://a/b/c/d;p?y"},
        {"#s", "http://a/b/c/d;p?q#s"},
        {"../g", "http://a/b/g"},
        {"../../../g", "http://a/g"},
        {"g;x=1/../y", "http://a/b/c/y"},
        {"https://other/x/./y", "https://other/x/y"},
    };
    for (const auto& [relative, expected] : cases) {
        auto url = URL::parse(relative, base);
        ASSERT_TRUE(url.has_value()) << relative;
        EXPECT_EQ(url->absoluteString(), expected) << relative;
        EXPECT_EQ(url->relativeString(), relative);
        ASSERT_NE(url->baseURL(), nullptr);
        EXPECT_EQ(url->baseURL()->absoluteString(), "http://a/b/c/d;p?q");
    }
    // What the parts make must read back as the same parts: a path that starts
    // with "//" without an authority is no host.
    const struct {
        const char* base;
        const char* relative;
        const char* absolute;
        const char* path;
    } unambiguous[] = {
        {"s:/a/b", "..//evil.example/x", "s:/.//evil.example/x", "//evil.example/x"},
        {"s:/a", "/..//x", "s:/.//x", "//x"},
        {"s:/a/b", ".//x", "s:/a//x", "/a//x"},
        {"http://a/b/c", "..//x", "http://a//x", "//x"},
    };
    for (const auto& c : unambiguous) {
        SCOPED_TRACE(c.relative);
        const auto url = URL::parse(c.relative, *URL::parse(c.base));
        ASSERT_TRUE(url);
        EXPECT_EQ(url->absoluteString(), c.absolute);
        EXPECT_EQ(url->path(), c.path);
        const auto reread = URL::parse(url->absoluteString());
        ASSERT_TRUE(reread);
        EXPECT_EQ(reread->host(), url->host());
        EXPECT_EQ(reread->path(), url->path());
    }

    // Against a relative base of one segment a dot resolves to the empty address, which names none.
    const auto relativeBase = *URL::parse(".s");
    EXPECT_FALSE(URL::parse(".", relativeBase));
    EXPECT_FALSE(URL::parse("./", relativeBase));
    const auto sibling = URL::parse("t", relativeBase);
    ASSERT_TRUE(sibling);
    EXPECT_EQ(sibling->absoluteString(), "t");

    auto resolved = *URL::parse("../g?x#f", base);
    EXPECT_EQ(resolved.host(), "a");
    EXPECT_EQ(resolved.path(), "/b/g");
    EXPECT_EQ(resolved.query(), "x");
    EXPECT_EQ(resolved.absoluteURL().baseURL(), nullptr);
}

TEST(URLTest, AppendsPathComponentsWithOneSlash) {
    struct Case {
        const char* base;
        const char* component;
        bool isDirectory;
        const char* expected;
    };
    const Case cases[] = {
        {"https://api.example.com/", "api/utils/detect-language", false,
         "https://api.example.com/api/utils/detect-language"},
        {"https://api.example.com", "v1", false, "https://api.example.com/v1"},
        {"https://h/base", "/x/", false, "https://h/base/x/"},
        {"https://h/base/", "dir", true, "https://h/base/dir/"},
        {"https://h/base?q=1", "a b?c#d", false, "https://h/base/a%20b%3Fc%23d?q=1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(URL::parse(c.base)->appendingPathComponent(c.component, c.isDirectory).absoluteString(), c.expected)
            << c.base << " + " << c.component;
    }
}

TEST(URLTest, SplitsThePathIntoDecodedComponents) {
    auto url = *URL::parse("https://h/desktop/log%20in/");
    EXPECT_THAT(url.pathComponents(), ElementsAre("/", "desktop", "log in"));
    EXPECT_EQ(url.lastPathComponent(), "log in");
    EXPECT_TRUE(url.hasDirectoryPath());
    EXPECT_TRUE(URL::parse("https://h")->pathComponents().empty());
}

TEST(URLTest, MakesFileURLsFromPaths) {
    auto url = URL::fileURL("/tmp/a b/notes#1.txt");
    EXPECT_EQ(url.absoluteString(), "file:///tmp/a%20b/notes%231.txt");
    EXPECT_TRUE(url.isFileURL());
    EXPECT_FALSE(url.isHTTP());
    EXPECT_EQ(url.path(), "/tmp/a b/notes#1.txt");
    EXPECT_EQ(URL::fileURL("/tmp/dir", true).absoluteString(), "file:///tmp/dir/");
}

}  // namespace
}  // namespace platform::foundation
