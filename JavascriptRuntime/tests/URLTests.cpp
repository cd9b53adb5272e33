/*
 * Runs a table of short scripts against URL and URLSearchParams and compares the JSON of each
 * result with the expected text. A row becomes one parameterized test: its script is wrapped in a
 * function, evaluated in a new runtime and turned into JSON. Going through JSON lets a row return
 * a list and so check several reads, or the state before and after a write, at once. A separate
 * test covers an init value that throws, which the table can't express because eval() reports
 * exceptions as failures.
 */
#include "ScriptFixture.hpp"

namespace JavascriptRuntime {
namespace {

struct ScriptCase {
    // The word return decides how the script is wrapped, so an expression must not contain it, not
    // even inside a string.
    const char* script;    // an expression, or a block ending in `return`
    // A string result therefore includes its quotes, and an undefined inside a list shows up as
    // null.
    const char* expected;  // JSON.stringify of its value
};

// GoogleTest finds this by argument-dependent lookup and prints the script for a failing row, not
// the raw bytes of the struct.
void PrintTo(const ScriptCase& scriptCase, std::ostream* out) { *out << scriptCase.script; }

// Combines the script fixture with the parameter interface, so a row gets a runtime of its own and
// leaves nothing behind for the next.
class URLObjects : public testing::ScriptTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(URLObjects, BehaveAsSpecified) {
    // Wraps the script in a function that is called at once, which keeps its const names local. A
    // bare expression gets a return in front: new URL('').toString() turns into (() => { return
    // new URL('').toString() })().
    const std::string script = std::string("JSON.stringify((() => { ") +
                               (std::string_view(GetParam().script).find("return") == std::string_view::npos ? "return " : "") +
                               GetParam().script + " })())";
    EXPECT_EQ(text(script), GetParam().expected);
}

// Some rows depend on the order of their steps. In the port row, 'abc', '' and '1.5' clear the
// port, '+90' is read as 90, and the refused '-5' leaves that 90 in place; '70000' is refused too,
// but the port is already empty by then. In URLSearchParams, set() removes all entries of the name
// and appends the new one at the end, so a=1&b=2&a=3 becomes b=2&a=4. An entry without an equals
// sign is dropped, while c= keeps an empty value.
INSTANTIATE_TEST_SUITE_P(
    Cases, URLObjects,
    ::testing::Values(
        // A query in the URL text stays in the URL; the parameters start empty.
        ScriptCase{"new URL('https://example.com/a/b?x=1&y=2').search", R"("?x=1&y=2")"},
        ScriptCase{"new URL('https://example.com/a/b?x=1&y=2').searchParams.toString()", R"("")"},
        ScriptCase{"new URL('https://example.com/a/b?x=1&y=2').toString()", R"("https://example.com/a/b?x=1&y=2")"},
        // Appended parameters join the URL encoded, and read back plain.
        ScriptCase{"const u = new URL('https://example.com/p'); u.searchParams.append('q', 'a b/c'); return u.toString()",
                   R"("https://example.com/p?q=a+b%2Fc")"},
        ScriptCase{"const u = new URL('https://example.com/p'); u.searchParams.append('q', 'a b/c');"
                   " return u.searchParams.toString()",
                   R"("q=a b/c")"},
        ScriptCase{"const u = new URL('https://e.com/'); u.searchParams.append('v', 'é-._~'); return u.toString()",
                   R"("https://e.com/?v=é%2D%2E%5F%7E")"},
        ScriptCase{"const u = new URL('https://e.com/'); return u.searchParams === u.searchParams", "true"},
        // Parts.
        ScriptCase{"new URL('https://example.com/').protocol", R"("https")"},
        ScriptCase{"const u = new URL('http://example.com:8080/x'); return [u.host, u.hostname, u.port, u.origin]",
                   R"(["example.com","example.com","8080","http://example.com:8080"])"},
        ScriptCase{"new URL('https://example.com/x').origin", R"("https://example.com")"},
        ScriptCase{"new URL('https://e.com/a%20b').pathname", R"("/a b")"},
        ScriptCase{"new URL('https://e.com').pathname", R"("")"},
        ScriptCase{"new URL('https://e.com/#top').fragment", R"("#top")"},
        ScriptCase{"new URL('https://e.com/').search + new URL('https://e.com/').fragment", R"("")"},
        // Writes.
        ScriptCase{"const u = new URL('http://e.com:81/'); const seen = [];"
                   // A port the platform refuses (negative, too large) is ignored.
                   " for (const p of ['abc', '8080', '', '+90', '-5', '1.5', '70000']) { u.port = p; seen.push(u.port); }"
                   " return seen",
                   R"(["","8080","","90","90","",""])"},
        ScriptCase{"const u = new URL('https://e.com/a'); u.search = 'x=1 2'; u.fragment = 'f'; u.pathname = '/b c';"
                   " u.host = 'other.org'; return u.toString()",
                   R"("https://other.org/b%20c?x=1%202#f")"},
        ScriptCase{"const u = new URL('https://e.com/'); u.protocol = '1x'; const bad = u.protocol; u.protocol = 'http';"
                   " return [bad, u.toString()]",
                   R"(["https","http://e.com/"])"},
        ScriptCase{"const u = new URL('https://e.com/'); u.origin = 'other.org'; return u.toString()",
                   R"("https://other.org/")"},
        // A relative text resolves against its base until a part is written.
        ScriptCase{"const u = new URL('../docs/a?b=1', 'https://example.com/x/y'); return [u.toString(), u.host, u.pathname]",
                   R"(["https://example.com/docs/a?b=1","example.com","/docs/a"])"},
        ScriptCase{"const u = new URL('/docs/a?b=1', 'https://example.com/x'); u.pathname = '/z'; return [u.toString(), u.host]",
                   R"(["/z?b=1",""])"},
        ScriptCase{"new URL('https://e.com/a', 'not a base').toString()", R"("https://e.com/a")"},
        ScriptCase{"new URL('/a', undefined).toString()", R"("/a")"},
        // A text that does not parse gives empty reads, and setters do nothing.
        ScriptCase{"const u = new URL('http://exa mple.com/'); u.host = 'e.com';"
                   " return [u.protocol, u.host, u.hostname, u.pathname, u.port, u.origin, u.search, u.fragment, u.toString()]",
                   R"(["","","","","","","","",""])"},
        ScriptCase{"new URL('').toString()", R"("")"},
        // URLSearchParams.
        ScriptCase{"const p = new URLSearchParams('a=1&b=2&a=3'); const all = p.getAll('a'); const first = p.get('a');"
                   " p.set('a', '4'); return [all, first, p.toString()]",
                   R"([["1","3"],"1","b=2&a=4"])"},
        ScriptCase{"new URLSearchParams('?x=1').get('?x')", R"("1")"},
        ScriptCase{"const p = new URLSearchParams('k'); return [p.get('k'), p.getAll('k'), p.toString()]",
                   R"([null,[],""])"},
        // The init is unencoded text: "%" and "+" stay as they are.
        ScriptCase{"new URLSearchParams('a=%41+b&c=').get('a') + '|' + new URLSearchParams('c=').get('c')", R"("%41+b|")"},
        ScriptCase{"const p = new URLSearchParams(); p.delete('x'); const before = [p.get('x'), p.getAll('x'), p.toString()];"
                   " p.set('x', '1'); return [before, p.toString()]",
                   R"([[null,[],""],"x=1"])"},
        ScriptCase{"const p = new URLSearchParams('a=1&b=2&a=3'); p.delete('a'); p.append('B', '5'); return p.toString()",
                   R"("b=2&B=5")"},
        ScriptCase{"new URLSearchParams({}).toString() + '|' + new URLSearchParams({}).get('[object Object]')", R"("|undefined")"},
        ScriptCase{"new URLSearchParams(null).toString() + new URLSearchParams(undefined).getAll('a').length", R"("0")"}));

using URLSearchParamsInit = testing::ScriptTest;

// A constructor that fails while converting its argument still gives an object, and that object
// must be usable.
TEST_F(URLSearchParamsInit, ThatThrowsInItsStringFormLeavesTheListAbsent) {
    context().setException(std::nullopt);
    // Calls the context directly, since eval() would turn the expected exception into a test
    // failure. Clearing the exception first makes sure that the one found below comes from this
    // script.
    JSValue parameters = context().evaluateScript("new URLSearchParams({ toString() { throw new Error('no') } })");
    ASSERT_TRUE(context().exception());
    // The script's own error must come through unchanged, not wrapped in another one.
    EXPECT_EQ(context().exception()->property("message").toString(), "no");
    context().setObject(parameters, "p");
    // The helper clears the pending exception before it runs, and it fails if the reads throw
    // again. Empty text plus a length of 0 gives "0", so both reads act as they do on an empty
    // list.
    EXPECT_EQ(text("p.toString() + p.getAll('a').length"), "0");
}

}  // namespace
}  // namespace JavascriptRuntime
