#pragma once

// A fresh simulated desktop with one application and one window, log capture
// and a temporary home, for the tests of the element operations.

#include "platform/accessibility/AXUIElement.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/TemporaryHome.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

namespace AccessibilityExtensions::test {

namespace desktop = platform::desktop;
using platform::accessibility::AXUIElement;
using desktop::AttributeValue;
using desktop::NodeId;
using desktop::ProcessId;

class SimulatedDesktopTest : public ::testing::Test {
protected:
    SimulatedDesktopTest() {
        pid = simulated.addApplication({"com.example.Tests", "Tests", std::nullopt, {}});
        desktop::WindowSpec spec;
        spec.element.attributes["AXTitle"] = u"Window";
        spec.element.frame = desktop::Rect(0, 0, 800, 600);
        window = simulated.addWindow(pid, std::move(spec));
    }

    NodeId add(NodeId parent, std::u16string role, std::map<std::string, AttributeValue, std::less<>> attributes = {}) {
        desktop::ElementSpec spec;
        spec.attributes = std::move(attributes);
        if (!role.empty()) spec.attributes["AXRole"] = std::move(role);
        return simulated.addElement(parent, std::move(spec));
    }
    NodeId add(NodeId parent, desktop::ElementSpec spec) { return simulated.addElement(parent, std::move(spec)); }

    AXUIElement ax(NodeId node) const { return AXUIElement::forNode(node); }

    ProcessId loadFixture(std::string_view file) {
        return desktop::loadFixture(simulated, std::filesystem::path(AX_FIXTURES_DIR) / std::string(file));
    }
    AXUIElement named(ProcessId application, std::string_view name) const {
        const auto node = simulated.find(application, name);
        EXPECT_TRUE(node) << name;
        return AXUIElement::forNode(node.value_or(0));
    }

    std::size_t logLines(std::string_view containing) const {
        const auto messages = logs.messages();
        return static_cast<std::size_t>(std::count_if(messages.begin(), messages.end(), [&](const std::string& message) {
            return message.find(containing) != std::string::npos;
        }));
    }

    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    desktop::Desktop simulated;
    platform::foundation::LogCapture logs;
    ProcessId pid = 0;
    NodeId window = 0;
};

}  // namespace AccessibilityExtensions::test
