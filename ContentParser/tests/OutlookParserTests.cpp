#include "ContentParser/AXContentParserOutlook.hpp"
#include "ContentParser/tests/ParserTestSupport.hpp"
#include "platform/foundation/Text.hpp"

namespace ContentParser {
namespace {

using namespace ContentParser::test;

// The reply above its quoted header, for each language; Spanish, Portuguese
// and Dutch with and without a blank after the colons.
TEST(OutlookHelperTest, TheReplyEndsBeforeTheEarliestQuotedHeader) {
    const std::u16string en = u"From: Ann <a@example.com>\nDate: Monday\nTo: Bob\nSubject: Lunch\nOld text";
    const std::u16string de = u"Von: Ann\nDatum: Montag\nAn: Bob\nBetreff: Essen\nAlt";
    const struct {
        const char* name;
        std::u16string text;
        std::u16string reply;
    } cases[] = {
        {"English", u"Sure.\n\n" + en, u"Sure.\n\n"},
        {"German", u"Gern.\n\n" + de, u"Gern.\n\n"},
        {"French", u"Oui.\n\nDe : Ann\nDate : lundi\n\u00C0 : Bob\nObjet : Repas\nAncien", u"Oui.\n\n"},
        {"Spanish", u"S\u00ED.\nDe: Ann\nFecha: lunes\nPara: Bob\nAsunto: Comida\nViejo", u"S\u00ED.\n"},
        {"Spanish, no blanks", u"S\u00ED.\nDe:Ann\nFecha:lunes\nPara:Bob\nAsunto:Comida\nViejo", u"S\u00ED.\n"},
        {"Portuguese", u"Sim.\nDe: Ann\nData: segunda\nPara: Bob\nAssunto: Almo\u00E7o\nVelho", u"Sim.\n"},
        {"Portuguese, no blanks", u"Sim.\nDe:Ann\nData:segunda\nPara:Bob\nAssunto:Almo\u00E7o\nVelho", u"Sim.\n"},
        {"Dutch", u"Ja.\nVan: Ann\nDatum: maandag\nAan: Bob\nOnderwerp: Lunch\nOud", u"Ja.\n"},
        {"Dutch, no blanks", u"Ja.\nVan:Ann\nDatum:maandag\nAan:Bob\nOnderwerp:Lunch\nOud", u"Ja.\n"},
        // Units of two before the header do not move the cut.
        {"emoji before", u"\U0001F44D\U0001F389\n" + en, u"\U0001F44D\U0001F389\n"},
        {"signature only", u"Thanks\n-- \nBob\nStone", u"Thanks\n"},
        // A header decides before any signature line, above it or below.
        {"signature above", u"Thanks\n--\nBob\n\n" + en, u"Thanks\n--\nBob\n\n"},
        {"signature below", u"Thanks\n" + en + u"\n--\nAnn", u"Thanks\n"},
        // The latest quote in German, an older one in English: cut at the German one.
        {"mixed thread", u"Fine.\n\n" + de + u"\n\n" + en, u"Fine.\n\n"},
        {"no quote", u"Just a note.\nFrom: nobody in particular", u"Just a note.\nFrom: nobody in particular"},
    };
    const OutlookHelper helper;
    for (const auto& row : cases) {
        EXPECT_EQ(helper.replyBody(row.text), row.reply) << row.name;
    }
}

class OutlookParserTest : public ParserTest {
protected:
    ProcessId outlook = loadFixture("outlook.json");
    AXContentParserOutlook parser{kSeparators};
};

TEST_F(OutlookParserTest, TheReplyEditorIsOnePartOfTheReplyOnly) {
    const ParsedTree tree = parser.parseTree(focused(outlook), "com.microsoft.Outlook", {});
    const std::u16string reply = u"Thanks, Ann! Noon works \U0001F44D\n\n";
    expectParts(outlook, tree.main(), {{"reply", TextPartType::inline_, {0, 28}, {0, 28}, reply}});
    EXPECT_EQ(tree.parsedText(), reply);
    EXPECT_EQ(tree.main()[0].elementRangeForParsedRange({18, 4}), (NSRange{18, 4}));  // "Noon"

    const NodeId web = add(window, u"AXWebArea", {{"AXValue", AttributeValue(u"text")}});
    EXPECT_TRUE(parser.parseTree(ax(web), "com.microsoft.Outlook", {}).isEmpty());
    const NodeId empty = add(window, u"AXTextArea", {{"AXValue", AttributeValue(u"")}});
    expectParts(outlook, parser.parseTree(ax(empty), "com.microsoft.Outlook", {}).main(),
                {{"", TextPartType::inline_, {0, 0}, {0, 0}, u""}});
}

}  // namespace
}  // namespace ContentParser
