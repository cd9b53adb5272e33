#pragma once

// A checked editor for the tests of the checker's sentences and of what reads
// them: a window of a simulated application with two text areas, whose texts
// the checker's parsed tree holds one after the other (one text part each,
// no separators). Characters are 8 points wide and lines 16 points high; the
// first area wraps after 30 characters. Also the test loop, a fresh root and
// the captured log; the checker and the card state are emptied afterwards.

#include "ContentParser/ParsedTree.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "platform/accessibility/AXUIElement.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/TemporaryHome.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Scribora::testing {

class CheckedTextTest : public ::testing::Test {
protected:
    using AXUIElement = platform::accessibility::AXUIElement;
    using Rect = platform::accessibility::Rect;

    static constexpr const char16_t* kFirstText = u"Short one. This sentence runs over two lines.";
    static constexpr const char16_t* kSecondText = u"Next part here.";

    CheckedTextTest() {
        platform::accessibility::ProcessTrust::setTrusted(true);
        pid = platform::desktop::loadFixture(simulated, nlohmann::json::parse(R"({
          "bundleIdentifier": "com.example.Writer", "name": "Writer",
          "windows": [{"id": "window", "title": "Draft", "frame": [80, 60, 640, 480], "children": [
            {"id": "first", "role": "AXTextArea", "frame": [100, 100, 240, 200],
             "layout": {"lineHeight": 16}, "focused": true},
            {"id": "second", "role": "AXTextArea", "frame": [100, 320, 240, 100],
             "layout": {"lineHeight": 16}}
          ]}]})"));
        simulated.setValue(node("first"), kFirstText);
        simulated.setValue(node("second"), kSecondText);
    }
    ~CheckedTextTest() override {
        Checker::shared().parsedTree.reset();
        Checker::shared().sentenceRanges.set({});
        ProposalCardState::shared().activeProposal = ProposalCardState::ActiveProposal::none();
        loop.runUntilIdle();
    }

    platform::desktop::NodeId node(std::string_view name) const { return simulated.find(pid, name).value_or(0); }
    AXUIElement element(std::string_view name) const { return AXUIElement::forNode(node(name)); }

    // Makes the two areas' current texts the checker's current check.
    void check() {
        const ContentParser::TextPartSeparators none;
        const auto firstLength = static_cast<std::int64_t>(simulated.text(node("first")).size());
        std::vector<ContentParser::TextPart> parts;
        parts.emplace_back(element("first"), simulated.text(node("first")), std::nullopt, 0, 0, "AXTextArea",
                           ContentParser::TextPartType::inline_, none);
        parts.emplace_back(element("second"), simulated.text(node("second")), std::nullopt, 0, firstLength,
                           "AXTextArea", ContentParser::TextPartType::inline_, none);
        Checker::shared().parsedTree = ContentParser::ParsedTree(std::move(parts), {});
    }

    // The window and its text areas moved down by `dy` points.
    void scrollBy(double dy) {
        simulated.moveWindow(node("window"), {80, 60 + dy});
    }

    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    platform::desktop::Desktop simulated;
    platform::foundation::LogCapture logs;
    platform::desktop::ProcessId pid = 0;
};

}  // namespace Scribora::testing
