/*
 * Builds engine environments from small fake scripts and observes, through script globals, which
 * of them ran and in what order. The loader passed to makeEnvironment decides what is found, so a
 * failing or missing script is made by editing a copy of the script map. Engine-wide calls run as
 * tasks on the fixture's loop, and their value or error is read from the finished task. The last
 * test uses the real bundle lookup, whose failure is reported once per process.
 */
#include "EngineFixture.hpp"

#include "MXCore/ErrorReporting.hpp"

#include "JavascriptRuntime/JSPromiseError.hpp"
#include "platform/foundation/LogCapture.hpp"

#include <gtest/gtest.h>

namespace MXCore {
namespace {

using namespace MXCore::testing;
using platform::runtime::Task;

// The map sorts by name, so its order says nothing about loading. The first script creates
// `loaded` and "client" pushes to it without a check, so it depends on the first. The core script
// creates the list when it is missing, because it also runs alone. Its Checker keeps the arguments
// it was given and answers with the number 1.
const std::map<std::string, std::string> kRecordingScripts{
    {"umd-gc-core-2.25.7_ios", "self.loaded = ['gc']; self.definedThroughSelf = 1;"},
    {"client", "loaded.push('client');"},
    {"merivox.core_f34ec9fb_MR-4427", "(self.loaded = self.loaded || []).push('core');"
                                      "self.Checker = { checkForPaidSubscription: async (...args) => {"
                                      "  self.received = args; return 1; } };"},
};

class EngineEnvironment : public ::testing::Test {
protected:
    // The script's value comes back as text, which is why the callers wrap lists in
    // JSON.stringify.
    std::string evaluate(MXCoreEnvironment& environment, const char* script) {
        return environment.context().evaluateScript(script).toString();
    }
    platform::runtime::TestLoop loop_;
};

TEST_F(EngineEnvironment, EvaluatesTheAdapterScriptsOnlyWithTheAdapterFlag) {
    auto withAdapter = makeEnvironment(fakeScripts(kRecordingScripts), true);
    EXPECT_EQ(evaluate(*withAdapter, "JSON.stringify(loaded)"), R"(["gc","client","core"])");
    // The script set the name as a property of `self`; reading it bare works only if `self` is the
    // global object.
    EXPECT_EQ(evaluate(*withAdapter, "typeof definedThroughSelf"), "number") << "self is the global object";

    auto coreOnly = makeEnvironment(fakeScripts(kRecordingScripts), false);
    EXPECT_EQ(evaluate(*coreOnly, "JSON.stringify(loaded)"), R"(["core"])");
}

TEST_F(EngineEnvironment, AScriptThatThrowsIsLoggedAndTheNextOneStillLoads) {
    // Must exist before the environment is made, because the scripts run, and the exception is
    // logged, during that construction.
    platform::foundation::LogCapture capture;
    auto scripts = kRecordingScripts;
    scripts["client"] = "throw new Error('client broke');";
    auto environment = makeEnvironment(fakeScripts(scripts), true);
    // "client" is skipped and "core" still ran, unlike a missing script, which ends the loading.
    EXPECT_EQ(evaluate(*environment, "JSON.stringify(loaded)"), R"(["gc","core"])");
    std::size_t lines = 0;
    for (const auto& message : capture.messages()) {
        // The exception's text is logged private.
        if (message.find("🚇🖍️ context exception: ") != std::string::npos) ++lines;
    }
    EXPECT_EQ(lines, 1u);
}

TEST_F(EngineEnvironment, AMissingScriptStopsTheLoadingThere) {
    // The core script is still in the map, so its absence from `loaded` shows that loading stopped
    // at the gap and did not step over it. The loader's exception does not leave the constructor
    // either.
    auto scripts = kRecordingScripts;
    scripts.erase("client");
    auto environment = makeEnvironment(fakeScripts(scripts), true);
    EXPECT_EQ(evaluate(*environment, "JSON.stringify(loaded)"), R"(["gc"])");
    EXPECT_TRUE(environment->isEngineAvailable()) << "the bundle itself was there";
}

TEST_F(EngineEnvironment, EngineWideCallsGoToTheEngineGlobals) {
    auto environment = makeEnvironment(fakeScripts(kRecordingScripts), true);
    auto paid = runOnEngine(loop_, [environment]() -> Task<bool> {
        co_return co_await environment->checkForPaidSubscription("a", "b");
    });
    // The script returned the number 1, which arrives as true.
    EXPECT_TRUE(paid.result());
    // Two arguments go in and three reach the script, with an empty string in the middle.
    EXPECT_EQ(evaluate(*environment, "JSON.stringify(received)"), R"(["a","","b"])");

    // The fake scripts define no grammarCheckerCore, so this call has nothing to reach. The
    // failure stays in the task and is thrown by result() below, not by runOnEngine.
    auto word = runOnEngine(loop_, [environment]() -> Task<void> { co_await environment->addWordToDictionary("w"); });
    try {
        word.result();
        FAIL() << "no grammarCheckerCore, no success";
    } catch (const JavascriptRuntime::JSPromiseError& error) {
        EXPECT_EQ(error.domain(), "grammarCheckerCore");
        EXPECT_EQ(error.code(), 1);
    }
}

TEST_F(EngineEnvironment, AMissingBundleIsReportedAndTheEngineIsUnavailable) {
    EXPECT_FALSE(findEngineBundle({"/nonexistent", ""}));
    std::vector<std::string> reports;
    // The reporter holds `reports` by reference, so it is taken out again below before that vector
    // goes out of scope.
    setErrorReporter([&](const std::string& message, const std::exception& error, const ReportLocation& location) {
        reports.push_back(message + " | " + error.what() + " | " + location.file);
    });
    // The test executable's folders hold no resource bundle.
    auto environment = makeEnvironment(bundleScriptLoader(), true);
    auto again = makeEnvironment(bundleScriptLoader(), false);
    setErrorReporter(nullptr);

    // Two environments were made but the lookup runs once. An earlier use of bundleScriptLoader()
    // in the same process would take this one report away from the test.
    ASSERT_EQ(reports.size(), 1u) << "looked up and reported once per process";
    EXPECT_NE(reports[0].find("unable to find bundle named merivox-core-apple_MXCore"), std::string::npos);
    EXPECT_NE(reports[0].find("MXCore/EngineResources"), std::string::npos);
    EXPECT_FALSE(environment->isEngineAvailable());
    EXPECT_FALSE(again->isEngineAvailable());

    // The application goes on; every engine call fails with its error.
    try {
        // create() itself throws; no task has to run for the error to show.
        TextField::create(fieldConfig("a1"), adapterConfig(), environment);
        FAIL() << "a text field without an engine";
    } catch (const TextFieldError& error) {
        EXPECT_EQ(error.category(), TextFieldError::Category::invalidJSContext);
    }
}

}  // namespace
}  // namespace MXCore
