/*
 * Drives the coroutine helpers that call a script function and wait for its promise, and checks
 * the value, error or cancellation they end with. The fixture defines a small script engine; a
 * test wraps a helper call in a task, pumps the test loop until nothing is left to do, and then
 * reads the task's result. The cancellation tests start their tasks themselves, because they have
 * to step in before the task has completed.
 */
#include "JavascriptRuntime/JSActor.hpp"
#include "JavascriptRuntime/PromiseHelpers.hpp"
#include "JavascriptRuntime/ValueBridge.hpp"

#include "platform/runtime/TestLoop.hpp"

#include <gtest/gtest.h>

namespace JavascriptRuntime {
namespace {

using platform::runtime::Task;

class PromiseHelpers : public ::testing::Test {
protected:
    PromiseHelpers() {
        // The script uses var so that both names become properties of the global object, where the
        // helpers can look them up. The later method stores its resolve function in a global,
        // which lets a test settle the promise long after the call.
        context_->evaluateScript(R"(
            var engine = {
                check: async text => ({echo: text, length: text.length}),
                none: () => undefined,
                nothing: () => null,
                throws: () => { throw new Error('sync') },
                number: () => 5,
                reject: value => Promise.reject(value),
                later: () => new Promise(resolve => { globalThis.resolveLater = resolve; }),
            };
            var twice = async n => n * 2;
        )");
    }

    // Runs `body` as a task on the engine's executor until it is done.
    template <class F>
    Task<JSValue> run(F body) {
        auto task = JSActor::shared().run(std::move(body));
        loop_.runUntilIdle();
        // A fatal ASSERT needs a function that returns void, so this records the failure and
        // carries on.
        EXPECT_TRUE(task.isCompleted());
        return task;
    }

    // The error a helper call ends with.
    template <class F>
    JSPromiseError errorOf(F body) {
        // The error is thrown again by result(), not by run(), so just that call sits in the try
        // block.
        auto task = run(std::move(body));
        try {
            task.result();
        } catch (const JSPromiseError& error) {
            return error;
        }
        ADD_FAILURE() << "no JSPromiseError";
        // Code -1 matches neither of the codes the tests expect (0 and 1), so a call that wrongly
        // succeeds also fails the checks after it.
        return JSPromiseError("", -1, {});
    }

    JSValue value(std::string_view source) { return context_->evaluateScript(source); }
    JSArguments text(std::string_view argument) { return {context_->makeString(argument)}; }

    platform::runtime::TestLoop loop_;
    std::shared_ptr<JSContext> context_ = JSContext::create();
};

TEST_F(PromiseHelpers, GiveTheResolvedValue) {
    auto context = context_;
    // The lambda captures the shared pointer by value, so the coroutine body has its own hold on
    // the context.
    auto task = run([context]() -> Task<JSValue> {
        // Names as variables: g++ 12 cannot keep a string literal across co_await.
        std::string object = "engine", method = "check";
        JSArguments arguments{context->makeString("héllo")};
        JSValue result = co_await invokeAsyncMethod(*context, object, method, arguments);
        co_return result;
    });
    // The length is 5 because script strings count UTF-16 units; the same text is 6 bytes in
    // UTF-8.
    EXPECT_EQ(encodeToJSONData(task.result()), R"({"echo":"héllo","length":5})");

    auto doubled = run([context]() -> Task<JSValue> {
        std::string name = "twice";
        // An argument list as a variable: g++ 12 cannot keep a braced list across co_await either.
        JSArguments arguments{context->makeNumber(21)};
        co_return co_await callAsyncFunction(*context, name, arguments);
    });
    EXPECT_EQ(doubled.result().toNumber(), 42);

    // This overload takes the object itself in place of a context and a global name.
    JSValue engine = value("engine");
    auto viaValue = run([engine, context]() -> Task<JSValue> {
        std::string method = "check";
        JSArguments arguments{context->makeString("x")};
        co_return co_await invokeAsyncMethod(engine, method, arguments);
    });
    EXPECT_EQ(viaValue.result().property("echo").toString(), "x");
}

TEST_F(PromiseHelpers, CallsThatGiveNoPromiseFailWithCodeOne) {
    auto context = context_;
    // These are the ways to get no promise: undefined, null, a synchronous throw, a plain number,
    // and a method that does not exist. They must end in the same error, so a caller can't tell
    // them apart by domain, code or description.
    for (const char* method : {"none", "nothing", "throws", "number", "missing"}) {
        SCOPED_TRACE(method);
        auto error = errorOf([context, method]() -> Task<JSValue> {
            std::string object = "engine";
            co_return co_await invokeAsyncMethod(*context, object, method, {});
        });
        // With a context and a global name, the domain is the name of the object, not of the
        // method.
        EXPECT_EQ(error.domain(), "engine");
        EXPECT_EQ(error.code(), 1);
        EXPECT_EQ(error.localizedDescription(), "invokeAsyncMethod failed or returned an unexpected value.");
        EXPECT_EQ(error.userInfo().size(), 1u);
    }

    auto global = errorOf([context]() -> Task<JSValue> {
        std::string name = "missing";
        co_return co_await callAsyncFunction(*context, name, {});
    });
    // Without an object, the name of the function becomes the domain.
    EXPECT_EQ(global.domain(), "missing");
    EXPECT_EQ(global.localizedDescription(), "callAsyncFunction failed or returned an unexpected value.");

    // Here the function value is passed directly, so the name serves as a label: it turns up as
    // the error's domain.
    JSValue none = value("engine.none");
    auto onValue = errorOf([none]() -> Task<JSValue> {
        std::string name = "none";
        co_return co_await callAsyncFunction(none, name, {});
    });
    EXPECT_EQ(onValue.domain(), "none");
    EXPECT_EQ(onValue.code(), 1);
    EXPECT_EQ(onValue.localizedDescription(), "JavaScript execution failed or returned an unexpected value.");

    // The synchronous call reports the exception and gives undefined.
    context_->setException(std::nullopt);
    // The exception was cleared just before, so the one found afterwards must come from this call.
    EXPECT_TRUE(callFunction(*context_, "missing", {}).isUndefined());
    EXPECT_TRUE(context_->exception());
    // The synchronous call does not wait: for an async function it hands back the promise itself.
    EXPECT_EQ(callFunction(*context_, "twice", {context_->makeNumber(1)}).property("constructor").property("name").toString(),
              "Promise");
}

TEST_F(PromiseHelpers, RejectionsGiveCodeZeroWithUserInfoFromTheValue) {
    struct RejectionCase {
        const char* reason;
        const char* userInfo;
    };
    // An object with enumerable properties of its own gives exactly those. One without them gives
    // message, name and reason as text, so a missing field reads "undefined". That is why the
    // plain Error has three entries, while the TypeError with an added reason has one: its message
    // is not enumerable. Primitive values end up as text under NSLocalizedDescription.
    const RejectionCase cases[] = {
        {"new Error('bad')", R"({"message":"bad","name":"Error","reason":"undefined"})"},
        {"(() => { const e = new TypeError('t'); e.reason = 'TooManyErrors'; return e; })()", R"({"reason":"TooManyErrors"})"},
        {"({reason: 'TimeoutError', status: 504})", R"({"reason":"TimeoutError","status":504})"},
        {"({})", R"({"message":"undefined","name":"undefined","reason":"undefined"})"},
        {"'oops'", R"({"NSLocalizedDescription":"oops"})"},
        {"undefined", R"({"NSLocalizedDescription":"undefined"})"},
        {"404", R"({"NSLocalizedDescription":"404"})"},
    };
    for (const auto& rejection : cases) {
        SCOPED_TRACE(rejection.reason);
        JSValue engine = value("engine");
        JSValue reason = value(rejection.reason);
        auto error = errorOf([engine, reason]() -> Task<JSValue> {
            std::string method = "reject";
            JSArguments arguments{reason};
            co_return co_await invokeAsyncMethod(engine, method, arguments);
        });
        // For a call on an object value the domain is the method name, as there is no object name
        // to use. Code 0 marks a rejection, in contrast to code 1 for a call that gave no promise.
        EXPECT_EQ(error.domain(), "reject");
        EXPECT_EQ(error.code(), 0);
        EXPECT_EQ(error.userInfo().dump(), rejection.userInfo);
    }
    auto text = getErrorFrom("engine", value("'plain words'"));
    EXPECT_EQ(text.localizedDescription(), "plain words");
    EXPECT_STREQ(text.what(), "plain words");
}

TEST_F(PromiseHelpers, CancellingTheWaitEndsItAndIgnoresALateSettlement) {
    auto context = context_;
    auto task = JSActor::shared().run([context]() -> Task<JSValue> {
        std::string object = "engine", method = "later";
        co_return co_await invokeAsyncMethod(*context, object, method, {});
    });
    // Runs the task up to its wait. Cancelling before this would test the case where the call is
    // not made at all.
    loop_.runUntilIdle();
    ASSERT_FALSE(task.isCompleted());
    task.cancel();
    loop_.runUntilIdle();
    ASSERT_TRUE(task.isCompleted());
    EXPECT_THROW(task.result(), platform::runtime::CancellationError);

    // Settles the promise after the wait has ended. The result must stay a cancellation and not
    // turn into the late value.
    value("resolveLater({late: true})");
    loop_.runUntilIdle();
    EXPECT_THROW(task.result(), platform::runtime::CancellationError);
}

TEST_F(PromiseHelpers, AnAlreadyCancelledTaskMakesNoCall) {
    auto context = context_;
    value("var calls = 0; engine.count = async () => ++calls;");
    auto task = JSActor::shared().run([context]() -> Task<JSValue> {
        std::string object = "engine", method = "count";
        co_return co_await invokeAsyncMethod(*context, object, method, {});
    });
    // The loop has not run since the task was created, so the body finds itself cancelled when it
    // gets its turn. The zero count shows that the script function was not entered.
    task.cancel();
    loop_.runUntilIdle();
    EXPECT_THROW(task.result(), platform::runtime::CancellationError);
    EXPECT_EQ(value("calls").toNumber(), 0);
}

}  // namespace
}  // namespace JavascriptRuntime
