#include "accessibility-extensions/ElementGeometry.hpp"
#include "accessibility-extensions/tests/SimulatedDesktop.hpp"

namespace AccessibilityExtensions {
namespace {

using namespace AccessibilityExtensions::test;
using platform::desktop::FaultKind;

class GeometryTest : public SimulatedDesktopTest {
protected:
    NodeId textElement(std::u16string text, Rect frame, bool breakOnNextLine = false) {
        desktop::ElementSpec spec;
        spec.attributes = {{"AXRole", u"AXTextArea"}, {"AXValue", std::move(text)}};
        spec.frame = frame;
        spec.layout.breakCharacterOnNextLine = breakOnNextLine;
        return add(window, std::move(spec));
    }
};

TEST_F(GeometryTest, FrameKeepsThePositionWhenTheSizeIsMissing) {
    desktop::ElementSpec spec;
    spec.attributes["AXRole"] = u"AXGroup";
    spec.frame = Rect(30, 40, 50, 60);
    spec.unsupported = {"AXSize"};
    EXPECT_EQ(frame(ax(add(window, spec))), Rect(30, 40, 0, 0));
    spec.unsupported.clear();
    EXPECT_EQ(frame(ax(add(window, spec))), Rect(30, 40, 50, 60));
}

TEST_F(GeometryTest, LineRectsSplitAtTheLineBreakWithAndWithoutSkippingIt) {
    // The application draws the line-break character at the start of the next line.
    const NodeId node = textElement(u"abc\ndef", Rect(0, 0, 400, 100), true);
    const auto layout = simulated.layout(node);
    const AXUIElement text = ax(node);
    EXPECT_FALSE(lineRects(text, {0, 0}, false));
    EXPECT_EQ(lineRects(text, {5, 1}, false), (std::vector<Rect>{*layout->boundsForRange({5, 1})}));

    std::vector<CFRange> lines;
    appendLineRanges(text, 0, 7, false, lines);
    EXPECT_EQ(lines, (std::vector<CFRange>{{0, 3}, {3, 4}}));
    lines.clear();
    appendLineRanges(text, 0, 7, true, lines);
    EXPECT_EQ(lines, (std::vector<CFRange>{{0, 3}, {4, 3}}));
    EXPECT_EQ(lineRects(text, {0, 7}, true),
              (std::vector<Rect>{*layout->boundsForRange({0, 3}), *layout->boundsForRange({4, 3})}));
}

TEST_F(GeometryTest, LineRectsCostTwoRequestsOnOneLineAndFewPerLineOtherwise) {
    const NodeId node = textElement(std::u16string(200, u'x'), Rect(0, 0, 320, 400));
    const auto layout = simulated.layout(node);
    ASSERT_GE(layout->rangeForLine(0)->length, 30);
    ASSERT_GE(layout->lines().size(), 4u);
    simulated.resetRequestCount();
    ASSERT_EQ(lineRects(ax(node), {0, 30}, false)->size(), 1u);
    EXPECT_EQ(simulated.requestCount(), 2u);

    simulated.resetRequestCount();
    const auto rects = lineRects(ax(node), {10, 190}, false);
    EXPECT_EQ(rects, layout->lineBoundsForRange({10, 190}));
    EXPECT_LT(simulated.requestCount(), 50u);  // one request per character would be about 200

    simulated.injectFault(node, "AXBoundsForRange", {FaultKind::cannotComplete, std::nullopt});
    EXPECT_FALSE(lineRects(ax(node), {0, 50}, false));
}

TEST_F(GeometryTest, RangeReadsAnswerNothingQuietlyExceptTheLoggedOnes) {
    const NodeId group = add(window, u"AXGroup");
    EXPECT_FALSE(selectedTextRange(ax(group)));
    EXPECT_FALSE(boundsForRange(ax(group), {0, 1}));
    EXPECT_TRUE(logs.messages().empty());

    const NodeId text = textElement(u"one\ntwo", Rect(0, 0, 400, 100));
    EXPECT_EQ(lineNumberForLocation(ax(text), 5), 1);
    EXPECT_EQ(rangeForLineAt(ax(text), 1), (CFRange{4, 3}));
    simulated.injectFault(text, "AXLineForIndex", {FaultKind::wrongType, AttributeValue(u"one")});
    EXPECT_FALSE(lineNumberForLocation(ax(text), 5));
    EXPECT_EQ(logLines("<private> > could not cast to Int"), 1u);
    EXPECT_FALSE(attributedTextValue(ax(group), {0, 1}));
    EXPECT_EQ(logLines("> copy attribute failed"), 1u);
    EXPECT_EQ(attributedTextValue(ax(text), {4, 3})->string, u"two");

    setSelectedTextRange(ax(text), {4, 2});
    EXPECT_EQ(selectedText(ax(text)), u"tw");
    EXPECT_EQ(selectedTextRange(ax(text)), (CFRange{4, 2}));
}

TEST_F(GeometryTest, TextMarkersConvertToIndexesOfTheirContainer) {
    const NodeId area = add(window, u"AXWebArea");
    desktop::ElementSpec before;
    before.attributes = {{"AXRole", u"AXStaticText"}, {"AXValue", std::u16string(100, u'.')}};
    add(area, before);
    desktop::ElementSpec inner;
    inner.attributes = {{"AXRole", u"AXStaticText"}, {"AXValue", u"inner text"}};
    inner.frame = Rect(0, 100, 400, 16);
    const NodeId target = add(area, inner);

    EXPECT_EQ(textRange(ax(target), 3, 5, ax(area)), (CFRange{103, 5}));
    EXPECT_EQ(fullTextMarkerRangeAsRange(ax(area)), (CFRange{0, 110}));
    EXPECT_EQ(fullTextViaTextMarkers(ax(area)).substr(100), u"inner text");

    setSelectedTextMarkerRange(ax(area), 106, 4);
    EXPECT_EQ(selectedTextMarkerRangeAsRange(ax(area)), (CFRange{106, 4}));
    EXPECT_EQ(selectedTextViaTextMarkers(ax(area)), u"text");
    EXPECT_EQ(boundsForTextMarkerLocation(ax(area), 106, 4), simulated.layout(target)->boundsForRange({6, 4}));
    EXPECT_FALSE(textMarkerForIndex(ax(area), 111));
    EXPECT_FALSE(textRange(ax(window), 0, 1, ax(area)));
}

}  // namespace
}  // namespace AccessibilityExtensions
