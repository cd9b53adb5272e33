#pragma once

#include "platform/desktop/AttributeValue.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace platform::accessibility {

using ProcessId = desktop::ProcessId;

// A reference to a user-interface element of another application, or to the
// system-wide element. Copies refer to the same element; two references are
// equal (CFEqual) when they name the same element of the same desktop.
class AXUIElement {
public:
    static AXUIElement systemWide();
    static AXUIElement application(ProcessId pid);
    // The element behind a node of the current desktop (tests, the demo).
    static AXUIElement forNode(desktop::NodeId node);
    static AXUIElement fromLink(std::uint64_t desktopSerial, const desktop::ElementLink& link);

    std::uint64_t desktopSerial() const { return serial_; }
    const desktop::ElementLink& link() const { return link_; }
    bool isSystemWide() const { return link_.isSystemWide(); }
    bool isApplication() const { return link_.isApplication(); }

    std::size_t hash() const;
    // How the platform prints a reference: "<AXUIElement 0x... > {pid=501}".
    std::string description() const;

    friend bool operator==(const AXUIElement&, const AXUIElement&) = default;

private:
    AXUIElement(std::uint64_t serial, desktop::ElementLink link) : serial_(serial), link_(link) {}

    std::uint64_t serial_;
    desktop::ElementLink link_;
};

inline AXUIElement AXUIElementCreateSystemWide() { return AXUIElement::systemWide(); }
inline AXUIElement AXUIElementCreateApplication(ProcessId pid) { return AXUIElement::application(pid); }

inline bool CFEqual(const AXUIElement& a, const AXUIElement& b) { return a == b; }
inline std::size_t CFHash(const AXUIElement& element) { return element.hash(); }

}  // namespace platform::accessibility

template <>
struct std::hash<platform::accessibility::AXUIElement> {
    std::size_t operator()(const platform::accessibility::AXUIElement& element) const noexcept { return element.hash(); }
};
