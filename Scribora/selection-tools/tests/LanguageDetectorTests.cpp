/*
 * Follows the detection of a sentence's language from the recogniser's hypotheses to the published
 * result. The text tests call the local detection directly, with scripted hypotheses or the real
 * recogniser. The others mostly put a sentence on the shared card state, which the detector
 * observes: it publishes the device's answer first and then the backend's, so a trigger with text
 * adds two publications. Replies come from a loopback server, and the counts of requests and
 * publications show what was cached, shared or refused.
 */
#include "Scribora/selection-tools/LanguageDetector.hpp"

#include "Scribora/checking/tests/CheckedTextFixture.hpp"
#include "backend/networking/BackendHosts.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/ScriptedLanguageRecognizer.hpp"
#include "testing/TaskResults.hpp"
#include "testing/system/RecordingTracker.hpp"

#include <gtest/gtest.h>

#include <future>

namespace Scribora {
namespace {

using ActiveProposal = ProposalCardState::ActiveProposal;
using DetectionResult = LanguageDetector::DetectionResult;
using LanguageDetectionError = LanguageDetector::LanguageDetectionError;
using CheckerGetTextFailure = LanguageDetector::CheckerGetTextFailure;
using SRNetworking::NetworkingError;
using test_support::ScriptedResponse;

constexpr const char* kDetectPath = "/api/utils/detect-language";

DetectionResult detectText(std::u16string_view text) {
    return LanguageDetector::detectLanguageLocally(text, LanguageDetector::kConfidenceThreshold);
}

TEST(LanguageDetectorTextTests, TheScriptedHypothesisAgainstTheThresholdAndTheVariants) {
    platform::foundation::LogCapture logs;
    test_support::ScopedLanguageRecognizer recognizer;
    struct Case {
        std::vector<platform::services::LanguageHypothesis> hypotheses;
        DetectionResult result;
    };
    // 0.9 is accepted and 0.89 refused. Codes match without regard to case, as "EN-gb" shows, and
    // a bare "en" or "de" becomes en_us or de_de. A confident code without a variant is
    // unsupported and keeps its spelling, which differs from a failure.
    const Case cases[] = {
        {{{"en", 0.9}}, DetectionResult::variant(SupportedLanguageVariant::en_us)},
        {{{"en", 0.89}}, DetectionResult::failure(LanguageDetectionError())},
        {{}, DetectionResult::failure(LanguageDetectionError())},
        {{{"EN-gb", 0.97}}, DetectionResult::variant(SupportedLanguageVariant::en_gb)},
        {{{"de", 1.0}}, DetectionResult::variant(SupportedLanguageVariant::de_de)},
        {{{"nb", 0.99}}, DetectionResult::unsupported("nb")},
        {{{"zh-Hans", 0.99}}, DetectionResult::unsupported("zh-Hans")},
        {{{"", 0.99}}, DetectionResult::unsupported("")},  // not the first variant, which every code begins with
    };
    for (const auto& c : cases) {
        recognizer->answer(c.hypotheses);
        const auto result = detectText(u"Whatever the text says.");
        EXPECT_EQ(result, c.result) << c.result.description() << " wanted, got " << result.description();
    }
    EXPECT_EQ(recognizer->processedTexts().size(), std::size(cases)) << "a new recogniser with the whole text each time";
    EXPECT_TRUE(logs.contains("> Failed to detect a language locally"));
    EXPECT_TRUE(logs.contains("> detected en confidence 0.900000"));
}

TEST(LanguageDetectorTextTests, TheLowConfidenceLineKeepsTheTextPrivate) {
    platform::foundation::LogCapture logs;
    test_support::ScopedLanguageRecognizer recognizer;
    recognizer->answer({{"de", 0.5}});
    EXPECT_EQ(detectText(u"Geheimer Text des Nutzers"), DetectionResult::failure(LanguageDetectionError()));
    const auto entries = logs.entries();
    const auto line = std::find_if(entries.begin(), entries.end(), [](const auto& entry) {
        return entry.message.find("Confidence too low") != std::string::npos;
    });
    ASSERT_NE(line, entries.end());
    EXPECT_EQ(line->level, platform::foundation::LogLevel::error);
    EXPECT_NE(line->message.find("> Confidence too low 0.500000     for de\n    in <private>…"), std::string::npos)
        << line->message;
    EXPECT_EQ(line->message.find("Geheim"), std::string::npos);
}

TEST(LanguageDetectorTextTests, CLD2DetectsParagraphsAndRefusesWhatItCannotCallReliable) {
    // No scripted recogniser is installed in this test, so the real one answers. A paragraph gives
    // it enough to go on; a single word or an empty text must fail instead of yielding a guess.
    EXPECT_EQ(detectText(u"The committee met on Tuesday to discuss the budget for next year. Several members asked "
                         u"for more time to read the report before they vote on it."),
              DetectionResult::variant(SupportedLanguageVariant::en_us));
    EXPECT_EQ(detectText(u"Der Ausschuss hat sich am Dienstag getroffen, um den Haushalt für das nächste Jahr zu "
                         u"besprechen. Mehrere Mitglieder baten um mehr Zeit, den Bericht zu lesen."),
              DetectionResult::variant(SupportedLanguageVariant::de_de));
    EXPECT_EQ(detectText(u"Hallo"), DetectionResult::failure(LanguageDetectionError()));
    EXPECT_EQ(detectText(u""), DetectionResult::failure(LanguageDetectionError()));
}

// The checked text, a detector of its own, a scripted recogniser and the
// backend on loopback.
class LanguageDetectorTest : public testing::CheckedTextTest {
protected:
    LanguageDetectorTest() {
        // Only the detector under test follows the card.
        LanguageDetector::shared().stopObserving();
        check();
        // The answer for tests that do not script their own; 0.95 lies above the threshold, so the
        // device's result is en_us.
        recognizer->answer({{"en", 0.95}});
        // dropFirst() skips the value that a new subscriber is handed at once, so publications
        // starts empty and holds only what was published after this point.
        published = detector.sourceLanguage.publisher().dropFirst().sink(
            [this](const DetectionResult& result) { publications.push_back(result.description()); });
    }

    // The language is pasted into the JSON as it is, so it must need no escaping. Only the HTTP
    // status varies; the status in the body stays 200.
    void answer(std::string language, int status = 200) {
        server.respond("POST", kDetectPath,
                       ScriptedResponse::json(R"({"status":200,"data":{"language":")" + language + R"("}})", status));
    }
    // Runs the loop until `count` results were published in all.
    void waitForPublications(std::size_t count) {
        // The count runs from the start of the test, not from the last call. Draining the loop
        // afterwards lets a surplus publication arrive, so that exact comparisons notice it.
        EXPECT_TRUE(loop.runUntil([&] { return publications.size() >= count; })) << "published " << publications.size();
        loop.runUntilIdle();
    }
    std::size_t detectRequests() const { return server.requests("POST", kDetectPath).size(); }

    test_support::LoopbackServer server;
    // Needs the server's address, so it is declared after the server and is destroyed before it.
    SRNetworking::BackendHosts::Override hosts{SRNetworking::BackendHosts::allAt(server.url("/"))};
    test_support::ScopedTracker tracker;
    test_support::ScopedLanguageRecognizer recognizer;
    // Matches stopObserving() in the constructor: the shared detector outlives the test and must
    // follow the card again.
    ~LanguageDetectorTest() override { LanguageDetector::shared().startObserving(); }

    ProposalCardState& state = ProposalCardState::shared();
    LanguageDetector detector;
    std::vector<std::string> publications;
    // Declared last, so it is destroyed first, while the vector that the sink writes to still
    // exists.
    platform::reactive::Cancellable published;
};

TEST_F(LanguageDetectorTest, BeforeAnyDetectionTheLanguageIsUnsupportedWithoutACode) {
    EXPECT_EQ(detector.sourceLanguage.get(), DetectionResult::unsupported(""));
    loop.runUntilIdle();
    EXPECT_TRUE(publications.empty());
}

TEST_F(LanguageDetectorTest, AParaphrasingCardPublishesTheDevicesAnswerThenTheBackendsCachedForItsText) {
    answer("pt");
    state.setActiveParaphrasing(SentenceRange::make({11, 34}));
    waitForPublications(2);
    // The scripted recogniser says en and the backend pt, so the two entries show their order; pt
    // becomes the variant pt-BR.
    EXPECT_EQ(publications, (std::vector<std::string>{"variant(en-US)", "variant(pt-BR)"}));
    EXPECT_EQ(recognizer->processedTexts(), (std::vector<std::u16string>{u"This sentence runs over two lines."}));
    const auto requests = server.requests("POST", kDetectPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(platform::foundation::json::parse(requests[0].body),
              platform::foundation::json::parse(R"({"text":"This sentence runs over two lines."})"));

    // Closing starts nothing and keeps the language.
    state.activeProposal = ActiveProposal::none();
    loop.runUntilIdle();
    EXPECT_EQ(publications.size(), 2u);
    EXPECT_EQ(recognizer->queries(), 1);

    // The same text again: answered from the response cache.
    state.showCoreToolsMenu({SentenceRange::make({11, 34})});
    // The third publication is the device's answer again and the fourth the backend's. Another
    // kind of card with the same text gives no second request, so the cache goes by the text.
    waitForPublications(4);
    EXPECT_EQ(publications[3], "variant(pt-BR)");
    EXPECT_EQ(detectRequests(), 1u);
}

TEST_F(LanguageDetectorTest, ATriggerWhileTheBackendDetectsSharesItsRequestAndResult) {
    std::promise<void> release;
    const auto released = release.get_future().share();
    server.respond("POST", kDetectPath, [released](const test_support::RecordedRequest&) {
        released.wait();
        return ScriptedResponse::json(R"({"status":200,"data":{"language":"de"}})");
    });
    state.setActiveParaphrasing(SentenceRange::make({0, 10}));
    // The request has to be at the server before the second trigger, or there would be no running
    // detection to share.
    EXPECT_TRUE(loop.runUntil([&] { return server.requestCount() == 1; }));
    state.setActiveParaphrasing(SentenceRange::make({11, 34}));
    loop.runUntilIdle();
    EXPECT_EQ(publications, (std::vector<std::string>{"variant(en-US)", "variant(en-US)"}));

    release.set_value();
    waitForPublications(4);
    EXPECT_EQ(publications[2], "variant(de-DE)");
    EXPECT_EQ(publications[3], "variant(de-DE)");
    EXPECT_EQ(detectRequests(), 1u);
    // Only the first sentence was sent, yet both triggers published its language: the second
    // sentence's own text never reached the backend.
    EXPECT_EQ(platform::foundation::json::parse(server.requests()[0].body)["text"], "Short one.");

    // The shared detection is over: the next trigger asks again.
    answer("fr");
    // A sentence not asked about before, so the response cache cannot answer and a new request
    // shows that the shared detection was let go.
    state.setActiveParaphrasing(SentenceRange::make({45, 15}));
    waitForPublications(6);
    EXPECT_EQ(publications[5], "variant(fr)");
    EXPECT_EQ(detectRequests(), 2u);
}

TEST_F(LanguageDetectorTest, CardsWithoutSentencesPublishThatNoTextCouldBeCut) {
    answer("en");
    CorrectionProposal correction;
    correction.id = "E1";
    state.setActiveCorrection(correction);
    // One publication for each of these cards, not two: without a sentence neither the recogniser
    // nor the backend is asked.
    waitForPublications(1);
    state.activeProposal = ActiveProposal::mailSmartReply();
    waitForPublications(2);
    EXPECT_EQ(publications, (std::vector<std::string>{"failure(CheckerGetTextFailure)", "failure(CheckerGetTextFailure)"}));
    EXPECT_EQ(detectRequests(), 0u);
    EXPECT_EQ(recognizer->queries(), 0);
    EXPECT_TRUE(logs.contains("🗯️ LanguageDetectionTask > No selected sentence range"));
}

TEST_F(LanguageDetectorTest, ABackendFailureIsReportedAndPublishedAfterTheDevicesVariant) {
    answer("", 500);
    state.setActiveParaphrasing(SentenceRange::make({0, 10}));
    waitForPublications(2);
    ASSERT_EQ(publications.size(), 2u);
    EXPECT_EQ(publications[0], "variant(en-US)");
    // Reads the last published value with its type, as publications holds only descriptions, to
    // tell the status failure from other networking errors.
    const auto* error = detector.sourceLanguage->failureError();
    ASSERT_TRUE(error);
    const auto* networking = std::get_if<NetworkingError>(error);
    ASSERT_TRUE(networking);
    EXPECT_EQ(networking->category(), NetworkingError::Category::invalidStatusCode);

    const auto reports = tracker->errorReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, "🗯️ Detect language failed");
    EXPECT_EQ(reports[0].location.file, "Scribora/LanguageDetector");
    EXPECT_EQ(reports[0].location.function, "createLanguageDetectionTask()");
}

TEST_F(LanguageDetectorTest, AnEmptyBackendAnswerIsAnUnsupportedLanguageNotTheFirstVariant) {
    answer("");
    state.setActiveParaphrasing(SentenceRange::make({0, 10}));
    waitForPublications(2);
    EXPECT_EQ(publications[1], "unsupported()");
}

TEST_F(LanguageDetectorTest, SentenceRangesWithoutTextFailBeforeTheRecogniser) {
    // An empty range, one that starts before the text, and one that reaches 65 while the sentence
    // at 45 ends at 60: each must fail as a missing text, not as an undetected language.
    for (const ContentParser::NSRange range : {ContentParser::NSRange{5, 0}, {-1, 4}, {55, 10}}) {
        auto detecting = detector.detectLanguageLocally(SentenceRange::make(range));
        ASSERT_TRUE(test_support::runUntilCompleted(loop, detecting));
        EXPECT_EQ(detecting.result(), DetectionResult::failure(CheckerGetTextFailure()));
    }
    EXPECT_EQ(recognizer->queries(), 0);
    EXPECT_TRUE(logs.contains("> Failed to get a text from sentence range"));

    auto detecting = detector.detectLanguageLocally(SentenceRange::make({45, 15}));
    ASSERT_TRUE(test_support::runUntilCompleted(loop, detecting));
    EXPECT_EQ(detecting.result(), DetectionResult::variant(SupportedLanguageVariant::en_us));
    EXPECT_EQ(recognizer->processedTexts(), (std::vector<std::u16string>{u"Next part here."}));
    EXPECT_TRUE(publications.empty()) << "the direct forms publish nothing";
}

}  // namespace
}  // namespace Scribora
