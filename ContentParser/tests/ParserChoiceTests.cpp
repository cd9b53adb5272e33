/*
 * Checks the two ways to a parser kind, by bundle identifier and by name, and that the factory
 * turns a kind into the matching parser class. An identifier outside the known set falls back to
 * the general parser, whereas an unknown name gives no kind at all.
 */
#include "ContentParser/AXContentParserGeneral.hpp"
#include "ContentParser/AXContentParserPowerPoint.hpp"
#include "ContentParser/ParserChoice.hpp"

#include <gtest/gtest.h>

namespace ContentParser {
namespace {

// Identifiers must match exactly, including case: "com.microsoft.Word" gives the word parser but
// "com.microsoft.word" the general one. PowerPoint's identifier also gives the general parser, so
// its own parser is asked for by kind or name.
TEST(ParserChoiceTest, TheBundleIdentifierPicksTheParserAndEveryOtherApplicationGetsTheGeneralOne) {
    const struct {
        const char* bundleIdentifier;
        ParserKind kind;
    } cases[] = {
        {"com.tinyspeck.slackmacgap", ParserKind::slack}, {"com.microsoft.Word", ParserKind::word},
        {"com.apple.iWork.Pages", ParserKind::pages},     {"com.apple.Pages", ParserKind::pages},
        {"com.apple.mail", ParserKind::mail},             {"com.microsoft.Outlook", ParserKind::outlook},
        {"notion.id", ParserKind::notion},                {"md.obsidian", ParserKind::obsidian},
        {"com.microsoft.Powerpoint", ParserKind::general}, {"com.apple.TextEdit", ParserKind::general},
        {"com.microsoft.word", ParserKind::general},      {"", ParserKind::general},
    };
    for (const auto& row : cases) EXPECT_EQ(parserKind(row.bundleIdentifier), row.kind) << row.bundleIdentifier;

    EXPECT_EQ(parserKindNamed("powerpoint"), ParserKind::powerPoint);
    EXPECT_EQ(parserName(ParserKind::powerPoint), "powerpoint");
    EXPECT_FALSE(parserKindNamed("PowerPoint"));
    EXPECT_NE(dynamic_cast<AXContentParserPowerPoint*>(makeParser(ParserKind::powerPoint).get()), nullptr);
    EXPECT_NE(dynamic_cast<AXContentParserGeneral*>(makeParser(ParserKind::general).get()), nullptr);

    const TextPartSeparators& separators = defaultSeparators();
    EXPECT_EQ(separators, (TextPartSeparators{u"", u"\n", u"\u2063", u"\u2063"}));
    // A parser made without separators takes the default ones.
    EXPECT_EQ(makeParser(ParserKind::slack)->textPartSeparators(), separators);
}

}  // namespace
}  // namespace ContentParser
