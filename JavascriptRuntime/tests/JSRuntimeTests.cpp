/*
 * Checks what a script finds in a new runtime and what is left once that runtime is destroyed. The
 * release tests take a context handle first, some of them start timers or a fetch, then they drop
 * the runtime and question the surviving context and the test loop. After releaseRuntime() the
 * fixture's eval(), text() and runtime() must not be called, since they go through the pointer
 * that was just reset.
 */
#include "ScriptFixture.hpp"

#include <chrono>

namespace JavascriptRuntime {
namespace {

using namespace std::chrono_literals;

using Runtime = testing::ScriptTest;

TEST_F(Runtime, InstallsTheHostGlobalsAndNoExceptionHandler) {
    EXPECT_EQ(text("JSON.stringify([typeof Blob, typeof AbortSignal, typeof AbortController, typeof Request, typeof fetch,"
                   " typeof Headers, typeof URLSearchParams, typeof URL, typeof console.log, typeof setTimeout,"
                   " typeof setInterval, typeof clearTimeout, typeof clearInterval, typeof TextEncoder,"
                   " typeof crypto.randomUUID, typeof FormData])"),
              R"(["function","function","function","function","function","function","function","function","function",)"
              R"("function","function","function","function","function","function","undefined"])");
    EXPECT_TRUE(eval("new Blob('x') instanceof Blob && !(new Blob('x') instanceof URL) && Blob.name === 'Blob'"
                     " && Blob.prototype.constructor === Blob && !({} instanceof Headers)").toBool());
    EXPECT_EQ(text("try { Headers() } catch (e) { e.name + ': ' + e.message }"), "TypeError: Constructor Headers requires 'new'");
    // Goes straight to the context, because eval() would report the exception as a test failure.
    // The exception must still be pending afterwards.
    context().evaluateScript("throw new Error('kept')");
    ASSERT_TRUE(context().exception());
}

TEST_F(Runtime, ReleaseClearsTheFifteenGlobalsInInstallationOrder) {
    auto context = runtime().contextHandle();
    std::string names;
    for (const auto name : JSRuntime::kHostGlobals) names += std::string(names.empty() ? "" : ",") + "'" + std::string(name) + "'";
    // Swaps the globals for accessors that log a write and then delete themselves. The order of
    // writes thus becomes visible, and the typeof in the log shows that the value written was
    // undefined. Deleting works because the accessors are configurable.
    eval("var order = [];"
         "for (const name of [" + names + "]) Object.defineProperty(globalThis, name, {configurable: true,"
         " get() { return 'still here' }, set(value) { order.push(name + ':' + typeof value); delete globalThis[name]; }});");
    releaseRuntime();
    EXPECT_EQ(context->evaluateScript("order.join()").toString(),
              "Blob:undefined,AbortSignal:undefined,AbortController:undefined,Request:undefined,fetch:undefined,"
              "Headers:undefined,URLSearchParams:undefined,URL:undefined,console:undefined,setTimeout:undefined,"
              "setInterval:undefined,clearTimeout:undefined,clearInterval:undefined,TextEncoder:undefined,"
              "crypto:undefined");
}

TEST_F(Runtime, ReleaseLeavesTheGlobalsUndefined) {
    auto context = runtime().contextHandle();
    releaseRuntime();
    for (const auto name : JSRuntime::kHostGlobals) {
        EXPECT_TRUE(context->objectForKey(name).isUndefined()) << name;
        // The property itself must survive: release writes undefined and does not delete the name.
        EXPECT_TRUE(context->globalObject().hasProperty(name)) << name;
    }
}

TEST_F(Runtime, ReleaseCancelsPendingTimers) {
    auto context = runtime().contextHandle();
    eval("var fired = 0; setTimeout(() => fired++, 100); setInterval(() => fired++, 10);");
    // In 25 ms the interval fires at 10 and 20 ms, while the timeout at 100 ms is still waiting,
    // so fired is 2.
    loop_.advance(25ms);
    EXPECT_EQ(eval("fired").toNumber(), 2);
    releaseRuntime();
    EXPECT_EQ(loop_.pendingTimers(), 0u);
    // One second would be enough for the timeout and many more ticks, so an unchanged count proves
    // that both timers are gone.
    loop_.advance(1s);
    EXPECT_EQ(context->evaluateScript("fired").toNumber(), 2);
}

class RuntimeOverMockClient : public testing::ScriptTest {
protected:
    RuntimeOverMockClient()
        : ScriptTest(std::make_shared<MockClient>(*platform::foundation::URL::parse("https://canned.example/"), "{}", 200)) {}
};

TEST_F(RuntimeOverMockClient, ReleaseCancelsFetchesInFlight) {
    auto context = runtime().contextHandle();
    startPromise("fetch('https://canned.example/')");
    loop_.runUntilIdle();
    // The loop is idle but the transfer has not finished, so the release below happens in the
    // middle of a fetch.
    EXPECT_EQ(runtime().fetchAPI().transfersInFlight(), 1u);
    releaseRuntime();
    loop_.runUntilIdle();
    EXPECT_EQ(loop_.pendingTimers(), 0u);
    loop_.advance(1s);
    // The promise is neither fulfilled nor rejected after the release, since both outcomes would
    // set settled.
    EXPECT_FALSE(context->objectForKey("settled").toBool());
}

}  // namespace
}  // namespace JavascriptRuntime
