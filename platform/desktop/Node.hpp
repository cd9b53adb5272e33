#pragma once

#include "platform/desktop/AttributeValue.hpp"
#include "platform/desktop/TextLayout.hpp"
#include "platform/foundation/Text.hpp"

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform::desktop {

// What a test or a fixture gives to make one element.
struct ElementSpec {
    // A name to find the element by (fixture "id"); need not be unique across applications.
    std::string name;
    // Attributes as the application answers them ("AXRole", "AXValue", ...).
    std::map<std::string, AttributeValue, std::less<>> attributes;
    // Attributes the application refuses, computed ones included.
    std::set<std::string, std::less<>> unsupported;
    // "AXPosition" and "AXSize"; no frame: neither is supported.
    std::optional<Rect> frame;
    std::optional<TextRange> selection;
    // The markup a web runtime's editor holds where it draws this element as
    // a widget in its place (a heading's "# " behind a marker and an icon).
    std::optional<std::u16string> hiddenText;
    TextLayoutStyle layout;
    // What AXPerformAction accepts ("AXPress", "AXCancel", ...).
    std::vector<std::string> actions;
    // The switch that gives this process the accessibility trust: its value
    // is the trust, and pressing it turns the trust on or off.
    bool trustSwitch = false;
};

struct WindowSpec {
    ElementSpec element;  // "AXRole" defaults to "AXWindow"
    std::optional<std::uint32_t> number;
    std::int64_t layer = 0;
    bool minimized = false;
};

struct ApplicationSpec {
    std::string bundleIdentifier;
    std::string name;
    std::optional<ProcessId> pid;
    std::map<std::string, AttributeValue, std::less<>> attributes;
    // Still starting up: its launch is announced by Desktop::finishLaunching.
    bool launching = false;
    bool hidden = false;
    // The application's icon: a PNG file, shown at 32 x 32 points.
    std::optional<std::filesystem::path> iconFile = std::nullopt;
    // Where it is installed, for an installed application.
    std::optional<std::filesystem::path> bundleFolder = std::nullopt;
    // What Command-C writes besides plain text: "html", "rtf".
    std::vector<std::string> copyFormats = {};
};

// One element of a simulated application's accessibility tree.
struct Node {
    NodeId id = 0;
    ProcessId pid = 0;
    NodeId parent = 0;  // 0: a window's parent is the application
    std::vector<NodeId> children;
    std::string name;
    std::map<std::string, AttributeValue, std::less<>> attributes;
    std::set<std::string, std::less<>> unsupported;
    std::optional<Rect> frame;
    // A web runtime's editor keeps it in its caret-stop space (images count
    // one each); everything it answers is in its range space.
    std::optional<TextRange> selection;
    std::optional<std::u16string> hiddenText;
    TextLayoutStyle layout;
    std::vector<std::string> actions;
    bool trustSwitch = false;
    // Windows only.
    std::optional<std::uint32_t> windowNumber;
    std::int64_t layer = 0;

    const AttributeValue* attribute(std::string_view attributeName) const {
        const auto found = attributes.find(attributeName);
        return found == attributes.end() ? nullptr : &found->second;
    }
    const std::u16string* text() const {
        const auto* value = attribute("AXValue");
        return value ? value->text() : nullptr;
    }
    std::string role() const {
        const auto* value = attribute("AXRole");
        const auto* text = value ? value->get<std::u16string>() : nullptr;
        return text ? foundation::toUtf8(*text) : std::string();
    }
    bool isWindow() const { return windowNumber.has_value(); }
};

// A web runtime's editor: a text area with no value of its own, whose text is
// held by the static texts below it.
inline bool isComposedEditor(const Node& node) { return !node.text() && node.role() == "AXTextArea"; }

// An element whose text is held by the static texts below it.
inline bool holdsTextBelow(const Node& node) { return node.role() == "AXWebArea" || isComposedEditor(node); }

struct Application {
    ProcessId pid = 0;
    std::string bundleIdentifier;
    std::string name;
    std::vector<NodeId> windows;
    std::optional<NodeId> focusedElement;
    std::map<std::string, AttributeValue, std::less<>> attributes;
    // Set once a window was raised; until then the focused window is main.
    std::optional<NodeId> mainWindow;
    // The element each window had focused when the focus left it.
    std::map<NodeId, NodeId> lastFocusedInWindow;
    std::vector<std::string> copyFormats;
    // How long Command-C takes to reach the pasteboard; none: it never does.
    std::optional<std::chrono::nanoseconds> copyDelay = std::chrono::nanoseconds(0);
};

// A change the simulated applications announce.
struct Notification {
    std::string name;  // "AXValueChanged", "AXFocusedUIElementChanged", ...
    ElementLink element;
};

}  // namespace platform::desktop
