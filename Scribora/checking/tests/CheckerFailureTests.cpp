#include "CheckingPipelineFixture.hpp"

#include "Scribora/selection-tools/CoreToolsError.hpp"
#include "Scribora/settings-store/NotificationNames.hpp"
#include "backend/networking/BackendHosts.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "testing/LoopbackServer.hpp"

namespace Scribora::testing {
namespace {

using MXCore::TextFieldError;
using test_support::ScriptedResponse;

constexpr const char* kAICommandPath = "/api/engine/v1/ai-command";

class CheckerFailureTest : public CheckingPipelineTest {
protected:
    CheckerFailureTest() {
        platform::foundation::NotificationCenter::defaultCenter()
            .publisher(std::string(NotificationName::shouldLogout))
            .sink([this](const platform::foundation::Notification&) { ++logouts; })
            .store(subscriptions);
        SettingsScope::signIn("ada@example.com", "id-token-1");
    }
    bool signedOut() const { return !currentIDToken() && !UserProfile::stored(); }

    int logouts = 0;
};

TEST_F(CheckerFailureTest, ACheckRefusedForInvalidCredentialsSetsTheErrorAndSignsOut) {
    const auto bundle = platform::foundation::Bundle::open(std::string(ENGINE_FIXTURES_DIR) + "/credentials-expired.bundle");
    ASSERT_TRUE(bundle);
    MXCoreTextFields expiredFields(std::make_shared<MXCore::MXCoreEnvironment>(
        std::make_shared<JavascriptRuntime::URLSessionClient>(), true, MXCore::scriptLoader(bundle)));
    Checker checker(expiredFields);
    focusOn("editor");
    simulated.setValue(node("editor"), u"A sentence.");
    checker.correctionProposals = {CorrectionProposal{}};

    completed(loop, checker.loadProposals(true, std::string(kEditorApp)));
    ASSERT_TRUE(checker.status->textFieldError());
    EXPECT_EQ(checker.status->textFieldError()->category(), TextFieldError::Category::invalidCredentials);
    EXPECT_TRUE(checker.correctionProposals->empty());
    EXPECT_TRUE(signedOut());
    EXPECT_EQ(logouts, 1);
}

class CheckerParaphrasingTest : public CheckerFailureTest {
protected:
    // AI commands are for premium accounts.
    CheckerParaphrasingTest() : hosts(SRNetworking::BackendHosts::allAt(server.url("/api/"))) {
        SettingsScope::signIn("ada@example.com", "id-token-1", true);
    }

    platform::runtime::Task<ParaphrasingProposal> paraphrase(std::optional<platform::foundation::Uuid> submission) {
        return Checker::shared().getParaphrasingProposal(u"Make it nicer.", MXCore::ParaphrasingLanguage::en,
                                                          ParaphrasingMode::natural(), kEditorApp, submission);
    }

    test_support::LoopbackServer server;
    SRNetworking::BackendHosts::Override hosts;
};

TEST_F(CheckerParaphrasingTest, TheFocusedFieldsEngineAnswersWithItsFirstSuggestion) {
    focusOn("editor");
    type(u"Make it nicer.");
    settle();
    server.respond("POST", kAICommandPath,
                   ScriptedResponse::json(R"({"suggestions": [{"id": "1", "texts": [{"text": "Make it better."},
                                             {"text": "Improve it."}]}, {"id": "2", "texts": [{"text": "No."}]}],
                                             "statusCode": 200})"));
    const auto submission = platform::foundation::Uuid::random();
    auto asking = paraphrase(submission);
    ASSERT_TRUE(test_support::runUntilCompleted(loop, asking));
    const ParaphrasingProposal proposal = asking.result();
    EXPECT_EQ(proposal.proposal, "Make it better.");
    EXPECT_EQ(proposal.text, "Make it nicer.");
    EXPECT_EQ(proposal.mode.id, ParaphrasingMode::natural().id);
    EXPECT_EQ(proposal.submissionId, submission);
    ASSERT_EQ(server.requests("POST", kAICommandPath).size(), 1u);
    EXPECT_EQ(server.requests("POST", kAICommandPath)[0].header("userIdToken"), "id-token-1");

    // No suggestion, or one without text, is an empty result.
    for (const char* answer : {R"({"suggestions": [], "statusCode": 200})",
                               R"({"suggestions": [{"id": "1", "texts": []}], "statusCode": 200})"}) {
        server.respond("POST", kAICommandPath, ScriptedResponse::json(answer));
        auto empty = paraphrase(std::nullopt);
        ASSERT_TRUE(test_support::runUntilCompleted(loop, empty));
        const auto error = test_support::failureOf<CoreToolsError>(empty);
        ASSERT_TRUE(error) << answer;
        EXPECT_EQ(error->kind(), CoreToolsError::Case::emptyResult);
    }
}

TEST_F(CheckerParaphrasingTest, WithoutAnEngineFieldForTheFocusNothingIsAsked) {
    AXMonitor::shared().focus.set(std::nullopt);
    auto asking = paraphrase(std::nullopt);
    ASSERT_TRUE(test_support::runUntilCompleted(loop, asking));
    const auto error = test_support::failureOf<CoreToolsError>(asking);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, CoreToolsError::undefinedFocusElement("no instance ID for focus element"));
    EXPECT_TRUE(logs.contains("> no instance ID for focus element > set status Done"));
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(CheckerParaphrasingTest, ARefusedTokenFailsWithInvalidCredentialsAndSignsOut) {
    focusOn("editor");
    type(u"Make it nicer.");
    settle();
    server.respond("POST", kAICommandPath, ScriptedResponse::json("{}", 401));
    auto asking = paraphrase(std::nullopt);
    ASSERT_TRUE(test_support::runUntilCompleted(loop, asking));
    const auto error = test_support::failureOf<TextFieldError>(asking);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->category(), TextFieldError::Category::invalidCredentials);
    EXPECT_TRUE(signedOut());
    EXPECT_EQ(logouts, 1);
    EXPECT_TRUE(logs.contains("❌🖍️ Failed to get paraphrasing proposals\n\t- text: <private>"));
}

}  // namespace
}  // namespace Scribora::testing
