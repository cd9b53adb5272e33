#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/MatchNavigationHelper.hpp"
#include "Scribora/focus-tracking/SentenceRangeSelection.hpp"
#include "Scribora/focus-tracking/UserSelectionHelper.hpp"
#include "Scribora/focus-tracking/tests/TextInsertionTest.hpp"
#include "Scribora/mail-reply/MailSmartReplyController.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"
#include "backend/networking/BackendHosts.hpp"
#include "testing/LoopbackServer.hpp"

namespace Scribora::testing {
namespace {

namespace ax = AccessibilityExtensions;
using namespace std::chrono_literals;
using ContentParser::NSRange;
using ContentParser::ParsedTree;
using ContentParser::TextPart;
using ContentParser::TextPartType;

class SelectionNavigationTest : public TextInsertionTest {
protected:
    ~SelectionNavigationTest() override {
        AXMonitor::shared().focus.set(std::nullopt);
        Checker::shared().parsedTree.reset();
        MailSmartReplyController::shared().resetForTesting();
    }

    // Focuses `name` of the application and makes the parse one block part per named element, in order.
    AXUIElement focusOn(ProcessId pid, const std::string& bundleID, std::string_view name,
                        const std::vector<std::string_view>& partElements) {
        std::vector<TextPart> parts;
        std::int64_t parsedLocation = 0;
        for (const auto element : partElements) {
            TextPart part(named(pid, element), simulated.text(node(pid, element)), std::nullopt, 0, parsedLocation,
                          std::nullopt, TextPartType::block, {});
            parsedLocation = part.parsedRange.end();
            parts.push_back(std::move(part));
        }
        Checker::shared().parsedTree = ParsedTree(std::move(parts), {});
        AXMonitor::Focus focus;
        focus.app.appInfo = AppInfo(bundleID);
        focus.element = named(pid, name);
        AXMonitor::shared().focus.set(focus);
        return *focus.element;
    }
    // A text area in a scroll area, whose frame is the editor's frame.
    AXUIElement focusEditor(const std::string& bundleID, const std::u16string& text) {
        const ProcessId pid = loadApp(
            {{"bundleIdentifier", bundleID},
             {"windows",
              {{{"frame", {0, 0, 600, 400}},
                {"children",
                 {{{"role", "AXScrollArea"},
                   {"frame", {0, 0, 600, 400}},
                   {"children",
                    {{{"id", "field"}, {"role", "AXTextArea"}, {"frame", {0, 0, 580, 400}},
                      {"value", platform::foundation::toUtf8(text)}, {"focused", true}},
                     {{"role", "AXScrollBar"}, {"frame", {580, 0, 20, 400}}}}}}}}}}}});
        return focusOn(pid, bundleID, "field", {"field"});
    }
    static std::optional<ParsedSelection> selection() {
        return UserSelectionHelper::shared().calculateCurrentParsedSelection();
    }
    void run(platform::runtime::Task<void> task) {
        loop.advance(1s);
        EXPECT_TRUE(task.isCompleted());
    }
    static std::optional<platform::accessibility::CFRange> caret(const AXUIElement& element) {
        return ax::selectedTextRange(element);
    }
};

// ---- reading the selection ---------------------------------------------------------

TEST_F(SelectionNavigationTest, CaretAndRangeMapToParsedText) {
    const auto field = focusEditor("com.apple.TextEdit", u"One two three");
    ax::setSelectedTextRange(field, {4, 0});
    auto caretSelection = selection();
    ASSERT_TRUE(caretSelection);
    EXPECT_EQ(caretSelection->range, (NSRange{4, 0}));
    EXPECT_EQ(caretSelection->lengthAdjustment, 0);

    ax::setSelectedTextRange(field, {4, 3});
    EXPECT_EQ(selection()->range, (NSRange{4, 3}));
    EXPECT_EQ(logLines("range: {4, 3}"), 1u);
}

TEST_F(SelectionNavigationTest, SelectionAcrossTwoPartsSpansBoth) {
    const ProcessId pid = loadApp(
        {{"bundleIdentifier", "com.apple.TextEdit"},
         {"windows",
          {{{"frame", {0, 0, 600, 400}},
            {"children",
             {{{"id", "field"}, {"role", "AXTextArea"}, {"value", "First.Second."}, {"focused", true}}}}}}}});
    focusOn(pid, "com.apple.TextEdit", "field", {"field"});
    // Two parts over one element: "First." at 0 and "Second." at 6 of the element.
    const TextPart first(named(pid, "field"), u"First.", std::nullopt, 0, 0, std::nullopt, TextPartType::block, {});
    const TextPart second(named(pid, "field"), u"Second.", std::nullopt, 6, first.parsedRange.end(), std::nullopt,
                          TextPartType::block, {});
    const std::vector<TextPart> parts{first, second};
    Checker::shared().parsedTree = ParsedTree(parts, {});
    ax::setSelectedTextRange(named(pid, "field"), {3, 6});
    const auto selected = selection();
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->startTextPart.elementRange.location, 0);
    EXPECT_EQ(selected->endTextPart.elementRange.location, 6);
    EXPECT_EQ(selected->range.location, 3);
    EXPECT_EQ(selected->range.end(), parts[1].parsedRange.location + 3);
}

TEST_F(SelectionNavigationTest, WordKeepsOnlyTheFocusedTextAreasParts) {
    const auto fixture = [](const std::string& role) {
        return nlohmann::json{
            {"bundleIdentifier", "com.microsoft.Word"},
            {"windows",
             {{{"frame", {0, 0, 600, 400}},
               {"children",
                {{{"id", "page1"}, {"role", role}, {"value", "Page one."}},
                 {{"id", "page2"}, {"role", role}, {"value", "Page two."}, {"focused", true}}}}}}}};
    };
    for (const std::string role : {"AXTextArea", "AXTextField"}) {
        const ProcessId pid = loadApp(fixture(role));
        const auto page2 = focusOn(pid, "com.microsoft.Word", "page2", {"page1", "page2"});
        ax::setSelectedTextRange(page2, {5, 3});
        const auto selected = selection();
        ASSERT_TRUE(selected) << role;
        // Both pages' parts start at element offset 0: unfiltered, the first page's part is taken.
        const bool filtered = role == "AXTextArea";
        EXPECT_EQ(selected->startTextPart.element == page2, filtered) << role;
        EXPECT_EQ(selected->range.location, filtered ? Checker::shared().parsedTree->allTextParts()[1].parsedRange.location + 5 : 5)
            << role;
        EXPECT_EQ(logLines("filtered MS Word textparts"), 1u) << role;
    }
}

TEST_F(SelectionNavigationTest, SlackTakesEmojiOffTheLengthNeverBelowZero) {
    struct Case {
        std::u16string text;
        NSRange selected;
        NSRange expected;
        std::int64_t adjustment;
    };
    for (const Case& c : std::vector<Case>{
             {u"Hi 👍 and 🎉 ok", {0, 14}, {0, 12}, -2},
             {u"plain words", {0, 5}, {0, 5}, 0},
             {u"⌚⌚", {0, 2}, {0, 0}, -2},
         }) {
        const auto field = focusEditor("com.tinyspeck.slackmacgap", c.text);
        ax::setSelectedTextRange(field, {c.selected.location, c.selected.length});
        const auto selected = selection();
        ASSERT_TRUE(selected);
        EXPECT_EQ(selected->range, c.expected) << platform::foundation::toUtf8(c.text);
        EXPECT_EQ(selected->lengthAdjustment, c.adjustment) << platform::foundation::toUtf8(c.text);
    }
}

TEST_F(SelectionNavigationTest, NoUsableSelectionAnswersNone) {
    EXPECT_FALSE(selection());
    EXPECT_EQ(logLines("🍭 <private> > no focus app"), 1u);

    // Blocked by the user, and never checked: turned away before the element is read.
    SettingsStore::shared().setBlockedApps(std::vector<std::string>{"com.apple.TextEdit"});
    focusEditor("com.apple.TextEdit", u"Text");
    AXMonitor::Focus noElement = *AXMonitor::shared().focus.get();
    noElement.element.reset();
    AXMonitor::shared().focus.set(noElement);
    EXPECT_FALSE(selection());
    EXPECT_EQ(logLines("app not enabled or not supported"), 1u);
    EXPECT_EQ(logLines("no focus element"), 0u);
    SettingsStore::shared().setBlockedApps(std::nullopt);

    EXPECT_FALSE(selection());
    EXPECT_EQ(logLines("🍭 <private> > no focus element"), 1u);

    // A selection in text the parse does not hold.
    const auto field = focusEditor("com.apple.TextEdit", u"Text");
    Checker::shared().parsedTree = ParsedTree();
    ax::setSelectedTextRange(field, {1, 1});
    EXPECT_FALSE(selection());
    EXPECT_EQ(logLines("no text parts found for selection"), 1u);
}

// ---- the mail smart reply ------------------------------------------------------------

TEST_F(SelectionNavigationTest, MailSmartReplyNeedsAMailThread) {
    test_support::LoopbackServer backend;
    SRNetworking::BackendHosts::Override hosts{SRNetworking::BackendHosts::allAt(backend.url("/"))};
    focusEditor("com.apple.TextEdit", u"Not a mail");
    UserSelectionHelper::shared().triggerMailSmartReply();
    loop.runUntilIdle();
    EXPECT_EQ(logLines("🍭 <private> > no email thread"), 1u);
    EXPECT_EQ(MailSmartReplyController::shared().status.get(), SmartReplyStatus::initial());
    EXPECT_EQ(backend.requestCount(), 0u);
}

TEST_F(SelectionNavigationTest, MailSmartReplyAnalysesOrGenerates) {
    test_support::LoopbackServer backend;
    SRNetworking::BackendHosts::Override hosts{SRNetworking::BackendHosts::allAt(backend.url("/"))};
    backend.respond("POST", "/api/tamsel/mail-quick-reply/analyze",
                    test_support::ScriptedResponse::json(R"({"message":"","data":[]})"));
    backend.respond("POST", "/api/tamsel/mail-quick-reply/generate",
                    test_support::ScriptedResponse::json(R"({"message":"","data":{"title":"","summary":"","emailText":"Yes."}})"));
    const ProcessId mail = loadApp({{"bundleIdentifier", "com.apple.mail"},
                                    {"windows",
                                     {{{"frame", {0, 0, 600, 400}},
                                       {"children",
                                        {{{"id", "body"}, {"role", "AXWebArea"}, {"focused", true},
                                          {"children", {{{"role", "AXStaticText"}, {"value", "Can we meet?"}}}}}}}}}}});
    focusOn(mail, "com.apple.mail", "body", {});
    auto& controller = MailSmartReplyController::shared();
    const std::optional<std::vector<SRServices::MailSmartReplyAnswerOptions>> questions{{{{}, "When?", "Monday", "Friday"}}};
    struct Case {
        const char* name;
        std::optional<std::vector<SRServices::MailSmartReplyAnswerOptions>> options;
        const char* requestPath;
        SmartReplyStatus status;
    };
    for (const Case& c : std::vector<Case>{
             {"no analysis yet", std::nullopt, "/api/tamsel/mail-quick-reply/analyze", SmartReplyStatus::answerOptions({})},
             {"no questions", std::vector<SRServices::MailSmartReplyAnswerOptions>{},
              "/api/tamsel/mail-quick-reply/generate", SmartReplyStatus::generatedReply("Yes.")},
             {"questions", questions, nullptr, SmartReplyStatus::answerOptions(*questions)},
         }) {
        ProposalCardState::shared().activeProposal = ProposalCardState::ActiveProposal::none();
        loop.runUntilIdle();
        controller.resetForTesting();
        controller.emailThread = u"Can we meet?";
        controller.answerOptions = c.options;
        if (c.options && !c.options->empty()) controller.status = SmartReplyStatus::answerOptions(*c.options);
        const std::size_t before = backend.requestCount();
        UserSelectionHelper::shared().triggerMailSmartReply();
        // The answer comes back over the loopback connection.
        EXPECT_TRUE(loop.runUntil([&] { return controller.status.get() == c.status; }))
            << c.name << ": " << controller.status->description();
        loop.runUntilIdle();
        const auto requests = backend.requests();
        ASSERT_EQ(requests.size(), before + (c.requestPath ? 1 : 0)) << c.name;
        if (c.requestPath) {
            EXPECT_EQ(requests.back().path, c.requestPath) << c.name;
        }
    }
    EXPECT_EQ(logLines("no email thread"), 0u);
}

// ---- scrolling to a match ------------------------------------------------------------

TEST_F(SelectionNavigationTest, VisibleRangeScrollsOnlyWhenAskedOrWithoutRealBounds) {
    struct Case {
        const char* name;
        NSRange parsed;
        bool evenIfVisible;
        bool scrolls;
    };
    for (const Case& c : std::vector<Case>{
             {"visible word", {4, 3}, false, false},
             {"visible word, asked", {4, 3}, true, true},
             {"caret: bounds of no width", {4, 0}, false, true},
         }) {
        const auto field = focusEditor("com.apple.TextEdit", u"One two three");
        ax::setSelectedTextRange(field, {0, 0});
        run(MatchNavigationHelper::shared().scrollToParsedTextLocation(c.parsed.location, c.parsed.length, std::nullopt,
                                                                      c.evenIfVisible));
        EXPECT_EQ(caret(field)->location, c.scrolls ? 4 : 0) << c.name;
        EXPECT_EQ(logLines("already visible > no scroll needed"), c.scrolls ? 0u : 1u) << c.name;
        logs.clear();
    }
}

TEST_F(SelectionNavigationTest, ScrollToMatchFindsItsTextPart) {
    const auto field = focusEditor("com.apple.TextEdit", u"One two three");
    MXCore::TextError match;
    match.start = 8;
    match.length = 5;
    run(MatchNavigationHelper::shared().scrollToMatch(match, true));
    EXPECT_EQ(caret(field)->location, 8);
    EXPECT_EQ(logLines("scrolling view to position: 8"), 1u);

    match.start = 400;
    match.description = "far away";
    run(MatchNavigationHelper::shared().scrollToMatch(match, true));
    EXPECT_EQ(logLines("no text part found for match"), 1u);

    AXMonitor::shared().focus.set(std::nullopt);
    run(MatchNavigationHelper::shared().scrollToMatch(match, true));
    run(MatchNavigationHelper::shared().scrollToParsedTextLocation(0, 1, std::nullopt, true));
    EXPECT_EQ(logLines("> no active app") - logLines("🐕🦺 <private> > no active app"), 1u);
    EXPECT_EQ(logLines("🐕🦺 <private> > no active app"), 1u);
}

TEST_F(SelectionNavigationTest, ArrowNudgeOnlyInEditorsThatNeedIt) {
    for (const std::string app : {"com.coteditor.CotEditor", "com.apple.Notes", "com.literatureandlatte.scrivener3",
                                  "com.apple.TextEdit"}) {
        const auto field = focusEditor(app, u"One two three");
        desktop::EventPosting::resetForTesting();
        run(MatchNavigationHelper::shared().scrollToElementLocation(4, field));
        const std::size_t nudges = app == "com.apple.TextEdit" ? 0 : 1;
        EXPECT_EQ(keyDowns(124), nudges) << app;
        EXPECT_EQ(keyDowns(123), nudges) << app;
        EXPECT_EQ(caret(field)->location, 4) << app;
        EXPECT_EQ(caret(field)->length, 0) << app;
    }
}

TEST_F(SelectionNavigationTest, MailCaretGoesThroughTextMarkers) {
    const ProcessId mail = loadApp({{"bundleIdentifier", "com.apple.mail"},
                                    {"windows",
                                     {{{"frame", {0, 0, 600, 400}},
                                       {"children",
                                        {{{"id", "body"}, {"role", "AXWebArea"}, {"focused", true},
                                          {"children", {{{"role", "AXStaticText"}, {"value", "Can we meet?"}}}}}}}}}}});
    const auto body = focusOn(mail, "com.apple.mail", "body", {});
    run(MatchNavigationHelper::shared().scrollToElementLocation(7, body));
    EXPECT_EQ(ax::selectedTextMarkerRangeAsRange(body), (platform::accessibility::CFRange{7, 0}));
}

// ---- sentence ranges -------------------------------------------------------------

TEST(SentenceRangeSelection, OverlapDistanceAndJoin) {
    const auto sentences = [](std::vector<NSRange> ranges) {
        std::vector<SentenceRangeRef> made;
        for (const auto range : ranges) made.push_back(SentenceRange::make(range));
        return made;
    };
    const auto ranges = [](const std::vector<SentenceRangeRef>& list) {
        std::vector<NSRange> out;
        for (const auto& s : list) out.push_back(s->range);
        return out;
    };
    // Sentences at 0-10, 12-20 and 30-40.
    const auto three = sentences({{0, 10}, {12, 8}, {30, 10}});
    struct Case {
        const char* name;
        std::vector<SentenceRangeRef> list;
        NSRange selection;
        std::vector<NSRange> expected;
    };
    for (const Case& c : std::vector<Case>{
             {"empty list", {}, {3, 0}, {}},
             {"spanning all three, given out of order", sentences({{30, 10}, {0, 10}, {12, 8}}), {5, 30},
              {{0, 10}, {12, 8}, {30, 10}}},
             {"caret inside a sentence", three, {15, 0}, {{12, 8}}},
             {"caret within four after a sentence, inside the next", three, {13, 0}, {{0, 10}}},
             {"caret inside, more than four after the previous", three, {35, 0}, {{30, 10}}},
             {"caret between two sentences", three, {11, 0}, {{0, 10}}},
             {"caret four after the last", three, {44, 0}, {{30, 10}}},
             {"caret five after the last", three, {45, 0}, {}},
         }) {
        EXPECT_EQ(ranges(sentenceRangesOverlapping(c.selection, c.list, 4)), c.expected) << c.name;
    }

    EXPECT_EQ(combinedRange({}), std::nullopt);
    EXPECT_EQ(combinedRange(sentences({{12, 8}})), (NSRange{12, 8}));
    EXPECT_EQ(combinedRange(sentences({{12, 8}, {0, 10}, {30, 5}})), (NSRange{0, 35}));

    auto unsorted = sentences({{30, 1}, {5, 1}, {5, 2}, {0, 3}});
    const auto secondAtFive = unsorted[2];
    sortSentenceRanges(unsorted);
    EXPECT_EQ(ranges(unsorted), (std::vector<NSRange>{{0, 3}, {5, 1}, {5, 2}, {30, 1}}));
    EXPECT_EQ(unsorted[2], secondAtFive);
}

}  // namespace
}  // namespace Scribora::testing
