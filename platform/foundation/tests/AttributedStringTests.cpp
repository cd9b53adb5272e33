/*
 * Tests how attributes over ranges divide a string into runs, and how appending and early stopping
 * affect the enumeration. A helper prints each run with its attributes in stored order, so one
 * comparison covers text, boundaries, values and order.
 */
#include "platform/foundation/AttributedString.hpp"
#include "platform/foundation/Text.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform::foundation {
namespace {

// "text[key=value,...]" per run, values shown when they are ints or strings.
std::vector<std::string> runs(const AttributedString& s, TextRange range = {0, kNotFound / 2}) {
    std::vector<std::string> out;
    s.enumerateAttributes(range, [&](const AttributedString::Attributes& attributes, TextRange r, bool&) {
        std::string line = toUtf8(s.string().substr(std::size_t(r.location), std::size_t(r.length))) + "[";
        for (std::size_t i = 0; i < attributes.size(); ++i) {
            const auto& [key, value] = attributes[i];
            line += (i ? "," : "") + key + "=";
            // The pointer form of any_cast gives null for another type and does not throw, so the
            // types can be tried in turn.
            if (auto n = std::any_cast<int>(&value)) line += std::to_string(*n);
            else if (auto t = std::any_cast<std::string>(&value)) line += *t;
            else line += "?";
        }
        out.push_back(line + "]");
    });
    return out;
}

TEST(AttributedStringTest, AttributesOverRangesSplitRunsAndKeepTheirOrder) {
    // Ranges are a start and a length: weight covers positions 0 to 4 and mono covers 3 to 8. Runs
    // therefore break at 3, 5 and 9.
    AttributedString s(std::string_view("Hello, world"), {{"font", std::string("body")}});
    s.addAttribute("weight", 7, {0, 5});
    s.addAttribute("font", std::string("mono"), {3, 6});  // replaces the key's value there, keeps its place
    s.addAttribute("ignored", 1, {40, 3});               // outside the string: nothing
    EXPECT_THAT(runs(s), ::testing::ElementsAre("Hel[font=body,weight=7]", "lo[font=mono,weight=7]",
                                                ", wo[font=mono]", "rld[font=body]"));
    // Positions 4 and 5 lie in different runs, and each run is cut to the requested range.
    EXPECT_THAT(runs(s, {4, 2}), ::testing::ElementsAre("o[font=mono,weight=7]", ",[font=mono]"));
}

TEST(AttributedStringTest, AppendingKeepsBothRunsAndStopEndsTheEnumeration) {
    AttributedString s(std::u16string(u"ab"));
    s.append(AttributedString(std::string_view("cd"), {{"tag", 2}}));
    // Appending an empty string must add neither length nor a run.
    s.append(AttributedString());
    EXPECT_EQ(s.length(), 4);
    EXPECT_THAT(runs(s), ::testing::ElementsAre("ab[]", "cd[tag=2]"));
    int seen = 0;
    // The string has two runs, so a count of one shows that the flag was obeyed after the first.
    s.enumerateAttributes([&](const AttributedString::Attributes&, TextRange, bool& stop) {
        ++seen;
        stop = true;
    });
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(runs(AttributedString()).empty());
}

}  // namespace
}  // namespace platform::foundation
