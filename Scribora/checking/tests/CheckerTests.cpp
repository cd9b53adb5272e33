/*
 * Asks the shared checker for the text and the screen rectangles of sentence ranges and compares
 * them with the simulated text areas. Both answers rest on the last check, so a test that edits an
 * area must call check() again before it asks. Ranges count UTF-16 units over the parsed text, in
 * which the two areas' texts follow each other directly.
 */
#include "Scribora/checking/tests/CheckedTextFixture.hpp"
#include "platform/desktop/TextLayout.hpp"

#include "testing/TaskResults.hpp"

#include <gtest/gtest.h>

namespace Scribora {
namespace {

using platform::foundation::TextRange;
using Rect = platform::accessibility::Rect;

class CheckerSentencesTest : public testing::CheckedTextTest {
protected:
    std::optional<std::u16string> textOf(TextRange range) {
        auto cutting = Checker::shared().textForSentenceRange(SentenceRange::make(range));
        EXPECT_TRUE(test_support::runUntilCompleted(loop, cutting));
        return cutting.result();
    }
};

TEST_F(CheckerSentencesTest, TextIsTheExactUTF16CutOfTheParsedTextOrNone) {
    EXPECT_EQ(textOf({0, 5}), std::nullopt) << "no check yet";

    simulated.setValue(node("first"), u"\U0001F44D Hi there.");
    check();
    struct Case {
        TextRange range;
        std::optional<std::u16string> text;
    };
    // The first part has 12 units (2 for the emoji, 1 space, 9 for the words) and the second 15,
    // so valid ranges lie within 0 to 27. Range {11, 6} takes the full stop at 11 and five units
    // of the second part.
    const Case cases[] = {
        {{3, 9}, u"Hi there."},  // after an emoji of two UTF-16 units and a space
        {{0, 2}, u"\U0001F44D"},
        {{11, 6}, u".Next "},    // over both parts
        {{0, 27}, u"\U0001F44D Hi there.Next part here."},
        {{-1, 3}, std::nullopt},
        {{20, 8}, std::nullopt},  // ends one past the text
        {{27, 1}, std::nullopt},
        {{5, 0}, std::nullopt},
        {{5, -2}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(textOf(c.range), c.text) << c.range.location << ", " << c.range.length;
    }
}

TEST_F(CheckerSentencesTest, BoundsAreOneRectanglePerLineOfEachPartTheSentenceTouches) {
    check();
    // Where the areas show their text.
    const auto first = simulated.layout(node("first")), second = simulated.layout(node("second"));
    ASSERT_EQ(first->lineForIndex(11), 0);
    ASSERT_EQ(first->lineForIndex(44), 1) << "the second sentence wraps";
    struct Case {
        const char* name;
        TextRange range;
        std::vector<Rect> bounds;
    };
    const Case cases[] = {
        {"one line", {0, 10}, first->lineBoundsForRange({0, 10})},
        {"over two lines", {11, 34}, first->lineBoundsForRange({11, 34})},
        {"over two parts", {39, 10}, {*first->boundsForRange({39, 6}), *second->boundsForRange({0, 4})}},
        {"past the text", {80, 4}, {}},
        {"before the text", {-5, 3}, {}},
        {"empty", {3, 0}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Checker::shared().boundsForSentenceRange(SentenceRange(c.range)), c.bounds) << c.name;
    }
    // The log gives the range as start and end, so location 80 with length 4 reads 80 to 84.
    EXPECT_TRUE(logs.contains("> no visible bounds for Text range: 80 <-> 84"));

    // UTF-16 offsets: the sentence after an emoji starts three units in.
    simulated.setValue(node("first"), u"\U0001F44D Hi there.");
    check();
    EXPECT_EQ(Checker::shared().boundsForSentenceRange(SentenceRange({3, 9})),
              (std::vector{*simulated.layout(node("first"))->boundsForRange({3, 9})}));
}

TEST_F(CheckerSentencesTest, BoundsWithoutACurrentCheckAreNoneWithAnErrorLine) {
    EXPECT_TRUE(Checker::shared().boundsForSentenceRange(SentenceRange({0, 10})).empty());
    const auto entries = logs.entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().level, platform::foundation::LogLevel::error);
    EXPECT_NE(entries.back().message.find("no current check"), std::string::npos);
}

}  // namespace
}  // namespace Scribora
