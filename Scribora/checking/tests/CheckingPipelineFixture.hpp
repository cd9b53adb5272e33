#pragma once

// The checker at work on the shared engine: an editor of a simulated
// application holds the focus (one text area, characters 8 points wide and
// lines 16 high from its corner at 100, 100; another below it in a group of
// its own), the shared checker follows the
// shared accessibility monitor, and what it publishes is recorded.

#include "EngineTestSupport.hpp"
#include "Scribora/checking/tests/SharedCheckerReset.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/checking/CheckerTasks.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "platform/accessibility/AXUIElement.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/foundation/LogCapture.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace Scribora::testing {

using namespace std::chrono_literals;

inline constexpr const char* kEditorApp = "com.example.Editor";

class CheckingPipelineTest : public ::testing::Test {
protected:
    using AXUIElement = platform::accessibility::AXUIElement;
    using Rect = platform::accessibility::Rect;

    CheckingPipelineTest() {
        platform::accessibility::ProcessTrust::setTrusted(true);
        pid = platform::desktop::loadFixture(simulated, nlohmann::json::parse(R"({
          "bundleIdentifier": "com.example.Editor", "name": "Editor",
          "windows": [{"id": "window", "title": "Draft", "frame": [80, 60, 640, 480], "children": [
            {"id": "editor", "role": "AXTextArea", "frame": [100, 100, 480, 300],
             "layout": {"lineHeight": 16}, "value": "", "focused": true},
            {"id": "notes", "role": "AXGroup", "frame": [100, 420, 480, 60], "children": [
              {"id": "other", "role": "AXTextArea", "frame": [100, 420, 480, 60],
               "layout": {"lineHeight": 16}, "value": ""}]}
          ]}]})"));
        simulated.activate(pid);
        Checker::shared().startObserving();
        Checker::shared().status.publisher().dropFirst().sink([this](const Checker::Status& status) {
            statuses.push_back(status.description());
        }).store(subscriptions);
    }
    ~CheckingPipelineTest() override {
        subscriptions.clear();
        ProposalCardState::shared().activeProposal = ProposalCardState::ActiveProposal::none();
        resetSharedChecker(loop);
    }

    platform::desktop::NodeId node(std::string_view name) const { return simulated.find(pid, name).value_or(0); }
    AXUIElement element(std::string_view name) const { return AXUIElement::forNode(node(name)); }

    // The monitor's record of a focus on `name`, in the editor application.
    AXMonitor::Focus focusRecord(std::string_view name, std::string bundleID = kEditorApp) const {
        AXMonitor::Focus focus;
        focus.app.appInfo = AppInfo(std::move(bundleID));
        focus.element = element(name);
        focus.id = std::string(name);
        focus.textFieldIdentifier = "field-" + std::string(name);
        focus.supportsChecking = true;
        focus.role = "AXTextArea";
        return focus;
    }
    // Focuses the element and lets its first check end.
    void focusOn(std::string_view name) {
        simulated.focus(node(name));
        loop.advance(700ms);
        loop.runUntilIdle();
    }
    // Types `text` into the focused element, one character every 5 ms.
    void type(std::u16string_view text) {
        for (const char16_t c : text) {
            simulated.insertText(std::u16string(1, c));
            loop.advance(5ms);
        }
    }
    void settle() {
        loop.advance(20ms);
        loop.runUntilIdle();
    }
    const std::vector<CorrectionProposal>& proposals() const { return Checker::shared().correctionProposals.get(); }
    std::vector<std::string> proposalTexts() const {
        std::vector<std::string> texts;
        for (const auto& proposal : proposals()) texts.push_back(proposal.text);
        return texts;
    }

    test_support::TemporaryHome home;
    SettingsScope settings;
    platform::runtime::TestLoop loop;
    platform::desktop::Desktop simulated;
    platform::foundation::LogCapture logs;
    platform::desktop::ProcessId pid = 0;
    platform::reactive::CancellableSet subscriptions;
    std::vector<std::string> statuses;
};

}  // namespace Scribora::testing
