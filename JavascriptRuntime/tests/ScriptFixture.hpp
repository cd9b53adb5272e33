#pragma once

#include "JavascriptRuntime/JSRuntime.hpp"
#include "JavascriptRuntime/MockClient.hpp"

#include "platform/runtime/TestLoop.hpp"
#include "testing/TemporaryHome.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace JavascriptRuntime::testing {

// A runtime on the test loop, with helpers that run scripts and wait for the
// promises they give. Log entries go to a fresh temporary home.
class ScriptTest : public ::testing::Test {
protected:
    explicit ScriptTest(std::shared_ptr<HTTPClient> client = std::make_shared<URLSessionClient>())
        : runtime_(std::make_unique<JSRuntime>(std::move(client))) {}

    JSRuntime& runtime() { return *runtime_; }
    JSContext& context() { return runtime_->context(); }
    void releaseRuntime() { runtime_.reset(); }

    JSValue eval(std::string_view source) {
        context().setException(std::nullopt);
        JSValue result = context().evaluateScript(source);
        if (auto exception = context().exception()) ADD_FAILURE() << "script threw: " << exception->toString();
        return result;
    }
    std::string text(std::string_view source) { return eval(source).toString(); }
    // The JSON of what `source` evaluates to.
    std::string json(std::string_view source) { return eval(source).toJSONText().value_or("<no JSON>"); }

    // Evaluates `source` (a promise) and records its settlement in the globals
    // `settled` (true once settled), `fulfilled` and `outcome`.
    void startPromise(std::string_view source) {
        eval("var settled = false, fulfilled = undefined, outcome = undefined;");
        context().setObject(eval(source), "pending");
        eval("Promise.resolve(pending).then(v => { settled = true; fulfilled = true; outcome = v; },"
             " e => { settled = true; fulfilled = false; outcome = e; })");
    }
    bool isSettled() { return context().objectForKey("settled").toBool(); }
    // Waits (for real network work too) until the promise has settled.
    bool awaitPromise(std::string_view source) {
        startPromise(source);
        return loop_.runUntil([this] { return isSettled(); });
    }

    platform::runtime::TestLoop loop_;
    test_support::TemporaryHome home_;

private:
    std::unique_ptr<JSRuntime> runtime_;
};

}  // namespace JavascriptRuntime::testing
