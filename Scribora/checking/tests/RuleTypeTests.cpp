/*
 * Checks how an engine match is sorted into a rule type, and that the types come in a fixed order
 * with a colour each. The first test goes through a table of flags, the second walks allCases()
 * against the app's asset catalogue.
 */
#include "Scribora/checking/RuleType.hpp"

#include "Scribora/app-shell/AssetCatalogue.hpp"

#include <gtest/gtest.h>

#include <set>

namespace Scribora {
namespace {

TEST(RuleTypeTests, EngineMatchesByTheFirstFlagThatHolds) {
    struct Case {
        const char* issueType;
        bool spelling, punctuation, style, picky;
        RuleType type;
    };
    // Each row switches off the flag that won in the row before, which shows the order:
    // recommendation by issue type, then spelling, punctuation, style and picky, with grammar when
    // none holds. The last row shows that the issue type "misspelling" alone does not make a match
    // a spelling one.
    const Case cases[] = {
        {"RECOMMENDATION", true, true, true, true, RuleType::recommendation},
        {"PHRASAL_RECOMMENDATION", false, false, false, false, RuleType::recommendation},
        {"", true, true, true, true, RuleType::spelling},
        {"", false, true, true, true, RuleType::punctuation},
        {"", false, false, true, true, RuleType::style},
        {"", false, false, false, true, RuleType::picky},
        {"", false, false, false, false, RuleType::grammar},
        {"misspelling", false, false, false, false, RuleType::grammar},
    };
    for (const auto& c : cases) {
        MXCore::TextError error;
        error.rule.issueType = c.issueType;
        error.isSpellingError = c.spelling;
        error.isPunctuationError = c.punctuation;
        error.isStyleError = c.style;
        error.isPicky = c.picky;
        EXPECT_EQ(RuleType(error).caseName(), c.type.caseName())
            << c.issueType << c.spelling << c.punctuation << c.style << c.picky;
    }
}

TEST(RuleTypeTests, CasesInOrderEachWithAColourOfItsOwnFromTheCatalogue) {
    const auto catalogue = AssetCatalogue::load(std::filesystem::path(SCRIBORA_APP_SHELL_RESOURCES) / "Assets.json");
    ASSERT_TRUE(catalogue);
    std::vector<std::string_view> names;
    std::set<std::string> colours;
    for (const RuleType type : RuleType::allCases()) {
        names.push_back(type.caseName());
        const std::string& colour = type.color().name;
        colours.insert(colour);
        EXPECT_TRUE(catalogue->color(colour, platform::ui::ColorScheme::light)) << colour;
        EXPECT_TRUE(catalogue->color(colour, platform::ui::ColorScheme::dark)) << colour;
    }
    EXPECT_EQ(names, (std::vector<std::string_view>{"spelling", "style", "punctuation", "grammar", "picky", "paraphrase",
                                                    "recommendation"}));
    // The set drops duplicates, so its size reaches the number of types when no two share a
    // colour.
    EXPECT_EQ(colours.size(), RuleType::count);
}

}  // namespace
}  // namespace Scribora
