/*
 * Checks the HTML export of attributed text by comparing the document's body with exact expected
 * markup. One test covers styles, links, paragraph breaks and escaping. The other covers two ways
 * to get no result: a failed export, which prints a message, and text that is not UTF-8, which
 * stays silent.
 */
#include "Scribora/settings-store/AttributedTextExtensions.hpp"

#include "platform/ui/Assets.hpp"

#include <gtest/gtest.h>

namespace Scribora {
namespace {

namespace ui = platform::ui;

// The paragraphs of the document's body.
std::string bodyOf(const std::string& html) {
    const auto start = html.find("<body>\n");
    const auto end = html.find("</body>");
    if (start == std::string::npos || end == std::string::npos) return "no body in: " + html;
    // The 7 skips the six characters of the opening tag and its line break. Without a body the
    // whole input is returned, so the failed comparison shows it.
    return html.substr(start + 7, end - start - 7);
}

TEST(HTMLString, RunsBecomeStyledSpansInParagraphsWithEverythingEscaped) {
    ui::TextRun bold{.text = "Bold", .weight = ui::FontWeight::bold};
    ui::TextRun styled{.text = " & <i>",
                       .font = ui::Font::custom("OpenSans-Regular", 14),
                       .color = ui::Color::hex(0xFF0000),
                       .italic = true,
                       .underline = true};
    // The two line breaks end one paragraph, leave an empty one and start a third. The link is
    // closed and opened again around them, so each paragraph holds complete elements.
    ui::TextRun link{.text = "site\n\nnext", .link = std::string(R"(https://example.org/?a=1&b="2")")};
    ui::TextRun code{.text = "x", .monospaced = true};
    const auto html = htmlString(ui::AttributedText(std::vector<ui::TextRun>{bold, styled, link, code}));
    ASSERT_TRUE(html);
    EXPECT_TRUE(html->starts_with("<!DOCTYPE html>\n<html>\n<head>\n")) << *html;
    EXPECT_NE(html->find(R"(<meta http-equiv="Content-Type" content="text/html; charset=UTF-8">)"), std::string::npos);
    EXPECT_EQ(bodyOf(*html),
              "<p><span style=\"font-weight: 700\">Bold</span>"
              "<span style=\"font-family: 'Open Sans'; font-size: 14px; font-style: italic; text-decoration: underline; "
              "color: rgba(255, 0, 0, 1)\"> &amp; &lt;i&gt;</span>"
              "<a href=\"https://example.org/?a=1&amp;b=&quot;2&quot;\">site</a></p>\n"
              "<p><br></p>\n"
              "<p><a href=\"https://example.org/?a=1&amp;b=&quot;2&quot;\">next</a>"
              "<span style=\"font-family: monospace\">x</span></p>\n");
    EXPECT_EQ(bodyOf(*htmlString(ui::AttributedText())), "<p><br></p>\n");
    EXPECT_EQ(bodyOf(*htmlString(ui::AttributedText("Grüße 👋"))), "<p>Grüße 👋</p>\n");
}

TEST(HTMLString, AFailedExportSaysSoAndTextThatIsNotUtf8GivesNone) {
    // With no resolver the named colour has no value to write, which makes the export fail.
    ui::setAssetColorResolver(nullptr);
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(htmlString(ui::AttributedText({ui::TextRun{.text = "a", .color = ui::Color::asset("color-missing")}})));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "NSAttributedString extension > error creating HTML\n");

    ::testing::internal::CaptureStdout();
    // The text ends after two bytes of a three-byte UTF-8 sequence.
    EXPECT_FALSE(htmlString(ui::AttributedText(std::string("cut \xE2\x82"))));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

}  // namespace
}  // namespace Scribora
