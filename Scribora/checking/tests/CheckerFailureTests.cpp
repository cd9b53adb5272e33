/*
 * Failing checks must end in an error status without corrections, and failing paraphrasing
 * requests in an error naming the reason; refused credentials must also sign the user out. The
 * tests type into a simulated editor, use engines built from fixture bundles or a loopback server
 * with scripted answers, and move time by running the test loop. One test instead lets two checks
 * overlap and looks at whose corrections remain.
 */
#include "CheckingPipelineFixture.hpp"

#include "Scribora/selection-tools/CoreToolsError.hpp"
#include "Scribora/settings-store/NotificationNames.hpp"
#include "backend/networking/BackendHosts.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "testing/LoopbackServer.hpp"

#include <stdexcept>

namespace Scribora::testing {
namespace {

using MXCore::TextFieldError;
using test_support::ScriptedResponse;

// Includes the /api/ prefix that CheckerParaphrasingTest gives the backend hosts, so scripted
// answers and recorded requests are found under the path the engine calls.
constexpr const char* kAICommandPath = "/api/engine/v1/ai-command";

// An engine made of the scripts of one of the engine fixtures' bundles.
std::shared_ptr<MXCore::MXCoreEnvironment> engineOfFixtureBundle(const std::string& name) {
    const auto bundle = platform::foundation::Bundle::open(std::string(ENGINE_FIXTURES_DIR) + "/" + name);
    // EXPECT rather than ASSERT, because a fatal assertion cannot return from a function that has
    // a result.
    EXPECT_TRUE(bundle) << name;
    return std::make_shared<MXCore::MXCoreEnvironment>(std::make_shared<JavascriptRuntime::URLSessionClient>(), true,
                                                       MXCore::scriptLoader(bundle));
}

class CheckerFailureTest : public CheckingPipelineTest {
protected:
    // The account signed in here is what the tests expect to lose; without it signedOut() would
    // prove nothing.
    CheckerFailureTest() {
        platform::foundation::NotificationCenter::defaultCenter()
            .publisher(std::string(NotificationName::shouldLogout))
            .sink([this](const platform::foundation::Notification&) { ++logouts; })
            .store(subscriptions);
        SettingsScope::signIn("ada@example.com", "id-token-1");
    }
    // Both the token and the stored profile must be gone; clearing just one is not a sign-out.
    bool signedOut() const { return !currentIDToken() && !UserProfile::stored(); }

    // A count rather than a flag, so that a logout announced twice fails the test.
    int logouts = 0;
};

TEST_F(CheckerFailureTest, ACheckRefusedForInvalidCredentialsSetsTheErrorAndSignsOut) {
    // Declared before the checker that is built on it, so it is destroyed after it.
    MXCoreTextFields expiredFields(engineOfFixtureBundle("credentials-expired.bundle"));
    Checker checker(expiredFields);
    focusOn("editor");
    simulated.setValue(node("editor"), u"A sentence.");
    // A leftover correction is planted so that the empty list below shows the failed check cleared
    // it, not that there never was one.
    checker.correctionProposals = {CorrectionProposal{}};

    completed(loop, checker.loadProposals(true, std::string(kEditorApp)));
    ASSERT_TRUE(checker.status->textFieldError());
    EXPECT_EQ(checker.status->textFieldError()->category(), TextFieldError::Category::invalidCredentials);
    EXPECT_TRUE(checker.correctionProposals->empty());
    EXPECT_TRUE(signedOut());
    EXPECT_EQ(logouts, 1);
}

// A checker of its own over an engine whose checks take time on the clock:
// every "teh" is a mistake, a check lasts 300 ms with "slowly" in its text and
// 100 ms without, and "explode" makes it fail with an error not the engine's.
class ScriptedEngineCheckTest : public CheckingPipelineTest {
protected:
    ScriptedEngineCheckTest() { focusOn("editor"); }

    // The editor's text becomes `text` and the checker starts checking it.
    platform::runtime::Task<void> checkEditor(std::u16string_view text, bool sendToServer) {
        // The text has to be in the editor before the check starts, or the check would concern the
        // previous text.
        simulated.setValue(node("editor"), std::u16string(text));
        return checker.loadProposals(sendToServer, std::string(kEditorApp));
    }
    // Where the shown corrections stand in the editor's text.
    std::vector<std::int64_t> correctionsAt() const {
        std::vector<std::int64_t> at;
        // Offsets in the element's text, so they can be counted off directly in the strings the
        // tests set.
        for (const auto& proposal : checker.correctionProposals.get()) at.push_back(proposal.absoluteElementLocation);
        return at;
    }

    MXCoreTextFields scriptedFields{engineOfFixtureBundle("scripted-checks.bundle")};
    Checker checker{scriptedFields};
};

TEST_F(ScriptedEngineCheckTest, TwoChecksEndingOutOfOrderLeaveTheUnchangedTextPassWithTheErrorsOfTheTextOnScreen) {
    constexpr std::u16string_view slowText = u"Check teh text slowly.";
    auto first = checkEditor(slowText, true);
    loop.runUntilIdle();  // its text handed over, its check under way
    auto second = checkEditor(u"Now teh and teh.", true);
    loop.advance(400ms);  // the second ends at 100 ms, the first at 300 ms
    loop.runUntilIdle();
    // "teh" stands at 4 and 12 in the second text. The first check ends 200 ms later with a match
    // at 6, which must not replace these.
    EXPECT_EQ(correctionsAt(), (std::vector<std::int64_t>{4, 12}));

    // The first check's text is back: the field's errors are the other text's.
    auto unchanged = checkEditor(slowText, false);
    loop.advance(400ms);
    loop.runUntilIdle();
    // 6 is the place of "teh" in slowText. Reusing the errors last stored for the field would show
    // 4 and 12 instead.
    EXPECT_EQ(correctionsAt(), std::vector<std::int64_t>{6});
    // One correction is counted among the shown ones and none in the second set of counts.
    EXPECT_EQ(checker.status.get(), Checker::Status::proposals(Checker::ProposalCounts{0, 0, 0, 0, 1}, {}));
}

TEST_F(ScriptedEngineCheckTest, AFailureThatIsNotOneOfTheEnginesReasonsEndsInTheErrorStatusAndIsLogged) {
    struct Case {
        const char* what;
        std::u16string text;
        bool throwsWhileChecking;
        const char* logged;
    };
    // The first case fails inside the engine's script, through "explode"; the second has harmless
    // text and fails in the checker's own steps, through the subscriber below. Each is told apart
    // by what is logged.
    const Case cases[] = {
        {"a script error of the engine's check", u"Fix teh word or explode.", false, "> check failed: unspecific "},
        {"a failure of the check's own work", u"Fix teh word here.", true, "> check failed: std::length_error "},
    };
    for (const Case& c : cases) {
        // Each round starts with a check that succeeds, so there are corrections for the failure
        // to clear. It needs 100 ms, and 200 are given.
        auto fine = checkEditor(u"Fix teh word.", true);
        loop.advance(200ms);
        ASSERT_EQ(correctionsAt(), std::vector<std::int64_t>{4}) << c.what;

        // The subscriber throws when the status reaches sentenceSplittingDone, which puts a C++
        // exception into the middle of a running check. The set belongs to one round, so the good
        // check of another round, which uses the same checker, is not hit.
        platform::reactive::CancellableSet throwing;
        if (c.throwsWhileChecking) {
            checker.status.publisher().sink([](const Checker::Status& status) {
                if (status.is(Checker::Status::Case::sentenceSplittingDone)) throw std::length_error("no room");
            }).store(throwing);
        }
        auto failing = checkEditor(c.text, true);
        loop.advance(400ms);
        loop.runUntilIdle();
        throwing.clear();
        EXPECT_TRUE(failing.isCompleted()) << c.what;
        EXPECT_TRUE(checker.status->is(Checker::Status::Case::error)) << c.what << ": " << checker.status->description();
        EXPECT_TRUE(checker.correctionProposals->empty()) << c.what;
        // Sentences go as well as corrections, so nothing of the failed text's check stays on
        // show.
        EXPECT_TRUE(checker.sentenceRanges->empty()) << c.what;
        EXPECT_TRUE(logs.contains(c.logged)) << c.what;
    }
}

class CheckerParaphrasingTest : public CheckerFailureTest {
protected:
    // AI commands are for premium accounts.
    CheckerParaphrasingTest() : hosts(SRNetworking::BackendHosts::allAt(server.url("/api/"))) {
        // Signs in over the base class's account, this time with the premium flag set.
        SettingsScope::signIn("ada@example.com", "id-token-1", true);
    }

    platform::runtime::Task<ParaphrasingProposal> paraphrase(std::optional<platform::foundation::Uuid> submission) {
        // Asks the shared checker, not one of the test's own, so the answer depends on the field
        // that has the focus at the time of the call.
        return Checker::shared().getParaphrasingProposal(u"Make it nicer.", MXCore::ParaphrasingLanguage::en,
                                                          ParaphrasingMode::natural(), kEditorApp, submission);
    }

    // Must stand before `hosts`, whose initializer takes the server's URL; members are built in
    // the order of declaration.
    test_support::LoopbackServer server;
    SRNetworking::BackendHosts::Override hosts;
};

TEST_F(CheckerParaphrasingTest, TheFocusedFieldsEngineAnswersWithItsFirstSuggestion) {
    // Focusing, typing and settling give the focused editor an engine field, through which the
    // request is sent.
    focusOn("editor");
    type(u"Make it nicer.");
    settle();
    // Several texts and suggestions are offered, so picking "Improve it." or "No." would show that
    // the wrong one was taken.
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
    // The request carries the token of the signed-in account.
    EXPECT_EQ(server.requests("POST", kAICommandPath)[0].header("userIdToken"), "id-token-1");

    // No suggestion, or one without text, is an empty result.
    for (const char* answer : {R"({"suggestions": [], "statusCode": 200})",
                               R"({"suggestions": [{"id": "1", "texts": []}], "statusCode": 200})"}) {
        server.respond("POST", kAICommandPath, ScriptedResponse::json(answer));
        auto empty = paraphrase(std::nullopt);
        ASSERT_TRUE(test_support::runUntilCompleted(loop, empty));
        // The task fails with an error of its own kind; it does not return a proposal with empty
        // text.
        const auto error = test_support::failureOf<CoreToolsError>(empty);
        ASSERT_TRUE(error) << answer;
        EXPECT_EQ(error->kind(), CoreToolsError::Case::emptyResult);
    }
}

TEST_F(CheckerParaphrasingTest, WithoutAnEngineFieldForTheFocusNothingIsAsked) {
    // With no focus there is no instance ID to find an engine field by, so the request ends before
    // the network is reached.
    AXMonitor::shared().focus.set(std::nullopt);
    auto asking = paraphrase(std::nullopt);
    ASSERT_TRUE(test_support::runUntilCompleted(loop, asking));
    const auto error = test_support::failureOf<CoreToolsError>(asking);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, CoreToolsError::undefinedFocusElement("no instance ID for focus element"));
    EXPECT_TRUE(logs.contains("> no instance ID for focus element > set status Done"));
    // Counts requests to all paths, not just the AI command's, so it shows that nothing was sent.
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(CheckerParaphrasingTest, ARefusedTokenFailsWithInvalidCredentialsAndSignsOut) {
    focusOn("editor");
    type(u"Make it nicer.");
    settle();
    // The body is an empty object, so the status 401 alone has to lead to the category and the
    // sign-out.
    server.respond("POST", kAICommandPath, ScriptedResponse::json("{}", 401));
    auto asking = paraphrase(std::nullopt);
    ASSERT_TRUE(test_support::runUntilCompleted(loop, asking));
    const auto error = test_support::failureOf<TextFieldError>(asking);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->category(), TextFieldError::Category::invalidCredentials);
    EXPECT_TRUE(signedOut());
    EXPECT_EQ(logouts, 1);
    // The log has a placeholder where the user's text would be.
    EXPECT_TRUE(logs.contains("❌🖍️ Failed to get paraphrasing proposals\n\t- text: <private>"));
}

}  // namespace
}  // namespace Scribora::testing
