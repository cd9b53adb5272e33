#include "accessibility-extensions/ElementAttributes.hpp"
#include "accessibility-extensions/ElementNavigation.hpp"
#include "accessibility-extensions/tests/SimulatedDesktop.hpp"

namespace AccessibilityExtensions {
namespace {

using namespace AccessibilityExtensions::test;
using platform::desktop::ElementLink;
using platform::desktop::FaultKind;

class NavigationTest : public SimulatedDesktopTest {
protected:
    // A chain of groups below the window: chain[0] is the window's child, chain[n] at depth n from it.
    std::vector<NodeId> chain(NodeId top, int length) {
        std::vector<NodeId> nodes{add(top, u"AXGroup")};
        while (static_cast<int>(nodes.size()) < length) nodes.push_back(add(nodes.back(), u"AXGroup"));
        return nodes;
    }
    bool isNamed(const AXUIElement& element, std::u16string_view name) {
        return AccessibilityExtensions::title(element) == std::u16string(name);
    }
};

TEST_F(NavigationTest, AncestorByRoleHonoursTheLevelLimit) {
    const auto groups = chain(window, 3);
    const AXUIElement deepest = ax(groups[2]);
    EXPECT_EQ(ancestor(deepest, "AXGroup", 1), deepest);  // itself, whatever the limit
    EXPECT_FALSE(ancestor(deepest, "AXWindow", 2));        // the window is three levels up
    EXPECT_EQ(ancestor(deepest, "AXWindow", 3), ax(window));
    EXPECT_EQ(ancestor(deepest, "AXApplication"), platform::accessibility::AXUIElementCreateApplication(pid));
    EXPECT_EQ(ancestor(deepest, "AXApplication", 0), platform::accessibility::AXUIElementCreateApplication(pid));
    EXPECT_FALSE(ancestor(deepest, "AXSheet"));
}

TEST_F(NavigationTest, FirstDescendantFindsTheShallowestMatchWithinDepthTen) {
    const auto deep = chain(window, 11);
    const NodeId atEleven = add(deep[10], u"AXTextArea");  // depth 12 from the window
    EXPECT_FALSE(firstDescendant(ax(window), "AXTextArea"));
    const NodeId atTen = add(deep[8], u"AXTextArea");  // depth 10
    EXPECT_EQ(firstDescendant(ax(window), "AXTextArea"), ax(atTen));
    EXPECT_NE(ax(atTen), ax(atEleven));

    // Level order: the first child's subtree wins at equal depth, a shallower match always.
    const NodeId root = add(window, u"AXGroup");
    const NodeId first = add(root, u"AXGroup");
    const NodeId second = add(root, u"AXGroup");
    const NodeId inFirst = add(add(first, u"AXGroup"), u"AXGroup", {{"AXTitle", u"hit"}});
    const NodeId inSecond = add(add(second, u"AXGroup"), u"AXGroup", {{"AXTitle", u"hit"}});
    auto hit = [&](const AXUIElement& element) { return isNamed(element, u"hit"); };
    EXPECT_EQ(firstDescendant(ax(root), hit, 10)->first, ax(inFirst));
    EXPECT_EQ(firstDescendant(ax(root), hit, 10)->second, 3);
    const NodeId shallow = add(second, u"AXGroup", {{"AXTitle", u"hit"}});
    EXPECT_EQ(firstDescendant(ax(root), hit, 10)->first, ax(shallow));
    EXPECT_NE(ax(inSecond), ax(shallow));

    const NodeId self = add(window, u"AXGroup", {{"AXTitle", u"hit"}});
    EXPECT_FALSE(firstDescendant(ax(self), hit, 5, true));
    EXPECT_EQ(firstDescendant(ax(self), hit, 0)->first, ax(self));
    EXPECT_FALSE(firstDescendant(ax(root), hit, 0));
}

TEST_F(NavigationTest, AllDescendantsListsInPreOrderWithinTheLimit) {
    const NodeId root = add(window, u"AXList");
    const NodeId a = add(root, u"AXList");
    const NodeId a1 = add(a, u"AXList");
    const NodeId b = add(root, u"AXList");
    EXPECT_EQ(allDescendants(ax(root), "AXList", 5), (std::vector<AXUIElement>{ax(root), ax(a), ax(a1), ax(b)}));
    EXPECT_EQ(allDescendants(ax(root), "AXList", 1), (std::vector<AXUIElement>{ax(root), ax(a), ax(b)}));
    EXPECT_EQ(allDescendants(ax(root), "AXList", 0), (std::vector<AXUIElement>{ax(root)}));
}

// A limit below the start depth is never reached: the walks go on to the end
// of the tree, as without a limit.
TEST_F(NavigationTest, ALimitBelowTheStartDepthDoesNotLimitTheWalk) {
    const auto groups = chain(window, 4);
    const NodeId area = add(groups[3], u"AXTextArea", {{"AXTitle", u"hit"}});
    auto hit = [&](const AXUIElement& element) { return isNamed(element, u"hit"); };
    const auto found = firstDescendant(ax(groups[0]), hit, 1, false, 3);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->first, ax(area));
    EXPECT_EQ(found->second, 7);
    EXPECT_EQ(allDescendants(ax(groups[0]), "AXTextArea", 0, 2), (std::vector<AXUIElement>{ax(area)}));
    EXPECT_EQ(descendants(ax(groups[0]), 5, 2).size(), 4u);
    // The limit still holds when the walk reaches it.
    EXPECT_FALSE(firstDescendant(ax(groups[0]), hit, 5, false, 3));
}

TEST_F(NavigationTest, WalksStopWhereTheTreeLoopsBackOnItself) {
    const auto groups = chain(window, 3);
    // An application that reports its own ancestor as a child, and its child as a parent.
    simulated.injectFault(groups[2], "AXChildren", {FaultKind::wrongType, AttributeValue(AttributeValue::List{
                                                                              AttributeValue(ElementLink{pid, groups[0]})})});
    simulated.injectFault(groups[0], "AXParent", {FaultKind::wrongType, AttributeValue(ElementLink{pid, groups[2]})});

    EXPECT_FALSE(firstDescendant(ax(groups[0]), "AXTextArea"));
    EXPECT_EQ(allDescendants(ax(groups[0]), "AXGroup", 100).size(), 3u);
    EXPECT_EQ(ancestors(ax(groups[2])).size(), 2u);
    EXPECT_FALSE(ancestor(ax(groups[2]), "AXWindow"));
    EXPECT_EQ(treeDescription(ax(groups[0])), " AXGroup\n   AXGroup\n     AXGroup\n");
    EXPECT_GE(logLines("tree loops back on itself"), 4u);
}

TEST_F(NavigationTest, WindowMembershipAndTheSystemFocus) {
    const NodeId field = add(window, u"AXTextField");
    const auto number = cgWindowId(ax(field));
    ASSERT_TRUE(number);
    simulated.resetRequestCount();
    EXPECT_FALSE(belongsToWindow(ax(field), {}));
    EXPECT_EQ(simulated.requestCount(), 0u);
    EXPECT_TRUE(belongsToWindow(ax(field), {*number}));
    EXPECT_FALSE(belongsToWindow(ax(field), {*number + 1}));

    simulated.injectFault(field, std::string(desktop::Desktop::kWindowNumberRequest), {FaultKind::noValue, std::nullopt});
    EXPECT_FALSE(cgWindowId(ax(field)));
    EXPECT_EQ(logLines("> no value"), 1u);
    EXPECT_TRUE(belongsToWindow(ax(field), {*number}));  // through its window

    EXPECT_FALSE(systemFocusedElement());
    makeFocused(ax(field));
    EXPECT_EQ(systemFocusedElement(), ax(field));
    EXPECT_EQ(systemFocusedWindow(), ax(window));
    EXPECT_EQ(processIdentifier(ax(field)), pid);
    EXPECT_FALSE(processIdentifier(platform::accessibility::AXUIElementCreateSystemWide()));
    EXPECT_EQ(logLines("pid > error: "), 1u);
}

TEST_F(NavigationTest, DebugSummaryShowsRoleAndPathButNeverTheText) {
    const NodeId field = add(window, u"AXTextField", {{"AXValue", u"secret"}});
    const std::string summary = debugSummary(ax(field));
    EXPECT_NE(summary.find("\nrole:AXTextField\nat: AXApplication/AXWindow\ntext:<private>"), std::string::npos);
    EXPECT_EQ(summary.find("secret"), std::string::npos);
    EXPECT_NE(debugSummary(ax(add(window, u""))).find("role:<nil>"), std::string::npos);
    const auto application = platform::accessibility::AXUIElementCreateApplication(pid);
    EXPECT_EQ(debugSummary(application), application.description() + " role:AXApplication");
    EXPECT_EQ(ancestorsHash(ax(field)), ancestorsHash(ax(add(window, u"AXButton"))));
    EXPECT_NE(ancestorsHash(ax(field)), ancestorsHash(ax(window)));
}

}  // namespace
}  // namespace AccessibilityExtensions
