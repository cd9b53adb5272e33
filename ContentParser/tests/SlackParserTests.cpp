/*
 * Checks how a Slack composer becomes text parts, and how emoji images in it become emoji
 * characters. An image's description is first turned into a shortcode, with any skin tone as a
 * suffix, and the shortcode is then looked up in a table merged from several language sources. The
 * tests follow that path from both ends: whole parses of a fixture and of small composers built in
 * code, then the shortcode, skin tone and table steps alone.
 */
#include "ContentParser/AXContentParserSlack.hpp"
#include "ContentParser/SlackEmojiTable.hpp"
#include "ContentParser/tests/ParserTestSupport.hpp"
#include "platform/foundation/Text.hpp"

#include <thread>

namespace ContentParser {
namespace {

using namespace ContentParser::test;
using Edit = TextPart::Edit;

class SlackParserTest : public ParserTest {
protected:
    // A composer of one paragraph holding one image.
    AXUIElement composerWithImage(std::u16string description, bool isEmoji = true) {
        // Each call adds another composer to the same window, so a test can parse several in turn
        // without them sharing children.
        const NodeId composer = add(window, u"AXTextArea");
        const NodeId paragraph = add(composer, u"AXGroup");
        std::map<std::string, AttributeValue, std::less<>> attributes{{"AXDescription", AttributeValue(description)}};
        // The DOM class is what marks an image as an emoji; a description alone does not.
        if (isEmoji) {
            attributes["AXDOMClassList"] = AttributeValue(AttributeValue::List{AttributeValue(u"emoji")});
        }
        // Kept so that a test can ask for the shortcode of the very image the composer holds.
        image = ax(add(paragraph, u"AXImage", std::move(attributes)));
        return ax(composer);
    }

    ProcessId slack = loadFixture("slack.json");
    AXContentParserSlack parser{kSeparators};
    // Stands for the window until composerWithImage() puts a real image here.
    AXUIElement image = ax(window);
};

// Paragraphs with an empty line between them, a paragraph of a link and
// emoji, a bulleted list whose second item has its marker only (a third is
// never read), a code block, a quote and inline code.
TEST_F(SlackParserTest, TheComposerIsItsParagraphsListsAndEmoji) {
    const ParsedTree tree = parser.parseTree(focused(slack), "com.tinyspeck.slackmacgap", {});
    // Both ranges count through the whole composer, but they drift apart. A block's line feed
    // exists in the parsed text only, so "Hello" is {0, 5} in the element and {0, 6} parsed. An
    // emoji image takes no room in the element text and 2 UTF-16 units in the parsed text, which
    // its edit records; " now" therefore starts at 28 and at 33. List markers, code and quotes go
    // the other way: they keep their element length, while their own text is left out of the
    // parsed text.
    expectParts(slack, tree.main(),
                {
                    {"hello", TextPartType::block, {0, 5}, {0, 6}, u"Hello\n"},
                    {"emptyParagraph", TextPartType::block, {5, 1}, {6, 2}, u"\n\n"},
                    {"world", TextPartType::block, {6, 5}, {8, 6}, u"world\n"},
                    {"seeText", TextPartType::inline_, {11, 4}, {14, 4}, u"See "},
                    {"docsText", TextPartType::inline_, {15, 8}, {18, 8}, u"the docs"},
                    {"andText", TextPartType::inline_, {23, 5}, {26, 5}, u" and "},
                    {"thumbsUp", TextPartType::inline_, {28, 0}, {31, 2}, u"\U0001F44D", {Edit{{0, 0}, 2, 2}}},
                    {"nowText", TextPartType::inline_, {28, 4}, {33, 4}, u" now"},
                    // A name in no table is checked as its shortcode.
                    {"blobby", TextPartType::inline_, {32, 0}, {37, 14}, u":blobby_dance:", {Edit{{0, 0}, 14, 14}}},
                    // An image that is no emoji ends the paragraph.
                    {"screenshot", TextPartType::block, {32, 0}, {51, 1}, u"\n"},
                    {"firstMarker", TextPartType::inline_, {32, 1}, {52, 0}, u""},
                    {"firstItem", TextPartType::block, {33, 10}, {52, 11}, u"first item\n"},
                    {"secondMarker", TextPartType::inline_, {43, 1}, {63, 0}, u""},
                    {"codeText", TextPartType::block, {44, 9}, {63, 1}, u"\n"},
                    {"quoteText", TextPartType::block, {53, 12}, {64, 1}, u"\n"},
                    {"runText", TextPartType::inline_, {65, 4}, {65, 4}, u"Run "},
                    {"makeText", TextPartType::placeholder, {69, 4}, {69, 1}, u"\u2063"},
                    {"tailText", TextPartType::block, {73, 4}, {70, 5}, u" now\n"},
                });
    EXPECT_EQ(tree.main()[10].elementText, u"\u2022");  // the bullet, from the private-use marker
    // The part starts at 33 parsed and 28 in the element, so 34 is one unit in and maps to 29. The
    // emoji's two units map to an empty range at 28, since the element text has no characters for
    // it.
    EXPECT_EQ(tree.main()[7].elementRangeForParsedRange({34, 3}), (NSRange{29, 3}));  // "now"
    EXPECT_EQ(tree.main()[6].elementRangeForParsedRange({31, 2}), (NSRange{28, 0}));  // the emoji
}

TEST_F(SlackParserTest, OnlyATextAreaIsAComposer) {
    EXPECT_TRUE(parser.parseTree(named(slack, "slackWeb"), "com.tinyspeck.slackmacgap", {}).isEmpty());
    EXPECT_EQ(logLines("unsupported element AXWebArea"), 1u);
    EXPECT_TRUE(parser.parseTree(ax(add(window, u"AXTextArea")), "com.tinyspeck.slackmacgap", {}).isEmpty());
    // Still the one message from the web area: an empty composer gives an empty tree without
    // logging.
    EXPECT_EQ(logs.messages().size(), 1u);
}

// The shortcode an emoji image's description stands for, and what the
// composer's parsed text then holds.
TEST_F(SlackParserTest, EmojiDescriptionsBecomeShortcodesAndTheirEmoji) {
    // The word for emoji is dropped from either end, the rest is trimmed, lower-cased and joined
    // with underscores, and a skin tone follows as a second shortcode. "Thumbs up emoji,
    // medium-light skin tone" becomes :thumbs_up: plus :skin-tone-3:. With two tones, as in 2-4,
    // the first goes to the first person and the second to the other. A description with nothing
    // left after trimming has no shortcode.
    const struct {
        std::u16string description;
        std::optional<std::u16string> shortcode;
        std::u16string parsed;
    } cases[] = {
        {u"Thumbs up emoji", u":thumbs_up:", u"\U0001F44D\n"},
        {u"  Rocket emoji\n", u":rocket:", u"\U0001F680\n"},
        {u"Emoji rocket", u":rocket:", u"\U0001F680\n"},
        // Prefix, stopword and skin tone of the French interface.
        {u"\u00C9moji pouce et index crois\u00E9s avec couleur peau claire",
         u":pouce_et_index_crois\u00E9s::couleur-de-peau-2:", u"\U0001FAF0\U0001F3FB\n"},
        {u"People holding hands emoji, light skin tone, medium skin tone", u":people_holding_hands::skin-tone-2-4:",
         u"\U0001F9D1\U0001F3FB\u200D\U0001F91D\u200D\U0001F9D1\U0001F3FD\n"},
        {u"Thumbs up emoji, medium-light skin tone", u":thumbs_up::skin-tone-3:", u"\U0001F44D\U0001F3FC\n"},
        // Emoji named in an interface language the table has no rows of: the shortcode.
        {u"Pulgar hacia arriba con tono de piel claro", u":pulgar_hacia_arriba::tono-de-piel-2:",
         u":pulgar_hacia_arriba::tono-de-piel-2:\n"},
        {u"emoji", std::nullopt, u"\n"},
        {u"   ", std::nullopt, u"\n"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(platform::foundation::toUtf8(row.description));
        const AXUIElement composer = composerWithImage(row.description);
        EXPECT_EQ(parser.emojiShortcode(image), row.shortcode);
        const ParsedTree tree = parser.parseTree(composer, "com.tinyspeck.slackmacgap", {});
        // The image is the paragraph's only content, so it gives a single part, and that part
        // carries the closing line feed.
        ASSERT_EQ(tree.main().size(), 1u);
        EXPECT_EQ(tree.parsedText(), row.parsed);
        // Without a shortcode the image is a placeholder, now ending its paragraph.
        EXPECT_EQ(tree.main()[0].editLog.empty(), !row.shortcode);
    }
    // The description is that of the first row, so only the missing class can make the result
    // differ.
    composerWithImage(u"Thumbs up emoji", false);
    EXPECT_FALSE(parser.emojiShortcode(image));
}

TEST_F(SlackParserTest, TheLongestSkinTonePhraseWinsAndTwoTonesCombine) {
    // "medium-light skin tone" contains "light skin tone", so taking the shorter phrase would give
    // 2 instead of 3. Two tones keep the order of the description, not of their numbers: dark then
    // medium-light is 6-3. The suffix is worded in the language of the phrase, as with hautton and
    // carnagione.
    const struct {
        std::u16string description;
        std::optional<std::u16string> suffix;
    } cases[] = {
        {u"waving hand: light skin tone", u":skin-tone-2:"},
        {u"waving hand: medium-light skin tone", u":skin-tone-3:"},
        {u"waving hand: medium-dark skin tone", u":skin-tone-5:"},
        {u"handshake: light skin tone, medium skin tone", u":skin-tone-2-4:"},
        {u"handshake: dark skin tone, medium-light skin tone", u":skin-tone-6-3:"},
        {u"winkende hand mit mittelheller hautton", u":hautton-3:"},
        {u"mano con carnagione medio-scura", u":carnagione-5:"},
        {u"waving hand", std::nullopt},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(parser.skinToneShortcode(row.description), row.suffix) << platform::foundation::toUtf8(row.description);
    }
}

// A later source replaces an earlier one's emoji, whatever the order of the rows.
TEST(SlackEmojiTableTest, SourcesMergeInTheirFixedOrder) {
    // The rows are deliberately out of order: the "extra" row comes first and must still beat both
    // English ones for :wave:. For :vampiro: the spanish2 value, a longer joined sequence, must
    // give way to the plain vampire.
    const auto rows = parseEmojiRows("# comment\n"
                                     "extra\t:wave:\tW3\n"
                                     "portuguese\t:vampiro:\t\U0001F9DB\n"
                                     "spanish2\t:vampiro:\t\U0001F9DB\u200D\u2642\uFE0F\n"
                                     "italian\t:vampiro:\t\U0001F9DB\n"
                                     "english\t:wave:\tW1\n"
                                     "klingon\t:wave:\tnever\n"
                                     "english2\t:wave:\tW2\n"
                                     "spanish\t:sonrisa:\t\U0001F604\n"
                                     "malformed line\n");
    // Ten lines give seven rows: the comment, the unknown source "klingon" and the line without
    // tabs are dropped. Those seven name three different shortcodes, which is the size after
    // merging.
    EXPECT_EQ(rows.size(), 7u);
    const EmojiShortcodeTable table = mergeEmojiTables(rows);
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table.at(u":vampiro:"), u"\U0001F9DB");
    EXPECT_EQ(table.at(u":wave:"), u"W3");
    EXPECT_EQ(table.at(u":sonrisa:"), u"\U0001F604");
}

TEST(SlackEmojiTableTest, TheShippedTableHoldsTheNamedRowsAndIsBuiltOnce) {
    // Several shortcodes may share one emoji, as :silly_face: and :zany_face: do. Toned forms are
    // looked up under their full double shortcode, and the tone comes right after the person or
    // hand it colours, before any joiner.
    const struct {
        std::u16string shortcode;
        std::u16string emoji;
    } rows[] = {
        {u":sonriendo:", u"\U0001F600"},
        {u":cara_con_sonrisa:", u"\U0001F600"},
        {u":sorridente:", u"\U0001F603"},
        {u":sourire_yeux_rieurs:", u"\U0001F600"},
        {u":sorriso_olhos_sorrindo:", u"\U0001F604"},
        {u":breites_l\u00E4cheln:", u"\U0001F600"},
        {u":smile:", u"\U0001F604"},
        {u":vampiro:", u"\U0001F9DB"},
        {u":silly_face:", u"\U0001F92A"},
        {u":zany_face:", u"\U0001F92A"},
        {u":female_mechanic::skin-tone-2:", u"\U0001F469\U0001F3FB\u200D\U0001F527"},
        {u":daumen_rauf:", u"\U0001F44D"},
        {u":rocket_1:", u"\U0001F680"},
        {u":red_heart:", u"\u2764\uFE0F"},
        {u":ok_hand::skin-tone-6:", u"\U0001F44C\U0001F3FF"},
    };
    const EmojiShortcodeTable& table = emojiShortcodeTable();
    for (const auto& row : rows) {
        const auto found = table.find(row.shortcode);
        // Must stop the test here, because the next line reads through the iterator.
        ASSERT_NE(found, table.end()) << platform::foundation::toUtf8(row.shortcode);
        EXPECT_EQ(found->second, row.emoji) << platform::foundation::toUtf8(row.shortcode);
    }
    // Sized up front so that the slots never move while the threads write to them; each thread
    // writes only its own.
    std::vector<const EmojiShortcodeTable*> seen(4);
    std::vector<std::thread> threads;
    for (auto& slot : seen) threads.emplace_back([&slot] { slot = &emojiShortcodeTable(); });
    // Joining first makes the threads' writes visible before the slots are read. Equal addresses
    // then show that every caller gets the same table.
    for (auto& thread : threads) thread.join();
    for (const auto* other : seen) EXPECT_EQ(other, &table);
}

}  // namespace
}  // namespace ContentParser
