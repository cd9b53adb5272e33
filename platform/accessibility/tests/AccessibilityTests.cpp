#include "platform/accessibility/AXObserver.hpp"
#include "platform/accessibility/AXUIElementAPI.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/runtime/TestLoop.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace platform::accessibility {
namespace {

class AccessibilityTest : public ::testing::Test {
protected:
    AccessibilityTest() : pid(desktop::loadFixture(simulated, std::filesystem::path(AX_FIXTURES_DIR) / "textedit.json")) {}
    ~AccessibilityTest() override { ProcessTrust::setTrusted(true); }

    AXUIElement element(std::string_view name) { return AXUIElement::forNode(*simulated.find(pid, name)); }

    runtime::TestLoop loop;
    desktop::Desktop simulated;
    ProcessId pid;
};

TEST_F(AccessibilityTest, ReferencesToTheSameElementAreEqualAndHashAlike) {
    Value parent;
    ASSERT_EQ(AXUIElementCopyAttributeValue(element("window"), "AXParent", parent), AXError::success);
    EXPECT_EQ(*parent.get<AXUIElement>(), AXUIElementCreateApplication(pid));

    Value children;
    ASSERT_EQ(AXUIElementCopyAttributeValue(element("window"), "AXChildren", children), AXError::success);
    const std::unordered_set<AXUIElement> set{*children.get<Value::Array>()->front().get<AXUIElement>(), element("scroll")};
    EXPECT_EQ(set.size(), 1u);
    EXPECT_NE(element("scroll"), element("body"));
    EXPECT_NE(AXUIElementCreateSystemWide(), AXUIElementCreateApplication(pid));
}

TEST_F(AccessibilityTest, ReferencesOutliveTheirElementAsInvalid) {
    const AXUIElement body = element("body");
    Value value;
    simulated.removeElement(*simulated.find(pid, "body"));
    EXPECT_EQ(AXUIElementCopyAttributeValue(body, "AXRole", value), AXError::invalidUIElement);

    const AXUIElement scroll = element("scroll");
    {
        desktop::Desktop other;  // a reference never reaches into another desktop
        EXPECT_EQ(AXUIElementCopyAttributeValue(scroll, "AXRole", value), AXError::invalidUIElement);
    }
    EXPECT_EQ(AXUIElementCopyAttributeValue(scroll, "AXRole", value), AXError::success);
}

TEST_F(AccessibilityTest, MultipleReadsPutErrorValuesInPlaceOfMissingAttributes) {
    std::vector<Value> values;
    ASSERT_EQ(AXUIElementCopyMultipleAttributeValues(element("body"), {"AXRole", "AXHelp", "AXValue"},
                                                     AXCopyMultipleAttributeOptions::none, values),
              AXError::success);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0], Value(u"AXTextArea"));
    EXPECT_EQ(values[1].error(), AXError::attributeUnsupported);
    EXPECT_TRUE(values[2].get<std::u16string>());

    ASSERT_EQ(AXUIElementCopyMultipleAttributeValues(element("body"), {"AXRole", "AXHelp", "AXValue"},
                                                     AXCopyMultipleAttributeOptions::stopOnError, values),
              AXError::success);
    EXPECT_EQ(values.size(), 1u);
}

TEST_F(AccessibilityTest, WritesEditTheOtherApplicationAndRangesComeBoxed) {
    const AXUIElement body = element("body");
    ASSERT_EQ(AXUIElementSetAttributeValue(body, "AXValue", Value(u"Fixed text")), AXError::success);
    ASSERT_EQ(AXUIElementSetAttributeValue(body, "AXSelectedTextRange", Value(AXValue(CFRange{6, 4}))), AXError::success);
    EXPECT_EQ(simulated.text(*simulated.find(pid, "body")), u"Fixed text");

    Value selected;
    ASSERT_EQ(AXUIElementCopyAttributeValue(body, "AXSelectedText", selected), AXError::success);
    EXPECT_EQ(selected, Value(u"text"));
    Value bounds;
    ASSERT_EQ(AXUIElementCopyParameterizedAttributeValue(body, "AXBoundsForRange", Value(AXValue(CFRange{6, 4})), bounds),
              AXError::success);
    Rect rect;
    ASSERT_TRUE(bounds.get<AXValue>()->getValue(rect));
    EXPECT_EQ(rect, simulated.layout(*simulated.find(pid, "body"))->boundsForRange({6, 4}));
    EXPECT_EQ(AXUIElementSetAttributeValue(body, "AXValue", Value(true)), AXError::illegalArgument);
    EXPECT_EQ(AXUIElementSetAttributeValue(body, "AXRole", Value(u"AXButton")), AXError::attributeUnsupported);
}

TEST_F(AccessibilityTest, ObserversDeliverOnALaterPassWhileTheirSourceIsScheduled) {
    std::vector<std::pair<AXUIElement, std::string>> received;
    AXObserverRef observer;
    ASSERT_EQ(AXObserverCreate(pid, [&](AXObserver&, const AXUIElement& changed, const std::string& name, void*) {
        received.emplace_back(changed, name);
    }, observer), AXError::success);
    const AXUIElement application = AXUIElementCreateApplication(pid);
    ASSERT_EQ(AXObserverAddNotification(observer, application, "AXValueChanged", nullptr), AXError::success);
    EXPECT_EQ(AXObserverAddNotification(observer, application, "AXValueChanged", nullptr),
              AXError::notificationAlreadyRegistered);

    simulated.insertText(u"x");  // not yet scheduled: dropped
    AXObserverGetRunLoopSource(observer).addTo(runtime::Executor::main());
    simulated.insertText(u"y");
    EXPECT_TRUE(received.empty());  // never inline
    loop.runUntilIdle();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].first, element("body"));
    EXPECT_EQ(received[0].second, "AXValueChanged");

    ASSERT_EQ(AXObserverRemoveNotification(observer, application, "AXValueChanged"), AXError::success);
    simulated.insertText(u"z");
    loop.runUntilIdle();
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(AXObserverRemoveNotification(observer, application, "AXValueChanged"), AXError::notificationNotRegistered);
}

TEST_F(AccessibilityTest, AnUntrustedProcessIsRefusedEveryRequest) {
    ProcessTrust::setTrusted(false);
    ProcessTrust::resetPromptCount();
    Value value;
    const auto before = simulated.requestCount();
    EXPECT_EQ(AXUIElementCopyAttributeValue(element("body"), "AXRole", value), AXError::apiDisabled);
    EXPECT_EQ(simulated.requestCount(), before);
    EXPECT_FALSE(AXIsProcessTrustedWithOptions(true));
    EXPECT_EQ(ProcessTrust::promptCount(), 1);
    ProcessTrust::setTrusted(true);
    EXPECT_EQ(AXUIElementCopyAttributeValue(element("body"), "AXRole", value), AXError::success);
}

TEST_F(AccessibilityTest, ActionsAreThoseTheElementListsAndCancelClosesAPopover) {
    const ProcessId editor = desktop::loadFixture(simulated, nlohmann::json::parse(R"({
        "bundleIdentifier": "com.example.Editor", "windows": [{"id": "window", "children": [
            {"id": "popover", "role": "AXPopover", "actions": ["AXCancel", "AXPress"]},
            {"id": "button", "role": "AXButton", "actions": ["AXPress"]}]}]})"));
    const AXUIElement popover = AXUIElement::forNode(*simulated.find(editor, "popover"));
    const AXUIElement button = AXUIElement::forNode(*simulated.find(editor, "button"));
    std::vector<std::string> names;
    ASSERT_EQ(AXUIElementCopyActionNames(popover, names), AXError::success);
    EXPECT_EQ(names, (std::vector<std::string>{"AXCancel", "AXPress"}));

    EXPECT_EQ(AXUIElementPerformAction(button, "AXCancel"), AXError::actionUnsupported);
    EXPECT_EQ(AXUIElementPerformAction(button, "AXPress"), AXError::success);
    simulated.injectFault(*simulated.find(editor, "popover"), "AXCancel", {desktop::FaultKind::cannotComplete, std::nullopt});
    EXPECT_EQ(AXUIElementPerformAction(popover, "AXCancel"), AXError::cannotComplete);
    EXPECT_TRUE(simulated.find(editor, "popover"));

    simulated.clearFaults();
    std::vector<std::string> announced;
    simulated.addListener([&](const desktop::Notification& n) { announced.push_back(n.name); });
    EXPECT_EQ(AXUIElementPerformAction(popover, "AXCancel"), AXError::success);
    EXPECT_FALSE(simulated.find(editor, "popover"));
    EXPECT_EQ(announced, (std::vector<std::string>{"AXUIElementDestroyed", "AXLayoutChanged"}));
    EXPECT_EQ(AXUIElementPerformAction(popover, "AXCancel"), AXError::invalidUIElement);
}

TEST_F(AccessibilityTest, WindowNumbersAndTheSystemWideFocus) {
    CGWindowID number = 0;
    ASSERT_EQ(_AXUIElementGetWindow(element("body"), number), AXError::success);
    EXPECT_EQ(number, *simulated.node(*simulated.find(pid, "window"))->windowNumber);
    EXPECT_EQ(_AXUIElementGetWindow(AXUIElementCreateApplication(pid), number), AXError::illegalArgument);

    Value focused;
    ASSERT_EQ(AXUIElementCopyAttributeValue(AXUIElementCreateSystemWide(), "AXFocusedUIElement", focused), AXError::success);
    EXPECT_EQ(*focused.get<AXUIElement>(), element("body"));
    ProcessId owner = 0;
    EXPECT_EQ(AXUIElementGetPid(element("body"), owner), AXError::success);
    EXPECT_EQ(owner, pid);
}

}  // namespace
}  // namespace platform::accessibility
