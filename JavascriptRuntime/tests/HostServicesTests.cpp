/*
 * Checks the console, crypto, text encoder and timer objects through the scripts that use them.
 * Results are mostly turned into JSON or joined text inside the script, so that one string
 * comparison covers several values. Console output is read back from a log capture, and timers run
 * on the loop's virtual clock, which moves only when a test advances it.
 */
#include "ScriptFixture.hpp"

#include "platform/foundation/LogCapture.hpp"

#include <JavaScriptCore/JavaScript.h>

#include <chrono>

// A full collection, now (exported by the engine for tests).
extern "C" void JSSynchronousGarbageCollectForDebugging(JSContextRef context);

namespace JavascriptRuntime {
namespace {

using namespace std::chrono_literals;
using platform::foundation::LogCapture;
using platform::foundation::LogLevel;

using Console = testing::ScriptTest;

// Several arguments still make one entry, and its text is private whatever was passed. warn shares
// the error level with error, and log maps to notice.
TEST_F(Console, LogsOnePrivateLinePerCallAtItsLevel) {
    LogCapture capture;
    eval("console.log('secret user text', 'second'); console.info({a: 1}); console.warn('w'); console.error('e');");
    const auto entries = capture.entries();
    // Must stop the test on a mismatch, because the loop below indexes levels by the entry's
    // position.
    ASSERT_EQ(entries.size(), 4u);
    const LogLevel levels[] = {LogLevel::notice, LogLevel::info, LogLevel::error, LogLevel::error};
    for (std::size_t index = 0; index < entries.size(); ++index) {
        EXPECT_EQ(entries[index].subsystem, "JSRuntime");
        EXPECT_EQ(entries[index].category, "Console");
        EXPECT_EQ(entries[index].message, "🚇 <private>");
        EXPECT_EQ(entries[index].level, levels[index]) << index;
    }
    EXPECT_FALSE(capture.contains("secret"));
}

using Crypto = testing::ScriptTest;

TEST_F(Crypto, DigestIsSha256OfTheBytes) {
    // The helper relies on plain arrays: map on a typed array would turn the hex texts back into
    // numbers. padStart keeps two digits for each byte, so 10 becomes "0a".
    eval("var hex = bytes => bytes.map(b => b.toString(16).padStart(2, '0')).join('');"
         "var abc = new TextEncoder().encode('abc');");
    EXPECT_EQ(text("hex(crypto.subtle.digest('SHA-256', abc))"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(text("hex(crypto.subtle.digest('SHA-256', new Uint8Array([97, 98, 99])))"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The algorithm name is matched with its exact case, and each element must be a whole number
    // that fits a byte: 300 and 1.5 are both refused, not wrapped or rounded.
    EXPECT_EQ(text("JSON.stringify([crypto.subtle.digest('sha-256', abc), crypto.subtle.digest('SHA-1', abc),"
                   " crypto.subtle.digest('SHA-256', [300]), crypto.subtle.digest('SHA-256', [1.5])])"),
              "[null,null,null,null]");
    // Reading crypto.subtle twice must give the same object.
    EXPECT_TRUE(eval("crypto.subtle === crypto.subtle && Array.isArray(abc)").toBool());
}

TEST_F(Crypto, CipherIsAes128CbcWithPkcs7Padding) {
    eval("var hex = bytes => bytes.map(b => b.toString(16).padStart(2, '0')).join('');"
         "var bytes = h => h.match(/../g).map(b => parseInt(b, 16));"
         "var key = bytes('2b7e151628aed2a6abf7158809cf4f3c'); var iv = bytes('000102030405060708090a0b0c0d0e0f');");
    // The first block of the standard CBC example; a second block of padding follows.
    eval("var sealed = crypto.subtle.encrypt('AES-GCM', key, iv, bytes('6bc1bee22e409f96e93d7e117393172a'));");
    // Padding is added even to a full block, so 16 bytes of input become 32.
    EXPECT_EQ(text("sealed.length + ':' + hex(sealed.slice(0, 16))"), "32:7649abac8119b246cee98e9b12e9197d");
    EXPECT_EQ(text("hex(crypto.subtle.decrypt('AES-GCM', key, iv, sealed))"), "6bc1bee22e409f96e93d7e117393172a");

    // The text has 13 characters but 15 bytes in UTF-8, so this round trip covers padding of a
    // single byte.
    eval("var text = new TextEncoder().encode('Grüße, engine');"
         "var roundTrip = crypto.subtle.decrypt('AES-GCM', key, iv, crypto.subtle.encrypt('AES-GCM', key, iv, text));");
    EXPECT_EQ(text("JSON.stringify(roundTrip) === JSON.stringify(text)"), "true");

    // Empty input becomes one block of padding and decrypts to an empty array again, not to a
    // failure.
    eval("var empty = crypto.subtle.encrypt('AES-GCM', key, iv, []);");
    EXPECT_EQ(text("JSON.stringify([empty.length, crypto.subtle.decrypt('AES-GCM', key, iv, empty)])"), "[16,[]]");

    // The refusals in order: a 32-byte key, another algorithm name, an 8-byte initialisation
    // vector, a ciphertext that is not whole blocks, and a wrong key, which shows up as broken
    // padding.
    EXPECT_EQ(text("JSON.stringify(["
                   " crypto.subtle.encrypt('AES-GCM', key.concat(key), iv, text),"
                   " crypto.subtle.encrypt('AES-CBC', key, iv, text),"
                   " crypto.subtle.encrypt('AES-GCM', key, iv.slice(0, 8), text),"
                   " crypto.subtle.decrypt('AES-GCM', key, iv, sealed.slice(0, 15)),"
                   " crypto.subtle.decrypt('AES-GCM', key.map(b => b ^ 1), iv, empty)])"),
              "[null,null,null,null,null]");
}

TEST_F(Crypto, RandomValuesAndUUIDs) {
    // The values come back in a new array and the argument stays all zeros, unlike the web
    // standard, which fills the array it is given.
    eval("var zeros = new Uint8Array(16); var values = crypto.getRandomValues(zeros);");
    EXPECT_EQ(text("JSON.stringify([Array.isArray(values), values.length, values.every(v => typeof v === 'number'),"
                   " Array.from(zeros).every(v => v === 0), crypto.getRandomValues([])])"),
              "[true,16,true,true,[]]");
    // The argument has eight holes and no elements, so only its length can matter. In the next
    // check a length of 2.5 counts as 2.
    EXPECT_TRUE(eval("new Set(crypto.getRandomValues(new Array(8))).size > 1").toBool());
    // Past 8,192 values (65,536 bytes) the answer is the empty array of a failure, at once.
    EXPECT_EQ(text("JSON.stringify([8192, 8193, 2e7, 1e308, Infinity, NaN, -1, 2.5]"
                   ".map(n => crypto.getRandomValues({length: n}).length))"),
              "[8192,0,0,0,0,0,0,2]");

    eval("var a = crypto.randomUUID(), b = crypto.randomUUID();");
    EXPECT_TRUE(eval("/^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$/.test(a) && a !== b").toBool())
        << text("a");
}

// The encoding property can be overwritten on one encoder without changing how new ones start out.
TEST_F(Crypto, TextEncoderGivesUtf8Bytes) {
    EXPECT_EQ(text("var e = new TextEncoder(); e.encoding = 'latin1';"
                   " JSON.stringify([e.encode('é'), e.encode(''), e.encoding, new TextEncoder().encoding])"),
              R"([[195,169],[],"latin1","utf-8"])");
}

using Timers = testing::ScriptTest;

TEST_F(Timers, FireOnTheVirtualClock) {
    eval("var log = []; var once = setTimeout(() => { log.push('once'); Promise.resolve().then(() => log.push('job')); }, 250);"
         "var every = setInterval(() => log.push('tick'), 100);");
    // One millisecond short of the 250 ms timer: the interval has fired at 100 and 200 only.
    loop_.advance(249ms);
    EXPECT_EQ(text("log.join()"), "tick,tick");
    loop_.advance(1ms);
    // The promise job runs when the timer's call into the context returns.
    EXPECT_EQ(text("log.join()"), "tick,tick,once,job");
    // Brings the clock to 350 ms, which adds the tick due at 300.
    loop_.advance(100ms);
    EXPECT_EQ(text("log.join()"), "tick,tick,once,job,tick");

    // Either clear function accepts an id from either kind of timer. Clearing twice, after firing
    // or with an unknown id does nothing.
    eval("clearTimeout(every); clearInterval(every); clearTimeout(once); clearTimeout('unknown');");
    loop_.advance(1s);
    EXPECT_EQ(text("log.join()"), "tick,tick,once,job,tick");
    EXPECT_EQ(runtime().timerAPI().pendingCount(), 0u);

    EXPECT_TRUE(eval("/^[0-9A-F-]{36}$/.test(once) && once !== every").toBool());
}

// A missing delay counts as zero, and a string given in place of a function is never run as code:
// "code" is absent from the log.
TEST_F(Timers, ZeroDelaysCodeTextsAndClearingBeforeFiring) {
    eval("var log = []; setTimeout(() => log.push('zero'), 0); setTimeout(() => log.push('none'));"
         "var cleared = setTimeout(() => log.push('cleared'), 10); clearTimeout(cleared);"
         "setTimeout(\"log.push('code')\", 1); setTimeout(() => { throw new Error('in timer') }, 1);");
    // Starts from no pending exception, so the one found after the clock moves is the timer's own.
    context().setException(std::nullopt);
    loop_.advance(20ms);
    ASSERT_TRUE(context().exception());
    EXPECT_EQ(context().exception()->property("message").toString(), "in timer");
    EXPECT_EQ(text("log.join()"), "zero,none");
    // A timer whose callback throws is still removed from the pending set.
    EXPECT_EQ(runtime().timerAPI().pendingCount(), 0u);
}

TEST_F(Timers, DelaysPastTheClocksRangeNeverFire) {
    // The smallest of these delays, 9.3e12 ms, is 9.3e18 ns, just above the signed 64-bit limit of
    // about 9.22e18. A conversion that overflowed could give a time in the past and fire at once.
    eval("var fired = []; for (const delay of [Infinity, 1e16, 1e15, 9.3e12]) setTimeout(() => fired.push(delay), delay);"
         "setTimeout(() => fired.push('soon'), 10);");
    loop_.advance(24h);
    EXPECT_EQ(text("fired.join()"), "soon");
}

TEST_F(Timers, KeepTheirCallbackAliveUntilTheyFire) {
    // Once the outer function has returned, the script holds no reference to the callback or to
    // box; the pending timer alone must keep them from the collection below.
    eval("var fired = 0; (function () { const box = {n: 1}; setTimeout(() => { fired = box.n; }, 1000); })();");
    JSSynchronousGarbageCollectForDebugging(context().ref());
    loop_.advance(1s);
    EXPECT_EQ(eval("fired").toNumber(), 1);
}

}  // namespace
}  // namespace JavascriptRuntime
