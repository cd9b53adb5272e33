#pragma once

// Between the desktop model's values and the accessibility API's values.

#include "platform/accessibility/AXValue.hpp"
#include "platform/desktop/Fault.hpp"

namespace platform::accessibility::detail {

Value toValue(std::uint64_t desktopSerial, const desktop::AttributeValue& value);
desktop::AttributeValue toAttributeValue(std::uint64_t desktopSerial, const Value& value);
AXError toAXError(desktop::Status status);

}  // namespace platform::accessibility::detail
