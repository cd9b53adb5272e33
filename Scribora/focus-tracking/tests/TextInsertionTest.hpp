#pragma once

// Writing into the simulated desktop: the focus-tracking fixture with the
// posted key events and the key input manager's pasteboard state reset, a
// plain text area of a chosen application to write into, and the parse of an
// application's editor to take proposals from and to read the result back.

#include "ContentParser/ParserChoice.hpp"
#include "Scribora/focus-tracking/KeyInputManager.hpp"
#include "Scribora/focus-tracking/TextPartRanges.hpp"
#include "Scribora/proposal-cards/CorrectionProposal.hpp"
#include "platform/appkit/Pasteboard.hpp"
#include "platform/desktop/EventServices.hpp"
#include "Scribora/focus-tracking/tests/FocusTrackingTest.hpp"

#include <string>

namespace Scribora::testing {

class TextInsertionTest : public FocusTrackingTest {
protected:
    TextInsertionTest() { reset(); }
    ~TextInsertionTest() override { reset(); }

    static void reset() {
        KeyInputManager::shared().resetForTesting();
        desktop::EventPosting::resetForTesting();
        platform::appkit::Pasteboard::general().clearContents();
    }

    // An application with one focused text area holding `text`.
    ProcessId loadEditor(const std::string& bundleID, const std::u16string& text) {
        return loadApp({{"bundleIdentifier", bundleID},
                        {"windows", {{{"frame", {0, 0, 600, 400}},
                                      {"children", {{{"id", "field"}, {"role", "AXTextArea"},
                                                     {"value", platform::foundation::toUtf8(text)},
                                                     {"focused", true}}}}}}}});
    }

    // The editor `name` as the application's own content parser reads it.
    ContentParser::ParsedTree parse(ProcessId pid, const std::string& bundleID, std::string_view name) const {
        return ContentParser::makeParser(ContentParser::parserKind(bundleID))->parseTree(named(pid, name), bundleID, {});
    }
    // The proposal for the first `issue` of the parsed text, located as the
    // parse places it.
    static CorrectionProposal parsedProposal(const ContentParser::ParsedTree& tree, const std::u16string& issue) {
        const std::u16string parsed = tree.parsedText();
        const std::size_t at = parsed.find(issue);
        EXPECT_NE(at, std::u16string::npos) << platform::foundation::toUtf8(issue);
        CorrectionProposal made;
        made.id = "parsed";
        made.text = platform::foundation::toUtf8(issue);
        made.parsedRange = {static_cast<std::int64_t>(at), static_cast<std::int64_t>(issue.size())};
        const auto mapped = textPartsForParsedRange(made.parsedRange, tree.allTextParts());
        if (mapped.parts.empty()) {
            ADD_FAILURE() << "no part holds " << platform::foundation::toUtf8(issue);
            return made;
        }
        made.textPart = mapped.parts.front();
        made.absoluteElementLocation = mapped.elementRange.location;
        made.locationInElement = mapped.elementRange.location - made.textPart->elementRange.location;
        made.totalElementLength = mapped.elementRange.length;
        return made;
    }

    // The Unicode strings of the posted key downs.
    static std::vector<std::u16string> typedChunks() {
        std::vector<std::u16string> chunks;
        for (const auto& event : desktop::EventPosting::posted()) {
            if (event.type == desktop::kCGEventKeyDown && !event.unicodeString.empty()) chunks.push_back(event.unicodeString);
        }
        return chunks;
    }
    static std::size_t keyDowns(desktop::CGKeyCode key, desktop::CGEventFlags flags = 0) {
        std::size_t count = 0;
        for (const auto& event : desktop::EventPosting::posted()) {
            if (event.type == desktop::kCGEventKeyDown && event.keyCode == key && event.flags == flags) ++count;
        }
        return count;
    }
};

}  // namespace Scribora::testing
