/*
 * Exercises both AI tools from settings to request and from answer to result or error. The remote
 * tool talks to a loopback server that records what it receives, and the on-device tool talks to a
 * scripted model that does the same. Tasks advance only when the test loop is run, which lets one
 * test change and destroy the tools between asking and running. Request bodies and error messages
 * are compared as exact strings, so a change of wording in the tools must be repeated here.
 */
#include "backend/networking/BackendHosts.hpp"
#include "backend/networking/NetworkingError.hpp"
#include "backend/toolbox/AppleFoundationAITool.hpp"
#include "backend/toolbox/TamselAITool.hpp"
#include "backend/toolbox/ToolBoxError.hpp"

#include "platform/foundation/Json.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/ScriptedLanguageModel.hpp"
#include "testing/TaskResults.hpp"
#include "testing/TemporaryHome.hpp"

#include <gtest/gtest.h>

namespace SRToolBox {
namespace {

namespace foundation = platform::foundation;
namespace json = foundation::json;
namespace services = platform::services;
using platform::runtime::Task;
using SRNetworking::NetworkingError;
using test_support::failureOf;
using test_support::ScriptedResponse;

constexpr const char* kToolPath = "/api/tamsel/apps-generic-ai-tool/complete";

// Members are built in order of declaration: `hosts` needs the URL of `server`, so it has to stay
// after it.
class AIToolTest : public ::testing::Test {
protected:
    // Drives the loop until the task ends and returns the task itself, so that a test can read
    // either its result or its failure.
    Task<std::string> run(CoreAITool& tool, std::string prompt, std::string text = "T",
                          std::string language = "German") {
        auto task = tool.run(std::move(prompt), std::move(text), std::move(language));
        EXPECT_TRUE(test_support::runUntilCompleted(loop, task)) << "the run did not end";
        return task;
    }

    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    test_support::LoopbackServer server;
    SRNetworking::BackendHosts::Override hosts{SRNetworking::BackendHosts::allAt(server.url("/"))};
};

TEST_F(AIToolTest, TheRemoteToolPostsTheWholePromptToTheNamedModel) {
    server.respond("POST", kToolPath, ScriptedResponse::json(R"({"data":"Kürzer.","message":"ok"})"));
    TamselAITool tool(TamselAITool::ModelName::gpt_4_1, 0.4, "S");
    EXPECT_TRUE(tool.isAvailable());
    EXPECT_FALSE(tool.supportedLanguageCodes());

    EXPECT_EQ(run(tool, "P").result(), "Kürzer.");
    // Clearing the temperature must still put a number in the second request: 1.0.
    tool.setTemperature(std::nullopt);
    run(tool, "P").result();

    const auto requests = server.requests("POST", kToolPath);
    ASSERT_EQ(requests.size(), 2u);
    // The whole body is compared, which also fixes the order of the fields and shows that 0.4
    // survives the narrowing to float without extra digits.
    EXPECT_EQ(requests[0].body,
              R"({"prompt":"S\nYou MUST respond in German.\n\nP\n\nT","variables":{"modelName":"gpt-4.1","temperature":0.4}})");
    EXPECT_EQ(json::parse(requests[1].body)["variables"]["temperature"], 1.0);
    EXPECT_EQ(requests[0].header("platform-type"), "desktop-active");
}

// Whether an answer is usable depends on its data alone. Missing and null data fail, while an
// empty string succeeds even beside "success":false.
TEST_F(AIToolTest, TheRemoteToolNeedsDataInTheAnswer) {
    struct Case {
        const char* answer;
        std::optional<std::string> result;
    };
    const Case cases[] = {
        {R"({"message":"m"})", std::nullopt},
        {R"({"data":null,"success":true,"message":"m"})", std::nullopt},
        {R"({"data":"","message":"m","success":false})", ""},
        {R"({"data":"out","message":"m"})", "out"},
    };
    TamselAITool tool(TamselAITool::ModelName::gpt_4_1, 0.4, "S");
    for (const auto& c : cases) {
        server.respond("POST", kToolPath, ScriptedResponse::json(c.answer));
        const auto task = run(tool, "P");
        if (c.result) {
            EXPECT_EQ(task.result(), *c.result) << c.answer;
            continue;
        }
        const auto error = failureOf<NetworkingError>(task);
        ASSERT_TRUE(error) << c.answer;
        EXPECT_EQ(error->category(), NetworkingError::Category::emptyResponse);
        // The error is raised by the tool from its category alone, so it has no code, message or
        // underlying error to show.
        EXPECT_FALSE(error->code() || error->message() || error->underlyingError());
    }
}

TEST_F(AIToolTest, TheRemoteToolRefusesAnEmptyPromptAndPassesBackendErrorsOn) {
    TamselAITool tool(TamselAITool::ModelName::gpt_4_1, 0.4, "S");
    const auto empty = failureOf<ToolBoxError>(run(tool, ""));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->message(), "[Tamsel Model] Prompt can not be empty");
    // The refusal comes before any network traffic.
    EXPECT_EQ(server.requestCount(), 0u);

    server.respond("POST", kToolPath, ScriptedResponse::json("{}", 500));
    // An empty language is not refused; the run gets as far as the server and fails with its
    // status. The networking error arrives as it is, not wrapped in a ToolBoxError.
    const auto rejected = failureOf<NetworkingError>(run(tool, "P", ""));
    ASSERT_TRUE(rejected);
    EXPECT_EQ(rejected->category(), NetworkingError::Category::invalidStatusCode);
    EXPECT_EQ(rejected->code(), 500);
}

TEST(TamselModelNameTest, MatchesRawValuesExactly) {
    EXPECT_EQ(TamselAITool::modelNameFromRawValue("gpt-4.1"), TamselAITool::ModelName::gpt_4_1);
    EXPECT_EQ(TamselAITool::modelNameFromRawValue("us.amazon.nova.lite-v1:0"),
              TamselAITool::ModelName::us_amazon_nova_lite_v1);
    EXPECT_FALSE(TamselAITool::modelNameFromRawValue("GPT-4.1"));
    // The enumerator's spelling is not a raw value: "gpt_4_1" fails where "gpt-4.1" matches.
    EXPECT_FALSE(TamselAITool::modelNameFromRawValue("gpt_4_1"));
    // Every enumerator must survive the trip to its name and back, which catches a missing row or
    // a name used twice. The bound is the last enumerator, so one added after it needs the bound
    // moved.
    for (int index = 0; index <= static_cast<int>(TamselAITool::ModelName::us_amazon_nova_lite_v1); ++index) {
        const auto model = static_cast<TamselAITool::ModelName>(index);
        EXPECT_EQ(TamselAITool::modelNameFromRawValue(TamselAITool::rawValue(model)), model) << index;
    }
}

// No scripted model is installed here, so the tool meets the simulated system's own model, which
// reports an ineligible device.
TEST_F(AIToolTest, OnThisDesktopTheOnDeviceToolIsUnavailable) {
    AppleFoundationAITool tool(std::nullopt, "S", {});
    EXPECT_FALSE(tool.isAvailable());
    // An empty list, not nullopt: no language is supported, as opposed to no restriction.
    EXPECT_EQ(tool.supportedLanguageCodes(), std::vector<std::string>{});
    const auto error = failureOf<ToolBoxError>(run(tool, "P"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message(), "Foundation Model is not available for the system:\nunavailable(deviceNotEligible)");
}

TEST_F(AIToolTest, TheOnDeviceToolAsksTheModelWithInstructionsAndStructuredPrompt) {
    test_support::ScopedLanguageModel model;
    // The middle language has no code and must be left out, giving "en", "de".
    model->setSupportedLanguages({{"en"}, {std::nullopt}, {"de"}});
    model->answer({std::string("Kurz.")});
    const std::vector<services::LanguageModelTool> tools{{"lookup", "Finds words"}};
    AppleFoundationAITool tool(0.3, "S", tools);

    EXPECT_TRUE(tool.isAvailable());
    EXPECT_EQ(tool.supportedLanguageCodes(), (std::vector<std::string>{"en", "de"}));
    EXPECT_EQ(tool.systemPrompt(), "S" + AppleFoundationAITool::promptStructureInstruction);
    // Pins the length of the instruction, so that an accidental edit shows up although the other
    // expectations use the constant itself.
    EXPECT_EQ(AppleFoundationAITool::promptStructureInstruction.size(), 163u);
    EXPECT_EQ(run(tool, "P", "T", "German").result(), "Kurz.");

    // The new prompt replaces the old one together with the appended instruction, which is why the
    // second request below carries just "Other".
    tool.setSystemPrompt("Other");
    tool.setTemperature(std::nullopt);
    run(tool, "P2", "T2", "French").result();

    const auto requests = model->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].prompt, "[Prompt:]\n```P```\n\n[Text:]\nT");
    // The language rule is a separate, second instruction; it is not part of the system prompt or
    // of the request text.
    EXPECT_EQ(requests[0].instructions,
              (std::vector<std::string>{"S" + AppleFoundationAITool::promptStructureInstruction,
                                        "You MUST respond in German."}));
    EXPECT_EQ(requests[0].options, (services::GenerationOptions{0.3, std::nullopt}));
    EXPECT_EQ(requests[0].tools, tools);
    EXPECT_EQ(requests[1].instructions, (std::vector<std::string>{"Other", "You MUST respond in French."}));
    EXPECT_EQ(requests[1].options.temperature, std::nullopt);
}

// Settings are taken when `run` is called, not when the task starts. If a coroutine read them from
// its tool, it would see "changed" or use a destroyed object.
TEST_F(AIToolTest, ARunKeepsTheSettingsItWasAskedWithAndOutlivesItsTool) {
    server.respond("POST", kToolPath, ScriptedResponse::json(R"({"data":"ok","message":"ok"})"));
    test_support::ScopedLanguageModel model;
    model->answer({std::string("fine")});

    auto remote = std::make_unique<TamselAITool>(TamselAITool::ModelName::gpt_4o, 0.5, "S");
    auto onDevice = std::make_unique<AppleFoundationAITool>(0.2, "D", std::vector<services::LanguageModelTool>{});
    // The tasks start on a later pass, after their tools are changed and gone.
    auto remoteRun = remote->run("P", "T", "German");
    // `run` is called on the tools directly, since the fixture's helper would finish each task
    // before the tools could be changed.
    auto onDeviceRun = onDevice->run("P", "T", "German");
    remote->setSystemPrompt("changed");
    onDevice->setSystemPrompt("changed");
    remote.reset();
    onDevice.reset();

    ASSERT_TRUE(test_support::runUntilCompleted(loop, remoteRun));
    ASSERT_TRUE(test_support::runUntilCompleted(loop, onDeviceRun));
    EXPECT_EQ(remoteRun.result(), "ok");
    EXPECT_EQ(onDeviceRun.result(), "fine");
    const auto requests = server.requests("POST", kToolPath);
    ASSERT_EQ(requests.size(), 1u);
    // Still the prompt "S" and the temperature 0.5 from the moment of asking.
    EXPECT_EQ(requests[0].body,
              R"({"prompt":"S\nYou MUST respond in German.\n\nP\n\nT","variables":{"modelName":"gpt-4o","temperature":0.5}})");
    ASSERT_EQ(model->requests().size(), 1u);
    EXPECT_EQ(model->requests()[0].instructions.front(), "D" + AppleFoundationAITool::promptStructureInstruction);
}

// Takes the three failures in turn: an empty prompt, an error while responding and an unavailable
// model. Each surfaces as a ToolBoxError with its own wording.
TEST_F(AIToolTest, TheOnDeviceToolReportsWhyItCannotAnswer) {
    test_support::ScopedLanguageModel model;
    AppleFoundationAITool tool(std::nullopt, "S", {});

    const auto empty = failureOf<ToolBoxError>(run(tool, ""));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->message(), "[Foundation Model] Prompt can not be empty.");

    // The scripted failure's text must come through behind the tool's prefix.
    model->answer({test_support::ScriptedLanguageModel::Failure{"context window exceeded"}});
    const auto failed = failureOf<ToolBoxError>(run(tool, "P"));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->message(), "[Foundation Model] ERROR: context window exceeded");

    model->setAvailability(services::SystemLanguageModelAvailability::unavailable(
        services::SystemLanguageModelAvailability::UnavailableReason::modelNotReady));
    const auto unavailable = failureOf<ToolBoxError>(run(tool, "P"));
    ASSERT_TRUE(unavailable);
    EXPECT_EQ(unavailable->message(), "Foundation Model is not available for the system:\nunavailable(modelNotReady)");
    // The one recorded request is that of the failed response; the other two runs stopped at the
    // checks before the session.
    EXPECT_EQ(model->requests().size(), 1u) << "no session for an empty prompt or an unavailable model";
}

}  // namespace
}  // namespace SRToolBox
