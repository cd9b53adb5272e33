#include "Scribora/focus-tracking/AXTextReplacer.hpp"
#include "Scribora/focus-tracking/ElectronTextReplacer.hpp"
#include "Scribora/focus-tracking/tests/TextInsertionTest.hpp"

#include "platform/foundation/Text.hpp"
#include "testing/ComposedEditorFixture.hpp"
#include "testing/TaskResults.hpp"

namespace Scribora::testing {
namespace {

using namespace std::chrono_literals;
using ContentParser::NSRange;
using ContentParser::TextPart;
using ContentParser::TextPartType;
using platform::foundation::toUtf8;

class TextReplacerTest : public TextInsertionTest {
protected:
    ReplacementResult run(platform::runtime::Task<ReplacementResult> task) {
        loop.advance(1s);  // settles, selection waits
        EXPECT_TRUE(task.isCompleted());
        return task.isCompleted() ? task.result() : ReplacementResult::failure(ReplacerError::parentNotFound);
    }
    ReplacementResult replace(TextReplacer& replacer, ProcessId pid, const std::string& app, std::u16string expected,
                              NSRange range, std::u16string replacement, bool validate = true,
                              std::optional<CorrectionProposal> proposal = std::nullopt) {
        return run(replacer.replace(std::move(expected), range, std::move(replacement), named(pid, "field"), app,
                                    validate, std::move(proposal)));
    }
    std::u16string text(ProcessId pid, std::string_view name = "field") const { return simulated.text(node(pid, name)); }
    ProcessId loadComposedEditor(const std::string& bundleID, const std::u16string& start) {
        return loadApp(test_support::composedEditorFixture(bundleID, start));
    }
    std::u16string composedText(ProcessId pid) const { return simulated.text(node(pid, "line")); }
    static std::size_t pastes() { return keyDowns(9, desktop::kCGEventFlagMaskCommand); }

    // A proposal whose text part is the element `name`.
    CorrectionProposal proposal(ProcessId pid, std::string_view name, std::string issue, std::int64_t location) const {
        CorrectionProposal made;
        made.text = std::move(issue);
        made.locationInElement = location;
        made.absoluteElementLocation = location;
        made.totalElementLength = static_cast<std::int64_t>(platform::foundation::toUtf16(made.text).size());
        made.textPart = TextPart(named(pid, name), text(pid, name), std::nullopt, 0, 0, std::nullopt,
                                 TextPartType::block, {});
        return made;
    }

    AXTextReplacer ax;
    ElectronTextReplacer web;
};

// ---- accessibility replacer -----------------------------------------------------

TEST_F(TextReplacerTest, AccessibilityReplacerChecksTheSelectionBeforeWriting) {
    struct Case {
        const char* name;
        std::u16string expected;
        std::u16string replacement;
        bool validate;
        std::optional<ReplacerError> error;
        std::u16string after;
    };
    const std::vector<Case> cases = {
        {"matching selection", u"Their", u"There", true, std::nullopt, u"There is a cat"},
        {"mismatch refused", u"These", u"There", true, ReplacerError::selectedTextValidationFailed, u"Their is a cat"},
        {"mismatch overwritten unchecked", u"These", u"There", false, std::nullopt, u"There is a cat"},
        {"empty replacement deletes once", u"Their", u"", true, std::nullopt, u" is a cat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        const ProcessId pid = loadEditor("com.apple.TextEdit", u"Their is a cat");
        const auto result = replace(ax, pid, "com.apple.TextEdit", c.expected, {0, 5}, c.replacement, c.validate);
        EXPECT_EQ(result.error(), c.error);
        EXPECT_EQ(toUtf8(text(pid)), toUtf8(c.after));
        if (c.replacement.empty()) {
            EXPECT_EQ(keyDowns(51), 1u);
        }
        simulated.terminate(pid);
    }
    EXPECT_EQ(logLines("does not match expected"), 1u);
}

TEST_F(TextReplacerTest, AccessibilityReplacerFailures) {
    const ProcessId pid = loadEditor("com.apple.TextEdit", u"Their is");
    simulated.injectFault(node(pid, "field"), "AXRole", {desktop::FaultKind::cannotComplete, std::nullopt});
    EXPECT_EQ(replace(ax, pid, "com.apple.TextEdit", u"Their", {0, 5}, u"There").error(), ReplacerError::roleNotFound);
    simulated.clearFaults();
    simulated.injectFault(node(pid, "field"), "AXSelectedText", {desktop::FaultKind::cannotComplete, std::nullopt});
    simulated.injectFault(node(pid, "field"), "AXStringForRange", {desktop::FaultKind::cannotComplete, std::nullopt});
    EXPECT_EQ(replace(ax, pid, "com.apple.TextEdit", u"Their", {0, 5}, u"There").error(),
              ReplacerError::selectedTextNotFound);
    EXPECT_EQ(text(pid), u"Their is");
    EXPECT_TRUE(typedChunks().empty());

    CorrectionProposal withoutPart;
    withoutPart.text = "Their";
    EXPECT_EQ(run(ax.replace(withoutPart, u"There", named(pid, "field"), "com.apple.TextEdit", true)).error(),
              ReplacerError::proposalTextPartNotFound);
}

TEST_F(TextReplacerTest, MailComparesWithoutListMarkerAndLineBreaks) {
    const ProcessId mail = loadApp(
        {{"bundleIdentifier", "com.apple.mail"},
         {"windows",
          {{{"frame", {0, 0, 600, 400}},
            {"children",
             {{{"id", "field"}, {"role", "AXWebArea"}, {"focused", true},
               {"children",
                {{{"role", "AXGroup"},
                  {"children",
                   {{{"role", "AXListMarker"}, {"value", "•"}},
                    {{"id", "item"}, {"role", "AXStaticText"}, {"value", "• Buy\nmilk"}}}}}}}}}}}}}});
    // The whole list item, "• Buy\nmilk".
    const auto result = replace(ax, mail, "com.apple.mail", u"Buy milk", {0, 10}, u"Buy oat milk");
    EXPECT_TRUE(result.isSuccess()) << (result.error() ? description(*result.error()) : "");
    EXPECT_EQ(text(mail, "item"), u"Buy oat milk");

    // A static text of the web area: its proposal's offsets move into the area's.
    auto inItem = proposal(mail, "item", "oat", 4);
    EXPECT_EQ(TextReplacer::elementRange(inItem, named(mail, "field")), (NSRange{4, 3}));
    EXPECT_TRUE(run(ax.replace(inItem, u"soy", named(mail, "field"), "com.apple.mail", true)).isSuccess());
    EXPECT_EQ(text(mail, "item"), u"Buy soy milk");
}

TEST_F(TextReplacerTest, LongReplacementsArePastedInBothReplacers) {
    // A letter with a combining accent is one character of two units.
    auto accented = [](std::size_t count) {
        std::u16string text;
        for (std::size_t i = 0; i < count; ++i) text += u"e\u0301";
        return text;
    };
    struct Case {
        std::string app;
        std::size_t characters;
        bool pasted;
    };
    const std::vector<Case> cases = {{"com.apple.TextEdit", 140, false}, {"com.apple.TextEdit", 141, true},
                                     {"com.hnc.Discord", 140, false},    {"com.hnc.Discord", 141, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.app + " " + std::to_string(c.characters));
        reset();
        const ProcessId pid = loadEditor(c.app, u"old text");
        TextReplacer& replacer = isWebRuntimeApplication(c.app) ? static_cast<TextReplacer&>(web) : ax;
        EXPECT_TRUE(replace(replacer, pid, c.app, u"old", {0, 3}, accented(c.characters)).isSuccess());
        EXPECT_EQ(pastes(), c.pasted ? 1u : 0u);
        EXPECT_EQ(text(pid), accented(c.characters) + u" text");
        simulated.terminate(pid);
    }
}

// ---- web-runtime replacer -----------------------------------------------------------

TEST_F(TextReplacerTest, WebRuntimePastesLineBreaksMentionsAndSlackOutsideLinks) {
    struct Case {
        const char* name;
        std::string app;
        std::u16string expected;
        std::u16string replacement;
        bool inLink;
        bool pasted;
    };
    const std::vector<Case> cases = {
        {"plain word typed", "com.hnc.Discord", u"teh", u"the", false, false},
        {"line feed pasted", "com.hnc.Discord", u"teh", u"the\nend", false, true},
        {"mention pasted", "com.hnc.Discord", u"@teh", u"@the", false, true},
        {"Slack pastes", "com.tinyspeck.slackmacgap", u"teh", u"the", false, true},
        {"Slack types inside a link", "com.tinyspeck.slackmacgap", u"teh", u"the", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        const std::u16string start = c.expected + u" cat";
        const ProcessId pid = loadApp(
            {{"bundleIdentifier", c.app},
             {"windows",
              {{{"frame", {0, 0, 600, 400}},
                {"children",
                 {{{"role", c.inLink ? "AXLink" : "AXGroup"},
                   {"children",
                    {{{"id", "field"}, {"role", "AXTextArea"}, {"value", toUtf8(start)}, {"focused", true}}}}}}}}}}});
        auto made = proposal(pid, "field", toUtf8(c.expected), 0);
        EXPECT_TRUE(replace(web, pid, c.app, c.expected, {0, static_cast<std::int64_t>(c.expected.size())},
                            c.replacement, true, made)
                        .isSuccess());
        EXPECT_EQ(pastes(), c.pasted ? 1u : 0u);
        EXPECT_EQ(toUtf8(text(pid)), toUtf8(c.replacement + u" cat"));
        simulated.terminate(pid);
    }
}

TEST_F(TextReplacerTest, WebRuntimeEmptyReplacements) {
    struct Case {
        const char* name;
        std::string app;
        std::u16string start;
        std::u16string expected;
        std::int64_t rangeLength;
        bool atEndOfBlock;
        std::size_t deletes;
        std::u16string after;
    };
    const std::vector<Case> cases = {
        // The editor keeps the blanks it shows as one: the first press only
        // collapses the selection, the second takes one blank.
        {"doubled space: two presses", "com.hnc.Discord", u"a  b", u"  ", 2, false, 2, u"a b"},
        {"a word: one press", "com.hnc.Discord", u"a xb", u"x", 1, false, 1, u"a b"},
        {"Obsidian end of block, break not selected: deleted", "md.obsidian", u"ab.", u".", 1, true, 1, u"ab"},
        {"Obsidian end of block, break selected: a line feed", "md.obsidian", u"ab.\ncd", u".", 2, true, 0, u"ab\ncd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        const ProcessId pid = loadComposedEditor(c.app, c.start);
        const auto location = static_cast<std::int64_t>(c.start.find(c.expected));
        auto made = proposal(pid, "line", toUtf8(c.expected), location);
        made.isAtEndOfBlock = c.atEndOfBlock;
        EXPECT_TRUE(replace(web, pid, c.app, c.expected, {location, c.rangeLength}, u"", true, made).isSuccess());
        EXPECT_EQ(keyDowns(51), c.deletes);
        EXPECT_EQ(toUtf8(composedText(pid)), toUtf8(c.after));
        simulated.terminate(pid);
    }
}

TEST_F(TextReplacerTest, WebRuntimeSelectsATextStartingWithAnEmojiByKeyboardAndReadsItBack) {
    const ProcessId pid = loadComposedEditor("com.hnc.Discord", u"ab 😀 cd ef");
    auto task = web.replace(u"😀 cd", {3, 5}, u"🙂 cd", named(pid, "field"), "com.hnc.Discord", true, std::nullopt);
    loop.advance(99ms);
    EXPECT_EQ(simulated.selectedRange(node(pid, "field")), (desktop::TextRange{3, 0}));  // the caret, waiting
    EXPECT_EQ(keyDowns(124, desktop::kCGEventFlagMaskShift), 0u);
    EXPECT_TRUE(run(std::move(task)).isSuccess());
    EXPECT_EQ(keyDowns(124, desktop::kCGEventFlagMaskShift), 4u);  // one press per character
    EXPECT_EQ(logLines("adjusted selection length for 1 emoji to 4"), 1u);
    EXPECT_EQ(toUtf8(composedText(pid)), toUtf8(u"ab 🙂 cd ef"));

    // A range that no longer holds the expected text: refused, nothing written.
    reset();
    auto stale = web.replace(u"😀 cd", {3, 5}, u"🙂 cd", named(pid, "field"), "com.hnc.Discord", true, std::nullopt);
    EXPECT_EQ(run(std::move(stale)).error(), ReplacerError::selectedTextValidationFailed);
    EXPECT_EQ(toUtf8(composedText(pid)), toUtf8(u"ab 🙂 cd ef"));
    EXPECT_TRUE(typedChunks().empty());
    EXPECT_EQ(pastes(), 0u);
}

TEST_F(TextReplacerTest, WebRuntimeSelectionElements) {
    // Notion edits the first static text under the focused element.
    const ProcessId notion = loadApp(
        {{"bundleIdentifier", "notion.id"},
         {"windows",
          {{{"frame", {0, 0, 600, 400}},
            {"children",
             {{{"id", "field"}, {"role", "AXGroup"}, {"focused", true},
               {"children", {{{"id", "line"}, {"role", "AXStaticText"}, {"value", "teh cat"}}}}}}}}}}});
    EXPECT_TRUE(replace(web, notion, "notion.id", u"teh", {0, 3}, u"the").isSuccess());
    EXPECT_EQ(text(notion, "line"), u"the cat");
    simulated.terminate(notion);
    reset();

    const ProcessId signal = loadApp({{"bundleIdentifier", "org.whispersystems.signal-desktop"},
                                      {"windows",
                                       {{{"frame", {0, 0, 600, 400}},
                                         {"children", {{{"id", "field"}, {"role", "AXGroup"}, {"focused", true}}}}}}}});
    EXPECT_EQ(replace(web, signal, "org.whispersystems.signal-desktop", u"teh", {0, 3}, u"the").error(),
              ReplacerError::parentNotFound);
    EXPECT_TRUE(typedChunks().empty());
}

TEST_F(TextReplacerTest, SlackSelectsWithoutTheInvisibleSeparators) {
    const ProcessId pid = loadEditor("com.tinyspeck.slackmacgap", u"ab cd");
    EXPECT_TRUE(replace(web, pid, "com.tinyspeck.slackmacgap", u"ab\u2063", {0, 3}, u"XY").isSuccess());
    EXPECT_EQ(text(pid), u"XY cd");
}

TEST_F(TextReplacerTest, WebRuntimeComposersReadBackAsEdited) {
    struct Case {
        const char* name;
        const char* fixture;
        std::string app;
        const char* editor;
        std::u16string issue;
        std::u16string replacement;
        bool pasted;
    };
    const std::vector<Case> cases = {
        {"Slack: a word after a blank line, pasted", "slack.json", "com.tinyspeck.slackmacgap", "composer", u"world",
         u"earth", true},
        {"Slack: across two static texts", "slack.json", "com.tinyspeck.slackmacgap", "composer", u"See the",
         u"Read the", true},
        {"Slack: inside a link, typed", "slack.json", "com.tinyspeck.slackmacgap", "composer", u"docs", u"documents",
         false},
        {"Slack: after an emoji", "slack.json", "com.tinyspeck.slackmacgap", "composer", u"now", u"soon", true},
        {"Notion: in a block, typed", "notion.json", "notion.id", "packBlock", u"bags", u"bag", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        const ProcessId pid = loadFile(c.fixture);
        const auto before = parse(pid, c.app, c.editor);
        const auto made = parsedProposal(before, c.issue);
        EXPECT_TRUE(run(web.replace(made, c.replacement, named(pid, c.editor), c.app, true)).isSuccess());
        EXPECT_EQ(pastes(), c.pasted ? 1u : 0u);
        std::u16string expected = before.parsedText();
        expected.replace(static_cast<std::size_t>(made.parsedRange.location), c.issue.size(), c.replacement);
        EXPECT_EQ(toUtf8(parse(pid, c.app, c.editor).parsedText()), toUtf8(expected));
        simulated.terminate(pid);
    }
}

TEST(ReplacerErrorTest, Descriptions) {
    EXPECT_EQ(description(ReplacerError::proposalTextPartNotFound),
              "The TextPart for the CorrectionProposal could not be found");
    EXPECT_EQ(description(ReplacerError::selectedTextValidationFailed),
              "The selected text did not match the expected text");
}

}  // namespace
}  // namespace Scribora::testing
