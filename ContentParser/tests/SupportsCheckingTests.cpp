/*
 * Checks which accessibility elements ContentParser::supportsChecking accepts, given an element
 * and an application's bundle identifier. Six fixtures load into one simulated desktop, and
 * further elements are added by hand where a case turns on one detail, such as a subrole or an
 * ancestor. A single table then pairs elements with identifiers and expected answers, and one loop
 * runs through it. Log output gathers over the whole loop, so the count checked at the end depends
 * on the full table.
 */
#include "ContentParser/ContentParser.hpp"
#include "accessibility-extensions/tests/SimulatedDesktop.hpp"

namespace ContentParser {
namespace {

using namespace AccessibilityExtensions::test;

class SupportsCheckingTest : public SimulatedDesktopTest {};

TEST_F(SupportsCheckingTest, AnswersByRoleContainerAndApplication) {
    // Names are looked up per process: "body" is asked for in three of these fixtures and "search"
    // in two, so the ids are kept to pick the right element.
    const ProcessId textEdit = loadFixture("textedit.json");
    const ProcessId mail = loadFixture("mail.json");
    const ProcessId messages = loadFixture("messages.json");
    const ProcessId teams = loadFixture("teams.json");
    const ProcessId word = loadFixture("word.json");
    const ProcessId web = loadFixture("web-editor.json");

    const NodeId popover = add(window, u"AXPopover");
    const NodeId sheet = add(window, u"AXSheet");
    const AXUIElement inPopover = ax(add(popover, u"AXTextArea"));
    // The extra group puts the text area two levels below the sheet, so a check of the direct
    // parent alone would miss the sheet.
    const AXUIElement inSheet = ax(add(add(sheet, u"AXGroup"), u"AXTextArea"));
    // These three fields share a role and differ in subrole. Two are refused and the third is
    // accepted, so having a subrole is not in itself a reason to refuse.
    const AXUIElement secure = ax(add(window, u"AXTextField", {{"AXSubrole", u"AXSecureTextField"}}));
    const AXUIElement search = ax(add(window, u"AXTextField", {{"AXSubrole", u"AXSearchField"}}));
    const AXUIElement otherSubrole = ax(add(window, u"AXTextField", {{"AXSubrole", u"AXContentField"}}));
    const AXUIElement plainArea = ax(add(window, u"AXTextArea"));
    const AXUIElement plainField = ax(add(window, u"AXTextField"));
    const AXUIElement noRole = ax(add(window, u""));
    // A full spec is needed because this element must not support AXWindow. Its row expects true:
    // an element whose window cannot be read does not count as read-only.
    const AXUIElement windowless = ax(add(window, [] {
        platform::desktop::ElementSpec spec;
        spec.attributes["AXRole"] = u"AXLayoutArea";
        spec.unsupported = {"AXWindow"};
        return spec;
    }()));
    // Sits under the composer with only a role set, so its refusal shows that role and application
    // alone do not admit a mail field.
    const AXUIElement mailFieldWithoutIdentifier = ax(simulated.addElement(*simulated.find(mail, "composer"), [] {
        platform::desktop::ElementSpec spec;
        spec.attributes["AXRole"] = u"AXTextField";
        return spec;
    }()));

    // Both inputs are optional because supportsChecking has to answer false when either is absent;
    // the first two rows cover that.
    struct Case {
        const char* name;
        std::optional<AXUIElement> element;
        std::optional<std::string> bundleIdentifier;
        bool expected;
    };
    // The identifier need not match the process that owns the element. The same scroll area is
    // accepted under two identifiers and refused under a third, so the argument decides, not the
    // owning process.
    const Case cases[] = {
        {"no element", std::nullopt, "com.apple.TextEdit", false},
        {"no bundle identifier", named(textEdit, "body"), std::nullopt, false},
        {"no role", noRole, "com.apple.TextEdit", false},
        {"text area of an unlisted application", named(textEdit, "body"), "com.apple.TextEdit", true},
        {"field inside a toolbar", named(textEdit, "fontSize"), "com.apple.TextEdit", false},
        {"secure field", secure, "com.apple.TextEdit", false},
        {"search field", search, "com.example.Tests", false},
        {"search field in mail", named(mail, "search"), "com.apple.mail", false},
        {"field of another subrole", otherSubrole, "com.example.Tests", true},
        {"text area in a popover", inPopover, "com.example.Tests", false},
        {"text area in a sheet", inSheet, "com.example.Tests", false},
        {"the same text area outside", plainArea, "com.example.Tests", true},
        {"web area in a mail message window", named(mail, "body"), "com.apple.mail", true},
        {"web area elsewhere", named(web, "area"), "com.example.WebNotes", false},
        {"scroll area in the word processor", named(word, "lowerCasePage"), "com.microsoft.Word", true},
        {"scroll area in Pages", named(textEdit, "scroll"), "com.apple.iWork.Pages", true},
        {"scroll area in old Pages", named(textEdit, "scroll"), "com.apple.Pages", true},
        {"scroll area elsewhere", named(textEdit, "scroll"), "com.apple.TextEdit", false},
        {"layout area in the word processor", named(word, "oneSpacePage"), "com.microsoft.Word", true},
        {"layout area in Pages", named(word, "oneSpacePage"), "com.apple.iWork.Pages", false},
        {"mail subject field", named(mail, "subject"), "com.apple.mail", true},
        {"mail subject-like field of the viewer", named(mail, "viewerField"), "com.apple.mail", true},
        {"mail field without identifier", mailFieldWithoutIdentifier, "com.apple.mail", false},
        {"mail text deeper in a viewer window", named(mail, "viewerBody"), "com.apple.mail", false},
        {"message body field", named(messages, "body"), "com.apple.MobileSMS", true},
        {"message body among other parts", named(messages, "tagged"), "com.apple.MobileSMS", true},
        {"message area without identifier", named(messages, "anonymous"), "com.apple.MobileSMS", false},
        {"teams text area", named(teams, "composer"), "com.microsoft.teams", true},
        {"teams text field", named(teams, "search"), "com.microsoft.teams", false},
        {"whatsapp text area", plainArea, "net.whatsapp.WhatsApp", true},
        {"whatsapp text field", plainField, "net.whatsapp.WhatsApp", false},
        {"read-only word document", named(word, "readOnlyPage"), "com.microsoft.Word", false},
        {"one space before the suffix", named(word, "oneSpacePage"), "com.microsoft.Word", true},
        {"suffix in lower case", named(word, "lowerCasePage"), "com.microsoft.Word", true},
        {"word element without window", windowless, "com.microsoft.Word", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ContentParser::supportsChecking(c.element, c.bundleIdentifier), c.expected) << c.name;
    }
    // Six rows use the word processor's identifier and one of them expects false. A count of 1
    // shows that the refusal is logged once and that the accepted rows do not log it.
    EXPECT_EQ(logLines("<private> > word document is read-only: <private>"), 1u);
}

}  // namespace
}  // namespace ContentParser
