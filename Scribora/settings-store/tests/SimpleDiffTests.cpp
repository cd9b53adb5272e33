#include "Scribora/settings-store/SimpleDiff.hpp"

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
    };
    for (const auto& c : cases) {
        EXPECT_EQ(diffOfTexts(c.from, c.to), c.expected);
    }
    EXPECT_TRUE(SimpleDiff::diff(Words{}, Words{}).empty());
    EXPECT_EQ(SimpleDiff::diff(Words{}, Words{u"a"}), std::vector<SimpleDiff>{SimpleDiff::insert({u"a"})});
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
