#pragma once

// A Mail composer on the simulated desktop checked by the shared checker on
// the real engine, the smart reply's backend answering on loopback and the
// tracker recording. The composer's fixtures: a blank reply above a quoted
// thread, the same with a word typed, and one that quotes nothing.

#include "Scribora/checking/tests/CheckingPipelineFixture.hpp"
#include "Scribora/focus-tracking/KeyInputManager.hpp"
#include "Scribora/focus-tracking/UserEventHandler.hpp"
#include "Scribora/mail-reply/MailSmartReplyController.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"
#include "backend/networking/BackendHosts.hpp"
#include "platform/appkit/Pasteboard.hpp"
#include "platform/desktop/EventServices.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "screen-overlay/FocusElementGeometry.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/system/RecordingTracker.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace Scribora {
inline void PrintTo(const SmartReplyStatus& status, std::ostream* out) { *out << status.description(); }
}  // namespace Scribora

namespace Scribora::testing {

inline constexpr const char* kAnalyzePath = "/api/tamsel/mail-quick-reply/analyze";
inline constexpr const char* kSentimentRepliesPath = "/api/tamsel/mail-quick-reply/generate-sentiment-replies/";
inline constexpr const char* kGeneratePath = "/api/tamsel/mail-quick-reply/generate";

class MailReplyTest : public CheckingPipelineTest {
protected:
    using Availability = MailSmartReplyController::FeatureAvailability;

    MailReplyTest() {
        controller().resetForTesting();
        KeyInputManager::shared().resetForTesting();
        platform::desktop::EventPosting::resetForTesting();
        platform::appkit::Pasteboard::general().clearContents();
    }
    ~MailReplyTest() override {
        ProposalCardState::shared().activeProposal = ProposalCardState::ActiveProposal::none();
        UserEventHandler::shared().isDraggingWindow = false;
        auto& geometry = ScreenOverlay::FocusElementGeometry::shared();
        geometry.focusDisplayGeometry = std::nullopt;
        geometry.editorBounds = platform::ui::Rect{};
        loop.runUntilIdle();
        controller().resetForTesting();
        KeyInputManager::shared().resetForTesting();
    }

    static MailSmartReplyController& controller() { return MailSmartReplyController::shared(); }

    // Opens a Mail composer fixture (testing/fixtures/ax) and lets its first check end.
    void openComposer(const std::string& fixture) {
        mail = platform::desktop::loadFixture(simulated, std::filesystem::path(AX_FIXTURES_DIR) / fixture);
        simulated.activate(mail);
        simulated.focus(mailNode("body"));
        loop.advance(1s);
        loop.runUntilIdle();
    }
    platform::desktop::NodeId mailNode(std::string_view name) const { return simulated.find(mail, name).value_or(0); }
    std::u16string composerText() const {
        return AccessibilityExtensions::fullTextViaTextMarkers(AXUIElement::forNode(mailNode("body")));
    }

    // Scripted answers of the three endpoints.
    void answerAnalysis(const std::string& data) {
        server.respond("POST", kAnalyzePath, test_support::ScriptedResponse::json(R"({"message":"ok","data":)" + data + "}"));
    }
    void answerQuickReplies(const std::string& data) {
        server.respond("POST", kSentimentRepliesPath,
                       test_support::ScriptedResponse::json(R"({"message":"ok","data":)" + data + "}"));
    }
    void answerGeneration(const std::string& emailText) {
        server.respond("POST", kGeneratePath,
                       test_support::ScriptedResponse::json(R"({"message":"ok","data":{"title":"","summary":"","emailText":")" +
                                                            emailText + R"("}})"));
    }
    // Waits until the backend got `count` requests in all and their answers
    // landed (the status no longer waits for one), then lets what follows run.
    void awaitRequests(std::size_t count) {
        EXPECT_TRUE(loop.runUntil([&] { return server.requestCount() >= count; })) << server.requestCount();
        loop.runUntil(
            [&] {
                using Case = SmartReplyStatus::Case;
                const auto& status = controller().status.get();
                return !status.is(Case::analyzingEmailThread) && !status.is(Case::draftingReply) &&
                       !status.is(Case::draftingDirectReply);
            },
            std::chrono::seconds(5));
        settleReplies();
    }
    void settleReplies() {
        for (int i = 0; i < 20; ++i) {
            loop.advance(10ms);
            loop.runUntilIdle();
        }
    }
    std::vector<test_support::RecordedRequest> requestsTo(const char* path) const { return server.requests("POST", path); }
    static nlohmann::json body(const test_support::RecordedRequest& request) { return nlohmann::json::parse(request.body); }

    // The recorded smart-reply events, by their action.
    std::vector<test_support::RecordingTracker::TrackedEvent> smartReplyEvents(const std::string& action) const {
        std::vector<test_support::RecordingTracker::TrackedEvent> found;
        for (const auto& tracked : tracker->events()) {
            if (tracked.properties && tracked.properties->count("action") && tracked.properties->at("action") == action)
                found.push_back(tracked);
        }
        return found;
    }

    test_support::LoopbackServer server;
    SRNetworking::BackendHosts::Override hosts{SRNetworking::BackendHosts::allAt(server.url("/"))};
    test_support::ScopedTracker tracker;
    platform::foundation::ProcessEnvironment::Override user{{.fullUserName = "Bob Stone"}};
    platform::desktop::ProcessId mail = 0;
};

}  // namespace Scribora::testing
