#pragma once

// The tool cards at work: the shared checker checks the simulated editor with
// the real engine, the backend (language detection, AI tools, translation,
// the engine's AI commands) answers on loopback, the on-device recogniser and
// the backend both detect English, and the tracker records.

#include "SelectionToolsTestEnvironment.hpp"
#include "Scribora/checking/tests/CheckingPipelineFixture.hpp"
#include "Scribora/selection-tools/CoreToolStatus.hpp"
#include "Scribora/selection-tools/LanguageDetector.hpp"
#include "backend/networking/BackendHosts.hpp"
#include "platform/appkit/Pasteboard.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/ScriptedLanguageRecognizer.hpp"
#include "testing/system/RecordingTracker.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace Scribora {
// Statuses read as their descriptions in failures.
inline void PrintTo(const CoreToolStatus& status, std::ostream* out) { *out << status.description(); }
}  // namespace Scribora

namespace Scribora::testing {

inline constexpr const char* kAIToolPath = "/api/tamsel/apps-generic-ai-tool/complete";
inline constexpr const char* kLanguageDetectionPath = "/api/utils/detect-language";

class ToolCardTest : public CheckingPipelineTest {
protected:
    ToolCardTest() {
        // The application makes it at start-up; it follows the card from then on.
        LanguageDetector::shared()
            .sourceLanguage.publisher()
            .dropFirst()
            .sink([this](const LanguageDetector::DetectionResult&) { ++detections; })
            .store(subscriptions);
        recognizer->answer({{"en", 0.95}});
        answerDetection("en");
        platform::appkit::Pasteboard::general().clearContents();
        resetSelectionToolsLanguageModel();
    }
    ~ToolCardTest() override { LanguageDetector::shared().sourceLanguage = LanguageDetector::DetectionResult::unsupported(""); }

    void answerDetection(const std::string& language) {
        server.respond("POST", kLanguageDetectionPath,
                       test_support::ScriptedResponse::json(R"({"status":200,"data":{"language":")" + language +
                                                            R"("}})"));
    }
    // The editor focused, holding `text`, checked.
    void checkEditor(std::u16string_view text) {
        focusOn("editor");
        simulated.setValue(node("editor"), std::u16string(text));
        loop.advance(1s);
        loop.runUntilIdle();
        // The engine cuts the sentences on its own thread: a text with words
        // has them only once its answer is back.
        const bool hasWords = std::any_of(text.begin(), text.end(),
                                          [](char16_t c) { return c != u' ' && c != u'\n' && c != u'\t'; });
        if (hasWords) {
            EXPECT_TRUE(loop.runUntil([] { return !Checker::shared().sentenceRanges->empty(); }));
        }
        loop.runUntilIdle();
    }
    // The toolbox's sentences: the checker's from `first` to `last`, or the given ones.
    void openMenu(std::size_t first, std::size_t last) {
        const auto& all = Checker::shared().sentenceRanges.get();
        ASSERT_LT(last, all.size());
        openMenu(std::vector<SentenceRangeRef>(all.begin() + first, all.begin() + last + 1));
    }
    void openMenu(std::vector<SentenceRangeRef> sentences) {
        const int before = detections;
        const auto shown = ProposalCardState::shared().activeProposal.get();
        ProposalCardState::shared().showCoreToolsMenu(sentences);
        // The same sentences stay shown, and no detection starts.
        if (ProposalCardState::shared().activeProposal.get() == shown) return;
        // Both detections of the card, the device's and the backend's, have published.
        EXPECT_TRUE(loop.runUntil([&] { return detections >= before + 2; }));
        loop.runUntilIdle();
    }
    void setDetection(LanguageDetector::DetectionResult result) { LanguageDetector::shared().sourceLanguage = result; }
    std::u16string editorText() const { return simulated.text(node("editor")); }
    std::optional<std::string> pasteboardText() const { return platform::appkit::Pasteboard::general().string(); }
    // The recorded events of one kind.
    std::vector<test_support::RecordingTracker::TrackedEvent> eventsNamed(TrackerEvent event) const {
        std::vector<test_support::RecordingTracker::TrackedEvent> found;
        for (const auto& tracked : tracker->events()) {
            if (tracked.event == event) found.push_back(tracked);
        }
        return found;
    }

    test_support::LoopbackServer server;
    SRNetworking::BackendHosts::Override hosts{SRNetworking::BackendHosts::allAt(server.url("/"))};
    test_support::ScopedTracker tracker;
    test_support::ScopedLanguageRecognizer recognizer;
    int detections = 0;
};

}  // namespace Scribora::testing
