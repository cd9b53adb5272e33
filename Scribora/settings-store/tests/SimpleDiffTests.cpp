#include "Scribora/settings-store/SimpleDiff.hpp"

#include "platform/foundation/Text.hpp"

#include <gtest/gtest.h>

namespace Scribora {
namespace {

using Words = SimpleDiff::Words;
using platform::ui::Color;
using platform::ui::TextRun;

std::vector<SimpleDiff> diffOfTexts(std::u16string_view from, std::u16string_view to) {
    return SimpleDiff::diff(SimpleDiff::splitWords(from), SimpleDiff::splitWords(to));
}

TEST(SimpleDiffTests, Operations) {
    struct Case {
        std::u16string from;
        std::u16string to;
        std::vector<SimpleDiff> expected;
    };
    const Case cases[] = {
        {u"the cat sat", u"the dog sat",
         {SimpleDiff::equal({u"the"}), SimpleDiff::remove({u"cat"}), SimpleDiff::insert({u"dog"}),
          SimpleDiff::equal({u"sat"})}},
        {u"a b", u"b a", {SimpleDiff::remove({u"a"}), SimpleDiff::equal({u"b"}), SimpleDiff::insert({u"a"})}},
        {u"Hello world", u"hello World", {SimpleDiff::equal({u"hello", u"World"})}},
        {u"", u"new words", {SimpleDiff::remove({u""}), SimpleDiff::insert({u"new", u"words"})}},
        {u"", u"", {SimpleDiff::equal({u""})}},
        {u"one  two", u"one  two", {SimpleDiff::equal({u"one", u"", u"two"})}},
        {u"end.\nNext line", u"end.\nOther line",
         {SimpleDiff::remove({u"end.\nNext"}), SimpleDiff::insert({u"end.\nOther"}), SimpleDiff::equal({u"line"})}},
        // Ties go to the run that ends first in the new text.
        {u"x y", u"y x", {SimpleDiff::remove({u"x"}), SimpleDiff::equal({u"y"}), SimpleDiff::insert({u"x"})}},
        {u"a b c d", u"c d a b",
         {SimpleDiff::remove({u"a", u"b"}), SimpleDiff::equal({u"c", u"d"}), SimpleDiff::insert({u"a", u"b"})}},
        {u"keep\tthis", u"keep\u00A0this", {SimpleDiff::equal({u"keep", u"this"})}},
        // Repeated words: many runs of the same length, the first completed wins.
        {u"a b a b a", u"b a b a b",
         {SimpleDiff::remove({u"a"}), SimpleDiff::equal({u"b", u"a", u"b", u"a"}), SimpleDiff::insert({u"b"})}},
        {u"the the cat the", u"the cat the the",
         {SimpleDiff::remove({u"the"}), SimpleDiff::equal({u"the", u"cat", u"the"}), SimpleDiff::insert({u"the"})}},
        {u"x y z x y", u"z x y x y z",
         {SimpleDiff::remove({u"x", u"y"}), SimpleDiff::equal({u"z", u"x", u"y"}), SimpleDiff::insert({u"x", u"y", u"z"})}},
        {u"a a b a a b", u"b a a b a a",
         {SimpleDiff::insert({u"b"}), SimpleDiff::equal({u"a", u"a", u"b", u"a", u"a"}), SimpleDiff::remove({u"b"})}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(diffOfTexts(c.from, c.to), c.expected);
    }
    EXPECT_TRUE(SimpleDiff::diff(Words{}, Words{}).empty());
    EXPECT_EQ(SimpleDiff::diff(Words{}, Words{u"a"}), std::vector<SimpleDiff>{SimpleDiff::insert({u"a"})});
}

// Reading equal and insert gives the new words; equal and remove, the old ones (case aside).
void expectBothTextsReadBack(const std::vector<SimpleDiff>& operations, const Words& oldWords, const Words& newWords) {
    Words readNew, readOld;
    for (const auto& operation : operations) {
        if (operation.kind != SimpleDiff::Kind::remove) readNew.insert(readNew.end(), operation.words.begin(), operation.words.end());
        if (operation.kind != SimpleDiff::Kind::insert) readOld.insert(readOld.end(), operation.words.begin(), operation.words.end());
    }
    EXPECT_EQ(readNew, newWords);
    EXPECT_EQ(readOld, oldWords);
}

TEST(SimpleDiffTests, RepetitiveTextsOfThousandsOfWords) {
    // Both once took seconds: every word matched every other.
    Words alternating;
    for (int i = 0; i < 4'000; ++i) alternating.push_back(i % 2 ? u"b" : u"a");
    Words shifted = alternating;
    shifted.insert(shifted.begin(), u"b");
    EXPECT_EQ(SimpleDiff::diff(alternating, shifted),
              (std::vector<SimpleDiff>{SimpleDiff::insert({u"b"}), SimpleDiff::equal(alternating)}));

    const auto spaces = SimpleDiff::splitWords(std::u16string(16'000, u' '));
    EXPECT_EQ(SimpleDiff::diff(spaces, spaces), std::vector<SimpleDiff>{SimpleDiff::equal(spaces)});
}

TEST(SimpleDiffTests, PastItsBudgetTheRestIsComparedByItsFirstAndLastWords) {
    // Every longest run is one word at the start of its part: each step would search the whole rest again.
    Words oldWords, newWords;
    for (int i = 0; i < 1'000; ++i) {
        const std::u16string word = u"w" + platform::foundation::toUtf16(std::to_string(i));
        oldWords.push_back(word);
        if (i > 0) newWords.push_back(u"x");
        newWords.push_back(word);
    }
    const auto operations = SimpleDiff::diff(oldWords, newWords);
    expectBothTextsReadBack(operations, oldWords, newWords);
    // The first words one by one, then one removal and one insertion before the shared last word.
    ASSERT_LT(operations.size(), 200u);
    EXPECT_EQ(operations.front(), SimpleDiff::equal({u"w0"}));
    EXPECT_EQ(operations.back(), SimpleDiff::equal({u"w999"}));
    EXPECT_EQ(operations[operations.size() - 2].kind, SimpleDiff::Kind::insert);
    EXPECT_EQ(operations[operations.size() - 3].kind, SimpleDiff::Kind::remove);
}

TEST(SimpleDiffTests, RenderingColoursOnlyTheAddedWords) {
    const Color red = Color::red();
    struct Case {
        std::u16string from;
        std::u16string to;
        std::vector<TextRun> runs;
    };
    const Case cases[] = {
        {u"the cat sat", u"the dog sat",
         {{.text = "the "}, {.text = "dog", .color = red}, {.text = " "}, {.text = "sat "}}},
        {u"a b", u"b a", {{.text = "b "}, {.text = "a", .color = red}, {.text = " "}}},
        {u"", u"new words", {{.text = "new words", .color = red}, {.text = " "}}},
        {u"", u"", {{.text = " "}}},
        {u"one  two", u"one  two", {{.text = "one  two "}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SimpleDiff::diff(c.from, c.to, red).runs(), c.runs);
    }
}

}  // namespace
}  // namespace Scribora
