#pragma once

// What the parser tests share: the checker's separators, a simulated desktop
// with the fixtures, and a table of the parts a parse should give.

#include "ContentParser/AXContentParser.hpp"
#include "accessibility-extensions/tests/SimulatedDesktop.hpp"
#include "platform/runtime/Task.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ContentParser::test {

using namespace AccessibilityExtensions::test;

inline const TextPartSeparators kSeparators{u"", u"\n", invisibleSeparator, invisibleSeparator};

// One row of a parse's parts. An empty `element` name skips the element check.
struct ExpectedPart {
    std::string element;
    TextPartType type;
    NSRange elementRange;
    NSRange parsedRange;
    std::u16string parsedText;
    std::vector<TextPart::Edit> editLog = {};
};

class ParserTest : public SimulatedDesktopTest {
protected:
    AXUIElement focused(ProcessId application) const {
        const auto node = simulated.focusedElement(application);
        EXPECT_TRUE(node);
        return ax(node.value_or(0));
    }

    void expectParts(ProcessId application, const std::vector<TextPart>& parts,
                     const std::vector<ExpectedPart>& expected) const {
        ASSERT_EQ(parts.size(), expected.size());
        for (std::size_t index = 0; index < parts.size(); ++index) {
            SCOPED_TRACE("part " + std::to_string(index) + " " + expected[index].element);
            const TextPart& part = parts[index];
            if (!expected[index].element.empty()) {
                EXPECT_EQ(part.element, named(application, expected[index].element));
            }
            EXPECT_EQ(part.type, expected[index].type);
            EXPECT_EQ(part.elementRange, expected[index].elementRange);
            EXPECT_EQ(part.parsedRange, expected[index].parsedRange);
            EXPECT_EQ(part.parsedText, expected[index].parsedText);
            EXPECT_EQ(part.editLog, expected[index].editLog);
        }
    }

    // Runs `parse` as the body of a task on the test loop, and cancels that
    // task when `node` is first asked for in the middle of the parse.
    ParsedTree parseCancelledAt(NodeId node, std::function<ParsedTree()> parse) {
        auto task = [](std::function<ParsedTree()> body) -> platform::runtime::Task<ParsedTree> {
            co_return body();
        }(std::move(parse));
        simulated.onRequest(node, std::nullopt, [task] { task.cancel(); });
        loop.runUntilIdle();
        return task.result();
    }
};

}  // namespace ContentParser::test
