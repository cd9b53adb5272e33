/*
 * Tests turning HTML and RTF into attributed text, and reading text files in several encodings.
 * Results are compared as UTF-8 text and as short run descriptions, which keeps expected values
 * readable. The RTF failure cases replace the external converter with a scripted runner and then
 * inspect what it was asked to run. Files needed as input are written to temporary directories.
 */
#include "platform/foundation/AttributedDocument.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/foundation/TextFile.hpp"

#include "testing/RecordingProcessRunner.hpp"
#include "testing/TemporaryDirectory.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <fstream>

namespace platform::foundation {
namespace {

using ::testing::ElementsAre;

// One run as "text|bold italic underline #rrggbb ->link"; neighbours with the
// same attributes are one run.
std::vector<std::string> documentRuns(const AttributedString& text) {
    // Pairs of characters and description are collected first, because a run can only be merged
    // while its description is still separate from its text.
    std::vector<std::pair<std::string, std::string>> runs;
    text.enumerateAttributes([&](const AttributedString::Attributes& attributes, TextRange range, bool&) {
        const std::string characters = toUtf8(std::u16string_view(text.string()).substr(range.location, range.length));
        std::string run;
        for (const auto& [key, value] : attributes) {
            if (key == DocumentAttribute::color) {
                char hex[16];
                // Six padded digits keep leading zeros, so 0x00ff00 shows as "#00ff00". The cast
                // throws if the colour is stored as a type other than unsigned.
                std::snprintf(hex, sizeof hex, "#%06x ", std::any_cast<unsigned>(value));
                run += hex;
            } else if (key == DocumentAttribute::link) {
                run += "->" + std::any_cast<std::string>(value) + " ";
            } else {
                run += key + " ";
            }
        }
        // Each attribute adds a space after itself, so the last one is removed; plain text has an
        // empty description.
        if (!run.empty() && run.back() == ' ') run.pop_back();
        // Merging compares descriptions, so the expected runs do not depend on how finely the
        // parser splits equal text.
        if (!runs.empty() && runs.back().second == run) runs.back().first += characters;
        else runs.emplace_back(characters, run);
    });
    std::vector<std::string> described;
    for (const auto& [characters, attributes] : runs) described.push_back(characters + "|" + attributes);
    return described;
}

TEST(AttributedDocumentTest, HTMLKeepsParagraphsBreaksStylesColoursAndLinks) {
    // The input mixes cases that must come out alike: several blanks, or a line break with a
    // blank, become one space, and the short colour #f00 equals #ff0000. Title, style and script
    // contents must not appear in the text.
    const auto text = attributedStringFromHTML(
        "<html><head><title>T</title><style>p{}</style></head><body>"
        "<p>One <b>bold</b>   <i>and\n italic</i></p>"
        "<p><u>under</u><br><span style=\"color: #f00; font-weight: bold\">red</span> "
        "<font color=\"#00ff00\">green</font> <a href=\"https://example.org/a?b=1&amp;c=2\">link</a></p>"
        "<script>alert(1)</script><div>caf&eacute; &lt;ok&gt;</div></body></html>");
    ASSERT_TRUE(text);
    EXPECT_EQ(toUtf8(text->string()), "One bold and italic\nunder\nred green link\ncafé <ok>");
    // A line break is a run of its own between styled texts, but the last one joins the plain text
    // after it, since both have no attributes.
    EXPECT_THAT(documentRuns(*text),
                ElementsAre("One |", "bold|bold", " |", "and italic|italic", "\n|", "under|underline", "\n|",
                            "red|bold #ff0000", " |", "green|#00ff00", " |", "link|->https://example.org/a?b=1&c=2",
                            "\ncafé <ok>|"));
}

TEST(AttributedDocumentTest, HTMLLoadsNothingFromOutside) {
    test_support::TemporaryDirectory directory;
    const auto secret = directory.path() / "secret.txt";
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the HTML is parsed.
    std::ofstream(secret) << "SECRET";
    // Points to the same file in two ways, through an external entity and through an image
    // address.
    const std::string html = "<!DOCTYPE html [<!ENTITY x SYSTEM \"file://" + secret.string() +
                             "\">]><p>a&x;b</p><p><img src=\"file://" + secret.string() + "\">c</p>";
    const auto text = attributedStringFromHTML(html);
    // Parsing has to succeed first; otherwise the missing text would prove nothing.
    ASSERT_TRUE(text);
    EXPECT_EQ(toUtf8(text->string()).find("SECRET"), std::string::npos);
}

TEST(AttributedDocumentTest, RTFIsReadThroughTheConverter) {
    // Colour 1 is the first entry after the empty default in the colour table, here red, and \'e9
    // is the byte E9, read as "é".
    const auto text = attributedStringFromRTF(
        "{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;}{\\b Bold} and {\\i caf\\'e9}\\par {\\cf1 red} "
        "{\\ul under}}");
    ASSERT_TRUE(text);
    EXPECT_EQ(toUtf8(text->string()), "Bold and café\nred under");
    // Only three runs are looked for, which leaves open how the text around them is divided.
    EXPECT_THAT(documentRuns(*text), ::testing::Contains("Bold|bold"));
    EXPECT_THAT(documentRuns(*text), ::testing::Contains("red|#ff0000"));
    EXPECT_THAT(documentRuns(*text), ::testing::Contains("under|underline"));
}

TEST(AttributedDocumentTest, WhatIsNoRTFOrWhatTheConverterCannotReadFailsToParse) {
    EXPECT_FALSE(attributedStringFromRTF("plain text, no document"));
    EXPECT_FALSE(attributedStringFromRTF(""));

    // The converter is scripted anew before each call: first a failing exit status, then output
    // that is no document, and last a program that does not start. All three must give an empty
    // result.
    test_support::RecordingProcessRunner runner;
    ProcessResult failed;
    failed.exitStatus = 1;
    runner.script("unrtf", failed);
    EXPECT_FALSE(attributedStringFromRTF("{\\rtf1 x}", runner));
    ProcessResult garbage;
    garbage.standardOutput = "garbage";
    runner.script("unrtf", garbage);
    EXPECT_FALSE(attributedStringFromRTF("{\\rtf1 x}", runner));
    runner.failToStart("unrtf");
    EXPECT_FALSE(attributedStringFromRTF("{\\rtf1 x}", runner));

    // The data went in a file of the user's own, gone afterwards; no shell saw it.
    ASSERT_EQ(runner.runs().size(), 3u);
    const auto launch = runner.runs()[0];
    EXPECT_EQ(launch.executable, "unrtf");
    // The size is asserted before the second argument, the path of the input file, is used.
    ASSERT_THAT(launch.arguments, ::testing::SizeIs(2));
    EXPECT_EQ(launch.arguments[0], "--html");
    EXPECT_FALSE(std::filesystem::exists(launch.arguments[1]));
}

TEST(AttributedDocumentTest, TextFilesAreReadInTheirDetectedEncoding) {
    test_support::TemporaryDirectory directory;
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    };
    // Literals are split after some escapes because a hex escape would swallow a following letter
    // such as "a" or "e". The UTF-16 cases pass a length of 6, as the string would otherwise end
    // at its first zero byte. In the Latin-1 case, E9 followed by a blank is not valid UTF-8.
    const Case cases[] = {
        {"utf8", "caf\xC3\xA9 \xE2\x9C\x93", "café ✓"},
        {"utf8-bom", "\xEF\xBB\xBF" "abc", "abc"},
        {"utf16le-bom", std::string("\xFF\xFE" "a\0\xE9\0", 6), "aé"},
        {"utf16be-bom", std::string("\xFE\xFF\0a\0\xE9", 6), "aé"},
        {"latin1", "Le caf\xE9 est tr\xE8s bon, la cr\xE8me br\xFBl\xE9" "e aussi, et les \xE9l\xE8ves y vont.",
         "Le café est très bon, la crème brûlée aussi, et les élèves y vont."},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        const auto path = directory.path() / c.name;
        // Binary mode writes the bytes unchanged on every platform.
        std::ofstream(path, std::ios::binary) << c.bytes;
        EXPECT_EQ(readTextFile(path), c.text) << c.name;
    }
    EXPECT_THROW(readTextFile(directory.path() / "missing.txt"), std::system_error);
    const auto broken = directory.path() / "broken";
    // A byte order mark followed by one byte, which is only half a UTF-16 unit.
    std::ofstream(broken, std::ios::binary) << std::string("\xFF\xFE" "a", 3);
    EXPECT_THROW(readTextFile(broken), std::runtime_error);
}

}  // namespace
}  // namespace platform::foundation
