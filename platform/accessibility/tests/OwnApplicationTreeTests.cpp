// This process's own elements, answered from its windows and views.

#include "platform/accessibility/AXUIElementAPI.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/Panel.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/runtime/TestLoop.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::accessibility {
namespace {

namespace appkit = platform::appkit;

class OwnApplicationTreeTest : public ::testing::Test {
protected:
    OwnApplicationTreeTest() {
        appkit::Application::shared().resetForTesting();
        appkit::Screen::setScreens(appkit::Screen::defaultScreens());
        ProcessTrust::setTrusted(true);
    }
    ~OwnApplicationTreeTest() override { ProcessTrust::setTrusted(true); }

    static AXUIElement application() {
        return AXUIElementCreateApplication(appkit::RunningApplication::current()->processIdentifier());
    }
    static std::vector<AXUIElement> children(const AXUIElement& element) {
        Value value;
        std::vector<AXUIElement> result;
        if (AXUIElementCopyAttributeValue(element, "AXChildren", value) != AXError::success) return result;
        for (const auto& child : *value.get<Value::Array>()) result.push_back(*child.get<AXUIElement>());
        return result;
    }
    static std::optional<std::u16string> text(const AXUIElement& element, const char* attribute) {
        Value value;
        if (AXUIElementCopyAttributeValue(element, attribute, value) != AXError::success) return std::nullopt;
        return *value.get<std::u16string>();
    }
    static Rect frame(const AXUIElement& element) {
        Value position, size;
        Point origin;
        Size extent;
        EXPECT_EQ(AXUIElementCopyAttributeValue(element, "AXPosition", position), AXError::success);
        EXPECT_EQ(AXUIElementCopyAttributeValue(element, "AXSize", size), AXError::success);
        position.get<AXValue>()->getValue(origin);
        size.get<AXValue>()->getValue(extent);
        return {origin.x, origin.y, extent.width, extent.height};
    }

    runtime::TestLoop loop;
    desktop::Desktop simulated;
};

TEST_F(OwnApplicationTreeTest, VisibleWindowsAndTheirAccessibleViewsAreElementsInAccessibilityCoordinates) {
    const double screenHeight = appkit::Screen::screens().front().frame.height;
    appkit::Panel window({100, 600, 200, 100}, appkit::WindowStyleMask::borderless);
    window.accessibility().identifier = "Holder";
    auto content = std::make_shared<appkit::View>();
    window.setContentView(content);
    // A plain view passes the element inside it up; a hidden element is left out.
    auto plain = std::make_shared<appkit::View>(ui::Rect{10, 10, 100, 50});
    auto button = std::make_shared<appkit::View>(ui::Rect{5, 5, 30, 20});
    button->accessibility() = {true, "Other ScriboraButton", "Title", "", std::nullopt};
    auto hidden = std::make_shared<appkit::View>(ui::Rect{0, 0, 10, 10});
    hidden->accessibility().isElement = true;
    hidden->setHidden(true);
    plain->addSubview(button);
    content->addSubview(plain);
    content->addSubview(hidden);

    EXPECT_TRUE(children(application()).empty());  // not on screen yet
    window.orderFront();
    const auto windows = children(application());
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(text(windows[0], "AXRole"), u"AXWindow");
    EXPECT_EQ(text(windows[0], "AXIdentifier"), u"Holder");
    EXPECT_EQ(frame(windows[0]), (Rect{100, screenHeight - 700, 200, 100}));

    const auto views = children(windows[0]);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(text(views[0], "AXIdentifier"), u"Other ScriboraButton");
    EXPECT_EQ(text(views[0], "AXTitle"), u"Title");
    // (100 + 10 + 5, 600 + 10 + 5) bottom-up is the button's lower-left corner.
    EXPECT_EQ(frame(views[0]), (Rect{115, screenHeight - 615 - 20, 30, 20}));
    Value parent;
    ASSERT_EQ(AXUIElementCopyAttributeValue(views[0], "AXParent", parent), AXError::success);
    EXPECT_EQ(*parent.get<AXUIElement>(), windows[0]);
    CGWindowID number = 0;
    ASSERT_EQ(_AXUIElementGetWindow(views[0], number), AXError::success);
    EXPECT_EQ(int(number), window.windowNumber());

    // Ordered out, the window and what it holds are gone.
    window.orderOut();
    EXPECT_TRUE(children(application()).empty());
    Value value;
    EXPECT_EQ(AXUIElementCopyAttributeValue(views[0], "AXIdentifier", value), AXError::invalidUIElement);
    EXPECT_EQ(AXUIElementCopyAttributeValue(windows[0], "AXRole", value), AXError::invalidUIElement);

    // Without the trust nothing answers, as for any other application.
    window.orderFront();
    ProcessTrust::setTrusted(false);
    EXPECT_EQ(AXUIElementCopyAttributeValue(application(), "AXChildren", value), AXError::apiDisabled);
}

}  // namespace
}  // namespace platform::accessibility
