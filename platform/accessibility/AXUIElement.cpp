/*
 * Builds element references, each a desktop serial plus a process and node pair, and derives their
 * hash and printed form. Making a reference does not prove that its target exists; that shows when
 * a request is made with it.
 */
#include "platform/accessibility/AXUIElement.hpp"

#include "platform/desktop/Desktop.hpp"

#include <cstdio>

namespace platform::accessibility {

AXUIElement AXUIElement::systemWide() { return {desktop::Desktop::current().serial(), {0, 0}}; }

AXUIElement AXUIElement::application(ProcessId pid) { return {desktop::Desktop::current().serial(), {pid, 0}}; }

AXUIElement AXUIElement::forNode(desktop::NodeId node) {
    desktop::Desktop& current = desktop::Desktop::current();
    const auto found = current.node(node);
    // A node that does not exist gives a reference that answers "invalid".
    return {current.serial(), {found ? found->pid : -1, node}};
}

AXUIElement AXUIElement::fromLink(std::uint64_t desktopSerial, const desktop::ElementLink& link) {
    return {desktopSerial, link};
}

// Mixes the serial, pid and node, the same fields equality compares, so equal references hash
// alike.
std::size_t AXUIElement::hash() const {
    std::size_t value = std::hash<std::uint64_t>{}(serial_);
    value = value * 1000003u ^ std::hash<std::int32_t>{}(link_.pid);
    value = value * 1000003u ^ std::hash<std::uint64_t>{}(link_.node);
    return value;
}

std::string AXUIElement::description() const {
    char address[32];
    // The mask keeps 48 bits, which is the 12 hex digits the format pads to. The text is a hash,
    // not a memory address, so equal references print the same.
    std::snprintf(address, sizeof address, "0x%012zx", hash() & 0xffffffffffffu);
    if (isSystemWide()) return std::string("<AXUIElement ") + address + "> {System Wide}";
    return std::string("<AXUIElement ") + address + "> {pid=" + std::to_string(link_.pid) + "}";
}

}  // namespace platform::accessibility
