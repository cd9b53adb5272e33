/*
 * Checks how an engine match becomes a proposal: which fields are copied, which text part the
 * match falls in, and which rectangles on screen cover it. A match carries a UTF-16 range in the
 * whole parsed text; the processor finds the part, turns the range into one of that part's element
 * and asks for the bounds there. Most tests use the simulated editor that check() has parsed into
 * the shared checker's tree, while others build or parse a tree of their own. Expected rectangles
 * come from the simulated layout, not from fixed numbers.
 */
#include "Scribora/checking/ProposalProcessor.hpp"

#include "CheckedTextFixture.hpp"

#include "ContentParser/ParserChoice.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"
#include "platform/desktop/TextLayout.hpp"
#include "platform/foundation/Text.hpp"

namespace Scribora::testing {
namespace {

using ContentParser::NSRange;
using ContentParser::TextPart;

// start and length count UTF-16 units in the parsed text. end is derived from them here, so the
// three always agree.
MXCore::TextError match(std::string id, long long start, long long length, std::string phrase) {
    MXCore::TextError error;
    error.id = std::move(id);
    error.start = start;
    error.length = length;
    error.end = start + length;
    error.originalPhrase = std::move(phrase);
    return error;
}

class ProposalProcessorTest : public CheckedTextTest {
protected:
    // Where the area shows `range` of its text, one rectangle a line, rounded as proposals keep them.
    std::vector<Rect> shownAt(std::string_view area, platform::desktop::TextRange range) const {
        std::vector<Rect> rects = simulated.layout(node(area))->lineBoundsForRange(range);
        // Proposal bounds are already rounded to halves, so the layout's rectangles are rounded
        // the same way and the two can be compared for equality.
        for (Rect& rect : rects) rect = ProposalProcessor::roundedToHalf(rect);
        return rects;
    }
};

TEST_F(ProposalProcessorTest, FieldsComeFromTheMatchAndItsPlaceInTheTree) {
    check();
    auto error = match("m1", 6, 3, "one");
    error.shortDescription = "Word choice";
    error.description = "Consider another word.";
    error.rule.id = "RULE_1";
    // Of several URLs the first one becomes moreInfoURL.
    error.rule.urls = std::vector<MXCore::RuleURL>{{"https://example.com/a"}, {"https://example.com/b"}};
    error.rule.category = MXCore::Category{"STYLE", "Style"};
    error.isStyleError = true;
    // A fix with nothing filled in still counts as one replacement.
    error.fixes = {MXCore::CoreReplacementProposal{}};

    const auto proposal = ProposalProcessor::process(error, *Checker::shared().parsedTree);
    ASSERT_TRUE(proposal);
    EXPECT_EQ(proposal->id, "m1");
    EXPECT_EQ(proposal->ruleId, "RULE_1");
    EXPECT_EQ(proposal->type, RuleType::style);
    EXPECT_EQ(proposal->title, "Word choice");
    EXPECT_EQ(proposal->message, "Consider another word.");
    EXPECT_EQ(proposal->text, "one");
    EXPECT_EQ(proposal->moreInfoURL, "https://example.com/a");
    EXPECT_EQ(proposal->categoryName, "Style");
    EXPECT_EQ(proposal->parsedRange, (NSRange{6, 3}));
    EXPECT_EQ(proposal->coreProposal, error);
    EXPECT_EQ(proposal->replacements.size(), 1u);
    ASSERT_TRUE(proposal->textPart);
    EXPECT_EQ(proposal->textPart->element, element("first"));
    EXPECT_EQ(proposal->bounds, shownAt("first", {6, 3}));
    EXPECT_FALSE(proposal->isAtEndOfBlock);
}

TEST_F(ProposalProcessorTest, PlacesMatchesInLaterPartsAcrossLinesAndDropsWhatCannotBeMapped) {
    check();
    const auto& tree = *Checker::shared().parsedTree;
    // Length in UTF-16 units, the unit of the match offsets. The parts are joined without a
    // separator here, so this is also where the second part starts in the parsed text.
    const auto firstLength = static_cast<long long>(std::u16string(kFirstText).size());

    // "Next" in the second area: located from that part's start, no title of its own.
    const auto second = ProposalProcessor::process(match("m2", firstLength, 4, "Next"), tree);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->locationInElement, 0);
    EXPECT_EQ(second->absoluteElementLocation, 0);
    EXPECT_EQ(second->totalElementLength, 4);
    EXPECT_EQ(second->title, "Suggestion");
    EXPECT_EQ(second->message, "");
    EXPECT_EQ(second->bounds, shownAt("second", {0, 4}));

    // From "sentence" to three characters into the next line: one rectangle per line.
    const auto nextLine = simulated.layout(node("first"))->rangeForLine(1)->location;
    const std::u16string first(kFirstText);
    // Starts at "sentence", 16 units in, and ends three units into the second line. If that line
    // started at 30, the length would be 30 + 3 - 16 = 17, covering units 16 to 32.
    const platform::desktop::TextRange across{16, nextLine + 3 - 16};
    const auto wrapped = ProposalProcessor::process(
        match("m3", across.location, across.length,
              platform::foundation::toUtf8(first.substr(static_cast<std::size_t>(across.location),
                                                        static_cast<std::size_t>(across.length)))),
        tree);
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->bounds, shownAt("first", across));
    EXPECT_EQ(wrapped->bounds.size(), 2u);

    // Past the end of the text nothing maps.
    EXPECT_FALSE(ProposalProcessor::process(match("gone", firstLength + 40, 3, "xyz"), tree));
    // The overload for a list skips the match that maps nowhere and keeps the others in their
    // order; one bad match does not cost the rest.
    const auto all = ProposalProcessor::process(
        {match("a", 0, 5, "Short"), match("gone", firstLength + 40, 3, "xyz"), match("b", 6, 3, "one")}, tree);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].id, "a");
    EXPECT_EQ(all[1].id, "b");
}

TEST_F(ProposalProcessorTest, AnEmojiBeforeTheMatchCountsTwoUnits) {
    // Set before check(), so that the parsed tree holds this text. The emoji is a surrogate pair,
    // units 0 and 1, and the space is unit 2, which puts "an" at 3; counting characters would give
    // 2.
    simulated.setValue(node("first"), u"\U0001F600 an test");
    check();
    const auto proposal = ProposalProcessor::process(match("m", 3, 2, "an"), *Checker::shared().parsedTree);
    ASSERT_TRUE(proposal);
    EXPECT_EQ(proposal->absoluteElementLocation, 3);
    EXPECT_EQ(proposal->totalElementLength, 2);
    EXPECT_EQ(proposal->bounds, shownAt("first", {3, 2}));
}

TEST_F(ProposalProcessorTest, EndOfBlockIsTheEndOfAPartsTextBeforeItsSeparator) {
    ContentParser::TextPartSeparators separators;
    separators.block = u"\n";
    std::vector<TextPart> parts;
    // "Ends here" takes units 0 to 8 and its block separator unit 9, so the second part starts at
    // 10.
    parts.emplace_back(element("first"), u"Ends here", std::nullopt, 0, 0, "AXTextArea",
                       ContentParser::TextPartType::block, separators);
    parts.emplace_back(element("second"), u"Inline", std::nullopt, 0, 10, "AXTextArea",
                       ContentParser::TextPartType::inline_, separators);
    const ContentParser::ParsedTree tree(std::move(parts), {});
    struct Case {
        long long start, length;
        bool atEnd;
    };
    // The first range ends at 5 + 4 = 9, where the block's text ends. The second stops at 8, one
    // unit short. The third ends exactly where "Inline" does, at 16, but that part is inline and
    // so ends no block.
    const Case cases[] = {{5, 4, true}, {4, 4, false}, {10, 6, false}};
    for (const Case& c : cases) {
        const auto proposal = ProposalProcessor::process(match("m", c.start, c.length, "x"), tree);
        ASSERT_TRUE(proposal) << c.start;
        EXPECT_EQ(proposal->isAtEndOfBlock, c.atEnd) << c.start;
    }
}

TEST(ProposalProcessorRounding, ToTheNearestHalfWithHalvesAwayFromZero) {
    // Doubled, rounded and halved: 1.24 gives 2.48, 2 and 1.0, while 1.25 gives 2.5, 3 and 1.5.
    // The negative case goes to -1.5, not to -1.0, because a tie moves away from zero.
    const std::pair<double, double> cases[] = {{1.24, 1.0}, {1.25, 1.5}, {1.74, 1.5}, {1.75, 2.0},
                                               {-1.25, -1.5}, {0.0, 0.0}, {100.3, 100.5}};
    for (const auto& [value, rounded] : cases) EXPECT_EQ(ProposalProcessor::roundedToHalf(value), rounded) << value;
}

namespace static_text_bounds {

// Editors whose lines are static texts of their own: a mail body (a web area)
// and a messenger's composer. Their parts' element ranges count the lines
// before them, while each line's element counts only its own text.
nlohmann::json editorWithTwoLines(const std::string& bundleID, const std::string& editorRole) {
    auto line = [](const char* id, const char* text, double y) {
        return nlohmann::json{{"id", id}, {"role", "AXStaticText"}, {"value", text}, {"frame", {310, y, 600, 16}}};
    };
    // Each line sits in a group of its own, 20 points below the one before. The ids let the test
    // fetch the editor and each line's element.
    return {{"bundleIdentifier", bundleID},
            {"windows",
             {{{"frame", {300, 100, 640, 300}},
               {"children",
                {{{"id", "editor"}, {"role", editorRole}, {"focused", true}, {"frame", {300, 130, 640, 200}},
                  {"children",
                   {{{"role", "AXGroup"}, {"children", {line("first", "Hello Ann, here is the plan.", 140)}}},
                    {{"role", "AXGroup"}, {"children", {line("second", "We recieve many letters.", 160)}}}}}}}}}}}};
}

TEST_F(ProposalProcessorTest, AMatchInALaterStaticTextIsMeasuredOnThatTextsOwnCharacters) {
    for (const auto& [bundleID, editorRole] : {std::pair{"com.apple.mail", "AXWebArea"},
                                               std::pair{"com.tinyspeck.slackmacgap", "AXTextArea"}}) {
        SCOPED_TRACE(bundleID);
        const auto app = platform::desktop::loadFixture(simulated, editorWithTwoLines(bundleID, editorRole));
        const auto editor = AXUIElement::forNode(simulated.find(app, "editor").value_or(0));
        const auto tree = ContentParser::makeParser(ContentParser::parserKind(bundleID))->parseTree(editor, bundleID, {});
        // Searched for, because what a parser puts between the lines may differ by app. If the
        // word is missing, npos turns into -1 in the cast and the assertion below stops the test.
        const auto at = static_cast<long long>(tree.parsedText().find(u"recieve"));
        ASSERT_GT(at, 0);
        const auto proposal = ProposalProcessor::process(match("r", at, 7, "recieve"), tree);
        ASSERT_TRUE(proposal);
        ASSERT_TRUE(proposal->textPart);
        // Makes sure the case is the intended one: with a location of 0 the element's own offsets
        // and the part's would be the same, and the measurement below would prove nothing.
        ASSERT_GT(proposal->textPart->elementRange.location, 0) << "the part counts the line before it";

        // Where the second line itself draws "recieve": three characters in.
        const auto second = AXUIElement::forNode(simulated.find(app, "second").value_or(0));
        // "We " takes three units and "recieve" seven, counted in the second line alone.
        const auto drawn = AccessibilityExtensions::boundsForRange(second, {3, 7});
        ASSERT_TRUE(drawn);
        EXPECT_EQ(proposal->bounds, (std::vector<Rect>{ProposalProcessor::roundedToHalf(*drawn)}));

        // The checker measures against its own tree, so it is given this one. Its sentence bounds
        // are expected as drawn, without the rounding that proposals get.
        Checker::shared().parsedTree = tree;
        EXPECT_EQ(Checker::shared().boundsForSentenceRange(SentenceRange({at, 7})), (std::vector<Rect>{*drawn}));
        simulated.terminate(app);
    }
}

}  // namespace static_text_bounds

}  // namespace
}  // namespace Scribora::testing
