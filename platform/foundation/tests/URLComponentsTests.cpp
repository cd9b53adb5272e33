/*
 * Takes URLs apart and builds them with URLComponents, comparing decoded parts, encoded text and
 * the URL that results. Plain setters take unencoded text and encode what their part cannot hold,
 * while the getters decode it again. Some impossible parts are refused by the setter; others show
 * up only when url() returns nothing.
 */
#include "platform/foundation/URLComponents.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform::foundation {
namespace {

using Items = std::vector<URLQueryItem>;

TEST(URLComponentsTest, SplitsTheQueryIntoItemsInOrder) {
    // Three states must stay apart: no "?" gives nullopt, a bare "?" an empty list, and "b"
    // without "=" an item whose value is nullopt, unlike the empty value of "k=". Repeated names
    // keep their order. An item splits at its first "=", so "a==b" has the value "=b".
    const std::pair<const char*, std::optional<Items>> cases[] = {
        {"https://h/p?a=1&b&a=2", Items{{"a", "1"}, {"b", std::nullopt}, {"a", "2"}}},
        {"https://h/p?", Items{}},
        {"https://h/p", std::nullopt},
        {"https://h/p?k=", Items{{"k", ""}}},
        {"https://h/p?x=a%20b&y=%E2%82%AC", Items{{"x", "a b"}, {"y", "\xE2\x82\xAC"}}},
        {"https://h/p?a==b&&c", Items{{"a", "=b"}, {"", std::nullopt}, {"c", std::nullopt}}},
        {"https://h/p?bad=%FF", Items{{"bad", "%FF"}}},  // not UTF-8: as it stands
    };
    for (const auto& [text, expected] : cases) {
        auto components = URLComponents::parse(text);
        ASSERT_TRUE(components.has_value()) << text;
        EXPECT_EQ(components->queryItems(), expected) << text;
    }
}

TEST(URLComponentsTest, QueryItemsReadBackAsTheyWereSet) {
    const Items items{{"q", "a b/c"}, {"flag", std::nullopt}, {"plus", "1+1"}, {"amp", "x&y=z"}, {"n=m", ""}};
    URLComponents components = *URLComponents::parse("https://h/search");
    components.setQueryItems(items);
    // "+" is written as %2B because many readers of a query take a plain plus for a space. "=" may
    // stay in a value, since the first one already ended the name, but in a name it must become
    // %3D.
    EXPECT_EQ(components.percentEncodedQuery(), "q=a%20b/c&flag&plus=1%2B1&amp=x%26y=z&n%3Dm=");
    EXPECT_EQ(components.queryItems(), items);
    EXPECT_EQ(URLComponents(*components.url()).queryItems(), items);

    // nullopt removes the query together with its "?", whereas an empty list leaves the "?"
    // standing.
    components.setQueryItems(std::nullopt);
    EXPECT_EQ(components.string(), "https://h/search");
    components.setQueryItems(Items{});
    EXPECT_EQ(components.string(), "https://h/search?");
}

TEST(URLComponentsTest, SettersEncodeUnencodedText) {
    URLComponents components;
    ASSERT_TRUE(components.setScheme("https"));
    components.setHost("::1");
    ASSERT_TRUE(components.setPort(8443));
    components.setPath("/a b/ü");
    components.setQuery("?x=1 2&y=%");
    components.setFragment("#top");
    // The host gains the brackets an IPv6 address needs in a URL. The first "?" is the separator
    // and the second belongs to the query; likewise the "#" given in the fragment becomes %23
    // after the separating one.
    EXPECT_EQ(components.string(), "https://[::1]:8443/a%20b/%C3%BC??x=1%202&y=%25#%23top");
    EXPECT_EQ(components.path(), "/a b/ü");
    EXPECT_EQ(components.query(), "?x=1 2&y=%");
    // A leading "?" stays part of the query, so it starts the first name.
    EXPECT_EQ(components.queryItems()->front().name, "?x");
    auto url = components.url();
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(url->host(), "::1");
    EXPECT_EQ(url->port(), 8443);
}

TEST(URLComponentsTest, RefusesPartsNoURLCanHold) {
    URLComponents components = *URLComponents::parse("https://h:80/p");
    EXPECT_FALSE(components.setScheme("1http"));
    EXPECT_FALSE(components.setPort(-1));
    EXPECT_FALSE(components.setPort(70000));
    EXPECT_FALSE(components.setPercentEncodedQuery("a b"));
    // Each refused setter returned false and left the components as they were.
    EXPECT_EQ(components.string(), "https://h:80/p");

    ASSERT_TRUE(components.setPort(std::nullopt));
    EXPECT_EQ(components.string(), "https://h/p");

    // setPath reports no refusal, because whether a path fits depends on the host; the conflict
    // appears in url().
    components.setPath("relative");  // next to a host a path must start with "/"
    EXPECT_FALSE(components.url().has_value());

    URLComponents hostless;
    // Written without a host, the two slashes would make the text after them read as one.
    hostless.setPath("//looks-like-a-host");
    EXPECT_FALSE(hostless.url().has_value());
}

TEST(URLComponentsTest, AColonInTheFirstRelativeSegmentIsNoScheme) {
    const struct {
        const char* scheme;
        const char* path;
        const char* text;
    } cases[] = {
        {nullptr, "javascript:alert(1)", "./javascript:alert(1)"},
        {nullptr, "a:b/c", "./a:b/c"},
        {nullptr, "a/b:c", "a/b:c"},
        {nullptr, "/a:b", "/a:b"},
        {"s", "a:b", "s:a:b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        URLComponents components;
        if (c.scheme) components.setScheme(c.scheme);
        components.setPath(c.path);
        EXPECT_EQ(components.string(), c.text);
        const auto url = components.url();
        ASSERT_TRUE(url);
        EXPECT_EQ(url->scheme(), c.scheme ? std::optional<std::string>(c.scheme) : std::nullopt);
    }
}

TEST(URLComponentsTest, KeepsOnlyTheRelativePartWhenAskedNotToResolve) {
    auto base = *URL::parse("https://h/dir/");
    // The base ends in a slash, so "page" lands inside dir instead of replacing it.
    auto relative = *URL::parse("page?x=1", base);
    EXPECT_EQ(URLComponents(relative).string(), "https://h/dir/page?x=1");
    URLComponents unresolved(relative, /*resolvingAgainstBaseURL=*/false);
    EXPECT_EQ(unresolved.string(), "page?x=1");
    EXPECT_FALSE(unresolved.host().has_value());
}

}  // namespace
}  // namespace platform::foundation
