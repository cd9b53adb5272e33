#include "Scribora/focus-tracking/AXUIElementBoundaryMonitor.hpp"
#include "Scribora/focus-tracking/PermissionRequest.hpp"
#include "Scribora/focus-tracking/ScreenGeometry.hpp"
#include "Scribora/focus-tracking/TextFieldIdentity.hpp"
#include "Scribora/focus-tracking/TextPartRanges.hpp"
#include "Scribora/focus-tracking/WordHelper.hpp"
#include "Scribora/focus-tracking/tests/FocusTrackingTest.hpp"
#include "accessibility-extensions/ElementNavigation.hpp"
#include "platform/appkit/Event.hpp"

#include <gmock/gmock.h>

#include <chrono>
#include <variant>

namespace Scribora::testing {
namespace {

using namespace std::chrono_literals;
using ContentParser::NSRange;
using ContentParser::TextPart;
using ContentParser::TextPartType;
using platform::accessibility::Point;
using platform::accessibility::Rect;
using platform::foundation::kNotFound;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using ElementHelpersTest = FocusTrackingTest;

struct Title {
    std::string text;
};
struct HashOf {
    std::string element;
};
struct NoIdentifier {};
using ExpectedIdentifier = std::variant<Title, HashOf, NoIdentifier>;

TEST_F(ElementHelpersTest, IdentifierAndEditorElementFollowEachApplicationsRules) {
    const ProcessId word = loadFile("word-spelling.json");
    const ProcessId pages = loadFile("pages.json");
    const ProcessId whatsApp = loadFile("whatsapp.json");
    const ProcessId mail = loadFile("mail.json");
    const ProcessId slack = loadFile("slack.json");
    // The same composer, labelled as the application labels a channel's.
    const ProcessId channel = loadFile("slack.json");
    simulated.setAttribute(node(channel, "composer"), "AXDescription", desktop::AttributeValue(u"Message General Channel"));
    const ProcessId teams = loadFile("teams.json");
    const ProcessId signal = loadFile("signal.json");
    const ProcessId telegram = loadFile("telegram.json");
    const ProcessId outlook = loadFile("outlook.json");
    // A message body in a scroll area, as a new message window has.
    desktop::ElementSpec scrollSpec;
    scrollSpec.name = "scroll";
    scrollSpec.attributes["AXRole"] = u"AXScrollArea";
    const NodeId scroll = simulated.addElement(node(outlook, "replyWindow"), scrollSpec);
    desktop::ElementSpec bodySpec;
    bodySpec.name = "body";
    bodySpec.attributes = {{"AXRole", u"AXTextArea"}, {"AXValue", u"Dear team"}};
    simulated.addElement(scroll, bodySpec);
    const ProcessId textEdit = loadFile("textedit.json");
    const ProcessId plain = loadApp(nlohmann::json::parse(R"({"bundleIdentifier": "com.example.Plain", "windows": [
        {"id": "window", "children": [{"id": "group", "role": "AXGroup", "children": [
            {"id": "field", "role": "AXTextField", "value": ""}]}]}]})"));

    struct Case {
        std::string bundleID;
        ProcessId pid;
        std::string element;
        ExpectedIdentifier identifier;
        std::optional<std::string> editor;
    };
    const std::vector<Case> cases = {
        {"com.microsoft.Word", word, "body", Title{"Essay.docx"}, "scroll"},
        {"com.apple.iWork.Pages", pages, "cellQ1", Title{"Survey.pages"}, "scroll"},
        {"net.whatsapp.WhatsApp", whatsApp, "line", Title{"Ann"}, "composer"},
        {"com.apple.mail", mail, "line", HashOf{"body"}, "body"},
        {"com.apple.mail", mail, "subject", HashOf{"subject"}, "composer"},  // outside the web area: its own
        {"com.tinyspeck.slackmacgap", channel, "hello", Title{"message_general_channel"}, "composer"},
        {"com.tinyspeck.slackmacgap", slack, "hello", NoIdentifier{}, "composer"},  // no description: none at all
        {"com.microsoft.teams", teams, "item", Title{"Chat"}, "composer"},
        {"org.whispersystems.signal-desktop", signal, "paragraph", HashOf{"composer"}, "chat"},
        {"ru.keepcoder.Telegram", telegram, "composer", HashOf{"composer"}, "composer"},
        {"com.microsoft.Outlook", outlook, "body", HashOf{"body"}, "scroll"},
        {"com.microsoft.Outlook", outlook, "reply", HashOf{"reply"}, std::nullopt},  // in no scroll area
        {"com.apple.TextEdit", textEdit, "body", HashOf{"body"}, "window"},
        {"com.example.Plain", plain, "field", HashOf{"field"}, std::nullopt},  // no ancestor holds two children
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bundleID + " " + c.element);
        const AXUIElement element = named(c.pid, c.element);
        const auto identifier = textFieldIdentifier(element, c.bundleID);
        const std::optional<std::string> expected = std::visit(
            [&](const auto& rule) -> std::optional<std::string> {
                using T = std::decay_t<decltype(rule)>;
                if constexpr (std::is_same_v<T, Title>) {
                    return rule.text;
                } else if constexpr (std::is_same_v<T, HashOf>) {
                    return AccessibilityExtensions::ancestorsHash(named(c.pid, rule.element));
                } else {
                    return std::nullopt;
                }
            },
            c.identifier);
        EXPECT_EQ(identifier, expected);
        const auto editor = editorElement(c.bundleID, element);
        if (c.editor) EXPECT_EQ(editor, named(c.pid, *c.editor));
        else EXPECT_EQ(editor, std::nullopt);
    }

    EXPECT_EQ(textFieldIdentifier(named(textEdit, "body"), std::nullopt), std::nullopt);
    EXPECT_EQ(logLines("<private> > bundle ID is nil"), 1u);
}

TEST_F(ElementHelpersTest, BoundaryMonitorReportsTheFirstSizeThenOnlySizeChanges) {
    const ProcessId pid = loadFile("textedit.json");
    AXUIElementBoundaryMonitor monitor;
    int reports = 0;
    monitor.start(named(pid, "body"), 1.0, [&] { ++reports; });
    loop.advance(1s);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(monitor.lastKnownBounds(), Rect(104, 112, 320, 440));

    simulated.setFrame(node(pid, "body"), Rect(150, 200, 320, 440));  // moved only
    loop.advance(3s);
    EXPECT_EQ(reports, 1);
    simulated.setFrame(node(pid, "body"), Rect(150, 200, 320, 300));
    loop.advance(1s);
    EXPECT_EQ(reports, 2);

    // A new element of the same size is no change; an unreadable frame is skipped.
    simulated.setFrame(node(pid, "toolbar"), Rect(0, 0, 320, 300));
    monitor.start(named(pid, "toolbar"), 1.0, [&] { ++reports; });
    simulated.injectFault(node(pid, "toolbar"), "*", {desktop::FaultKind::cannotComplete, std::nullopt});
    loop.advance(2s);
    simulated.clearFaults();
    loop.advance(1s);
    EXPECT_EQ(reports, 2);

    monitor.stop();
    EXPECT_FALSE(monitor.isRunning());
    EXPECT_EQ(loop.pendingTimers(), 0u);
}

// Part A: element "Hello " at 0, parsed at 0. Part B: element "world" at 3 of
// its own element, parsed at 6.
class TextPartRangesTest : public ElementHelpersTest {
protected:
    TextPartRangesTest() {
        const ProcessId pid = loadFile("textedit.json");
        const ContentParser::TextPartSeparators none;
        parts.emplace_back(named(pid, "body"), u"Hello ", std::nullopt, 0, 0, "AXTextArea", TextPartType::inline_, none);
        parts.emplace_back(named(pid, "fontSize"), u"world", std::nullopt, 3, 6, "AXTextField", TextPartType::inline_,
                           none);
    }
    std::vector<std::u16string> texts(const std::vector<TextPart>& found) const {
        std::vector<std::u16string> result;
        for (const auto& part : found) result.push_back(part.elementText);
        return result;
    }
    std::vector<TextPart> parts;
};

TEST_F(TextPartRangesTest, ElementRangeOfAParsedRangeOrNotFound) {
    struct Case {
        NSRange parsed;
        NSRange element;
        std::vector<std::u16string> parts;
    };
    const NSRange notFound{kNotFound, 0};
    const std::vector<Case> cases = {
        {{0, 5}, {0, 5}, {u"Hello "}},
        {{4, 4}, {4, 1}, {u"Hello ", u"world"}},  // across parts: start in A's element, end in B's
        {{8, 3}, {5, 3}, {u"world"}},
        {{11, 0}, {8, 0}, {}},    // the caret after the last character: the end of the last part
        {{6, 0}, {6, 0}, {}},     // an empty range between parts stays where it is
        {{9, 5}, notFound, {u"world"}},  // runs past the text: no end, so no range
        {{20, 2}, notFound, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ContentParser::rangeDescription(c.parsed));
        const auto found = textPartsForParsedRange(c.parsed, parts);
        EXPECT_EQ(found.elementRange, c.element);
        EXPECT_EQ(texts(found.parts), c.parts);
    }
    EXPECT_EQ(textPartsForParsedRange({0, 0}, {}).elementRange, notFound);
}

TEST_F(TextPartRangesTest, PartsOverlappingAnElementRange) {
    parts[1].elementRange.location = 6;  // contiguous element ranges: A 0..<6, B 6..<11
    struct Case {
        NSRange element;
        std::vector<std::u16string> parts;
    };
    const std::vector<Case> cases = {
        {{0, 3}, {u"Hello "}},
        {{4, 4}, {u"Hello ", u"world"}},
        {{6, 0}, {u"Hello "}},  // empty at the end of A: A, and the walk stops there
        {{11, 0}, {u"world"}},
        {{20, 1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ContentParser::rangeDescription(c.element));
        EXPECT_EQ(texts(textPartsOverlappingElementRange(c.element, parts)), c.parts);
    }
    EXPECT_THAT(textPartsOverlappingElementRange({0, 1}, {}), IsEmpty());
}

class WordHelperTest : public ElementHelpersTest {
protected:
    WordHelperTest() : word(loadFile("word-spelling.json")) {}
    TextPart part(const std::string& name) const {
        const AXUIElement element = named(word, name);
        return TextPart(element, simulated.text(node(word, name)), std::nullopt, 0, 0, "AXStaticText",
                        TextPartType::block, {});
    }
    ProcessId word;
};

TEST_F(WordHelperTest, VisiblePartsByTheirOwnFrameOrThatOfTheirPage) {
    const std::vector<TextPart> parts = {part("body"), part("body2"), part("caption"), part("footnote"),
                                         part("footnote2")};
    std::vector<std::u16string> visible;
    for (const auto& kept : WordHelper::visibleTextParts(parts, Rect(0, 0, 1200, 900))) visible.push_back(kept.elementText);
    // The thin footnotes count by their page; the caption has no page.
    EXPECT_EQ(visible, (std::vector<std::u16string>{u"First page text.", u"1"}));
    EXPECT_EQ(logLines("> no page group element found for AXStaticText"), 1u);
}

TEST_F(WordHelperTest, PageChangesNextToAnIndex) {
    const std::vector<TextPart> pages = {part("body"), part("body2")};
    EXPECT_TRUE(WordHelper::checkForChangeInPages(-1, pages));
    EXPECT_TRUE(WordHelper::checkForChangeInPages(2, pages));
    EXPECT_EQ(logLines("page index does not exist"), 2u);
    EXPECT_FALSE(WordHelper::checkForChangeInPages(0, pages));
    EXPECT_FALSE(WordHelper::checkForChangeInPages(1, pages));

    simulated.setValue(node(word, "body2"), u"Second page, edited.");
    EXPECT_TRUE(WordHelper::checkForChangeInPages(0, pages));
    EXPECT_FALSE(WordHelper::checkForChangeInPages(1, pages));  // only the page after counts
    simulated.setValue(node(word, "body"), u"Edited first page.");
    EXPECT_TRUE(WordHelper::checkForChangeInPages(1, pages));
    EXPECT_EQ(logLines("page content after 0 changed"), 1u);
    EXPECT_EQ(logLines("page content before 1 changed"), 1u);
}

TEST_F(WordHelperTest, ClosingTheSpellingPopoverOrReportingWhyNot) {
    simulated.injectFault(node(word, "spelling"), "AXCancel", {desktop::FaultKind::cannotComplete, std::nullopt});
    WordHelper::closeSpellcheckerPopup(named(word, "body"));
    EXPECT_TRUE(simulated.find(word, "spelling"));
    ASSERT_EQ(tracker->errorReports().size(), 1u);
    EXPECT_EQ(tracker->errorReports()[0].message, "Failed to perform AX action");

    simulated.clearFaults();
    WordHelper::closeSpellcheckerPopup(named(word, "body"));
    EXPECT_FALSE(simulated.find(word, "spelling"));
    EXPECT_EQ(tracker->errorReports().size(), 1u);

    // Nothing to close outside a document.
    WordHelper::closeSpellcheckerPopup(named(word, "split"));
    EXPECT_EQ(logLines("> SplitGroup not found"), 1u);
}

TEST_F(ElementHelpersTest, BottomLeftPointOfTheDrawnRectangles) {
    EXPECT_EQ(bottomLeftPoint({Rect(30, 10, 50, 16), Rect(10, 26, 40, 16), Rect(10, 42, 0, 16)}), (Point{10, 42}));
    EXPECT_EQ(bottomLeftPoint({Rect(20, 10, 5, 16), Rect(20, 50, 5, 16), Rect(40, 50, 5, 10)}), (Point{20, 66}));
    EXPECT_EQ(bottomLeftPoint({Rect(0, 0, 0, 16), Rect(5, 5, 10, 0)}), std::nullopt);
    EXPECT_EQ(bottomLeftPoint({}), std::nullopt);
}

TEST_F(ElementHelpersTest, FlippingBetweenCoordinatesAndTheScreenUnderThePointer) {
    const platform::ui::Rect rect{100, 200, 300, 50};
    EXPECT_EQ(flipToScreenCoordinates(rect), (platform::ui::Rect{100, 650, 300, 50}));  // 900 points high
    EXPECT_EQ(flipToScreenCoordinates(flipToScreenCoordinates(rect)), rect);
    EXPECT_EQ(flipToScreenCoordinates(Rect(100, 200, 300, 50)), (platform::ui::Rect{100, 650, 300, 50}));

    platform::appkit::Screen second;
    second.frame = {1440, 0, 1920, 1080};
    second.visibleFrame = second.frame;
    platform::appkit::Screen::setScreens({platform::appkit::Screen::defaultScreens()[0], second});
    platform::appkit::Event::setMouseLocation({2000, 500});
    EXPECT_EQ(screenUnderMouse(), second);
    platform::appkit::Event::setMouseLocation({-5, 500});
    EXPECT_EQ(screenUnderMouse(), std::nullopt);

    platform::appkit::Screen::setScreens({});
    EXPECT_EQ(flipToScreenCoordinates(rect), (platform::ui::Rect{100, 150, 300, 50}));
}

TEST_F(ElementHelpersTest, PermissionRequestPromptsAndProbesAKeyEventTap) {
    platform::accessibility::ProcessTrust::setTrusted(false);
    requestAccessibilityAndInputMonitoringPermission();
    EXPECT_EQ(platform::accessibility::ProcessTrust::promptCount(), 1);
    EXPECT_EQ(desktop::EventTaps::createdMasks(), std::vector<desktop::CGEventMask>{0xC00});
}

}  // namespace
}  // namespace Scribora::testing
