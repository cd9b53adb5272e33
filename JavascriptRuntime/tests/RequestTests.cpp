/*
 * Checks the request objects a script can make, along with their headers, bodies, blobs and abort
 * signals, from the script side and from the native side. Scripts build the objects through the
 * fixture; where the stored data matters, the test unwraps the native object behind the script
 * value and compares its parts with what the script reads. Blob reads give promises, so these
 * tests wait for settlement and then look at the global outcome.
 */
#include "ScriptFixture.hpp"

#include "JavascriptRuntime/AbortSignal.hpp"
#include "JavascriptRuntime/FormData.hpp"
#include "JavascriptRuntime/Request.hpp"

namespace JavascriptRuntime {
namespace {

class RequestObjects : public testing::ScriptTest {
protected:
    // The native request a script expression makes.
    std::shared_ptr<Request> request(std::string_view source) {
        auto native = HostClass<Request>::unwrap(eval(source));
        // A null result is recorded here but still returned, and bodyOf() dereferences it without
        // a check.
        EXPECT_TRUE(native) << source;
        return native;
    }
    std::optional<std::string> bodyOf(std::string_view source) { return request(source)->parts().body; }
};

TEST_F(RequestObjects, HeadersOptionIsAllTextsOrNothing) {
    // One value that is not a string makes the whole option count as absent: the number 3 drops
    // X-Token too.
    EXPECT_TRUE(request("new Request('https://e.com/', {headers: {'X-Token': 'a', 'X-Count': 3}})")->parts().headers.empty());
    auto single = request("new Request('https://e.com/', {headers: {'X-Token': 'a'}})");
    ASSERT_EQ(single->parts().headers.size(), 1u);
    EXPECT_EQ(single->parts().headers.begin()->first, "X-Token");
    EXPECT_EQ(text("JSON.stringify(new Request('https://e.com/', {headers: {'X-Token': 'a'}}).headers.getAll())"),
              R"({"X-Token":"a"})");

    eval("var h = new Headers({ignored: 'yes'}); h.set('A', '1'); h.set('a', '2'); h.set('a', '3');");
    // Names are case-sensitive, so A and a are separate entries, and the second write to a
    // replaces 2 with 3. The object given to the Headers constructor has left no entry.
    EXPECT_EQ(text("JSON.stringify([h.getAll(), h.get('A'), h.get('b')])"), R"([{"A":"1","a":"3"},"1",null])");
    eval("h.delete('A')");
    EXPECT_EQ(text("JSON.stringify(new Request('https://e.com/', {headers: h}).headers.getAll())"), R"({"a":"3"})");
}

TEST_F(RequestObjects, MethodAndBodyKinds) {
    struct BodyCase {
        const char* init;
        const char* method;
        std::optional<std::string> bytes;
        const char* text;  // JSON.stringify of request.text()
    };
    // A body is accepted with GET as well, and the method keeps its spelling, as in patch. Null
    // and a cyclic object, which has no JSON form, give no body. For URLSearchParams the stored
    // bytes and text() differ: the bytes are the encoded q=a+b, the text is the plain q=a b.
    const BodyCase cases[] = {
        {"{method: 'POST', body: 'héllo'}", "POST", "héllo", R"("héllo")"},
        {"{method: 'patch', body: {a: 1, b: [true]}}", "patch", R"({"a":1,"b":[true]})", R"("{\"a\":1,\"b\":[true]}")"},
        {"{body: 42}", "GET", "42", R"("42")"},
        {"{body: false}", "GET", "false", R"("false")"},
        {"{body: null}", "GET", std::nullopt, "undefined"},
        {"{body: (() => { const p = new URLSearchParams(); p.append('q', 'a b'); return p; })()}", "GET", "q=a+b",
         R"("q=a b")"},
        {"{body: (() => { const o = {}; o.self = o; return o; })()}", "GET", std::nullopt, "undefined"},
        {"undefined", "GET", std::nullopt, "undefined"},
    };
    for (const auto& bodyCase : cases) {
        SCOPED_TRACE(bodyCase.init);
        eval(std::string("var r = new Request('https://e.com/', ") + bodyCase.init + ")");
        auto native = HostClass<Request>::unwrap(context().objectForKey("r"));
        ASSERT_TRUE(native);
        EXPECT_EQ(native->parts().method, bodyCase.method);
        EXPECT_EQ(native->parts().body, bodyCase.bytes);
        EXPECT_EQ(text("r.method"), bodyCase.method);
        // JSON.stringify gives undefined when text() does, which becomes the word "undefined"
        // without quotes.
        EXPECT_EQ(text("JSON.stringify(r.text())"), bodyCase.text);
        // Reading marks the request as used even when it had no body.
        EXPECT_TRUE(eval("r.bodyUsed").toBool());
    }
}

TEST_F(RequestObjects, UrlHeadersCopyFormDataAndClone) {
    eval("var r = new Request('https://e.com/a?b=1', {method: 'PUT', body: 'x', headers: {A: '1'}});"
         "var copy = r.headers; copy.set('B', '2');");
    // The headers getter hands out a copy, so the B set on it does not reach the request.
    EXPECT_EQ(text("JSON.stringify(r.headers.getAll())"), R"({"A":"1"})");
    // The array is evaluated from left to right, so formData() has already marked the body as used
    // when bodyUsed is read.
    EXPECT_EQ(text("JSON.stringify([r.formData(), r.bodyUsed])"), "[null,true]");

    eval("var c = r.clone();");
    // The clone is taken after r was read, so its text() gives nothing. Inside an array
    // JSON.stringify writes undefined as null, which is how the missing text and signal appear.
    // The native parts below still hold the body.
    EXPECT_EQ(text("JSON.stringify([c.url, c.method, c.headers.getAll(), c.text(), c.bodyUsed, c.signal])"),
              R"(["https://e.com/a?b=1","PUT",{"A":"1"},null,true,null])");
    EXPECT_EQ(HostClass<Request>::unwrap(context().objectForKey("c"))->parts().body, "x");

    // An unusable address reads back as empty text, and a later valid one is still accepted.
    EXPECT_EQ(text("r.url = 'not a url'; r.url"), "");
    EXPECT_EQ(text("r.url = 'https://other.org/'; r.url"), "https://other.org/");
    EXPECT_EQ(text("new Request('').url"), "");
}

TEST_F(RequestObjects, BlobReadsItsTextAndBytes) {
    ASSERT_TRUE(awaitPromise("new Blob(['a', 'b'], {type: 'text/plain'}).text()"));
    // The array is not joined as a list of parts; it becomes text the way a script converts an
    // array, with a comma.
    EXPECT_EQ(text("outcome"), "a,b");
    ASSERT_TRUE(awaitPromise("new Blob('é!').arrayBuffer()"));
    // The bytes are UTF-8: é takes two, 195 and 169, and the exclamation mark is 33.
    EXPECT_EQ(text("JSON.stringify([outcome instanceof ArrayBuffer, Array.from(new Uint8Array(outcome))])"),
              "[true,[195,169,33]]");
    ASSERT_TRUE(awaitPromise("new Request('https://e.com/', {body: 'xyz'}).blob()"));
    // Keeps the blob in a global of its own, because the next awaitPromise() resets outcome.
    EXPECT_TRUE(eval("var made = outcome; made instanceof Blob").toBool());
    ASSERT_TRUE(awaitPromise("made.text()"));
    EXPECT_EQ(text("outcome"), "xyz");
    EXPECT_TRUE(eval("new Request('https://e.com/').blob() === undefined").toBool());
}

TEST_F(RequestObjects, BlobBytesIgnoreReplacedBufferConstructors) {
    // Saves the real constructors first, as the replacements and the checks both rely on them.
    eval("var RealArrayBuffer = ArrayBuffer, RealUint8Array = Uint8Array; var big = 'x'.repeat(4096);");
    // The first pair gives an object that is no buffer and a view twice too long; the second gives
    // a view of one byte. Neither may change the 4096 bytes that come back.
    for (const char* replacement : {"ArrayBuffer = function () { return {}; }; Uint8Array = function () { return new RealUint8Array(8192); };",
                                    "Uint8Array = function () { return new RealUint8Array(1); };"}) {
        SCOPED_TRACE(replacement);
        eval(replacement);
        ASSERT_TRUE(awaitPromise("new Blob(big).arrayBuffer()"));
        EXPECT_EQ(text("JSON.stringify([outcome instanceof RealArrayBuffer, outcome.byteLength,"
                       " new RealUint8Array(outcome).every(b => b === 120)])"),
                  "[true,4096,true]");
        // Restores both names so that the next replacement starts from the real constructors.
        eval("ArrayBuffer = RealArrayBuffer; Uint8Array = RealUint8Array;");
    }
}

TEST_F(RequestObjects, SignalsRunTheirHandlersOnEveryAbort) {
    auto signal = HostClass<AbortSignal>::unwrap(eval("var s = new AbortSignal(); s"));
    ASSERT_TRUE(signal);
    int runs = 0;
    signal->addAbortHandler([&] { ++runs; });
    // Writing false runs no handler, while each write of true does, even when the signal is
    // already aborted: two runs.
    eval("s.aborted = false; s.aborted = true; s.aborted = true;");
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(eval("s.aborted").toBool());

    eval("var c = new AbortController(); var first = c.signal;");
    EXPECT_TRUE(eval("c.signal === first && first.aborted === false").toBool());
    auto controllerSignal = HostClass<AbortSignal>::unwrap(context().objectForKey("first"));
    controllerSignal->addAbortHandler([&] { ++runs; });
    eval("c.abort(); c.abort();");
    // Both handlers share the counter, so two more aborts bring it from 2 to 4.
    EXPECT_EQ(runs, 4);
    EXPECT_TRUE(eval("first.aborted").toBool());

    // Only another signal replaces the controller's.
    eval("c.signal = 'nothing'; var kept = c.signal === first; c.signal = s;");
    EXPECT_TRUE(eval("kept && c.signal === s").toBool());

    EXPECT_TRUE(eval("var r = new Request('https://e.com/', {signal: first}); r.signal.aborted").toBool());
    // Writing something other than a signal clears the request's signal, unlike the controller,
    // which keeps its own.
    EXPECT_TRUE(eval("r.signal = 5; r.signal === undefined && new Request('https://e.com/').signal === undefined").toBool());
}

TEST_F(RequestObjects, FormDataIsABodyKindWithoutAGlobal) {
    EXPECT_EQ(text("typeof FormData"), "undefined");
    // The runtime does not install this constructor, so the test adds it to the context itself.
    FormDataAPI::install(context());
    eval("var f = new FormData(); f.append('a', '1'); f.append('a', '2');");
    EXPECT_EQ(text("JSON.stringify([f.get('a'), f.get('b')])"), R"(["1",null])");
    auto native = request("new Request('https://e.com/', {method: 'POST', body: f})");
    ASSERT_TRUE(native->body());
    EXPECT_EQ(native->body()->kind(), RequestBody::Kind::formData);
    // The native body knows its kind, but the parts carry no bytes for form data.
    EXPECT_FALSE(native->parts().body);
}

}  // namespace
}  // namespace JavascriptRuntime
